// The shapes' amplitudes: F(0) = V, finite values everywhere, independent reference values, the
// limiting cases between shapes, symmetry rotations, parameters and invalid shapes.
#include "FormFactorBox.h"
#include "FormFactorCone.h"
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorTransformation.h"
#include "FormFactorEllipsoid.h"
#include "FormFactorFullSphere.h"
#include "FormFactorFullSpheroid.h"
#include "FormFactorHemiSpheroid.h"
#include "FormFactorParallelepiped.h"
#include "FormFactorPrism3.h"
#include "FormFactorPyramid.h"
#include "FormFactorSphere.h"
#include "FormFactorSphereGaussianRadius.h"

#include "Exceptions.h"
#include "ParameterPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the amplitudes of the shapes from several independent sides. A table of shapes feeds a
// parameterised fixture that tests the volume at q = 0, finiteness and the parameter pool.
// Separate tests compare amplitudes with tabulated values, with other shapes that coincide in a
// limit, and with the same shape turned by a symmetry angle. The limit and symmetry tests share
// one set of q vectors from sweep(), which mixes real and complex q_z. Tolerances are mostly
// scaled by the volume, because an amplitude passes near zero at many q. The last test covers
// refused constructor arguments and refused parameter writes.
const double pi = M_PI;
const double angle_5473 = 0.9552186996164965; // 54.73 degrees

// Goes through the general evaluate() of IFormFactor, so it also serves a decorated shape, where
// evaluate_for_q of IFormFactorBorn is not at hand.
complex_t amplitude(const IFormFactor& ff, const cvector_t& q)
{
    // a bin of one point: q = k_i - k_f with k_f = 0
    return ff.evaluate(q, Bin1DCVector(cvector_t(), cvector_t()), 0.0, 0.0);
}

// The imaginary parts are exactly 0, which the boundedness test relies on when it picks the
// vectors that count as real.
cvector_t realQ(double x, double y, double z)
{
    return cvector_t(complex_t(x), complex_t(y), complex_t(z));
}

// One row of the table behind ShapeTest. The expected numbers are worked out by hand from the
// constructor arguments in make, so a change to those arguments needs new values here as well.
struct ShapeCase {
    std::string label;
    // Returns a new object that the caller owns; the fixture puts it into a unique_ptr.
    std::function<IFormFactorBorn*()> make;
    double volume;
    double height;
    double radius;
    // The names must stand in the order in which the pool iterates, which is alphabetical in these
    // rows, because the test compares the two lists element by element.
    std::vector<std::string> parameters;
};

// Lets gtest print a failing parameter by its label; it is found by argument-dependent lookup, so
// it has to stay in the namespace of ShapeCase.
std::ostream& operator<<(std::ostream& os, const ShapeCase& c)
{
    return os << c.label;
}

