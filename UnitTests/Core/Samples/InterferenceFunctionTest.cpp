// Interference functions against their analytic limits: S -> 1 far from the peaks, peaks at the
// reciprocal lattice, the closed form and the series of the 1D paracrystal, the Brillouin-zone
// mean of the lattice sum.
#include "FTDistributions.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "InterferenceFunction2DLattice.h"
#include "InterferenceFunction2DParaCrystal.h"
#include "InterferenceFunctionNone.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace {
cvector_t qInPlane(double qx, double qy)
{
    return cvector_t(complex_t(qx, 0), complex_t(qy, 0), complex_t(0.1, 0));
}
} // namespace

TEST(InterferenceFunctionNoneTest, IsOneEverywhereAndPrintsItsName)
{
    InterferenceFunctionNone none;
    EXPECT_EQ(none.evaluate(cvector_t()), 1.0);
    EXPECT_EQ(none.evaluate(cvector_t(complex_t(1, 50), complex_t(0, -90), complex_t(3, 1e3))), 1.0);
    EXPECT_EQ(none.getKappa(), 0.0);
    std::unique_ptr<InterferenceFunctionNone> copy(none.clone());
    EXPECT_NE(copy.get(), &none);
    EXPECT_EQ(copy->getName(), "InterferenceFunctionNone");
    EXPECT_TRUE(copy->getParameterPool()->empty());
    EXPECT_EQ(copy->getCompositeSample(), nullptr);
    EXPECT_EQ(copy->createDWBASimulation(), nullptr);
    std::ostringstream expected, out;
    expected << "InterferenceFunctionNone " << static_cast<const void*>(&none) << " ";
    out << none;
    EXPECT_EQ(out.str(), expected.str());
}

TEST(InterferenceFunction1DParaCrystalTest, MatchesClosedFormAndSeries)
{
    const double D = 20, w = 7, L = 1000;
    InterferenceFunction1DParaCrystal para(D, w, L);
    for (double q : {0.0, 0.01, 0.1, 0.2, 2 * M_PI / D, 0.5, 1.3}) {
        // Closed form (1 - |Phi|^2) / |1 - Phi|^2 and the series 1 + 2 Re sum Phi^n.
        complex_t phi = std::exp(complex_t(-0.5 * q * q * w * w - D / L, q * D));
        double closed = (1.0 - std::norm(phi)) / std::norm(1.0 - phi);
        double series = 1.0;
        complex_t power = 1.0;
        for (int n = 1; n < 200000 && std::abs(power) > 1e-18; ++n) {
            power *= phi;
            series += 2.0 * power.real();
        }
        double s = para.evaluate(qInPlane(q * 0.6, q * 0.8));
        EXPECT_NEAR(s, closed, 1e-9 * closed) << "q = " << q;
        EXPECT_NEAR(s, series, 1e-7 * closed) << "q = " << q;
        EXPECT_EQ(para.FTGaussianCorrLength(q), phi);
    }
    // Far from the peaks, where the spacings have lost all order: S -> 1.
    EXPECT_NEAR(para.evaluate(qInPlane(3.0, 0)), 1.0, 1e-12);
    // Forward limit (1 + e^-D/L)/(1 - e^-D/L).
    double e = std::exp(-D / L);
    EXPECT_NEAR(para.evaluate(qInPlane(0, 0)), (1 + e) / (1 - e), 1e-6);
}

TEST(InterferenceFunction1DParaCrystalTest, FirstPeakNearReciprocalDistanceAndKappa)
{
    InterferenceFunction1DParaCrystal para(15, 1, 1e7);
    para.m_kappa = 4.02698;
    EXPECT_EQ(para.getKappa(), 4.02698);
    std::unique_ptr<InterferenceFunction1DParaCrystal> copy(para.clone());
    EXPECT_EQ(copy->getKappa(), 4.02698);
    double best_q = 0, best = 0;
    for (double q = 0.2; q < 0.6; q += 1e-4) {
        double s = copy->evaluate(qInPlane(q, 0));
        if (s > best) {
            best = s;
            best_q = q;
        }
    }
    EXPECT_NEAR(best_q, 2 * M_PI / 15, 0.01);
    EXPECT_GT(best, 10.0);
}

