// Copies that fail part-way: whichever clone of a shape, or whichever allocation, fails, the parts
// already copied are freed and the original is untouched. Each case is tried with the first, the
// second, ... of them failing, until the copy gets through.
#include "Crystal.h"
#include "FormFactorDecoratorTransformation.h"
#include "LatticeBasis.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleBuilder.h"
#include "ParticleCoreShell.h"
#include "ParticleDecoration.h"
#include "StochasticGaussian.h"

#include "Core/Tools/TestAllocation.h"
#include "TestShapes.h"
#include "Transform3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
const complex_t particle_index(0.9994, 2e-8);

// The caller owns the result and must hand it on or wrap it at once. The one number serves as both
// arguments of the shape.
Particle* newParticle(double radius)
{
    return new Particle(particle_index, new TestCylinderShape(radius, radius));
}

// Two particles are needed so that a failure in the second copy finds a finished first one that
// has to be freed.
ParticleDecoration twoParticles()
{
    ParticleDecoration decoration(newParticle(1), 0, 1);
    decoration.addParticle(newParticle(2), 1, 1);
    return decoration;
}

Crystal twoParticleCrystal()
{
    // The basis receives references to particles whose unique_ptr dies at the end of the
    // statement, so it must keep copies of its own.
    LatticeBasis basis(*std::unique_ptr<Particle>(newParticle(1)), {kvector_t(0, 0, 0)});
    basis.addParticle(*std::unique_ptr<Particle>(newParticle(2)), {kvector_t(1, 1, 1)});
    return Crystal(basis, Lattice::createTrigonalLattice(10.8, 24.84));
}

//! Clones fail from the armed one on until the guard goes.
struct ArmedClones {
    // The counter is static and shared by all the shapes: n lets n clones succeed before one
    // fails, and -1 switches failure off.
    explicit ArmedClones(int before_failure) { TestCylinderShape::clonesBeforeFailure() = before_failure; }
    // Runs during unwinding too, so the counter is disarmed before the exception reaches the
    // handler in expectNoLeakWhicheverFails.
    ~ArmedClones() { TestCylinderShape::clonesBeforeFailure() = -1; }
};

struct FailedCopyCase {
    std::string what;
    // Called once per case, before anything is armed or counted, so building the sample neither
    // fails nor enters the balance.
    std::function<std::unique_ptr<ISample>()> make;
    //! The copy to try on the sample; what it makes is thrown away.
    std::function<void(const ISample&)> copy;
};

void cloneIt(const ISample& sample)
{
    // The temporary frees the clone at the end of the statement, so a successful copy must also
    // balance its allocations and releases.
    std::unique_ptr<ISample>(sample.clone());
}

void formFactorOf(const ISample& sample)
{
    // The cast is to a reference: a sample that is no Particle throws std::bad_cast, which is not
    // taken for an armed failure.
    std::unique_ptr<IFormFactor>(dynamic_cast<const Particle&>(sample).createFormFactor(1.0));
}