// Volumes come from elementary geometry. A frustum of base 5, height 5 and side angle alpha has
// the top 5 - 5 / tan(alpha), about 1.46, and the cone's volume is pi / 3 * 5 * (25 + 7.32 +
// 2.14), about 180.5. The elliptic cone is that times 3 / 5, its width over its radius. The tall
// sphere is a cap of height 8: pi / 3 * 64 * (3 * 5 - 8). The Gaussian sphere uses the mean cube
// of the radius, 5^3 + 3 * 5 * 1^2 = 140.
std::vector<ShapeCase> shapeCases()
{
    const double t = std::tan(angle_5473);
    const double cone_top = 5.0 - 5.0 / t;
    const double pyramid_top = 5.0 - 5.0 / t;
    return {
        {"Cylinder", [] { return new FormFactorCylinder(5, 4); }, pi * 16 * 5, 5, 4, {"height", "radius"}},
        {"Box", [] { return new FormFactorBox(3, 5, 2); }, 30, 2, 2.5, {"height", "length", "width"}},
        {"Parallelepiped", [] { return new FormFactorParallelepiped(7, 6); }, 4 * 36 * 7, 7, 6,
         {"height", "radius"}},
        {"Prism3", [] { return new FormFactorPrism3(5, 5); }, std::sqrt(3.0) * 25 * 5, 5, 5,
         {"half_side", "height"}},
        {"Pyramid", [] { return new FormFactorPyramid(5, 5, angle_5473); },
         4.0 / 3.0 * 5 * (25 + 5 * pyramid_top + pyramid_top * pyramid_top), 5, 5,
         {"alpha", "half_side", "height"}},
        {"Sphere", [] { return new FormFactorSphere(5, 5); }, 2.0 / 3.0 * pi * 125, 5, 5,
         {"height", "radius"}},
        {"SphereTall", [] { return new FormFactorSphere(5, 8); }, pi / 3 * 64 * (15 - 8), 8, 5,
         {"height", "radius"}},
        {"FullSphere", [] { return new FormFactorFullSphere(5); }, 4.0 / 3.0 * pi * 125, 10, 5,
         {"radius"}},
        {"Cone", [] { return new FormFactorCone(5, 5, angle_5473); },
         pi / 3 * 5 * (25 + 5 * cone_top + cone_top * cone_top), 5, 5, {"alpha", "height", "radius"}},
        {"Ellipsoid", [] { return new FormFactorEllipsoid(5, 3, 5, angle_5473); },
         0.6 * pi / 3 * 5 * (25 + 5 * cone_top + cone_top * cone_top), 5, 5,
         {"alpha", "height", "radius", "width"}},
        {"FullSpheroid", [] { return new FormFactorFullSpheroid(5, 7); }, 2.0 / 3.0 * pi * 25 * 7, 7, 5,
         {"height", "radius"}},
        {"HemiSpheroid", [] { return new FormFactorHemiSpheroid(5, 4, 2); }, 2.0 / 3.0 * pi * 40, 2, 5,
         {"height", "radius", "width"}},
        {"SphereGaussianRadius", [] { return new FormFactorSphereGaussianRadius(5, 1); },
         4.0 / 3.0 * pi * 140, 2 * std::cbrt(140.0), std::cbrt(140.0) * std::sqrt(2.0 / 3.0), {}},
    };
}

// gtest builds a new fixture for each test and row, so a test may alter its shape without
// affecting the others.
class ShapeTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    std::unique_ptr<IFormFactorBorn> ff{GetParam().make()};
};

TEST_P(ShapeTest, AmplitudeAtZeroIsTheVolume)
{
    const ShapeCase& c = GetParam();
    // At q = 0 expressions such as sin(x) / x become 0 / 0, so this value shows that the limits
    // are handled; the integrand is 1 there and the integral is the volume.
    const complex_t f0 = ff->evaluate_for_q(cvector_t());
    EXPECT_NEAR(f0.real(), c.volume, 1e-13 * c.volume);
    EXPECT_NEAR(f0.imag(), 0.0, 1e-13 * c.volume);
    EXPECT_NEAR(ff->getVolume(), c.volume, 1e-13 * c.volume);
    // The same value must come out of the general evaluate() path, which receives wave vectors
    // instead of q.
    EXPECT_NEAR(std::abs(amplitude(*ff, cvector_t())), c.volume, 1e-13 * c.volume);
    EXPECT_NEAR(ff->getHeight(), c.height, 1e-13 * c.height);
    EXPECT_NEAR(ff->getRadius(), c.radius, 1e-13 * c.radius);
}

TEST_P(ShapeTest, FiniteAndBoundedAtZeroOnTheAxesAndAtGrazingQ)
{
    const double volume = GetParam().volume;
    // q = 0, tiny q, q on each axis and in each coordinate plane, grazing q (q_z of 1e-9), large
    // q, and complex q_z as in an absorbing layer or below the critical angle
    std::vector<cvector_t> qs;
    // The steps run from exact zero through values where differences of nearly equal terms lose
    // digits, up to 40, where a shape of size 5 sees phases of 200.
    for (double s : {0.0, 1e-12, 1e-7, 1e-3, 0.02, 0.5, 3.0, 40.0}) {
        qs.push_back(realQ(s, 0, 0));
        qs.push_back(realQ(0, s, 0));
        qs.push_back(realQ(0, 0, s));
        qs.push_back(realQ(s, s, 0));
        qs.push_back(realQ(s, 0.5 * s, 1e-9));
        qs.push_back(realQ(-s, 0.3 * s, -0.7 * s));
        qs.push_back(cvector_t(complex_t(s), complex_t(0.2 * s), complex_t(-s, 0.05)));
        // A purely imaginary q_z turns the phase into a real exponential. At s = 40 it is 4i, so
        // over a height of 10 the exponent reaches 40 in size, still far from overflow.
        qs.push_back(cvector_t(complex_t(0), complex_t(0), complex_t(0, 0.1 * s)));
    }
    for (const cvector_t& q : qs) {
        const complex_t f = ff->evaluate_for_q(q);
        // For complex q this is the sole check, since no bound by the volume holds there. The
        // assertion ends the test at the first bad value.
        ASSERT_TRUE(std::isfinite(f.real()) && std::isfinite(f.imag()))
            << GetParam().label << " at q = " << q << ": " << f;
        // with real q the amplitude never exceeds the volume
        if (q.x.imag() == 0 && q.y.imag() == 0 && q.z.imag() == 0) {
            // The integrand exp(i q r) has modulus 1 for real q, so its integral cannot exceed the
            // volume; the factor 1 + 1e-12 leaves room for rounding at tiny q, where the two are
            // equal.
            EXPECT_LE(std::abs(f), volume * (1 + 1e-12)) << GetParam().label << " at q = " << q;
        }
    }
}

