// The two-dimensional lattice with decaying positional correlation.
#include "InterferenceFunction2DLattice.h"

#include "Exceptions.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_bessel.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

namespace {
//! For a decay other than the Cauchy one: reciprocal points within this many reciprocal spacings
//! of q are summed.
const double min_spacings_in_radius = 3.0;

//! Rows of reciprocal points whose line passes closer to q than half a point spacing (in the
//! decay's metric) are summed point by point, the others through their Fourier series.
const double direct_row_limit = 0.5;
//! Points summed one by one on each side of the nearest in a direct row; the rest of the row is
//! its Euler-Maclaurin tail.
const long direct_row_half_width = 16;
//! Fourier terms m K1(m kappa) are dropped once m kappa exceeds this (e^-36 ~ 2e-16).
const double fourier_cut = 36.0;

struct Vec2 {
    double x, y;
};

//! The quadratic form p^T Q p of the Cauchy peak, (1 + p^T Q p)^(-3/2).
struct DecayMetric {
    double xx, xy, yy;
    double operator()(const Vec2& u, const Vec2& v) const
    {
        return xx * u.x * v.x + xy * (u.x * v.y + u.y * v.x) + yy * u.y * v.y;
    }
};

//! The sum over all integers h of (c + a (h - h0)^2)^(-3/2) minus its continuum 2 / (c sqrt a),
//! for a row whose scaled offset s = sqrt(c / a) is at least direct_row_limit: by Poisson's
//! formula, with the transform 2 |k| K1(|k|) of (1 + u^2)^(-3/2),
//!   (4 / (c sqrt a)) sum_{m >= 1} cos(2 pi m h0) kappa_m K1(kappa_m),  kappa_m = 2 pi m s.
double rowFourierPart(double a, double c, double h0)
{
    const double kappa = 2.0 * M_PI * std::sqrt(c / a);
    const double phase = 2.0 * M_PI * (h0 - std::floor(h0));
    double sum = 0.0;
    for (int m = 1; m * kappa <= fourier_cut; ++m) {
        const double x = m * kappa;
        gsl_sf_result k1;
        if (gsl_sf_bessel_K1_e(x, &k1) != GSL_SUCCESS)
            throw Exceptions::RuntimeErrorException(
                "InterferenceFunction2DLattice -> Error! The Bessel function K1 failed at "
                + std::to_string(x) + ".");
        sum += std::cos(m * phase) * x * k1.val;
    }
    return 4.0 * sum / (c * std::sqrt(a));
}

//! The sum over n >= 0 of f(u + n) = (c + a (u + n)^2)^(-3/2) for u several spacings out: the
//! integral of f from u and the Euler-Maclaurin corrections f/2 - f'/12 + f'''/720.
double rowTail(double a, double c, double u)
{
    const double w = c + a * u * u;
    const double rw = 1.0 / w, sw = std::sqrt(w);
    const double f = rw / sw;
    const double integral = 1.0 / (std::sqrt(a) * sw * (sw + u * std::sqrt(a)));
    const double f1 = -3.0 * a * u * f * rw;
    const double f3 = (45.0 * a * a * u - 105.0 * a * a * a * u * u * u * rw) * f * rw * rw;
    return integral + 0.5 * f - f1 / 12.0 + f3 / 720.0;
}

//! The whole row sum of (c + a (h - h0)^2)^(-3/2) over the integers h, point by point near h0.
double rowDirect(double a, double c, double h0)
{
    const long n0 = long(std::floor(h0 + 0.5));
    double sum = 0.0;
    for (long h = n0 - direct_row_half_width; h <= n0 + direct_row_half_width; ++h) {
        const double t = double(h) - h0;
        const double w = c + a * t * t;
        sum += 1.0 / (w * std::sqrt(w));
    }
    const double right = double(n0 + direct_row_half_width + 1) - h0;
    const double left = h0 - double(n0 - direct_row_half_width - 1);
    return sum + rowTail(a, c, right) + rowTail(a, c, left);
}

//! sum over the integers k of 1 / (1 + D (k - x)^2)
//!   = (pi / sqrt D) (1 - E^2) / ((1 - E)^2 + 4 E sin^2(pi x)),  E = exp(-2 pi / sqrt D),
//! the Lorentzian lattice sum in a form that neither overflows nor cancels.
double lorentzianLatticeSum(double D, double x)
{
    const double eps = 1.0 / std::sqrt(D);
    const double one_minus_e = -std::expm1(-2.0 * M_PI * eps);
    const double one_minus_e2 = -std::expm1(-4.0 * M_PI * eps);
    const double e = 1.0 - one_minus_e;
    const double s = std::sin(M_PI * (x - std::floor(x)));
    return M_PI * eps * one_minus_e2 / (one_minus_e * one_minus_e + 4.0 * e * s * s);
}

//! sum_G (1 + (q - G)^T Q (q - G))^(-3/2) over the reciprocal lattice spanned by g1 and g2.
//! The lattice is taken in a reduced basis (g1 the shortest vector in the metric Q) and summed
//! in rows along g1: row k is (c_k + a (h - h_k)^2)^(-3/2) summed over h, a = g1^T Q g1. The
//! rows' continua 2 / (c_k sqrt a) add up in closed form (c_k = 1 + D (k - k0)^2 is quadratic
//! in the row index), and what a row adds to its continuum falls like exp(-2 pi sqrt(c_k / a)):
//! the rows near q are summed point by point, the next ones through their Fourier series, and
//! the rest add nothing at double precision. Converged to rounding for every lattice and every
//! Cauchy decay.
double cauchyLatticeSum(const DecayMetric& Q, Vec2 g1, Vec2 g2, const Vec2& q)
{
    // Lagrange-Gauss reduction in the metric Q
    for (int iteration = 0; iteration < 100; ++iteration) {
        if (Q(g1, g1) > Q(g2, g2))
            std::swap(g1, g2);
        const double mu = std::floor(Q(g1, g2) / Q(g1, g1) + 0.5);
        if (mu == 0.0)
            break;
        g2 = Vec2{g2.x - mu * g1.x, g2.y - mu * g1.y};
    }
    if (Q(g1, g1) > Q(g2, g2))
        std::swap(g1, g2);
    const double a = Q(g1, g1), f = Q(g1, g2), e = Q(g2, g2);
    const double D = e - f * f / a; // the cell's squared area in the metric, over a
    // p_k = q - k g2; the square of its part across g1 is D (k - k0)^2
    const double k0 = (Q(g2, q) - f * Q(g1, q) / a) / D;
    const double continuum = 2.0 / std::sqrt(a) * lorentzianLatticeSum(D, k0);

    double rows = 0.0;
    auto addRow = [&](long k) {
        const Vec2 p{q.x - double(k) * g2.x, q.y - double(k) * g2.y};
        const double h0 = Q(g1, p) / a;
        const double dk = double(k) - k0;
        const double c = 1.0 + D * dk * dk;
        const double s = std::sqrt(c / a);
        if (s < direct_row_limit) {
            rows += rowDirect(a, c, h0) - 2.0 / (c * std::sqrt(a));
            return true;
        }
        if (2.0 * M_PI * s > fourier_cut)
            return false;
        rows += rowFourierPart(a, c, h0);
        return true;
    };
    const long k_near = long(std::floor(k0 + 0.5));
    addRow(k_near);
    for (long k = k_near + 1; addRow(k); ++k) {
    }
    for (long k = k_near - 1; addRow(k); --k) {
    }
    return continuum + rows;
}
} // namespace

