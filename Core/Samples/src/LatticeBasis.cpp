// The contents of a crystal's cell.
#include "LatticeBasis.h"

#include "Exceptions.h"
#include "Particle.h"

#include <ostream>

// Holds clones of particles together with the positions each takes in the cell. Two parallel lists
// carry the data: entry i of the positions belongs to entry i of the particles. Every addition
// goes through addParticle(), which keeps the lists equally long and registers the clone as a
// child, so one index check against the particle list serves both.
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
    for (size_t i = 0; i < other.m_particles.size(); ++i)
        addParticle(*other.m_particles[i], other.m_positions_vector[i]);
}

LatticeBasis::~LatticeBasis() = default;

LatticeBasis* LatticeBasis::clone() const
{
    return new LatticeBasis(*this);
}

void LatticeBasis::addParticle(const Particle& particle, const std::vector<kvector_t>& positions)
{
    // Both copies are made before the lists are touched, so a failure here changes nothing.
    std::unique_ptr<Particle> p_new(particle.clone());
    std::vector<kvector_t> positions_copy(positions);
    // Room first, so that the two lists stay in step should memory run out.
    m_particles.reserve(m_particles.size() + 1);
    m_positions_vector.reserve(m_positions_vector.size() + 1);
    m_positions_vector.push_back(std::move(positions_copy));
    m_particles.push_back(std::move(p_new));
    registerChild(m_particles.back().get());
}

void LatticeBasis::check_index(size_t index) const
{
    if (index >= m_particles.size())
        throw Exceptions::OutOfBoundsException("LatticeBasis::check_index() -> Index is out of bounds");
}

const Particle* LatticeBasis::getParticle(size_t index) const
{
    check_index(index);
    return m_particles[index].get();
}

// The reference can dangle after the next addParticle(), since the outer list may reallocate; the
// pointer from getParticle() stays good.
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
