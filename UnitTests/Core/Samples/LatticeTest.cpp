// Lattices, reciprocal lattices and selection rules: the trigonal lattice of the meso-crystals,
// the points near a wave vector, and the extinctions of its rhombohedral basis.
#include "ISelectionRule.h"
#include "Lattice.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

// Coefficients (-1, 1, 1) with modulus 3 select h, k, l when -h + k + l leaves no remainder: (2,
// 1, 1) sums to 0 and passes, (1, 1, 1) sums to 1 and fails.
TEST(SelectionRuleTest, RemaindersOfTheSum)
{
    SimpleSelectionRule rule(-1, 1, 1, 3);
    EXPECT_TRUE(rule.coordinateSelected(Coordinate3D<int>(0, 0, 0)));
    EXPECT_TRUE(rule.coordinateSelected(Coordinate3D<int>(2, 1, 1)));
    EXPECT_FALSE(rule.coordinateSelected(Coordinate3D<int>(1, 1, 1)));
    // The sum is -3. C++ remainders take the sign of the dividend, so comparing with zero is the
    // form of the test that also holds for negative sums.
    EXPECT_TRUE(rule.coordinateSelected(Coordinate3D<int>(1, 1, -3)));
    ISelectionRule* copy = rule.clone();
    EXPECT_FALSE(copy->coordinateSelected(Coordinate3D<int>(1, 1, 1)));
    delete copy;
    // Sums beyond 32 bits do not overflow.
    SimpleSelectionRule big(2147483647, 2147483647, 0, 2);
    // The sum is 2 * 2147483647 = 4294967294, which is even but too large for a 32-bit int.
    EXPECT_TRUE(big.coordinateSelected(Coordinate3D<int>(1, 1, 0)));
    EXPECT_THROW(SimpleSelectionRule(1, 1, 1, 0), Exceptions::LogicErrorException);
}

TEST(LatticeTest, TrigonalVectorsAndReciprocalBasis)
{
    Lattice lattice = Lattice::createTrigonalLattice(12.2, 28.06);
    kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(), a3 = lattice.getBasisVectorC();
    EXPECT_NEAR(a1.mag(), 12.2, 1e-12);
    EXPECT_NEAR(a2.mag(), 12.2, 1e-12);
    // The dot product over the squared length is cos(120 degrees) = -0.5.
    EXPECT_NEAR(std::acos(a1.dot(a2) / (12.2 * 12.2)), 2 * M_PI / 3, 1e-12);
    EXPECT_EQ(a3, kvector_t(0, 0, 28.06));
    // The base is a rhombus of area a * a * sin(120 degrees), multiplied by the height c.
    EXPECT_NEAR(lattice.getVolume(), 12.2 * 12.2 * std::sqrt(3.0) / 2 * 28.06, 1e-9);
    kvector_t b[3];
    lattice.getReciprocalLatticeBasis(b[0], b[1], b[2]);
    const kvector_t a[3] = {a1, a2, a3};
    // The reciprocal vectors include the factor 2 pi, so a phase g.r is in radians without further
    // scaling.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(a[i].dot(b[j]), i == j ? 2 * M_PI : 0.0, 1e-12) << i << " " << j;
    EXPECT_THROW(Lattice::createTrigonalLattice(0, 1), Exceptions::LogicErrorException);
    // Parallel vectors span no volume, so no reciprocal basis exists for them.
    EXPECT_THROW(Lattice(a1, 2.0 * a1, a3), Exceptions::LogicErrorException);
}

TEST(LatticeTest, ReciprocalPointsNearQAreCompleteAndRespectTheRule)
{
    Lattice lattice = Lattice::createTrigonalLattice(10.8, 24.84);
    kvector_t b1, b2, b3;
    lattice.getReciprocalLatticeBasis(b1, b2, b3);
    kvector_t q(0.3, -0.2, 0.5);
    const double radius = 1.2;
    // Brute force over a generous box.
    size_t expected = 0, expected_selected = 0;
    // |q| is about 0.62, so accepted points have |g| below 1.82. That limits h and k to about 3
    // and l to about 7, well inside the box.
    for (int h = -30; h <= 30; ++h)
        for (int k = -30; k <= 30; ++k)
            for (int l = -30; l <= 30; ++l) {
                kvector_t g = double(h) * b1 + double(k) * b2 + double(l) * b3;
                // The limit is inclusive, and the lattice's own search has to count points in the
                // same way.
                if ((g - q).mag() <= radius) {
                    ++expected;
                    if ((-h + k + l) % 3 == 0)
                        ++expected_selected;
                }
            }
    EXPECT_EQ(lattice.getReciprocalLatticeVectorsWithinRadius(q, radius).size(), expected);
    Lattice with_rule(lattice);
    with_rule.setSelectionRule(new SimpleSelectionRule(-1, 1, 1, 3));
    Lattice copied = with_rule;
    // Each lattice needs its own rule object; the query on the copy then shows that the copied
    // rule is also applied.
    EXPECT_NE(copied.getSelectionRule(), with_rule.getSelectionRule());
    EXPECT_EQ(copied.getReciprocalLatticeVectorsWithinRadius(q, radius).size(), expected_selected);
    // Guards against a comparison that would pass because hardly any points were found.
    EXPECT_GT(expected_selected, 10u);
    Coordinate3D<int> nearest = lattice.getNearestReciprocalLatticeVectorCoordinates(2.0 * b1 - b3);
    EXPECT_EQ(nearest.x, 2);
    EXPECT_EQ(nearest.y, 0);
    EXPECT_EQ(nearest.z, -1);
}

TEST(LatticeTest, RuleRemovesExactlyTheExtinctionsOfTheRhombohedralBasis)
{
    // The basis (0,0,0), (2a1 + a2 + a3)/3, (a1 + 2a2 + 2a3)/3 has the structure factor 3 where
    // -h + k + l is a multiple of 3 and 0 elsewhere.
    Lattice lattice = Lattice::createTrigonalLattice(10.8, 24.84);
    kvector_t a1 = lattice.getBasisVectorA(), a2 = lattice.getBasisVectorB(), a3 = lattice.getBasisVectorC();
    // The phases are 2 pi (2h + k + l)/3 and 2 pi (h + 2k + 2l)/3. Modulo 3 these sums equal n and
    // 2n with n = -h + k + l. For (1, 0, 0) the three terms cancel; for (1, 1, 0) they add up to
    // 3.
    const kvector_t basis[3] = {kvector_t(0, 0, 0), (2.0 * a1 + a2 + a3) * 0.3333333333333333,
                                (a1 + 2.0 * a2 + 2.0 * a3) * 0.3333333333333333};
    kvector_t b1, b2, b3;
    lattice.getReciprocalLatticeBasis(b1, b2, b3);
    SimpleSelectionRule rule(-1, 1, 1, 3);
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l) {
                kvector_t g = double(h) * b1 + double(k) * b2 + double(l) * b3;
                std::complex<double> f = 0;
                for (const kvector_t& r : basis)
                    f += std::exp(std::complex<double>(0, g.dot(r)));
                bool selected = rule.coordinateSelected(Coordinate3D<int>(h, k, l));
                EXPECT_NEAR(std::abs(f), selected ? 3.0 : 0.0, 1e-9) << h << k << l;
            }
}
