// The variables, results and report shared by the minimizer back-ends.
#include "BasicMinimizer.h"

#include "Math/Error.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace ROOT {
namespace Math {
namespace Detail {

namespace {
const double kInf = std::numeric_limits<double>::infinity();

// A tenth of the magnitude, so -5 gives 0.5; zero has no scale of its own and gives 0.1.
double DefaultStep(double val) { return val != 0 ? 0.1 * std::abs(val) : 0.1; }
} // namespace

// Starts without an objective, so CheckReady refuses until SetFunction is called. An EDM and a
// covariance status of -1 stand for no result.
BasicMinimizer::BasicMinimizer(const std::string& name)
    : fName(name), fFunc(0), fGradFunc(0), fMinValue(0), fEdm(-1), fNCalls(0), fCovStatus(-1),
      fProvidesError(true), fMinimized(false)
{
}

// The variables must go before SyncValues runs, which rebuilds fX from them. If an objective is
// still set, fX then holds one zero for each of its dimensions.
void BasicMinimizer::Clear()
{
   fVars.clear();
   ResetResults();
   fStatus = -1;
   SyncValues();
}

void BasicMinimizer::SetFunction(const IMultiGenFunction& func)
{
   fFunc = &func;
   // The cast gives 0 when the function offers no gradient; GSLMinimizer then falls back to
   // numerical derivatives.
   fGradFunc = dynamic_cast<const IMultiGradFunction*>(&func);
   // The new objective may have another dimension, and fX is padded to it.
   SyncValues();
}

unsigned int BasicMinimizer::NDim() const { return fFunc ? fFunc->NDim() : fVars.size(); }

// Counts by the stored kind, so a variable that Declare turned constant because of its step is not
// free either.
unsigned int BasicMinimizer::NFree() const
{
   unsigned int n = 0;
   for (const VariableSpec& v : fVars)
      if (v.kind != kFix)
         ++n;
   return n;
}

// Every refusal returns before fVars is touched, so a failed call leaves the earlier declarations
// intact. Indices stay dense: with two variables declared, index 2 appends, 0 and 1 update, and 3
// is refused.
bool BasicMinimizer::Declare(unsigned int ivar, const std::string& name, double val, double step,
                             EMinimVariableType kind, double lower, double upper)
{
   const std::string loc = fName + "::SetVariable";
   if (!std::isfinite(val)) {
      MATH_ERROR_MSG(loc, "the start value " << val << " of variable " << ivar << " '" << name
                                             << "' is not a finite number");
      return false;
   }
   if (ivar < fVars.size()) {
      if (fVars[ivar].name != name) {
         MATH_ERROR_MSG(loc, "index " << ivar << " is already used by variable '" << fVars[ivar].name
                                      << "'; cannot declare '" << name << "' there");
         return false;
      }
   } else if (ivar == fVars.size()) {
      // Unnamed variables may repeat, so an empty name skips the duplicate search.
      const int other = name.empty() ? -1 : VariableIndex(name);
      if (other >= 0) {
         MATH_ERROR_MSG(loc, "variable '" << name << "' is already declared with index " << other
                                          << "; cannot declare it again with index " << ivar);
         return false;
      }
      // Makes room at the end; the kind, limits and step given here are overwritten below, as for
      // an update.
      fVars.push_back(VariableSpec{name, val, step, kDefault, -kInf, kInf});
   } else {
      MATH_ERROR_MSG(loc, "index " << ivar << " for variable '" << name << "' skips indices: only "
                                   << fVars.size() << " variables are declared");
      return false;
   }
   VariableSpec& v = fVars[ivar];
   v.value = val;
   // Kind and limits are replaced together, so declaring a limited variable again through
   // SetVariable removes its limits.
   v.kind = kind;
   v.lower = lower;
   v.upper = upper;
   if (kind == kFix) {
      // SetFixedVariable passes step 0, which is normal for a constant and gives no warning. A
      // usable positive step is still stored.
      v.step = step > 0 && std::isfinite(step) ? step : DefaultStep(val);
   } else if (!(step > 0) || !std::isfinite(step)) {
      // Written as !(step > 0) so that a NaN step is caught along with zero and negative ones. The
      // limits stored above remain, though the kind becomes kFix.
      MATH_WARN_MSG(loc, "variable " << ivar << " '" << name << "' has the step " << step
                                     << "; it is kept constant at " << val);
      v.kind = kFix;
      v.step = DefaultStep(val);
   } else {
      v.step = step;
   }
   SyncValues();
   return true;
}

bool BasicMinimizer::SetVariable(unsigned int ivar, const std::string& name, double val, double step)
{
   return Declare(ivar, name, val, step, kDefault, -kInf, kInf);
}

bool BasicMinimizer::SetLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                        double lower, double upper)
{
   const std::string loc = fName + "::SetLimitedVariable";
   // Tested before the order of the limits, because a NaN also fails lower < upper and would be
   // reported with the wrong reason.
   if (std::isnan(lower) || std::isnan(upper)) {
      MATH_ERROR_MSG(loc, "variable " << ivar << " '" << name << "': a limit is not a number (lower " << lower
                                      << ", upper " << upper << ")");
      return false;
   }
   if (!(lower < upper)) {
      MATH_ERROR_MSG(loc, "variable " << ivar << " '" << name << "': lower limit " << lower
                                      << " is not below upper limit " << upper);
      return false;
   }
   // The kind follows from which limits are finite: (0, inf) becomes kLowBound, and (-inf, inf)
   // becomes kDefault, the same as an unlimited variable.
   const bool hasLow = std::isfinite(lower);
   const bool hasUp = std::isfinite(upper);
   EMinimVariableType kind = kDefault;
   if (hasLow && hasUp)
      kind = kBounds;
   else if (hasLow)
      kind = kLowBound;
   else if (hasUp)
      kind = kUpBound;
   double v = val;
   // A start value that is infinite or NaN is not clamped here but passed on, so that Declare
   // refuses it instead of quietly starting at a bound.
   if (std::isfinite(val) && (val < lower || val > upper)) {
      v = val < lower ? lower : upper;
      MATH_WARN_MSG(loc, "start value " << val << " of variable " << ivar << " '" << name << "' is outside ["
                                        << lower << ", " << upper << "]; it starts at " << v);
   }
   return Declare(ivar, name, v, step, kind, lower, upper);
}

bool BasicMinimizer::SetFixedVariable(unsigned int ivar, const std::string& name, double val)
{
   return Declare(ivar, name, val, 0, kFix, -kInf, kInf);
}

// Changes the value alone; kind, step and limits stay. A finite value outside the limits is
// clamped without a message, so with limits [0, 10] a value of 12 is stored as 10 and the call
// still returns true.
bool BasicMinimizer::SetVariableValue(unsigned int ivar, double value)
{
   if (ivar >= fVars.size() || !std::isfinite(value))
      return false;
   VariableSpec& v = fVars[ivar];
   if (value < v.lower)
      value = v.lower;
   if (value > v.upper)
      value = v.upper;
   v.value = value;
   SyncValues();
   return true;
}

// Fills one entry per declared variable, constants included. A shifted start goes into xext alone;
// the declaration in fVars keeps its value until StoreResults replaces it.
void BasicMinimizer::StartValues(std::vector<double>& xext, std::vector<double>& sext, bool offBounds,
                                 const char* loc)
{
   xext.resize(fVars.size());
   sext.resize(fVars.size());
   for (unsigned int i = 0; i < fVars.size(); ++i) {
      VariableSpec& v = fVars[i];
      xext[i] = v.value;
      sext[i] = v.step;
      if (!offBounds || v.kind == kFix || v.kind == kDefault)
         continue;
      const bool hasLow = v.kind == kBounds || v.kind == kLowBound;
      const bool hasUp = v.kind == kBounds || v.kind == kUpBound;
      // Capping the shift at a tenth of the range keeps the new start inside: for [0, 10], start 0
      // and step 3, the shift is 1 and the run starts at 1.
      double shift = std::abs(v.step);
      if (v.kind == kBounds)
         shift = std::min(shift, 0.1 * (v.upper - v.lower));
      // Being on the bound is judged with a tolerance scaled to the bound and the range: [0, 10]
      // gives 1e-8. The width counts only if the other side is bounded, as an infinite width would
      // make every value seem to be on the bound.
      const double tolLow = 1e-9 * std::max({1., std::abs(v.lower), hasUp ? v.upper - v.lower : 0.});
      const double tolUp = 1e-9 * std::max({1., std::abs(v.upper), hasLow ? v.upper - v.lower : 0.});
      double moved = v.value;
      if (hasLow && v.value - v.lower <= tolLow)
         moved = v.lower + shift;
      else if (hasUp && v.upper - v.value <= tolUp)
         moved = v.upper - shift;
      if (moved != v.value) {
         MATH_INFO_MSG(fName + "::" + loc, "variable " << i << " '" << v.name << "' starts on its bound "
                                                      << v.value << "; it starts at " << moved << " instead");
         xext[i] = moved;
      }
   }
}

// Pads with zeros when the objective has more dimensions than there are declared variables, so X()
// covers both.
void BasicMinimizer::SyncValues()
{
   const unsigned int n = std::max<unsigned int>(NDim(), fVars.size());
   fX.assign(n, 0.);
   for (unsigned int i = 0; i < fVars.size(); ++i)
      fX[i] = fVars[i].value;
   // An empty fErrors means that there are no errors, so it must not be resized into a row of
   // zeros.
   if (!fErrors.empty())
      fErrors.resize(n, 0.);
}

// Leaves fVars, fX, fStatus and fNCalls alone. The Minimize methods call it first, so even a run
// refused by CheckReady no longer shows old results.
void BasicMinimizer::ResetResults()
{
   fErrors.clear();
   fCov.clear();
   fGradient.clear();
   fGlobalCC.clear();
   // Until a run stores its value there is none: a refused run must not read as a minimum of 0.
   fMinValue = std::numeric_limits<double>::quiet_NaN();
   fEdm = -1;
   fCovStatus = -1;
   fValidError = false;
   fMinimized = false;
}

bool BasicMinimizer::CheckReady(const char* loc)
{
   if (!fFunc) {
      MATH_ERROR_MSG(fName + "::" + loc, "no function has been set");
      fStatus = 5;
      return false;
   }
   // The back-ends size their point arrays by the declared variables, while the objective reads
   // NDim() entries, so the two counts must agree before any call.
   if (fFunc->NDim() != fVars.size()) {
      MATH_ERROR_MSG(fName + "::" + loc, "the function has " << fFunc->NDim() << " variables but " << fVars.size()
                                                              << " are declared");
      fStatus = 5;
      return false;
   }
   return true;
}

// Also called for runs that did not converge, so fMinimized means that a result exists, not that
// it is valid; fStatus tells that.
void BasicMinimizer::StoreResults(const VariableTransform& t, const std::vector<double>& xint, double fval,
                                  double edm, const std::vector<double>* covIntPtr, int covStatus)
{
   // Writing the values back into fVars makes the next Minimize start where this one ended.
   const std::vector<double> xext = t.ToExternal(xint);
   for (unsigned int i = 0; i < fVars.size(); ++i)
      fVars[i].value = xext[i];
   fMinValue = fval;
   fEdm = edm;
   fMinimized = true;
   fErrors.clear();
   fCov.clear();
   fGlobalCC.clear();
   fCovStatus = -1;
   const unsigned int nfree = t.NFree();
   const unsigned int ntot = t.NTot();
   SyncValues();
   // Without a matrix of exactly nfree * nfree entries, the errors, covariance and correlations
   // stay empty and the status stays -1.
   if (covIntPtr && covIntPtr->size() == nfree * nfree) {
      const std::vector<double>& covInt = *covIntPtr;
      fCovStatus = covStatus;
      t.CovToExternal(xint, covInt, fCov);
      fErrors.assign(fX.size(), 0.);
      for (unsigned int i = 0; i < nfree; ++i) {
         const double vint = covInt[i * nfree + i];
         // A variance that is not positive gives error 0 instead of the root of a negative number.
         const double eint = vint > 0 ? std::sqrt(vint) : 0;
         fErrors[t.ExternalIndex(i)] = t.ErrorToExternal(i, xint[i], eint);
      }
      // Global correlation coefficients from the free variables' covariance.
      fGlobalCC.assign(ntot, 0.);
      if (nfree > 0) {
         // Gathers the free rows and columns out of the ntot-wide matrix, since the coefficients
         // need an inverse. If that is singular, they remain 0.
         Eigen::MatrixXd c(nfree, nfree);
         for (unsigned int i = 0; i < nfree; ++i)
            for (unsigned int j = 0; j < nfree; ++j)
               c(i, j) = fCov[t.ExternalIndex(i) * ntot + t.ExternalIndex(j)];
         Eigen::FullPivLU<Eigen::MatrixXd> lu(c);
         if (lu.isInvertible()) {
            const Eigen::MatrixXd ci = lu.inverse();
            for (unsigned int i = 0; i < nfree; ++i) {
               // The coefficient is sqrt(1 - 1 / (c_ii * inverse_ii)). Two variables with unit
               // variance and correlation 0.6 have 1.5625 on the inverse's diagonal, so g = 0.36
               // and the result is 0.6. Rounding can push g just below zero, which is read as 0.
               const double denom = c(i, i) * ci(i, i);
               const double g = denom > 0 ? 1. - 1. / denom : 0;
               fGlobalCC[t.ExternalIndex(i)] = g > 0 ? std::sqrt(g) : 0;
            }
         }
      }
      // The next minimization starts with the errors as steps.
      for (unsigned int i = 0; i < nfree; ++i) {
         // A zero or non-finite error would make a useless step, so the previous one is kept.
         const double e = fErrors[t.ExternalIndex(i)];
         if (e > 0 && std::isfinite(e))
            fVars[t.ExternalIndex(i)].step = e;
      }
   }
}

double BasicMinimizer::CovMatrix(unsigned int i, unsigned int j) const
{
   const unsigned int n = fVars.size();
   // Missing covariance and an index out of range both read as 0; CovMatrixStatus() is -1 when
   // there is no matrix.
   if (fCov.empty() || i >= n || j >= n)
      return 0;
   return fCov[i * n + j];
}

// The caller supplies NDim() * NDim() doubles, filled row by row. On false the buffer is
// untouched.
bool BasicMinimizer::GetCovMatrix(double* cov) const
{
   if (fCov.empty() || !cov)
      return false;
   const unsigned int n = NDim();
   for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < n; ++j)
         cov[i * n + j] = CovMatrix(i, j);
   return true;
}

