// Particle entries of decorations.
#include "ParticleInfo.h"
#include "PositionParticleInfo.h"

#include "Exceptions.h"
#include "Particle.h"

#include <cmath>
#include <ostream>
#include <sstream>

// Ties one particle to its place in a layer: an optional transform, a depth and an abundance.
// PositionParticleInfo adds a full position and derives the depth from it as -z, so position and
// depth have to change together. Both own their particle and copy it deeply. Setters and the
// ParticleInfo constructor share the same checks, and each class registers its own set of tunable
// parameters.
ParticleInfo::ParticleInfo(Particle* p_particle, Geometry::Transform3D* p_transform, double depth,
                           double abundance)
    : mp_particle(p_particle), mp_transform(p_transform), m_depth(depth), m_abundance(abundance)
{
    setName("ParticleInfo");
    if (!mp_particle)
        throw Exceptions::NullPointerException("ParticleInfo::ParticleInfo() -> Error! The particle is null.");
    checkDepth(depth);
    checkAbundance(abundance);
    registerChild(mp_particle.get());
    init_parameters();
}

ParticleInfo::ParticleInfo(const ParticleInfo& other)
    : ICompositeSample(other), mp_particle(other.mp_particle->clone()),
      mp_transform(other.mp_transform ? new Geometry::Transform3D(*other.mp_transform) : nullptr),
      m_depth(other.m_depth), m_abundance(other.m_abundance)
{
    registerChild(mp_particle.get());
    init_parameters();
}

ParticleInfo::~ParticleInfo() = default;

ParticleInfo* ParticleInfo::clone() const
{
    return new ParticleInfo(*this);
}

void ParticleInfo::init_parameters()
{
    // Removes earlier registrations first, so the pool holds just these two names, bound to this
    // object's members.
    m_parameters.clear();
    m_parameters.registerParameter("depth", &m_depth);
    m_parameters.registerParameter("abundance", &m_abundance);
}

void ParticleInfo::checkDepth(double depth)
{
    // Negative depths are accepted: a position with z = 3 leads to the depth -3.
    if (!std::isfinite(depth)) {
        std::ostringstream message;
        message << "ParticleInfo -> Error! The depth " << depth << " nm is not a finite number.";
        throw Exceptions::LogicErrorException(message.str());
    }
}

void ParticleInfo::checkAbundance(double abundance)
{
    // Zero is allowed; NaN is caught by the finiteness test because it compares false with 0.
    if (!std::isfinite(abundance) || abundance < 0) {
        std::ostringstream message;
        message << "ParticleInfo -> Error! The abundance " << abundance
                << " is not valid: it must be a finite number >= 0.";
        throw Exceptions::LogicErrorException(message.str());
    }
}

void ParticleInfo::setDepth(double depth)
{
    // Throws before the member is touched, so a refused depth keeps the old one.
    checkDepth(depth);
    m_depth = depth;
}

void ParticleInfo::setAbundance(double abundance)
{
    checkAbundance(abundance);
    m_abundance = abundance;
}

void ParticleInfo::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " depth=" << m_depth
         << " abundance=" << m_abundance << (mp_transform ? " rotated" : "");
}

// ---------------------------------------------------------------------------------------------

PositionParticleInfo::PositionParticleInfo(Particle* p_particle, Geometry::Transform3D* p_transform,
                                           const kvector_t& position, double abundance)
    : ParticleInfo(p_particle, p_transform, -position.z, abundance), m_position(position)
{
    setName("PositionParticleInfo");
    // The base constructor has registered depth and abundance by now; this call replaces them with
    // abundance, x and y.
    init_parameters();
}

PositionParticleInfo::PositionParticleInfo(Particle* p_particle, const kvector_t& position,
                                           double abundance)
    : PositionParticleInfo(p_particle, nullptr, position, abundance)
{
}

PositionParticleInfo::PositionParticleInfo(const PositionParticleInfo& other)
    : ParticleInfo(other), m_position(other.m_position)
{
    // Needed again in the copy, whose base part has registered the base's parameters.
    init_parameters();
}

PositionParticleInfo* PositionParticleInfo::clone() const
{
    return new PositionParticleInfo(*this);
}

void PositionParticleInfo::init_parameters()
{
    // Drops the base's depth parameter. Neither depth nor z is registered here, so a write through
    // the pool cannot make the two disagree.
    m_parameters.clear();
    m_parameters.registerParameter("abundance", &m_abundance);
    m_parameters.registerParameter("x", &m_position.x);
    m_parameters.registerParameter("y", &m_position.y);
}

void PositionParticleInfo::setPosition(const kvector_t& position)
{
    // All three coordinates are tested before anything is stored, so a refused position changes
    // neither member.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        std::ostringstream message;
        message << "PositionParticleInfo::setPosition() -> Error! The position " << position
                << " is not finite.";
        throw Exceptions::LogicErrorException(message.str());
    }
    m_position = position;
    // Keeps the base's depth in step with the position: z = -5 gives the depth 5.
    m_depth = -position.z;
}

void PositionParticleInfo::print(std::ostream& ostr) const
{
    // The base writes name, address, depth, abundance and the rotation mark; the position follows
    // on the same line.
    ParticleInfo::print(ostr);
    ostr << " position=" << m_position;
}