std::vector<FailedCopyCase> failedCopyCases()
{
    // Registered while the list is built, outside the counted stretch. The lambdas capture the
    // pointer by value, since they outlive this function.
    const IMaterial* air = MaterialManager::instance().addHomogeneousMaterial("Air", 1.0, 0.0);
    const std::vector<FailedCopyCase> cases = {
        {"multilayer of two decorated layers",
         [air] {
             std::unique_ptr<MultiLayer> stack(new MultiLayer());
             stack->addLayer(LayerDecorator(Layer(air), twoParticles()));
             stack->addLayer(LayerDecorator(Layer(air, 10), twoParticles()));
             return std::unique_ptr<ISample>(std::move(stack));
         },
         cloneIt},
        {"decorated layer", [air] { return std::unique_ptr<ISample>(new LayerDecorator(Layer(air), twoParticles())); },
         cloneIt},
        {"decoration of two particles", [] { return std::unique_ptr<ISample>(twoParticles().clone()); }, cloneIt},
        {"rotated particle entry",
         [] { return std::unique_ptr<ISample>(new ParticleInfo(newParticle(1), new Geometry::RotateZ3D(0.5))); },
         cloneIt},
        {"core-shell particle",
         [] {
             // Both parts are passed by reference and freed when the lambda returns, so the
             // core-shell particle has to live on its own copies.
             std::unique_ptr<Particle> shell(newParticle(2)), core(newParticle(1));
             return std::unique_ptr<ISample>(new ParticleCoreShell(*shell, *core, kvector_t(0, 0, 1)));
         },
         cloneIt},
        {"form factor of a core-shell particle",
         [] {
             std::unique_ptr<Particle> shell(newParticle(2)), core(newParticle(1));
             return std::unique_ptr<ISample>(new ParticleCoreShell(*shell, *core, kvector_t(0, 0, 1)));
         },
         formFactorOf},
        {"lattice basis of two particles", [] { return std::unique_ptr<ISample>(twoParticleCrystal().getLatticeBasis()->clone()); },
         cloneIt},
        {"crystal", [] { return std::unique_ptr<ISample>(twoParticleCrystal().clone()); }, cloneIt},
        {"meso-crystal",
         [] { return std::unique_ptr<ISample>(new MesoCrystal(twoParticleCrystal().clone(), new TestCylinderShape(50, 30))); },
         cloneIt},
        {"form factor of a meso-crystal",
         [] { return std::unique_ptr<ISample>(new MesoCrystal(twoParticleCrystal().clone(), new TestCylinderShape(50, 30))); },
         formFactorOf},
        {"form factor of a meso-crystal, cloned",
         [] {
             // The meso-crystal dies when the lambda returns, so the form factor that is cloned
             // later must not depend on it.
             MesoCrystal meso(twoParticleCrystal().clone(), new TestCylinderShape(50, 30));
             return std::unique_ptr<ISample>(meso.createFormFactor(1.0));
         },
         cloneIt},
        {"rotated form factor",
         [] {
             return std::unique_ptr<ISample>(
                 new FormFactorDecoratorTransformation(new TestCylinderShape(1, 1), new Geometry::RotateZ3D(0.5)));
         },
         cloneIt},
        // The same parts put together anew from a sample held by the case.
        {"stack put together from a decorated layer",
         [air] { return std::unique_ptr<ISample>(new LayerDecorator(Layer(air), twoParticles())); },
         [](const ISample& sample) {
             const Layer& layer = dynamic_cast<const Layer&>(sample);
             // The stack is local, so its destruction falls within the counted stretch. When the
             // second addition fails, the layer added first must be freed with it.
             MultiLayer stack;
             stack.addLayer(layer);
             stack.addLayerWithTopRoughness(layer, LayerRoughness(1, 0.3, 5));
         }},
        {"basis put together from a particle", [] { return std::unique_ptr<ISample>(newParticle(1)); },
         [](const ISample& sample) {
             const Particle& particle = dynamic_cast<const Particle&>(sample);
             LatticeBasis basis(particle, {kvector_t(0, 0, 0)});
             basis.addParticle(particle, {kvector_t(1, 0, 0), kvector_t(0, 1, 0)});
         }},
        {"decoration put together from an entry",
         [] { return std::unique_ptr<ISample>(new ParticleInfo(newParticle(1), new Geometry::RotateZ3D(0.5))); },
         [](const ISample& sample) {
             ParticleDecoration decoration;
             decoration.addParticleInfo(dynamic_cast<const ParticleInfo&>(sample));
             decoration.addParticleInfo(dynamic_cast<const ParticleInfo&>(sample));
         }},
        {"decoration given particles by pointer", [] { return std::unique_ptr<ISample>(newParticle(1)); },
         [](const ISample& sample) {
             const Particle& particle = dynamic_cast<const Particle&>(sample);
             // Each object has an owner before the next is made: if the second clone fails, the
             // first is still freed.
             std::unique_ptr<Particle> first(particle.clone()), second(particle.clone());
             std::unique_ptr<Geometry::Transform3D> turn(new Geometry::RotateZ3D(0.5));
             ParticleDecoration decoration(first.release(), 0, 1);
             // Both pointers are given up before the call begins, so from there on addParticle
             // must free them even when it throws. release itself cannot throw, so the order of
             // the arguments does not matter.
             decoration.addParticle(second.release(), turn.release(), 1, 1);
         }},
        {"size distribution planted by a builder", [] { return std::unique_ptr<ISample>(newParticle(1)); },
         [](const ISample& sample) {
             ParticleBuilder builder;
             builder.setPrototype(dynamic_cast<const Particle&>(sample), "/Particle/FormFactorCylinder/radius",
                                  StochasticSampledParameter(StochasticDoubleGaussian(5.0, 1.0), 3, 2.0));
             // Planting from the copy makes both the copying of the builder and the planting part
             // of what can fail.
             ParticleBuilder copy(builder);
             ParticleDecoration decoration;
             copy.plantParticles(decoration);
         }},
        {"meso-crystal put together from a crystal", [] { return std::unique_ptr<ISample>(twoParticleCrystal().clone()); },
         [](const ISample& sample) {
             std::unique_ptr<IClusteredParticles> crystal(dynamic_cast<const Crystal&>(sample).clone());
             std::unique_ptr<IFormFactor> outer(new TestCylinderShape(50, 30));
             // As with the decoration, the constructor answers for both pointers once they are
             // released.
             MesoCrystal meso(crystal.release(), outer.release());
         }},
    };
    return cases;
}

