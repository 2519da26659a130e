// The four tasks of the performance test (Fresnel coefficients of "SimpleMultilayer" and the
// simulations of the two pyramid samples and of "MesoCrystal1"), timed here in CPU time of the
// whole process as the test times them, so that the test's rates and these can be set side by side;
// and 200000 Fresnel evaluations of the fresnel test's multilayer on one core against the
// reference's vectorised numpy transfer matrices timed in the same run.
#include "MultiLayer.h"
#include "NumpyPeer.h"
#include "SampleFactory.h"
#include "TestFresnelCoeff.h"
#include "TestPerformance.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

template <class Task> void BM_PerformanceTask(benchmark::State& state)
{
    std::unique_ptr<IFunctionalTest> task(new Task());
    task->initialise(nullptr);
    for (auto _ : state)
        task->execute();
    state.counters["rate_Hz"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_TEMPLATE(BM_PerformanceTask, PerfTest_FresnelCoeff)->MeasureProcessCPUTime();

double threadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + 1e-9 * t.tv_nsec;
}

// 200000 evaluations of the coefficients of all 22 layers of "MultilayerOffspecTestcase1a" at the
// angles of the fresnel test's scan (2000 from 0 to 2 degrees, cycled), on this thread alone, in
// its CPU time; each iteration first times the numpy peer Benchmarks/numpy_fresnel_peer.py on the
// same evaluations (Debian's python3, without the OPENBLAS_CORETYPE and OPENBLAS_L2_SIZE of this
// environment). Counters: both times and their ratio.
void BM_FresnelTestMultilayerAgainstNumpy(benchmark::State& state)
{
    const int evaluations = 200000;
    const std::string command =
        NumpyPeer::command("numpy_fresnel_peer.py", std::to_string(evaluations) + " 1");
    const MultiLayer* sample = dynamic_cast<MultiLayer*>(
        SampleFactory::instance().createItem("MultilayerOffspecTestcase1a"));
    std::vector<double> alphas(2000);
    for (size_t i = 0; i < alphas.size(); ++i)
        alphas[i] = 2.0 * M_PI / 180.0 * i / 1999.0;
    std::vector<double> own_times, numpy_times;
    OpticalFresnel::MultiLayerCoeff coeffs;
    for (auto _ : state) {
        const double seconds = NumpyPeer::seconds(command, "seconds");
        if (seconds < 0.0) {
            state.SkipWithError(("the numpy peer failed: " + command).c_str());
            return;
        }
        numpy_times.push_back(seconds);
        const double start = threadSeconds();
        for (int i = 0; i < evaluations; ++i)
            TestFresnelCoeff::computeCoefficients(*sample, alphas[i % alphas.size()], coeffs);
        own_times.push_back(threadSeconds() - start);
        benchmark::DoNotOptimize(coeffs);
        state.SetIterationTime(own_times.back());
    }
    const double own = NumpyPeer::median(own_times), numpy = NumpyPeer::median(numpy_times);
    state.counters["seconds_200000"] = own;
    state.counters["numpy_seconds_200000"] = numpy;
    state.counters["ratio"] = own / numpy;
}
BENCHMARK(BM_FresnelTestMultilayerAgainstNumpy)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PerformanceTask, PerfTest_Pyramid)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PerformanceTask, PerfTest_RotatedPyramid)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PerformanceTask, PerfTest_MesoCrystal)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
