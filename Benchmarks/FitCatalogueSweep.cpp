// Every pair of the minimizer catalogue fits the cylinder's height and radius (true 5 and 5 nm,
// start 4 and 6, both limited to 2..8 nm) to a noiseless distorted-wave map of example 3's
// cylinders on its 100 x 100 grid. Reported per pair: the fit engine's evaluations ("calls"), the
// final chi-squared, the fitted values and their largest relative deviation from the truth; the
// time of one fit stands beside the time of one evaluation (the peer "OneEvaluation"), so that
// time / peer is the fit's cost in evaluations including the minimizer's own work.
// Run: build/Benchmarks/FitCatalogueSweep --benchmark_counters_tabular=true
#include "FitSuite.h"
#include "MinimizerFactory.h"

#include "FitToys.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const size_t kGrid = 100;

const OutputData<double>& RealData()
{
    static std::unique_ptr<OutputData<double>> real;
    if (!real) {
        std::unique_ptr<Simulation> sim(FitToys::cylinderSimulation(kGrid, 5.0, 5.0));
        sim->runSimulation();
        real.reset(sim->getOutputDataClone());
    }
    return *real;
}

void OneEvaluation(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim(FitToys::cylinderSimulation(kGrid, 4.0, 6.0));
    for (auto _ : state) {
        sim->runSimulation();
        benchmark::DoNotOptimize(sim->getOutputData());
    }
}
BENCHMARK(OneEvaluation)->Unit(benchmark::kMillisecond)->UseRealTime();

void Fit(benchmark::State& state, std::string minimizer, std::string algorithm)
{
    double calls = 0, chi2 = 0, height = 0, radius = 0;
    std::streambuf* out = std::cout.rdbuf();
    for (auto _ : state) {
        std::unique_ptr<Simulation> sim(FitToys::cylinderSimulation(kGrid, 4.0, 6.0));
        FitSuite suite;
        suite.addSimulationAndRealData(*sim, RealData());
        suite.addFitParameter("*FormFactorCylinder/height", 4.0, 0.04, AttLimits::limited(2.0, 8.0));
        suite.addFitParameter("*FormFactorCylinder/radius", 6.0, 0.06, AttLimits::limited(2.0, 8.0));
        suite.installMinimizer(MinimizerFactory::createMinimizer(minimizer, algorithm, ""));
        std::cout.rdbuf(0); // the minimizers' own messages stay out of the table
        suite.performFit();
        std::cout.rdbuf(out);
        calls = suite.getNCalls();
        chi2 = suite.getCurrentChi2();
        height = (*suite.getFitSuiteParameters())[0]->getValue();
        radius = (*suite.getFitSuiteParameters())[1]->getValue();
    }
    std::cout.rdbuf(out);
    state.counters["calls"] = calls;
    state.counters["chi2"] = chi2;
    state.counters["height"] = height;
    state.counters["radius"] = radius;
    state.counters["maxRelErr"] = std::max(std::fabs(height - 5.0), std::fabs(radius - 5.0)) / 5.0;
}

bool RegisterAll()
{
    // Registration runs during static initialisation, when the factory's own catalogue may not
    // be built yet: walk a catalogue of our own (the same fixed contents).
    const MinimizerFactory::Catalogue catalogue;
    for (MinimizerFactory::Catalogue::const_iterator it = catalogue.begin(); it != catalogue.end(); ++it)
        for (const std::string& algorithm : it->second)
            benchmark::RegisterBenchmark((it->first + "/" + (algorithm.empty() ? "-" : algorithm)).c_str(), &Fit,
                                         it->first, algorithm)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
    return true;
}

const bool gRegistered = RegisterAll();

} // namespace
