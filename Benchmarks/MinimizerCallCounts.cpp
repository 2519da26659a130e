// Calls to the objective that each minimizer of the factory needs on the standard problems
// (Rosenbrock from (-1.2, 1), Wood from (-3, -1, -3, -1), Powell's singular function from
// (3, -1, 0, 1), a quadratic with known covariance, a minimum on a bound, a noisy straight-line
// fit), reported as the counters "calls", "fmin" and "status" next to the time of one
// minimization. Run: build/Benchmarks/MinimizerCallCounts --benchmark_counters_tabular=true
#include "Math/Factory.h"
#include "Math/Functor.h"
#include "Math/Minimizer.h"

#include "StandardProblems.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace sp = StandardProblems;
using ROOT::Math::Minimizer;

// The length of start sets the number of variables, and f must read no more values than that.
// leastSquares decides which list of minimizers RegisterAll pairs with the problem.
struct Problem {
   std::string name;
   std::function<double(const double*)> f;
   std::vector<double> start;
   bool leastSquares;
};

const sp::Quadratic& TheQuadratic()
{
   static const sp::Quadratic q;
   return q;
}

// One shared instance serves both as the plain function of the LineFit problem and as the object
// given directly to the least-squares minimizers, so both see the same data points.
const sp::LineFit& TheLine()
{
   static const sp::LineFit line;
   return line;
}

std::vector<Problem> Problems()
{
   return {{"Rosenbrock", &sp::Rosenbrock, {-1.2, 1}, false},
           {"Wood", &sp::Wood, {-3, -1, -3, -1}, false},
           {"Powell", &sp::PowellSingular, {3, -1, 0, 1}, false},
           {"Quadratic", [](const double* x) { return TheQuadratic()(x); }, {0, 0, 0}, false},
           {"OnBound", &sp::OnBound, {0, 0}, false},
           {"LineFit", [](const double* x) { return TheLine()(x); }, {0, 0}, true}};
}

// Every iteration creates, configures and runs a new minimizer, so no run profits from an earlier
// one. The counters come from the last iteration.
void Minimize(benchmark::State& state, std::string type, std::string algo, Problem p)
{
   const bool genetic = type == "Genetic";
   // These minimizers work from the single residuals, which a plain functor does not offer, so
   // they get the line fit itself whatever p holds. They may therefore be registered for LineFit
   // only, as RegisterAll does.
   const bool lsOnly = type == "Fumili" || type == "GSLMultiFit" || algo == "Fumili";
   unsigned int calls = 0;
   double fmin = 0;
   int status = 0;
   for (auto _ : state) {
      std::unique_ptr<Minimizer> m(ROOT::Math::Factory::CreateMinimizer(type, algo));
      ROOT::Math::Functor f(p.f, p.start.size());
      if (lsOnly)
         m->SetFunction(TheLine());
      else
         m->SetFunction(f);
      m->SetMaxFunctionCalls(200000);
      m->SetMaxIterations(200000);
      for (unsigned int i = 0; i < p.start.size(); ++i) {
         const std::string name = "x" + std::to_string(i);
         // Only the first variable of OnBound has a limit, an upper one at 1.
         const bool onBound = p.name == "OnBound" && i == 0;
         // Tested first because the genetic search draws from a finite range and needs both limits
         // for every variable: [-5, 5], or [-5, 1] for the bounded one.
         if (genetic)
            m->SetLimitedVariable(i, name, p.start[i], 0.1, -5, onBound ? 1 : 5);
         else if (onBound)
            m->SetUpperLimitedVariable(i, name, p.start[i], 0.1, 1.0);
         else
            m->SetVariable(i, name, p.start[i], 0.1);
      }
      m->Minimize();
      calls = m->NCalls();
      fmin = m->MinValue();
      status = m->Status();
   }
   state.counters["calls"] = calls;
   state.counters["fmin"] = fmin;
   state.counters["status"] = status;
}

// Registers 11 algorithms for each of the five general problems and four for the line fit, 59
// benchmarks in all, with names such as Minuit2/Migrad/Wood. Each keeps its own copy of the
// problem, as the list from Problems() is gone after the loop.
bool RegisterAll()
{
   const std::vector<std::pair<std::string, std::string>> algos = {
       {"Minuit2", "Migrad"},         {"Minuit2", "Simplex"},         {"Minuit2", "Combined"},
       {"Minuit2", "Scan"},           {"GSLMultiMin", "BFGS2"},       {"GSLMultiMin", "BFGS"},
       {"GSLMultiMin", "ConjugateFR"}, {"GSLMultiMin", "ConjugatePR"}, {"GSLMultiMin", "SteepestDescent"},
       {"GSLSimAn", ""},              {"Genetic", ""}};
   for (const Problem& p : Problems()) {
      if (p.leastSquares) {
         for (const auto& a : std::vector<std::pair<std::string, std::string>>{
                  {"Minuit2", "Migrad"}, {"Minuit2", "Fumili"}, {"Fumili", ""}, {"GSLMultiFit", ""}})
            benchmark::RegisterBenchmark((a.first + "/" + a.second + "/" + p.name).c_str(), &Minimize, a.first, a.second,
                                         p)
                ->Unit(benchmark::kMicrosecond);
         continue;
      }
      for (const auto& a : algos)
         benchmark::RegisterBenchmark((a.first + "/" + a.second + "/" + p.name).c_str(), &Minimize, a.first, a.second, p)
             ->Unit(benchmark::kMicrosecond);
   }
   return true;
}

// Exists for its initializer, which registers the benchmarks before main starts to run them; the
// value true carries no information.
const bool gRegistered = RegisterAll();

} // namespace