TEST(InterferenceFunction1DParaCrystalTest, RefusesBadValues)
{
    EXPECT_THROW(InterferenceFunction1DParaCrystal(0, 1, 10), Exceptions::LogicErrorException);
    EXPECT_THROW(InterferenceFunction1DParaCrystal(20, -1, 10), Exceptions::LogicErrorException);
    EXPECT_THROW(InterferenceFunction1DParaCrystal(20, 1, std::nan("")), Exceptions::LogicErrorException);
    InterferenceFunction1DParaCrystal para(20, 7, 1000);
    std::unique_ptr<ParameterPool> tree(para.createParameterTree());
    tree->setParameterValue("/InterferenceFunction1DParaCrystal/width", -3);
    EXPECT_THROW(para.evaluate(qInPlane(0.1, 0)), Exceptions::LogicErrorException);
}

TEST(InterferenceFunction2DParaCrystalTest, ProductOfOneDimensionalParacrystals)
{
    // A square paracrystal without spread along y for the first vector and x for the second:
    // along qx the second factor has no phase and no spread, the first is a 1D paracrystal.
    InterferenceFunction2DParaCrystal para(10, 10, M_PI / 2, 0, 1000);
    FTDistribution2DCauchy cauchy(0.5, 2.0);
    para.setProbabilityDistributions(cauchy, cauchy);
    for (double qx : {0.05, 0.3, 2 * M_PI / 10, 1.0}) {
        double p1 = std::pow(1 + qx * qx * 0.25, -1.5); // along a1: first axis, length 0.5
        double p2 = std::pow(1 + qx * qx * 4.0, -1.5);  // across a2: second axis, length 2
        complex_t phi1 = p1 * std::exp(complex_t(-10.0 / 1000, qx * 10));
        complex_t phi2 = p2 * std::exp(complex_t(-10.0 / 1000, 0));
        double s1 = (1 - std::norm(phi1)) / std::norm(1.0 - phi1);
        double s2 = (1 - std::norm(phi2)) / std::norm(1.0 - phi2);
        EXPECT_NEAR(para.evaluate(qInPlane(qx, 0)), s1 * s2, 1e-9 * s1 * s2) << "qx = " << qx;
    }
    EXPECT_NEAR(para.getParticleDensity(), 0.01, 1e-15);
}

TEST(InterferenceFunction2DParaCrystalTest, HexagonalPeaksAtReciprocalVectorsAndFarLimit)
{
    std::unique_ptr<InterferenceFunction2DParaCrystal> hex(
        InterferenceFunction2DParaCrystal::createHexagonal(20, 0, 20000, 20000));
    FTDistribution2DCauchy cauchy(1, 1);
    hex->setProbabilityDistributions(cauchy, cauchy);
    EXPECT_EQ(hex->m_domain_size_1, 20000);
    EXPECT_NEAR(hex->getAlphaLattice(), 2 * M_PI / 3, 1e-15);
    // b1 of a1 = (20, 0), a2 = 20 (cos 120, sin 120): (2 pi / 20) (1, 1/sqrt 3).
    double b = 2 * M_PI / 20;
    double at_peak = hex->evaluate(qInPlane(b, b / std::sqrt(3.0)));
    double off_peak = hex->evaluate(qInPlane(0.6 * b, 0.6 * b / std::sqrt(3.0)));
    EXPECT_GT(at_peak, 20 * off_peak);
    // Far out the Cauchy spread washes the order out.
    EXPECT_NEAR(hex->evaluate(qInPlane(40, 25)), 1.0, 1e-3);
    // Domain sizes keep the forward peak finite: about N1 * N2 = 1000 * 1000.
    double forward = hex->evaluate(qInPlane(0, 0));
    EXPECT_NEAR(forward, 1e6, 1e3);
}

TEST(InterferenceFunction2DParaCrystalTest, CopiesAreDeepAndBadValuesRefused)
{
    InterferenceFunction2DParaCrystal para(10, 10, M_PI / 2, 0, 0);
    para.m_domain_size_1 = 20000;
    para.m_domain_size_2 = 20000;
    FTDistribution2DCauchy cauchy(0.5, 2.0);
    para.setProbabilityDistributions(cauchy, cauchy);
    std::unique_ptr<InterferenceFunction2DParaCrystal> copy(para.clone());
    EXPECT_NE(copy->getProbabilityDistribution(0), para.getProbabilityDistribution(0));
    EXPECT_EQ(copy->evaluate(qInPlane(0.3, 0.2)), para.evaluate(qInPlane(0.3, 0.2)));
    EXPECT_THROW(InterferenceFunction2DParaCrystal(10, -1, M_PI / 2), Exceptions::LogicErrorException);
    EXPECT_THROW(InterferenceFunction2DParaCrystal(10, 10, 0), Exceptions::LogicErrorException);
    para.m_domain_size_1 = -5;
    EXPECT_THROW(para.evaluate(qInPlane(0.3, 0.2)), Exceptions::LogicErrorException);
}

