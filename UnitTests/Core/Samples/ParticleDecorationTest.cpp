// Particles, decorations and decorated layers: ownership, deep copies, parameter paths, size
// distributions and the tie of heights to radii.
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleBuilder.h"
#include "ParticleCoreShell.h"
#include "ParticleDecoration.h"
#include "StochasticGaussian.h"

#include "Exceptions.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "InterferenceFunctionNone.h"
#include "TestShapes.h"
#include "Transform3D.h"

#include "Core/Tools/TestAllocation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {
const complex_t particle_index(0.9994, 2e-8);

// Checks ownership for every test using it by comparing the number of living test shapes before
// and after the body.
class ParticleDecorationTest : public ::testing::Test {
protected:
    void SetUp() override { m_live_before = TestCylinderShape::live(); }
    // Runs after the body's local objects are destroyed. A higher count means a leak, a lower one
    // a shape deleted too often.
    void TearDown() override
    {
        EXPECT_EQ(TestCylinderShape::live(), m_live_before) << "shapes leaked or deleted twice";
    }
    int m_live_before = 0;
};
} // namespace

TEST_F(ParticleDecorationTest, PrototypeTreeAddressesTheCylinderRadius)
{
    Particle particle(particle_index, new TestCylinderShape(5, 5));
    std::unique_ptr<ParameterPool> tree(particle.createParameterTree());
    EXPECT_TRUE(tree->hasParameter("/Particle/FormFactorCylinder/radius"));
    EXPECT_TRUE(tree->hasParameter("/Particle/FormFactorCylinder/height"));
    std::unique_ptr<Particle> copy(particle.clone());
    // Built from the clone, so setting the radius to 7 must leave the first particle's radius at
    // 5.
    std::unique_ptr<ParameterPool> copy_tree(copy->createParameterTree());
    copy_tree->setParameterValue("/Particle/FormFactorCylinder/radius", 7);
    // The unchecked cast is valid because the shape was created here as a TestCylinderShape and
    // its clone has the same type.
    EXPECT_EQ(static_cast<const TestCylinderShape*>(copy->getSimpleFormFactor())->m_radius, 7);
    EXPECT_EQ(static_cast<const TestCylinderShape*>(particle.getSimpleFormFactor())->m_radius, 5);
    // The cast gives the null a form factor pointer type, so the pointer constructor is the one
    // under test.
    EXPECT_THROW(Particle(particle_index, static_cast<IFormFactor*>(nullptr)), Exceptions::NullPointerException);
}

TEST_F(ParticleDecorationTest, DecorationOwnsWhatItIsGivenAndCopiesDeeply)
{
    ParticleDecoration decoration(new Particle(particle_index, new TestCylinderShape(5, 5)), 0, 1);
    // Here the shape is a temporary that dies at the end of the statement, so the particle has to
    // keep a copy. The numbers after the rotation are depth 1.5 and abundance 3.
    decoration.addParticle(new Particle(particle_index, TestCylinderShape(2, 3)),
                           new Geometry::RotateZ3D(M_PI / 4), 1.5, 3);
    PositionParticleInfo info(new Particle(particle_index, new TestCylinderShape(1, 1)), nullptr,
                              kvector_t(0, 0, 0), 1.0);
    decoration.addParticleInfo(info);
    // The same info is moved and added again. Entry 2 must keep the old position, which works only
    // if the decoration copied it the first time.
    info.setPosition(kvector_t(5, 5, 0));
    decoration.addParticleInfo(info);
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    ASSERT_EQ(decoration.getNumberOfParticles(), 4u);
    EXPECT_EQ(decoration.getParticleInfo(1)->getDepth(), 1.5);
    EXPECT_NE(decoration.getParticleInfo(1)->getTransform3D(), nullptr);
    EXPECT_EQ(decoration.getParticleInfo(0)->getTransform3D(), nullptr);
    // The abundances are 1, 3, 1 and 1, so the second particle has 3 / 6 = 0.5.
    EXPECT_DOUBLE_EQ(decoration.getAbundanceFractionOfParticle(1), 0.5);
    const PositionParticleInfo* second =
        dynamic_cast<const PositionParticleInfo*>(decoration.getParticleInfo(3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPosition(), kvector_t(5, 5, 0));
    // The two entries made from one info must not share a particle, or both would claim to own it.
    EXPECT_NE(decoration.getParticle(2), decoration.getParticle(3));

    const IMaterial* air = MaterialManager::instance().addHomogeneousMaterial("Air", 1.0, 0.0);
    Layer air_layer(air);
    LayerDecorator decorated(air_layer, decoration);
    MultiLayer stack;
    // The decorated layer is passed through the ordinary addLayer, and its decoration must survive
    // both this copy and the clone of the whole stack.
    stack.addLayer(decorated);
    std::unique_ptr<MultiLayer> copy(stack.clone());
    const ParticleDecoration* copied = copy->getLayer(0)->getDecoration();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, decorated.getDecoration());
    EXPECT_EQ(copied->getNumberOfParticles(), 4u);
    EXPECT_EQ(copied->getNumberOfInterferenceFunctions(), 1u);
    EXPECT_NE(copied->getParticle(0), decoration.getParticle(0));
    // Materials are the exception to deep copying: the copied layer points to the same material
    // object as the first.
    EXPECT_EQ(copy->getLayer(0)->getMaterial(), air);
    EXPECT_THROW(decoration.getParticleInfo(4), Exceptions::OutOfBoundsException);
}

