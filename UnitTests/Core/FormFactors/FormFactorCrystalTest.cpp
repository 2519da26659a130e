// The meso-crystal amplitude in reciprocal space against the direct sum over its particles.
#include "FormFactorBox.h"
#include "FormFactorCrystal.h"
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "FormFactorFullSphere.h"
#include "ISelectionRule.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

const complex_t i_unit(0.0, 1.0);
const Bin1DCVector at_zero{cvector_t(), cvector_t()}; // k_f = 0, so q = k_i

cvector_t realQ(double x, double y, double z)
{
    return cvector_t(complex_t(x), complex_t(y), complex_t(z));
}

complex_t phase(const cvector_t& q, const kvector_t& r)
{
    return std::exp(i_unit * (q.x * r.x + q.y * r.y + q.z * r.z));
}

// A cubic crystal (a = 10) of two kinds of spheres in a box of 50 x 50 x 50 centred on the z axis:
// 5 x 5 x 6 lattice sites, those of the bottom and top faces (z = 0 and z = 50) on the surface.
// Poisson's summation counts a site on the surface half, so the direct sum does the same; with
// that the two agree exactly at every reciprocal point and the reciprocal sum converges to the
// direct one everywhere as its cut-off grows.
struct CubicCrystal {
    const double a = 10.0;
    const Lattice lattice{kvector_t(a, 0, 0), kvector_t(0, a, 0), kvector_t(0, 0, a)};
    const FormFactorBox box{50, 50, 50};
    const FormFactorFullSphere big{2.0}, small{1.2};
    const std::vector<kvector_t> big_positions{kvector_t(1, 2, 0.5)};
    const std::vector<kvector_t> small_positions{kvector_t(5, 5, 5), kvector_t(5, 0, 7)};

    std::unique_ptr<FormFactorCrystal> reciprocal(double cut_off, double dw = 0.0) const
    {
        auto crystal = std::make_unique<FormFactorCrystal>(lattice, box, dw, cut_off);
        crystal->addBasisFormFactor(big.clone(), big_positions);
        crystal->addBasisFormFactor(small.clone(), small_positions);
        return crystal;
    }

    complex_t direct(const cvector_t& q) const
    {
        complex_t sites(0.0);
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j)
                for (int k = 0; k <= 5; ++k) {
                    const double weight = (k == 0 || k == 5) ? 0.5 : 1.0;
                    sites += weight * phase(q, kvector_t(i * a, j * a, k * a));
                }
        complex_t basis = big.evaluate_for_q(q) * phase(q, big_positions[0]);
        for (const kvector_t& r : small_positions)
            basis += small.evaluate_for_q(q) * phase(q, r);
        return sites * basis;
    }
};

TEST(FormFactorCrystal, EqualsTheDirectSumAtTheReciprocalPoints)
{
    const CubicCrystal c;
    const std::unique_ptr<FormFactorCrystal> crystal = c.reciprocal(0.0); // the default cut-off
    const double g = 2 * M_PI / c.a;
    EXPECT_NEAR(crystal->getReciprocalRadius(), g, 1e-15);
    for (int h = -1; h <= 2; ++h)
        for (int k = 0; k <= 1; ++k)
            for (int l = -1; l <= 3; ++l) {
                const cvector_t q = realQ(h * g, k * g, l * g);
                const complex_t expected = c.direct(q);
                const complex_t f = crystal->evaluate(q, at_zero, 0, 0);
                EXPECT_LT(std::abs(f - expected), 1e-10 * std::abs(c.direct(cvector_t())))
                    << "(" << h << ", " << k << ", " << l << "): " << f << " against " << expected;
            }
}

TEST(FormFactorCrystal, ConvergesToTheDirectSumBetweenThePoints)
{
    const CubicCrystal c;
    const double g = 2 * M_PI / c.a;
    const double peak = std::abs(c.direct(cvector_t()));
    const std::vector<cvector_t> qs = {realQ(0.5 * g, 0, 0), realQ(0.3 * g, 0.2 * g, 1.1 * g),
                                       realQ(g + 0.05, 0.01, 0.02), realQ(0.05, 0.0, 2 * g - 0.03),
                                       realQ(1.5 * g, 0.5 * g, 0.5 * g)};
    double previous = 1e300;
    for (double factor : {1.0, 2.0, 4.0, 8.0}) {
        const std::unique_ptr<FormFactorCrystal> crystal = c.reciprocal(factor * g);
        double worst = 0;
        for (const cvector_t& q : qs)
            worst = std::max(worst, std::abs(crystal->evaluate(q, at_zero, 0, 0) - c.direct(q)) / peak);
        EXPECT_LT(worst, 0.75 * previous) << "cut-off " << factor << " g";
        previous = worst;
        if (factor == 8.0) {
            EXPECT_LT(worst, 0.02);
        }
    }
}

