// The IsGISAXS fit example 5 on its shipped data: one evaluation of the fit function (both scans
// of 100 points simulated with the 20 radii of the size distribution and the 1D paracrystal, then
// the chi-squared) beside its peer, one simulation of the same sample on the example's full
// 100 x 100 detector; and the whole fit (TestIsGISAXS5::execute, Migrad from the start values),
// whose time over the evaluation's is its cost in evaluations.
// Run: build/Benchmarks/IsGISAXSFitBenchmarks (taskset -c 0-7 for 8 cores)
#include "ChiSquaredModule.h"
#include "FitSuite.h"
#include "IIntensityFunction.h"
#include "IOutputDataNormalizer.h"
#include "ISquaredFunction.h"
#include "IsGISAXSData.h"
#include "Simulation.h"
#include "TestIsGISAXS5.h"
#include "Utils.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <sstream>

namespace {

const double kDetectorMax = 0.03490658503988659;
const double kAlphaI = -0.003490658503988659;

std::string dataFile()
{
    return Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-5/isgi_fitexample.dat";
}

void Ex5FullMapSimulation(benchmark::State& state)
{
    TestIsGISAXS5::SampleBuilder builder;
    Simulation simulation;
    simulation.setSampleBuilder(&builder);
    simulation.setDetectorParameters(100, 0.0, kDetectorMax, 100, 0.0, kDetectorMax, true);
    simulation.setBeamParameters(0.1, kAlphaI, 0.0);
    for (auto _ : state) {
        simulation.runSimulation();
        benchmark::DoNotOptimize(simulation.getOutputData());
    }
}
BENCHMARK(Ex5FullMapSimulation)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ex5FitFunctionEvaluation(benchmark::State& state)
{
    TestIsGISAXS5::SampleBuilder builder;
    Simulation simulation;
    simulation.setSampleBuilder(&builder);
    simulation.setBeamParameters(0.1, kAlphaI, 0.0);
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    SafePointerVector<OutputData<double> > scans;
    IsGISAXSData::read_datfile(dataFile(), scans);
    std::cout.rdbuf(out);
    ChiSquaredModule module;
    module.setChiSquaredFunction(SquaredFunctionDefault());
    module.setOutputDataNormalizer(OutputDataNormalizer(1.0, 0.0));
    module.setIntensityFunction(IntensityFunctionSqrt());
    FitSuite fit_suite;
    for (size_t i = 0; i < scans.size(); ++i)
        fit_suite.addSimulationAndRealData(simulation, *scans[i], module);
    FitSuiteKit* kit = fit_suite.getFitSuiteKit();
    for (auto _ : state) {
        kit->runSimulations(false);
        benchmark::DoNotOptimize(kit->getChiSquaredValue());
    }
    state.counters["points"] = double(kit->getSizeOfData());
}
BENCHMARK(Ex5FitFunctionEvaluation)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ex5Fit(benchmark::State& state)
{
    for (auto _ : state) {
        std::ostringstream quiet;
        std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
        TestIsGISAXS5 test;
        test.execute();
        std::cout.rdbuf(out);
    }
}
BENCHMARK(Ex5Fit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
