// Gauss-Legendre quadrature of the form factors' z-integrals: the integral over [a, b] of an
// amplitude f(z) times the plane wave exp(i k z). The number of nodes follows the phase the
// integrand runs through; beyond the largest rule the interval is split into panels.
#ifndef KORVANE_GAUSSLEGENDRE_H
#define KORVANE_GAUSSLEGENDRE_H

#include <cmath>
#include <complex>
#include <cstddef>
#include <math.h>
#include <vector>

namespace GaussLegendre {

//! A rule on [-1, 1], stored by its non-negative half: nodes x_j > 0 with weights w_j, and the
//! weight of the node at 0 (zero for an even number of nodes).
struct Rule {
    std::size_t points = 0;
    std::vector<double> x;
    std::vector<double> w;
    double w0 = 0.0;
};

//! The rule with the fewest nodes that integrates an entire integrand running through the given
//! total phase (radians) over the interval to about 1e-14 of its size, and the number of equal
//! panels to split the interval into (1 unless the phase needs more nodes than the largest rule).
const Rule& RuleForPhase(double phase, std::size_t& panels);

//! Number of nodes needed for a phase; exposed for the tests and benchmarks.
std::size_t PointsForPhase(double phase);

//! The integral over [a, b] of f(z) exp(i k z). extra_phase bounds the phase that f itself runs
//! through over the interval (f oscillates like a Bessel function of q_r r(z), for instance).
template <class F>
std::complex<double> IntegrateWithPlaneWave(double a, double b, const std::complex<double>& k,
                                            double extra_phase, F&& f)
{
    typedef std::complex<double> complex_t;
    const double length = b - a;
    if (!(length > 0.0))
        return complex_t(0.0);
    std::size_t panels = 1;
    const Rule& rule = RuleForPhase(std::abs(k) * length + extra_phase, panels);
    const double h = length / double(panels);
    const double half = 0.5 * h;
    const bool real_k = k.imag() == 0.0;
    complex_t total(0.0);
    for (std::size_t p = 0; p < panels; ++p) {
        const double zc = a + (double(p) + 0.5) * h;
        complex_t sum = rule.w0 != 0.0 ? rule.w0 * f(zc) : complex_t(0.0);
        // exp(i k (zc +- d)) = exp(i k zc) exp(+-i k d): one exponential per node pair
        for (std::size_t j = 0; j < rule.x.size(); ++j) {
            const double d = half * rule.x[j];
            complex_t e, e_inv;
            if (real_k) {
                double s, c;
                ::sincos(k.real() * d, &s, &c);
                e = complex_t(c, s);
                e_inv = std::conj(e);
            } else {
                e = std::exp(complex_t(-k.imag() * d, k.real() * d));
                e_inv = 1.0 / e;
            }
            sum += rule.w[j] * (f(zc + d) * e + f(zc - d) * e_inv);
        }
        double s, c;
        ::sincos(k.real() * zc, &s, &c);
        const complex_t plane_wave =
            real_k ? complex_t(c, s) : std::exp(-k.imag() * zc) * complex_t(c, s);
        total += plane_wave * sum * half;
    }
    return total;
}

} // namespace GaussLegendre

#endif // KORVANE_GAUSSLEGENDRE_H
