// Copies and builds of the owning parts of the core (maps, masks, pools and parameter trees,
// distributions, lattices, the detector, interference functions) and a simulation run, with the
// first, the second, ... allocation failing until they get through: whichever fails, no block of
// memory is left behind.
#include "Detector.h"
#include "FTDistributions.h"
#include "FormFactorCylinder.h"
#include "FormFactorSphereGaussianRadius.h"
#include "IFactory.h"
#include "InterferenceFunction2DLattice.h"
#include "InterferenceFunction2DParaCrystal.h"
#include "Lattice.h"
#include "LayerDecorator.h"
#include "Mask.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "OutputData.h"
#include "ParameterPool.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "ResolutionFunction2DSimple.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"
#include "Transform3D.h"

#include "Core/Tools/TestAllocation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// One sweep's name for the messages and the code it runs. As the blocks are counted right after
// the call, anything still held then counts as left behind.
struct FailedAllocationCase {
    std::string what;
    std::function<void()> build; //!< keeps nothing once it returns or throws
};

//! The blocks left allocated by a call of 'build' with allocation n failing (n < 0: none), and
//! whether the call failed.
long blocksLeftBy(const std::function<void()>& build, long n, bool& failed)
{
    failed = false;
    TestAllocation::allocations = 0;
    TestAllocation::releases = 0;
    // Counting covers the call of build alone, so what the test framework allocates for its
    // messages stays out of the balance.
    TestAllocation::counting = true;
    try {
        // The guard is local to the try block, so unwinding destroys it before the handler runs.
        TestAllocation::FailAfter no_memory(n);
        build();
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    TestAllocation::counting = false;
    // Zero means balance; a negative result would mean that build released blocks allocated before
    // the count began.
    return TestAllocation::allocations - TestAllocation::releases;
}

// Builds a map of 6 by 4 points with two chained masks: a rectangle, and under it the column at
// index 2 of the first axis over the whole second axis. The caller owns the result; until
// release() the unique_ptr frees the map if a later step throws.
OutputData<double>* newMaskedMap()
{
    std::unique_ptr<OutputData<double>> map(new OutputData<double>());
    map->addAxis("phi_f", 6, -1.0, 1.0);
    map->addAxis("alpha_f", 4, 0.0, 2.0);
    const std::vector<int> extents = {6, 4}, low = {1, 1}, high = {3, 2}, column_low = {2, 0},
                           column_high = {2, 3};
    std::unique_ptr<Mask> column(new MaskCoordinates(extents, column_low, column_high, true));
    // release() gives the column up before the outer mask is complete, so from then on the
    // constructor has to free it if it fails.
    map->setMask(MaskCoordinates(extents, low, high, false, column.release()));
    return map.release();
}

//! A factory that keeps what it makes.
struct OwningFactory : public IFactory<std::string, Mask> {
    OwningFactory() { m_owns_items = true; }
};

Mask* createMask()
{
    return new Mask();
}
} // namespace

