// StochasticDoubleGaussian: the normal distribution of a mean and a standard deviation.
#ifndef KORVANE_STOCHASTICGAUSSIAN_H
#define KORVANE_STOCHASTICGAUSSIAN_H

#include "IStochasticParameter.h"

class StochasticDoubleGaussian : public StochasticParameter<double> {
public:
    //! A mean that is not finite, or a standard deviation that is not finite or not positive,
    //! throws Exceptions::LogicErrorException.
    StochasticDoubleGaussian(double average, double std_dev);
    virtual ~StochasticDoubleGaussian() {}

    virtual StochasticDoubleGaussian* clone() const;

    //! Draws from the core's own generator (std::mt19937, never seeded here).
    virtual void setToRandom();
    virtual double probabilityDensity(double value) const;
    //! 2 sqrt(2 ln 2) times the standard deviation.
    virtual double getFWHM() const;

    double getStdDev() const { return m_std_dev; }

private:
    double m_std_dev;
};

#endif // KORVANE_STOCHASTICGAUSSIAN_H
