// Special functions of the form factors for complex arguments (see FormFactorMath.h).
#include "FormFactorMath.h"

#include <algorithm>
#include <cmath>
#include <math.h>

namespace FormFactorMath {

namespace {

const double pi = 3.14159265358979323846;

// Below these moduli the Taylor series are exact to rounding; above them the closed forms lose
// at most a few bits to cancellation.
const double sinc_series_limit = 1e-3;
const double bessel_series_limit = 3.0;  // J1: power series below, recurrence above
const double bessel_hankel_limit = 25.0; // J1: Hankel's expansion at and above

// J1(z) = (z/2) sum_k (-z^2/4)^k / (k! (k+1)!). For |z| < 3 the terms' moduli add up to at
// most I1(3)/|J1(z)| times the result, so at most about four bits are lost.
complex_t besselJ1Series(const complex_t& z)
{
    const complex_t w = -0.25 * z * z;
    complex_t term(1.0), sum(1.0);
    for (int k = 1; k < 60; ++k) {
        term *= w / double(k * (k + 1));
        sum += term;
        if (std::abs(term) < 1e-17 * std::abs(sum))
            break;
    }
    return 0.5 * z * sum;
}

// Miller's algorithm for Re z >= 0: recur f_{n-1} = (2n/z) f_n - f_{n+1} downwards from an
// even start N well above |z| (the error decays like (e|z|/2N)^(2N)), then normalise with the
// generating function exp((z/2)(t - 1/t)) = sum_n t^n J_n(z) at t = -i (Im z >= 0) or t = +i
// (Im z < 0): exp(-+i z) = J0 + 2 sum_{n>=1} (-+i)^n J_n. The chosen exponential has modulus
// >= 1, the size of the largest J_n, so the normalising sum does not cancel.
complex_t besselJ1Miller(const complex_t& z)
{
    const double az = std::abs(z);
    const int n_start = 2 * int(std::ceil((1.5 * az + 20.0) / 2.0));
    const complex_t two_over_z = 2.0 / z;
    const bool upper = z.imag() >= 0.0;
    complex_t f_next(0.0), f(1.0), f1(0.0), sum(0.0);
    bool have_f1 = false;
    for (int n = n_start; n >= 1; --n) {
        // c^n f_n with c = -i (upper half plane) or +i
        complex_t weighted;
        switch (n % 4) {
        case 0: weighted = f; break;
        case 1: weighted = upper ? complex_t(f.imag(), -f.real()) : complex_t(-f.imag(), f.real()); break;
        case 2: weighted = -f; break;
        default: weighted = upper ? complex_t(-f.imag(), f.real()) : complex_t(f.imag(), -f.real()); break;
        }
        sum += weighted;
        const complex_t f_prev = double(n) * two_over_z * f - f_next;
        f_next = f;
        f = f_prev;
        if (n == 2) {
            f1 = f;
            have_f1 = true;
        }
        if (std::abs(f.real()) + std::abs(f.imag()) > 1e250) {
            const double s = 1e-250;
            f *= s;
            f_next *= s;
            sum *= s;
            if (have_f1)
                f1 *= s;
        }
    }
    const complex_t norm = f + 2.0 * sum; // f is now f_0
    const complex_t e = upper ? std::exp(complex_t(z.imag(), -z.real())) // exp(-i z)
                              : std::exp(complex_t(-z.imag(), z.real())); // exp(+i z)
    return f1 * (e / norm);
}

// Hankel's expansion for Re z >= 0, |z| >= 25 (DLMF 10.17.3):
// J1(z) = sqrt(2/(pi z)) (P cos w - Q sin w), w = z - 3 pi/4, with the coefficients
// a_k = a_{k-1} (4 - (2k-1)^2)/(8k). At |z| >= 25 the smallest term lies near k = 2|z| and is
// far below rounding; the loop stops at 1e-17.
complex_t besselJ1Hankel(const complex_t& z)
{
    const complex_t inv = 1.0 / z;
    complex_t p(1.0), q(0.0), power(1.0);
    double a = 1.0;
    double previous = 1.0;
    for (int k = 1; k < 80; ++k) {
        a *= (4.0 - double((2 * k - 1) * (2 * k - 1))) / (8.0 * k);
        power *= inv;
        const complex_t term = a * power;
        const double size = std::abs(term);
        // terms of even k enter P, of odd k enter Q, with alternating signs in each
        const double sign = ((k / 2) % 2 == 0) ? 1.0 : -1.0;
        if (k % 2 == 0)
            p += sign * term;
        else
            q += sign * term;
        if (size < 1e-17 || size > previous)
            break;
        previous = size;
    }
    const complex_t w = z - 0.75 * pi;
    return std::sqrt(2.0 / (pi * z)) * (p * std::cos(w) - q * std::sin(w));
}

// Hankel's expansion on the real axis, x >= 32, with the phase from one sincos of x:
// cos(x - 3 pi/4) = (sin x - cos x)/sqrt2, sin(x - 3 pi/4) = -(sin x + cos x)/sqrt2.
double besselJ1HankelReal(double x)
{
    const double inv = 1.0 / x;
    double p = 1.0, q = 0.0, power = 1.0, a = 1.0;
    for (int k = 1; k < 40; ++k) {
        a *= (4.0 - double((2 * k - 1) * (2 * k - 1))) / (8.0 * k);
        power *= inv;
        const double term = a * power;
        const double sign = ((k / 2) % 2 == 0) ? 1.0 : -1.0;
        if (k % 2 == 0)
            p += sign * term;
        else
            q += sign * term;
        if (std::abs(term) < 1e-17)
            break;
    }
    double s, c;
    ::sincos(x, &s, &c);
    const double rsqrt2 = 0.70710678118654752440;
    return std::sqrt(2.0 / (pi * x)) * rsqrt2 * (p * (s - c) + q * (s + c));
}

// The disc factor 2 J1(x)/x for 0 <= x < 32 from piecewise polynomials on the unit intervals
// [i, i+1], of degree 13 in t = 2 (x - i) - 1 (their terms fall like 4^-n / n!, below 1e-16 at
// n = 13). Each piece is the Chebyshev interpolant of the C library's j1 at 14 nodes, computed
// once in long double and turned into powers of t, so the series is as accurate as j1 (1e-15 of
// the scale sqrt(2/(pi x))). Estrin's scheme keeps the evaluation short: this disc factor
// decides the speed of every cylinder.
class DiscPolynomials {
public:
    static const int pieces = 32;
    static const int terms = 14;

