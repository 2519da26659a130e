// Particle decorations of layers.
#include "ParticleDecoration.h"

#include "Exceptions.h"
#include "Particle.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>

ParticleDecoration::ParticleDecoration() : m_total_particle_surface_density(1.0)
{
    setName("ParticleDecoration");
    init_parameters();
}

ParticleDecoration::ParticleDecoration(Particle* p_particle, double depth, double abundance)
    : m_total_particle_surface_density(1.0)
{
    // Takes the particle over first, so it is not leaked if setting the name or the parameters
    // throws.
    std::unique_ptr<Particle> particle(p_particle);
    setName("ParticleDecoration");
    init_parameters();
    addParticle(particle.release(), depth, abundance);
}

ParticleDecoration::ParticleDecoration(const ParticleDecoration& other)
    : ICompositeSample(other), m_total_particle_surface_density(other.m_total_particle_surface_density)
{
    // The base copy has no children, so each entry is cloned and registered anew, in the same
    // order, which keeps the indices valid for the copy.
    for (const auto& info : other.m_particles)
        addAndRegisterParticleInfo(std::unique_ptr<ParticleInfo>(info->clone()));
    for (const auto& function : other.m_interference_functions)
        addAndRegisterInterferenceFunction(std::unique_ptr<IInterferenceFunction>(function->clone()));
    // Binds the parameter to this object's density; a pointer taken from the source would change
    // the source.
    init_parameters();
}

ParticleDecoration::~ParticleDecoration() = default;

ParticleDecoration* ParticleDecoration::clone() const
{
    return new ParticleDecoration(*this);
}

void ParticleDecoration::init_parameters()
{
    // Clearing first lets the method run again without registering the name twice. The pool keeps
    // the member's address, so a write through it goes past the setter and its check.
    m_parameters.clear();
    m_parameters.registerParameter("surface_density", &m_total_particle_surface_density);
}

void ParticleDecoration::addAndRegisterParticleInfo(std::unique_ptr<ParticleInfo> p_info)
{
    m_particles.push_back(std::move(p_info));
    // The child list gets the address of the entry itself. When the vector grows it moves only the
    // unique_ptrs, so these addresses stay valid.
    registerChild(m_particles.back().get());
}

void ParticleDecoration::addAndRegisterInterferenceFunction(
    std::unique_ptr<IInterferenceFunction> p_function)
{
    m_interference_functions.push_back(std::move(p_function));
    registerChild(m_interference_functions.back().get());
}

void ParticleDecoration::addParticle(Particle* p_particle, double depth, double abundance)
{
    addParticle(p_particle, nullptr, depth, abundance);
}

void ParticleDecoration::addParticle(Particle* p_particle, Geometry::Transform3D* p_transform,
                                     double depth, double abundance)
{
    // Both pointers are owned from here on, whatever happens next, so the caller must not delete
    // them even after an exception. The transform may be null, the particle may not.
    std::unique_ptr<Particle> particle(p_particle);
    std::unique_ptr<Geometry::Transform3D> transform(p_transform);
    // The entry takes both over at once (its memory is had first), and deletes them if a value
    // is refused.
    addAndRegisterParticleInfo(std::unique_ptr<ParticleInfo>(
        new ParticleInfo(particle.release(), transform.release(), depth, abundance)));
}

void ParticleDecoration::addParticleInfo(const ParticleInfo& info)
{
    // The decoration stores a clone; the caller's entry stays with the caller.
    addAndRegisterParticleInfo(std::unique_ptr<ParticleInfo>(info.clone()));
}

void ParticleDecoration::addInterferenceFunction(IInterferenceFunction* p_interference_function)
{
    std::unique_ptr<IInterferenceFunction> owned(p_interference_function);
    if (!owned)
        throw Exceptions::NullPointerException(
            "ParticleDecoration::addInterferenceFunction() -> Error! The interference function is null.");
    addAndRegisterInterferenceFunction(std::move(owned));
}

const ParticleInfo* ParticleDecoration::getParticleInfo(size_t index) const
{
    // Indices start at 0, so with three particles 0 to 2 are accepted. The returned entry still
    // belongs to the decoration.
    if (index >= m_particles.size())
        throw Exceptions::OutOfBoundsException(
            "ParticleDecoration::getParticleInfo() -> Error! Index " + std::to_string(index) +
            " is out of range (" + std::to_string(m_particles.size()) + " particles).");
    return m_particles[index].get();
}

const Particle* ParticleDecoration::getParticle(size_t index) const
{
    return getParticleInfo(index)->getParticle();
}

double ParticleDecoration::getTotalAbundance() const
{
    // Summed afresh on each call, so later changes of an abundance count; without particles the
    // sum is 0.
    double total = 0;
    for (const auto& info : m_particles)
        total += info->getAbundance();
    return total;
}

double ParticleDecoration::getAbundanceFractionOfParticle(size_t index) const
{
    // Comes first so that a bad index throws, even in an empty decoration.
    double abundance = getParticleInfo(index)->getAbundance();
    double total = getTotalAbundance();
    // Abundances 1 and 3 give the fractions 0.25 and 0.75. If all are 0, the result is 0 instead
    // of the NaN of 0/0.
    return total > 0 ? abundance / total : 0.0;
}

const IInterferenceFunction* ParticleDecoration::getInterferenceFunction(size_t index) const
{
    if (index >= m_interference_functions.size())
        throw Exceptions::OutOfBoundsException(
            "ParticleDecoration::getInterferenceFunction() -> Error! Index " + std::to_string(index) +
            " is out of range (" + std::to_string(m_interference_functions.size()) +
            " interference functions).");
    return m_interference_functions[index].get();
}

namespace {
void checkSurfaceDensity(double surface_density, const char* where)
{
    // NaN passes the comparison with 0, so finiteness is tested separately. The caller's name in
    // where goes into the message.
    if (!std::isfinite(surface_density) || surface_density < 0) {
        std::ostringstream message;
        message << "ParticleDecoration::" << where << "() -> Error! The density "
                << surface_density << " nm^-2 is not valid: it must be a finite number >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
}
} // namespace

double ParticleDecoration::getTotalParticleSurfaceDensity() const
{
    // Checked on reading too, because the registered parameter can be written without the setter.
    checkSurfaceDensity(m_total_particle_surface_density, "getTotalParticleSurfaceDensity");
    return m_total_particle_surface_density;
}

void ParticleDecoration::setTotalParticleSurfaceDensity(double surface_density)
{
    // Runs before the assignment, so a refused value leaves the old density in place.
    checkSurfaceDensity(surface_density, "setTotalParticleSurfaceDensity");
    m_total_particle_surface_density = surface_density;
}

void ParticleDecoration::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " particles=" << m_particles.size()
         << " interference_functions=" << m_interference_functions.size()
         << " surface_density=" << m_total_particle_surface_density;
}