TEST_P(ShapeTest, ParametersAreRegisteredAndDriveTheAmplitude)
{
    const ShapeCase& c = GetParam();
    std::vector<std::string> names;
    for (const auto& entry : *ff->getParameterPool())
        names.push_back(entry.first);
    EXPECT_EQ(names, c.parameters);
    // The label doubles as the class name after the prefix. SphereTall is a second row of
    // FormFactorSphere and needs its own label, so it is mapped back here.
    EXPECT_EQ(ff->getName(), "FormFactor" + (c.label == "SphereTall" ? std::string("Sphere") : c.label));
    if (c.parameters.empty())
        return;
    // the clone registers its own members: changing it leaves the original alone
    std::unique_ptr<IFormFactorBorn> copy(ff->clone());
    const cvector_t q = realQ(0.3, 0.2, 0.1);
    // Exact equality is meant: the copy has the same members and runs the same arithmetic.
    EXPECT_EQ(copy->evaluate_for_q(q), ff->evaluate_for_q(q));
    // Rows without a radius, such as the box and the prism, are changed through their height
    // instead.
    const bool has_radius = std::find(c.parameters.begin(), c.parameters.end(), "radius") != c.parameters.end();
    const std::string name = has_radius ? "radius" : "height";
    ParameterPool* pool = copy->getParameterPool();
    // The factor must leave each shape valid. The tall sphere goes to radius 4, whose diameter 8
    // just admits its height of 8, and the cone keeps 5 below 4 * tan(alpha), about 5.66. A factor
    // of 0.7 would make both throw.
    pool->setParameterValue(name, 0.8 * pool->getParameter(name).getValue());
    // Fails if the amplitude still used a value computed before the write, or if the clone's pool
    // pointed at the members of the original.
    EXPECT_NE(copy->evaluate_for_q(q), ff->evaluate_for_q(q)) << name;
    EXPECT_NEAR(ff->getVolume(), c.volume, 1e-13 * c.volume);
}

// The label becomes part of the test name, so labels must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(FormFactors, ShapeTest, ::testing::ValuesIn(shapeCases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.label; });

// ---------------------------------------------------------------------------------------------
// Independent reference values: the z-integrals and closed forms evaluated with 30-digit
// arithmetic (mpmath) for the sample shapes.

struct ReferenceCase {
    std::string shape;
    // Constructor arguments in the order of the class named by shape; the number of entries
    // differs from shape to shape.
    std::vector<double> p;
    double q[3];
    complex_t expected;
};

// Maps the short keys of the reference table to classes. A new key needs a branch here, and its p
// must hold as many entries as that branch reads, because the result is used without a null check.
std::unique_ptr<IFormFactorBorn> makeShape(const std::string& shape, const std::vector<double>& p)
{
    if (shape == "cone")
        return std::make_unique<FormFactorCone>(p[0], p[1], p[2]);
    if (shape == "tsph")
        return std::make_unique<FormFactorSphere>(p[0], p[1]);
    if (shape == "econe")
        return std::make_unique<FormFactorEllipsoid>(p[0], p[1], p[2], p[3]);
    if (shape == "hsphd")
        return std::make_unique<FormFactorHemiSpheroid>(p[0], p[1], p[2]);
    if (shape == "pyr")
        return std::make_unique<FormFactorPyramid>(p[0], p[1], p[2]);
    if (shape == "prism")
        return std::make_unique<FormFactorPrism3>(p[0], p[1]);
    if (shape == "fsphd")
        return std::make_unique<FormFactorFullSpheroid>(p[0], p[1]);
    return nullptr;
}

