// Simulated annealing through gsl_siman_solve, with states of variable size (element size 0 and
// the copy, copy-construct and destroy callbacks).
#include "Math/GSLSimAnnealing.h"

#include "Math/Error.h"
#include "Math/IFunction.h"

#include <gsl/gsl_machine.h>
#include <gsl/gsl_rng.h>
#include <gsl/gsl_siman.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

namespace ROOT {
namespace Math {

namespace {

// What the callbacks of one Solve share: the function, the scales, and the first exception the
// function threw (after which nothing more is evaluated and the run winds down).
struct AnnealingContext {
   const IMultiGenFunction* func;
   const double* scale;
   std::exception_ptr error;
   bool anyFinite; // some evaluated point had a finite value
};

struct AnnealingState {
   AnnealingContext* ctx;
   std::vector<double> x;
};

// A value that is not finite counts as the largest double, so that gsl_siman's comparisons and
// Boltzmann factors stay well defined (a finite point always beats it).
double Energy(void* xp)
{
   AnnealingState* s = static_cast<AnnealingState*>(xp);
   if (s->ctx->error)
      return GSL_DBL_MAX;
   try {
      const double e = (*s->ctx->func)(&s->x.front());
      if (!std::isfinite(e))
         return GSL_DBL_MAX;
      s->ctx->anyFinite = true;
      return e;
   } catch (...) {
      s->ctx->error = std::current_exception();
      return GSL_DBL_MAX;
   }
}

void Step(const gsl_rng* r, void* xp, double step_size)
{
   AnnealingState* s = static_cast<AnnealingState*>(xp);
   for (unsigned int i = 0; i < s->x.size(); ++i) {
      const double u = gsl_rng_uniform(r);
      s->x[i] += (2. * u - 1.) * step_size * s->ctx->scale[i];
   }
}

double Distance(void* xp, void* yp)
{
   const AnnealingState* a = static_cast<AnnealingState*>(xp);
   const AnnealingState* b = static_cast<AnnealingState*>(yp);
   double d2 = 0;
   for (unsigned int i = 0; i < a->x.size(); ++i) {
      const double d = a->x[i] - b->x[i];
      d2 += d * d;
   }
   return std::sqrt(d2);
}

void Print(void* xp)
{
   const AnnealingState* s = static_cast<AnnealingState*>(xp);
   std::printf("\tx = ( ");
   for (unsigned int i = 0; i < s->x.size(); ++i)
      std::printf(i + 1 < s->x.size() ? "%g , " : "%g ", s->x[i]);
   std::printf(")\t");
}

void Copy(void* source, void* dest) { *static_cast<AnnealingState*>(dest) = *static_cast<AnnealingState*>(source); }

void* CopyConstruct(void* xp) { return new AnnealingState(*static_cast<AnnealingState*>(xp)); }

void Destroy(void* xp) { delete static_cast<AnnealingState*>(xp); }

} // namespace

int GSLSimAnnealing::Solve(const IMultiGenFunction& func, const double* x0, const double* scale, double* xmin,
                           bool debug)
{
   const unsigned int ndim = func.NDim();
   if (ndim == 0 || !x0 || !scale || !xmin) {
      MATH_ERROR_MSG("GSLSimAnnealing::Solve", "no variables, or a null start point, scale or result array");
      return -1;
   }
   const GSLSimAnParams& p = fParams;
   if (!(p.t_initial > 0) || !(p.t_min > 0) || !(p.mu > 1) || p.iters_fixed_T < 1 || !(p.k > 0)) {
      MATH_ERROR_MSG("GSLSimAnnealing::Solve", "unusable annealing parameters: t_initial = "
                                                   << p.t_initial << ", t_min = " << p.t_min << ", mu = " << p.mu
                                                   << ", k = " << p.k << ", iters_fixed_T = " << p.iters_fixed_T
                                                   << " (need t_initial, t_min, k > 0, mu > 1, iters_fixed_T >= 1)");
      for (unsigned int i = 0; i < ndim; ++i)
         xmin[i] = x0[i];
      return -1;
   }
   // The run makes iters_fixed_T evaluations at each of log(t_initial/t_min)/log(mu) temperatures;
   // refuse settings that would keep the caller waiting for days.
   const double nlevels = p.t_initial > p.t_min ? std::ceil(std::log(p.t_initial / p.t_min) / std::log(p.mu)) : 1;
   const double kMaxEvaluations = 1e8;
   if (nlevels * p.iters_fixed_T > kMaxEvaluations) {
      MATH_ERROR_MSG("GSLSimAnnealing::Solve", "the annealing schedule asks for "
                                                   << nlevels * p.iters_fixed_T << " evaluations (more than "
                                                   << kMaxEvaluations << "); raise mu or t_min");
      for (unsigned int i = 0; i < ndim; ++i)
         xmin[i] = x0[i];
      return -1;
   }

   AnnealingContext ctx{&func, scale, nullptr, false};
   AnnealingState start{&ctx, std::vector<double>(x0, x0 + ndim)};

   gsl_siman_params_t sp;
   sp.n_tries = p.n_tries;
   sp.iters_fixed_T = p.iters_fixed_T;
   sp.step_size = p.step_size;
   sp.k = p.k;
   sp.t_initial = p.t_initial;
   sp.mu_t = p.mu;
   sp.t_min = p.t_min;

   gsl_rng* r = gsl_rng_alloc(gsl_rng_mt19937);
   if (!r) {
      MATH_ERROR_MSG("GSLSimAnnealing::Solve", "cannot allocate the random number generator");
      return -1;
   }
   gsl_siman_solve(r, &start, &Energy, &Step, &Distance, debug ? &Print : 0, &Copy, &CopyConstruct, &Destroy, 0, sp);
   gsl_rng_free(r);
   if (debug)
      std::fflush(stdout);

   if (ctx.error)
      std::rethrow_exception(ctx.error);

   // gsl_siman_solve leaves the best point in the start state.
   for (unsigned int i = 0; i < ndim; ++i)
      xmin[i] = start.x[i];
   if (!ctx.anyFinite) {
      MATH_ERROR_MSG("GSLSimAnnealing::Solve", "the function is not finite at any point the annealing tried");
      return -1;
   }
   return 0;
}

} // namespace Math
} // namespace ROOT
