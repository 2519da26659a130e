// FormFactorDecoratorRefractiveIndex: the decorated amplitude times the scattering contrast of a
// particle of refractive index n in a medium of index n_ambient, n_ambient^2 - n^2 (1 - n^2 until
// an ambient index is set).
#ifndef KORVANE_FORMFACTORDECORATORREFRACTIVEINDEX_H
#define KORVANE_FORMFACTORDECORATORREFRACTIVEINDEX_H

#include "FormFactorDecoratorFactor.h"

class FormFactorDecoratorRefractiveIndex : public FormFactorDecoratorFactor {
public:
    //! Takes the form factor over (null throws Exceptions::NullPointerException); the factor is
    //! that against an ambient index of 1.
    FormFactorDecoratorRefractiveIndex(IFormFactor* p_form_factor, const complex_t& refractive_index);
    virtual ~FormFactorDecoratorRefractiveIndex() {}

    //! A decorator of the same index carrying the current factor (of an ambient index set
    //! earlier).
    virtual FormFactorDecoratorRefractiveIndex* clone() const;

    //! Sets the factor to ambient^2 - n^2; the decorated form factor is not told.
    virtual void setAmbientRefractiveIndex(const complex_t& refractive_index);

    //! ambient * ambient - particle * particle.
    complex_t getRefractiveIndexFactor(const complex_t& ambient_index,
                                       const complex_t& particle_index) const
    {
        return ambient_index * ambient_index - particle_index * particle_index;
    }

    complex_t getRefractiveIndex() const { return m_refractive_index; }

private:
    complex_t m_refractive_index;
};

#endif // KORVANE_FORMFACTORDECORATORREFRACTIVEINDEX_H
