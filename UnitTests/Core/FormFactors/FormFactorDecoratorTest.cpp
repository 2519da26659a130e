// The form factor decorators: factors and contrast, turned frames, position phases, the
// Debye-Waller damping with its parameters, what they pass on, and the refusal of a null shape.
#include "FormFactorCylinder.h"
#include "FormFactorDecoratorDebyeWaller.h"
#include "FormFactorDecoratorFactor.h"
#include "FormFactorDecoratorMultiPositionFactor.h"
#include "FormFactorDecoratorPositionFactor.h"
#include "FormFactorDecoratorRefractiveIndex.h"
#include "FormFactorDecoratorTransformation.h"
#include "FormFactorPrism3.h"

#include "Exceptions.h"
#include "ParameterPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// Checks wrapped shapes against amplitudes worked out from the bare shape, so no reference
// amplitudes are stored. A shared table of pixels is evaluated through one helper, which gives the
// shape and its wrapper identical wave vectors. Amplitudes that should come from identical
// arithmetic are compared exactly, while those rebuilt here through a phase, a rotation or a
// damping get a tolerance scaled by the shape's volume. Further tests cover state that is set
// after construction, either directly or through the parameter pool, and check that clones carry
// it independently.
const complex_t i_unit(0.0, 1.0);

cvector_t realQ(double x, double y, double z)
{
    return cvector_t(complex_t(x), complex_t(y), complex_t(z));
}

//! A pixel of a detector: k_i, and a bin of k_f around k_f_mid with some extent.
struct Pixel {
    cvector_t k_i;
    Bin1DCVector bin;
    cvector_t q; // k_i - mid point of the bin
};

// Builds the bin so that its mid point is k_i - q, with a small non-zero extent on each axis. A
// decorator that used a bin edge instead of the mid point would therefore give a measurably
// different phase.
Pixel pixel(double qx, double qy, double qz)
{
    const cvector_t k_i = realQ(6.0, 0.0, -0.02);
    const cvector_t mid = k_i - realQ(qx, qy, qz);
    const cvector_t half = realQ(1e-4, 2e-4, 1e-4);
    // q is recomputed from the rounded mid point instead of reusing the arguments: 6.0 - (6.0 -
    // 0.3) need not be exactly 0.3 in double precision.
    return {k_i, Bin1DCVector(mid - half, mid + half), k_i - mid};
}

// The last two arguments are fixed and non-zero. The rotation test compares this result with a
// direct call that passes 0, 0, so it also relies on the prism giving the same amplitude for
// either pair.
complex_t bare(const IFormFactor& ff, const Pixel& p)
{
    return ff.evaluate(p.k_i, p.bin, -0.01, 0.02);
}

// Starts with q = 0, where every position phase is 1 and the damping is 1, then mixes signs and
// in-plane directions so that swapped axes or a lost sign show up.
const Pixel pixels[] = {pixel(0, 0, 0), pixel(0.3, -0.2, 0.5), pixel(1.2, 0.7, -0.4), pixel(0.0, 2.0, 0.05)};

TEST(FormFactorDecorators, NullFormFactorIsRefusedAtConstruction)
{
    // Turns the outcome into a string: the exception text, or "accepted" when nothing is thrown.
    // "accepted" contains none of the expected phrases, so a missing refusal fails with a readable
    // value. Any other exception type escapes and fails the test.
    auto message = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Exceptions::NullPointerException& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(message([] { FormFactorDecoratorFactor(nullptr, 2.0); }),
              "FormFactorDecoratorFactor::FormFactorDecoratorFactor() -> Error! The decorated form factor is null.");
    EXPECT_NE(message([] { FormFactorDecoratorRefractiveIndex(nullptr, 1.0); }).find("decorated form factor is null"),
              std::string::npos);
    EXPECT_NE(message([] { FormFactorDecoratorDebyeWaller(nullptr, 1, 1); }).find("decorated form factor is null"),
              std::string::npos);
    // the transformation decorator also refuses a null transform; what it was given is freed
    EXPECT_NE(message([] { FormFactorDecoratorTransformation(nullptr, new Geometry::RotateZ3D(1)); })
                  .find("decorated form factor is null"),
              std::string::npos);
    EXPECT_NE(message([] { FormFactorDecoratorTransformation(new FormFactorCylinder(1, 1), nullptr); })
                  .find("transform is null"),
              std::string::npos);
    // a singular transform cannot be inverted
    EXPECT_THROW(FormFactorDecoratorTransformation(new FormFactorCylinder(1, 1),
                                                   new Geometry::Transform3D(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0)),
                 Exceptions::LogicErrorException);
}

