// LatticeBasis: the contents of one cell of a crystal: particles (owned), each at one or more
// positions in the cell. Its amplitude is sum_j F_j(q) sum_r exp(i q.r).
//
// Copies are deep.
#ifndef KORVANE_LATTICEBASIS_H
#define KORVANE_LATTICEBASIS_H

#include "ICompositeSample.h"
#include "SampleTypes.h"

#include <memory>
#include <vector>

class Particle;

class LatticeBasis : public ICompositeSample {
public:
    LatticeBasis();
    //! One particle (copied) at the positions.
    LatticeBasis(const Particle& particle, const std::vector<kvector_t>& positions);
    LatticeBasis(const LatticeBasis& other);
    virtual ~LatticeBasis();

    virtual LatticeBasis* clone() const;

    //! Adds a copy of the particle at the positions.
    void addParticle(const Particle& particle, const std::vector<kvector_t>& positions);

    size_t getNbrParticles() const { return m_particles.size(); }
    //! Particle i; a bad index throws OutOfBoundsException
    //! "LatticeBasis::check_index() -> Index is out of bounds".
    const Particle* getParticle(size_t index) const;
    //! The positions of particle i; a bad index throws as getParticle.
    const std::vector<kvector_t>& getParticlePositions(size_t index) const;
    //! The total number of particles in the cell (all positions counted).
    size_t getNbrPositions() const;

    virtual void print(std::ostream& ostr) const;

private:
    LatticeBasis& operator=(const LatticeBasis&) = delete;
    void check_index(size_t index) const;

    std::vector<std::unique_ptr<Particle>> m_particles;
    std::vector<std::vector<kvector_t>> m_positions_vector;
};

#endif // KORVANE_LATTICEBASIS_H
