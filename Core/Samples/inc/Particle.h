// Particle: a particle of one material (its complex refractive index) and one shape (its form
// factor, owned). It scatters against the medium around it with the contrast
// n_ambient^2 - n_particle^2; createFormFactor() builds the form factor that includes it.
// Parameter tree: "/Particle/<form factor name>/<parameter>", e.g. "/Particle/FormFactorCylinder/radius".
//
// Copies are deep (the form factor is cloned).
#ifndef KORVANE_PARTICLE_H
#define KORVANE_PARTICLE_H

#include "ICompositeSample.h"
#include "SampleTypes.h"

#include <memory>

class IFormFactor;

class Particle : public ICompositeSample {
public:
    //! Takes the form factor over; a null form factor throws Exceptions::NullPointerException,
    //! an index that is not finite Exceptions::LogicErrorException (the form factor is deleted).
    Particle(const complex_t& refractive_index, IFormFactor* p_form_factor);
    //! Clones the form factor; the caller keeps its own. An index that is not finite throws
    //! Exceptions::LogicErrorException.
    Particle(const complex_t& refractive_index, const IFormFactor& form_factor);
    Particle(const Particle& other);
    virtual ~Particle();

    virtual Particle* clone() const;

    //! A new form factor (caller owns it) of this particle in a medium of the given index: the
    //! shape's amplitude times the contrast n_ambient^2 - n_particle^2.
    virtual IFormFactor* createFormFactor(const complex_t& ambient_refractive_index) const;

    //! The particle's refractive index.
    virtual complex_t getRefractiveIndex() const { return m_refractive_index; }

    //! The bare shape (without contrast), owned by the particle.
    const IFormFactor* getSimpleFormFactor() const { return mp_form_factor.get(); }

    //! Replaces the shape (taken over; null throws NullPointerException).
    virtual void setSimpleFormFactor(IFormFactor* p_form_factor);

    //! True when the shape stands for a distribution of shapes (e.g. spheres of Gaussian radii)
    //! that the simulation may expand into plain shapes.
    virtual bool hasDistributedFormFactor() const;

    virtual void print(std::ostream& ostr) const;

protected:
    complex_t m_refractive_index;
    std::unique_ptr<IFormFactor> mp_form_factor;

private:
    Particle& operator=(const Particle&) = delete;
};

#endif // KORVANE_PARTICLE_H