InterferenceFunction2DLattice::InterferenceFunction2DLattice(const Lattice2DIFParameters& lattice_params)
    : m_lattice_params(lattice_params)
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

InterferenceFunction2DLattice::~InterferenceFunction2DLattice() = default;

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
    mp_pdf.reset(pdf.clone());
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
    const FTDistribution2DCauchy* cauchy = dynamic_cast<const FTDistribution2DCauchy*>(mp_pdf.get());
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
    const bool cauchy_decay = (!mp_pdf || cauchy) && l1 > 0 && l2 > 0;

    // Direct and reciprocal lattice in the plane.
    const double a1x = p.m_length_1 * std::cos(p.m_xi), a1y = p.m_length_1 * std::sin(p.m_xi);
    const double a2x = p.m_length_2 * std::cos(p.m_xi + p.m_angle);
    const double a2y = p.m_length_2 * std::sin(p.m_xi + p.m_angle);
    const double det = a1x * a2y - a1y * a2x;
    const double area = std::fabs(det);
    const double b1x = 2 * M_PI * a2y / det, b1y = -2 * M_PI * a2x / det;
    const double b2x = -2 * M_PI * a1y / det, b2y = 2 * M_PI * a1x / det;
    const double cg = std::cos(gamma), sg = std::sin(gamma);

    if (cauchy_decay) {
        // (1 + (p.e1)^2 l1^2 + (p.e2)^2 l2^2)^(-3/2), e1 = (cos g, sin g), e2 = (-sin g, cos g)
        const double L1 = l1 * l1, L2 = l2 * l2;
        const DecayMetric Q{L1 * cg * cg + L2 * sg * sg, (L1 - L2) * cg * sg,
                            L1 * sg * sg + L2 * cg * cg};
        return integral / area * cauchyLatticeSum(Q, Vec2{b1x, b1y}, Vec2{b2x, b2y}, Vec2{qx, qy});
    }

    // Another decay: the reciprocal points within a few spacings of q.
    const double b_max = std::max(std::hypot(b1x, b1y), std::hypot(b2x, b2y));
    const double radius = min_spacings_in_radius * b_max;
    // |a_i| radius / 2 pi bounds how far h and k can stray from the coordinates of q along b_i
    const double c1 = (a1x * qx + a1y * qy) / (2 * M_PI);
    const double c2 = (a2x * qx + a2y * qy) / (2 * M_PI);
    const double e1 = p.m_length_1 * radius / (2 * M_PI);
    const double e2 = p.m_length_2 * radius / (2 * M_PI);
    const long h_min = long(std::ceil(c1 - e1)), h_max = long(std::floor(c1 + e1));
    const long k_min = long(std::ceil(c2 - e2)), k_max = long(std::floor(c2 + e2));
    double sum = 0.0;
    for (long h = h_min; h <= h_max; ++h) {
        for (long k = k_min; k <= k_max; ++k) {
            const double dx = qx - (h * b1x + k * b2x);
            const double dy = qy - (h * b1y + k * b2y);
            if (std::hypot(dx, dy) > radius)
                continue;
            sum += mp_pdf->evaluate(cg * dx + sg * dy, -sg * dx + cg * dy);
        }
    }
    return integral * sum / area;
}

void InterferenceFunction2DLattice::print(std::ostream& ostr) const
{
    const Lattice2DIFParameters& p = m_lattice_params;
    ostr << getName() << " " << static_cast<const void*>(this) << " L1=" << p.m_length_1
         << " L2=" << p.m_length_2 << " alpha=" << p.m_angle << " xi=" << p.m_xi
         << " domain_sizes=(" << p.m_domain_size_1 << ", " << p.m_domain_size_2
         << ") decay_lengths=(" << p.m_corr_length_1 << ", " << p.m_corr_length_2 << ")";
}
