// FormFactorDecoratorMultiPositionFactor: identical particles at several positions r_j, scattering
// coherently: the decorated amplitude times sum_j exp(i q.r_j).
#ifndef KORVANE_FORMFACTORDECORATORMULTIPOSITIONFACTOR_H
#define KORVANE_FORMFACTORDECORATORMULTIPOSITIONFACTOR_H

#include "IFormFactorDecorator.h"

#include <vector>

class FormFactorDecoratorMultiPositionFactor : public IFormFactorDecorator {
public:
    //! Clones the form factor (the caller keeps its own) and copies the positions.
    FormFactorDecoratorMultiPositionFactor(const IFormFactor& form_factor,
                                           std::vector<kvector_t> positions);
    virtual ~FormFactorDecoratorMultiPositionFactor() {}

    virtual FormFactorDecoratorMultiPositionFactor* clone() const;

    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const;

    virtual int getNumberOfStochasticParameters() const;

    //! sum over the positions of exp(i q.r), in their order; 0 for no position.
    complex_t getPositionsFactor(cvector_t q) const;

private:
    std::vector<kvector_t> m_positions;
};

#endif // KORVANE_FORMFACTORDECORATORMULTIPOSITIONFACTOR_H
