// MesoCrystal: a particle cut from a crystal (its particle structure, owned) by an outer shape (its
// form factor, owned). It is a Particle, so decorations take it like any particle; its index and
// contrast come from the crystal's particles.
//
// Copies are deep.
#ifndef KORVANE_MESOCRYSTAL_H
#define KORVANE_MESOCRYSTAL_H

#include "IClusteredParticles.h"
#include "Particle.h"

class MesoCrystal : public Particle {
public:
    //! Takes structure and outer shape over; a null for either throws NullPointerException.
    MesoCrystal(IClusteredParticles* p_particle_structure, IFormFactor* p_form_factor);
    MesoCrystal(const MesoCrystal& other);
    virtual ~MesoCrystal();

    virtual MesoCrystal* clone() const;

    virtual IFormFactor* createFormFactor(const complex_t& ambient_refractive_index) const;
    virtual bool hasDistributedFormFactor() const { return false; }

    //! The inner structure (a Crystal in every sample of this program).
    const IClusteredParticles* getClusteredParticles() const { return mp_particle_structure.get(); }

    virtual void print(std::ostream& ostr) const;

private:
    MesoCrystal& operator=(const MesoCrystal&) = delete;
    //! The public constructor's work, once both pointers are owned.
    MesoCrystal(std::unique_ptr<IClusteredParticles> p_particle_structure,
                std::unique_ptr<IFormFactor> p_form_factor);

    std::unique_ptr<IClusteredParticles> mp_particle_structure;
};

#endif // KORVANE_MESOCRYSTAL_H