    static const DiscPolynomials& instance()
    {
        static const DiscPolynomials table;
        return table;
    }

    double operator()(double x) const
    {
        const int i = int(x);
        const double t = 2.0 * (x - double(i)) - 1.0;
        const double* a = m_powers[i];
        const double t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
        const double p01 = a[0] + a[1] * t, p23 = a[2] + a[3] * t, p45 = a[4] + a[5] * t;
        const double p67 = a[6] + a[7] * t, p89 = a[8] + a[9] * t, p1011 = a[10] + a[11] * t;
        const double p1213 = a[12] + a[13] * t;
        const double q0 = p01 + p23 * t2, q1 = p45 + p67 * t2, q2 = p89 + p1011 * t2;
        return (q0 + q1 * t4) + (q2 + p1213 * t4) * t8;
    }

private:
    DiscPolynomials()
    {
        const long double pi_l = 3.141592653589793238462643383279502884L;
        for (int i = 0; i < pieces; ++i) {
            // Chebyshev coefficients from the values at the nodes
            long double values[terms], chebyshev[terms];
            for (int k = 0; k < terms; ++k) {
                const long double x = (long double)i + 0.5L + 0.5L * std::cos(pi_l * (k + 0.5L) / terms);
                const double xd = double(x);
                values[k] = xd < 1e-3 ? 1.0L - x * x / 8.0L * (1.0L - x * x / 24.0L)
                                      : 2.0L * (long double)::j1(xd) / (long double)xd;
            }
            for (int j = 0; j < terms; ++j) {
                long double sum = 0.0L;
                for (int k = 0; k < terms; ++k)
                    sum += values[k] * std::cos(pi_l * j * (k + 0.5L) / terms);
                chebyshev[j] = 2.0L * sum / terms;
            }
            chebyshev[0] *= 0.5L;
            // powers of t: T_0 = 1, T_1 = t, T_{j+1} = 2 t T_j - T_{j-1}
            long double power[terms] = {}, previous[terms] = {}, current[terms] = {};
            previous[0] = 1.0L;
            current[1] = 1.0L;
            for (int k = 0; k < terms; ++k)
                power[k] = chebyshev[0] * previous[k] + chebyshev[1] * current[k];
            for (int j = 2; j < terms; ++j) {
                long double next[terms] = {};
                for (int k = 0; k < terms; ++k)
                    next[k] = (k > 0 ? 2.0L * current[k - 1] : 0.0L) - previous[k];
                for (int k = 0; k < terms; ++k) {
                    previous[k] = current[k];
                    current[k] = next[k];
                    power[k] += chebyshev[j] * next[k];
                }
            }
            for (int k = 0; k < terms; ++k)
                m_powers[i][k] = double(power[k]);
        }
    }

