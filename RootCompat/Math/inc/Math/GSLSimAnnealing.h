// Simulated annealing of a function of n variables through GSL's gsl_siman_solve, with the
// annealing parameters in GSLSimAnParams. The random numbers come from GSL's mt19937 with its
// default seed, so a run is reproducible.
#ifndef ROOT_Math_GSLSimAnnealing
#define ROOT_Math_GSLSimAnnealing

#include "Math/IFunctionfwd.h"

namespace ROOT {
namespace Math {

// The parameters of gsl_siman_solve, in GSL's order.
struct GSLSimAnParams {
   GSLSimAnParams()
   {
      n_tries = 200;
      iters_fixed_T = 10;
      step_size = 10;
      k = 1.0;
      t_initial = 0.002;
      mu = 1.005;
      t_min = 2.0E-6;
   }

   int n_tries;       // points tried per step (used by GSL's "solve many" variant only)
   int iters_fixed_T; // iterations at each temperature
   double step_size;  // maximum step, in units of each variable's scale
   double k;          // Boltzmann constant
   double t_initial;  // initial temperature
   double mu;         // cooling: the temperature is divided by mu after each temperature level
   double t_min;      // final temperature
};

class GSLSimAnnealing {
public:
   GSLSimAnnealing() {}

   // Anneals func from x0; a trial step moves variable i uniformly within
   // +-step_size * scale[i]. xmin receives the best point found. With debug, GSL's table
   // (one row per temperature) and the current point are written to standard output.
   // Returns 0 on success; -1 when the arguments are unusable (no variables, null arrays, a
   // non-positive temperature or cooling factor <= 1, iters_fixed_T < 1) or when no point with a
   // finite value was found (xmin is then x0). A non-finite value counts as +infinity.
   int Solve(const IMultiGenFunction& func, const double* x0, const double* scale, double* xmin, bool debug = false);

   GSLSimAnParams& Params() { return fParams; }
   const GSLSimAnParams& Params() const { return fParams; }
   void SetParams(const GSLSimAnParams& params) { fParams = params; }

private:
   GSLSimAnParams fParams;
};

} // namespace Math
} // namespace ROOT

#endif
