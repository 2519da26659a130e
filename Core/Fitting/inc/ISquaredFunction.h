// ISquaredFunction: the term of the chi-squared sum for one pair of values, and the squared error
// it assumes. The chi-squared module passes the real (measured) value first (a) and the simulated
// value second (b). Four kinds: the default (error max(1, a)), a systematic relative error, a
// constant Gaussian error, and a symmetric form.
#ifndef KORVANE_ISQUAREDFUNCTION_H
#define KORVANE_ISQUAREDFUNCTION_H

#include "Numeric.h"

#include <algorithm>
#include <cmath>

class ISquaredFunction {
public:
    virtual ~ISquaredFunction() {}
    //! A new copy, owned by the caller.
    virtual ISquaredFunction* clone() const = 0;
    //! The chi-squared term for the real value a and the simulated value b.
    virtual double calculateSquaredDifference(double real_value, double simulated_value) const = 0;
    //! The squared error assumed for the pair; the default throws
    //! Exceptions::NotImplementedException "ISquaredFunction::calculateError() -> Error! Not
    //! implemented."
    virtual double calculateSquaredError(double real_value, double simulated_value = 0) const;
};

// The terms are defined here, inline, so that the chi-squared module's loop over a map can call
// them directly for these four kinds (see ChiSquaredModule).

//! (b - a)^2 / max(1, a); a squared difference below the machine epsilon gives 0.
class SquaredFunctionDefault : public ISquaredFunction {
public:
    SquaredFunctionDefault() {}
    virtual SquaredFunctionDefault* clone() const { return new SquaredFunctionDefault(); }
    virtual double calculateSquaredDifference(double real_value, double simulated_value) const
    {
        const double diff_squared = (simulated_value - real_value) * (simulated_value - real_value);
        if (diff_squared < Numeric::double_epsilon)
            return 0.0;
        return diff_squared / std::max(1.0, real_value);
    }
    //! max(1, a)
    virtual double calculateSquaredError(double real_value, double = 0) const
    {
        return std::max(1.0, real_value);
    }
};

//! (b - a)^2 / max(1, |a| + (epsilon a)^2): counting statistics plus a relative systematic
//! error epsilon.
class SquaredFunctionWithSystematicError : public ISquaredFunction {
public:
    explicit SquaredFunctionWithSystematicError(double epsilon = 0.08) : m_epsilon(epsilon) {}
    virtual SquaredFunctionWithSystematicError* clone() const
    {
        return new SquaredFunctionWithSystematicError(m_epsilon);
    }
    //! Divided through the overridable calculateSquaredError.
    virtual double calculateSquaredDifference(double real_value, double simulated_value) const
    {
        const double diff = simulated_value - real_value;
        return diff * diff / calculateSquaredError(real_value, 0);
    }
    virtual double calculateSquaredError(double real_value, double = 0) const
    {
        return std::max(1.0, std::abs(real_value) + (m_epsilon * real_value) * (m_epsilon * real_value));
    }
    double getEpsilon() const { return m_epsilon; }

private:
    double m_epsilon;
};

//! (b - a)^2 / sigma^2: a constant error sigma.
class SquaredFunctionWithGaussianError : public ISquaredFunction {
public:
    explicit SquaredFunctionWithGaussianError(double sigma = 0.01) : m_sigma(sigma) {}
    virtual SquaredFunctionWithGaussianError* clone() const
    {
        return new SquaredFunctionWithGaussianError(m_sigma);
    }
    virtual double calculateSquaredDifference(double real_value, double simulated_value) const
    {
        const double diff = simulated_value - real_value;
        return diff * diff / (m_sigma * m_sigma);
    }
    virtual double calculateSquaredError(double, double = 0) const { return m_sigma * m_sigma; }
    double getSigma() const { return m_sigma; }

private:
    double m_sigma;
};

//! (b - a)^2 / sqrt(max(1, a)^2 + max(1, b)^2), 0 below the machine epsilon; symmetric in the
//! two values. It assumes no squared error of its own (the base's throws).
class SquaredFunctionWhichOnlyWorks : public ISquaredFunction {
public:
    SquaredFunctionWhichOnlyWorks() {}
    virtual SquaredFunctionWhichOnlyWorks* clone() const
    {
        return new SquaredFunctionWhichOnlyWorks();
    }
    virtual double calculateSquaredDifference(double real_value, double simulated_value) const
    {
        const double diff_squared = (simulated_value - real_value) * (simulated_value - real_value);
        if (diff_squared < Numeric::double_epsilon)
            return 0.0;
        const double a = std::max(1.0, real_value);
        const double b = std::max(1.0, simulated_value);
        return diff_squared / std::sqrt(a * a + b * b);
    }
};

#endif // KORVANE_ISQUAREDFUNCTION_H
