// The four distorted-wave channels evaluated together equal the four single evaluations with the
// z components reflected, for every shape and decorator, at complex wave vectors, with q_par = 0
// and with q_z = 0 in a channel, for point bins and for bins that take the large-bin
// approximation; the in-plane and vertical parts of the separable shapes multiply to the channels.
#include "Exceptions.h"
#include "FormFactorBox.h"
#include "FormFactorCone.h"
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorDecoratorPositionFactor.h"
#include "FormFactorDecoratorRefractiveIndex.h"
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

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const double angle_5473 = 0.9552186996164965; // 54.73 degrees

// A named recipe rather than a finished object: each test calls make for its own instance and
// takes over the raw pointer. The label does more than describe, since it also selects the
// expected separability and supplies the generated test name.
struct ChannelCase {
    std::string label;
    std::function<IFormFactor*()> make;
};

// Lets the test framework print a failing parameter by its label instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ChannelCase& c)
{
    return os << c.label;
}

// A new entry needs a label that stays unique once punctuation is dropped. If its shape is
// separable, the label must also join the list in SeparatedPartsMultiplyToTheChannels, or that
// test expects the parts to throw.
std::vector<ChannelCase> channelCases()
{
    return {
        {"Cylinder", [] { return new FormFactorCylinder(5, 4); }},
        {"Box", [] { return new FormFactorBox(3, 5, 2); }},
        {"Parallelepiped", [] { return new FormFactorParallelepiped(7, 6); }},
        {"Prism3", [] { return new FormFactorPrism3(5, 5); }},
        {"Pyramid", [] { return new FormFactorPyramid(5, 5, angle_5473); }},
        {"FullSphere", [] { return new FormFactorFullSphere(5); }},
        {"Sphere", [] { return new FormFactorSphere(5, 7); }},
        {"Cone", [] { return new FormFactorCone(5, 5, angle_5473); }},
        {"Ellipsoid", [] { return new FormFactorEllipsoid(5, 3, 4, 1.0); }},
        {"FullSpheroid", [] { return new FormFactorFullSpheroid(5, 7); }},
        {"HemiSpheroid", [] { return new FormFactorHemiSpheroid(5, 4, 2); }},
        {"SphereGaussianRadius", [] { return new FormFactorSphereGaussianRadius(5, 1); }},
        {"RefractiveIndex(Cylinder)",
         [] {
             // With an ambient index of 1 the contrast 1 - n * n is about 1.2e-3, small but not
             // zero, so the relative comparison still has an amplitude to work on.
             auto* ff = new FormFactorDecoratorRefractiveIndex(new FormFactorCylinder(5, 5),
                                                               complex_t(1 - 6e-4, 2e-8));
             ff->setAmbientRefractiveIndex(complex_t(1.0, 0.0));
             return ff;
         }},
        {"RotateZ(Prism3)",
         [] { return new FormFactorDecoratorTransformation(new FormFactorPrism3(5, 5), new Geometry::RotateZ3D(0.7)); }},
        {"RotateY(Box)",
         [] { return new FormFactorDecoratorTransformation(new FormFactorBox(3, 5, 2), new Geometry::RotateY3D(0.3)); }},
        {"Position(Pyramid)",
         [] { return new FormFactorDecoratorPositionFactor(FormFactorPyramid(5, 5, angle_5473), kvector_t(5, -3, 1)); }},
        {"DebyeWaller(Cone)", [] { return new FormFactorDecoratorDebyeWaller(new FormFactorCone(5, 5, angle_5473), 0.3, 0.2); }},
    };
}

class ChannelTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelTest, EqualsTheFourSingleEvaluations)
{
    std::unique_ptr<IFormFactor> ff(GetParam().make());
    // The real parts differ in size, so no channel has q_z = 0 by accident: equal signs give q_z =
    // ±(-0.58 + 0.008i), opposite signs ±(0.16 + 0.016i).
    const complex_t kz_i(-0.21, 0.012), kz_f(0.37, 0.004);
    // A bin with equal lower and upper vectors stands for a single point.
    struct Cell {
        std::string what;
        cvector_t k_i;
        Bin1DCVector k_f;
    };
    // Since q = k_i - k_f, these vectors give an in-plane q of (0.4, -0.9).
    const cvector_t k_i(complex_t(62.8), complex_t(0.0), kz_i);
    const cvector_t k_f(complex_t(62.4), complex_t(0.9), kz_f);
    // The zero cases copy components from k_i, imaginary parts included, so that the differences
    // cancel exactly and reach the limits where a plain formula would divide by zero. With k_f.z =
    // kz_i, channels 0 and 3 have q_z = 0 while 1 and 2 keep ±2 kz_i. The small bin spans 0.002 in
    // y and 0.001 in z, the large one 1.0 and 0.7.
    const std::vector<Cell> cells = {
        {"complex q", k_i, Bin1DCVector(k_f, k_f)},
        {"complex in-plane q", cvector_t(complex_t(62.8, 0.01), complex_t(0.0, -0.02), kz_i),
         Bin1DCVector(k_f, k_f)},
        {"q_par = 0", k_i, Bin1DCVector(cvector_t(k_i.x, k_i.y, kz_f), cvector_t(k_i.x, k_i.y, kz_f))},
        {"q_z = 0 in channels 0 and 3", k_i,
         Bin1DCVector(cvector_t(k_f.x, k_f.y, kz_i), cvector_t(k_f.x, k_f.y, kz_i))},
        {"q_par = 0 and q_z = 0", k_i,
         Bin1DCVector(cvector_t(k_i.x, k_i.y, kz_i), cvector_t(k_i.x, k_i.y, kz_i))},
        {"small bin", k_i,
         Bin1DCVector(cvector_t(complex_t(62.4), complex_t(0.899), complex_t(0.3695, 0.004)),
                      cvector_t(complex_t(62.4), complex_t(0.901), complex_t(0.3705, 0.004)))},
        {"large bin", k_i,
         Bin1DCVector(cvector_t(complex_t(62.4), complex_t(0.5), complex_t(0.2, 0.004)),
                      cvector_t(complex_t(62.4), complex_t(1.5), complex_t(0.9, 0.004)))},
    };
    for (const Cell& cell : cells) {
        complex_t together[4];
        // One call receives the unreflected vectors and has to fill all four entries, as the array
        // starts uninitialised.
        ff->evaluateChannels(cell.k_i, cell.k_f, -0.0035, 0.006, together);
        for (int m = 0; m < 4; ++m) {
            // The sign multiplies the whole complex z component, so the imaginary part flips along
            // with the real one.
            const cvector_t ki(cell.k_i.x, cell.k_i.y, IFormFactor::channel_sign_i[m] * cell.k_i.z);
            const cvector_t& lo = cell.k_f.m_q_lower;
            const cvector_t& hi = cell.k_f.m_q_upper;
            // Each bound is reflected in place and the two are not swapped. With sign -1 the large
            // bin runs from -0.2 to -0.9 in z, so the lower bound then holds the larger value.
            const Bin1DCVector kf(cvector_t(lo.x, lo.y, IFormFactor::channel_sign_f[m] * lo.z),
                                  cvector_t(hi.x, hi.y, IFormFactor::channel_sign_f[m] * hi.z));
            const complex_t single = ff->evaluate(ki, kf, -0.0035, 0.006);
            // The tolerance is purely relative: a single value of exactly zero demands exactly
            // zero from the joint call, and a NaN on either side fails.
            EXPECT_LE(std::abs(together[m] - single), 1e-12 * std::abs(single))
                << GetParam().label << ", " << cell.what << ", channel " << m << ": " << together[m]
                << " against " << single;
        }
    }
}

