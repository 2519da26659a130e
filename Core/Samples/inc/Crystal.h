// Crystal: a lattice with a basis of particles in each cell, the inner structure of a meso-crystal.
// Its Debye-Waller factor <u^2> (nm^2, the mean squared displacement of the particles from their
// sites along one direction) damps the amplitude at the reciprocal points (FormFactorCrystal).
//
// Copies are deep (basis and lattice).
#ifndef KORVANE_CRYSTAL_H
#define KORVANE_CRYSTAL_H

#include "IClusteredParticles.h"
#include "Lattice.h"
#include "LatticeBasis.h"

#include <memory>

class Crystal : public IClusteredParticles {
public:
    //! Copies basis and lattice; Debye-Waller factor 0.
    Crystal(const LatticeBasis& lattice_basis, const Lattice& lattice);
    Crystal(const Crystal& other);
    virtual ~Crystal();

    virtual Crystal* clone() const;

    //! A FormFactorCrystal of the lattice, the basis particles (each with its contrast against
    //! the ambient index) and the Debye-Waller factor, cut by the outer shape.
    virtual IFormFactor* createTotalFormFactor(const IFormFactor& meso_crystal_form_factor,
                                               const complex_t& ambient_refractive_index) const;

    //! A copy of the lattice.
    Lattice getLattice() const { return m_lattice; }
    const Lattice& getLatticeRef() const { return m_lattice; }
    const LatticeBasis* getLatticeBasis() const { return mp_lattice_basis.get(); }

    //! The Debye-Waller factor; a value written directly that is negative or not finite throws
    //! LogicErrorException.
    double getDWFactor() const;
    //! Negative or non-finite values throw LogicErrorException.
    void setDWFactor(double dw_factor);

    virtual void print(std::ostream& ostr) const;

    double m_dw_factor; //!< <u^2> in nm^2; builders may write it directly

protected:
    virtual void init_parameters();

private:
    Crystal& operator=(const Crystal&) = delete;

    Lattice m_lattice;
    std::unique_ptr<LatticeBasis> mp_lattice_basis;
};

#endif // KORVANE_CRYSTAL_H
