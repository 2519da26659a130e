// FormFactorDecoratorDebyeWaller: the decorated amplitude damped by the real factor
// exp(-|q_z|^2 h - (|q_x|^2 + |q_y|^2) r), with the height factor h and the radial factor r
// (nm^2; sigma^2 / 2 for Gaussian fluctuations of standard deviation sigma). Its parameters are
// "hfactor" and "rfactor".
#ifndef KORVANE_FORMFACTORDECORATORDEBYEWALLER_H
#define KORVANE_FORMFACTORDECORATORDEBYEWALLER_H

#include "IFormFactorDecorator.h"

class FormFactorDecoratorDebyeWaller : public IFormFactorDecorator {
public:
    //! Takes the form factor over (null throws Exceptions::NullPointerException).
    FormFactorDecoratorDebyeWaller(IFormFactor* p_form_factor, double h_factor, double r_factor);
    virtual ~FormFactorDecoratorDebyeWaller() {}

    virtual FormFactorDecoratorDebyeWaller* clone() const;

    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const;

    virtual int getNumberOfStochasticParameters() const;

    //! Clears the pool, then registers "hfactor" and "rfactor".
    virtual void init_parameters();

    double getHeightFactor() const { return m_h_dw_factor; }
    double getRadialFactor() const { return m_r_dw_factor; }

private:
    double m_h_dw_factor; //!< h, nm^2
    double m_r_dw_factor; //!< r, nm^2
};

#endif // KORVANE_FORMFACTORDECORATORDEBYEWALLER_H
