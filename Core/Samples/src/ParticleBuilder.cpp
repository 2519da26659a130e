// Planting size distributions of particles.
#include "ParticleBuilder.h"

#include "Exceptions.h"
#include "Particle.h"
#include "ParticleDecoration.h"

#include <cmath>
#include <memory>
#include <sstream>

// Turns one prototype particle and a sampled parameter distribution into a series of particles in
// a decoration, one per bin. setPrototype() checks and stores clones of its inputs, and has to
// succeed before plantParticles() is called, which otherwise throws. Planting leaves the builder
// unchanged, so it can be repeated on other decorations.
ParticleBuilder::ParticleBuilder() : m_scale(1.0) {}

ParticleBuilder::ParticleBuilder(const ParticleBuilder& other)
    : mp_prototype(other.mp_prototype ? other.mp_prototype->clone() : nullptr),
      m_parameter_name(other.m_parameter_name),
      mp_parameter(other.mp_parameter ? other.mp_parameter->clone() : nullptr), m_scale(other.m_scale)
{
}

ParticleBuilder& ParticleBuilder::operator=(const ParticleBuilder& other)
{
    if (this != &other) {
        // All cloning happens in this local copy, so a clone that throws leaves the target as it
        // was. After the swaps the copy holds the old objects and deletes them at the end of the
        // block.
        ParticleBuilder copy(other);
        std::swap(mp_prototype, copy.mp_prototype);
        std::swap(mp_parameter, copy.mp_parameter);
        m_parameter_name = copy.m_parameter_name;
        m_scale = copy.m_scale;
    }
    return *this;
}

ParticleBuilder::~ParticleBuilder() = default;

void ParticleBuilder::setPrototype(const Particle& particle, const std::string& name,
                                   const StochasticSampledParameter& param, double scale)
{
    // The finiteness test is needed for NaN, since NaN < 0 is false. Zero is accepted and gives
    // each planted particle the abundance 0.
    if (!std::isfinite(scale) || scale < 0) {
        std::ostringstream message;
        message << "ParticleBuilder::setPrototype() -> Error! The scale " << scale
                << " is not valid: it must be a finite number >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
    std::unique_ptr<Particle> prototype(particle.clone());
    // Built only to look up the name, so a wrong name is reported here and not at planting time.
    // The members are written after this check and the clone of the distribution.
    std::unique_ptr<ParameterPool> tree(prototype->createParameterTree());
    if (!tree->hasParameter(name))
        throw Exceptions::LogicErrorException("ParticleBuilder::setPrototype() -> Error! The particle '" +
                                              particle.getName() + "' has no parameter '" + name + "'.");
    std::unique_ptr<StochasticSampledParameter> parameter(param.clone());
    mp_prototype = std::move(prototype);
    mp_parameter = std::move(parameter);
    m_parameter_name = name;
    m_scale = scale;
}

void ParticleBuilder::plantParticles(ParticleDecoration& decor) const
{
    if (!mp_prototype || !mp_parameter)
        throw Exceptions::LogicErrorException(
            "ParticleBuilder::plantParticles() -> Error! No prototype has been set.");
    for (size_t i = 0; i < mp_parameter->getNbins(); ++i) {
        std::unique_ptr<Particle> particle(mp_prototype->clone());
        // The tree must come from this clone, not from the prototype, so that the write below
        // changes this particle alone.
        std::unique_ptr<ParameterPool> tree(particle->createParameterTree());
        tree->setParameterValue(m_parameter_name, mp_parameter->getBinValue(i));
        // With scale 0.5 and a normalized probability of 0.2, the bin's particle gets the
        // abundance 0.1.
        double abundance = m_scale * mp_parameter->getNormalizedProbability(i);
        decor.addParticle(particle.release(), 0.0, abundance);
    }
}