TEST(FormFactorReference, AgreesWithHighPrecisionValues)
{
    // The rows take different branches of the evaluation. For the pyramid with half side 5, q_x =
    // 0.3 gives q_x L = 1.5 and the closed form, while q_x = 0.004 gives 0.02, below 1/16, and the
    // z-integral.
    const ReferenceCase cases[] = {
        {"cone", {5.0, 5.0, 0.9552186996164965}, {0.3, 0.2, 0.1}, {136.1743866573122459, 24.887572197282467765}},
        {"cone", {5.0, 5.0, 0.9552186996164965}, {1.1, -0.4, 0.7}, {-19.81805157529383756, -4.1637263222930951953}},
        {"cone", {5.0, 5.0, 0.9552186996164965}, {0.0, 0.9, -1.3}, {-8.5354890600985426746, 12.278918533433585156}},
        {"tsph", {5.0, 5.0}, {0.3, 0.2, 0.1}, {180.90970075216343551, 36.521947381657652959}},
        {"tsph", {5.0, 5.0}, {1.1, -0.4, 0.7}, {-13.257616736137277675, -19.209817404028290504}},
        {"tsph", {5.0, 5.0}, {0.0, 0.0, 1.5}, {-3.0936820289106279274, 40.479286101952933854}},
        {"tsph", {5.0, 7.5}, {0.45, 0.0, -0.8}, {-34.217297206440283861, -28.360153719352671674}},
        {"econe", {5.0, 5.0, 5.0, 0.9552186996164965}, {0.0, 1.2, 0.4}, {-13.389435384807040316, 4.245898798312903774}},
        {"econe", {5.0, 3.0, 4.0, 1.0}, {0.6, -0.5, 0.3}, {28.157074645816251284, 20.198879775144415719}},
        {"hsphd", {5.0, 4.0, 2.0}, {0.3, 0.2, 0.1}, {61.663256934809789204, 4.8886537286154407666}},
        {"hsphd", {5.0, 4.0, 2.0}, {1.1, -0.4, 0.7}, {-7.1570392210895532269, -2.1474747976175341298}},
        {"pyr", {5.0, 5.0, 0.9552186996164965}, {0.3, 0.2, 0.1}, {159.66382805640510849, 29.940585913536026108}},
        {"pyr", {5.0, 5.0, 0.9552186996164965}, {1.1, -0.4, 0.7}, {-18.351354992096416542, -11.767458259253480594}},
        {"pyr", {5.0, 5.0, 0.9552186996164965}, {0.0, 0.8, 0.5}, {-17.827727121383087994, 23.211081788599349663}},
        {"pyr", {5.0, 5.0, 0.9552186996164965}, {0.004, 0.6, -0.2}, {64.701612078279318906, -35.164200851445046982}},
        {"prism", {5.0, 5.0}, {0.3, 0.2, 0.1}, {155.40540563799695814, 46.657996074663383635}},
        {"prism", {5.0, 5.0}, {1.1, -0.4, 0.7}, {21.88910154359904692, -3.5357206141925901811}},
        {"prism", {5.0, 5.0}, {0.0, 0.8, 0.5}, {38.461350189189784678, 20.006353781091468492}},
        {"fsphd", {5.0, 7.0}, {0.3, 0.2, 0.1}, {241.32830417585215941, 88.091707633290180633}},
        {"fsphd", {5.0, 7.0}, {1.1, -0.4, 0.7}, {20.797341479055635526, -17.220555805652652239}},
    };
    for (const ReferenceCase& c : cases) {
        std::unique_ptr<IFormFactorBorn> ff = makeShape(c.shape, c.p);
        const complex_t f = ff->evaluate_for_q(realQ(c.q[0], c.q[1], c.q[2]));
        // The error is relative to the amplitude itself, which is stricter than a scale of the
        // volume: the second hemispheroid row is about 7.5 in size against a volume of about 84.
        EXPECT_LT(std::abs(f - c.expected), 1e-13 * std::abs(c.expected))
            << c.shape << " at (" << c.q[0] << ", " << c.q[1] << ", " << c.q[2] << "): " << f
            << " against " << c.expected;
    }
}

