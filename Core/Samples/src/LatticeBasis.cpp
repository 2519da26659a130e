// The contents of a crystal's cell.
#include "LatticeBasis.h"

#include "Exceptions.h"
#include "Particle.h"

#include <ostream>

LatticeBasis::LatticeBasis()
{
    setName("LatticeBasis");
}

LatticeBasis::LatticeBasis(const Particle& particle, const std::vector<kvector_t>& positions)
{
    setName("LatticeBasis");
    addParticle(particle, positions);
}

LatticeBasis::LatticeBasis(const LatticeBasis& other) : ICompositeSample(other)
{
    try {
        for (size_t i = 0; i < other.m_particles.size(); ++i)
            addParticle(*other.m_particles[i], other.m_positions_vector[i]);
    } catch (...) {
        for (Particle* particle : m_particles)
            delete particle;
        throw;
    }
}

LatticeBasis::~LatticeBasis()
{
    for (Particle* particle : m_particles)
        delete particle;
}

LatticeBasis* LatticeBasis::clone() const
{
    return new LatticeBasis(*this);
}

void LatticeBasis::addParticle(const Particle& particle, const std::vector<kvector_t>& positions)
{
    Particle* p_new = particle.clone();
    m_particles.push_back(p_new);
    m_positions_vector.push_back(positions);
    registerChild(p_new);
}

void LatticeBasis::check_index(size_t index) const
{
    if (index >= m_particles.size())
        throw Exceptions::OutOfBoundsException("LatticeBasis::check_index() -> Index is out of bounds");
}

const Particle* LatticeBasis::getParticle(size_t index) const
{
    check_index(index);
    return m_particles[index];
}

const std::vector<kvector_t>& LatticeBasis::getParticlePositions(size_t index) const
{
    check_index(index);
    return m_positions_vector[index];
}

size_t LatticeBasis::getNbrPositions() const
{
    size_t result = 0;
    for (const auto& positions : m_positions_vector)
        result += positions.size();
    return result;
}

void LatticeBasis::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " particles=" << m_particles.size()
         << " positions=" << getNbrPositions();
}
