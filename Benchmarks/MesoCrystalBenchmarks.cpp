// Speed of the meso-crystal map of mesocrystal1: 218 x 218 detector cells, 180 turned
// meso-crystals, detector resolution, on one thread and on eight. Its peer in the same run is the
// same map with every meso-crystal term computed on its own (no parts shared between
// evaluations), on eight threads; the two maps agree to rounding.
#include "FormFactorCrystal.h"
#include "ResolutionFunction2DSimple.h"
#include "Simulation.h"
#include "TestMesoCrystal1.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

//! The simulation of mesocrystal1, as its execute() sets it up.
std::unique_ptr<Simulation> createMesoCrystalSimulation(TestMesoCrystal1::SampleBuilder& builder)
{
    std::unique_ptr<Simulation> simulation(new Simulation());
    simulation->setSampleBuilder(&builder);
    simulation->setDetectorParameters(218, 0.0201647, 0.0599528, 218, 0.00010879, 0.0399347, false);
    simulation->setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.00017, 0.00017));
    simulation->setBeamParameters(0.17700000000000002, -0.006981317007977318, 0.0);
    simulation->setBeamIntensity(8e12);
    return simulation;
}

void runMap(benchmark::State& state, bool shared)
{
    TestMesoCrystal1::SampleBuilder builder;
    std::unique_ptr<Simulation> simulation = createMesoCrystalSimulation(builder);
    simulation->setNumberOfThreads(static_cast<int>(state.range(0)));
    FormFactorCrystal::setSharingByDefault(shared);
    for (auto _ : state) {
        simulation->runSimulation();
        benchmark::DoNotOptimize(simulation->getOutputData());
    }
    FormFactorCrystal::setSharingByDefault(true);
    state.counters["threads"] = static_cast<double>(state.range(0));
}

void BM_MesoCrystalMap(benchmark::State& state)
{
    runMap(state, true);
}
BENCHMARK(BM_MesoCrystalMap)->Arg(8)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_MesoCrystalMapEveryTermOnItsOwn(benchmark::State& state)
{
    runMap(state, false);
}
BENCHMARK(BM_MesoCrystalMapEveryTermOnItsOwn)->Arg(8)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
