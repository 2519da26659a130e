// FormFactorDecoratorPositionFactor: a particle moved to a position r: the decorated amplitude
// times the phase exp(i q.r), q = k_i - (mid point of the k_f bin).
#ifndef KORVANE_FORMFACTORDECORATORPOSITIONFACTOR_H
#define KORVANE_FORMFACTORDECORATORPOSITIONFACTOR_H

#include "IFormFactorDecorator.h"

class FormFactorDecoratorPositionFactor : public IFormFactorDecorator {
public:
    //! Clones the form factor; the caller keeps its own.
    FormFactorDecoratorPositionFactor(const IFormFactor& form_factor, kvector_t position);
    virtual ~FormFactorDecoratorPositionFactor() {}

    virtual FormFactorDecoratorPositionFactor* clone() const;

    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const;
    virtual void evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                  double alpha_f, complex_t result[4]) const;

    virtual int getNumberOfStochasticParameters() const;

    kvector_t getPosition() const { return m_position; }

private:
    kvector_t m_position;
};

#endif // KORVANE_FORMFACTORDECORATORPOSITIONFACTOR_H
