// Every shape in the frame its header states (x the beam's in-plane direction): its amplitude at
// complex q, asymmetric in q_x and q_y, and on the planes q_x = 0 and q_y = 0, against
//  - the textbook formula in that frame, written here on its own in long double: the closed forms
//    of the cylinder, box, parallelepiped, triangular prism, pyramid, ball and spheroid, and the
//    z-integral of the cross-section's amplitude for the shapes the textbook gives that way (cone,
//    truncated sphere, elliptic cone, hemi-spheroid); where a closed form is 0/0 (the prism at
//    q_x = 0, the pyramid on either plane) its limit or the textbook's z-integral stands in;
//  - a direct numerical integral of exp(i q.r) over the solid placed as the header says.
#include "FormFactorBox.h"
#include "FormFactorCone.h"
#include "FormFactorCylinder.h"
#include "FormFactorEllipsoid.h"
#include "FormFactorFullSphere.h"
#include "FormFactorFullSpheroid.h"
#include "FormFactorHemiSpheroid.h"
#include "FormFactorParallelepiped.h"
#include "FormFactorPrism3.h"
#include "FormFactorPyramid.h"
#include "FormFactorSphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef long double real;
typedef std::complex<real> lcomplex;

const real pi_l = 3.141592653589793238462643383279502884L;
const real sqrt3_l = 1.732050807568877293527446341505872367L;
const double angle_5473 = 0.9552186996164965; // 54.73 degrees
const lcomplex I_l(0.0L, 1.0L);

struct Q {
    lcomplex x, y, z;
};

// ---------------------------------------------------------------------------------------------
// Long-double building blocks of the textbook formulas

lcomplex sinc(const lcomplex& z)
{
    if (std::abs(z) < 1e-4L) {
        const lcomplex z2 = z * z;
        return 1.0L - z2 / 6.0L * (1.0L - z2 / 20.0L * (1.0L - z2 / 42.0L));
    }
    return std::sin(z) / z;
}

//! integral of exp(i w z) over [0, h]
lcomplex segment(const lcomplex& w, real h)
{
    return h * sinc(0.5L * w * h) * std::exp(0.5L * I_l * w * h);
}

//! 2 J1(x)/x as the power series in u = x^2
lcomplex disc(const lcomplex& u)
{
    lcomplex term(1.0L), sum(1.0L);
    for (int k = 1; k < 200; ++k) {
        term *= -0.25L * u / real(k * (k + 1));
        sum += term;
        if (std::abs(term) < 1e-22L * std::abs(sum))
            break;
    }
    return sum;
}

//! 3 (sin x - x cos x) / x^3
lcomplex ball(const lcomplex& x)
{
    return 3.0L * (std::sin(x) - x * std::cos(x)) / (x * x * x);
}

struct GaussRule {
    std::vector<real> x, w; // on [-1, 1]
};

