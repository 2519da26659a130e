// Stochastic parameters: numbers drawn from a distribution, with a current value, an average, a
// random draw, a probability density and a width (FWHM). Size and orientation distributions of
// particles are built on them (StochasticSampledParameter, ParticleBuilder).
#ifndef KORVANE_ISTOCHASTICPARAMETER_H
#define KORVANE_ISTOCHASTICPARAMETER_H

class IStochasticParameter {
public:
    virtual ~IStochasticParameter() {}
    virtual IStochasticParameter* clone() const = 0;
    virtual void setToRandom() = 0;
    virtual void setToAverage() = 0;
};

template <class T> class StochasticParameter : public IStochasticParameter {
public:
    explicit StochasticParameter(T average) : m_current(average), m_average(average) {}
    virtual ~StochasticParameter() {}

    virtual StochasticParameter* clone() const = 0;

    virtual void setToAverage() { m_current = m_average; }
    //! Draws a new current value and returns it.
    virtual T getRandom()
    {
        setToRandom();
        return m_current;
    }
    virtual double probabilityDensity(T value) const = 0;
    //! The full width at half maximum of the distribution; 0 for a fixed value.
    virtual double getFWHM() const { return 0.0; }

    T getCurrent() const { return m_current; }
    T getAverage() const { return m_average; }

protected:
    T m_current;
    T m_average;
};

#endif // KORVANE_ISTOCHASTICPARAMETER_H
