// ParticleDecoration: the particles that decorate a layer: a list of particle entries (particle,
// rotation, depth, abundance) and the interference functions that describe their arrangement, with
// the total particle surface density. A decoration may hold no interference function (the
// particles then scatter independently) and even no particle.
//
// Ownership: particles, transforms and interference functions passed by pointer are taken over;
// entries passed by reference are copied. Copies are deep.
#ifndef KORVANE_PARTICLEDECORATION_H
#define KORVANE_PARTICLEDECORATION_H

#include "ICompositeSample.h"
#include "IInterferenceFunction.h"
#include "ParticleInfo.h"
#include "PositionParticleInfo.h"
#include "Transform3D.h"

#include <memory>
#include <vector>

class Particle;

class ParticleDecoration : public ICompositeSample {
public:
    ParticleDecoration();
    //! One particle (taken over) at the depth (nm below the layer's top) with the abundance.
    ParticleDecoration(Particle* p_particle, double depth = 0., double abundance = 1.);
    ParticleDecoration(const ParticleDecoration& other);
    virtual ~ParticleDecoration();

    virtual ParticleDecoration* clone() const;

    //! Adds a particle (taken over); a null particle throws NullPointerException, a depth that is
    //! not finite or an abundance that is negative or not finite throws LogicErrorException
    //! (naming the value). The particle's origin lies 'depth' below the top of its layer; in the
    //! top (ambient) layer the top is taken at the layer's bottom interface, z = 0.
    void addParticle(Particle* p_particle, double depth = 0., double abundance = 1.);
    //! Adds a particle rotated by the transform (both taken over; the transform may be null).
    //! No defaults here, so that addParticle(p, 0, 0.5) cannot take the 0 for a transform.
    void addParticle(Particle* p_particle, Geometry::Transform3D* p_transform, double depth,
                     double abundance);
    //! Adds a copy of the entry.
    void addParticleInfo(const ParticleInfo& info);
    //! Adds an interference function (taken over; null throws NullPointerException).
    void addInterferenceFunction(IInterferenceFunction* p_interference_function);

    size_t getNumberOfParticles() const { return m_particles.size(); }
    //! Entry i; out of range throws OutOfBoundsException.
    const ParticleInfo* getParticleInfo(size_t index) const;
    //! The particle of entry i; out of range throws OutOfBoundsException.
    const Particle* getParticle(size_t index) const;
    //! The sum of all abundances.
    double getTotalAbundance() const;
    //! The abundance of entry i divided by the total (0 when the total is 0).
    double getAbundanceFractionOfParticle(size_t index) const;

    size_t getNumberOfInterferenceFunctions() const { return m_interference_functions.size(); }
    //! Interference function i; out of range throws OutOfBoundsException.
    const IInterferenceFunction* getInterferenceFunction(size_t index) const;

    //! Particles per unit area (nm^-2); 1 unless set. A value written through the parameter
    //! tree that is negative or not finite throws LogicErrorException naming it.
    double getTotalParticleSurfaceDensity() const;
    //! Negative or non-finite densities throw LogicErrorException.
    void setTotalParticleSurfaceDensity(double surface_density);

    virtual void print(std::ostream& ostr) const;

    double m_total_particle_surface_density; //!< nm^-2; builders may write it directly

protected:
    virtual void init_parameters();

private:
    ParticleDecoration& operator=(const ParticleDecoration&) = delete;
    void addAndRegisterParticleInfo(std::unique_ptr<ParticleInfo> p_info);
    void addAndRegisterInterferenceFunction(std::unique_ptr<IInterferenceFunction> p_function);

    std::vector<std::unique_ptr<ParticleInfo>> m_particles;
    std::vector<std::unique_ptr<IInterferenceFunction>> m_interference_functions;
};

#endif // KORVANE_PARTICLEDECORATION_H
