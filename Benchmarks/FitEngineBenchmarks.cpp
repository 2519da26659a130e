// Speed of the fit engine. One chi-squared evaluation of the 100 x 100 distorted-wave cylinder
// map (cylinders on a substrate), against the simulation alone, the two timed in turn in every
// iteration so that both see the same machine ("ratio" = evaluation / simulation). And the
// noiseless two-parameter cylinder fit with Migrad from (4, 6): its time and its number of
// simulations ("simulations").
#include "../UnitTests/App/CylinderFitSetUp.h"

#include "FitSuite.h"
#include "MinimizerTest.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Builds the sample and its instrument settings and hands the caller a simulation that has not
// been run yet. Angles are written in degrees and multiplied by deg, so 2.0 * deg passes about
// 0.0349 rad.
std::unique_ptr<Simulation> cylindersOnSubstrate()
{
    const double deg = M_PI / 180.0;
    MaterialManager& mm = MaterialManager::instance();
    ParticleDecoration decoration(
        new Particle(std::complex<double>(1.0 - 6e-4, 2e-8), new FormFactorCylinder(5.0, 5.0)), 0.0,
        1.0);
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    MultiLayer sample;
    sample.addLayer(LayerDecorator(Layer(mm.addHomogeneousMaterial("Air", 1.0, 0.0)), decoration));
    sample.addLayer(Layer(mm.addHomogeneousMaterial("Substrate", 1.0 - 6e-6, 2e-8)));
    std::unique_ptr<Simulation> sim(new Simulation());
    sim->setSample(sample);
    sim->setDetectorParameters(100, 0.0, 2.0 * deg, 100, 0.0, 2.0 * deg, false);
    sim->setBeamParameters(0.1, -0.2 * deg, 0.0);
    sim->setBeamIntensity(1e10);
    return sim;
}

// Both halves work on one set-up: data made with height and radius 5, then evaluated at (4.9,
// 5.1), so the chi-squared compares two different maps. The clock is read by hand because the
// library's own time covers simulation and evaluation together.
void BM_ChiSquaredEvaluationAgainstSimulation(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim = cylindersOnSubstrate();
    sim->runSimulation();
    // The data must be normalized before it is cloned, since the suite normalizes its simulations
    // too; otherwise the two maps would differ in scale.
    sim->normalize();
    std::unique_ptr<OutputData<double>> real(sim->getOutputDataClone());

    FitSuite suite;
    // The order of these two calls fixes the parameter indices: height is 0 and radius is 1, the
    // order that pars follows below.
    suite.addFitParameter("*height", 4.9, 0.04, AttLimits::lowerLimited(0.01));
    suite.addFitParameter("*radius", 5.1, 0.06, AttLimits::lowerLimited(0.01));
    suite.addSimulationAndRealData(*sim, *real);
    suite.setSimulationNormalize(true);
    suite.installMinimizer(new MinimizerTest());
    suite.performFit(); // links the parameters
    const double pars[2] = {4.9, 5.1};

    // The peer: the same simulation at the same parameters, run and normalized, alone.
    std::unique_ptr<Simulation> alone(
        suite.getFitSuiteKit()->getFitSuiteObject(0)->getSimulation()->clone());

    double t_sim = 0, t_chi2 = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        alone->runSimulation();
        alone->normalize();
        // t1 ends the simulation's share and starts the evaluation's, so no time between the two
        // is lost or counted twice.
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(suite.functionToMinimize(pars));
        auto t2 = std::chrono::steady_clock::now();
        t_sim += std::chrono::duration<double>(t1 - t0).count();
        t_chi2 += std::chrono::duration<double>(t2 - t1).count();
    }
    // The sums are in seconds: two iterations with 0.010 and 0.012 s of simulation give 11 ms. The
    // ratio divides the sums directly, as n would cancel.
    const double n = static_cast<double>(state.iterations());
    state.counters["simulation_ms"] = 1e3 * t_sim / n;
    state.counters["evaluation_ms"] = 1e3 * t_chi2 / n;
    state.counters["ratio"] = t_chi2 / t_sim;
}
BENCHMARK(BM_ChiSquaredEvaluationAgainstSimulation)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_NoiselessCylinderFitWithMigrad(benchmark::State& state)
{
    std::unique_ptr<Simulation> sim = CylinderFit::cylinderSimulation(100);
    sim->runSimulation();
    sim->normalize();
    std::unique_ptr<OutputData<double>> real(sim->getOutputDataClone());
    size_t calls = 0;
    double height = 0, radius = 0;
    for (auto _ : state) {
        // A new suite in each iteration makes every fit start again from (4, 6) with its own call
        // count; its set-up is part of the measured time.
        FitSuite suite;
        suite.addFitParameter("*height", 4.0, 0.04, AttLimits::lowerLimited(0.01));
        suite.addFitParameter("*radius", 6.0, 0.06, AttLimits::lowerLimited(0.01));
        suite.addSimulationAndRealData(*sim, *real);
        suite.setSimulationNormalize(true);
        suite.installMinimizer(new CylinderFit::MigradAdapter());
        suite.performFit();
        // These values are read before the suite goes out of scope, and each iteration overwrites
        // them, so the counters show the last fit.
        calls = suite.getNCalls();
        height = (*suite.getFitSuiteParameters())[0]->getValue();
        radius = (*suite.getFitSuiteParameters())[1]->getValue();
    }
    state.counters["simulations"] = static_cast<double>(calls);
    // Relative distance from 5.0: a fitted height of 4.95 gives 0.01.
    state.counters["height_rel_error"] = std::abs(height - 5.0) / 5.0;
    state.counters["radius_rel_error"] = std::abs(radius - 5.0) / 5.0;
}
BENCHMARK(BM_NoiselessCylinderFitWithMigrad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
