// StochasticDoubleGate: the uniform distribution between two bounds.
#ifndef KORVANE_STOCHASTICDOUBLEGATE_H
#define KORVANE_STOCHASTICDOUBLEGATE_H

#include "IStochasticParameter.h"

class StochasticDoubleGate : public StochasticParameter<double> {
public:
    //! Average and current value (min + max) / 2. Bounds that are not finite, or max <= min (an
    //! infinite or negative density), throw Exceptions::LogicErrorException.
    StochasticDoubleGate(double min, double max);
    virtual ~StochasticDoubleGate() {}

    //! A new gate of the same bounds, at its average.
    virtual StochasticDoubleGate* clone() const { return new StochasticDoubleGate(m_min, m_max); }

    //! current = (max - min) * (rand() / 2147483647) + min: the runtime library's rand(), never
    //! seeded here, so both bounds can be drawn.
    virtual void setToRandom();
    //! 1 / (max - min) for every x.
    virtual double probabilityDensity(double) const { return 1.0 / (m_max - m_min); }
    virtual double getFWHM() const { return m_max - m_min; }

    double getMin() const { return m_min; }
    double getMax() const { return m_max; }

private:
    double m_min;
    double m_max;
};

#endif // KORVANE_STOCHASTICDOUBLEGATE_H
