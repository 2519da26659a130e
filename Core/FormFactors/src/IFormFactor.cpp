// Defaults of the form factor interface.
#include "IFormFactor.h"

#include <cmath>

double IFormFactor::getVolume() const
{
    const cvector_t zero;
    return std::abs(evaluate(zero, Bin1DCVector(zero, zero), 0.0, 0.0));
}

double IFormFactor::getHeight() const
{
    // the real cube root (pow(volume, 1/3) would be pow(volume, 0) in integer arithmetic)
    return std::cbrt(getVolume());
}

double IFormFactor::getRadius() const
{
    const double height = getHeight();
    if (!(height > 0.0))
        return 0.0;
    return std::sqrt(getVolume() / height / M_PI);
}