// ---------------------------------------------------------------------------------------------
// Limiting cases: two shapes that coincide must give the same amplitude, at real and complex q.

std::vector<cvector_t> sweep()
{
    // Yields 8 lengths times 7 directions times 2, or 112 vectors. The directions are of length 1
    // or within about 0.2 percent of it, so s is close to the size of the real part of q.
    std::vector<cvector_t> qs;
    const double directions[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.6, 0.8, 0}, {0.48, 0.6, 0.64},
                                    {-0.3, 0.1, 0.95}, {0.9, -0.2, -0.39}};
    for (double s : {0.0, 1e-6, 0.01, 0.2, 0.7, 1.5, 4.0, 12.0})
        for (const auto& d : directions) {
            qs.push_back(realQ(s * d[0], s * d[1], s * d[2]));
            // The imaginary part makes exp(i q_z z) grow with z, by exp(0.64), about 1.9, over a
            // height of 8, so amplitudes here can exceed the volume.
            qs.push_back(cvector_t(complex_t(s * d[0]), complex_t(s * d[1]), complex_t(s * d[2], -0.08)));
        }
    return qs;
}

// Compares a with the reference b over the whole sweep. The worst error is recorded as a test
// property under the text in what, so each comparison in a test needs its own text or the later
// one replaces the earlier.
void expectSameAmplitudes(const IFormFactorBorn& a, const IFormFactorBorn& b, double tolerance,
                          const std::string& what)
{
    const double scale = b.getVolume();
    double worst = 0;
    for (const cvector_t& q : sweep()) {
        const complex_t fa = a.evaluate_for_q(q), fb = b.evaluate_for_q(q);
        // The volume as lower limit of the scale keeps the quotient meaningful near zeros of the
        // amplitude; where complex q lifts the amplitude above the volume, the amplitude itself
        // takes over.
        const double e = std::abs(fa - fb) / std::max(scale, std::abs(fb));
        worst = std::max(worst, e);
        EXPECT_LT(e, tolerance) << what << " at q = " << q << ": " << fa << " against " << fb;
    }
    ::testing::Test::RecordProperty(what, std::to_string(worst));
}

// The constructors differ in argument order, so matching shapes can look swapped: the cone takes
// radius then height, the cylinder height then radius, and the pyramid height then half side.
TEST(FormFactorLimits, ShapesThatCoincideAgree)
{
    expectSameAmplitudes(FormFactorSphere(4, 8), FormFactorFullSphere(4), 1e-13,
                         "sphere truncated at 2R = full sphere");
    expectSameAmplitudes(FormFactorFullSpheroid(4, 8), FormFactorFullSphere(4), 1e-13,
                         "spheroid with equal axes = full sphere");
    expectSameAmplitudes(FormFactorHemiSpheroid(4, 4, 4), FormFactorSphere(4, 4), 1e-13,
                         "hemispheroid with equal axes = hemisphere");
    // tan(pi / 2) is finite in double precision, about 1.6e16, so the top is narrower than the
    // base by about 4e-16, far below the tolerance.
    expectSameAmplitudes(FormFactorCone(4, 6, pi / 2), FormFactorCylinder(6, 4), 1e-13,
                         "cone at 90 degrees = cylinder");
    expectSameAmplitudes(FormFactorPyramid(6, 4, pi / 2), FormFactorParallelepiped(6, 4), 1e-13,
                         "pyramid at 90 degrees = parallelepiped");
    // The box takes full sides and the parallelepiped half of one, hence 8 against 4.
    expectSameAmplitudes(FormFactorBox(8, 8, 6), FormFactorParallelepiped(6, 4), 1e-15,
                         "square box = parallelepiped");
    expectSameAmplitudes(FormFactorEllipsoid(4, 4, 3, 1.1), FormFactorCone(4, 3, 1.1), 1e-13,
                         "ellipsoid with equal axes = cone");
}