// A separable form factor's in-plane part times its vertical parts equals the four channels at
// cells of one point; the others say they are not separable and refuse the two parts.
TEST_P(ChannelTest, SeparatedPartsMultiplyToTheChannels)
{
    std::unique_ptr<IFormFactor> ff(GetParam().make());
    const std::string label = GetParam().label;
    // Separability is not inherited through every decorator: the refractive index keeps it for the
    // cylinder, while the rotated box and prism are expected to lose it.
    const bool expected = label == "Cylinder" || label == "Box" || label == "Parallelepiped"
                          || label == "Prism3" || label == "RefractiveIndex(Cylinder)";
    // An assertion rather than an expectation, because a wrong answer here would send the rest of
    // the test down the wrong branch.
    ASSERT_EQ(ff->isSeparable(), expected) << label;
    if (!expected) {
        complex_t parts[4];
        EXPECT_THROW(ff->evaluateInPlane(complex_t(0.1), complex_t(0.2)), Exceptions::LogicErrorException);
        EXPECT_THROW(ff->evaluateVerticalChannels(complex_t(0.1), complex_t(0.2), parts),
                     Exceptions::LogicErrorException);
        return;
    }
    const complex_t kz_i(-0.21, 0.012), kz_f(0.37, 0.004);
    struct Cell {
        std::string what;
        complex_t qx, qy, kz_f;
    };
    const std::vector<Cell> cells = {
        {"complex q", complex_t(0.4), complex_t(-0.9), kz_f},
        {"complex in-plane q", complex_t(0.4, 0.01), complex_t(-0.9, -0.02), kz_f},
        {"q_par = 0", complex_t(0.0), complex_t(0.0), kz_f},
        {"q_z = 0 in channels 0 and 3", complex_t(0.4), complex_t(-0.9), kz_i},
        {"q_par = 0 and q_z = 0", complex_t(0.0), complex_t(0.0), kz_i},
    };
    for (const Cell& cell : cells) {
        // k_i carries q_par, the point k_f sits at the in-plane origin
        const cvector_t k_i(cell.qx, cell.qy, kz_i);
        // Leaving the in-plane part of k_f at zero makes q_par exactly (qx, qy), the very
        // arguments given to evaluateInPlane. A difference such as 62.8 - 62.4 would add rounding
        // error to one side only.
        const cvector_t k_f(complex_t(0.0), complex_t(0.0), cell.kz_f);
        complex_t together[4], vertical[4];
        ff->evaluateChannels(k_i, Bin1DCVector(k_f, k_f), -0.0035, 0.006, together);
        // One in-plane value serves all four channels because reflection changes z alone. The
        // vertical call takes the unreflected kz values and returns one factor per channel.
        const complex_t in_plane = ff->evaluateInPlane(cell.qx, cell.qy);
        ff->evaluateVerticalChannels(kz_i, cell.kz_f, vertical);
        for (int m = 0; m < 4; ++m) {
            const complex_t product = in_plane * vertical[m];
            EXPECT_LE(std::abs(product - together[m]), 1e-12 * std::abs(together[m]))
                << label << ", " << cell.what << ", channel " << m << ": " << product << " against "
                << together[m];
        }
    }
}

// Both tests run for each of the 17 cases, giving 34 tests.
INSTANTIATE_TEST_SUITE_P(FormFactors, ChannelTest, ::testing::ValuesIn(channelCases()),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) {
                             std::string name;
                             // Test names may not contain parentheses, so "RotateZ(Prism3)"
                             // becomes "RotateZPrism3". The cast is needed because std::isalnum is
                             // undefined for negative char values.
                             for (char c : info.param.label)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