TEST(FormFactorDecorators, VolumeHeightRadiusAndCountsAreTheDecoratedOnes)
{
    const FormFactorCylinder cylinder(5, 4);
    // Two ownership styles meet here: four decorators receive a clone and take it over, while the
    // two position decorators take the cylinder by reference. The same local cylinder can
    // therefore serve all six.
    const std::unique_ptr<IFormFactor> decorators[] = {
        std::make_unique<FormFactorDecoratorFactor>(cylinder.clone(), complex_t(3.0, -1.0)),
        std::make_unique<FormFactorDecoratorRefractiveIndex>(cylinder.clone(), complex_t(0.99, 1e-3)),
        std::make_unique<FormFactorDecoratorTransformation>(cylinder.clone(), new Geometry::RotateZ3D(0.3)),
        std::make_unique<FormFactorDecoratorPositionFactor>(cylinder, kvector_t(3, 4, 5)),
        std::make_unique<FormFactorDecoratorMultiPositionFactor>(cylinder, std::vector<kvector_t>{kvector_t(1, 0, 0)}),
        std::make_unique<FormFactorDecoratorDebyeWaller>(cylinder.clone(), 2.0, 3.0),
    };
    for (const auto& d : decorators) {
        EXPECT_DOUBLE_EQ(d->getVolume(), cylinder.getVolume()) << d->getName();
        EXPECT_DOUBLE_EQ(d->getHeight(), 5.0) << d->getName();
        EXPECT_DOUBLE_EQ(d->getRadius(), 4.0) << d->getName();
        EXPECT_EQ(d->getNumberOfStochasticParameters(), 0) << d->getName();
        // a clone evaluates alike, and owns its own copy of the shape
        std::unique_ptr<IFormFactor> copy(d->clone());
        EXPECT_EQ(copy->getName(), d->getName());
        for (const Pixel& p : pixels)
            EXPECT_EQ(bare(*copy, p), bare(*d, p)) << d->getName();
    }
}

TEST(FormFactorDecorators, FactorAndRefractiveIndex)
{
    const FormFactorCylinder cylinder(5, 4);
    const complex_t factor(0.5, 2.0);
    const FormFactorDecoratorFactor scaled(cylinder.clone(), factor);
    for (const Pixel& p : pixels)
        EXPECT_EQ(bare(scaled, p), factor * bare(cylinder, p));

    const complex_t n(0.9994, 2e-8), m(1.0 - 1e-5, 1e-9);
    FormFactorDecoratorRefractiveIndex contrast(cylinder.clone(), n);
    // Before an ambient index is set the surroundings count as index 1. With n about 0.9994 the
    // factor is about 1 - 0.9988004 = 0.0011996; the ambient m set below lowers it to about
    // 0.0011796.
    EXPECT_EQ(contrast.getFactor(), 1.0 - n * n);
    EXPECT_EQ(contrast.getRefractiveIndexFactor(m, n), m * m - n * n);
    contrast.setAmbientRefractiveIndex(m);
    EXPECT_EQ(contrast.getFactor(), m * m - n * n);
    // Cloned after the ambient index was set, so the copy must carry that state and not fall back
    // to the vacuum contrast.
    std::unique_ptr<FormFactorDecoratorRefractiveIndex> copy(contrast.clone());
    EXPECT_EQ(copy->getFactor(), m * m - n * n);
    for (const Pixel& p : pixels)
        EXPECT_EQ(bare(*copy, p), (m * m - n * n) * bare(cylinder, p));
}

