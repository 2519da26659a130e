// The meso-crystal amplitude in reciprocal space (see FormFactorCrystal.h).
#include "FormFactorCrystal.h"

#include "Exceptions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

double checkedDWFactor(double dw_factor)
{
    if (!(std::isfinite(dw_factor) && dw_factor >= 0.0)) {
        std::ostringstream message;
        message << "FormFactorCrystal::FormFactorCrystal() -> Error! The Debye-Waller factor "
                << dw_factor << " nm^2 is negative or not finite.";
        throw Exceptions::LogicErrorException(message.str());
    }
    return dw_factor;
}

double defaultReciprocalRadius(const Lattice& lattice, double requested)
{
    if (std::isfinite(requested) && requested > 0.0)
        return requested;
    kvector_t b1, b2, b3;
    lattice.getReciprocalLatticeBasis(b1, b2, b3);
    return std::max(b1.mag(), std::max(b2.mag(), b3.mag()));
}

} // namespace

FormFactorCrystal::FormFactorCrystal(const Lattice& lattice, const IFormFactor& meso_crystal_form_factor,
                                     double dw_factor, double reciprocal_radius)
    : m_lattice(lattice), mp_meso_form_factor(nullptr), m_dw_factor(checkedDWFactor(dw_factor)),
      m_reciprocal_radius(defaultReciprocalRadius(lattice, reciprocal_radius)),
      m_cell_volume(lattice.getVolume())
{
    setName("FormFactorCrystal");
    mp_meso_form_factor = meso_crystal_form_factor.clone();
}

FormFactorCrystal::~FormFactorCrystal()
{
    for (BasisEntry& entry : m_basis)
        delete entry.p_form_factor;
    delete mp_meso_form_factor;
}

void FormFactorCrystal::addBasisFormFactor(IFormFactor* p_form_factor,
                                           const std::vector<kvector_t>& positions)
{
    if (!p_form_factor)
        throw Exceptions::NullPointerException(
            "FormFactorCrystal::addBasisFormFactor() -> Error! The form factor is null.");
    BasisEntry entry;
    entry.p_form_factor = p_form_factor;
    entry.positions = positions;
    try {
        m_basis.push_back(entry);
    } catch (...) {
        delete p_form_factor;
        throw;
    }
}

FormFactorCrystal* FormFactorCrystal::clone() const
{
    FormFactorCrystal* p_clone =
        new FormFactorCrystal(m_lattice, *mp_meso_form_factor, m_dw_factor, m_reciprocal_radius);
    for (const BasisEntry& entry : m_basis)
        p_clone->addBasisFormFactor(entry.p_form_factor->clone(), entry.positions);
    return p_clone;
}

void FormFactorCrystal::setAmbientRefractiveIndex(const complex_t& refractive_index)
{
    for (BasisEntry& entry : m_basis)
        entry.p_form_factor->setAmbientRefractiveIndex(refractive_index);
}

complex_t FormFactorCrystal::evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                      double alpha_f) const
{
    const cvector_t q = k_i - k_f_bin.getMidPoint();

    // the basis: every particle's amplitude times the phases of its positions in the cell
    complex_t basis(0.0);
    for (const BasisEntry& entry : m_basis) {
        complex_t phases(0.0);
        for (const kvector_t& r : entry.positions) {
            const complex_t qr = q.x * r.x + q.y * r.y + q.z * r.z;
            phases += std::exp(complex_t(-qr.imag(), qr.real()));
        }
        basis += phases * entry.p_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
    }
    if (basis == complex_t(0.0))
        return basis;

    // the lattice sites inside the outer shape, summed in reciprocal space: q - G is the
    // scattering vector of the incoming wave vector k_i - G
    const kvector_t q_real(q.x.real(), q.y.real(), q.z.real());
    const std::vector<kvector_t> points =
        m_lattice.getReciprocalLatticeVectorsWithinRadius(q_real, m_reciprocal_radius);
    complex_t lattice_sum(0.0);
    for (const kvector_t& G : points) {
        const cvector_t k_i_shifted(k_i.x - G.x, k_i.y - G.y, k_i.z - G.z);
        lattice_sum += mp_meso_form_factor->evaluate(k_i_shifted, k_f_bin, alpha_i, alpha_f);
    }

    const double qx = std::abs(q.x), qy = std::abs(q.y), qz = std::abs(q.z);
    const double debye_waller = std::exp(-0.5 * (qx * qx + qy * qy + qz * qz) * m_dw_factor);
    return basis * debye_waller * lattice_sum / m_cell_volume;
}

double FormFactorCrystal::getVolume() const
{
    return mp_meso_form_factor->getVolume();
}

double FormFactorCrystal::getHeight() const
{
    return mp_meso_form_factor->getHeight();
}

double FormFactorCrystal::getRadius() const
{
    return mp_meso_form_factor->getRadius();
}