namespace {
Lattice2DIFParameters squareLattice(double xi)
{
    Lattice2DIFParameters p;
    p.m_length_1 = 10;
    p.m_length_2 = 10;
    p.m_angle = M_PI / 2;
    p.m_xi = xi;
    p.m_domain_size_1 = 20000;
    p.m_domain_size_2 = 20000;
    p.m_corr_length_1 = 300 / (2 * M_PI);
    p.m_corr_length_2 = 100 / (2 * M_PI);
    return p;
}
} // namespace

TEST(InterferenceFunction2DLatticeTest, PeaksAtReciprocalVectorsOfTheTurnedLattice)
{
    const double xi = 30 * M_PI / 180;
    InterferenceFunction2DLattice lattice(squareLattice(xi));
    FTDistribution2DCauchy decay(300 / (2 * M_PI), 100 / (2 * M_PI));
    decay.m_gamma = xi;
    lattice.setProbabilityDistribution(decay);
    const double b = 2 * M_PI / 10;
    // b1 along (cos xi, sin xi): the peak height is 2 pi l1 l2 / A plus a small background.
    double expected_peak = 2 * M_PI * (300 / (2 * M_PI)) * (100 / (2 * M_PI)) / 100.0;
    double peak = lattice.evaluate(qInPlane(b * std::cos(xi), b * std::sin(xi)));
    EXPECT_NEAR(peak, expected_peak, 0.05 * expected_peak);
    double unturned = lattice.evaluate(qInPlane(b, 0));
    EXPECT_LT(unturned, 0.05 * peak);
    EXPECT_NEAR(lattice.getParticleDensity(), 0.01, 1e-15);
}

TEST(InterferenceFunction2DLatticeTest, MeanOverBrillouinZoneIsOne)
{
    // The lattice sum of w(R) e^{iqR} averages to w(0) = 1 over a zone.
    InterferenceFunction2DLattice lattice(squareLattice(0));
    FTDistribution2DCauchy decay(8.0, 5.0);
    lattice.setProbabilityDistribution(decay);
    const double b = 2 * M_PI / 10;
    const int n = 60;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            sum += lattice.evaluate(qInPlane(b * (i + 0.5) / n, b * (j + 0.5) / n));
    EXPECT_NEAR(sum / (n * n), 1.0, 0.01);
}

TEST(InterferenceFunction2DLatticeTest, DefaultDecayFromRecordAndBadValues)
{
    InterferenceFunction2DLattice lattice(squareLattice(0));
    InterferenceFunction2DLattice with_pdf(squareLattice(0));
    with_pdf.setProbabilityDistribution(FTDistribution2DCauchy(300 / (2 * M_PI), 100 / (2 * M_PI)));
    for (double q : {0.0, 0.2, 0.628, 1.1})
        EXPECT_DOUBLE_EQ(lattice.evaluate(qInPlane(q, 0.3 * q)), with_pdf.evaluate(qInPlane(q, 0.3 * q)));
    Lattice2DIFParameters bad = squareLattice(0);
    bad.m_length_2 = 0;
    EXPECT_THROW(InterferenceFunction2DLattice lattice_bad(bad), Exceptions::LogicErrorException);
    std::unique_ptr<InterferenceFunction2DLattice> copy(with_pdf.clone());
    EXPECT_NE(copy->getProbabilityDistribution(), with_pdf.getProbabilityDistribution());
}

namespace {
struct LatticeCase {
    std::string label;
    double length_1, length_2, angle, xi;
    double l1, l2, gamma; //!< Cauchy decay lengths and angle
};

//! The real-space lattice sum S(q) = sum_R exp(-|R|_l) cos(q.R) in long double, over every site
//! whose decay exceeds e^-42.
double bruteForceLatticeSum(const LatticeCase& c, double qx, double qy)
{
    typedef long double real;
    const real a1x = c.length_1 * std::cos((real)c.xi), a1y = c.length_1 * std::sin((real)c.xi);
    const real a2x = c.length_2 * std::cos((real)c.xi + c.angle);
    const real a2y = c.length_2 * std::sin((real)c.xi + c.angle);
    const real cg = std::cos((real)c.gamma), sg = std::sin((real)c.gamma);
    const real cut = 42.0L;
    // n_i = b_i.R / 2 pi, |b_i| = L_j / |det|, |R| <= cut max(l)
    const real det = std::fabs(a1x * a2y - a1y * a2x);
    const real reach = cut * std::max(c.l1, c.l2);
    const long n1 = long(reach * c.length_2 / det) + 1, n2 = long(reach * c.length_1 / det) + 1;
    real sum = 0.0L;
    for (long i = -n1; i <= n1; ++i)
        for (long j = -n2; j <= n2; ++j) {
            const real x = i * a1x + j * a2x, y = i * a1y + j * a2y;
            const real u = (cg * x + sg * y) / c.l1, v = (-sg * x + cg * y) / c.l2;
            const real r = std::sqrt(u * u + v * v);
            if (r > cut)
                continue;
            sum += std::exp(-r) * std::cos(qx * x + qy * y);
        }
    return double(sum);
}
} // namespace

