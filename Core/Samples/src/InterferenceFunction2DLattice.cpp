// The two-dimensional lattice with decaying positional correlation.
#include "InterferenceFunction2DLattice.h"

#include "Exceptions.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace {
//! The radius, in units of the decay lengths, up to which reciprocal points are summed one by
//! one; beyond it the Cauchy peaks are summed as a continuum (see evaluate).
const double scaled_sum_radius = 30.0;
//! At least this many reciprocal spacings lie within the summed region, so that the continuum
//! of the remainder is a good approximation of the discrete sum.
const double min_spacings_in_radius = 3.0;
} // namespace

InterferenceFunction2DLattice::InterferenceFunction2DLattice(const Lattice2DIFParameters& lattice_params)
    : m_lattice_params(lattice_params), mp_pdf(nullptr)
{
    setName("InterferenceFunction2DLattice");
    checkValues();
    init_parameters();
}

InterferenceFunction2DLattice::InterferenceFunction2DLattice(const InterferenceFunction2DLattice& other)
    : IInterferenceFunction(other), m_lattice_params(other.m_lattice_params),
      mp_pdf(other.mp_pdf ? other.mp_pdf->clone() : nullptr)
{
    init_parameters();
}

InterferenceFunction2DLattice::~InterferenceFunction2DLattice()
{
    delete mp_pdf;
}

InterferenceFunction2DLattice* InterferenceFunction2DLattice::clone() const
{
    return new InterferenceFunction2DLattice(*this);
}

void InterferenceFunction2DLattice::init_parameters()
{
    m_parameters.clear();
    m_parameters.registerParameter("length_1", &m_lattice_params.m_length_1);
    m_parameters.registerParameter("length_2", &m_lattice_params.m_length_2);
    m_parameters.registerParameter("lattice_angle", &m_lattice_params.m_angle);
    m_parameters.registerParameter("xi", &m_lattice_params.m_xi);
    m_parameters.registerParameter("domain_size_1", &m_lattice_params.m_domain_size_1);
    m_parameters.registerParameter("domain_size_2", &m_lattice_params.m_domain_size_2);
    m_parameters.registerParameter("corr_length_1", &m_lattice_params.m_corr_length_1);
    m_parameters.registerParameter("corr_length_2", &m_lattice_params.m_corr_length_2);
}

bool InterferenceFunction2DLattice::valuesAreValid() const
{
    const Lattice2DIFParameters& p = m_lattice_params;
    return std::isfinite(p.m_length_1) && p.m_length_1 > 0 && std::isfinite(p.m_length_2) &&
           p.m_length_2 > 0 && std::isfinite(p.m_angle) && std::fabs(std::sin(p.m_angle)) >= 1e-12 &&
           std::isfinite(p.m_xi) && std::isfinite(p.m_domain_size_1) && p.m_domain_size_1 >= 0 &&
           std::isfinite(p.m_domain_size_2) && p.m_domain_size_2 >= 0 &&
           (mp_pdf || (std::isfinite(p.m_corr_length_1) && p.m_corr_length_1 > 0 &&
                       std::isfinite(p.m_corr_length_2) && p.m_corr_length_2 > 0));
}

void InterferenceFunction2DLattice::checkValues() const
{
    if (valuesAreValid())
        return;
    const Lattice2DIFParameters& p = m_lattice_params;
    std::ostringstream problem; // only reached when a value is bad
    if (!std::isfinite(p.m_length_1) || p.m_length_1 <= 0)
        problem << "first lattice length " << p.m_length_1 << " (must be > 0)";
    else if (!std::isfinite(p.m_length_2) || p.m_length_2 <= 0)
        problem << "second lattice length " << p.m_length_2 << " (must be > 0)";
    else if (!std::isfinite(p.m_angle) || std::fabs(std::sin(p.m_angle)) < 1e-12)
        problem << "lattice angle " << p.m_angle << " (the cell must not be flat)";
    else if (!std::isfinite(p.m_xi))
        problem << "orientation " << p.m_xi << " (must be finite)";
    else if (!std::isfinite(p.m_domain_size_1) || p.m_domain_size_1 < 0 ||
             !std::isfinite(p.m_domain_size_2) || p.m_domain_size_2 < 0)
        problem << "domain sizes " << p.m_domain_size_1 << ", " << p.m_domain_size_2
                << " (must be >= 0)";
    else if (!mp_pdf && (!std::isfinite(p.m_corr_length_1) || p.m_corr_length_1 <= 0 ||
                         !std::isfinite(p.m_corr_length_2) || p.m_corr_length_2 <= 0))
        problem << "decay lengths " << p.m_corr_length_1 << ", " << p.m_corr_length_2
                << " (must be > 0 when no distribution is given)";
    else
        return;
    throw Exceptions::LogicErrorException("InterferenceFunction2DLattice -> Error! Invalid " +
                                          problem.str() + ".");
}

void InterferenceFunction2DLattice::setProbabilityDistribution(const IFTDistribution2D& pdf)
{
    IFTDistribution2D* p_new = pdf.clone();
    delete mp_pdf;
    mp_pdf = p_new;
}

double InterferenceFunction2DLattice::getParticleDensity() const
{
    checkValues();
    const Lattice2DIFParameters& p = m_lattice_params;
    return 1.0 / (p.m_length_1 * p.m_length_2 * std::fabs(std::sin(p.m_angle)));
}