//! Gauss-Legendre nodes and weights by Newton's method on P_n.
GaussRule gaussRule(int n)
{
    GaussRule rule;
    for (int i = 0; i < n; ++i) {
        real x = std::cos(pi_l * (i + 0.75L) / (n + 0.5L));
        real dp = 0.0L;
        for (int it = 0; it < 100; ++it) {
            real p0 = 1.0L, p1 = x;
            for (int k = 2; k <= n; ++k) {
                const real p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (x * p1 - p0) / (x * x - 1.0L);
            const real dx = p1 / dp;
            x -= dx;
            if (std::abs(dx) < 1e-20L)
                break;
        }
        rule.x.push_back(x);
        rule.w.push_back(2.0L / ((1.0L - x * x) * dp * dp));
    }
    return rule;
}

const GaussRule& rule(int n)
{
    static const GaussRule r48 = gaussRule(48), r96 = gaussRule(96);
    return n == 48 ? r48 : r96;
}

//! The textbook z-integral: integral over [z0, z1] of section(z) exp(i q_z z).
lcomplex zIntegral(real z0, real z1, const lcomplex& qz, const std::function<lcomplex(real)>& section)
{
    const GaussRule& g = rule(96);
    lcomplex sum(0.0L);
    for (size_t i = 0; i < g.x.size(); ++i) {
        const real z = z0 + 0.5L * (z1 - z0) * (g.x[i] + 1.0L);
        sum += g.w[i] * section(z) * std::exp(I_l * qz * z);
    }
    return 0.5L * (z1 - z0) * sum;
}

lcomplex zIntegral(real h, const lcomplex& qz, const std::function<lcomplex(real)>& section)
{
    return zIntegral(0.0L, h, qz, section);
}

// ---------------------------------------------------------------------------------------------
// Direct integral of exp(i q.r) over a solid: Gauss-Legendre in z, and over each cross-section
// (an ellipse centred on the z axis, a rectangle, or a fixed triangle) a product rule on a
// smooth parametrisation.

struct Section {
    enum Kind { Ellipse, Rectangle, Triangle } kind;
    real a, b;           // half axes (ellipse) or half sides (rectangle)
    real v[3][2];        // vertices (triangle)
};

struct Solid {
    real z_top;
    std::function<Section(real)> section;
};

lcomplex sectionIntegral(const Section& s, const Q& q)
{
    const GaussRule& g = rule(48);
    const size_t n = g.x.size();
    lcomplex sum(0.0L);
    if (s.kind == Section::Ellipse) {
        // x = a rho cos(phi), y = b rho sin(phi); the trapezoid rule in phi is spectral
        const int n_phi = 64;
        for (size_t i = 0; i < n; ++i) {
            const real rho = 0.5L * (g.x[i] + 1.0L);
            lcomplex ring(0.0L);
            for (int k = 0; k < n_phi; ++k) {
                const real phi = 2.0L * pi_l * k / n_phi;
                ring += std::exp(I_l * (q.x * (s.a * rho * std::cos(phi)) + q.y * (s.b * rho * std::sin(phi))));
            }
            sum += 0.5L * g.w[i] * rho * ring * (2.0L * pi_l / n_phi);
        }
        return s.a * s.b * sum;
    }
    if (s.kind == Section::Rectangle) {
        lcomplex sx(0.0L), sy(0.0L);
        for (size_t i = 0; i < n; ++i) {
            sx += g.w[i] * std::exp(I_l * q.x * (s.a * g.x[i]));
            sy += g.w[i] * std::exp(I_l * q.y * (s.b * g.x[i]));
        }
        return s.a * s.b * sx * sy;
    }
    // triangle: p = (1-u) v0 + u ((1-t) v1 + t v2), dA = 2 A u du dt
    const real ax = s.v[1][0] - s.v[0][0], ay = s.v[1][1] - s.v[0][1];
    const real bx = s.v[2][0] - s.v[0][0], by = s.v[2][1] - s.v[0][1];
    const real two_area = std::abs(ax * by - ay * bx);
    for (size_t i = 0; i < n; ++i) {
        const real u = 0.5L * (g.x[i] + 1.0L);
        for (size_t j = 0; j < n; ++j) {
            const real t = 0.5L * (g.x[j] + 1.0L);
            const real px = (1 - u) * s.v[0][0] + u * ((1 - t) * s.v[1][0] + t * s.v[2][0]);
            const real py = (1 - u) * s.v[0][1] + u * ((1 - t) * s.v[1][1] + t * s.v[2][1]);
            sum += 0.25L * g.w[i] * g.w[j] * u * std::exp(I_l * (q.x * px + q.y * py));
        }
    }
    return two_area * sum;
}

lcomplex volumeIntegral(const Solid& solid, const Q& q)
{
    const GaussRule& g = rule(48);
    lcomplex sum(0.0L);
    for (size_t i = 0; i < g.x.size(); ++i) {
        const real z = 0.5L * solid.z_top * (g.x[i] + 1.0L);
        sum += g.w[i] * sectionIntegral(solid.section(z), q) * std::exp(I_l * q.z * z);
    }
    return 0.5L * solid.z_top * sum;
}

Section ellipse(real a, real b)
{
    Section s{Section::Ellipse, a, b, {}};
    return s;
}

Section rectangle(real a, real b)
{
    Section s{Section::Rectangle, a, b, {}};
    return s;
}

// ---------------------------------------------------------------------------------------------
// The shapes

struct FrameCase {
    std::string label;
    std::function<IFormFactorBorn*()> make;
    std::function<lcomplex(const Q&)> textbook;
    Solid solid;
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c)
{
    return os << c.label;
}

lcomplex pyramidTextbook(const Q& q, real H, real R, real alpha)
{
    const real t = std::cos(alpha) / std::sin(alpha);
    if (q.x == 0.0L || q.y == 0.0L)
        return zIntegral(H, q.z, [&](real z) {
            const real a = R - t * z;
            return 4.0L * a * a * sinc(q.x * a) * sinc(q.y * a);
        });
    // 4 a^2 sinc(q_x a) sinc(q_y a) = 2 (cos(k_m a) - cos(k_p a)) / (q_x q_y), k_m,p = q_x -+ q_y,
    // and with a = R - t z each cosine integrates against exp(i q_z z) to
    // (1/2) sum_+- exp(+- i k R) segment(q_z -+ k t).
    const lcomplex km = q.x - q.y, kp = q.x + q.y;
    auto cosine = [&](const lcomplex& k) {
        return 0.5L * (std::exp(I_l * k * R) * segment(q.z - k * t, H)
                       + std::exp(-I_l * k * R) * segment(q.z + k * t, H));
    };
    return 2.0L * (cosine(km) - cosine(kp)) / (q.x * q.y);
}

lcomplex prismTextbook(const Q& q, real H, real R)
{
    // The triangle of side 2R with one side along x at y = -R/sqrt3 and its vertex at
    // (0, 2R/sqrt3):
    // 2 sqrt3 e^{-i q_y R/sqrt3} [q_x e^{i q_y R sqrt3} - q_x cos(q_x R) - i sqrt3 q_y sin(q_x R)]
    //   / (q_x (q_x^2 - 3 q_y^2))
    lcomplex triangle;
    if (q.x != 0.0L) {
        triangle = 2.0L * sqrt3_l * std::exp(-I_l * q.y * R / sqrt3_l)
                   * (q.x * std::exp(I_l * q.y * R * sqrt3_l) - q.x * std::cos(q.x * R)
                      - I_l * sqrt3_l * q.y * std::sin(q.x * R))
                   / (q.x * (q.x * q.x - 3.0L * q.y * q.y));
    } else {
        // its limit at q_x = 0: the width 2 s / sqrt3 at the distance s below the vertex,
        // integrated over the height h = sqrt3 R
        const real h = sqrt3_l * R, y1 = 2.0L * R / sqrt3_l;
        triangle = (2.0L * R / h) * std::exp(I_l * q.y * y1)
                   * (std::exp(-I_l * q.y * h) * (1.0L + I_l * q.y * h) - 1.0L) / (q.y * q.y);
    }
    return triangle * segment(q.z, H);
}

std::vector<FrameCase> frameCases()
{
    const real t5473 = std::cos((real)angle_5473) / std::sin((real)angle_5473);
    const real t1 = std::cos(1.0L) / std::sin(1.0L);
    return {
        {"Cylinder", [] { return new FormFactorCylinder(5, 4); },
         [](const Q& q) { return pi_l * 16.0L * disc((q.x * q.x + q.y * q.y) * 16.0L) * segment(q.z, 5.0L); },
         {5.0L, [](real) { return ellipse(4.0L, 4.0L); }}},
        {"Box", [] { return new FormFactorBox(3, 5, 2); },
         [](const Q& q) { return 15.0L * sinc(1.5L * q.x) * sinc(2.5L * q.y) * segment(q.z, 2.0L); },
         {2.0L, [](real) { return rectangle(1.5L, 2.5L); }}},
        {"Parallelepiped", [] { return new FormFactorParallelepiped(7, 6); },
         [](const Q& q) { return 144.0L * sinc(6.0L * q.x) * sinc(6.0L * q.y) * segment(q.z, 7.0L); },
         {7.0L, [](real) { return rectangle(6.0L, 6.0L); }}},
        {"Prism3", [] { return new FormFactorPrism3(5, 4); },
         [](const Q& q) { return prismTextbook(q, 5.0L, 4.0L); },
         {5.0L, [](real) {
              Section s{Section::Triangle, 0, 0,
                        {{-4.0L, -4.0L / sqrt3_l}, {4.0L, -4.0L / sqrt3_l}, {0.0L, 8.0L / sqrt3_l}}};
              return s;
          }}},
        {"Pyramid", [] { return new FormFactorPyramid(5, 6, angle_5473); },
         [](const Q& q) { return pyramidTextbook(q, 5.0L, 6.0L, (real)angle_5473); },
         {5.0L, [t5473](real z) { return rectangle(6.0L - t5473 * z, 6.0L - t5473 * z); }}},
        {"FullSphere", [] { return new FormFactorFullSphere(4); },
         [](const Q& q) {
             const lcomplex x = 4.0L * std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
             return 4.0L / 3.0L * pi_l * 64.0L * ball(x) * std::exp(I_l * q.z * 4.0L);
         },
         {8.0L, [](real z) {
              const real r = std::sqrt(std::max(0.0L, 16.0L - (z - 4.0L) * (z - 4.0L)));
              return ellipse(r, r);
          }}},
        {"FullSpheroid", [] { return new FormFactorFullSpheroid(4, 7); },
         [](const Q& q) {
             const lcomplex x = std::sqrt((q.x * q.x + q.y * q.y) * 16.0L + q.z * q.z * 12.25L);
             return 2.0L / 3.0L * pi_l * 16.0L * 7.0L * ball(x) * std::exp(I_l * q.z * 3.5L);
         },
         {7.0L, [](real z) {
              const real u = (z - 3.5L) / 3.5L;
              const real r = 4.0L * std::sqrt(std::max(0.0L, 1.0L - u * u));
              return ellipse(r, r);
          }}},
        {"Sphere", [] { return new FormFactorSphere(5, 7); },
         [](const Q& q) {
             // e^{i q_z (H - R)} times the integral over the ball's own z from R - H to R
             const lcomplex qr2 = q.x * q.x + q.y * q.y;
             return std::exp(I_l * q.z * 2.0L) * zIntegral(-2.0L, 5.0L, q.z, [&](real z) {
                        const real r2 = 25.0L - z * z;
                        return pi_l * r2 * disc(qr2 * r2);
                    });
         },
         {7.0L, [](real z) {
              const real r = std::sqrt(std::max(0.0L, 25.0L - (z - 2.0L) * (z - 2.0L)));
              return ellipse(r, r);
          }}},
        {"Cone", [] { return new FormFactorCone(5, 4, angle_5473); },
         [t5473](const Q& q) {
             const lcomplex qr2 = q.x * q.x + q.y * q.y;
             return zIntegral(4.0L, q.z, [&](real z) {
                 const real r = 5.0L - t5473 * z;
                 return pi_l * r * r * disc(qr2 * r * r);
             });
         },
         {4.0L, [t5473](real z) { return ellipse(5.0L - t5473 * z, 5.0L - t5473 * z); }}},
        {"Ellipsoid", [] { return new FormFactorEllipsoid(5, 3, 4, 1.0); },
         [t1](const Q& q) {
             return zIntegral(4.0L, q.z, [&](real z) {
                 const real rx = 5.0L - t1 * z, ry = 0.6L * rx;
                 return pi_l * rx * ry * disc(q.x * q.x * rx * rx + q.y * q.y * ry * ry);
             });
         },
         {4.0L, [t1](real z) { return ellipse(5.0L - t1 * z, 0.6L * (5.0L - t1 * z)); }}},
        {"HemiSpheroid", [] { return new FormFactorHemiSpheroid(5, 3, 4); },
         [](const Q& q) {
             return zIntegral(4.0L, q.z, [&](real z) {
                 const real s2 = 1.0L - z * z / 16.0L;
                 return pi_l * 15.0L * s2 * disc((q.x * q.x * 25.0L + q.y * q.y * 9.0L) * s2);
             });
         },
         {4.0L, [](real z) {
              const real s = std::sqrt(std::max(0.0L, 1.0L - z * z / 16.0L));
              return ellipse(5.0L * s, 3.0L * s);
          }}},
    };
}

class ShapeFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ShapeFrameTest, AgreesWithTheTextbookFormulaAndTheVolumeIntegral)
{
    const FrameCase& c = GetParam();
    std::unique_ptr<IFormFactorBorn> ff(c.make());
    // asymmetric, then on the plane q_x = 0, then on q_y = 0; complex everywhere
    const Q qs[] = {
        {{0.37L, -0.021L}, {0.61L, 0.015L}, {0.45L, -0.03L}},
        {{0.0L, 0.0L}, {0.53L, 0.012L}, {0.32L, -0.02L}},
        {{0.58L, -0.011L}, {0.0L, 0.0L}, {-0.27L, 0.025L}},
        {{-0.83L, 0.0L}, {0.29L, 0.0L}, {0.9L, -0.004L}},
    };
    for (const Q& q : qs) {
        const cvector_t qd(complex_t(double(q.x.real()), double(q.x.imag())),
                           complex_t(double(q.y.real()), double(q.y.imag())),
                           complex_t(double(q.z.real()), double(q.z.imag())));
        const complex_t f = ff->evaluate_for_q(qd);
        const lcomplex textbook = c.textbook(q);
        const lcomplex integral = volumeIntegral(c.solid, q);
        const lcomplex fl(f.real(), f.imag());
        EXPECT_LT(std::abs(fl - textbook), 1e-12L * std::abs(textbook))
            << c.label << " at q = " << qd << ": " << f << " against the textbook " << textbook;
        EXPECT_LT(std::abs(fl - integral), 1e-12L * std::abs(integral))
            << c.label << " at q = " << qd << ": " << f << " against the volume integral " << integral;
    }
}

INSTANTIATE_TEST_SUITE_P(FormFactors, ShapeFrameTest, ::testing::ValuesIn(frameCases()),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.label; });

} // namespace