TEST(FormFactorDecorators, TransformationTurnsTheWaveVectorsBack)
{
    // a prism turned by 40 degrees is evaluated with the wave vectors turned by -40 degrees
    const double angle = 40 * M_PI / 180;
    const FormFactorPrism3 prism(5, 5);
    const FormFactorDecoratorTransformation turned(prism.clone(), new Geometry::RotateZ3D(angle));
    const Geometry::RotateZ3D back(-angle);
    for (const Pixel& p : pixels) {
        // Copies are needed because transform() changes a vector in place and the pixels are
        // shared by all tests.
        cvector_t k_i = p.k_i, lower = p.bin.m_q_lower, upper = p.bin.m_q_upper;
        k_i.transform(back);
        lower.transform(back);
        upper.transform(back);
        const complex_t expected = prism.evaluate(k_i, Bin1DCVector(lower, upper), 0, 0);
        // For real q the amplitude cannot exceed the volume, its value at q = 0, so the volume is
        // a fair scale even where the amplitude itself is close to zero.
        EXPECT_LT(std::abs(bare(turned, p) - expected), 1e-12 * prism.getVolume());
    }
    // the clone carries its own copy of the transform
    std::unique_ptr<FormFactorDecoratorTransformation> copy(turned.clone());
    EXPECT_NE(copy->getTransform(), turned.getTransform());
    // yx is the sine entry of the rotation matrix, about 0.643 for 40 degrees. Its sign tells a
    // turn by +40 from one by -40, so the clone must hold the forward transform and not its
    // inverse.
    EXPECT_DOUBLE_EQ(copy->getTransform()->yx(), std::sin(angle));
}

TEST(FormFactorDecorators, PositionPhases)
{
    const FormFactorCylinder cylinder(5, 4);
    // at the origin: unchanged
    const FormFactorDecoratorPositionFactor at_origin(cylinder, kvector_t(0, 0, 0));
    for (const Pixel& p : pixels)
        EXPECT_EQ(bare(at_origin, p), bare(cylinder, p));
    // elsewhere: exp(i q.r), whose modulus is not 1 for a complex q
    const kvector_t r(3, -2, 1.5);
    const FormFactorDecoratorPositionFactor moved(cylinder, r);
    for (const Pixel& p : pixels) {
        // Written out without complex conjugation; conjugating q would turn decay into growth once
        // q has an imaginary part.
        const complex_t qr = p.q.x * r.x + p.q.y * r.y + p.q.z * r.z;
        EXPECT_LT(std::abs(bare(moved, p) - bare(cylinder, p) * std::exp(i_unit * qr)), 1e-12 * cylinder.getVolume());
    }
    const cvector_t k_i(complex_t(6.0), complex_t(0.0), complex_t(-0.02, 0.05));
    const cvector_t k_f = realQ(5.9, 0.1, 0.3);
    // Equal bin ends make the mid point k_f itself, so q = k_i - k_f has the imaginary part 0.05
    // along z only.
    const complex_t f = moved.evaluate(k_i, Bin1DCVector(k_f, k_f), 0, 0);
    const complex_t f0 = cylinder.evaluate(k_i, Bin1DCVector(k_f, k_f), 0, 0);
    // Dividing by the bare amplitude leaves the phase factor alone. The real part of q.r only
    // rotates it, and the imaginary part 0.05 * 1.5 = 0.075 gives a modulus of about 0.928.
    EXPECT_NEAR(std::abs(f / f0), std::exp(-0.05 * 1.5), 1e-12);

    // several positions: the sum of the phases; none at all: 0
    const std::vector<kvector_t> positions = {kvector_t(0, 0, 0), r, kvector_t(-1, 7, 0)};
    const FormFactorDecoratorMultiPositionFactor group(cylinder, positions);
    const FormFactorDecoratorMultiPositionFactor nobody(cylinder, {});
    for (const Pixel& p : pixels) {
        complex_t sum(0.0);
        for (const kvector_t& x : positions)
            sum += std::exp(i_unit * (p.q.x * x.x + p.q.y * x.y + p.q.z * x.z));
        // An absolute tolerance is enough, since three unit phases sum to at most 3 in modulus; at
        // the q = 0 pixel the sum is 3.
        EXPECT_LT(std::abs(group.getPositionsFactor(p.q) - sum), 1e-13);
        EXPECT_LT(std::abs(bare(group, p) - sum * bare(cylinder, p)), 1e-12 * cylinder.getVolume());
        EXPECT_EQ(nobody.getPositionsFactor(p.q), complex_t(0.0));
        EXPECT_EQ(bare(nobody, p), complex_t(0.0));
    }
    // the caller keeps the shape it handed over by reference
    EXPECT_NE(group.getDecoratedFormFactor(), &cylinder);
}

