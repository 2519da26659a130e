// The meso-crystal amplitude in reciprocal space (see FormFactorCrystal.h).
#include "FormFactorCrystal.h"

#include "Exceptions.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "FormFactorFullSphere.h"
#include "FormFactorSphereGaussianRadius.h"
#include "IFormFactorBorn.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <vector>
#include <cmath>
#include <memory>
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

std::atomic<bool> sharing_by_default(true);

unsigned long long nextSerial()
{
    static std::atomic<unsigned long long> counter(0);
    return ++counter;
}

//! floor(x) for an x well inside the range of int, without a call of the library's floor.
inline int floorToInt(double x)
{
    const int truncated = int(x);
    return truncated - (x < double(truncated) ? 1 : 0);
}

//! exp(i x) for a complex x.
complex_t expI(const complex_t& x)
{
    return std::exp(complex_t(-x.imag(), x.real()));
}

//! The values that decide the amplitude of a basis particle whose shape is round about every axis
//! through its origin (spheres, possibly with a constant or contrast factor), so that a turned
//! crystal's particle has the amplitude of the unturned one; empty for any other particle.
std::vector<double> roundShapeSignature(const IFormFactor* p_form_factor)
{
    std::vector<double> signature;
    while (p_form_factor && (typeid(*p_form_factor) == typeid(FormFactorDecoratorFactor)
                             || typeid(*p_form_factor) == typeid(FormFactorDecoratorRefractiveIndex))) {
        const FormFactorDecoratorFactor* p_factor =
            static_cast<const FormFactorDecoratorFactor*>(p_form_factor);
        signature.push_back(p_factor->getFactor().real());
        signature.push_back(p_factor->getFactor().imag());
        p_form_factor = p_factor->getDecoratedFormFactor();
    }
    if (p_form_factor && typeid(*p_form_factor) == typeid(FormFactorSphereGaussianRadius)) {
        const FormFactorSphereGaussianRadius* p_sphere =
            static_cast<const FormFactorSphereGaussianRadius*>(p_form_factor);
        signature.push_back(1.0);
        signature.push_back(p_sphere->getMeanRadius());
        signature.push_back(p_sphere->getSigma());
        return signature;
    }
    if (p_form_factor && typeid(*p_form_factor) == typeid(FormFactorFullSphere)) {
        signature.push_back(2.0);
        signature.push_back(p_form_factor->getRadius());
        return signature;
    }
    return std::vector<double>();
}

//! A double with its 16 lowest mantissa bits cleared: values within about 1.5e-11 of each other
//! (relative) mostly share it; values that differ more never do.
std::uint64_t coarseBits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits & ~std::uint64_t(0xFFFF);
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
    : m_lattice(lattice), m_dw_factor(checkedDWFactor(dw_factor)),
      m_reciprocal_radius(defaultReciprocalRadius(lattice, reciprocal_radius)),
      m_cell_volume(lattice.getVolume()), mp_outer_born(nullptr), m_outer_h_factor(0.0),
      m_outer_r_factor(0.0), m_sharing_enabled(sharing_by_default.load()), m_columns_normal(false), m_rule_modulus(0), m_serial(nextSerial())
{
    setName("FormFactorCrystal");
    mp_meso_form_factor.reset(meso_crystal_form_factor.clone());
    const IFormFactor* p_outer = mp_meso_form_factor.get();
    if (const FormFactorDecoratorDebyeWaller* p_damped =
            dynamic_cast<const FormFactorDecoratorDebyeWaller*>(p_outer)) {
        m_outer_h_factor = p_damped->getHeightFactor();
        m_outer_r_factor = p_damped->getRadialFactor();
        p_outer = p_damped->getDecoratedFormFactor();
    }
    mp_outer_born = dynamic_cast<const IFormFactorBorn*>(p_outer);
    m_lattice.getReciprocalLatticeBasis(m_b1, m_b2, m_b3);
    // a rule that depends on n3 only modulo a small modulus (or none: modulus 1) is applied by
    // residues; any other is asked point by point
    const ISelectionRule* p_rule = m_lattice.getSelectionRule();
    if (!p_rule)
        m_rule_modulus = 1;
    else if (const SimpleSelectionRule* p_simple = dynamic_cast<const SimpleSelectionRule*>(p_rule))
        m_rule_modulus = std::abs(p_simple->getModulus()) <= 32 ? std::abs(p_simple->getModulus()) : 0;
    m_columns_normal = m_b1.z == 0.0 && m_b2.z == 0.0 && m_b3.x == 0.0 && m_b3.y == 0.0
                       && m_b3.z != 0.0 && m_lattice.getBasisVectorA().z == 0.0
                       && m_lattice.getBasisVectorB().z == 0.0;
}

