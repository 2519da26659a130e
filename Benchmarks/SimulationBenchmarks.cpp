// Speed of the simulation engine: the distorted-wave cylinder map of IsGISAXS example 3 on one
// thread and on all of the hardware's, the four lattice maps of example 6, the Fresnel
// coefficients of a six-layer stack, and the diffuse reflection of a rough 22-layer stack.
#include "DWBADiffuseReflection.h"
#include "FTDistributions.h"
#include "FormFactorCylinder.h"
#include "IFormFactor.h"
#include "InterferenceFunctionNone.h"
#include "InterferenceFunction2DLattice.h"
#include "IsGISAXS06.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "LayerRoughness.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "NumpyPeer.h"
#include "OpticalFresnel.h"
#include "Particle.h"
#include "ParticleDecoration.h"
#include "Simulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
const double deg = M_PI / 180.0;

// Example 3: cylinders (radius = height = 5 nm, n = 1 - 6e-4 + 2e-8 i) on a substrate
// (n = 1 - 6e-6 + 2e-8 i), no interference, lambda 0.1 nm, alpha_i 0.2 deg, 100 x 100 cells
// from 0 to 2 deg on both axes.
Simulation* createCylinderSimulation(int n_pixels = 100)
{
    MaterialManager& mm = MaterialManager::instance();
    const IMaterial* air = mm.addHomogeneousMaterial("BenchAir", std::complex<double>(1.0, 0.0));
    const IMaterial* substrate =
        mm.addHomogeneousMaterial("BenchSubstrate", std::complex<double>(1.0 - 6e-6, 2e-8));
    ParticleDecoration decoration(
        new Particle(std::complex<double>(1.0 - 6e-4, 2e-8), new FormFactorCylinder(5.0, 5.0)));
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    MultiLayer sample;
    sample.addLayer(LayerDecorator(Layer(air), decoration));
    sample.addLayer(Layer(substrate));
    Simulation* simulation = new Simulation();
    simulation->setDetectorParameters(n_pixels, 0.0, 2.0 * deg, n_pixels, 0.0, 2.0 * deg, true);
    simulation->setBeamParameters(0.1, -0.2 * deg, 0.0);
    simulation->setSample(sample);
    return simulation;
}