TEST(FormFactorDecorators, DebyeWallerDampingAndItsParameters)
{
    const FormFactorCylinder cylinder(5, 4);
    FormFactorDecoratorDebyeWaller none(cylinder.clone(), 0.0, 0.0);
    for (const Pixel& p : pixels)
        EXPECT_EQ(bare(none, p), bare(cylinder, p));

    FormFactorDecoratorDebyeWaller damped(cylinder.clone(), 0.0, 0.0);
    std::vector<std::string> names;
    for (const auto& entry : *damped.getParameterPool())
        names.push_back(entry.first);
    // The decorator's own pool holds just its two factors. The radius and height of the wrapped
    // cylinder appear only in the parameter tree further down.
    EXPECT_EQ(names, (std::vector<std::string>{"hfactor", "rfactor"}));
    // Set after construction from zero, so the getters and the evaluation must read the current
    // values and not something computed in the constructor.
    damped.getParameterPool()->setParameterValue("hfactor", 2.0);
    damped.getParameterPool()->setParameterValue("rfactor", 3.0);
    EXPECT_EQ(damped.getHeightFactor(), 2.0);
    EXPECT_EQ(damped.getRadialFactor(), 3.0);
    for (const Pixel& p : pixels) {
        const double qx = std::abs(p.q.x), qy = std::abs(p.q.y), qz = std::abs(p.q.z);
        // The exponent uses squared moduli with no factor 1/2. For q = (0.3, -0.2, 0.5) it is
        // -(0.25 * 2 + 0.13 * 3) = -0.89, a damping of about 0.41.
        const double expected = std::exp(-qz * qz * 2.0 - (qx * qx + qy * qy) * 3.0);
        EXPECT_LT(std::abs(bare(damped, p) - expected * bare(cylinder, p)), 1e-13 * cylinder.getVolume());
    }
    // the clone registers its own factors: changing them leaves the original alone
    std::unique_ptr<FormFactorDecoratorDebyeWaller> copy(damped.clone());
    copy->getParameterPool()->setParameterValue("hfactor", 0.0);
    EXPECT_EQ(damped.getHeightFactor(), 2.0);

    // the parameter tree reaches the decorated shape
    std::unique_ptr<ParameterPool> tree(damped.createParameterTree());
    EXPECT_TRUE(tree->hasParameter("/FormFactorDecoratorDebyeWaller/hfactor"));
    EXPECT_TRUE(tree->hasParameter("/FormFactorDecoratorDebyeWaller/FormFactorCylinder/radius"));
    // The return value counts the matched parameters. Exactly one match shows that the pattern
    // reaches the cylinder's height and does not also catch hfactor.
    EXPECT_EQ(tree->setMatchedParametersValue("*FormFactorCylinder/height", 2.5), 1);
    // The tree refers to the live shape inside the decorator, so a write through it changes the
    // height from 5 to 2.5 there.
    EXPECT_EQ(damped.getDecoratedFormFactor()->getHeight(), 2.5);
}

TEST(FormFactorDecorators, AmbientIndexReachesTheContrastThroughOtherDecorators)
{
    const complex_t n(0.9994, 2e-8), m(0.99999, 0.0);
    FormFactorDecoratorTransformation turned(
        new FormFactorDecoratorRefractiveIndex(new FormFactorCylinder(5, 4), n), new Geometry::RotateZ3D(0.2));
    // Set on the outer decorator, which has no contrast of its own and must hand the index on to
    // the one it wraps.
    turned.setAmbientRefractiveIndex(m);
    const FormFactorDecoratorRefractiveIndex* contrast =
        dynamic_cast<const FormFactorDecoratorRefractiveIndex*>(turned.getDecoratedFormFactor());
    // ASSERT instead of EXPECT, because the next check dereferences the pointer and the test must
    // stop if the cast failed.
    ASSERT_NE(contrast, nullptr);
    EXPECT_EQ(contrast->getFactor(), m * m - n * n);
}

} // namespace
