// The four tasks of the performance test (Fresnel coefficients of "SimpleMultilayer" and the
// simulations of the two pyramid samples and of "MesoCrystal1"), timed here in CPU time of the
// whole process as the test times them, so that the test's rates and these can be set side by side.
#include "TestPerformance.h"

#include <benchmark/benchmark.h>

#include <memory>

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
