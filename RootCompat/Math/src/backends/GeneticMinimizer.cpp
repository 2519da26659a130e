// The evolutionary minimizer.
#include "GeneticMinimizer.h"

#include "Math/Error.h"
#include "Math/GenAlgoOptions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <limits>
#include <random>

namespace ROOT {
namespace Math {
namespace Detail {

namespace {

// Replaces a non-finite function value in evaluate(). A NaN fitness would compare false both ways
// and break the strict ordering std::sort requires; infinity sorts such points last instead.
const double kInf = std::numeric_limits<double>::infinity();

// One candidate point. genes holds the free variables only, in external units and in the order of
// freeVars; a lower fitness is better.
struct Individual {
   std::vector<double> genes;
   double fitness;
};

bool Better(const Individual& a, const Individual& b) { return a.fitness < b.fitness; }

// The keys here must stay the same as those Options() writes, or a setting is lost on the way from
// Options() to SetOptions().
void ReadOptions(const IOptions& o, GeneticMinimizerParameters& p)
{
   o.GetValue("PopSize", p.fPopSize);
   o.GetValue("Steps", p.fNsteps);
   o.GetValue("Cycles", p.fCycles);
   o.GetValue("SC_steps", p.fSC_steps);
   o.GetValue("SC_rate", p.fSC_rate);
   o.GetValue("SC_factor", p.fSC_factor);
   o.GetValue("ConvCrit", p.fConvCrit);
   o.GetValue("Seed", p.fSeed);
}

} // namespace

// The literal values are set first and the registered "Genetic" defaults are read over them, so
// every field has a value before ReadOptions() runs.
GeneticMinimizerParameters::GeneticMinimizerParameters()
    : fPopSize(300), fNsteps(40), fCycles(3), fSC_steps(10), fSC_rate(5), fSC_factor(0.95), fConvCrit(0.1), fSeed(0)
{
   ReadOptions(GenAlgoOptions::Default("Genetic"), *this);
}

GeneticMinimizer::GeneticMinimizer() : BasicMinimizer("GeneticMinimizer") { fProvidesError = false; }

MinimizerOptions GeneticMinimizer::Options() const
{
   MinimizerOptions opt = Minimizer::Options();
   opt.SetMinimizerType("Genetic");
   opt.SetMinimizerAlgorithm("");
   GenAlgoOptions g;
   g.SetIntValue("PopSize", fParameters.fPopSize);
   g.SetIntValue("Steps", fParameters.fNsteps);
   g.SetIntValue("Cycles", fParameters.fCycles);
   g.SetIntValue("SC_steps", fParameters.fSC_steps);
   g.SetIntValue("SC_rate", fParameters.fSC_rate);
   g.SetRealValue("SC_factor", fParameters.fSC_factor);
   g.SetRealValue("ConvCrit", fParameters.fConvCrit);
   g.SetIntValue("Seed", fParameters.fSeed);
   opt.SetExtraOptions(g);
   return opt;
}

// Without extra options the genetic settings stay as they are; only the general ones change.
void GeneticMinimizer::SetOptions(const MinimizerOptions& opt)
{
   Minimizer::SetOptions(opt);
   if (opt.ExtraOptions())
      ReadOptions(*opt.ExtraOptions(), fParameters);
}

// Checks the settings and ranges, evaluates a first generation, then breeds, sorts and truncates
// until the best value settles or the budget ends. Parents compete with their children for
// survival, so the best value never gets worse from one generation to the next.
bool GeneticMinimizer::Minimize()
{
   ResetResults();
   fNCalls = 0;
   if (!CheckReady("Minimize"))
      return false;
   const GeneticMinimizerParameters& par = fParameters;
   // The SC_factor test is written as a negation so that NaN is refused too. Zero has to be
   // refused because the spread is divided by this factor, and SC_steps must be at least 1 for the
   // success window to hold anything.
   if (par.fPopSize < 2 || par.fNsteps < 1 || !(par.fSC_factor > 0 && par.fSC_factor <= 1) || par.fSC_steps < 1) {
      MATH_ERROR_MSG("GeneticMinimizer::Minimize", "unusable settings: PopSize " << par.fPopSize << ", Steps "
                                                                                << par.fNsteps << ", SC_steps "
                                                                                << par.fSC_steps << ", SC_factor "
                                                                                << par.fSC_factor);
      fStatus = 5;
      return false;
   }
   // Maps a gene index to a variable index. With variable 1 fixed out of three, it is {0, 2}, so
   // gene 1 is variable 2.
   std::vector<unsigned int> freeVars;
   for (unsigned int i = 0; i < fVars.size(); ++i) {
      const VariableSpec& v = fVars[i];
      if (v.kind == kFix)
         continue;
      if (v.kind != kBounds) {
         MATH_ERROR_MSG("GeneticMinimizer::Minimize", "variable " << i << " '" << v.name
                                                                  << "' needs a lower and an upper limit (or a "
                                                                     "fixed value) for the genetic search");
         fStatus = 5;
         return false;
      }
      freeVars.push_back(i);
   }
   const unsigned int n = freeVars.size();
   // The full point handed to the function. Fixed entries are set here once; evaluate() overwrites
   // only the free ones.
   std::vector<double> x(fVars.size());
   for (unsigned int i = 0; i < fVars.size(); ++i)
      x[i] = fVars[i].value;
   // Writes the genes into the shared x and counts the call, also when the result is not finite.
   auto evaluate = [&](const std::vector<double>& genes) {
      for (unsigned int k = 0; k < n; ++k)
         x[freeVars[k]] = genes[k];
      ++fNCalls;
      const double f = (*fFunc)(x.data());
      return std::isfinite(f) ? f : kInf;
   };

   // Returning here also protects the forced mutation below, whose upper index n - 1 would wrap
   // around for n = 0.
   if (n == 0) {
      // nothing to search: the value at the fixed point
      const VariableTransform t(fVars);
      const double f = evaluate(std::vector<double>());
      StoreResults(t, std::vector<double>(), f, 0, 0, -1);
      fStatus = std::isfinite(f) ? 0 : 5;
      return fStatus == 0;
   }

   // Every random draw of the run comes from this one generator, so adding, removing or reordering
   // draws changes the result for a given seed.
   std::mt19937 rng(par.fSeed != 0 ? static_cast<std::mt19937::result_type>(par.fSeed) : std::mt19937::default_seed);
   std::uniform_real_distribution<double> uni(0., 1.);
   std::normal_distribution<double> gauss(0., 1.);
   const unsigned int popSize = par.fPopSize;
   // MaxIterations() can only lower the budget: 100 gives 100 generations, while 0 or 2000 gives
   // 500.
   const unsigned int budget =
       std::min<unsigned int>(fMaxIter > 0 ? fMaxIter : kGenerationBudget, kGenerationBudget);

   std::vector<Individual> pop;
   // Room for a generation together with its children, 300 + 150 for the default population, so
   // the vector need not reallocate while breeding.
   pop.reserve(popSize + popSize / 2 + 1);
   {
      // the start point is one of the first generation
      Individual start{std::vector<double>(n), 0};
      for (unsigned int k = 0; k < n; ++k)
         start.genes[k] = fVars[freeVars[k]].value;
      start.fitness = evaluate(start.genes);
      pop.push_back(start);
   }
   while (pop.size() < popSize) {
      Individual ind{std::vector<double>(n), 0};
      for (unsigned int k = 0; k < n; ++k) {
         const VariableSpec& v = fVars[freeVars[k]];
         // Uniform over the range: limits -1 and 3 with a draw of 0.25 give 0.
         ind.genes[k] = v.lower + uni(rng) * (v.upper - v.lower);
      }
      ind.fitness = evaluate(ind.genes);
      pop.push_back(ind);
   }
   // The loop relies on this order: front() is the best individual and the first entries are the
   // parents.
   std::sort(pop.begin(), pop.end(), Better);
   if (!std::isfinite(pop.front().fitness)) {
      // no finite value anywhere in the first generation: nothing to evolve from
      MATH_ERROR_MSG("GeneticMinimizer::Minimize",
                     "the function is not finite at any of the " << popSize << " points of the first generation");
      fStatus = 5;
      return false;
   }

   if (fDebug > 0)
      std::cout << "GeneticMinimizer: start, population " << popSize << ", convergence window " << par.fNsteps
                << " generations, ConvCrit " << par.fConvCrit << ", budget " << budget << " generations" << std::endl;

   double spread = 0.1;                  // mutation width as a fraction of each range
   const double kMinSpread = 1e-12, kMaxSpread = 0.5;
   // Per gene: 4 free variables give 0.25, about one mutation per child; from 10 variables on it
   // stays at 0.1.
   const double mutationProbability = n > 0 ? std::max(0.1, 1.0 / n) : 0;
   std::deque<bool> successes;
   double convValue = pop.front().fitness;
   int convCounter = 0;
   bool converged = false;
   unsigned int generation = 0;
   const unsigned int nparents = std::max(2u, popSize / 2);
   const unsigned int nchildren = std::max(1u, popSize / 2);

   while (!converged && generation < budget) {
      ++generation;
      const double bestBefore = pop.front().fitness;
      const unsigned int np = std::min<unsigned int>(nparents, pop.size());
      // Parents are drawn from the first np entries. Children are appended behind them, so none
      // becomes a parent before the next sort. a and b may be the same individual.
      std::uniform_int_distribution<unsigned int> pick(0, np - 1);
      for (unsigned int c = 0; c < nchildren; ++c) {
         const Individual& a = pop[pick(rng)];
         const Individual& b = pop[pick(rng)];
         Individual child{std::vector<double>(n), 0};
         bool mutated = false;
         for (unsigned int k = 0; k < n; ++k) {
            child.genes[k] = uni(rng) < 0.5 ? a.genes[k] : b.genes[k];
            if (uni(rng) < mutationProbability) {
               mutated = true;
               const VariableSpec& v = fVars[freeVars[k]];
               child.genes[k] += gauss(rng) * spread * (v.upper - v.lower);
            }
         }
         // A child without any mutation could be a plain copy of a parent and waste a function
         // call, so one gene picked at random is moved.
         if (!mutated) {
            const unsigned int k = std::uniform_int_distribution<unsigned int>(0, n - 1)(rng);
            const VariableSpec& v = fVars[freeVars[k]];
            child.genes[k] += gauss(rng) * spread * (v.upper - v.lower);
         }
         for (unsigned int k = 0; k < n; ++k) {
            // mirror into the range
            const VariableSpec& v = fVars[freeVars[k]];
            double g = child.genes[k];
            // In the range 0 to 10, a gene at 12 goes to 8 and one at -3 to 3. A very long jump
            // may need several reflections; after four the clamp below settles it.
            for (int r = 0; r < 4 && (g < v.lower || g > v.upper); ++r)
               g = g < v.lower ? 2 * v.lower - g : 2 * v.upper - g;
            child.genes[k] = std::min(std::max(g, v.lower), v.upper);
         }
         child.fitness = evaluate(child.genes);
         pop.push_back(child);
      }
      std::sort(pop.begin(), pop.end(), Better);
      pop.resize(popSize);
      const double best = pop.front().fitness;

      // 1/5 success rule on the best value
      successes.push_back(best < bestBefore);
      if (successes.size() > static_cast<size_t>(par.fSC_steps))
         successes.pop_front();
      // The spread is left alone until the window is full. With SC_steps 10, SC_rate 5 and
      // SC_factor 0.95, 7 successes widen 0.1 to about 0.105, 2 narrow it to 0.095, and exactly 5
      // leave it unchanged.
      if (successes.size() == static_cast<size_t>(par.fSC_steps)) {
         const int nsucc = std::count(successes.begin(), successes.end(), true);
         if (nsucc > par.fSC_rate)
            spread /= par.fSC_factor;
         else if (nsucc < par.fSC_rate)
            spread *= par.fSC_factor;
         spread = std::min(std::max(spread, kMinSpread), kMaxSpread);
      }
      // convergence window
      if (std::abs(best - convValue) <= par.fConvCrit) {
         ++convCounter;
      } else {
         convCounter = 0;
         convValue = best;
      }
      if (convCounter >= par.fNsteps)
         converged = true;
      if (fDebug > 1 && generation % 10 == 0)
         std::cout << "GeneticMinimizer: generation " << generation << " best " << best << " spread " << spread
                   << std::endl;
   }

   const Individual& best = pop.front();
   // The best point becomes the variables' current value, so another Minimize() starts from it.
   // This must come before the transform and the values vector are built from fVars.
   for (unsigned int k = 0; k < n; ++k)
      fVars[freeVars[k]].value = best.genes[k];
   const VariableTransform t(fVars);
   std::vector<double> values(fVars.size());
   for (unsigned int i = 0; i < fVars.size(); ++i)
      values[i] = fVars[i].value;
   StoreResults(t, t.ToInternal(values), best.fitness, 0, 0, -1);
   if (!std::isfinite(best.fitness)) {
      MATH_ERROR_MSG("GeneticMinimizer::Minimize", "no individual has a finite function value");
      fStatus = 5;
   } else {
      // A run that uses up its budget still stores its best point, although Minimize() returns
      // false.
      fStatus = converged ? 0 : 4;
   }
   if (fDebug > 0)
      std::cout << "GeneticMinimizer: " << (converged ? "converged" : "generation budget used up") << " after "
                << generation << " generations, " << fNCalls << " calls, best value " << best.fitness << std::endl;
   return fStatus == 0;
}

} // namespace Detail
} // namespace Math
} // namespace ROOT