    double m_powers[pieces][terms];
};

//! Made when the library is loaded, so that the cylinders' hot path has no guard to test.
const DiscPolynomials& disc_polynomials = DiscPolynomials::instance();

double discFactorReal(double x)
{
    if (x < double(DiscPolynomials::pieces))
        return disc_polynomials(x);
    return 2.0 * besselJ1HankelReal(x) / x;
}

double besselJ1Real(double x)
{
    const double ax = std::abs(x);
    if (ax < 1e-8)
        return 0.5 * x;
    const double r = 0.5 * ax * discFactorReal(ax);
    return x < 0.0 ? -r : r;
}

// exp[a, b] from the exponentials at the nodes; Taylor series of exp around a when the nodes
// are close: exp[a, b] = e^a sum_k (b - a)^k / (k+1)!.
complex_t expDD2(const complex_t& a, const complex_t& b, const complex_t& ea, const complex_t& eb)
{
    const complex_t d = b - a;
    if (std::abs(d) >= 0.5)
        return Divide(eb - ea, d);
    complex_t term(1.0), sum(1.0);
    for (int k = 1; k < 30; ++k) {
        term *= d / double(k + 1);
        sum += term;
        if (std::abs(term) < 1e-17 * std::abs(sum))
            break;
    }
    return ea * sum;
}

} // namespace

double Sinc(double x)
{
    if (std::abs(x) < sinc_series_limit) {
        const double x2 = x * x;
        return 1.0 - x2 / 6.0 * (1.0 - x2 / 20.0);
    }
    return std::sin(x) / x;
}

complex_t Sinc(const complex_t& z)
{
    if (z.imag() == 0.0)
        return Sinc(z.real());
    if (std::abs(z) < sinc_series_limit) {
        const complex_t z2 = z * z;
        return 1.0 - z2 / 6.0 * (1.0 - z2 / 20.0);
    }
    return std::sin(z) / z;
}

complex_t SegmentIntegral(const complex_t& k, double h)
{
    if (k.imag() == 0.0) {
        const double x = 0.5 * k.real() * h;
        double s, c;
        ::sincos(x, &s, &c);
        const double a = std::abs(x) < sinc_series_limit ? h * Sinc(x) : h * s / x;
        return complex_t(a * c, a * s);
    }
    const complex_t x = 0.5 * h * k;
    return h * std::exp(complex_t(-x.imag(), x.real())) * Sinc(x);
}

void SegmentIntegralChannels(const complex_t& a, const complex_t& b, double h, complex_t out[4])
{
    // A map evaluates the cells of one detector row (one alpha_f, so one a and b) one after
    // another: the last result is kept, per thread.
    struct Last {
        complex_t a, b;
        double h = -1.0;
        complex_t out[4];
    };
    // initial-exec: the library is linked, not loaded later, so the thread's copy is reached
    // without a call into the dynamic loader in every cell
    static thread_local Last last __attribute__((tls_model("initial-exec")));
    if (h == last.h && a == last.a && b == last.b) {
        for (int m = 0; m < 4; ++m)
            out[m] = last.out[m];
        return;
    }
    const complex_t qz[4] = {a - b, -a - b, a + b, -a + b};
    // exp(i q_z h) as a product needs both factors representable; a phase below 0.5 would lose
    // digits in exp - 1
    const double growth = (std::abs(a.imag()) + std::abs(b.imag())) * h;
    if (!(growth < 300.0)) {
        for (int m = 0; m < 4; ++m)
            out[m] = SegmentIntegral(qz[m], h);
        return;
    }
    const complex_t A = ExpI(a * h), B = ExpI(-b * h);
    const complex_t one(1.0);
    const complex_t A_inv = Divide(one, A), B_inv = Divide(one, B);
    const complex_t e[4] = {A * B, A_inv * B, A * B_inv, A_inv * B_inv};
    for (int m = 0; m < 4; ++m) {
        if (std::norm(qz[m]) * (h * h) < 0.25) {
            out[m] = SegmentIntegral(qz[m], h);
            continue;
        }
        // (exp(i q_z h) - 1) / (i q_z)
        out[m] = Divide(e[m] - one, complex_t(-qz[m].imag(), qz[m].real()));
    }
    last.a = a;
    last.b = b;
    last.h = h;
    for (int m = 0; m < 4; ++m)
        last.out[m] = out[m];
}

complex_t BesselJ1(const complex_t& z)
{
    if (z.imag() == 0.0)
        return besselJ1Real(z.real());
    // J1 is odd: work in the right half plane, where Hankel's expansion holds.
    const bool flip = z.real() < 0.0;
    const complex_t w = flip ? -z : z;
    const double aw = std::abs(w);
    complex_t r;
    if (aw < bessel_series_limit)
        r = besselJ1Series(w);
    else if (aw < bessel_hankel_limit)
        r = besselJ1Miller(w);
    else
        r = besselJ1Hankel(w);
    return flip ? -r : r;
}

double DiscFactor(double u)
{
    if (u < 0.0)
        return DiscFactor(complex_t(u, 0.0)).real();
    if (u < 1e-8)
        return 1.0 - u / 8.0 * (1.0 - u / 24.0);
    return discFactorReal(std::sqrt(u));
}

complex_t DiscFactor(const complex_t& u)
{
    if (u.imag() == 0.0 && u.real() >= 0.0)
        return DiscFactor(u.real());
    if (std::abs(u) < bessel_series_limit * bessel_series_limit) {
        // sum_k (-u/4)^k / (k! (k+1)!), directly in u
        const complex_t w = -0.25 * u;
        complex_t term(1.0), sum(1.0);
        for (int k = 1; k < 60; ++k) {
            term *= w / double(k * (k + 1));
            sum += term;
            if (std::abs(term) < 1e-17 * std::abs(sum))
                break;
        }
        return sum;
    }
    const complex_t x = std::sqrt(u);
    return 2.0 * BesselJ1(x) / x;
}

namespace {
// sum_j c_j u^j with c_0 = 1, c_j / c_{j-1} = -1 / (2j (2j+3)): the Taylor series of
// 3 (sin x - x cos x)/x^3 in u = x^2.
template <class T> T ballSeries(const T& u)
{
    T term(1.0), sum(1.0);
    for (int j = 1; j < 30; ++j) {
        term *= -u / double(2 * j * (2 * j + 3));
        sum += term;
        if (std::abs(term) < 1e-17 * std::abs(sum))
            break;
    }
    return sum;
}
} // namespace

double BallFactor(double u)
{
    if (std::abs(u) < 1.0)
        return ballSeries(u);
    if (u > 0.0) {
        const double x = std::sqrt(u);
        return 3.0 * (std::sin(x) - x * std::cos(x)) / (u * x);
    }
    // imaginary x = i y: 3 (y cosh y - sinh y) / y^3
    const double y = std::sqrt(-u);
    return 3.0 * (y * std::cosh(y) - std::sinh(y)) / (-u * y);
}

complex_t BallFactor(const complex_t& u)
{
    if (u.imag() == 0.0)
        return BallFactor(u.real());
    if (std::abs(u) < 1.0)
        return ballSeries(u);
    const complex_t x = std::sqrt(u);
    return 3.0 * (std::sin(x) - x * std::cos(x)) / (u * x);
}

complex_t ExpDividedDifference(const complex_t& y0, const complex_t& y1)
{
    return expDD2(y0, y1, Exp(y0), Exp(y1));
}

complex_t ExpDividedDifference(const complex_t& y0, const complex_t& y1, const complex_t& y2)
{
    const complex_t y[3] = {y0, y1, y2};
    // the two nodes furthest apart
    const double d01 = std::abs(y0 - y1), d02 = std::abs(y0 - y2), d12 = std::abs(y1 - y2);
    int i = 0, j = 1, k = 2;
    double spread = d01;
    if (d02 > spread) {
        spread = d02;
        i = 0, j = 2, k = 1;
    }
    if (d12 > spread) {
        spread = d12;
        i = 1, j = 2, k = 0;
    }
    if (spread < 1.0) {
        // Cluster: exp[y] = e^c sum_m h_m(d) / (m+2)!, with d = y - c around the mean c and
        // h_m the complete homogeneous symmetric polynomials, built by h^(1)_m = a^m,
        // h^(2)_m = h^(1)_m + b h^(2)_{m-1}, h^(3)_m = h^(2)_m + c h^(3)_{m-1}.
        const complex_t c = (y0 + y1 + y2) / 3.0;
        const complex_t a = y0 - c, b = y1 - c, e = y2 - c;
        // |h_m| <= C(m+2, 2) r^m with r the largest |d|, so the m-th term is at most
        // r^m / (2 m!); single terms may vanish (h_1 = 0 around the mean), so the stop uses the
        // bound, and the sum itself is at least about e^-1 / 2.
        const double r = std::max(std::abs(a), std::max(std::abs(b), std::abs(e)));
        complex_t p1(1.0), p2(1.0), p3(1.0);
        complex_t sum(0.5);
        double factorial = 2.0, bound = 0.5;
        for (int m = 1; m < 40; ++m) {
            p1 *= a;
            p2 = p1 + b * p2;
            p3 = p2 + e * p3;
            factorial *= double(m + 2);
            sum += p3 / factorial;
            bound *= r / double(m);
            if (bound < 1e-18)
                break;
        }
        return Exp(c) * sum;
    }
    // f[S] = (f[S - {y_i}] - f[S - {y_j}]) / (y_j - y_i), dividing by the largest distance
    const complex_t ei = Exp(y[i]), ej = Exp(y[j]), ek = Exp(y[k]);
    return Divide(expDD2(y[k], y[j], ek, ej) - expDD2(y[k], y[i], ek, ei), y[j] - y[i]);
}

} // namespace FormFactorMath