TEST(FailedAllocationTest, NothingLeaksWhicheverAllocationFails)
{
    // The objects that the cases copy are built here, outside any count, and the lambdas refer to
    // them by reference, so they must outlive the list of cases.
    const std::unique_ptr<OutputData<double>> map(newMaskedMap());
    ParameterPool pool;
    double a = 1, b = 2;
    pool.registerParameter("a", &a);
    pool.registerParameter("b", &b);
    const StochasticDoubleGaussian gaussian(5.0, 1.0);
    const StochasticSampledParameter sampled(gaussian, 8, 2.0);
    Lattice lattice = Lattice::createTrigonalLattice(10.8, 24.84);
    lattice.setSelectionRule(new SimpleSelectionRule(-1, 1, 1, 3));
    Detector detector;
    detector.setDetectorParameters(6, -1.0, 1.0, 4, 0.0, 2.0);
    detector.setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.01, 0.02));
    const std::unique_ptr<InterferenceFunction2DParaCrystal> paracrystal(
        InterferenceFunction2DParaCrystal::createHexagonal(20.0, 0.0, 500.0, 500.0));
    paracrystal->setProbabilityDistributions(FTDistribution2DCauchy(1.0, 1.0), FTDistribution2DCauchy(2.0, 2.0));
    Lattice2DIFParameters lattice_2d;
    lattice_2d.m_length_1 = lattice_2d.m_length_2 = 10.0;
    lattice_2d.m_angle = M_PI / 2;
    lattice_2d.m_corr_length_1 = lattice_2d.m_corr_length_2 = 100.0;
    InterferenceFunction2DLattice interference_2d(lattice_2d);
    interference_2d.setProbabilityDistribution(FTDistribution2DCauchy(3.0, 3.0));
    const FormFactorSphereGaussianRadius spheres(5.0, 1.0);
    MultiLayer stack;
    const IMaterial* air = MaterialManager::instance().addHomogeneousMaterial("Air", 1.0, 0.0);
    stack.addLayer(Layer(air));
    stack.addLayerWithTopRoughness(Layer(air, 10), LayerRoughness(1, 0.3, 5));
    stack.addLayerWithTopRoughness(Layer(air), LayerRoughness(2, 0.3, 5));
    // Cylinders turned about z on a substrate: the simulation wraps each in a turning decorator.
    MultiLayer turned_sample;
    {
        // decoration dies with this block, before the first run, so turned_sample must hold copies
        // of its own.
        const IMaterial* substrate =
            MaterialManager::instance().addHomogeneousMaterial("Substrate", complex_t(1.0 - 6e-6, 2e-8));
        ParticleDecoration decoration;
        decoration.addParticle(new Particle(complex_t(1.0 - 6e-4, 2e-8), FormFactorCylinder(5.0, 5.0)),
                               new Geometry::RotateZ3D(0.3), 0.0, 1.0);
        turned_sample.addLayer(LayerDecorator(Layer(air), decoration));
        turned_sample.addLayer(Layer(substrate));
    }
    // Each call makes its own Simulation and so keeps nothing. The detector has only 2 by 2 points
    // because the sweep repeats the run once for every allocation in it.
    auto simulate_turned = [&] {
        Simulation simulation;
        simulation.setDetectorParameters(2, 0.0, 0.01, 2, 0.0, 0.01, false);
        simulation.setBeamParameters(0.1, -0.004, 0.0);
        simulation.setSample(turned_sample);
        simulation.runSimulation();
    };
    // Without this run, memory kept for the life of the process would count as left behind by the
    // first measured one.
    simulate_turned(); // the first run of the process sets up what every later run shares

    // A new case must free all it makes, allocate at least once, let std::bad_alloc out and get
    // through in fewer than 5000 allocations.
    const std::vector<FailedAllocationCase> cases = {
        {"masked map built", [] { const std::unique_ptr<OutputData<double>> built(newMaskedMap()); }},
        {"masked map cloned", [&] { std::unique_ptr<OutputData<double>>(map->clone()); }},
        {"masked iterator copied",
         [&] {
             OutputData<double>::const_iterator it = static_cast<const OutputData<double>&>(*map).begin();
             OutputData<double>::const_iterator copy(it);
             copy = it;
         }},
        {"mask chain cloned", [&] { std::unique_ptr<Mask>(map->getMask()->clone()); }},
        {"parameter pool cloned, plain and with a prefix",
         [&] {
             // Each temporary pointer frees its pool at the end of its own statement.
             std::unique_ptr<ParameterPool>(pool.clone());
             std::unique_ptr<ParameterPool>(pool.cloneWithPrefix("/Sample/"));
         }},
        {"parameter tree of a multilayer", [&] { std::unique_ptr<ParameterPool>(stack.createParameterTree()); }},
        {"sampled distribution built, copied and assigned",
         [&] {
             StochasticSampledParameter built(gaussian, 8, 4.0, 6.0);
             StochasticSampledParameter copy(sampled);
             // The target already owns a distribution, so a failure halfway through the assignment
             // must lose neither the old blocks nor the new ones. The lattice and detector cases
             // do the same.
             copy = built;
         }},
        {"lattice with a selection rule copied and assigned",
         [&] {
             Lattice copy(lattice);
             copy = lattice;
         }},
        {"detector with a resolution function copied and assigned",
         [&] {
             Detector copy(detector);
             copy = detector;
         }},
        {"paracrystal with its distributions built and cloned",
         [&] {
             std::unique_ptr<InterferenceFunction2DParaCrystal> built(
                 InterferenceFunction2DParaCrystal::createHexagonal(20.0, 0.0, 500.0, 500.0));
             built->setProbabilityDistributions(FTDistribution2DCauchy(1.0, 1.0), FTDistribution2DCauchy(2.0, 2.0));
             std::unique_ptr<IInterferenceFunction>(paracrystal->clone());
         }},
        {"two-dimensional lattice with its distribution cloned",
         [&] { std::unique_ptr<IInterferenceFunction>(interference_2d.clone()); }},
        {"products of an owning factory",
         [] {
             OwningFactory factory;
             factory.registerItem("mask", &createMask, "a mask that lets everything through");
             // The returned pointers are dropped on purpose: the factory owns its products and has
             // to delete them when it goes out of scope.
             factory.createItem("mask");
             factory.createItem("mask");
         }},
        {"map of turned particles simulated", simulate_turned},
        {"distribution of spheres expanded",
         [&] {
             // The form factors arrive as raw pointers in the caller's vector. The destructor
             // deletes them on return and also when the expansion throws after storing some of
             // them.
             struct Owned {
                 std::vector<IFormFactor*> form_factors;
                 ~Owned()
                 {
                     for (IFormFactor* form_factor : form_factors)
                         delete form_factor;
                 }
             } owned;
             std::vector<double> weights;
             spheres.createDistributedFormFactors(owned.form_factors, weights, 7);
         }},
    };
    for (const FailedAllocationCase& c : cases) {
        bool failed = true;
        // A run without a failure comes first: if that one already keeps blocks, the sweep's
        // counts would say nothing about failures.
        ASSERT_EQ(blocksLeftBy(c.build, -1, failed), 0) << c.what << " keeps blocks without a failure";
        ASSERT_FALSE(failed) << c.what;
        long n = 0; // the allocations that succeed before the armed one fails
        // Moves the failure on by one allocation for each pass until build succeeds. With three
        // allocations, n = 0, 1 and 2 fail and n = 3 gets through, so n ends as the number of
        // allocations.
        for (failed = true; failed;) {
            // The bound ends a sweep that would otherwise run forever, as when build throws
            // std::bad_alloc whatever n is.
            ASSERT_LT(n, 5000) << c.what << ": never gets through";
            const long left = blocksLeftBy(c.build, n, failed);
            // A leak doesn't stop the sweep, so one run reports each n that leaves blocks.
            EXPECT_EQ(left, 0) << c.what << ": blocks left behind when allocation " << n << " failed";
            if (failed)
                ++n;
        }
        // If n is still 0, the first pass succeeded with its first allocation armed, so the case
        // never tested a failure.
        EXPECT_GE(n, 1) << c.what << ": allocates nothing";
    }
}
