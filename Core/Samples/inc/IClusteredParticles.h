// IClusteredParticles: the inner structure of a composite particle such as a meso-crystal: an
// arrangement of particles that the particle's outer shape cuts out.
#ifndef KORVANE_ICLUSTEREDPARTICLES_H
#define KORVANE_ICLUSTEREDPARTICLES_H

#include "ICompositeSample.h"
#include "SampleTypes.h"

class IFormFactor;

class IClusteredParticles : public ICompositeSample {
public:
    IClusteredParticles() {}
    virtual ~IClusteredParticles() {}

    virtual IClusteredParticles* clone() const = 0;

    //! A new form factor (caller owns it) of the structure cut by the outer shape, in a medium of
    //! the given index.
    virtual IFormFactor* createTotalFormFactor(const IFormFactor& meso_crystal_form_factor,
                                               const complex_t& ambient_refractive_index) const = 0;

protected:
    IClusteredParticles(const IClusteredParticles& other) : ICompositeSample(other) {}
};

#endif // KORVANE_ICLUSTEREDPARTICLES_H
