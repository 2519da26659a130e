// Copies that fail part-way: whichever clone of a shape throws, the parts already copied are freed
// and the original is untouched. Each case is tried with the first, the second, ... clone of a
// shape failing, until the copy gets through.
#include "Crystal.h"
#include "FormFactorDecoratorTransformation.h"
#include "LatticeBasis.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MesoCrystal.h"
#include "MultiLayer.h"
#include "Particle.h"
#include "ParticleCoreShell.h"
#include "ParticleDecoration.h"

#include "TestShapes.h"
#include "Transform3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
const complex_t particle_index(0.9994, 2e-8);

Particle* newParticle(double radius)
{
    return new Particle(particle_index, new TestCylinderShape(radius, radius));
}

ParticleDecoration twoParticles()
{
    ParticleDecoration decoration(newParticle(1), 0, 1);
    decoration.addParticle(newParticle(2), 1, 1);
    return decoration;
}

Crystal twoParticleCrystal()
{
    LatticeBasis basis(*std::unique_ptr<Particle>(newParticle(1)), {kvector_t(0, 0, 0)});
    basis.addParticle(*std::unique_ptr<Particle>(newParticle(2)), {kvector_t(1, 1, 1)});
    return Crystal(basis, Lattice::createTrigonalLattice(10.8, 24.84));
}

//! Clones fail from the armed one on until the guard goes.
struct ArmedClones {
    explicit ArmedClones(int before_failure) { TestCylinderShape::clonesBeforeFailure() = before_failure; }
    ~ArmedClones() { TestCylinderShape::clonesBeforeFailure() = -1; }
};

struct FailedCopyCase {
    std::string what;
    std::function<std::unique_ptr<ISample>()> make;
    //! The copy to try on the sample; what it makes is thrown away.
    std::function<void(const ISample&)> copy;
};

void cloneIt(const ISample& sample)
{
    std::unique_ptr<ISample>(sample.clone());
}

void formFactorOf(const ISample& sample)
{
    std::unique_ptr<IFormFactor>(dynamic_cast<const Particle&>(sample).createFormFactor(1.0));
}
} // namespace

TEST(FailedCopyTest, NothingLeaksWhicheverCloneFails)
{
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
        {"rotated form factor",
         [] {
             return std::unique_ptr<ISample>(
                 new FormFactorDecoratorTransformation(new TestCylinderShape(1, 1), new Geometry::RotateZ3D(0.5)));
         },
         cloneIt},
    };
    for (const FailedCopyCase& c : cases) {
        std::unique_ptr<ISample> sample = c.make();
        const int live = TestCylinderShape::live();
        int clones = 0; // the clones that succeed before the armed one fails
        for (bool failed = true; failed; ) {
            ASSERT_LT(clones, 20) << c.what << ": the copy never gets through";
            failed = false;
            try {
                ArmedClones armed(clones);
                c.copy(*sample);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            EXPECT_EQ(TestCylinderShape::live(), live)
                << c.what << ": shapes left behind when clone " << clones << " failed";
            if (failed)
                ++clones;
        }
        EXPECT_GE(clones, 1) << c.what << ": the copy cloned no shape";
        EXPECT_NO_THROW(c.copy(*sample)) << c.what << ": the original is still whole";
    }
}
