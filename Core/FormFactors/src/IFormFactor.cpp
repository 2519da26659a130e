// Defaults of the form factor interface.
#include "IFormFactor.h"

#include "Exceptions.h"

#include <cmath>

// Both tables share the index m: 0 keeps both z signs, 1 flips only k_i, 2 flips only k_f, 3 flips
// both. Decorators index the same tables, so this order fixes the meaning of result[m].
const double IFormFactor::channel_sign_i[4] = {1.0, -1.0, 1.0, -1.0};
const double IFormFactor::channel_sign_f[4] = {1.0, 1.0, -1.0, -1.0};

void IFormFactor::evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                   double alpha_f, complex_t result[4]) const
{
    for (int m = 0; m < 4; ++m) {
        const cvector_t ki(k_i.x, k_i.y, channel_sign_i[m] * k_i.z);
        const cvector_t& lo = k_f_bin.m_q_lower;
        const cvector_t& hi = k_f_bin.m_q_upper;
        const Bin1DCVector kf(cvector_t(lo.x, lo.y, channel_sign_f[m] * lo.z),
                              cvector_t(hi.x, hi.y, channel_sign_f[m] * hi.z));
        result[m] = evaluate(ki, kf, alpha_i, alpha_f);
    }
}

complex_t IFormFactor::evaluateInPlane(const complex_t& qx, const complex_t& qy) const
{
    (void)qx;
    (void)qy;
    throw Exceptions::LogicErrorException(getName() + " -> Error! The form factor has no separate in-plane part.");
}

void IFormFactor::evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const
{
    (void)a;
    (void)b;
    (void)result;
    throw Exceptions::LogicErrorException(getName() + " -> Error! The form factor has no separate vertical part.");
}

double IFormFactor::getVolume() const
{
    // An evaluate() that calls this default would recurse without end; such a class has to
    // override getVolume().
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
    // Written as a negation so that a NaN height also gives 0, like a zero one, before the
    // division below.
    if (!(height > 0.0))
        return 0.0;
    // Solves volume = pi R^2 H for R: volume 8 with the default height 2 gives sqrt(4 / pi), about
    // 1.128.
    return std::sqrt(getVolume() / height / M_PI);
}
