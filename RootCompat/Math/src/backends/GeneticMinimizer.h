// Internal to the layer (made through Factory::CreateMinimizer): "Genetic", an evolutionary
// minimizer over the two-sided ranges of the free variables.
#ifndef ROOTCOMPAT_MATH_GENETICMINIMIZER_H
#define ROOTCOMPAT_MATH_GENETICMINIMIZER_H

#include "BasicMinimizer.h"

namespace ROOT {
namespace Math {
namespace Detail {

// The settings, under their GenAlgoOptions keys.
struct GeneticMinimizerParameters {
   GeneticMinimizerParameters(); // from GenAlgoOptions::Default("Genetic")
   int fPopSize;      // "PopSize": individuals per generation
   int fNsteps;       // "Steps": convergence window, in generations
   int fCycles;       // "Cycles": kept for the option set; one population is evolved
   int fSC_steps;     // "SC_steps": generations over which the spread control counts successes
   int fSC_rate;      // "SC_rate": successes in that window above which the spread widens
   double fSC_factor; // "SC_factor": spread narrowing factor (widening by its inverse)
   double fConvCrit;  // "ConvCrit": improvement of the best value that resets the window
   int fSeed;         // "Seed": of the random generator; 0 means the fixed default seed
};

// Every free variable needs two finite limits (fixed variables are allowed). A run keeps the best
// half of each generation as parents, makes PopSize/2 children by uniform crossover and Gaussian
// mutation (mirrored at the limits), and keeps the PopSize best of parents and children. The
// mutation width, a fraction of each range starting at 0.1, follows the 1/5 success rule
// (SC_steps, SC_rate, SC_factor). Converged (status 0) when the best value has changed by no
// more than ConvCrit over Steps generations; status 4 when the generation budget, the smaller of
// MaxIterations() and kGenerationBudget, is used up. NCalls() counts evaluations; no errors.
class GeneticMinimizer : public BasicMinimizer {
public:
   // The budget of generations of one Minimize(), whatever MaxIterations() asks: at the default
   // population of 300 at most 300 + 500 x 150 evaluations.
   static constexpr unsigned int kGenerationBudget = 500;

   GeneticMinimizer();

   virtual bool Minimize();
   virtual double Edm() const { return 0; }
   virtual MinimizerOptions Options() const;
   virtual void SetOptions(const MinimizerOptions& opt);

   void SetParameters(const GeneticMinimizerParameters& params) { fParameters = params; }
   const GeneticMinimizerParameters& MinimizerParameters() const { return fParameters; }
   void SetRandomSeed(int seed) { fParameters.fSeed = seed; }

private:
   GeneticMinimizerParameters fParameters;
};

} // namespace Detail
} // namespace Math
} // namespace ROOT

#endif