FormFactorCrystal::~FormFactorCrystal() = default;

void FormFactorCrystal::setSharingByDefault(bool enabled)
{
    sharing_by_default = enabled;
}

void FormFactorCrystal::addBasisFormFactor(IFormFactor* p_form_factor,
                                           const std::vector<kvector_t>& positions)
{
    BasisEntry entry;
    entry.p_form_factor.reset(p_form_factor);
    if (!p_form_factor)
        throw Exceptions::NullPointerException(
            "FormFactorCrystal::addBasisFormFactor() -> Error! The form factor is null.");
    entry.positions = positions;
    std::vector<double> signature = roundShapeSignature(p_form_factor);
    // Room first: the three lists grow together or not at all.
    m_position_z.reserve(m_position_z.size() + positions.size());
    m_round_signatures.reserve(m_round_signatures.size() + 1);
    m_basis.reserve(m_basis.size() + 1);
    for (const kvector_t& r : positions)
        m_position_z.push_back(r.z);
    m_round_signatures.push_back(std::move(signature));
    m_basis.push_back(std::move(entry));
}

FormFactorCrystal* FormFactorCrystal::clone() const
{
    std::unique_ptr<FormFactorCrystal> p_clone(
        new FormFactorCrystal(m_lattice, *mp_meso_form_factor, m_dw_factor, m_reciprocal_radius));
    for (const BasisEntry& entry : m_basis)
        p_clone->addBasisFormFactor(entry.p_form_factor->clone(), entry.positions);
    p_clone->m_sharing_enabled = m_sharing_enabled;
    return p_clone.release();
}

void FormFactorCrystal::setAmbientRefractiveIndex(const complex_t& refractive_index)
{
    for (size_t e = 0; e < m_basis.size(); ++e) {
        m_basis[e].p_form_factor->setAmbientRefractiveIndex(refractive_index);
        m_round_signatures[e] = roundShapeSignature(m_basis[e].p_form_factor.get());
    }
}

namespace {

//! A column (n1, n2) of reciprocal points near q_par and the in-plane part of the outer shape
//! there, made when first needed.
struct Column {
    int n1, n2;
    double g_x, g_y;    //!< (n1 b1 + n2 b2) x and y
    double distance2;   //!< |(g_x, g_y) - q_par|^2, formed as in the plain sum
    unsigned selected;  //!< bit r: the rule selects the n3 = r modulo the rule's modulus
    bool have_part;
    double part;        //!< radial part x in-plane Debye-Waller damping
};

//! What the four DWBA channels of one bin share: keyed by the crystal and the in-plane
//! components of k_i and of the bin's bounds.
struct InPlaneEntry {
    unsigned long long owner = 0;
    complex_t k_x, k_y, lo_x, lo_y, hi_x, hi_y;
    std::vector<Column> columns;
    std::vector<complex_t> phases; //!< exp(i (q_x r_x + q_y r_y)) per basis position
};

//! What crystals of one size share for one set of z inputs, whichever of them asks: the z
//! phases of the basis positions and the z parts of the outer shape.
struct ZEntry {
    bool valid = false;
    complex_t k_z, lo_z, hi_z;
    double volume, height, h_factor, b3_z;   //!< the outer shape and the lattice's b3_z
    std::vector<double> position_z;           //!< z of every basis position
    std::vector<complex_t> z_phases;          //!< exp(i q_z r_z) per basis position
    std::vector<std::pair<int, complex_t>> parts; //!< (n3, volume x z part x z damping)
    //! Amplitudes of round basis particles, by their signature, for the last in-plane geometry of
    //! the bin each was asked for. The geometry, up to a turn about z, is that of the in-plane
    //! parts of k_i and of the bin's bounds: their lengths and scalar products (coarsened).
    struct RoundParticle {
        std::vector<double> signature;
        std::uint64_t geometry[6];
        complex_t amplitude;
    };
    std::vector<RoundParticle> round_particles;
};

struct SharedParts {
    InPlaneEntry in_plane;
    ZEntry z[8];
    int next_z = 0; //!< the entry to replace next
    int last_z = 7; //!< the entry found or made last
    //! Set while the thread is inside evaluateShared: a crystal nested in another one (as a
    //! basis particle or an outer shape) computes its terms on its own and leaves the entries
    //! alone.
    bool in_use = false;
};

//! The thread's entries (each access to a thread-local object of a shared library costs a
//! call: it is reached once per evaluation).
thread_local SharedParts shared_parts;

struct SharingGuard {
    explicit SharingGuard(SharedParts& parts) : m_parts(parts) { m_parts.in_use = true; }
    ~SharingGuard() { m_parts.in_use = false; }
    SharedParts& m_parts;
};

} // namespace