// Returns -1 when no covariance was stored or the index is out of range; a constant variable has
// 0.
double BasicMinimizer::GlobalCC(unsigned int ivar) const
{
   if (ivar >= fGlobalCC.size())
      return -1;
   return fGlobalCC[ivar];
}

std::string BasicMinimizer::VariableName(unsigned int ivar) const
{
   return ivar < fVars.size() ? fVars[ivar].name : std::string();
}

// A linear search that returns the first match, so an empty name finds the first unnamed variable,
// if there is one.
int BasicMinimizer::VariableIndex(const std::string& name) const
{
   for (unsigned int i = 0; i < fVars.size(); ++i)
      if (fVars[i].name == name)
         return i;
   return -1;
}

void BasicMinimizer::PrintResults()
{
   if (!fMinimized)
      return;
   std::ostream& os = std::cout;
   os << fName << " : " << (fStatus == 0 ? "Valid minimum" : "Invalid Minimum") << " - status = " << fStatus
      << std::endl;
   // The extra digits are for the minimum and the EDM; the old precision is put back because
   // std::cout is shared with the rest of the program.
   const std::streamsize pr = os.precision(18);
   os << "FVAL  = " << fMinValue << std::endl;
   os << "Edm   = " << fEdm << std::endl;
   os.precision(pr);
   os << "Nfcn  = " << fNCalls << std::endl;
   for (unsigned int i = 0; i < fVars.size(); ++i) {
      const VariableSpec& v = fVars[i];
      os << v.name << "\t  = " << v.value << "\t ";
      if (v.kind == kFix)
         os << "(fixed)";
      else {
         if (!fErrors.empty())
            os << "+/-  " << fErrors[i];
         if (v.kind != kDefault)
            os << "\t(limited)";
      }
      os << std::endl;
   }
}

// On true exactly one of the two pointers is set, which is what LeastSquaresView uses to choose
// its source; on false both are 0, and the view must not be used. With no objective set, both
// casts give 0 and the result is false.
bool BasicMinimizer::GetLeastSquares(LeastSquaresView& view) const
{
   view.gen = dynamic_cast<const FitMethodFunction*>(fFunc);
   view.grad = dynamic_cast<const FitMethodGradFunction*>(fFunc);
   if (view.gen && view.gen->Type() == FitMethodFunction::kLeastSquare) {
      view.grad = 0;
      return true;
   }
   if (view.grad && view.grad->Type() == FitMethodGradFunction::kLeastSquare) {
      view.gen = 0;
      return true;
   }
   view.gen = 0;
   view.grad = 0;
   return false;
}

} // namespace Detail
} // namespace Math
} // namespace ROOT
