// The squared functions and the intensity function of the chi-squared module.
#include "ISquaredFunction.h"
#include "IIntensityFunction.h"

#include "Exceptions.h"
#include "Numeric.h"

#include <algorithm>
#include <cmath>

double ISquaredFunction::calculateSquaredError(double, double) const
{
    throw Exceptions::NotImplementedException(
        "ISquaredFunction::calculateError() -> Error! Not implemented.");
}

double SquaredFunctionDefault::calculateSquaredDifference(double real_value,
                                                          double simulated_value) const
{
    const double diff_squared = (simulated_value - real_value) * (simulated_value - real_value);
    if (diff_squared < Numeric::double_epsilon)
        return 0.0;
    return diff_squared / std::max(1.0, real_value);
}

double SquaredFunctionDefault::calculateSquaredError(double real_value, double) const
{
    return std::max(1.0, real_value);
}

double SquaredFunctionWithSystematicError::calculateSquaredDifference(
    double real_value, double simulated_value) const
{
    const double diff = simulated_value - real_value;
    return diff * diff / calculateSquaredError(real_value, 0);
}

double SquaredFunctionWithSystematicError::calculateSquaredError(double real_value, double) const
{
    return std::max(1.0, std::abs(real_value) + (m_epsilon * real_value) * (m_epsilon * real_value));
}

double SquaredFunctionWithGaussianError::calculateSquaredDifference(double real_value,
                                                                    double simulated_value) const
{
    const double diff = simulated_value - real_value;
    return diff * diff / (m_sigma * m_sigma);
}

double SquaredFunctionWithGaussianError::calculateSquaredError(double, double) const
{
    return m_sigma * m_sigma;
}

double SquaredFunctionWhichOnlyWorks::calculateSquaredDifference(double real_value,
                                                                 double simulated_value) const
{
    const double diff_squared = (simulated_value - real_value) * (simulated_value - real_value);
    if (diff_squared < Numeric::double_epsilon)
        return 0.0;
    const double a = std::max(1.0, real_value);
    const double b = std::max(1.0, simulated_value);
    return diff_squared / std::sqrt(a * a + b * b);
}

double IntensityFunctionSqrt::evaluate(double value) const
{
    return value > 0 ? std::sqrt(value) : 0.0;
}