void BM_CylinderDWBAMap(benchmark::State& state)
{
    std::unique_ptr<Simulation> simulation(createCylinderSimulation());
    simulation->setNumberOfThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        simulation->runSimulation();
        benchmark::DoNotOptimize(simulation->getOutputData());
    }
    state.counters["threads"] = static_cast<double>(state.range(0));
    state.counters["cells/s"] =
        benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CylinderDWBAMap)
    ->Apply([](benchmark::internal::Benchmark* b) {
        b->Arg(1);
        const unsigned hw = std::thread::hardware_concurrency();
        if (hw > 1)
            b->Arg(hw);
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Example 6's four maps (the square lattice, the centred one, the turned one, and the three
// orientations of the variants) with its recipe, on all of the hardware's threads; the maps are
// written below a temporary home.
void BM_Example6Maps(benchmark::State& state)
{
    char home_template[] = "/tmp/korvane-bench-XXXXXX";
    const char* home = mkdtemp(home_template);
    if (!home) {
        state.SkipWithError("no temporary home");
        return;
    }
    std::filesystem::create_directories(std::string(home) + "/Tests/FunctionalTests/TestCore/IsGISAXS06");
    setenv("KORVANE_HOME", home, 1);
    {
        FunctionalTests::IsGISAXS06 recipe;
        for (auto _ : state) {
            recipe.runlattice();
            recipe.runcentered();
            recipe.runrotated();
            recipe.runvariants();
            benchmark::DoNotOptimize(recipe.m_result);
        }
    }
    unsetenv("KORVANE_HOME");
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_Example6Maps)->Unit(benchmark::kMillisecond)->UseRealTime();

// One evaluation of example 6's lattice interference function (the square lattice with its
// Cauchy decay), over a row of the detector's in-plane wave vectors.
void BM_Lattice2DInterference(benchmark::State& state)
{
    Lattice2DIFParameters p;
    p.m_length_1 = p.m_length_2 = 10.0;
    p.m_angle = M_PI / 2;
    p.m_domain_size_1 = p.m_domain_size_2 = 20000.0;
    p.m_corr_length_1 = 300.0 / (2.0 * M_PI);
    p.m_corr_length_2 = 100.0 / (2.0 * M_PI);
    InterferenceFunction2DLattice lattice(p);
    lattice.setProbabilityDistribution(FTDistribution2DCauchy(300.0 / (2.0 * M_PI), 100.0 / (2.0 * M_PI)));
    std::vector<cvector_t> qs;
    for (int i = 0; i < 100; ++i)
        qs.push_back(cvector_t(complex_t(0.0004 * i), complex_t(0.022 * i), complex_t(0.0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lattice.evaluate(qs[i]));
        i = (i + 1) % qs.size();
    }
}
BENCHMARK(BM_Lattice2DInterference);

// The map on one thread against its peer, the numpy script Benchmarks/numpy_cylinder_dwba.py
// (Debian's python3, without the OPENBLAS_CORETYPE and OPENBLAS_L2_SIZE of this environment),
// timed in the same run: each iteration times the median of 40 maps here and then the script's
// median map over as many; the counters give both medians and their ratio.
void BM_CylinderDWBAMapAgainstNumpy(benchmark::State& state)
{
    const std::string command = NumpyPeer::command("numpy_cylinder_dwba.py", "40");
    std::unique_ptr<Simulation> simulation(createCylinderSimulation());
    simulation->setNumberOfThreads(1);
    std::vector<double> numpy_times, own_times;
    for (auto _ : state) {
        std::vector<double> runs;
        for (int i = 0; i < 40; ++i) {
            const auto start = std::chrono::steady_clock::now();
            simulation->runSimulation();
            runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        own_times.push_back(NumpyPeer::median(runs));
        state.SetIterationTime(own_times.back());
        const double seconds = NumpyPeer::seconds(command, "seconds_per_map");
        if (seconds < 0.0) {
            state.SkipWithError(("the numpy peer failed: " + command).c_str());
            return;
        }
        numpy_times.push_back(seconds);
    }
    const double own = NumpyPeer::median(own_times), numpy = NumpyPeer::median(numpy_times);
    state.counters["map_ms"] = 1e3 * own;
    state.counters["numpy_ms"] = 1e3 * numpy;
    state.counters["ratio"] = own / numpy;
}
BENCHMARK(BM_CylinderDWBAMapAgainstNumpy)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// How the map's time grows: n x n cells (2 to 400 per axis) on 1, 2, 4, 8 and all threads.
void BM_CylinderDWBAMapScaling(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Simulation> simulation(createCylinderSimulation(n));
    simulation->setNumberOfThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        simulation->runSimulation();
        benchmark::DoNotOptimize(simulation->getOutputData());
    }
    state.counters["ns/cell"] = benchmark::Counter(
        double(n) * n * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CylinderDWBAMapScaling)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int hw = static_cast<int>(std::thread::hardware_concurrency());
        for (int n : {2, 50, 100, 200, 400})
            for (int t : {1, 2, 4, 8, hw})
                if (t <= hw && (t != hw || hw > 8))
                    b->Args({n, t});
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One evaluation of the cylinder's amplitude (contrast included) as the distorted-wave map makes
// it, four per cell: the map's time is 40000 of these plus the engine's own work.
void BM_CylinderAmplitudeInMap(benchmark::State& state)
{
    const Particle particle(std::complex<double>(1.0 - 6e-4, 2e-8), FormFactorCylinder(5.0, 5.0));
    std::unique_ptr<IFormFactor> ff(particle.createFormFactor(1.0));
    const double k = 2.0 * M_PI / 0.1;
    const cvector_t k_i(k * std::cos(0.2 * deg), 0.0, -k * std::sin(0.2 * deg));
    std::vector<Bin1DCVector> bins;
    for (int i = 0; i < 100; ++i) {
        const double a = 0.02 * i * deg, p = 0.013 * i * deg;
        const cvector_t k_f(k * std::cos(a) * std::cos(p), k * std::cos(a) * std::sin(p), k * std::sin(a));
        bins.push_back(Bin1DCVector(k_f, k_f));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ff->evaluate(k_i, bins[i], 0.0, 0.0));
        i = (i + 1) % bins.size();
    }
}
BENCHMARK(BM_CylinderAmplitudeInMap);

// The stack of the performance test: ambience, four layers of 150 and 120 nm, substrate.
void BM_FresnelCoefficients(benchmark::State& state)
{
    MaterialManager& mm = MaterialManager::instance();
    MultiLayer sample;
    const LayerRoughness roughness(0.0, 0.3, 5000.0);
    sample.addLayer(Layer(mm.addHomogeneousMaterial("BenchAmbience", 1.0, 0.0)));
    for (int i = 0; i < 2; ++i) {
        sample.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("BenchAg", 0.999995, 0.0), 150.0), roughness);
        sample.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("BenchCr", 0.99999, 0.0), 120.0), roughness);
    }
    sample.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("BenchSubstrate2", 0.999985, 0.0)), roughness);
    const kvector_t k(38.97763760965284, 0.0, 12.057196236813008);
    for (auto _ : state) {
        OpticalFresnel fresnel;
        OpticalFresnel::MultiLayerCoeff coeff;
        fresnel.execute(sample, k, coeff);
        benchmark::DoNotOptimize(coeff);
    }
}
BENCHMARK(BM_FresnelCoefficients);

// Twenty-one rough, fully correlated interfaces: one cell of the diffuse-reflection map.
void BM_DiffuseReflection(benchmark::State& state)
{
    MaterialManager& mm = MaterialManager::instance();
    MultiLayer sample;
    const LayerRoughness roughness(1.0, 0.3, 500.0);
    sample.addLayer(Layer(mm.addHomogeneousMaterial("BenchAmbience", 1.0, 0.0)));
    for (int i = 0; i < 10; ++i) {
        sample.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("BenchPartA", 0.999995, 0.0), 5.0), roughness);
        sample.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("BenchPartB", 0.99999, 0.0), 10.0), roughness);
    }
    sample.addLayerWithTopRoughness(Layer(mm.addHomogeneousMaterial("BenchSubstrate3", 0.999985, 0.0)), roughness);
    sample.setCrossCorrLength(1e10);
    const double K = 2.0 * M_PI / 0.154;
    const kvector_t ki(K * std::cos(0.5 * deg), 0.0, -K * std::sin(0.5 * deg));
    const kvector_t kf(K * std::cos(0.7 * deg), 0.0, K * std::sin(0.7 * deg));
    DWBADiffuseReflection diffuse;
    for (auto _ : state) {
        diffuse.execute(sample, ki, kf);
        benchmark::DoNotOptimize(diffuse.getDiffuse());
    }
}
BENCHMARK(BM_DiffuseReflection);
} // namespace
