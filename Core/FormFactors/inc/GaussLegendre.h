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

//! The integrals over [a, b] of f(z) exp(i k_m z) for n <= 4 wave numbers k_m at once: each with
//! the rule IntegrateWithPlaneWave would take for it, and f evaluated once for all the k_m that
//! share a rule, so every result equals IntegrateWithPlaneWave(a, b, k_m, extra_phase, f).
template <class F>
void IntegrateWithPlaneWaves(double a, double b, const std::complex<double>* k, std::size_t n,
                             double extra_phase, F&& f, std::complex<double>* out)
{
    typedef std::complex<double> complex_t;
    const double length = b - a;
    for (std::size_t m = 0; m < n; ++m)
        out[m] = complex_t(0.0);
    if (!(length > 0.0) || n == 0 || n > 4)
        return;
    const Rule* rule_of[4];
    std::size_t panels_of[4];
    for (std::size_t m = 0; m < n; ++m)
        rule_of[m] = &RuleForPhase(std::abs(k[m]) * length + extra_phase, panels_of[m]);
    bool done[4] = {false, false, false, false};
    for (std::size_t first = 0; first < n; ++first) {
        if (done[first])
            continue;
        // the wave numbers that share this rule
        std::size_t members[4], n_members = 0;
        for (std::size_t m = first; m < n; ++m)
            if (!done[m] && rule_of[m] == rule_of[first] && panels_of[m] == panels_of[first]) {
                members[n_members++] = m;
                done[m] = true;
            }
        const Rule& rule = *rule_of[first];
        const std::size_t panels = panels_of[first];
        const double h = length / double(panels);
        const double half = 0.5 * h;
        for (std::size_t p = 0; p < panels; ++p) {
            const double zc = a + (double(p) + 0.5) * h;
            complex_t sum[4];
            if (rule.w0 != 0.0) {
                const complex_t f0 = f(zc);
                for (std::size_t i = 0; i < n_members; ++i)
                    sum[i] = rule.w0 * f0;
            } else {
                for (std::size_t i = 0; i < n_members; ++i)
                    sum[i] = complex_t(0.0);
            }
            for (std::size_t j = 0; j < rule.x.size(); ++j) {
                const double d = half * rule.x[j];
                const complex_t f_plus = f(zc + d), f_minus = f(zc - d);
                for (std::size_t i = 0; i < n_members; ++i) {
                    const complex_t& km = k[members[i]];
                    complex_t e, e_inv;
                    if (km.imag() == 0.0) {
                        double s, c;
                        ::sincos(km.real() * d, &s, &c);
                        e = complex_t(c, s);
                        e_inv = std::conj(e);
                    } else {
                        e = std::exp(complex_t(-km.imag() * d, km.real() * d));
                        e_inv = 1.0 / e;
                    }
                    sum[i] += rule.w[j] * (f_plus * e + f_minus * e_inv);
                }
            }
            for (std::size_t i = 0; i < n_members; ++i) {
                const complex_t& km = k[members[i]];
                double s, c;
                ::sincos(km.real() * zc, &s, &c);
                const complex_t plane_wave =
                    km.imag() == 0.0 ? complex_t(c, s) : std::exp(-km.imag() * zc) * complex_t(c, s);
                out[members[i]] += plane_wave * sum[i] * half;
            }
        }
    }
}

} // namespace GaussLegendre

#endif // KORVANE_GAUSSLEGENDRE_H