// The crystal of the meso-crystal samples: three spheres per cell on a trigonal lattice with the
// rule -h + k + l = 0 (mod 3), cut by a cylinder of 4.5 layers. At an allowed reflection the
// amplitude is the number of cells V / V_cell times the basis amplitude, as the direct sum is up to
// the count of sites near the rim (the circle holds 199 sites against 197.4 cells of its area);
// at an extinct one both vanish.
TEST(FormFactorCrystal, TrigonalCrystalOfTheMesoCrystalSamples)
{
    const double a = 12.2, radius = 6.1;
    Lattice lattice = Lattice::createTrigonalLattice(a, 2.3 * a);
    lattice.setSelectionRule(new SimpleSelectionRule(-1, 1, 1, 3));
    const kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(), a3 = lattice.getBasisVectorC();
    const std::vector<kvector_t> positions = {kvector_t(), (2.0 * a1 + a2 + a3) * 0.3333333333333333,
                                              (a1 + 2.0 * a2 + 2.0 * a3) * 0.3333333333333333};
    const double height = 4.5 * 2.3 * a;
    const FormFactorCylinder outer(height, 90);
    const FormFactorFullSphere sphere(radius);
    FormFactorCrystal crystal(lattice, outer, 0.0);
    crystal.addBasisFormFactor(sphere.clone(), positions);

    auto direct = [&](const cvector_t& q) {
        complex_t sites(0.0);
        for (int i = -12; i <= 12; ++i)
            for (int j = -12; j <= 12; ++j)
                for (int k = 0; k <= 5; ++k) {
                    const kvector_t r = double(i) * a1 + double(j) * a2 + double(k) * a3;
                    if (r.x * r.x + r.y * r.y > 90.0 * 90.0 || r.z > height)
                        continue;
                    sites += (k == 0 ? 0.5 : 1.0) * phase(q, r);
                }
        complex_t basis(0.0);
        for (const kvector_t& r : positions)
            basis += phase(q, r);
        return sites * basis * sphere.evaluate_for_q(q);
    };
    kvector_t b1, b2, b3;
    lattice.getReciprocalLatticeBasis(b1, b2, b3);
    const double peak = std::abs(direct(cvector_t()));
    // allowed: (0, 0, 3), (1, 0, 1), (0, 1, -1); extinct: (0, 0, 1), (1, 0, 0)
    for (const auto& hkl : std::vector<std::vector<int>>{{0, 0, 3}, {1, 0, 1}, {0, 1, -1}}) {
        const kvector_t g = double(hkl[0]) * b1 + double(hkl[1]) * b2 + double(hkl[2]) * b3;
        const cvector_t q = realQ(g.x, g.y, g.z);
        const complex_t f = crystal.evaluate(q, at_zero, 0, 0), d = direct(q);
        EXPECT_NEAR(std::abs(f) / std::abs(d), 1.0, 0.02) << hkl[0] << hkl[1] << hkl[2];
        EXPECT_LT(std::abs(std::arg(f / d)), 0.05);
    }
    for (const auto& hkl : std::vector<std::vector<int>>{{0, 0, 1}, {1, 0, 0}}) {
        const kvector_t g = double(hkl[0]) * b1 + double(hkl[1]) * b2 + double(hkl[2]) * b3;
        const cvector_t q = realQ(g.x, g.y, g.z);
        EXPECT_LT(std::abs(crystal.evaluate(q, at_zero, 0, 0)), 1e-9 * peak);
        EXPECT_LT(std::abs(direct(q)), 1e-9 * peak);
    }
}

TEST(FormFactorCrystal, DebyeWallerContrastCopiesAndSizes)
{
    const CubicCrystal c;
    const double u2 = 0.8;
    const std::unique_ptr<FormFactorCrystal> still = c.reciprocal(0.0), shaken = c.reciprocal(0.0, u2);
    for (const cvector_t& q : {realQ(0.63, 0, 0), realQ(0.2, 0.1, 0.9)}) {
        const double q2 = std::norm(q.x) + std::norm(q.y) + std::norm(q.z);
        const complex_t ratio = shaken->evaluate(q, at_zero, 0, 0) / still->evaluate(q, at_zero, 0, 0);
        EXPECT_NEAR(ratio.real(), std::exp(-0.5 * q2 * u2), 1e-14);
        EXPECT_NEAR(ratio.imag(), 0.0, 1e-14);
    }
    // a clone evaluates alike
    std::unique_ptr<FormFactorCrystal> copy(shaken->clone());
    EXPECT_EQ(copy->evaluate(realQ(0.2, 0.1, 0.9), at_zero, 0, 0),
              shaken->evaluate(realQ(0.2, 0.1, 0.9), at_zero, 0, 0));
    // volume, height and radius are those of the outer shape
    EXPECT_DOUBLE_EQ(shaken->getVolume(), 50.0 * 50.0 * 50.0);
    EXPECT_DOUBLE_EQ(shaken->getHeight(), 50.0);
    EXPECT_DOUBLE_EQ(shaken->getRadius(), 25.0);
    EXPECT_EQ(shaken->getNumberOfBasisFormFactors(), 2u);

    // the ambient index reaches the contrast of the basis particles
    const complex_t n(0.999985, 1.3e-6), m(0.99999, 1e-8);
    FormFactorCrystal crystal(c.lattice, c.box, 0.0);
    crystal.addBasisFormFactor(new FormFactorDecoratorRefractiveIndex(c.big.clone(), n), c.big_positions);
    const cvector_t q = realQ(0.63, 0, 0);
    const complex_t before = crystal.evaluate(q, at_zero, 0, 0);
    crystal.setAmbientRefractiveIndex(m);
    const complex_t after = crystal.evaluate(q, at_zero, 0, 0);
    EXPECT_LT(std::abs(after / before - (m * m - n * n) / (1.0 - n * n)), 1e-12);

    EXPECT_THROW(crystal.addBasisFormFactor(nullptr, c.big_positions), Exceptions::NullPointerException);
    EXPECT_THROW(FormFactorCrystal(c.lattice, c.box, -1.0), Exceptions::LogicErrorException);
}

} // namespace

