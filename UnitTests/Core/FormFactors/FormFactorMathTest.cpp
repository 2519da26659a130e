// The special functions of the form factors: the complex Bessel function J1 against 30-digit
// values and against GSL on the real axis, the disc and ball factors, divided differences of exp,
// and the Gauss-Legendre z-integral against the closed form of a plane wave.
#include "FormFactorMath.h"
#include "GaussLegendre.h"

#include <gsl/gsl_sf_bessel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using FormFactorMath::complex_t;

namespace {

struct J1Case {
    complex_t z;
    complex_t expected;
};

// J1 at points in every region of the evaluation (series below |z| = 3, recurrence up to 25,
// Hankel's expansion above), in all four quadrants; values from mpmath with 30 digits.
const J1Case j1_cases[] = {
    {{0.5, 0.5}, {0.26529610960545514935, 0.23405289111287774548}},
    {{2.9, -0.3}, {0.38487275997593571174, 0.10753519086430806458}},
    {{3.1, 0.2}, {0.30380868499521054237, -0.078273816884005369353}},
    {{-4.0, 1.0}, {0.15178847336327567856, -0.43202020755789205373}},
    {{7.5, -2.5}, {1.0216793142306873804, -1.3593190104956747652}},
    {{12.0, 6.0}, {-38.583896453893237252, 19.923818485513263886}},
    {{0.3, 9.0}, {289.69519498855008027, 989.13640663061080172}},
    {{-15.0, -0.7}, {-0.25667732122113894884, 0.021948346370758895251}},
    {{24.5, 3.0}, {-1.5724081586141089481, 0.36469569460703458258}},
    {{25.5, -3.0}, {-0.53583442320943040757, -1.4825300819343821005}},
    {{-40.0, 12.0}, {-9973.3514054049337516, -991.41252696414681566}},
    {{100.0, 0.5}, {-0.086962994598471258467, 0.010832870962720343896}},
    {{0.0, 30.0}, {0.0, 768532038938.95699949}},
    {{0.001, -0.002}, {0.00050000068750010678124, -0.0010000001249999010625}},
    {{3.0, 4.0}, {3.6541102814142644218, -8.4031042565830871925}},
    {{18.0, -18.0}, {-4845175.1033503616361, -1709853.2954458217328}},
    {{250.0, -20.0}, {-10720872.170772647116, 5865308.4947207715914}},
};

TEST(FormFactorMath, BesselJ1AgreesWithHighPrecisionValues)
{
    for (const J1Case& c : j1_cases) {
        const complex_t j = FormFactorMath::BesselJ1(c.z);
        // 250 - 20i: the phase z - 3 pi/4 alone carries 250 times the rounding of z
        const double tolerance = std::abs(c.z) > 100 ? 1e-13 : 1e-14;
        EXPECT_LT(std::abs(j - c.expected), tolerance * std::abs(c.expected))
            << "J1" << c.z << " = " << j << ", expected " << c.expected;
        // J1 is odd and real on the real axis: J1(-z) = -J1(z), J1(conj z) = conj J1(z)
        EXPECT_LT(std::abs(FormFactorMath::BesselJ1(-c.z) + j), 1e-15 * std::abs(j));
        EXPECT_LT(std::abs(FormFactorMath::BesselJ1(std::conj(c.z)) - std::conj(j)), 1e-15 * std::abs(j));
    }
}

TEST(FormFactorMath, BesselJ1OnTheRealAxisIsGsls)
{
    for (double x = -60; x <= 60; x += 0.0137) {
        const double expected = gsl_sf_bessel_J1(x);
        EXPECT_NEAR(FormFactorMath::BesselJ1(complex_t(x)).real(), expected, 1e-15);
        // just off the axis the complex evaluation joins on
        const complex_t off = FormFactorMath::BesselJ1(complex_t(x, 1e-9));
        EXPECT_NEAR(off.real(), expected, 2e-14) << x;
    }
}

TEST(FormFactorMath, DiscFactorIsTwoJ1OverX)
{
    // u = x^2 on the real line (x real and imaginary) and in the complex plane
    for (double x : {0.0, 1e-9, 1e-4, 0.3, 2.99, 3.01, 7.0, 24.9, 25.1, 130.0, 3e7}) {
        const double expected = x == 0 ? 1.0 : 2.0 * gsl_sf_bessel_J1(x) / x;
        EXPECT_NEAR(FormFactorMath::DiscFactor(x * x), expected, 1e-15 * std::max(1.0, std::abs(expected)) + 1e-17)
            << x;
        const double i_expected = x == 0 ? 1.0 : 2.0 * gsl_sf_bessel_I1(std::min(x, 700.0)) / std::min(x, 700.0);
        if (x < 700) {
            EXPECT_NEAR(FormFactorMath::DiscFactor(-x * x), i_expected, 1e-14 * i_expected) << x;
        }
    }
    for (const J1Case& c : j1_cases) {
        if (std::abs(c.z) < 1e-2)
            continue;
        const complex_t expected = 2.0 * c.expected / c.z;
        EXPECT_LT(std::abs(FormFactorMath::DiscFactor(c.z * c.z) - expected), 1e-13 * std::abs(expected))
            << c.z;
    }
}

TEST(FormFactorMath, BallFactorAcrossItsSeriesLimit)
{
    // 3 (sin x - x cos x) / x^3, its series below |x| = 1 and the closed form above must join
    for (double x : {0.0, 1e-8, 0.5, 0.999999, 1.000001, 2.0, 10.0, 123.4}) {
        // (the closed form cancels for small x: the series 1 - x^2/10 + x^4/280 stands there)
        const double closed = x < 0.01 ? 1.0 - x * x / 10.0 + x * x * x * x / 280.0
                                       : 3.0 * (std::sin(x) - x * std::cos(x)) / (x * x * x);
        const double tolerance = x < 0.9 ? 1e-15 : 1e-14;
        EXPECT_NEAR(FormFactorMath::BallFactor(x * x), closed, tolerance) << x;
        EXPECT_NEAR(FormFactorMath::BallFactor(complex_t(x * x, 1e-300)).real(), closed, tolerance) << x;
    }
    // imaginary x: 3 (y cosh y - sinh y) / y^3
    const double y = 3.5;
    EXPECT_NEAR(FormFactorMath::BallFactor(-y * y), 3 * (y * std::cosh(y) - std::sinh(y)) / (y * y * y), 1e-14);
    // (the closed form itself loses a digit to cancellation at y = 0.5)
    EXPECT_NEAR(FormFactorMath::BallFactor(complex_t(-0.5 * 0.5, 0)).real(),
                3 * (0.5 * std::cosh(0.5) - std::sinh(0.5)) / (0.125), 5e-15);
}

TEST(FormFactorMath, SincAndSegmentIntegral)
{
    EXPECT_EQ(FormFactorMath::Sinc(0.0), 1.0);
    EXPECT_NEAR(FormFactorMath::Sinc(0.000999), std::sin(0.000999) / 0.000999, 1e-16);
    EXPECT_NEAR(FormFactorMath::Sinc(0.001001), std::sin(0.001001) / 0.001001, 1e-16);
    const complex_t z(2.0, -1.5);
    EXPECT_LT(std::abs(FormFactorMath::Sinc(z) - std::sin(z) / z), 1e-15);
    const complex_t small(1e-4, 2e-4);
    EXPECT_LT(std::abs(FormFactorMath::Sinc(small) - (1.0 - small * small / 6.0)), 1e-16);
    // integral of exp(i k z) over [0, h]
    const double h = 2.5;
    EXPECT_EQ(FormFactorMath::SegmentIntegral(0.0, h), complex_t(h));
    EXPECT_LT(std::abs(FormFactorMath::SegmentIntegral(1e-9, h) - complex_t(h, 1e-9 * h * h / 2)), 1e-15);
    for (const complex_t k : {complex_t(3.0), complex_t(-2.0, 0.4), complex_t(0.0, -1.0)}) {
        const complex_t expected = (std::exp(complex_t(0, 1) * k * h) - 1.0) / (complex_t(0, 1) * k);
        EXPECT_LT(std::abs(FormFactorMath::SegmentIntegral(k, h) - expected), 1e-14) << k;
    }
}

TEST(FormFactorMath, ExpDividedDifferences)
{
    const complex_t i(0, 1);
    // coincident nodes: exp[y, y] = e^y, exp[y, y, y] = e^y / 2
    for (const complex_t y : {complex_t(0.0), 3.0 * i, complex_t(-1.0, 0.5)}) {
        EXPECT_LT(std::abs(FormFactorMath::ExpDividedDifference(y, y) - std::exp(y)), 1e-15 * std::abs(std::exp(y)));
        EXPECT_LT(std::abs(FormFactorMath::ExpDividedDifference(y, y, y) - 0.5 * std::exp(y)),
                  1e-15 * std::abs(std::exp(y)));
    }
    // well-separated nodes: the explicit formula
    const complex_t y0 = 2.0 * i, y1 = -5.0 * i, y2 = complex_t(0.3, 9.0);
    const complex_t explicit_dd = std::exp(y0) / ((y0 - y1) * (y0 - y2)) + std::exp(y1) / ((y1 - y0) * (y1 - y2))
                                  + std::exp(y2) / ((y2 - y0) * (y2 - y1));
    EXPECT_LT(std::abs(FormFactorMath::ExpDividedDifference(y0, y1, y2) - explicit_dd), 1e-15);
    // symmetric in its nodes, and continuous where two nodes merge with a third far away
    EXPECT_LT(std::abs(FormFactorMath::ExpDividedDifference(y2, y0, y1) - explicit_dd), 1e-15);
    const complex_t far = 20.0 * i;
    const complex_t merged = FormFactorMath::ExpDividedDifference(i, i, far);
    const complex_t confluent = (FormFactorMath::ExpDividedDifference(i, far) - std::exp(i)) / (far - i);
    EXPECT_LT(std::abs(merged - confluent), 1e-16);
    EXPECT_LT(std::abs(FormFactorMath::ExpDividedDifference(i, i * (1.0 + 1e-12), far) - merged), 1e-13);
    // a cluster on the edge of the Taylor branch (spread just below and above 1)
    const complex_t a = FormFactorMath::ExpDividedDifference(0.0, 0.999999 * i, 0.5);
    const complex_t b = FormFactorMath::ExpDividedDifference(0.0, 1.000001 * i, 0.5);
    EXPECT_LT(std::abs(a - b), 1e-6);
}

TEST(FormFactorMath, GaussLegendreIntegratesPlaneWavesToRounding)
{
    // integral over [0, 1] of exp(i s k z) exp(i k z): the node count follows the phase, and
    // beyond the largest rule the interval is cut into panels
    double worst = 0;
    for (double phase = 0.01; phase < 400; phase *= 1.07)
        for (double damping : {0.0, 0.05, 0.3})
            for (double share : {0.0, 0.6}) {
                const complex_t k(phase, damping * phase);
                const double s = share * phase;
                const complex_t got = GaussLegendre::IntegrateWithPlaneWave(
                    0.0, 1.0, k, s, [&](double z) { return std::exp(complex_t(0, s * z)); });
                const complex_t expected = FormFactorMath::SegmentIntegral(k + s, 1.0);
                worst = std::max(worst, std::abs(got - expected) / std::max(1e-2, std::abs(expected)));
            }
    EXPECT_LT(worst, 1e-12);
    // an empty interval gives 0
    EXPECT_EQ(GaussLegendre::IntegrateWithPlaneWave(1.0, 1.0, complex_t(2.0), 0.0,
                                                    [](double) { return complex_t(1.0); }),
              complex_t(0.0));
}

} // namespace
