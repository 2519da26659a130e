// FormFactorDecoratorFactor: the decorated amplitude times a constant complex factor.
#ifndef KORVANE_FORMFACTORDECORATORFACTOR_H
#define KORVANE_FORMFACTORDECORATORFACTOR_H

#include "IFormFactorDecorator.h"

class FormFactorDecoratorFactor : public IFormFactorDecorator {
public:
    //! Takes the form factor over (null throws Exceptions::NullPointerException).
    FormFactorDecoratorFactor(IFormFactor* p_form_factor, const complex_t& factor);
    virtual ~FormFactorDecoratorFactor() {}

    virtual FormFactorDecoratorFactor* clone() const;

    //! factor x the decorated form factor's evaluate(k_i, k_f_bin, alpha_i, alpha_f).
    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const;
    virtual void evaluateChannels(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                  double alpha_f, complex_t result[4]) const;

    //! Separable when the decorated form factor is: the factor goes with the vertical part.
    virtual bool isSeparable() const { return mp_form_factor->isSeparable(); }
    virtual complex_t evaluateInPlane(const complex_t& qx, const complex_t& qy) const;
    virtual void evaluateVerticalChannels(const complex_t& a, const complex_t& b, complex_t result[4]) const;

    virtual int getNumberOfStochasticParameters() const;

    complex_t getFactor() const { return m_factor; }

protected:
    FormFactorDecoratorFactor(IFormFactor* p_form_factor, const complex_t& factor,
                              const char* class_name);

    complex_t m_factor;
};

#endif // KORVANE_FORMFACTORDECORATORFACTOR_H
