// The two-dimensional paracrystal.
#include "InterferenceFunction2DParaCrystal.h"

#include "Exceptions.h"
#include "InterferenceFunctionTools.h"

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

// Computes the interference function of a two-dimensional paracrystal as the product of two
// one-dimensional sums, one along each lattice vector. evaluate() calls interference1D() for both
// axes; this joins phase, neighbour spread and damping into one complex logarithm and leaves the
// summation to paracrystalSum(). The registered parameters point straight at the data members, so
// values can change without passing a setter and are checked again before use. Distributions are
// owned clones and may be absent; domain sizes start at 0, which means infinite.
InterferenceFunction2DParaCrystal::InterferenceFunction2DParaCrystal(double length_1, double length_2,
                                                                     double alpha_lattice, double xi,
                                                                     double damping_length)
    : m_domain_size_1(0.0), m_domain_size_2(0.0), m_alpha_lattice(alpha_lattice), m_xi(xi),
      m_damping_length(damping_length)
{
    setName("InterferenceFunction2DParaCrystal");
    m_lattice_lengths[0] = length_1;
    m_lattice_lengths[1] = length_2;
    checkValues();
    init_parameters();
}

// Clones the distributions, so that neither object depends on the other's lifetime. The parameters
// are registered afresh because they must point at this object's members, not at those of the
// source.
InterferenceFunction2DParaCrystal::InterferenceFunction2DParaCrystal(
    const InterferenceFunction2DParaCrystal& other)
    : IInterferenceFunction(other), m_domain_size_1(other.m_domain_size_1),
      m_domain_size_2(other.m_domain_size_2), m_alpha_lattice(other.m_alpha_lattice), m_xi(other.m_xi),
      m_damping_length(other.m_damping_length)
{
    for (size_t i = 0; i < 2; ++i) {
        m_lattice_lengths[i] = other.m_lattice_lengths[i];
        mp_pdfs[i].reset(other.mp_pdfs[i] ? other.mp_pdfs[i]->clone() : nullptr);
    }
    init_parameters();
}

InterferenceFunction2DParaCrystal::~InterferenceFunction2DParaCrystal() = default;

InterferenceFunction2DParaCrystal* InterferenceFunction2DParaCrystal::clone() const
{
    return new InterferenceFunction2DParaCrystal(*this);
}

// Two equal lengths at 120 degrees, the first vector along x. Until setProbabilityDistributions()
// is called, only the damping and the domain sizes broaden the peaks.
InterferenceFunction2DParaCrystal*
InterferenceFunction2DParaCrystal::createHexagonal(double peak_distance, double damping_length,
                                                   double domain_size_1, double domain_size_2)
{
    std::unique_ptr<InterferenceFunction2DParaCrystal> result(new InterferenceFunction2DParaCrystal(
        peak_distance, peak_distance, 2.0 * M_PI / 3.0, 0.0, damping_length));
    result->setDomainSizes(domain_size_1, domain_size_2);
    return result.release();
}

void InterferenceFunction2DParaCrystal::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("length_1", &m_lattice_lengths[0]);
    m_parameters.registerParameter("length_2", &m_lattice_lengths[1]);
    m_parameters.registerParameter("lattice_angle", &m_alpha_lattice);
    m_parameters.registerParameter("xi", &m_xi);
    m_parameters.registerParameter("damping_length", &m_damping_length);
    m_parameters.registerParameter("domain_size_1", &m_domain_size_1);
    m_parameters.registerParameter("domain_size_2", &m_domain_size_2);
}

// The angle test rejects parallel lattice vectors, for which getParticleDensity() would divide by
// almost zero: sin(M_PI) is about 1.2e-16 in double precision, below the limit of 1e-12.
bool InterferenceFunction2DParaCrystal::valuesAreValid() const
{
    return std::isfinite(m_lattice_lengths[0]) && m_lattice_lengths[0] > 0 &&
           std::isfinite(m_lattice_lengths[1]) && m_lattice_lengths[1] > 0 &&
           std::isfinite(m_alpha_lattice) && std::fabs(std::sin(m_alpha_lattice)) >= 1e-12 &&
           std::isfinite(m_xi) && std::isfinite(m_damping_length) && m_damping_length >= 0 &&
           std::isfinite(m_domain_size_1) && m_domain_size_1 >= 0 && std::isfinite(m_domain_size_2) &&
           m_domain_size_2 >= 0;
}

// The tests mirror valuesAreValid() and must change together with it: a value refused there but
// not named here would reach the plain return of the last branch. Only the first bad value is
// reported.
void InterferenceFunction2DParaCrystal::checkValues() const
{
    if (valuesAreValid())
        return;
    std::ostringstream problem; // only reached when a value is bad
    if (!std::isfinite(m_lattice_lengths[0]) || m_lattice_lengths[0] <= 0)
        problem << "first lattice length " << m_lattice_lengths[0] << " (must be > 0)";
    else if (!std::isfinite(m_lattice_lengths[1]) || m_lattice_lengths[1] <= 0)
        problem << "second lattice length " << m_lattice_lengths[1] << " (must be > 0)";
    else if (!std::isfinite(m_alpha_lattice) || std::fabs(std::sin(m_alpha_lattice)) < 1e-12)
        problem << "lattice angle " << m_alpha_lattice << " (the cell must not be flat)";
    else if (!std::isfinite(m_xi))
        problem << "orientation " << m_xi << " (must be finite)";
    else if (!std::isfinite(m_damping_length) || m_damping_length < 0)
        problem << "damping length " << m_damping_length << " (must be >= 0, 0 for none)";
    else if (!std::isfinite(m_domain_size_1) || m_domain_size_1 < 0)
        problem << "first domain size " << m_domain_size_1 << " (must be >= 0, 0 for infinite)";
    else if (!std::isfinite(m_domain_size_2) || m_domain_size_2 < 0)
        problem << "second domain size " << m_domain_size_2 << " (must be >= 0, 0 for infinite)";
    else
        return;
    throw Exceptions::LogicErrorException("InterferenceFunction2DParaCrystal -> Error! Invalid " +
                                          problem.str() + ".");
}

