// The special functions of the form factors, for complex arguments: sinc, the Bessel function J1,
// the disc and ball factors 2 J1(x)/x and 3 (sin x - x cos x)/x^3, the segment integral of a plane
// wave, and divided differences of exp (the Fourier transform of a triangle). Every function is
// finite and accurate at zero, on the real and imaginary axes and in between.
#ifndef KORVANE_FORMFACTORMATH_H
#define KORVANE_FORMFACTORMATH_H

#include <complex>
#include <math.h>

namespace FormFactorMath {

typedef std::complex<double> complex_t;

//! exp(z), through one sincos when z is purely imaginary (a plane wave at a real q).
inline complex_t Exp(const complex_t& z)
{
    if (z.real() == 0.0) {
        double s, c;
        ::sincos(z.imag(), &s, &c);
        return complex_t(c, s);
    }
    return std::exp(z);
}

//! exp(i z).
inline complex_t ExpI(const complex_t& z)
{
    return Exp(complex_t(-z.imag(), z.real()));
}

//! a / b for finite operands, without the library's handling of infinities (which costs a call
//! per division); b must not be 0.
inline complex_t Divide(const complex_t& a, const complex_t& b)
{
    const double br = b.real(), bi = b.imag();
    const double inv = 1.0 / (br * br + bi * bi);
    return complex_t((a.real() * br + a.imag() * bi) * inv, (a.imag() * br - a.real() * bi) * inv);
}

//! sin(x)/x, exactly 1 at 0.
double Sinc(double x);
complex_t Sinc(const complex_t& z);

//! The integral of exp(i k z) dz over [0, h]: h exp(i k h / 2) sinc(k h / 2).
complex_t SegmentIntegral(const complex_t& k, double h);

//! SegmentIntegral(q_z, h) for the four q_z = a - b, -a - b, a + b, -a + b of the distorted-wave
//! channels, from the two exponentials exp(i a h) and exp(-i b h) and their inverses; a q_z
//! whose phase q_z h is small takes SegmentIntegral itself.
void SegmentIntegralChannels(const complex_t& a, const complex_t& b, double h, complex_t out[4]);

//! The Bessel function of the first kind of order 1 at a complex argument. Power series for
//! |z| < 3, Miller's backward recurrence for 3 <= |z| < 25 (normalised by the generating function
//! at t = +-i, taking the exponential that grows, so the normalising sum does not cancel), and
//! Hankel's asymptotic expansion beyond. On the real axis: piecewise Chebyshev series fitted
//! to the C library's j1 below 32, Hankel's expansion above.
complex_t BesselJ1(const complex_t& z);

//! The disc factor 2 J1(x)/x as a function of u = x*x (an entire function of u, so no branch
//! of the square root enters): the in-plane amplitude of a disc of radius R is
//! pi R^2 DiscFactor(q_r^2 R^2). Equals 1 at u = 0; for u < 0 it is 2 I1(y)/y with y^2 = -u.
double DiscFactor(double u);
complex_t DiscFactor(const complex_t& u);

//! The ball factor 3 (sin x - x cos x)/x^3 as a function of u = x*x: the amplitude of a ball
//! of radius R is its volume times BallFactor(q.q R^2). Equals 1 at u = 0.
double BallFactor(double u);
complex_t BallFactor(const complex_t& u);

//! Divided differences of exp over two and three nodes: exp[y0, y1] = (e^y1 - e^y0)/(y1 - y0)
//! and exp[y0, y1, y2], evaluated without cancellation when nodes come close or coincide
//! (Taylor series around the nodes' mean inside a cluster). exp[y0, y1, y2] is the integral of
//! exp(l0 y0 + l1 y1 + l2 y2) over the barycentric simplex, so a triangle of area A with
//! vertices v_k has the amplitude 2 A exp[i q.v0, i q.v1, i q.v2] (Hermite-Genocchi).
complex_t ExpDividedDifference(const complex_t& y0, const complex_t& y1);
complex_t ExpDividedDifference(const complex_t& y0, const complex_t& y1, const complex_t& y2);

} // namespace FormFactorMath

#endif // KORVANE_FORMFACTORMATH_H
