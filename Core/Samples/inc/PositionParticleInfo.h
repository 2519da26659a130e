// PositionParticleInfo: a particle entry with a position. The position's x and y place the
// particle in the plane (inside a lattice cell when the decoration has a lattice interference
// function, so several entries form the basis of the cell); its z is the height above the
// layer's top, i.e. the depth of the entry is -z.
//
// Copies are deep.
#ifndef KORVANE_POSITIONPARTICLEINFO_H
#define KORVANE_POSITIONPARTICLEINFO_H

#include "ParticleInfo.h"
#include "SampleTypes.h"

class PositionParticleInfo : public ParticleInfo {
public:
    //! Takes the particle and the transform (may be null) over.
    PositionParticleInfo(Particle* p_particle, Geometry::Transform3D* p_transform,
                         const kvector_t& position, double abundance = 1);
    //! Without rotation.
    PositionParticleInfo(Particle* p_particle, const kvector_t& position, double abundance = 1);
    PositionParticleInfo(const PositionParticleInfo& other);
    virtual ~PositionParticleInfo() {}

    virtual PositionParticleInfo* clone() const;

    kvector_t getPosition() const { return m_position; }
    //! Sets the position (and with it the depth, -z).
    void setPosition(const kvector_t& position);

    virtual void print(std::ostream& ostr) const;

protected:
    virtual void init_parameters();

private:
    kvector_t m_position;
};

#endif // KORVANE_POSITIONPARTICLEINFO_H