// The lattice sum is converged everywhere: between the rods, where the peaks' far tails decide
// it, on the rods, and next to q = 0, for square, hexagonal, centred rectangular and turned
// lattices under Cauchy decays along and across the lattice.
TEST(InterferenceFunction2DLatticeTest, EqualsTheRealSpaceSumEverywhere)
{
    const double deg = M_PI / 180;
    const double l_long = 300 / (2 * M_PI), l_short = 100 / (2 * M_PI);
    const std::vector<LatticeCase> cases = {
        {"square", 10, 10, 90 * deg, 0, l_long, l_short, 0},
        {"square turned 30 deg with its decay", 10, 10, 90 * deg, 30 * deg, l_long, l_short, 30 * deg},
        {"square turned 120 deg under a fixed decay", 10, 10, 90 * deg, 120 * deg, l_long, l_short, 0},
        {"hexagonal", 20, 20, 120 * deg, 0, 40, 40, 0},
        {"hexagonal, decay at 17 deg", 20, 20, 120 * deg, 0, 60, 12, 17 * deg},
        {"centred rectangular", 10, std::hypot(5.0, 8.0), std::atan2(8.0, 5.0), 0, 25, 8, 0},
        {"short decay", 10, 10, 90 * deg, 0, 3, 1.5, 0},
    };
    for (const LatticeCase& c : cases) {
        Lattice2DIFParameters p;
        p.m_length_1 = c.length_1;
        p.m_length_2 = c.length_2;
        p.m_angle = c.angle;
        p.m_xi = c.xi;
        p.m_domain_size_1 = p.m_domain_size_2 = 20000;
        p.m_corr_length_1 = c.l1;
        p.m_corr_length_2 = c.l2;
        InterferenceFunction2DLattice lattice(p);
        FTDistribution2DCauchy decay(c.l1, c.l2);
        decay.m_gamma = c.gamma;
        lattice.setProbabilityDistribution(decay);
        // the first reciprocal vector, for points on a rod
        const double det = c.length_1 * c.length_2 * std::sin(c.angle);
        const double a2x = c.length_2 * std::cos(c.xi + c.angle), a2y = c.length_2 * std::sin(c.xi + c.angle);
        const double b1x = 2 * M_PI * a2y / det, b1y = -2 * M_PI * a2x / det;
        const double qs[][2] = {
            {0.0, -0.31}, {0.013, 0.31}, {0.02, 0.9}, {-0.4, 1.37}, {0.25, -0.17}, {1.9, 2.2}, // between
            {b1x, b1y}, {2 * b1x, 2 * b1y}, {b1x + 1e-4, b1y},                               // on a rod
            {0.0, 0.0}, {1e-7, 0.0}, {0.0, 3e-6}, {2e-4, -1e-4},                               // near 0
        };
        for (const auto& q : qs) {
            const double expected = bruteForceLatticeSum(c, q[0], q[1]);
            const double value = lattice.evaluate(qInPlane(q[0], q[1]));
            EXPECT_LT(std::fabs(value - expected), 1e-10 * std::fabs(expected))
                << c.label << " at q = (" << q[0] << ", " << q[1] << "): " << value << " against "
                << expected;
        }
    }
}

// A finite paracrystal of N cells along each lattice vector is the sum
namespace {
//! 1 + 2 Re sum_{k=1}^{n-1} (1 - k/n) phi^k, term by term in long double.
long double finiteChainSum(std::complex<long double> phi, long n)
{
    std::complex<long double> power(1.0L), sum(0.0L);
    for (long k = 1; k < n; ++k) {
        power *= phi;
        sum += (1.0L - static_cast<long double>(k) / n) * power;
    }
    return 1.0L + 2.0L * sum.real();
}
} // namespace