//! Runs the copy of every case with failure n armed (n = 0, 1, ...) until it gets through; no
//! shape, and no block of memory, may be left behind by a copy, failed or not. 'armed' runs the
//! copy with failure n armed.
void expectNoLeakWhicheverFails(const std::function<void(int n, const std::function<void()>&)>& armed,
                                const char* failing)
{
    for (const FailedCopyCase& c : failedCopyCases()) {
        std::unique_ptr<ISample> sample = c.make();
        // The sample stays alive throughout and holds shapes of its own, so the count is compared
        // with this baseline and not with 0.
        const int live = TestCylinderShape::live();
        int n = 0; // the ones that succeed before the armed one fails
        // A copy that makes three clones fails for n = 0, 1 and 2 and gets through with n = 3,
        // which ends the loop.
        for (bool failed = true; failed;) {
            // Bounds the loop should a copy fail for every n. ASSERT_LT returns from the function,
            // so the cases after this one are then not tried.
            ASSERT_LT(n, 5000) << c.what << ": the copy never gets through";
            failed = false;
            TestAllocation::allocations = 0;
            TestAllocation::releases = 0;
            // Counting covers only the armed run, which keeps the allocations of the test's own
            // messages out of the balance.
            TestAllocation::counting = true;
            try {
                armed(n, [&] { c.copy(*sample); });
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            TestAllocation::counting = false;
            EXPECT_EQ(TestCylinderShape::live(), live)
                << c.what << ": shapes left behind when " << failing << " " << n << " failed";
            EXPECT_EQ(TestAllocation::allocations - TestAllocation::releases, 0)
                << c.what << ": blocks left behind when " << failing << " " << n << " failed";
            if (failed)
                ++n;
        }
        // With n still 0 the copy got through although its very first step was armed, so the case
        // would have tested nothing.
        EXPECT_GE(n, 1) << c.what << ": no " << failing << " was made";
        // Nothing is armed any more, so this copy shows that the n failed attempts did not damage
        // the sample.
        EXPECT_NO_THROW(c.copy(*sample)) << c.what << ": the original is still whole";
    }
}
} // namespace

TEST(FailedCopyTest, NothingLeaksWhicheverCloneFails)
{
    expectNoLeakWhicheverFails(
        [](int n, const std::function<void()>& copy) {
            // The guard lives exactly as long as the copy, so the checks that follow run with
            // cloning back to normal.
            ArmedClones armed(n);
            copy();
        },
        "clone");
}

// Finer than the test by clones: a failure can also fall between two clones, for instance where a
// container grows.
TEST(FailedCopyTest, NothingLeaksWhicheverAllocationFails)
{
    expectNoLeakWhicheverFails(
        [](int n, const std::function<void()>& copy) {
            TestAllocation::FailAfter no_memory(n);
            copy();
        },
        "allocation");
}
