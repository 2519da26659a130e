// The GSL-based back-ends: multimin gradient minimizers, multifit least squares, annealing.
#include "GSLMinimizer.h"

#include "Math/Error.h"
#include "Math/Functor.h"
#include "Math/MultiNumGradFunction.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_math.h>
#include <gsl/gsl_multifit_nlin.h>
#include <gsl/gsl_multimin.h>

#include <cmath>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>

namespace ROOT {
namespace Math {
namespace Detail {

namespace {

// What the GSL callbacks of one minimization share. After the first exception of the objective
// (kept and rethrown once GSL has returned) or once the call limit is reached, the callbacks
// return NaN without calling the objective, so the solver stops at its next check.
struct GslContext {
   const VariableTransform* trafo;
   const InternalFunction* fcn;
   // Either a GradientView of the objective or the same object as numGrad.
   const IMultiGradFunction* grad; // gradient of the external function
   // Work buffers: xint has one entry per free variable, xext and gext one per declared variable.
   // The callbacks write into them without resizing.
   std::vector<double> xint, xext, gext;
   unsigned int maxcalls;
   const MultiNumGradFunction* numGrad; // its calls count too
   std::exception_ptr error;
   bool stop;

   // Checked on entry to a callback, so a numerical gradient that has begun finishes even if it
   // passes the limit. Calls to the objective's own gradient are not counted, because numGrad's
   // counter does not move then.
   bool Blocked() const { return stop || error || fcn->NCalls() + numGrad->NCalls() >= maxcalls; }
};

// Does not resize: v must already hold x->size entries.
void CopyIn(const gsl_vector* x, std::vector<double>& v)
{
   for (size_t i = 0; i < x->size; ++i)
      v[i] = gsl_vector_get(x, i);
}

double MinF(const gsl_vector* x, void* params)
{
   GslContext* c = static_cast<GslContext*>(params);
   if (c->Blocked())
      return GSL_NAN;
   CopyIn(x, c->xint);
   // GSL is C code, and an exception must not unwind through its frames. It is kept in the
   // context, and Minimize rethrows it once GSL has returned.
   try {
      const double f = (*c->fcn)(c->xint);
      // Infinities become NaN too, so GSL sees a single kind of bad value.
      return std::isfinite(f) ? f : GSL_NAN;
   } catch (...) {
      c->error = std::current_exception();
      return GSL_NAN;
   }
}

void MinDf(const gsl_vector* x, void* params, gsl_vector* g)
{
   GslContext* c = static_cast<GslContext*>(params);
   if (c->Blocked()) {
      gsl_vector_set_all(g, GSL_NAN);
      return;
   }
   CopyIn(x, c->xint);
   // The objective's gradient works on external values, constants included, so the complete
   // external point is rebuilt first.
   c->trafo->ToExternal(c->xint.data(), c->xext.data());
   try {
      c->grad->Gradient(c->xext.data(), c->gext.data());
   } catch (...) {
      c->error = std::current_exception();
      gsl_vector_set_all(g, GSL_NAN);
      return;
   }
   // Chain rule for the free variables: an external derivative of 4 where dExt/dInt is 0.5 gives
   // an internal one of 2. The constants' entries in gext are ignored.
   for (unsigned int i = 0; i < c->trafo->NFree(); ++i)
      gsl_vector_set(g, i, c->gext[c->trafo->ExternalIndex(i)] * c->trafo->DExtDInt(i, c->xint[i]));
}

void MinFdf(const gsl_vector* x, void* params, double* f, gsl_vector* g)
{
   *f = MinF(x, params);
   // MinDf checks Blocked() again, so if the value call threw, the gradient becomes NaN without
   // another call to the objective.
   MinDf(x, params, g);
}

const gsl_multimin_fdfminimizer_type* GslType(GSLMultiMinAlgorithm a)
{
   switch (a) {
   case GSLMultiMinAlgorithm::kConjugateFR:
      return gsl_multimin_fdfminimizer_conjugate_fr;
   case GSLMultiMinAlgorithm::kConjugatePR:
      return gsl_multimin_fdfminimizer_conjugate_pr;
   case GSLMultiMinAlgorithm::kVectorBFGS:
      return gsl_multimin_fdfminimizer_vector_bfgs;
   case GSLMultiMinAlgorithm::kVectorBFGS2:
      return gsl_multimin_fdfminimizer_vector_bfgs2;
   case GSLMultiMinAlgorithm::kSteepestDescent:
      return gsl_multimin_fdfminimizer_steepest_descent;
   }
   // Reached only by a value outside the listed enumerators, and gives the vector_bfgs2 method.
   return gsl_multimin_fdfminimizer_vector_bfgs2;
}

// The objective's own gradient, seen through the external variables.
class GradientView : public IMultiGradFunction {
public:
   explicit GradientView(const IMultiGradFunction& f) : fFunc(f) {}
   // The copy refers to the same function, which must outlive both.
   IMultiGenFunction* Clone() const { return new GradientView(fFunc); }
   unsigned int NDim() const { return fFunc.NDim(); }
   void Gradient(const double* x, double* g) const { fFunc.Gradient(x, g); }

private:
   double DoEval(const double* x) const { return fFunc(x); }
   double DoDerivative(const double* x, unsigned int i) const { return fFunc.Derivative(x, i); }
   const IMultiGradFunction& fFunc;
};

// The deleters let unique_ptr release the GSL objects on every way out of Minimize, including the
// early returns and the rethrown exceptions.
struct MultiminDeleter {
   void operator()(gsl_multimin_fdfminimizer* s) const { gsl_multimin_fdfminimizer_free(s); }
};
struct MultifitDeleter {
   void operator()(gsl_multifit_fdfsolver* s) const { gsl_multifit_fdfsolver_free(s); }
};
struct MatrixDeleter {
   void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};
struct VectorDeleter {
   void operator()(gsl_vector* v) const { gsl_vector_free(v); }
};

} // namespace

// ---------------------------------------------------------------------------------------------

GSLMinimizer::GSLMinimizer(GSLMultiMinAlgorithm algo) : BasicMinimizer("GSLMinimizer"), fAlgo(algo)
{
   // This method never passes a covariance to StoreResults, so Errors() has nothing to return.
   fProvidesError = false;
}

// Works in the internal coordinates of the free variables, where limits need no handling by GSL,
// and stores external results. Returns true only on convergence, with status 0. Otherwise the
// status is 3, 4 or 5; an exception from the objective passes through to the caller.
bool GSLMinimizer::Minimize()
{
   ResetResults();
   fNCalls = 0;
   if (!CheckReady("Minimize"))
      return false;
   const VariableTransform t(fVars);
   std::vector<double> xext, sext;
   StartValues(xext, sext, true, "Minimize");
   std::vector<double> xint = t.ToInternal(xext);
   const std::vector<double> sint = t.StepsToInternal(xext, sext);
   const unsigned int nfree = t.NFree();
   InternalFunction fcn(*fFunc, t);
   // With nothing to vary, one evaluation at the constants is the result; GSL cannot be given a
   // problem of size 0.
   if (nfree == 0) {
      const double f = fcn(xint);
      fNCalls = fcn.NCalls();
      fStatus = std::isfinite(f) ? 0 : 5;
      StoreResults(t, xint, f, 0, 0, -1);
      return fStatus == 0;
   }

   // Created even when the objective has its own gradient, because Blocked() reads its counter,
   // which then stays at 0.
   MultiNumGradFunction numGrad(*fFunc);
   std::unique_ptr<GradientView> ownGrad(fGradFunc ? new GradientView(*fGradFunc) : 0);
   const IMultiGradFunction* grad = ownGrad ? static_cast<const IMultiGradFunction*>(ownGrad.get()) : &numGrad;

   // A limit of 0 means no practical limit on the calls.
   GslContext ctx{&t, &fcn, grad, xint, xext, std::vector<double>(fVars.size()),
                  fMaxCalls > 0 ? fMaxCalls : std::numeric_limits<unsigned int>::max(), &numGrad, nullptr, false};
   gsl_multimin_function_fdf fdf;
   fdf.f = &MinF;
   fdf.df = &MinDf;
   fdf.fdf = &MinFdf;
   fdf.n = nfree;
   fdf.params = &ctx;

   std::unique_ptr<gsl_multimin_fdfminimizer, MultiminDeleter> s(
       gsl_multimin_fdfminimizer_alloc(GslType(fAlgo), nfree));
   std::unique_ptr<gsl_vector, VectorDeleter> x0(gsl_vector_alloc(nfree));
   if (!s || !x0) {
      MATH_ERROR_MSG("GSLMinimizer::Minimize", "cannot allocate the GSL minimizer for " << nfree << " variables");
      fStatus = 5;
      return false;
   }
   // GSL takes a single length for the first trial step, so the steps are combined as a norm: 0.3
   // and 0.4 give 0.5. If they are all zero, 0.1 is used.
   double stepSize = 0;
   for (unsigned int i = 0; i < nfree; ++i) {
      gsl_vector_set(x0.get(), i, xint[i]);
      stepSize += sint[i] * sint[i];
   }
   stepSize = stepSize > 0 ? std::sqrt(stepSize) : 0.1;
   // A separate evaluation before GSL starts, so that a bad start point gets its own message. It
   // counts as a call.
   const double f0 = MinF(x0.get(), &ctx);
   if (!std::isfinite(f0)) {
      fNCalls = fcn.NCalls();
      // MinF turns an exception into NaN, so the stored exception must be looked at before the
      // value is reported as not finite. fNCalls is set first so that it survives the rethrow.
      if (ctx.error)
         std::rethrow_exception(ctx.error);
      MATH_ERROR_MSG("GSLMinimizer::Minimize", "the function is not finite at the start point");
      fStatus = 5;
      StoreResults(t, xint, f0, 0, 0, -1);
      return false;
   }
   // Already calls the callbacks at the start point, so the context must be complete by now. The
   // last argument is the line-search tolerance.
   int status = gsl_multimin_fdfminimizer_set(s.get(), &fdf, x0.get(), stepSize, 0.1);
   if (status != GSL_SUCCESS) {
      fNCalls = fcn.NCalls() + numGrad.NCalls();
      if (ctx.error)
         std::rethrow_exception(ctx.error);
      MATH_ERROR_MSG("GSLMinimizer::Minimize", "cannot start the GSL minimizer: " << gsl_strerror(status));
      fStatus = 5;
      StoreResults(t, xint, f0, 0, 0, -1);
      return false;
   }
   const unsigned int maxiter = fMaxIter > 0 ? fMaxIter : 1000;
   unsigned int iter = 0;
   bool converged = false;
   bool stopped = false; // by the call limit, an error or a value that is not a number
   {
      do {
         ++iter;
         status = gsl_multimin_fdfminimizer_iterate(s.get());
         // Comes before the status, since NaN from a blocked callback can show up as an ordinary
         // GSL result. A run that uses up its calls in this iteration counts as stopped, even if
         // the gradient is already small.
         if (ctx.error || ctx.Blocked()) {
            stopped = true;
            break;
         }
         if (status != GSL_SUCCESS)
            break;
         // Compares the norm of the internal gradient with fTol and gives GSL_CONTINUE while it is
         // too large. Reaching maxiter in that state therefore leaves converged false.
         status = gsl_multimin_test_gradient(gsl_multimin_fdfminimizer_gradient(s.get()), fTol);
         if (fDebug > 1)
            std::cout << "GSLMinimizer: iteration " << iter << " FCN = " << gsl_multimin_fdfminimizer_minimum(s.get())
                      << std::endl;
      } while (status == GSL_CONTINUE && iter < maxiter);
      converged = !stopped && status == GSL_SUCCESS;
      // GSL stops when no step improves the value; a gradient below the tolerance there is a minimum
      if (!converged && !stopped && status == GSL_ENOPROG &&
          gsl_multimin_test_gradient(gsl_multimin_fdfminimizer_gradient(s.get()), fTol) == GSL_SUCCESS)
         converged = true;
   }
   // Stored before the rethrow so that the count is right even when the objective threw.
   fNCalls = fcn.NCalls() + numGrad.NCalls();
   if (ctx.error)
      std::rethrow_exception(ctx.error);

   const gsl_vector* xs = gsl_multimin_fdfminimizer_x(s.get());
   for (unsigned int i = 0; i < nfree; ++i)
      xint[i] = gsl_vector_get(xs, i);
   const double fmin = gsl_multimin_fdfminimizer_minimum(s.get());
   // The best point is kept whether or not the run converged. The EDM is passed as 0 because this
   // method does not estimate one.
   StoreResults(t, xint, fmin, 0, 0, -1);
   const gsl_vector* gs = gsl_multimin_fdfminimizer_gradient(s.get());
   fGradient.assign(fVars.size(), 0.);
   for (unsigned int i = 0; i < nfree; ++i) {
      // Undoes the chain rule of MinDf: an internal 0.2 with dExt/dInt 0.5 becomes 0.4. Where the
      // transformation is flat the division is impossible and 0 is stored; constants have 0 as
      // well.
      const double d = t.DExtDInt(i, xint[i]);
      fGradient[t.ExternalIndex(i)] = d != 0 ? gsl_vector_get(gs, i) / d : 0;
   }
   // The first match wins: 0 converged, 5 value not finite, 4 iteration or call limit, 3 any other
   // stop.
   if (converged)
      fStatus = 0;
   else if (!std::isfinite(fmin))
      fStatus = 5;
   else if (iter >= maxiter || ctx.Blocked())
      fStatus = 4;
   else
      fStatus = 3;
   // Printed whatever the debug level; fDebug controls just the details.
   if (!converged) {
      std::cout << "GSLMinimizer: Minimization did not converge" << std::endl;
      if (fDebug > 0)
         std::cout << "GSLMinimizer: GSL status " << status << " (" << gsl_strerror(status) << ") after " << iter
                   << " iterations" << std::endl;
   } else if (fDebug > 0) {
      std::cout << "GSLMinimizer: Minimum Found after " << iter << " iterations, FCN = " << fmin << std::endl;
   }
   return converged;
}

// ---------------------------------------------------------------------------------------------

namespace {

struct LsContext {
   const VariableTransform* trafo;
   LeastSquaresView ls;
   std::vector<double> xint, xext, gext;
   // Counts whole passes over the data points, for residuals or for derivatives, not single
   // elements. With 50 points, one LsF call adds 1.
   unsigned int passes;
   unsigned int maxcalls;
   std::exception_ptr error;
};

// Unlike MinF it reports failure through its return code. On failure f may be filled in part, so
// its contents mean nothing then.
int LsF(const gsl_vector* x, void* params, gsl_vector* f)
{
   LsContext* c = static_cast<LsContext*>(params);
   if (c->error || c->passes >= c->maxcalls)
      return GSL_EBADFUNC;
   ++c->passes;
   CopyIn(x, c->xint);
   c->trafo->ToExternal(c->xint.data(), c->xext.data());
   try {
      for (size_t i = 0; i < f->size; ++i) {
         const double r = c->ls.Element(c->xext.data(), i, 0);
         if (!std::isfinite(r))
            return GSL_EBADFUNC;
         gsl_vector_set(f, i, r);
      }
   } catch (...) {
      c->error = std::current_exception();
      return GSL_EBADFUNC;
   }
   return GSL_SUCCESS;
}

// Row i of J belongs to data point i, column k to free variable k.
int LsDf(const gsl_vector* x, void* params, gsl_matrix* J)
{
   LsContext* c = static_cast<LsContext*>(params);
   if (c->error || c->passes >= c->maxcalls)
      return GSL_EBADFUNC;
   ++c->passes;
   CopyIn(x, c->xint);
   c->trafo->ToExternal(c->xint.data(), c->xext.data());
   try {
      for (size_t i = 0; i < J->size1; ++i) {
         // Cleared for each point so that no derivative of the previous one can remain.
         std::fill(c->gext.begin(), c->gext.end(), 0.);
         c->ls.Element(c->xext.data(), i, c->gext.data());
         for (unsigned int k = 0; k < c->trafo->NFree(); ++k) {
            // The same chain rule as in MinDf, applied to one residual.
            const double d = c->gext[c->trafo->ExternalIndex(k)] * c->trafo->DExtDInt(k, c->xint[k]);
            if (!std::isfinite(d))
               return GSL_EBADFUNC;
            gsl_matrix_set(J, i, k, d);
         }
      }
   } catch (...) {
      c->error = std::current_exception();
      return GSL_EBADFUNC;
   }
   return GSL_SUCCESS;
}

// Counts as two passes when both halves run; the derivatives are skipped if the residuals failed.
int LsFdf(const gsl_vector* x, void* params, gsl_vector* f, gsl_matrix* J)
{
   const int s = LsF(x, params, f);
   return s != GSL_SUCCESS ? s : LsDf(x, params, J);
}

// EDM g^T (J^T J)^-1 g with g = J^T r at the solver's point, and (J^T J)^-1 into covar; false when
// GSL reports an error (a singular Jacobian among them).
bool LsEdm(gsl_multifit_fdfsolver* s, gsl_matrix* J, gsl_matrix* covar, double& edm)
{
   // Copies the Jacobian that the solver holds for its current point, so the objective is not
   // called again.
   if (gsl_multifit_fdfsolver_jac(s, J) != GSL_SUCCESS)
      return false;
   const gsl_vector* f = s->f;
   std::unique_ptr<gsl_vector, VectorDeleter> g(gsl_vector_alloc(J->size2)), t(gsl_vector_alloc(J->size2));
   if (!g || !t)
      return false;
   if (gsl_multifit_gradient(J, f, g.get()) != GSL_SUCCESS)
      return false;
   if (gsl_multifit_covar(J, 1e-10, covar) != GSL_SUCCESS)
      return false;
   // Forms t = covar * g, and then edm = g * t. With one point, J = 2 and r = 0.1: g = 0.2, covar
   // = 0.25 and edm = 0.01, which is r * r, the whole drop a linear model expects.
   if (gsl_blas_dgemv(CblasNoTrans, 1.0, covar, g.get(), 0.0, t.get()) != GSL_SUCCESS)
      return false;
   if (gsl_blas_ddot(g.get(), t.get(), &edm) != GSL_SUCCESS)
      return false;
   return std::isfinite(edm);
}

} // namespace

GSLNLSMinimizer::GSLNLSMinimizer() : BasicMinimizer("GSLNLSMinimizer") {}

// Fits by the residuals instead of the summed objective, and stops on the estimated distance to
// the minimum. Unlike GSLMinimizer it yields a covariance and refuses a problem without free
// variables.
bool GSLNLSMinimizer::Minimize()
{
   ResetResults();
   fNCalls = 0;
   if (!CheckReady("Minimize"))
      return false;
   LsContext ctx;
   if (!GetLeastSquares(ctx.ls)) {
      MATH_ERROR_MSG("GSLNLSMinimizer::Minimize",
                     "the objective must be a least-squares fit-method function (a FitMethodFunction of type "
                     "kLeastSquare)");
      fStatus = 5;
      return false;
   }
   const VariableTransform t(fVars);
   std::vector<double> xext, sext;
   StartValues(xext, sext, true, "Minimize");
   std::vector<double> xint = t.ToInternal(xext);
   const unsigned int p = t.NFree();
   const unsigned int n = ctx.ls.NPoints();
   // The Levenberg-Marquardt solver needs at least as many residuals as variables.
   if (p == 0 || n < p) {
      MATH_ERROR_MSG("GSLNLSMinimizer::Minimize", "cannot fit " << p << " free variables to " << n << " data points");
      fStatus = 5;
      return false;
   }
   // These must be set before gsl_multifit_fdfsolver_set, which already runs the callbacks.
   ctx.trafo = &t;
   ctx.xint = xint;
   ctx.xext = xext;
   ctx.gext.assign(fVars.size(), 0.);
   ctx.passes = 0;
   ctx.maxcalls = fMaxCalls > 0 ? fMaxCalls : std::numeric_limits<unsigned int>::max();

   gsl_multifit_function_fdf fdf = {}; // GSL 2 adds the counters nevalf and nevaldf
   fdf.f = &LsF;
   fdf.df = &LsDf;
   fdf.fdf = &LsFdf;
   fdf.n = n;
   fdf.p = p;
   fdf.params = &ctx;
   std::unique_ptr<gsl_multifit_fdfsolver, MultifitDeleter> s(
       gsl_multifit_fdfsolver_alloc(gsl_multifit_fdfsolver_lmsder, n, p));
   std::unique_ptr<gsl_vector, VectorDeleter> x0(gsl_vector_alloc(p));
   std::unique_ptr<gsl_matrix, MatrixDeleter> J(gsl_matrix_alloc(n, p)), covar(gsl_matrix_alloc(p, p));
   if (!s || !x0 || !J || !covar) {
      MATH_ERROR_MSG("GSLNLSMinimizer::Minimize", "cannot allocate the GSL solver for " << n << " points and " << p
                                                                                         << " variables");
      fStatus = 5;
      return false;
   }
   for (unsigned int i = 0; i < p; ++i)
      gsl_vector_set(x0.get(), i, xint[i]);
   int status = gsl_multifit_fdfsolver_set(s.get(), &fdf, x0.get());
   // The callbacks return GSL_EBADFUNC both for an exception and for a bad residual, so the stored
   // exception is checked first.
   if (status != GSL_SUCCESS) {
      fNCalls = ctx.passes;
      if (ctx.error)
         std::rethrow_exception(ctx.error);
      MATH_ERROR_MSG("GSLNLSMinimizer::Minimize",
                     "the residuals are not finite (or cannot be evaluated) at the start point ("
                         << gsl_strerror(status) << ")");
      fStatus = 5;
      return false;
   }
   const double up = fUp > 0 ? fUp : 1.;
   // The EDM limit scales with the error definition: fTol = 0.01 and up = 1 give 2e-5.
   const double edmval = 0.002 * fTol * up;
   const unsigned int maxiter = fMaxIter > 0 ? fMaxIter : 100;
   unsigned int iter = 0;
   double edm = -1;
   bool converged = false, haveCov = false;
   while (true) {
      // Tested before iterating, so a start already at the minimum needs no iteration. Recomputing
      // here keeps covar in step with the solver's point.
      haveCov = LsEdm(s.get(), J.get(), covar.get(), edm);
      if (haveCov && edm < edmval) {
         converged = true;
         break;
      }
      if (iter >= maxiter || ctx.passes >= ctx.maxcalls)
         break;
      ++iter;
      status = gsl_multifit_fdfsolver_iterate(s.get());
      // An exception ends the loop at once; it is rethrown below, before results are stored.
      if (ctx.error)
         break;
      if (status != GSL_SUCCESS) {
         // no further progress: accept the point when the EDM is close to the limit
         haveCov = LsEdm(s.get(), J.get(), covar.get(), edm);
         // The limit is ten times looser here, because the solver can make no more progress: 2e-4
         // instead of 2e-5.
         converged = haveCov && edm < 10 * edmval;
         break;
      }
      if (fDebug > 1)
         std::cout << "GSLNLSMinimizer: iteration " << iter << " chi2 = " << gsl_pow_2(gsl_blas_dnrm2(s->f))
                   << " edm = " << edm << std::endl;
   }
   fNCalls = ctx.passes;
   if (ctx.error)
      std::rethrow_exception(ctx.error);
   const gsl_vector* xs = gsl_multifit_fdfsolver_position(s.get());
   for (unsigned int i = 0; i < p; ++i)
      xint[i] = gsl_vector_get(xs, i);
   // The norm of the residuals; its square, the sum of squares, is stored as the function value.
   const double chi = gsl_blas_dnrm2(s->f);
   if (haveCov) {
      // Scaling by up makes the errors match the error definition: a covar entry of 0.25 with up =
      // 4 gives variance 1, so the internal error doubles from 0.5 to 1.
      std::vector<double> covInt(p * p);
      for (unsigned int i = 0; i < p; ++i)
         for (unsigned int j = 0; j < p; ++j)
            covInt[i * p + j] = up * gsl_matrix_get(covar.get(), i, j);
      // A covariance from a run that did not converge is still stored, but marked with status 1
      // instead of 3.
      StoreResults(t, xint, chi * chi, edm, &covInt, converged ? 3 : 1);
   } else {
      StoreResults(t, xint, chi * chi, edm, 0, -1);
   }
   // The first match wins: 0 converged, 2 no covariance, 4 iteration or pass limit, 3 any other
   // stop.
   if (converged)
      fStatus = 0;
   else if (!haveCov)
      fStatus = 2;
   else if (iter >= maxiter || ctx.passes >= ctx.maxcalls)
      fStatus = 4;
   else
      fStatus = 3;
   // The errors of an unconverged fit can be read but are not flagged as valid.
   fValidError = converged && haveCov;
   if (fDebug > 0)
      std::cout << "GSLNLSMinimizer: " << (converged ? "Minimum Found" : "Minimization did not converge")
                << " after " << iter << " iterations, chi2 = " << chi * chi << ", edm = " << edm << std::endl;
   return converged;
}

// ---------------------------------------------------------------------------------------------

GSLSimAnMinimizer::GSLSimAnMinimizer() : BasicMinimizer("GSLSimAnMinimizer") { fProvidesError = false; }

// Hands the search to fSolver in internal coordinates, using values but no gradients, and then
// stores the point it found. Returns true only if the solver reports 0 and the final value is
// finite.
bool GSLSimAnMinimizer::Minimize()
{
   ResetResults();
   fNCalls = 0;
   if (!CheckReady("Minimize"))
      return false;
   const VariableTransform t(fVars);
   std::vector<double> xext(fVars.size()), sext(fVars.size());
   for (unsigned int i = 0; i < fVars.size(); ++i) {
      // The start is taken as declared, even on a bound, since no derivative steers this search.
      xext[i] = fVars[i].value;
      sext[i] = fVars[i].step;
   }
   const std::vector<double> xint = t.ToInternal(xext);
   const std::vector<double> sint = t.StepsToInternal(xext, sext);
   const unsigned int nfree = t.NFree();
   InternalFunction fcn(*fFunc, t);
   // Begins as the start point, so with no free variables the evaluation below still has a valid
   // point.
   std::vector<double> xmin = xint;
   int ret = 0;
   if (nfree > 0) {
      // The lambda holds fcn by reference, so calls made through this wrapper raise the same
      // counter; fcn must outlive the solver run.
      const Functor f([&fcn](const double* x) { return fcn(x); }, nfree);
      ret = fSolver.Solve(f, xint.data(), sint.data(), xmin.data(), fDebug > 1);
   }
   // One more evaluation, at the final point, which must come before the counter is read.
   const double fmin = fcn(xmin);
   fNCalls = fcn.NCalls();
   // Stored even when the solver failed; fStatus, set next, tells whether it counts as a minimum.
   StoreResults(t, xmin, fmin, 0, 0, -1);
   fStatus = ret == 0 && std::isfinite(fmin) ? 0 : 5;
   if (fDebug > 0) {
      std::cout << "GSLSimAnMinimizer: " << (fStatus == 0 ? "Minimum Found" : "Error in solving") << std::endl;
      const std::streamsize pr = std::cout.precision(18);
      std::cout << "FVAL         = " << fmin << std::endl;
      std::cout.precision(pr);
      // StoreResults has already updated fVars, so these are the final external values.
      for (unsigned int i = 0; i < fVars.size(); ++i)
         std::cout << fVars[i].name << "\t  = " << fVars[i].value << std::endl;
   }
   return fStatus == 0;
}

} // namespace Detail
} // namespace Math
} // namespace ROOT
