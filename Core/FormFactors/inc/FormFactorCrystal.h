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
// Speed: a map evaluates the amplitude once per detector bin, DWBA channel and orientation of the
// crystal, with a few reciprocal points each. When the outer shape is a Born shape (possibly
// Debye-Waller damped) in its large-bin approximation, its amplitude at q - G factorises into a
// part that depends on G_z only and one that depends on (G_x, G_y) only. For a lattice whose
// third reciprocal vector is normal to the plane of the other two (the trigonal lattice) the
// evaluations share them:
// - the four DWBA channels of one bin and orientation have the same in-plane wave vectors: the
//   columns (h, k) near q, their in-plane parts and the in-plane phases of the basis are made
//   once for the four (per thread, for the last in-plane input of this object);
// - orientations about z leave the z components unchanged: the z parts of the outer shape are
//   kept per thread for the last z inputs and shapes of equal size, whichever crystal asks; so
//   are the amplitudes of round basis particles (spheres), with the in-plane geometry of the bin
//   up to a turn (lengths and scalar products, equal to about 1e-11), as turned crystals see the
//   same bin turned.
// The points summed are exactly those of the plain sum; the terms agree with it up to rounding
// (for round particles: up to the rounding of the turned bin, which moves q by about 1e-14).
//
// Owns the basis form factors and a clone of the outer shape; copies go through clone().
#ifndef KORVANE_FORMFACTORCRYSTAL_H
#define KORVANE_FORMFACTORCRYSTAL_H

#include "IFormFactor.h"
#include "Lattice.h"

#include <memory>
#include <vector>

class IFormFactorBorn;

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

    //! Whether evaluate() may share parts between evaluations (see the header comment); false
    //! makes every evaluation compute every term on its own (the reference for the shared one).
    void setSharingEnabled(bool enabled) { m_sharing_enabled = enabled; }
    //! The setting new crystals start with (true unless changed); for benchmarks and tests that
    //! time or check whole maps against the plain evaluation.
    static void setSharingByDefault(bool enabled);

private:
    struct BasisEntry {
        std::unique_ptr<IFormFactor> p_form_factor;
        std::vector<kvector_t> positions;
    };

    FormFactorCrystal(const FormFactorCrystal&) = delete;
    FormFactorCrystal& operator=(const FormFactorCrystal&) = delete;

    //! The plain evaluation: every term on its own.
    complex_t evaluatePlain(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                            double alpha_f) const;
    //! The same through the shared parts (see the header comment).
    complex_t evaluateShared(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                             double alpha_f) const;

    Lattice m_lattice;
    std::unique_ptr<IFormFactor> mp_meso_form_factor; //!< the outer shape
    double m_dw_factor;               //!< <u^2>, nm^2
    double m_reciprocal_radius;       //!< rho, 1/nm
    double m_cell_volume;             //!< nm^3
    std::vector<BasisEntry> m_basis;

    // The outer shape seen through its Debye-Waller decorator, for the factorised terms.
    const IFormFactorBorn* mp_outer_born; //!< inside mp_meso_form_factor; null: no shortcut
    double m_outer_h_factor;              //!< the decorator's height factor (0 without one)
    double m_outer_r_factor;              //!< its radial factor (0 without one)
    kvector_t m_b1, m_b2, m_b3;           //!< the reciprocal basis
    std::vector<double> m_position_z;     //!< z of every basis position, in basis order
    //! per basis particle: the values its amplitude depends on when its shape is round (a sphere,
    //! with factors), so that turned crystals share it; empty otherwise
    std::vector<std::vector<double>> m_round_signatures;
    bool m_sharing_enabled;
    bool m_columns_normal;                //!< b3 normal to b1, b2 and a1, a2 in the plane
    int m_rule_modulus;                   //!< > 0: the rule depends on n3 modulo this only
    unsigned long long m_serial;          //!< unique per object: the key of the shared parts
};

#endif // KORVANE_FORMFACTORCRYSTAL_H
