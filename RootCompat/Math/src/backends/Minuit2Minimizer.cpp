// Migrad, Simplex, Combined, Scan and Fumili behind the Minimizer interface.
#include "Minuit2Minimizer.h"

#include "Math/Error.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <limits>

namespace ROOT {
namespace Math {
namespace Detail {

using Eigen::MatrixXd;
using Eigen::VectorXd;

namespace {

const char* AlgorithmName(MinuitAlgorithm a)
{
   switch (a) {
   case MinuitAlgorithm::kMigrad:
      return "Migrad";
   case MinuitAlgorithm::kSimplex:
      return "Simplex";
   case MinuitAlgorithm::kCombined:
      return "Combined";
   case MinuitAlgorithm::kScan:
      return "Scan";
   case MinuitAlgorithm::kFumili:
      return "Fumili";
   }
   return "";
}

// The map only views v; the returned vector is a copy with its own storage.
VectorXd ToEigen(const std::vector<double>& v) { return Eigen::Map<const VectorXd>(v.data(), v.size()); }

std::vector<double> ToStd(const VectorXd& v) { return std::vector<double>(v.data(), v.data() + v.size()); }

const char* StatusText(int status)
{
   switch (status) {
   case 0:
      return "CONVERGED";
   case 1:
      return "CONVERGED, ERROR MATRIX FORCED POS-DEF";
   case 2:
      return "HESSE FAILED";
   case 3:
      return "EDM ABOVE MAXIMUM";
   case 4:
      return "CALL LIMIT";
   default:
      return "FAILED";
   }
}

// Takes the codes given to StoreResults(): Hesse() passes 3 for an accurate matrix and 2 for one
// made positive definite, and -1, no matrix, falls to the default.
const char* CovText(int covStatus)
{
   switch (covStatus) {
   case 3:
      return "ERROR MATRIX ACCURATE";
   case 2:
      return "ERROR MATRIX FORCED POS-DEF";
   case 1:
      return "ERROR MATRIX APPROXIMATE";
   case 0:
      return "ERROR MATRIX NOT POS-DEF";
   default:
      return "NO ERROR MATRIX";
   }
}

} // namespace

Minuit2Minimizer::Minuit2Minimizer(MinuitAlgorithm algo, const std::string& name) : BasicMinimizer(name), fAlgo(algo)
{
   // Simplex and Scan end without a covariance matrix.
   fProvidesError = algo != MinuitAlgorithm::kSimplex && algo != MinuitAlgorithm::kScan;
}

// An explicit limit wins; otherwise the budget grows with the free variables, so n = 3 gives 200 +
// 300 + 45 = 545 calls.
unsigned int Minuit2Minimizer::MaxCalls(unsigned int n) const
{
   return fMaxCalls > 0 ? fMaxCalls : 200 + 100 * n + 5 * n * n;
}

// The returned problem holds fcn by reference and must not outlive it. Its call counter starts
// from the calls fcn has made so far, so earlier evaluations are not counted against maxcalls.
MnProblem Minuit2Minimizer::MakeProblem(const InternalFunction& fcn, const VariableTransform& t,
                                        unsigned int maxcalls) const
{
   std::vector<bool> twoSided(t.NFree());
   for (unsigned int i = 0; i < t.NFree(); ++i)
      twoSided[i] = t.IsTwoSided(i);
   const unsigned int start = fcn.NCalls();
   return MnProblem{[&fcn](const double* x) { return fcn(x); },
                    [&fcn, start]() { return fcn.NCalls() - start; },
                    twoSided,
                    fUp > 0 ? fUp : 1.,
                    MnPrecision(fPrec),
                    MnStrategy(fStrategy),
                    maxcalls,
                    fDebug,
                    fName};
}

bool Minuit2Minimizer::Minimize()
{
   return DoMinimize();
}

// The common path of Minimize() here and in TFumiliMinimizer. Start values and steps are turned
// into internal coordinates, the chosen algorithm works on those, and StoreResults() receives the
// internal result with the transform.
bool Minuit2Minimizer::DoMinimize()
{
   ResetResults();
   fNCalls = 0;
   if (!CheckReady("Minimize"))
      return false;
   if (fVars.empty()) {
      MATH_ERROR_MSG(fName + "::Minimize", "no variables are declared: there is nothing to minimize");
      fStatus = 5;
      return false;
   }
   // Checked before any work because RunFumili() fetches the view again without testing the
   // result.
   if (fAlgo == MinuitAlgorithm::kFumili) {
      LeastSquaresView ls;
      if (!GetLeastSquares(ls)) {
         MATH_ERROR_MSG(fName + "::Minimize",
                        "Fumili needs a least-squares fit-method function (a FitMethodFunction of type kLeastSquare)");
         fStatus = 5;
         return false;
      }
   }
   const VariableTransform t(fVars);
   std::vector<double> xext, sext;
   StartValues(xext, sext, fAlgo != MinuitAlgorithm::kScan, "Minimize");
   const std::vector<double> xint = t.ToInternal(xext);
   const std::vector<double> dirin = t.StepsToInternal(xext, sext);
   const unsigned int nfree = t.NFree();
   const unsigned int maxcalls = MaxCalls(nfree);
   InternalFunction fcn(*fFunc, t);

   if (nfree == 0) {
      // nothing to vary: the value at the fixed point
      const double f = fcn(xint);
      fNCalls = fcn.NCalls();
      fStatus = std::isfinite(f) ? 0 : 5;
      // With no free variable the covariance is an empty matrix, passed with status 3 because
      // there is nothing left to estimate.
      const std::vector<double> noCov;
      StoreResults(t, xint, f, 0, &noCov, 3);
      if (fStatus != 0)
         MATH_ERROR_MSG(fName + "::Minimize", "the function is not finite at the fixed values");
      return fStatus == 0;
   }

   MnResult r;
   // Fumili evaluates the residuals directly and not through fcn, so its calls need a counter of
   // their own.
   unsigned int lsCalls = 0;
   const MnProblem p = MakeProblem(fcn, t, maxcalls);
   switch (fAlgo) {
   case MinuitAlgorithm::kMigrad:
      r = Migrad(p, ToEigen(xint), ToEigen(dirin), fTol);
      break;
   case MinuitAlgorithm::kSimplex:
      r = Simplex(p, ToEigen(xint), ToEigen(dirin), fTol);
      break;
   case MinuitAlgorithm::kCombined: {
      r = Migrad(p, ToEigen(xint), ToEigen(dirin), fTol);
      // A retry is made only from a finite value, and not after status 4, the call limit. All
      // stages use the same p, so its call counter runs on from one to the next.
      if (r.status != 0 && r.status != 4 && std::isfinite(r.fval)) {
         if (fDebug > 0)
            std::cout << fName << ": Migrad did not converge (" << r.message << "); trying Simplex, then Migrad"
                      << std::endl;
         const MnResult s = Simplex(p, r.x, ToEigen(dirin), fTol);
         if (s.status != 5) {
            MnResult m = Migrad(p, s.x, ToEigen(dirin), fTol);
            // The second Migrad replaces the first result unless it ended with status 5 at a
            // higher value. If Simplex itself gives status 5, the first result stands.
            if (m.status != 5 || !(m.fval > r.fval))
               r = m;
         }
      }
      break;
   }
   case MinuitAlgorithm::kScan:
      r = RunScan(fcn, t, xint);
      break;
   case MinuitAlgorithm::kFumili:
      r = RunFumili(t, xint, dirin, maxcalls, lsCalls);
      break;
   }
   fNCalls = fAlgo == MinuitAlgorithm::kFumili ? lsCalls : fcn.NCalls();
   fStatus = r.status;
   const std::vector<double> x = ToStd(r.x);
   // A matrix with a non-finite element is treated as if there were none.
   if (r.hasV && r.V.allFinite()) {
      std::vector<double> covInt(nfree * nfree);
      // V is the inverse of the second-derivative matrix, so the covariance is 2 Up V. For F =
      // (x/s)^2 the second derivative is 2/s^2 and V is s^2/2, which with Up = 1 gives the
      // variance s^2.
      const double scale = 2. * (fUp > 0 ? fUp : 1.);
      for (unsigned int i = 0; i < nfree; ++i)
         for (unsigned int j = 0; j < nfree; ++j)
            covInt[i * nfree + j] = scale * r.V(i, j);
      StoreResults(t, x, r.fval, r.edm, &covInt, r.covStatus);
   } else {
      StoreResults(t, x, r.fval, r.edm, 0, -1);
      // Without a covariance (Simplex, Scan) the errors are the step sizes the search started
      // with, as ROOT's Minuit2 gives them; fixed variables have none.
      fErrors.assign(fX.size(), 0.);
      // dirin holds internal steps, so each is converted back at the final point; the absolute
      // value is taken because the converted step can be negative.
      for (unsigned int i = 0; i < nfree && i < static_cast<unsigned int>(dirin.size()); ++i)
         fErrors[t.ExternalIndex(i)] = std::abs(t.ErrorToExternal(i, x[i], dirin[i]));
   }
   // A converged fit whose matrix was forced positive definite does not count as having valid
   // errors.
   fValidError = fStatus == 0 && fCovStatus == 3;
   if (fStatus == 5)
      MATH_ERROR_MSG(fName + "::Minimize", r.message);
   if (fDebug > 0)
      PrintSummary(r.message);
   return fStatus == 0;
}

void Minuit2Minimizer::PrintSummary(const std::string& message) const
{
   std::cout << fName << ": " << AlgorithmName(fAlgo) << " " << (fStatus == 0 ? "converged" : "did not converge")
             << " - status " << fStatus;
   if (!message.empty())
      std::cout << " (" << message << ")";
   std::cout << std::endl;
   // The stream is shared with the rest of the program, so its precision is put back afterwards.
   const std::streamsize pr = std::cout.precision(12);
   std::cout << fName << ": FCN = " << fMinValue << "  Edm = " << fEdm << "  Ncalls = " << fNCalls << std::endl;
   std::cout.precision(pr);
}

// Costs 1 + 41 calls per free variable. The result depends on the order of the variables, since
// each scan starts from the best values of the ones before it, and it is never worse than the
// start point.
MnResult Minuit2Minimizer::RunScan(const InternalFunction& fcn, const VariableTransform& t,
                                   const std::vector<double>& xint0)
{
   // One pass of 1-D scans, one variable after the other, each over its limits (or the value
   // +- 2 steps) at 41 points, moving the variable to the best point found.
   const unsigned int nsteps = 41;
   MnResult r;
   std::vector<double> xint = xint0;
   double best = fcn(xint);
   r.x = ToEigen(xint);
   r.fval = best;
   if (!std::isfinite(best)) {
      r.message = "the function is not finite at the start point";
      return r;
   }
   std::vector<double> xext = t.ToExternal(xint);
   for (unsigned int i = 0; i < t.NFree(); ++i) {
      const unsigned int k = t.ExternalIndex(i);
      const VariableSpec& v = fVars[k];
      double lo = v.lower, hi = v.upper;
      if (v.kind != kBounds) {
         // The window of two steps is cut at a limit that lies inside it: value 1, step 0.5 and
         // lower limit 0.5 give 0.5 to 2.
         lo = std::max(xext[k] - 2 * v.step, v.lower);
         hi = std::min(xext[k] + 2 * v.step, v.upper);
      }
      double bestx = xext[k];
      for (unsigned int j = 0; j < nsteps; ++j) {
         std::vector<double> trial = xext;
         // 41 points make 40 intervals with both ends included, so a range 0 to 4 is sampled every
         // 0.1.
         trial[k] = lo + j * (hi - lo) / (nsteps - 1);
         const double f = fcn(t.ToInternal(trial));
         // A NaN fails this comparison, so such a point is passed over.
         if (f < best) {
            best = f;
            bestx = trial[k];
         }
      }
      xext[k] = bestx;
   }
   r.x = ToEigen(t.ToInternal(xext));
   r.fval = best;
   r.edm = 0;
   r.status = 0;
   return r;
}

// Hands Fumili() an evaluator that sums over the data points. One count in ncalls is one
// evaluation of the whole sum, not of one point.
MnResult Minuit2Minimizer::RunFumili(const VariableTransform& t, const std::vector<double>& xint,
                                     const std::vector<double>& dirin, unsigned int maxcalls, unsigned int& ncalls)
{
   LeastSquaresView ls;
   GetLeastSquares(ls);
   const unsigned int nfree = t.NFree();
   const unsigned int ntot = t.NTot();
   const unsigned int npoints = ls.NPoints();
   std::vector<double> xext(ntot), gext(ntot);
   // Computes F, the sum of r^2, and on request J^T r in grad and J^T J in z; grad and z must be
   // given together or both be null. grad lacks the factor 2 of the true gradient: one point with
   // r = 3 and derivative 2 gives F = 9, grad = 6 and z = 4. On false the sums are incomplete and
   // must not be used.
   auto eval = [&, npoints](const double* x, double& F, VectorXd* grad, MatrixXd* z) {
      ++ncalls;
      t.ToExternal(x, xext.data());
      F = 0;
      if (grad) {
         grad->setZero(nfree);
         z->setZero(nfree, nfree);
      }
      VectorXd gi(nfree);
      for (unsigned int i = 0; i < npoints; ++i) {
         if (grad) {
            // Cleared for each point so that no derivative is carried over from the one before.
            std::fill(gext.begin(), gext.end(), 0.);
            const double r = ls.Element(xext.data(), i, gext.data());
            if (!std::isfinite(r))
               return false;
            for (unsigned int k = 0; k < nfree; ++k)
               gi(k) = gext[t.ExternalIndex(k)] * t.DExtDInt(k, x[k]);
            if (!gi.allFinite())
               return false;
            F += r * r;
            *grad += r * gi;
            // Updates the lower triangle only; it is copied to the upper one after the loop.
            z->selfadjointView<Eigen::Lower>().rankUpdate(gi);
         } else {
            const double r = ls.Element(xext.data(), i, 0);
            if (!std::isfinite(r))
               return false;
            F += r * r;
         }
      }
      if (z)
         *z = z->selfadjointView<Eigen::Lower>();
      return std::isfinite(F);
   };
   // Limits the iterations separately from the calls: 4 free variables give 140 by default.
   const unsigned int maxiter = fMaxIter > 0 ? fMaxIter : 100 + 10 * nfree;
   LsProblem p{eval, [&ncalls]() { return ncalls; }, fUp > 0 ? fUp : 1., maxcalls, maxiter, fDebug, fName};
   return Fumili(p, ToEigen(xint), ToEigen(dirin), fTol);
}

// Works at the current variable values without a new search, and adds its calls to the total
// instead of restarting the count.
bool Minuit2Minimizer::Hesse()
{
   if (!CheckReady("Hesse"))
      return false;
   const VariableTransform t(fVars);
   std::vector<double> xext(fVars.size()), sext(fVars.size());
   for (unsigned int i = 0; i < fVars.size(); ++i) {
      xext[i] = fVars[i].value;
      sext[i] = fVars[i].step;
   }
   const std::vector<double> xint = t.ToInternal(xext);
   const unsigned int nfree = t.NFree();
   InternalFunction fcn(*fFunc, t);
   const MnProblem p = MakeProblem(fcn, t, MaxCalls(nfree));
   const VectorXd x = ToEigen(xint);
   const double f = fcn(xint);
   MnGradient gr;
   // Sets up gr from the step sizes; NumericalGradient() then works on it, and the Hessian
   // calculation takes the result, so the order is fixed.
   InitialGradient(p, x, ToEigen(t.StepsToInternal(xext, sext)), gr);
   bool ok = std::isfinite(f) && NumericalGradient(p, x, f, gr);
   MnHesse h;
   if (ok) {
      // The qualifier is needed: inside this member the plain name Hesse would find the member
      // function itself.
      h = Detail::Hesse(p, x, f, gr, 200 + 100 * nfree + 5 * nfree * nfree);
      ok = h.ok;
   }
   fNCalls += fcn.NCalls();
   if (!ok) {
      MATH_ERROR_MSG(fName + "::Hesse", (h.message.empty() ? std::string("the function is not finite") : h.message));
      // The earlier matrix no longer counts once the calculation has failed.
      fCovStatus = -1;
      return false;
   }
   std::vector<double> covInt(nfree * nfree);
   const double scale = 2. * (fUp > 0 ? fUp : 1.);
   for (unsigned int i = 0; i < nfree; ++i)
      for (unsigned int j = 0; j < nfree; ++j)
         covInt[i * nfree + j] = scale * h.V(i, j);
   // Uses V before the 2 Up scaling. For one variable with gradient 0.2 and V = 0.5 the EDM is 0.5
   // x 0.04 x 0.5 = 0.01.
   const double edm = 0.5 * h.grad.g.dot(h.V * h.grad.g);
   // Kept across StoreResults() so that the accumulated total stands whatever that call does to
   // the counter.
   const unsigned int calls = fNCalls;
   StoreResults(t, xint, f, edm, &covInt, h.madePosDef ? 2 : 3);
   fNCalls = calls;
   fValidError = !h.madePosDef;
   return true;
}

// Tabulates the function along one variable with the others at their current values, in external
// units and without changing any variable. The caller must provide room for nstep values in both x
// and y.
bool Minuit2Minimizer::Scan(unsigned int ivar, unsigned int& nstep, double* x, double* y, double xmin, double xmax)
{
   if (!CheckReady("Scan") || ivar >= fVars.size() || nstep == 0 || !x || !y)
      return false;
   const VariableSpec& v = fVars[ivar];
   // An empty or reversed range, equal ends included, asks for an automatic one: the limits if
   // there are two, otherwise two errors to each side, or two steps when no positive error is
   // known.
   if (!(xmin < xmax)) {
      if (v.kind == kBounds) {
         xmin = v.lower;
         xmax = v.upper;
      } else {
         const double e = !fErrors.empty() && fErrors[ivar] > 0 ? fErrors[ivar] : v.step;
         xmin = std::max(v.value - 2 * e, v.lower);
         xmax = std::min(v.value + 2 * e, v.upper);
      }
   }
   std::vector<double> xext(fVars.size());
   for (unsigned int i = 0; i < fVars.size(); ++i)
      xext[i] = fVars[i].value;
   for (unsigned int j = 0; j < nstep; ++j) {
      // Both ends are included: 0 to 10 with 5 points gives 0, 2.5, 5, 7.5, 10. A single point
      // goes to the middle, which also avoids dividing by zero.
      xext[ivar] = nstep > 1 ? xmin + j * (xmax - xmin) / (nstep - 1) : 0.5 * (xmin + xmax);
      x[j] = xext[ivar];
      y[j] = (*fFunc)(xext.data());
      ++fNCalls;
   }
   return true;
}

bool TFumiliMinimizer::Minimize()
{
   if (fDebug > 0)
      std::cout << "Minimize using TFumili with tolerance = " << fTol << " max calls " << fMaxCalls << std::endl;
   return DoMinimize();
}

// Prints nothing after a successful run; a failure prints only its message.
void TFumiliMinimizer::PrintSummary(const std::string& message) const
{
   if (fStatus != 0 && !message.empty())
      std::cout << "TFumiliMinimizer: " << message << std::endl;
}

void TFumiliMinimizer::PrintResults()
{
   if (!fMinimized)
      return;
   char line[256];
   // snprintf cuts what does not fit, so a long variable name in the table below shortens its line
   // instead of overrunning the buffer.
   std::snprintf(line, sizeof line, " FCN=%-14.7g FROM FUMILI     STATUS=%-10s %6u CALLS", fMinValue,
                 StatusText(fStatus), fNCalls);
   std::cout << line << std::endl;
   std::snprintf(line, sizeof line, "                     EDM=%-12.4g STRATEGY=%2d      %s", fEdm, fStrategy,
                 CovText(fCovStatus));
   std::cout << line << std::endl;
   std::cout << "  EXT PARAMETER                                   " << std::endl;
   std::cout << "  NO.   NAME         VALUE            ERROR" << std::endl;
   // Rows are numbered from 1, so variable index 0 appears as number 1. Fixed variables show no
   // error, and a free one shows 0 when no errors are stored.
   for (unsigned int i = 0; i < fVars.size(); ++i) {
      const VariableSpec& v = fVars[i];
      if (v.kind == kFix)
         std::snprintf(line, sizeof line, "  %3u   %-10s  %14.6e    fixed", i + 1, v.name.c_str(), v.value);
      else
         std::snprintf(line, sizeof line, "  %3u   %-10s  %14.6e   %12.6e", i + 1, v.name.c_str(), v.value,
                       fErrors.empty() ? 0. : fErrors[i]);
      std::cout << line << std::endl;
   }
}

} // namespace Detail
} // namespace Math
} // namespace ROOT