TEST(FormFactorLimits, EllipticCylinderIsAStretchedCylinder)
{
    // an ellipsoid at 90 degrees is the cylinder of radius R stretched by W/R along y
    const FormFactorEllipsoid ellipse(4, 7, 3, pi / 2);
    const FormFactorCylinder cylinder(3, 4);
    for (const cvector_t& q : sweep()) {
        // Substituting y = (W / R) y' in the integral moves the factor onto q_y and leaves W / R =
        // 7 / 4 in front as the change of area.
        const cvector_t q_scaled(q.x, q.y * (7.0 / 4.0), q.z);
        const complex_t expected = 7.0 / 4.0 * cylinder.evaluate_for_q(q_scaled);
        // The ellipse has 1.75 times the cylinder's volume, rounded up to 2 for the scale.
        EXPECT_LT(std::abs(ellipse.evaluate_for_q(q) - expected), 1e-13 * cylinder.getVolume() * 2)
            << "q = " << q;
    }
}

TEST(FormFactorLimits, PyramidIsContinuousWhereItsClosedFormHandsOver)
{
    // The closed form serves |q_x| L and |q_y| L from 1/16 up, the z-integral below.
    const FormFactorPyramid pyramid(5, 5, angle_5473);
    // The q_x at which q_x L is exactly 1/16 for the half side L = 5, that is 0.0125.
    const double edge = 0.0625 / 5.0;
    // With q_y = 0 the z-integral serves both sides of the edge, while 0.3 and 1.7 give q_y L of
    // 1.5 and 8.5, so there the step in q_x really changes the method. The step of 2.5e-14 in q_x
    // can move the true amplitude by at most about 1.3e-13 of the volume, so a larger gap is a
    // mismatch of the methods.
    for (double qz : {0.0, 0.4, -2.0})
        for (double qy : {0.0, 0.3, 1.7}) {
            const complex_t below = pyramid.evaluate_for_q(realQ(edge * (1 - 1e-12), qy, qz));
            const complex_t above = pyramid.evaluate_for_q(realQ(edge * (1 + 1e-12), qy, qz));
            EXPECT_LT(std::abs(below - above), 1e-12 * pyramid.getVolume()) << qy << " " << qz;
        }
}

// ---------------------------------------------------------------------------------------------
// Rotations by a symmetry angle about z leave a shape unchanged; a box turned by 90 degrees is
// the box with its sides exchanged.

struct SymmetryCase {
    std::string label;
    std::function<IFormFactor*()> make;
    double angle;
    // Left empty when the turned shape must equal the unturned one.
    std::function<IFormFactor*()> make_expected;
};

TEST(FormFactorSymmetry, TurnedShapesMatch)
{
    const std::vector<SymmetryCase> cases = {
        {"cylinder 37 deg", [] { return new FormFactorCylinder(5, 4); }, 37 * pi / 180, nullptr},
        {"cone 200 deg", [] { return new FormFactorCone(5, 5, angle_5473); }, 200 * pi / 180, nullptr},
        {"sphere 71 deg", [] { return new FormFactorSphere(5, 7); }, 71 * pi / 180, nullptr},
        {"spheroid 13 deg", [] { return new FormFactorFullSpheroid(5, 7); }, 13 * pi / 180, nullptr},
        {"pyramid 90 deg", [] { return new FormFactorPyramid(5, 5, angle_5473); }, pi / 2, nullptr},
        {"parallelepiped 90 deg", [] { return new FormFactorParallelepiped(7, 6); }, pi / 2, nullptr},
        {"prism 120 deg", [] { return new FormFactorPrism3(5, 5); }, 2 * pi / 3, nullptr},
        {"prism -120 deg", [] { return new FormFactorPrism3(4, 6); }, -2 * pi / 3, nullptr},
        {"ellipsoid 180 deg", [] { return new FormFactorEllipsoid(5, 3, 4, 1.2); }, pi, nullptr},
        {"hemispheroid 180 deg", [] { return new FormFactorHemiSpheroid(5, 4, 2); }, pi, nullptr},
        {"box 90 deg", [] { return new FormFactorBox(3, 5, 2); }, pi / 2,
         [] { return new FormFactorBox(5, 3, 2); }},
        {"ellipsoid 90 deg", [] { return new FormFactorEllipsoid(5, 5, 4, pi / 2); }, pi / 2, nullptr},
    };
    for (const SymmetryCase& c : cases) {
        FormFactorDecoratorTransformation turned(c.make(), new Geometry::RotateZ3D(c.angle));
        // The reference is a second, separate object from the factory, evaluated without any
        // rotation.
        std::unique_ptr<IFormFactor> expected(c.make_expected ? c.make_expected() : c.make());
        const double scale = expected->getVolume();
        for (const cvector_t& q : sweep()) {
            const complex_t f = amplitude(turned, q), g = amplitude(*expected, q);
            EXPECT_LT(std::abs(f - g), 1e-12 * std::max(scale, std::abs(g)))
                << c.label << " at q = " << q << ": " << f << " against " << g;
        }
    }
    // and a shape without that symmetry does change
    FormFactorDecoratorTransformation prism(new FormFactorPrism3(5, 5), new Geometry::RotateZ3D(pi / 3));
    // For a triangle, 60 degrees has the same effect as a half turn, which at q_z = 0 conjugates
    // the amplitude. The difference is therefore twice its imaginary part, and it must exceed 1 on
    // a volume of about 217.
    EXPECT_GT(std::abs(amplitude(prism, realQ(0.7, 0.1, 0)) - FormFactorPrism3(5, 5).evaluate_for_q(realQ(0.7, 0.1, 0))),
              1.0);
}