TEST_F(ParticleDecorationTest, BadEntriesAreRefusedWithoutLeaking)
{
    ParticleDecoration decoration;
    // NaN is neither below nor above zero, so a plain test for negative values would let it
    // through. The particle was already handed over, and the fixture checks that its shape is
    // freed despite the refusal.
    EXPECT_THROW(decoration.addParticle(new Particle(particle_index, new TestCylinderShape(1, 1)),
                                        new Geometry::RotateZ3D(0.1), 0, std::nan("")),
                 Exceptions::LogicErrorException);
    EXPECT_THROW(decoration.addParticle(new Particle(particle_index, new TestCylinderShape(1, 1)), 0, -1),
                 Exceptions::LogicErrorException);
    EXPECT_THROW(decoration.addParticle(nullptr, 0, 1), Exceptions::NullPointerException);
    EXPECT_THROW(decoration.addInterferenceFunction(nullptr), Exceptions::NullPointerException);
    // None of the refused calls may leave a partly added entry.
    EXPECT_EQ(decoration.getNumberOfParticles(), 0u);
    EXPECT_THROW(decoration.setTotalParticleSurfaceDensity(-1), Exceptions::LogicErrorException);
    // A particle whose index is not a number would only show as a NaN map.
    for (const complex_t bad : {complex_t(std::nan(""), 0.0), complex_t(1.0, INFINITY)}) {
        try {
            Particle particle(bad, new TestCylinderShape(1, 1));
            // Records the failure without leaving the test, so the second bad value is still
            // tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_NE(std::string(e.what()).find("refractive index"), std::string::npos) << e.what();
        }
        // The constructor that takes the shape by reference must make the same check as the one
        // taking a pointer.
        EXPECT_THROW(Particle(bad, TestCylinderShape(1, 1)), Exceptions::LogicErrorException);
    }
}

TEST_F(ParticleDecorationTest, BuilderPlantsDistributionAndRatioTiesHeights)
{
    // The size-spacing correlation sample: 30 cylinders of Gaussian radii, heights tied to radii.
    Particle prototype(particle_index, new TestCylinderShape(5, 5));
    StochasticDoubleGaussian gauss(5, 1.25);
    // 30 samples reaching 2 sigma from the mean, so the smallest radius is 5 - 2 * 1.25 = 2.5.
    StochasticSampledParameter sampled(gauss, 30, 2);
    ParticleBuilder builder;
    builder.setPrototype(prototype, "/Particle/FormFactorCylinder/radius", sampled, 1.0);
    ParticleDecoration decoration;
    builder.plantParticles(decoration);
    ASSERT_EQ(decoration.getNumberOfParticles(), 30u);
    // The 30 weights share the total abundance of 1.0 given to the builder; the tolerance covers
    // rounding in their sum.
    EXPECT_NEAR(decoration.getTotalAbundance(), 1.0, 1e-12);
    const TestCylinderShape* first =
        static_cast<const TestCylinderShape*>(decoration.getParticle(0)->getSimpleFormFactor());
    EXPECT_DOUBLE_EQ(first->m_radius, 2.5);
    // Planting varies only the radius named by the path, so the height still has the prototype's
    // value.
    EXPECT_EQ(first->m_height, 5.0);

    std::unique_ptr<ParameterPool> tree(decoration.createParameterTree());
    // The call sets height = 1.0 * radius within each particle and returns the number of pairs. It
    // writes into the existing shapes, so the pointer taken above shows the new height, 2.5.
    EXPECT_EQ(tree->fixRatioBetweenParameters("height", "radius", 1.0), 30);
    EXPECT_DOUBLE_EQ(first->m_height, 2.5);
    const TestCylinderShape* last =
        static_cast<const TestCylinderShape*>(decoration.getParticle(29)->getSimpleFormFactor());
    EXPECT_DOUBLE_EQ(last->m_height, last->m_radius);

    // A path that matches no parameter is refused when the prototype is set, not later when
    // planting.
    EXPECT_THROW(builder.setPrototype(prototype, "/Particle/FormFactorCylinder/width", sampled),
                 Exceptions::LogicErrorException);
    ParticleBuilder empty;
    // A builder without a prototype has nothing to copy and must say so.
    EXPECT_THROW(empty.plantParticles(decoration), Exceptions::LogicErrorException);
}