complex_t FormFactorCrystal::evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double alpha_i,
                                      double alpha_f) const
{
    if (m_sharing_enabled && m_columns_normal && !shared_parts.in_use)
        return evaluateShared(k_i, k_f_bin, alpha_i, alpha_f);
    return evaluatePlain(k_i, k_f_bin, alpha_i, alpha_f);
}

complex_t FormFactorCrystal::evaluatePlain(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                           double alpha_i, double alpha_f) const
{
    const cvector_t q = k_i - k_f_bin.getMidPoint();

    // the basis: every particle's amplitude times the phases of its positions in the cell
    complex_t basis(0.0);
    for (const BasisEntry& entry : m_basis) {
        complex_t phases(0.0);
        for (const kvector_t& r : entry.positions)
            phases += expI(q.x * r.x + q.y * r.y + q.z * r.z);
        basis += phases * entry.p_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
    }
    if (basis == complex_t(0.0))
        return basis;

    // the lattice sites inside the outer shape, summed in reciprocal space: q - G is the
    // scattering vector of the incoming wave vector k_i - G
    const kvector_t q_real(q.x.real(), q.y.real(), q.z.real());
    // (a vector of its own: a crystal nested in the outer shape evaluates inside the loop)
    const std::vector<kvector_t> points =
        m_lattice.getReciprocalLatticeVectorsWithinRadius(q_real, m_reciprocal_radius);
    complex_t lattice_sum(0.0);
    for (const kvector_t& G : points) {
        const cvector_t k_i_shifted(k_i.x - G.x, k_i.y - G.y, k_i.z - G.z);
        lattice_sum += mp_meso_form_factor->evaluate(k_i_shifted, k_f_bin, alpha_i, alpha_f);
    }

    const double q2 = std::norm(q.x) + std::norm(q.y) + std::norm(q.z);
    const double debye_waller = std::exp(-0.5 * q2 * m_dw_factor);
    return basis * debye_waller * lattice_sum / m_cell_volume;
}