// Both clones exist before either member changes, so a clone() that throws leaves the old pair in
// place. Pointers handed out earlier by getProbabilityDistribution() end their life here.
void InterferenceFunction2DParaCrystal::setProbabilityDistributions(const IFTDistribution2D& pdf_1,
                                                                    const IFTDistribution2D& pdf_2)
{
    std::unique_ptr<IFTDistribution2D> p_new_1(pdf_1.clone());
    std::unique_ptr<IFTDistribution2D> p_new_2(pdf_2.clone());
    mp_pdfs[0] = std::move(p_new_1);
    mp_pdfs[1] = std::move(p_new_2);
}

void InterferenceFunction2DParaCrystal::setDomainSizes(double size_1, double size_2)
{
    double old_1 = m_domain_size_1, old_2 = m_domain_size_2;
    m_domain_size_1 = size_1;
    m_domain_size_2 = size_2;
    // The sizes are stored first because checkValues() reads the members; on failure the old ones
    // come back and the exception goes on to the caller.
    try {
        checkValues();
    } catch (...) {
        m_domain_size_1 = old_1;
        m_domain_size_2 = old_2;
        throw;
    }
}

const IFTDistribution2D* InterferenceFunction2DParaCrystal::getProbabilityDistribution(size_t i) const
{
    if (i > 1)
        throw Exceptions::OutOfBoundsException(
            "InterferenceFunction2DParaCrystal::getProbabilityDistribution() -> Error! Index " +
            std::to_string(i) + " is out of range (0 or 1).");
    return mp_pdfs[i].get();
}

// Builds log Phi = (log_p - damping) + i qa for one axis. For example, a length of 20 and a
// damping length of 1000 give a damping of 0.02; with no distribution and an infinite domain the
// factor at q = 0 is then (1 + e^-0.02) / (1 - e^-0.02), about 100.
double InterferenceFunction2DParaCrystal::interference1D(size_t i, double qx, double qy) const
{
    const double length = m_lattice_lengths[i];
    const double angle = (i == 0) ? m_xi : m_xi + m_alpha_lattice;
    // q.a_i, the phase to the next cell along a_i.
    double qa = length * (qx * std::cos(angle) + qy * std::sin(angle));
    double log_p = 0.0;
    if (mp_pdfs[i]) {
        // The spread of the neighbour's position, in the frame of a_i turned by the distribution's
        // own angle: first axis along a_i.
        double frame = angle + mp_pdfs[i]->getGamma();
        double c = std::cos(frame), s = std::sin(frame);
        double q1 = c * qx + s * qy;
        double q2 = -s * qx + c * qy;
        log_p = mp_pdfs[i]->evaluateLog(q1, q2);
        // Written as a negation so that NaN takes this branch as well as minus infinity.
        if (!(log_p > -std::numeric_limits<double>::infinity()))
            return 1.0; // no correlation left: the factor of a disordered arrangement
    }
    // A damping length of 0 stands for no damping and must stay out of the division.
    double damping = m_damping_length > 0 ? length / m_damping_length : 0.0;
    double domain = (i == 0) ? m_domain_size_1 : m_domain_size_2;
    // Whole cells only, and at least one: with a length of 10, a domain of 105 gives 10 cells and
    // a domain of 5 gives 1, for which the sum is 1. A result of 0 selects the infinite sum.
    double n_cells = domain > 0 ? std::max(1.0, std::floor(domain / length)) : 0.0;
    return InterferenceFunctionTools::paracrystalSum(std::complex<double>(log_p - damping, qa), n_cells);
}

double InterferenceFunction2DParaCrystal::evaluate(const cvector_t& q) const
{
    checkValues();
    // Only the real in-plane components count; q.z and the imaginary parts have no influence.
    double qx = q.x.real(), qy = q.y.real();
    return interference1D(0, qx, qy) * interference1D(1, qx, qy);
}

// One particle per cell: two lengths of 10 at a right angle give an area of 100 and a density of
// 0.01. fabs() keeps the area positive for angles whose sine is negative.
double InterferenceFunction2DParaCrystal::getParticleDensity() const
{
    checkValues();
    double area = m_lattice_lengths[0] * m_lattice_lengths[1] * std::fabs(std::sin(m_alpha_lattice));
    return 1.0 / area;
}

void InterferenceFunction2DParaCrystal::print(std::ostream& ostr) const
{
    ostr << getName() << " " << static_cast<const void*>(this) << " L1=" << m_lattice_lengths[0]
         << " L2=" << m_lattice_lengths[1] << " alpha=" << m_alpha_lattice << " xi=" << m_xi
         << " damping_length=" << m_damping_length << " domain_sizes=(" << m_domain_size_1 << ", "
         << m_domain_size_2 << ")";
}