// 1 + 2 Re sum_{n=1}^{N-1} (1 - n/N) Phi^n per vector; its closed form keeps all digits down to
// q -> 0, where the sum tends to N.
TEST(InterferenceFunction2DParaCrystalTest, FiniteDomainsEqualTheDirectSumDownToZero)
{
    typedef long double real;
    const double length = 10, domain = 20000, w_x = 0.5, w_y = 2.0;
    InterferenceFunction2DParaCrystal para(length, length, M_PI / 2, 0, 0);
    para.setDomainSizes(domain, domain);
    FTDistribution2DCauchy cauchy(w_x, w_y);
    para.setProbabilityDistributions(cauchy, cauchy);
    const long n = long(domain / length);
    auto direct = [&](double qx, double qy) {
        real product = 1.0L;
        for (int i = 0; i < 2; ++i) {
            const real angle = i == 0 ? 0.0L : real(M_PI / 2);
            const real c = std::cos(angle), s = std::sin(angle);
            const real q1 = c * qx + s * qy, q2 = -s * qx + c * qy;
            const real p = std::pow(1.0L + q1 * q1 * w_x * w_x + q2 * q2 * w_y * w_y, -1.5L);
            const std::complex<real> phi = p * std::exp(std::complex<real>(0.0L, length * (c * qx + s * qy)));
            product *= finiteChainSum(phi, n);
        }
        return double(product);
    };
    // along a lattice vector the other factor sees only the decay: Phi = 1 - O(q^2)
    for (double direction : {0.0, 0.5, M_PI / 2})
        for (double q : {1e-10, 1e-8, 3e-7, 1e-5, 4e-5, 1.5e-4, 3.2e-4, 1e-3, 0.03, 0.3,
                         2 * M_PI / length, 1.7}) {
            const double qx = q * std::cos(direction), qy = q * std::sin(direction);
            const double expected = direct(qx, qy);
            EXPECT_LT(std::fabs(para.evaluate(qInPlane(qx, qy)) - expected), 1e-12 * expected)
                << "at q = (" << qx << ", " << qy << "): " << para.evaluate(qInPlane(qx, qy))
                << " against " << expected;
        }
}

// Next to the peaks of a nearly perfect finite paracrystal every cell scatters almost in phase:
// Phi^n is close to 1 for all n < N and the sum nears N. The closed form must keep its digits
// there at every order of the peak, not only at q = 0, whatever the disorder and the damping.
TEST(InterferenceFunction2DParaCrystalTest, FiniteDomainsKeepTheirDigitsNextToEveryPeak)
{
    typedef long double real;
    const double length = 8; // q.a = 8 q exactly
    const long n = 1000;
    auto direct = [&](double qx, double w, double damping_length) {
        // Along a_1; the second factor sees the decay and a phase of cos(pi/2) q length.
        real product = 1.0L;
        for (int i = 0; i < 2; ++i) {
            const real c = i == 0 ? 1.0L : real(std::cos(M_PI / 2));
            const real s = i == 0 ? 0.0L : real(std::sin(M_PI / 2));
            const real q1 = c * qx, q2 = -s * qx;
            const real p = std::pow(1.0L + q1 * q1 * w * w + q2 * q2 * w * w, -1.5L);
            const real damping = damping_length > 0 ? length / real(damping_length) : 0.0L;
            const std::complex<real> phi =
                p * std::exp(std::complex<real>(-damping, real(length) * (c * qx)));
            product *= finiteChainSum(phi, n);
        }
        return double(product);
    };
    for (double w : {0.0, 1e-7, 1e-4})
        for (double damping_length : {0.0, 1e7, 1e4})
            for (int order : {1, 3, 40})
                for (double offset : {0.0, 1e-11, 1e-8, 1e-6, 1e-4, 3e-3, 0.2}) {
                    InterferenceFunction2DParaCrystal para(length, length, M_PI / 2, 0, damping_length);
                    para.setDomainSizes(length * n, length * n);
                    FTDistribution2DCauchy cauchy(w, w);
                    para.setProbabilityDistributions(cauchy, cauchy);
                    const double qx = (2 * M_PI * order + offset) / length;
                    const double expected = direct(qx, w, damping_length);
                    const double found = para.evaluate(qInPlane(qx, 0));
                    EXPECT_LT(std::fabs(found - expected), 1e-12 * std::max(1.0, expected))
                        << "w " << w << ", damping length " << damping_length << ", peak " << order
                        << ", offset " << offset << ": " << found << " against " << expected;
                }
}