complex_t FormFactorCrystal::evaluateShared(const cvector_t& k_i, const Bin1DCVector& k_f_bin,
                                            double alpha_i, double alpha_f) const
{
    SharedParts& sp = shared_parts;
    const SharingGuard guard(sp);
    const cvector_t& lo = k_f_bin.m_q_lower;
    const cvector_t& hi = k_f_bin.m_q_upper;
    const cvector_t k_f_mid = k_f_bin.getMidPoint();
    const cvector_t q = k_i - k_f_mid;
    const kvector_t centre(q.x.real(), q.y.real(), q.z.real());
    const double radius2 = m_reciprocal_radius * m_reciprocal_radius;

    // the in-plane entry: the columns near q_par and the in-plane phases of the basis
    const ISelectionRule* p_rule = m_lattice.getSelectionRule();
    InPlaneEntry& ip = sp.in_plane;
    if (ip.owner != m_serial || ip.k_x != k_i.x || ip.k_y != k_i.y || ip.lo_x != lo.x
        || ip.lo_y != lo.y || ip.hi_x != hi.x || ip.hi_y != hi.y) {
        ip.owner = 0;
        ip.columns.clear();
        ip.phases.clear();
        const kvector_t a[2] = {m_lattice.getBasisVectorA(), m_lattice.getBasisVectorB()};
        int lower[2], upper[2];
        for (int i = 0; i < 2; ++i) {
            const double c = (a[i].x * centre.x + a[i].y * centre.y) / (2 * M_PI);
            const double extent = a[i].mag() * m_reciprocal_radius / (2 * M_PI);
            // widened by far more than the rounding of c and extent
            const double margin = 1e-9 * (std::fabs(c) + extent + 1.0);
            lower[i] = int(std::ceil(c - extent - margin));
            upper[i] = int(std::floor(c + extent + margin));
        }
        for (int n1 = lower[0]; n1 <= upper[0]; ++n1)
            for (int n2 = lower[1]; n2 <= upper[1]; ++n2) {
                const kvector_t in_plane = double(n1) * m_b1 + double(n2) * m_b2;
                const double dx = in_plane.x - centre.x, dy = in_plane.y - centre.y;
                const double distance2 = dx * dx + dy * dy;
                if (distance2 > radius2)
                    continue;
                unsigned selected = 0;
                for (int r = 0; r < m_rule_modulus; ++r)
                    if (!p_rule || p_rule->coordinateSelected(Coordinate3D<int>(n1, n2, r)))
                        selected |= 1u << r;
                ip.columns.push_back(
                    Column{n1, n2, in_plane.x, in_plane.y, distance2, selected, false, 0.0});
            }
        for (const BasisEntry& entry : m_basis)
            for (const kvector_t& r : entry.positions)
                ip.phases.push_back(expI(q.x * r.x + q.y * r.y));
        ip.k_x = k_i.x;
        ip.k_y = k_i.y;
        ip.lo_x = lo.x;
        ip.lo_y = lo.y;
        ip.hi_x = hi.x;
        ip.hi_y = hi.y;
        ip.owner = m_serial;
    }

    // the z entry
    const double volume = mp_outer_born ? mp_outer_born->getVolume() : 0.0;
    const double height = mp_outer_born ? mp_outer_born->getHeight() : 0.0;
    // the channels of a bin come in turn, so the search starts after the entry found last
    ZEntry* p_z = nullptr;
    for (int i = 0; i < 8; ++i) {
        const int index = (sp.last_z + 1 + i) % 8;
        ZEntry& e = sp.z[index];
        if (e.valid && e.k_z == k_i.z && e.lo_z == lo.z && e.hi_z == hi.z && e.volume == volume
            && e.height == height && e.h_factor == m_outer_h_factor && e.b3_z == m_b3.z
            && e.position_z == m_position_z) {
            p_z = &e;
            sp.last_z = index;
            break;
        }
    }
    if (!p_z) {
        sp.last_z = sp.next_z;
        p_z = &sp.z[sp.next_z];
        sp.next_z = (sp.next_z + 1) % 8;
        p_z->valid = false;
        p_z->parts.clear();
        p_z->round_particles.clear();
        p_z->z_phases.clear();
        for (double r_z : m_position_z)
            p_z->z_phases.push_back(r_z == 0.0 ? complex_t(1.0) : expI(q.z * r_z));
        p_z->position_z = m_position_z;
        p_z->k_z = k_i.z;
        p_z->lo_z = lo.z;
        p_z->hi_z = hi.z;
        p_z->volume = volume;
        p_z->height = height;
        p_z->h_factor = m_outer_h_factor;
        p_z->b3_z = m_b3.z;
        p_z->valid = true;
    }

    // The in-plane geometry of the bin up to a turn about z, for round basis particles: the
    // crystals of the other orientations ask for their amplitude with the same geometry.
    std::uint64_t geometry[6];
    const bool in_plane_real = k_i.x.imag() == 0.0 && k_i.y.imag() == 0.0 && lo.x.imag() == 0.0
                               && lo.y.imag() == 0.0 && hi.x.imag() == 0.0 && hi.y.imag() == 0.0;
    if (in_plane_real) {
        const double kx = k_i.x.real(), ky = k_i.y.real(), lx = lo.x.real(), ly = lo.y.real(),
                     hx = hi.x.real(), hy = hi.y.real();
        geometry[0] = coarseBits(kx * kx + ky * ky);
        geometry[1] = coarseBits(lx * lx + ly * ly);
        geometry[2] = coarseBits(hx * hx + hy * hy);
        geometry[3] = coarseBits(kx * lx + ky * ly);
        geometry[4] = coarseBits(kx * hx + ky * hy);
        geometry[5] = coarseBits(lx * hx + ly * hy);
    }

    // the basis: every particle's amplitude times the phases of its positions
    complex_t basis(0.0);
    size_t position_index = 0;
    for (size_t e = 0; e < m_basis.size(); ++e) {
        const BasisEntry& entry = m_basis[e];
        complex_t phases(0.0);
        for (size_t j = 0; j < entry.positions.size(); ++j, ++position_index)
            phases += ip.phases[position_index] * p_z->z_phases[position_index];
        const std::vector<double>& signature = m_round_signatures[e];
        if (!in_plane_real || signature.empty()) {
            basis += phases * entry.p_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
            continue;
        }
        ZEntry::RoundParticle* p_slot = nullptr;
        for (ZEntry::RoundParticle& particle : p_z->round_particles)
            if (particle.signature == signature) {
                p_slot = &particle;
                break;
            }
        if (p_slot && std::equal(geometry, geometry + 6, p_slot->geometry)) {
            basis += phases * p_slot->amplitude;
            continue;
        }
        const complex_t amplitude = entry.p_form_factor->evaluate(k_i, k_f_bin, alpha_i, alpha_f);
        if (!p_slot) {
            p_z->round_particles.push_back(ZEntry::RoundParticle());
            p_slot = &p_z->round_particles.back();
            p_slot->signature = signature;
        }
        std::copy(geometry, geometry + 6, p_slot->geometry);
        p_slot->amplitude = amplitude;
        basis += phases * amplitude;
    }
    if (basis == complex_t(0.0))
        return basis;

    // The outer shape in its large-bin approximation factorises; decided once for the bin,
    // whose extent does not change when it is shifted by G.
    const bool factorised =
        mp_outer_born && mp_outer_born->useLargeBinApproximation(Bin1DCVector(k_i - lo, k_i - hi));

    // The points within the radius, as the plain sum finds them: in each column the n3 whose z
    // distance leaves room and that the rule selects (those of the selected residues modulo the
    // rule's modulus, or every n3 tested on its own for another rule), then the same test as
    // there.
    const double centre_n3 = centre.z / m_b3.z;
    const double inverse_b3_z = 1.0 / std::fabs(m_b3.z);
    complex_t lattice_sum(0.0);
    auto add_point = [&](Column& column, int n3, double d_xy) {
        const double g_z = double(n3) * m_b3.z;
        const double dz = g_z - centre.z;
        if (d_xy + dz * dz > radius2)
            return;
        const cvector_t k_i_shifted(k_i.x - column.g_x, k_i.y - column.g_y, k_i.z - g_z);
        if (!factorised) {
            lattice_sum += mp_meso_form_factor->evaluate(k_i_shifted, k_f_bin, alpha_i, alpha_f);
            return;
        }
        if (!column.have_part) {
            column.part =
                mp_outer_born->bigRadialPart(Bin1DCVector(k_i_shifted - lo, k_i_shifted - hi));
            if (m_outer_r_factor != 0.0) {
                const complex_t qx = k_i_shifted.x - k_f_mid.x, qy = k_i_shifted.y - k_f_mid.y;
                column.part *= std::exp(-(std::norm(qx) + std::norm(qy)) * m_outer_r_factor);
            }
            column.have_part = true;
        }
        const complex_t* p_part = nullptr;
        for (const std::pair<int, complex_t>& entry : p_z->parts)
            if (entry.first == n3) {
                p_part = &entry.second;
                break;
            }
        if (!p_part) {
            const cvector_t z_lo(0.0, 0.0, k_i_shifted.z - lo.z);
            const cvector_t z_hi(0.0, 0.0, k_i_shifted.z - hi.z);
            complex_t z_part = volume * mp_outer_born->bigZPart(Bin1DCVector(z_lo, z_hi));
            if (m_outer_h_factor != 0.0)
                z_part *= std::exp(-std::norm(k_i_shifted.z - k_f_mid.z) * m_outer_h_factor);
            p_z->parts.push_back(std::make_pair(n3, z_part));
            p_part = &p_z->parts.back().second;
        }
        lattice_sum += *p_part * column.part;
    };
    for (Column& column : ip.columns) {
        const double reach = std::sqrt(radius2 - column.distance2) * inverse_b3_z;
        const int first = floorToInt(centre_n3 - reach);
        const int last = -floorToInt(-(centre_n3 + reach));
        const double dx = column.g_x - centre.x, dy = column.g_y - centre.y;
        const double d_xy = dx * dx + dy * dy;
        if (m_rule_modulus > 0) {
            int first_residue = first % m_rule_modulus;
            if (first_residue < 0)
                first_residue += m_rule_modulus;
            for (int r = 0; r < m_rule_modulus; ++r) {
                if (!(column.selected & (1u << r)))
                    continue;
                const int offset = r >= first_residue ? r - first_residue : r - first_residue + m_rule_modulus;
                for (int n3 = first + offset; n3 <= last; n3 += m_rule_modulus)
                    add_point(column, n3, d_xy);
            }
            continue;
        }
        for (int n3 = first; n3 <= last; ++n3)
            if (!p_rule || p_rule->coordinateSelected(Coordinate3D<int>(column.n1, column.n2, n3)))
                add_point(column, n3, d_xy);
    }

    const double q2 = std::norm(q.x) + std::norm(q.y) + std::norm(q.z);
    const double debye_waller = std::exp(-0.5 * q2 * m_dw_factor);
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