// ---------------------------------------------------------------------------------------------

TEST(FormFactorValidation, InvalidShapesAreRefusedWithTheValue)
{
    // Returns the text of a LogicErrorException. If nothing is thrown the fallback text contains
    // none of the phrases searched for, so the check fails; an exception of another type escapes
    // and fails the test.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Exceptions::LogicErrorException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_NE(message([] { FormFactorCylinder(-1, 5); }).find("height -1"), std::string::npos);
    // A NaN compares false with everything, so a plain test for a value below 0 would let it
    // through.
    EXPECT_NE(message([] { FormFactorBox(1, NAN, 1); }).find("width nan"), std::string::npos);
    EXPECT_NE(message([] { FormFactorSphere(5, 11); }).find("exceeds the diameter 10"), std::string::npos);
    // The sides would meet at 5 * tan(alpha), about 7.07, below the requested height of 10.
    EXPECT_NE(message([] { FormFactorPyramid(10, 5, angle_5473); }).find("exceeds half_side * tan(alpha)"),
              std::string::npos);
    EXPECT_NE(message([] { FormFactorCone(5, 5, 0.0); }).find("angle alpha 0"), std::string::npos);
    // an elliptic cone of radius 0 has no sides to scale (its amplitudes were not numbers)
    EXPECT_NE(message([] { FormFactorEllipsoid(0, 3, 0, 1.0); }).find("radius 0 nm"), std::string::npos);
    FormFactorEllipsoid cone(5, 3, 4, 1.0);
    // The same rule has to hold for a write through the pool, not just in the constructor.
    EXPECT_THROW(cone.getParameterPool()->setParameterValue("radius", 0), Exceptions::LogicErrorException);
    EXPECT_NE(message([] { FormFactorSphereGaussianRadius(-5, 1); }).find("mean radius -5"),
              std::string::npos);
    // an inverted pyramid (alpha above 90 degrees) is a valid frustum
    EXPECT_NO_THROW(FormFactorPyramid(5, 5, 2.0));
    // The height equals the limit here, but the rounded product half_side * tan(alpha) may land
    // just below 5, so the check has to tolerate rounding.
    EXPECT_NO_THROW(FormFactorPyramid(5, 5 / std::tan(angle_5473), angle_5473)); // closes to a point

    // a parameter written through the pool is checked then, and a refused value is not kept
    FormFactorPyramid pyramid(5, 5, angle_5473);
    const complex_t before = pyramid.evaluate_for_q(realQ(0.1, 0.1, 0.1));
    EXPECT_NE(message([&] { pyramid.getParameterPool()->setParameterValue("height", 20); })
                  .find("exceeds half_side * tan(alpha)"),
              std::string::npos);
    EXPECT_EQ(pyramid.getHeight(), 5.0);
    // Exact equality shows that the refused write left nothing behind that the amplitude depends
    // on.
    EXPECT_EQ(pyramid.evaluate_for_q(realQ(0.1, 0.1, 0.1)), before);
    FormFactorCylinder cylinder(5, 5);
    EXPECT_THROW(cylinder.getParameterPool()->setParameterValue("radius", -1), Exceptions::LogicErrorException);
    EXPECT_EQ(cylinder.getRadius(), 5.0);
    // A refusal must not block the parameter: a valid value written afterwards is taken.
    cylinder.getParameterPool()->setParameterValue("radius", 7);
    EXPECT_EQ(cylinder.getRadius(), 7.0);
}

} // namespace
