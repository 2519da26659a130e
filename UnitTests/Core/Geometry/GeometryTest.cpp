/*
 * Checks vector arithmetic, the mid point of a bin, and rotations and inverses against values
 * worked out by hand. Results that binary floating point holds exactly are compared with
 * EXPECT_EQ, while those that pass through a sine, a cosine of pi/2 or an inverse are compared
 * within a tolerance.
 */
#include "Bin1DCVector.h"
#include "Coordinate3D.h"
#include "Exceptions.h"
#include "Transform3D.h"

#include <gtest/gtest.h>

#include <sstream>

using Geometry::BasicVector3D;
typedef std::complex<double> complex_t;
typedef BasicVector3D<double> RVec;
typedef BasicVector3D<complex_t> CVec;

namespace {

// The tolerance is absolute and applies per component, so the default suits components of order
// one.
void expectNear(const RVec& expected, const RVec& actual, double tol = 1e-14)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

} // namespace

TEST(BasicVector3D, DefaultIsZeroAndArithmeticIsComponentWise)
{
    EXPECT_EQ(RVec(0, 0, 0), RVec());
    EXPECT_EQ(CVec(0.0, 0.0, 0.0), CVec());

    CVec a(complex_t(1, 2), 3.0, complex_t(0, -1));
    CVec b(complex_t(0.5, 0), complex_t(0, 1), 2.0);
    EXPECT_EQ(CVec(complex_t(1.5, 2), complex_t(3, 1), complex_t(2, -1)), a + b);
    EXPECT_EQ(CVec(complex_t(0.5, 2), complex_t(3, -1), complex_t(-2, -1)), a - b);

    RVec a1(1, 0, 0), a2(0, 2, 0), a3(0, 0, 3);
    // The sum before halving is (2, 2, 3), and halving is exact in binary, so equality can be
    // asked for.
    RVec basis = (2 * a1 + a2 + a3) * 0.5;
    EXPECT_EQ(RVec(1, 1, 1.5), basis);
    EXPECT_EQ(RVec(-1, 0, 0), -a1);
    EXPECT_DOUBLE_EQ(6.0, RVec(1, 2, 3).dot(RVec(3, 0, 1)));
    EXPECT_EQ(RVec(0, 0, 1), RVec(1, 0, 0).cross(RVec(0, 1, 0)));
    EXPECT_DOUBLE_EQ(5.0, RVec(3, 4, 0).mag());
    // Only x and y enter: 9 + 16 = 25, the 12 along z is left out.
    EXPECT_DOUBLE_EQ(25.0, RVec(3, 4, 12).magxy2());
}

TEST(BasicVector3D, ComplexProductsAreNotConjugated)
{
    // i * i = -1, where a conjugated product would give +1.
    EXPECT_EQ(complex_t(-1, 0), CVec(complex_t(0, 1), 0.0, 5.0).magxy2());
    // q.r with a complex q and a real r
    CVec q(complex_t(0, 1), 2.0, 0.0);
    // i * 1 + 2 * 2 + 0 * 7 = 4 + i.
    EXPECT_EQ(complex_t(4, 1), q.dot(RVec(1, 2, 7)));
    EXPECT_EQ(CVec(complex_t(0, 2), complex_t(0, 4), 0.0), complex_t(0, 2) * RVec(1, 2, 0));
    EXPECT_EQ(CVec(complex_t(0, 2), 4.0, 0.0), 2 * q);
}

TEST(BasicVector3D, StreamsItsComponents)
{
    std::ostringstream os;
    os << RVec(1, -2.5, 0);
    EXPECT_EQ("(1, -2.5, 0)", os.str());
}

TEST(Bin1DCVector, MidPoint)
{
    CVec k(complex_t(1, 1), 2.0, complex_t(-3, 0.5));
    EXPECT_EQ(k, Bin1DCVector(k, k).getMidPoint());
    Bin1DCVector bin(CVec(0.0, 2.0, complex_t(0, 2)), CVec(2.0, 4.0, 0.0));
    EXPECT_EQ(CVec(1.0, 3.0, complex_t(0, 1)), bin.getMidPoint());
}

TEST(Transform3D, RotateZ)
{
    // The sine and cosine of 0 are exactly 0 and 1, so no tolerance is needed here.
    Geometry::RotateZ3D identity(0.0);
    EXPECT_EQ(1.0, identity.xx());
    EXPECT_EQ(0.0, identity.xy());
    EXPECT_EQ(1.0, identity.yy());
    EXPECT_EQ(1.0, identity.zz());
    EXPECT_EQ(0.0, identity.dx());
    EXPECT_EQ(0.0, identity.dy());
    EXPECT_EQ(0.0, identity.dz());

    RVec v(1, 0, 0);
    v.transform(Geometry::RotateZ3D(M_PI / 2));
    expectNear(RVec(0, 1, 0), v);

    CVec k(complex_t(1, 0.5), 0.0, complex_t(2, 0));
    k.transform(Geometry::RotateZ3D(M_PI / 2));
    // cos(pi/2) is about 6e-17 in double precision, not 0, which leaves a tiny x component.
    EXPECT_NEAR(0.0, std::abs(k.x), 1e-15);
    EXPECT_NEAR(0.0, std::abs(k.y - complex_t(1, 0.5)), 1e-15);
    EXPECT_EQ(complex_t(2, 0), k.z);
}

TEST(Transform3D, RotateYTurnsZTowardsX)
{
    // The sense of rotation matters: the opposite sign would give (-1, 0, 0).
    RVec v(0, 0, 1);
    v.transform(Geometry::RotateY3D(M_PI / 2));
    expectNear(RVec(1, 0, 0), v);
}

TEST(Transform3D, InverseUndoesTheTransform)
{
    // Read in rows of four, three matrix entries and then a shift, the matrix part has determinant
    // 5 and can be inverted.
    const Geometry::Transform3D t(2, 1, 0, 1.5, 0, 1, 3, -2, 1, 0, 1, 0.25);
    const Geometry::Transform3D inv = t.inverse();
    const RVec p(0.3, -1.7, 2.2);
    expectNear(p, inv.transformPoint(t.transformPoint(p)), 1e-13);
    expectNear(p, t.transformPoint(inv.transformPoint(p)), 1e-13);
    // transform changes v in place, so the inverse must come second and act on the result of t.
    RVec v = p;
    v.transform(t);
    v.transform(inv);
    expectNear(p, v, 1e-13);

    const Geometry::Transform3D r = Geometry::RotateZ3D(0.7) * Geometry::RotateZ3D(0.7).inverse();
    expectNear(p, r.transformPoint(p));
    // The second row is twice the first, so the determinant is 0 and no inverse exists.
    EXPECT_THROW(Geometry::Transform3D(1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0).inverse(),
                 Exceptions::LogicErrorException);
}

TEST(Coordinate3D, Components)
{
    Coordinate3D<int> c(1, -2, 3);
    EXPECT_EQ(1, c.x);
    EXPECT_EQ(-2, c.y);
    EXPECT_EQ(3, c.z);
}