double InterferenceFunction2DLattice::evaluate(const cvector_t& q) const
{
    checkValues();
    const Lattice2DIFParameters& p = m_lattice_params;
    const double qx = q.x.real(), qy = q.y.real();

    // The decay: its transform, its frame and its two lengths. Without a distribution the
    // record's decay lengths give a Cauchy decay along the lattice's orientation.
    const FTDistribution2DCauchy* cauchy = dynamic_cast<const FTDistribution2DCauchy*>(mp_pdf);
    double l1 = 0.0, l2 = 0.0, gamma = 0.0, integral = 0.0;
    if (!mp_pdf) {
        l1 = p.m_corr_length_1;
        l2 = p.m_corr_length_2;
        gamma = p.m_xi;
        integral = 2.0 * M_PI * l1 * l2;
    } else {
        gamma = mp_pdf->getGamma();
        integral = mp_pdf->getIntegral();
        if (cauchy) {
            l1 = cauchy->getCoherenceLengthX();
            l2 = cauchy->getCoherenceLengthY();
        }
    }
    // The continuum treatment of the far peaks needs two non-zero Cauchy lengths; otherwise the
    // sum runs over a fixed window of reciprocal spacings.
    const bool cauchy_decay = (!mp_pdf || cauchy) && l1 > 0 && l2 > 0;
    const double cg = std::cos(gamma), sg = std::sin(gamma);
    auto decay = [&](double p1, double p2) {
        if (cauchy_decay)
            return std::pow(1.0 + p1 * p1 * l1 * l1 + p2 * p2 * l2 * l2, -1.5);
        return mp_pdf->evaluate(p1, p2);
    };

    // Direct and reciprocal lattice in the plane.
    const double a1x = p.m_length_1 * std::cos(p.m_xi), a1y = p.m_length_1 * std::sin(p.m_xi);
    const double a2x = p.m_length_2 * std::cos(p.m_xi + p.m_angle);
    const double a2y = p.m_length_2 * std::sin(p.m_xi + p.m_angle);
    const double det = a1x * a2y - a1y * a2x;
    const double area = std::fabs(det);
    const double b1x = 2 * M_PI * a2y / det, b1y = -2 * M_PI * a2x / det;
    const double b2x = -2 * M_PI * a1y / det, b2y = 2 * M_PI * a1x / det;
    const double b_max = std::max(std::hypot(b1x, b1y), std::hypot(b2x, b2y));

    // The summed region: an ellipse |(p1 l1, p2 l2)| <= rho in the decay's frame, rho chosen so
    // that it spans several reciprocal spacings along both axes; for distributions without
    // lengths a disc of min_spacings_in_radius spacings.
    double rho = 0.0, radius = 0.0;
    if (cauchy_decay) {
        rho = std::max(scaled_sum_radius, min_spacings_in_radius * b_max * std::max(l1, l2));
        radius = rho / std::min(l1, l2);
    } else {
        radius = min_spacings_in_radius * b_max;
    }

    // Reciprocal points G = h b1 + k b2 with |q - G| <= radius: the coordinates of q along b_i
    // are a_i.q / 2 pi, and |a_i| radius / 2 pi bounds how far h and k can stray from them.
    const double c1 = (a1x * qx + a1y * qy) / (2 * M_PI);
    const double c2 = (a2x * qx + a2y * qy) / (2 * M_PI);
    double e1 = p.m_length_1 * radius / (2 * M_PI);
    double e2 = p.m_length_2 * radius / (2 * M_PI);
    if (cauchy_decay) {
        // Tighter: the largest a_i.p over the ellipse is rho |(a_i.e1 / l1, a_i.e2 / l2)|.
        e1 = rho * std::hypot((a1x * cg + a1y * sg) / l1, (-a1x * sg + a1y * cg) / l2) / (2 * M_PI);
        e2 = rho * std::hypot((a2x * cg + a2y * sg) / l1, (-a2x * sg + a2y * cg) / l2) / (2 * M_PI);
    }
    const long h_min = long(std::ceil(c1 - e1)), h_max = long(std::floor(c1 + e1));
    const long k_min = long(std::ceil(c2 - e2)), k_max = long(std::floor(c2 + e2));

    double sum = 0.0;
    for (long h = h_min; h <= h_max; ++h) {
        for (long k = k_min; k <= k_max; ++k) {
            double dx = qx - (h * b1x + k * b2x);
            double dy = qy - (h * b1y + k * b2y);
            double p1 = cg * dx + sg * dy;
            double p2 = -sg * dx + cg * dy;
            if (cauchy_decay) {
                if (p1 * p1 * l1 * l1 + p2 * p2 * l2 * l2 > rho * rho)
                    continue;
            } else if (std::hypot(dx, dy) > radius) {
                continue;
            }
            sum += decay(p1, p2);
        }
    }
    double result = integral * sum / area;
    // The Cauchy peaks beyond the ellipse, summed as a continuum: their reciprocal points have
    // the density A / (2 pi)^2, and the integral of the peak outside |s| = rho over
    // d^2q / (2 pi)^2 is 1 / sqrt(1 + rho^2).
    if (cauchy_decay)
        result += 1.0 / std::sqrt(1.0 + rho * rho);
    return result;
}

void InterferenceFunction2DLattice::print(std::ostream& ostr) const
{
    const Lattice2DIFParameters& p = m_lattice_params;
    ostr << getName() << " " << static_cast<const void*>(this) << " L1=" << p.m_length_1
         << " L2=" << p.m_length_2 << " alpha=" << p.m_angle << " xi=" << p.m_xi
         << " domain_sizes=(" << p.m_domain_size_1 << ", " << p.m_domain_size_2
         << ") decay_lengths=(" << p.m_corr_length_1 << ", " << p.m_corr_length_2 << ")";
}
