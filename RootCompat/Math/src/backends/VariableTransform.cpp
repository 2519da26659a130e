// The internal/external variable map of the minimizer back-ends.
#include "VariableTransform.h"

#include <cmath>

namespace ROOT {
namespace Math {
namespace Detail {

// Translates points, steps, errors and covariances between the full list of external variables and
// the shorter list of free internal ones. The constructor stores a map in fVars and a declared
// value in fFixed for each variable, and records in fIndex the external positions of those that
// are not fixed. The other methods reach free variable i through fVars[fIndex[i]]. Declaring a
// free, a fixed and a bounded variable in that order gives fIndex = {0, 2}.
VariableTransform::VariableTransform(const std::vector<VariableSpec>& vars)
{
   fVars.reserve(vars.size());
   for (unsigned int i = 0; i < vars.size(); ++i) {
      const VariableSpec& v = vars[i];
      fFixed.push_back(v.value);
      switch (v.kind) {
      case kFix:
         fVars.push_back(MinimTransformVariable(v.value));
         break;
      case kBounds:
         fVars.push_back(MinimTransformVariable(v.lower, v.upper, new SinVariableTransformation()));
         break;
      case kLowBound:
         fVars.push_back(MinimTransformVariable(v.lower, true, new SqrtLowVariableTransformation()));
         break;
      case kUpBound:
         fVars.push_back(MinimTransformVariable(v.upper, false, new SqrtUpVariableTransformation()));
         break;
      default:
         fVars.push_back(MinimTransformVariable());
         break;
      }
      if (v.kind != kFix)
         fIndex.push_back(i);
   }
}

bool VariableTransform::IsTwoSided(unsigned int i) const
{
   const MinimTransformVariable& v = fVars[fIndex[i]];
   return v.HasLowerBound() && v.HasUpperBound();
}

void VariableTransform::ToExternal(const double* xint, double* xext) const
{
   // Every slot gets its declared value first, then the free ones are overwritten, so fixed
   // variables keep theirs; xext needs room for NTot() values.
   for (unsigned int k = 0; k < fFixed.size(); ++k)
      xext[k] = fFixed[k];
   for (unsigned int i = 0; i < fIndex.size(); ++i)
      xext[fIndex[i]] = fVars[fIndex[i]].InternalToExternal(xint[i]);
}

std::vector<double> VariableTransform::ToExternal(const std::vector<double>& xint) const
{
   std::vector<double> xext(fVars.size());
   ToExternal(xint.data(), xext.data());
   return xext;
}

std::vector<double> VariableTransform::ToInternal(const std::vector<double>& xext) const
{
   std::vector<double> xint(fIndex.size());
   for (unsigned int i = 0; i < fIndex.size(); ++i)
      xint[i] = fVars[fIndex[i]].ExternalToInternal(xext[fIndex[i]]);
   return xint;
}

std::vector<double> VariableTransform::StepsToInternal(const std::vector<double>& xext,
                                                       const std::vector<double>& sext) const
{
   std::vector<double> sint(fIndex.size());
   for (unsigned int i = 0; i < fIndex.size(); ++i) {
      const unsigned int k = fIndex[i];
      const MinimTransformVariable& var = fVars[k];
      if (!var.IsLimited()) {
         sint[i] = std::abs(sext[k]);
         continue;
      }
      double x2 = xext[k] + std::abs(sext[k]);
      // A step reaching the upper bound is taken downwards instead: with bound 10, value 9.5 and
      // step 1, x2 becomes 8.5 rather than 10.5.
      if (var.HasUpperBound() && x2 >= var.UpperBound())
         x2 = xext[k] - std::abs(sext[k]);
      double s = std::abs(var.ExternalToInternal(x2) - var.ExternalToInternal(xext[k]));
      // At a one-sided bound the square-root map is flat; a step of zero would freeze the variable.
      if (!(s > 0))
         s = std::sqrt(2 * std::abs(sext[k]));
      // Near a one-sided bound the external value grows as half the square of the internal one,
      // hence the square root above: an external step of 0.02 gives 0.2.
      sint[i] = s;
   }
   return sint;
}

double VariableTransform::DExtDInt(unsigned int i, double v) const { return fVars[fIndex[i]].DerivativeIntToExt(v); }

double VariableTransform::ErrorToExternal(unsigned int i, double v, double e) const
{
   const MinimTransformVariable& var = fVars[fIndex[i]];
   if (!var.IsLimited())
      return e;
   const double ui = var.InternalToExternal(v);
   double du1 = var.InternalToExternal(v + e) - ui;
   const double du2 = var.InternalToExternal(v - e) - ui;
   // The sine folds back for large e, so v + e could land near the start and understate the error;
   // the full range replaces that side before averaging.
   if (var.HasLowerBound() && var.HasUpperBound() && e > 1.)
      du1 = var.UpperBound() - var.LowerBound();
   return 0.5 * (std::abs(du1) + std::abs(du2));
}

void VariableTransform::CovToExternal(const std::vector<double>& xint, const std::vector<double>& covInt,
                                      std::vector<double>& covExt) const
{
   const unsigned int nfree = fIndex.size();
   const unsigned int ntot = fVars.size();
   // This clears the output first, so covExt must not be the same vector as covInt.
   covExt.assign(ntot * ntot, 0.);
   for (unsigned int i = 0; i < nfree; ++i) {
      const double di = DExtDInt(i, xint[i]);
      for (unsigned int j = 0; j < nfree; ++j) {
         const double dj = DExtDInt(j, xint[j]);
         // Linear propagation with a diagonal Jacobian, valid near xint; with fIndex {0, 2} and
         // ntot 3, internal element (0, 1) goes to slot 2.
         covExt[fIndex[i] * ntot + fIndex[j]] = di * dj * covInt[i * nfree + j];
      }
   }
}

} // namespace Detail
} // namespace Math
} // namespace ROOT
