// ParticleBuilder: plants a population of particles into a decoration from a prototype and a
// sampled distribution of one of its parameters: one clone per sample, with the parameter (a path
// in the prototype's own parameter tree, e.g. "/Particle/FormFactorCylinder/radius") set to the
// sample's value and the abundance sample weight times scale. One builder can serve several
// populations in turn (setPrototype, plantParticles, setPrototype, plantParticles).
//
// Copies are deep.
#ifndef KORVANE_PARTICLEBUILDER_H
#define KORVANE_PARTICLEBUILDER_H

#include "StochasticSampledParameter.h"

#include <memory>
#include <string>

class Particle;
class ParticleDecoration;

class ParticleBuilder {
public:
    ParticleBuilder();
    ParticleBuilder(const ParticleBuilder& other);
    ParticleBuilder& operator=(const ParticleBuilder& other);
    ~ParticleBuilder();

    //! Copies prototype and distribution. A path that is not in the prototype's parameter tree, or
    //! a scale that is negative or not a number, throws LogicErrorException.
    void setPrototype(const Particle& particle, const std::string& name,
                      const StochasticSampledParameter& param, double scale = 1.0);

    //! Adds one particle per sample to the decoration, at depth 0. Without a prototype it throws
    //! LogicErrorException.
    void plantParticles(ParticleDecoration& decor) const;

private:
    std::unique_ptr<Particle> mp_prototype;
    std::string m_parameter_name;
    std::unique_ptr<StochasticSampledParameter> mp_parameter;
    double m_scale;
};

#endif // KORVANE_PARTICLEBUILDER_H