namespace {

//! The fraction of a Gaussian of standard deviation s centred at x that falls into [lo, hi].
double gaussianShare(double x, double lo, double hi, double s)
{
    return 0.5 * (std::erf((hi - x) / (std::sqrt(2.0) * s)) - std::erf((lo - x) / (std::sqrt(2.0) * s)));
}

} // namespace

// A handful of particles: a trigonal crystal (two spheres per cell, thermal displacement u^2)
// cut by a box of about six cells whose faces are blurred by the Debye-Waller damping of the box,
// exp(-q_z^2 h - q_par^2 r). In real space that damping is the box convolved with Gaussians of
// variance 2 h and 2 r, so the direct sum gives every cell's particles the share of its site in
// the blurred box. The blur makes the reciprocal sum converge within a few reciprocal vectors:
// the two routes agree to 1e-6 everywhere, on and between the reciprocal points, with the plain
// evaluation and with the one that shares its parts.
TEST(FormFactorCrystal, EqualsTheDirectSumOverAHandfulOfParticles)
{
    const double a = 4.0, c = 6.0, length = 8.0, width = 7.0, height = 9.0, s = 1.6, u2 = 0.05;
    const Lattice lattice = Lattice::createTrigonalLattice(a, c);
    const kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(), a3 = lattice.getBasisVectorC();
    const FormFactorFullSphere big(0.8), small(0.5);
    const std::vector<kvector_t> big_at = {kvector_t()}, small_at = {0.5 * (a1 + a2 + a3)};
    const FormFactorDecoratorDebyeWaller blurred_box(new FormFactorBox(length, width, height), s * s / 2, s * s / 2);

    auto direct = [&](const cvector_t& q) {
        complex_t sites(0.0);
        for (int i = -12; i <= 12; ++i)
            for (int j = -12; j <= 12; ++j)
                for (int k = -8; k <= 10; ++k) {
                    const kvector_t r = double(i) * a1 + double(j) * a2 + double(k) * a3;
                    const double share = gaussianShare(r.x, -length / 2, length / 2, s)
                                         * gaussianShare(r.y, -width / 2, width / 2, s)
                                         * gaussianShare(r.z, 0.0, height, s);
                    if (share > 1e-18)
                        sites += share * phase(q, r);
                }
        const complex_t basis = big.evaluate_for_q(q) * phase(q, big_at[0])
                                + small.evaluate_for_q(q) * phase(q, small_at[0]);
        const double q2 = std::norm(q.x) + std::norm(q.y) + std::norm(q.z);
        return sites * basis * std::exp(-0.5 * q2 * u2);
    };

    const double peak = std::abs(direct(cvector_t()));
    for (bool sharing : {true, false}) {
        FormFactorCrystal crystal(lattice, blurred_box, u2, 6.0);
        crystal.setSharingEnabled(sharing);
        crystal.addBasisFormFactor(big.clone(), big_at);
        crystal.addBasisFormFactor(small.clone(), small_at);
        for (double qx : {-1.7, -0.6, 0.0, 0.35, 1.2, 2.3})
            for (double qy : {-1.1, 0.25, 0.9, 1.81})
                for (double qz : {-1.3, 0.0, 0.52, 1.0472, 2.1}) {
                    const cvector_t q = realQ(qx, qy, qz);
                    const complex_t d = direct(q);
                    const complex_t f = crystal.evaluate(q, at_zero, 0, 0);
                    EXPECT_LT(std::abs(f - d), 1e-6 * std::abs(d))
                        << "sharing " << sharing << ", q = (" << qx << ", " << qy << ", " << qz
                        << "): " << f << " against " << d << " (peak " << peak << ")";
                }
    }
}