TEST_F(ParticleDecorationTest, CoreShellHasBothPartsInItsTreeAndContrast)
{
    Particle shell(complex_t(0.9999, 2e-8), new TestCylinderShape(8, 8));
    Particle core(complex_t(0.99994, 2e-8), new TestCylinderShape(7, 6));
    // The shell is given first and the core second, with a zero shift between them.
    ParticleCoreShell core_shell(shell, core, kvector_t(0, 0, 0));
    std::unique_ptr<ParticleCoreShell> copy(core_shell.clone());
    std::unique_ptr<ParameterPool> tree(copy->createParameterTree());
    EXPECT_TRUE(tree->hasParameter("/ParticleCoreShell/ParticleShell/FormFactorCylinder/height"));
    EXPECT_TRUE(tree->hasParameter("/ParticleCoreShell/ParticleCore/FormFactorCylinder/radius"));
    // At q = 0: F_shell (1 - n_s^2) + F_core (n_s^2 - n_c^2) with F = height * radius here.
    std::unique_ptr<IFormFactor> ff(copy->createFormFactor(complex_t(1, 0)));
    complex_t ns2 = complex_t(0.9999, 2e-8) * complex_t(0.9999, 2e-8);
    complex_t nc2 = complex_t(0.99994, 2e-8) * complex_t(0.99994, 2e-8);
    // The core displaces shell material, so it counts with its contrast to the shell and not to
    // the surroundings. The products are 8 * 8 = 64 and 7 * 6 = 42, giving a real part of about
    // 0.0128 - 0.0034 = 0.0094.
    complex_t expected = 64.0 * (1.0 - ns2) + 42.0 * (ns2 - nc2);
    complex_t value = ff->evaluate(cvector_t(), Bin1DCVector(cvector_t(), cvector_t()), 0, 0);
    // The tolerance is relative because the contrasts are tiny; a fixed one would have to be
    // chosen for this magnitude.
    EXPECT_LT(std::abs(value - expected), 1e-12 * std::abs(expected));
}

namespace {
//! An interference function that counts its living objects.
struct CountedInterference : public InterferenceFunctionNone {
    static int live;
    CountedInterference() { ++live; }
    // Copies have to be counted as well, since the destructor subtracts one for them too.
    CountedInterference(const CountedInterference& other) : InterferenceFunctionNone(other) { ++live; }
    ~CountedInterference() override { --live; }
    // Without this override a clone would be a plain InterferenceFunctionNone and drop out of the
    // count.
    CountedInterference* clone() const override { return new CountedInterference(*this); }
};
int CountedInterference::live = 0;
} // namespace

// An interference function handed over is the decoration's even when adding it fails for want of
// memory: nothing of it is left once the decoration goes.
TEST_F(ParticleDecorationTest, AnInterferenceFunctionWhoseAddingFailsIsNotLeaked)
{
    {
        ParticleDecoration decoration(new Particle(particle_index, new TestCylinderShape(5, 5)), 0, 1);
        int failures = 0;
        // Storing a pointer may need no allocation while there is spare room, so one attempt might
        // not fail. Repeating it makes the storage grow, and the check after the loop confirms
        // that some attempts did fail.
        for (int i = 0; i < 40; ++i) {
            CountedInterference* function = new CountedInterference();
            try {
                // Starts after the function object exists, so only the adding can run out of
                // memory.
                TestAllocation::FailAfter no_memory(0);
                decoration.addInterferenceFunction(function);
            } catch (const std::bad_alloc&) {
                ++failures;
            }
        }
        EXPECT_GT(failures, 0);
        // Every function made is either held by the decoration or already deleted; one lost in a
        // failed add would make the living count larger.
        EXPECT_EQ(static_cast<int>(decoration.getNumberOfInterferenceFunctions()), CountedInterference::live);
    }
    // The decoration is gone, and the functions it held must have gone with it.
    EXPECT_EQ(0, CountedInterference::live);
}
