// FormFactorCrystal: the amplitude of a meso-crystal, a piece of crystal (a lattice with a basis of
// particles in each cell) cut out by an outer shape, computed in reciprocal space. By Poisson's
// summation the sum of exp(i q.R) over the lattice sites R inside the shape is
// (1/V_cell) sum_G F_outer(q - G) over the reciprocal lattice, so
//   F(q) = F_basis(q) exp(-|q|^2 <u^2> / 2) (1/V_cell) sum_{|G - q| <= rho} F_outer(q - G),
//   F_basis(q) = sum_j F_j(q) sum_k exp(i q.r_jk)
// (particles j of the basis at positions r_jk in the cell; <u^2> the Debye-Waller factor, the mean
// squared displacement of the particles along one direction). A map of a crystal of tens of
// thousands of particles thus costs a few outer-shape evaluations per point. The outer shape is
// evaluated on the whole bin shifted by G, so its large-bin approximation applies to each term.
//
// Owns the basis form factors and a clone of the outer shape; copies go through clone().
#ifndef KORVANE_FORMFACTORCRYSTAL_H
#define KORVANE_FORMFACTORCRYSTAL_H

#include "IFormFactor.h"
#include "Lattice.h"

#include <vector>

class FormFactorCrystal : public IFormFactor {
public:
    //! Copies the lattice (with its selection rule, which removes reciprocal points) and clones
    //! the outer shape. dw_factor is <u^2> in nm^2 (>= 0). reciprocal_radius is the cut-off rho
    //! of the sum over G (1/nm); 0 or less takes the length of the longest reciprocal basis
    //! vector, which keeps the nearest reciprocal points around every q. A negative or
    //! non-finite dw_factor throws Exceptions::LogicErrorException.
    FormFactorCrystal(const Lattice& lattice, const IFormFactor& meso_crystal_form_factor,
                      double dw_factor, double reciprocal_radius = 0.0);
    virtual ~FormFactorCrystal();

    //! Adds a particle of the basis: its form factor (taken over; it includes the particle's
    //! contrast) at the given positions in the cell. A null form factor throws
    //! Exceptions::NullPointerException.
    void addBasisFormFactor(IFormFactor* p_form_factor, const std::vector<kvector_t>& positions);

    virtual FormFactorCrystal* clone() const;

    //! Passes the index on to the basis form factors (the contrast is theirs).
    virtual void setAmbientRefractiveIndex(const complex_t& refractive_index);

    virtual complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                               double alpha_f) const;

    //! Volume, height and radius of the outer shape.
    virtual double getVolume() const;
    virtual double getHeight() const;
    virtual double getRadius() const;

    double getReciprocalRadius() const { return m_reciprocal_radius; }
    size_t getNumberOfBasisFormFactors() const { return m_basis.size(); }

private:
    struct BasisEntry {
        IFormFactor* p_form_factor; //!< owned
        std::vector<kvector_t> positions;
    };

    FormFactorCrystal(const FormFactorCrystal&) = delete;
    FormFactorCrystal& operator=(const FormFactorCrystal&) = delete;

    Lattice m_lattice;
    IFormFactor* mp_meso_form_factor; //!< owned: the outer shape
    double m_dw_factor;               //!< <u^2>, nm^2
    double m_reciprocal_radius;       //!< rho, 1/nm
    double m_cell_volume;             //!< nm^3
    std::vector<BasisEntry> m_basis;
};

#endif // KORVANE_FORMFACTORCRYSTAL_H
