// ParticleInfo: one entry of a particle decoration: a particle (owned), an optional rotation of it
// (owned, null for none), its depth below the top of its layer (nm) and its abundance, a relative
// weight among the entries of the decoration.
//
// Copies are deep (particle and transform are cloned).
#ifndef KORVANE_PARTICLEINFO_H
#define KORVANE_PARTICLEINFO_H

#include "ICompositeSample.h"
#include "Transform3D.h"

#include <memory>

class Particle;

class ParticleInfo : public ICompositeSample {
public:
    //! Takes the particle (null throws NullPointerException) and the transform (may be null)
    //! over. A depth that is not finite, or an abundance that is negative or not finite, throws
    //! LogicErrorException; the particle and transform are deleted then.
    ParticleInfo(Particle* p_particle, Geometry::Transform3D* p_transform = nullptr,
                 double depth = 0, double abundance = 1);
    ParticleInfo(const ParticleInfo& other);
    virtual ~ParticleInfo();

    virtual ParticleInfo* clone() const;

    const Particle* getParticle() const { return mp_particle.get(); }
    Particle* getParticle() { return mp_particle.get(); }
    //! The rotation of the particle, or null.
    const Geometry::Transform3D* getTransform3D() const { return mp_transform.get(); }

    //! The two values, checked as the setters check them: written through the parameter tree
    //! they may be bad, and LogicErrorException names them then.
    double getDepth() const
    {
        checkDepth(m_depth);
        return m_depth;
    }
    void setDepth(double depth);
    double getAbundance() const
    {
        checkAbundance(m_abundance);
        return m_abundance;
    }
    void setAbundance(double abundance);

    virtual void print(std::ostream& ostr) const;

protected:
    virtual void init_parameters();
    static void checkDepth(double depth);
    static void checkAbundance(double abundance);

    std::unique_ptr<Particle> mp_particle;
    std::unique_ptr<Geometry::Transform3D> mp_transform; //!< may be null
    double m_depth;                                      //!< nm below the top of the layer
    double m_abundance;                                  //!< relative weight

private:
    ParticleInfo& operator=(const ParticleInfo&) = delete;
};

#endif // KORVANE_PARTICLEINFO_H
