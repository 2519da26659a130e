// Scattering amplitudes of the particle shapes (see FormFactorShapes.h).
#include "FormFactorShapes.h"

#include "FormFactorMath.h"
#include "GaussLegendre.h"

#include <algorithm>
#include <cmath>

namespace FormFactorShapes {

using FormFactorMath::BallFactor;
using FormFactorMath::DiscFactor;
using FormFactorMath::SegmentIntegral;
using FormFactorMath::Sinc;

namespace {

// Computes the integral of exp(i q r) over each particle shape, with the bottom of the shape at z
// = 0, and the matching volumes. Shapes with a constant cross-section are a product of an in-plane
// factor and a z-integral; balls and spheroids have a closed form; tapered or cut shapes integrate
// the amplitude of their cross-section over z. The pyramid switches between a closed form and that
// integral. The Channels functions repeat this for four values of q_z made from a and b, and
// compute the in-plane part once where it separates. No state is kept between calls.
const double pi = 3.14159265358979323846;
const double sqrt3 = 1.73205080756887729353;

using FormFactorMath::Divide;
using FormFactorMath::ExpI;

//! 1 / tan(alpha), exactly 0 for alpha = pi/2 rounded (tan is then about 1.6e16).
inline double cotangent(double alpha)
{
    // Beyond pi/2 the cosine makes the result negative, and L - t z then grows with z instead of
    // shrinking.
    return std::cos(alpha) / std::sin(alpha);
}

//! sqrt(|u|): the modulus of the square root of a complex square, a phase rate.
inline double rootModulus(const complex_t& u)
{
    // For real in-plane q this is |q|, for example 3 for u = 9. Multiplied by the change of a
    // radius over the height, it tells the quadrature how far the cross-section factor oscillates.
    return std::sqrt(std::abs(u));
}

} // namespace

complex_t Cylinder(const cvector_t& q, double height, double radius)
{
    const double r2 = radius * radius;
    // Real arguments select the real DiscFactor, which saves complex arithmetic and has the same
    // value.
    if (q.x.imag() == 0.0 && q.y.imag() == 0.0) {
        // real in-plane components, the case of every particle in a layer
        const double qx = q.x.real(), qy = q.y.real();
        return (pi * r2 * DiscFactor((qx * qx + qy * qy) * r2)) * SegmentIntegral(q.z, height);
    }
    // The squares are taken without conjugation. The amplitude is an analytic function of q, and
    // |q.x|^2 in its place would give a wrong result for complex components.
    const complex_t qr2 = q.x * q.x + q.y * q.y;
    return pi * r2 * DiscFactor(qr2 * r2) * SegmentIntegral(q.z, height);
}

complex_t Box(const cvector_t& q, double a, double b, double c)
{
    // Here a, b and c are full edge lengths, hence the factors 0.5. The box is centred in x and y
    // but starts at z = 0.
    return a * b * Sinc(0.5 * a * q.x) * Sinc(0.5 * b * q.y) * SegmentIntegral(q.z, c);
}

complex_t Parallelepiped(const cvector_t& q, double height, double radius)
{
    // The parameter radius is half the side of the square, so this equals Box with a = b = 2
    // radius.
    return 4.0 * radius * radius * Sinc(radius * q.x) * Sinc(radius * q.y)
           * SegmentIntegral(q.z, height);
}

complex_t Prism3(const cvector_t& q, double height, double half_side)
{
    // Vertices (-L, -L/sqrt3), (L, -L/sqrt3), (0, 2L/sqrt3); the triangle's amplitude is
    // 2 A exp[i q.v0, i q.v1, i q.v2] with A = sqrt3 L^2.
    const double L = half_side;
    const complex_t i(0.0, 1.0);
    // The centroid lies on the z axis: the two lower vertices at -L/sqrt3 balance the upper one at
    // 2L/sqrt3.
    const complex_t base = q.y * (-L / sqrt3);
    const complex_t y0 = i * (-L * q.x + base);
    const complex_t y1 = i * (L * q.x + base);
    const complex_t y2 = i * (q.y * (2.0 * L / sqrt3));
    const double area = sqrt3 * L * L;
    // For q = 0 the three arguments coincide and the divided difference of exp is 1/2, which
    // leaves the area times the height. Two arguments also coincide when q is perpendicular to a
    // side, such as y0 = y1 for q_x = 0, so plain quotients of differences would not do here.
    return 2.0 * area * FormFactorMath::ExpDividedDifference(y0, y1, y2)
           * SegmentIntegral(q.z, height);
}

complex_t Pyramid(const cvector_t& q, double height, double half_side, double alpha)
{
    const double H = height, L = half_side;
    const double t = cotangent(alpha);
    const double L2 = L - t * H; // half side of the top
    // Below this |q_x| L or |q_y| L the closed form's division by q_x q_y costs more than about
    // 4 bits; the z-integral takes over there.
    const double closed_form_limit = 0.0625;
    // Both products must reach the limit, because the sum is divided by q_x q_y. With L = 5, q_x =
    // 0.02 gives 0.1 and passes, while q_x = 0.01 gives 0.05 and sends the call to the quadrature
    // whatever q_y is.
    if (std::abs(q.x) * L >= closed_form_limit && std::abs(q.y) * L >= closed_form_limit) {
        // With a(z) = L - t z the cross-section's amplitude is
        // 4 a^2 sinc(q_x a) sinc(q_y a) = -(1/(q_x q_y)) sum_{s1,s2} s1 s2 exp(i kappa a),
        // kappa = s1 q_x + s2 q_y, and each term integrates in closed form over z:
        // exp(i kappa L) * integral_0^H exp(i w z) dz with w = q_z - t kappa.
        const complex_t ex = ExpI(L * q.x), ey = ExpI(L * q.y);
        const complex_t ex2 = ExpI(L2 * q.x), ey2 = ExpI(L2 * q.y);
        const complex_t ez = ExpI(H * q.z);
        const complex_t one(1.0);
        // The terms with a negative sign need exp(-i L q_x) and the like. These are reciprocals,
        // not conjugates, since q may be complex.
        const complex_t ex_inv = Divide(one, ex), ey_inv = Divide(one, ey);
        const complex_t ex2_inv = Divide(one, ex2), ey2_inv = Divide(one, ey2);
        complex_t sum(0.0);
        for (int s1 = 1; s1 >= -1; s1 -= 2) {
            for (int s2 = 1; s2 >= -1; s2 -= 2) {
                const complex_t kappa = double(s1) * q.x + double(s2) * q.y;
                const complex_t w = q.z - t * kappa;
                const complex_t e_base = (s1 > 0 ? ex : ex_inv) * (s2 > 0 ? ey : ey_inv);
                complex_t term;
                // For small |w| H the two exponentials nearly cancel, and at w = 0 the quotient
                // would be 0/0. SegmentIntegral takes these terms; the exponent of e_top is kappa
                // L + w H, so both branches give the same integral.
                if (std::abs(w) * H >= 1.0) {
                    // (exp(i kappa L2 + i q_z H) - exp(i kappa L)) / (i w)
                    const complex_t e_top = (s1 > 0 ? ex2 : ex2_inv) * (s2 > 0 ? ey2 : ey2_inv) * ez;
                    // The divisor is i w, written out by swapping the parts of w.
                    term = Divide(e_top - e_base, complex_t(-w.imag(), w.real()));
                } else {
                    term = e_base * SegmentIntegral(w, H);
                }
                sum += double(s1 * s2) * term;
            }
        }
        // The minus sign comes from the product of two sines, each a difference of exponentials
        // over 2i, as (2i)^2 = -4.
        return -Divide(sum, q.x * q.y);
    }
    // This is the change of a(z) |q_x| + a(z) |q_y| from base to top. With L = 5, L2 = 3, |q_x| =
    // 0.01 and |q_y| = 0.1 it is 0.22. The oscillation in q_z is passed separately.
    const double phase = (L - L2) * (std::abs(q.x) + std::abs(q.y));
    return GaussLegendre::IntegrateWithPlaneWave(0.0, H, q.z, phase, [&](double z) {
        const double a = L - t * z;
        return 4.0 * a * a * Sinc(a * q.x) * Sinc(a * q.y);
    });
}

complex_t FullSphere(const cvector_t& q, double radius)
{
    const complex_t qq = q.x * q.x + q.y * q.y + q.z * q.z;
    // BallFactor takes the square of q R, so no complex root is needed. The exponential shifts the
    // centre from the origin to z = R.
    return FullSphereVolume(radius) * BallFactor(qq * (radius * radius)) * ExpI(radius * q.z);
}

complex_t TruncatedSphere(const cvector_t& q, double radius, double height)
{
    const double R = radius, H = height;
    // The centre lies below the base, at negative zc, when less than half of the ball is kept.
    const double zc = H - R; // centre of the ball
    const complex_t qr2 = q.x * q.x + q.y * q.y;
    // total variation of the cross-section radius r(z) over [0, H]
    const double r0 = std::sqrt(std::max(0.0, R * R - zc * zc));
    // With R = 5 and H = 8, zc is 3 and r0 is 4: the radius grows from 4 to 5 and then falls to 0,
    // a variation of 6. With H = 2 the centre is at -3 and the radius only falls from 4 to 0, a
    // variation of 4.
    const double variation = zc >= 0.0 ? (R - r0) + R : r0;
    const double phase = rootModulus(qr2) * variation;
    return GaussLegendre::IntegrateWithPlaneWave(0.0, H, q.z, phase, [&](double z) {
        const double dz = z - zc;
        // Near the poles rounding can push the difference slightly below zero, and the bound keeps
        // the squared radius valid.
        const double r2 = std::max(0.0, R * R - dz * dz);
        return pi * r2 * DiscFactor(qr2 * r2);
    });
}

complex_t Cone(const cvector_t& q, double radius, double height, double alpha)
{
    const double R = radius, H = height;
    const double t = cotangent(alpha);
    const complex_t qr2 = q.x * q.x + q.y * q.y;
    // The radius changes linearly by t H in total, so this is the phase |q| r runs through between
    // base and top.
    const double phase = rootModulus(qr2) * t * H;
    return GaussLegendre::IntegrateWithPlaneWave(0.0, H, q.z, phase, [&](double z) {
        const double r = R - t * z;
        const double r2 = r * r;
        return pi * r2 * DiscFactor(qr2 * r2);
    });
}

complex_t EllipticCone(const cvector_t& q, double radius, double width, double height, double alpha)
{
    const double R = radius, W = width, H = height;
    // Both half axes shrink by the same factor, so alpha is the slope along the x axis only. With
    // R = 4, W = 2, alpha = pi/4 and H = 2, t is 0.25 and the top has scale 0.5, that is half axes
    // 2 and 1.
    const double t = cotangent(alpha) / R; // the scale s(z) = 1 - t z
    // Scaling x by R and y by W maps the ellipse to the unit disc, so DiscFactor can serve with g2
    // as its squared argument.
    const complex_t g2 = q.x * q.x * (R * R) + q.y * q.y * (W * W);
    const double phase = rootModulus(g2) * t * H;
    return GaussLegendre::IntegrateWithPlaneWave(0.0, H, q.z, phase, [&](double z) {
        const double s = 1.0 - t * z;
        const double s2 = s * s;
        return pi * R * W * s2 * DiscFactor(g2 * s2);
    });
}

complex_t FullSpheroid(const cvector_t& q, double radius, double height)
{
    // The ball of radius R stretched along z by c = H/(2R): F(q) = c F_ball(q_x, q_y, c q_z).
    const double c = 0.5 * height;
    // The variable c is the half height, which is R times the stretch named above: R = 2 and H = 6
    // give a stretch of 1.5 and c = 3. The factor R^2 is thus already contained in c^2.
    const complex_t u = (q.x * q.x + q.y * q.y) * (radius * radius) + q.z * q.z * (c * c);
    return FullSpheroidVolume(radius, height) * BallFactor(u) * ExpI(c * q.z);
}

complex_t HemiSpheroid(const cvector_t& q, double radius, double width, double height)
{
    const double R = radius, W = width, H = height;
    const complex_t g2 = q.x * q.x * (R * R) + q.y * q.y * (W * W);
    // The scale of the cross-section falls from 1 at the base to 0 at the top, so its total change
    // is 1 and no further factor is needed.
    const double phase = rootModulus(g2);
    return GaussLegendre::IntegrateWithPlaneWave(0.0, H, q.z, phase, [&](double z) {
        const double zh = z / H;
        // As s is already squared, it multiplies both the area and g2 directly. Halfway up it is
        // 0.75.
        const double s = std::max(0.0, 1.0 - zh * zh); // squared scale of the cross-section
        return pi * R * W * s * DiscFactor(g2 * s);
    });
}

// ---------------------------------------------------------------------------------------------
// The four distorted-wave channels at once

namespace {
//! q_z of channel m: s_i a - s_f b.
inline void channelQz(const complex_t& a, const complex_t& b, complex_t qz[4])
{
    // Bit 0 of m flips the sign of a, bit 1 that of b. For a = 0.3 and b = -0.2 the values are
    // 0.5, -0.1, 0.1 and -0.5. The order fixes the meaning of each entry in the output arrays.
    qz[0] = a - b;
    qz[1] = -a - b;
    qz[2] = a + b;
    qz[3] = -a + b;
}
} // namespace

complex_t CylinderInPlane(const complex_t& qx, const complex_t& qy, double radius)
{
    const double r2 = radius * radius;
    if (qx.imag() == 0.0 && qy.imag() == 0.0) {
        const double x = qx.real(), y = qy.real();
        return complex_t(pi * r2 * DiscFactor((x * x + y * y) * r2), 0.0);
    }
    return pi * r2 * DiscFactor((qx * qx + qy * qy) * r2);
}

complex_t BoxInPlane(const complex_t& qx, const complex_t& qy, double length, double width)
{
    return length * width * Sinc(0.5 * length * qx) * Sinc(0.5 * width * qy);
}

complex_t ParallelepipedInPlane(const complex_t& qx, const complex_t& qy, double radius)
{
    return 4.0 * radius * radius * Sinc(radius * qx) * Sinc(radius * qy);
}

complex_t Prism3InPlane(const complex_t& qx, const complex_t& qy, double half_side)
{
    // The vertices are those of Prism3 and must stay in step with them, or single and channel
    // evaluations would disagree.
    const double L = half_side;
    const complex_t i(0.0, 1.0);
    const complex_t base = qy * (-L / sqrt3);
    const complex_t y0 = i * (-L * qx + base);
    const complex_t y1 = i * (L * qx + base);
    const complex_t y2 = i * (qy * (2.0 * L / sqrt3));
    return 2.0 * (sqrt3 * L * L) * FormFactorMath::ExpDividedDifference(y0, y1, y2);
}

void CylinderChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                      double height, double radius, complex_t out[4])
{
    const double r2 = radius * radius;
    // The output array first receives the four z-integrals and is then scaled in place by the disc
    // factor, which is common to all channels.
    FormFactorMath::SegmentIntegralChannels(a, b, height, out);
    if (qx.imag() == 0.0 && qy.imag() == 0.0) {
        const double x = qx.real(), y = qy.real();
        const double disc = pi * r2 * DiscFactor((x * x + y * y) * r2);
        // With a real factor the parts are scaled separately, which avoids a full complex product.
        for (int m = 0; m < 4; ++m)
            out[m] = complex_t(disc * out[m].real(), disc * out[m].imag());
        return;
    }
    const complex_t disc = pi * r2 * DiscFactor((qx * qx + qy * qy) * r2);
    for (int m = 0; m < 4; ++m)
        out[m] *= disc;
}

void BoxChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                 double length, double width, double height, complex_t out[4])
{
    // The in-plane factor does not depend on q_z, so one evaluation serves all four channels.
    const complex_t in_plane = BoxInPlane(qx, qy, length, width);
    FormFactorMath::SegmentIntegralChannels(a, b, height, out);
    for (int m = 0; m < 4; ++m)
        out[m] *= in_plane;
}

void ParallelepipedChannels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                            const complex_t& b, double height, double radius, complex_t out[4])
{
    const complex_t in_plane = ParallelepipedInPlane(qx, qy, radius);
    FormFactorMath::SegmentIntegralChannels(a, b, height, out);
    for (int m = 0; m < 4; ++m)
        out[m] *= in_plane;
}

void Prism3Channels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                    double height, double half_side, complex_t out[4])
{
    const complex_t triangle = Prism3InPlane(qx, qy, half_side);
    FormFactorMath::SegmentIntegralChannels(a, b, height, out);
    for (int m = 0; m < 4; ++m)
        out[m] *= triangle;
}

void PyramidChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                     double height, double half_side, double alpha, complex_t out[4])
{
    complex_t qz[4];
    channelQz(a, b, qz);
    const double H = height, L = half_side;
    const double t = cotangent(alpha);
    const double L2 = L - t * H;
    const double closed_form_limit = 0.0625; // as in Pyramid
    // The choice rests on q_x and q_y alone, so all channels take the same path.
    if (std::abs(qx) * L >= closed_form_limit && std::abs(qy) * L >= closed_form_limit) {
        // the in-plane exponentials once, the z parts per channel (see Pyramid)
        const complex_t ex = ExpI(L * qx), ey = ExpI(L * qy);
        const complex_t ex2 = ExpI(L2 * qx), ey2 = ExpI(L2 * qy);
        const complex_t one(1.0);
        const complex_t ex_inv = Divide(one, ex), ey_inv = Divide(one, ey);
        const complex_t ex2_inv = Divide(one, ex2), ey2_inv = Divide(one, ey2);
        const complex_t qxy = qx * qy;
        for (int m = 0; m < 4; ++m) {
            // Only this exponential and w depend on the channel; the in-plane exponentials above
            // are reused.
            const complex_t ez = ExpI(H * qz[m]);
            complex_t sum(0.0);
            for (int s1 = 1; s1 >= -1; s1 -= 2) {
                for (int s2 = 1; s2 >= -1; s2 -= 2) {
                    const complex_t kappa = double(s1) * qx + double(s2) * qy;
                    const complex_t w = qz[m] - t * kappa;
                    const complex_t e_base = (s1 > 0 ? ex : ex_inv) * (s2 > 0 ? ey : ey_inv);
                    complex_t term;
                    // This is decided anew for each channel and sign pair, as w can vanish in one
                    // channel and be large in another.
                    if (std::abs(w) * H >= 1.0) {
                        const complex_t e_top = (s1 > 0 ? ex2 : ex2_inv) * (s2 > 0 ? ey2 : ey2_inv) * ez;
                        term = Divide(e_top - e_base, complex_t(-w.imag(), w.real()));
                    } else {
                        term = e_base * SegmentIntegral(w, H);
                    }
                    sum += double(s1 * s2) * term;
                }
            }
            out[m] = -Divide(sum, qxy);
        }
        return;
    }
    const double phase = (L - L2) * (std::abs(qx) + std::abs(qy));
    // The cross-section factor is free of q_z, so one integrand and one phase serve the four plane
    // waves.
    GaussLegendre::IntegrateWithPlaneWaves(0.0, H, qz, 4, phase, [&](double z) {
        const double s = L - t * z;
        return 4.0 * s * s * Sinc(s * qx) * Sinc(s * qy);
    }, out);
}

void FullSphereChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                        double radius, complex_t out[4])
{
    complex_t qz[4];
    channelQz(a, b, qz);
    const complex_t qr2 = qx * qx + qy * qy;
    const double volume = FullSphereVolume(radius);
    for (int m = 0; m < 4; ++m) {
        // Only the q_z part of the squared wave vector changes between channels.
        const complex_t qq = qr2 + qz[m] * qz[m];
        out[m] = volume * BallFactor(qq * (radius * radius)) * ExpI(radius * qz[m]);
    }
}

void TruncatedSphereChannels(const complex_t& qx, const complex_t& qy, const complex_t& a,
                             const complex_t& b, double radius, double height, complex_t out[4])
{
    complex_t qz[4];
    channelQz(a, b, qz);
    const double R = radius, H = height;
    const double zc = H - R;
    const complex_t qr2 = qx * qx + qy * qy;
    const double r0 = std::sqrt(std::max(0.0, R * R - zc * zc));
    // The cases are those of TruncatedSphere: up and down again with the centre inside, falling
    // only with it below the base.
    const double variation = zc >= 0.0 ? (R - r0) + R : r0;
    const double phase = rootModulus(qr2) * variation;
    GaussLegendre::IntegrateWithPlaneWaves(0.0, H, qz, 4, phase, [&](double z) {
        const double dz = z - zc;
        const double r2 = std::max(0.0, R * R - dz * dz);
        return pi * r2 * DiscFactor(qr2 * r2);
    }, out);
}

