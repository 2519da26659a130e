// IIntensityFunction: a transformation applied to every real and simulated intensity before the
// chi-squared module compares them (a square root compresses the dynamic range of a map).
#ifndef KORVANE_IINTENSITYFUNCTION_H
#define KORVANE_IINTENSITYFUNCTION_H

#include <cmath>

class IIntensityFunction {
public:
    virtual ~IIntensityFunction() {}
    virtual IIntensityFunction* clone() const = 0;
    virtual double evaluate(double value) const = 0;
};

//! The square root for v > 0, else 0 (also for a value that is not a number).
class IntensityFunctionSqrt : public IIntensityFunction {
public:
    virtual IntensityFunctionSqrt* clone() const { return new IntensityFunctionSqrt(); }
    virtual double evaluate(double value) const { return value > 0 ? std::sqrt(value) : 0.0; }
};

#endif // KORVANE_IINTENSITYFUNCTION_H