void ConeChannels(const complex_t& qx, const complex_t& qy, const complex_t& a, const complex_t& b,
                  double radius, double height, double alpha, complex_t out[4])
{
    complex_t qz[4];
    channelQz(a, b, qz);
    const double R = radius, H = height;
    const double t = cotangent(alpha);
    const complex_t qr2 = qx * qx + qy * qy;
    const double phase = rootModulus(qr2) * t * H;
    GaussLegendre::IntegrateWithPlaneWaves(0.0, H, qz, 4, phase, [&](double z) {
        // Only the square of r is used, so a top radius that rounds to just below zero does no
        // harm.
        const double r = R - t * z;
        const double r2 = r * r;
        return pi * r2 * DiscFactor(qr2 * r2);
    }, out);
}

double CylinderVolume(double height, double radius)
{
    return pi * radius * radius * height;
}

double Prism3Volume(double height, double half_side)
{
    return sqrt3 * half_side * half_side * height;
}

double PyramidVolume(double height, double half_side, double alpha)
{
    const double L = half_side, L2 = half_side - cotangent(alpha) * height;
    // This is the integral of 4 (L - t z)^2 over the height, written without a division by t so
    // that vertical sides need no special case. L = 5, L2 = 3 and H = 2 give about 130.7.
    return 4.0 / 3.0 * height * (L * L + L * L2 + L2 * L2);
}

double FullSphereVolume(double radius)
{
    return 4.0 / 3.0 * pi * radius * radius * radius;
}

double TruncatedSphereVolume(double radius, double height)
{
    // For height = 2 radius this becomes the full ball, and for height = radius half of it.
    return pi / 3.0 * height * height * (3.0 * radius - height);
}

double ConeVolume(double radius, double height, double alpha)
{
    const double r = radius - cotangent(alpha) * height;
    return pi / 3.0 * height * (radius * radius + radius * r + r * r);
}

double EllipticConeVolume(double radius, double width, double height, double alpha)
{
    // Each elliptic section has width / radius times the area of the circular one at the same z,
    // as both shrink by the same scale.
    return width / radius * ConeVolume(radius, height, alpha);
}

double FullSpheroidVolume(double radius, double height)
{
    // The height is the full axis here, so height = 2 radius gives the ball. In HemiSpheroidVolume
    // it is a half axis, which is why both carry the factor 2/3.
    return 2.0 / 3.0 * pi * radius * radius * height;
}

double HemiSpheroidVolume(double radius, double width, double height)
{
    return 2.0 / 3.0 * pi * radius * width * height;
}

} // namespace FormFactorShapes
