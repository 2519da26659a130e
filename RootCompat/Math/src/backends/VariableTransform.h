// Internal to the minimizer back-ends: the declared variables of a minimizer and the map between
// the external variables (as the objective sees them, fixed ones included) and the free internal
// variables the algorithms move (bounded ones through the sine and square-root transformations).
#ifndef ROOTCOMPAT_MATH_VARIABLETRANSFORM_H
#define ROOTCOMPAT_MATH_VARIABLETRANSFORM_H

#include "Math/MinimTransformVariable.h"

#include <string>
#include <vector>

namespace ROOT {
namespace Math {
namespace Detail {

// One declared variable. lower/upper are -inf/+inf on a side without a bound.
struct VariableSpec {
   std::string name;
   double value;
   double step;
   EMinimVariableType kind;
   double lower;
   double upper;
};

class VariableTransform {
public:
   explicit VariableTransform(const std::vector<VariableSpec>& vars);

   unsigned int NFree() const { return fIndex.size(); }
   unsigned int NTot() const { return fVars.size(); }
   // external index of free variable i
   unsigned int ExternalIndex(unsigned int i) const { return fIndex[i]; }
   // free variable i is bounded on two sides (its internal value is an angle)
   bool IsTwoSided(unsigned int i) const;
   bool IsLimited(unsigned int i) const { return fVars[fIndex[i]].IsLimited(); }

   // all external values for the internal point xint (fixed values from the declarations)
   void ToExternal(const double* xint, double* xext) const;
   std::vector<double> ToExternal(const std::vector<double>& xint) const;
   // the free internal values for the external values xext (NTot of them)
   std::vector<double> ToInternal(const std::vector<double>& xext) const;
   // internal steps for the external steps at the external point xext
   std::vector<double> StepsToInternal(const std::vector<double>& xext, const std::vector<double>& sext) const;
   // d(external)/d(internal) of free variable i at its internal value v
   double DExtDInt(unsigned int i, double v) const;
   // the external error of free variable i for internal error e at internal value v: half the
   // external width of [v - e, v + e] (the whole range when e exceeds one radian on a two-sided one)
   double ErrorToExternal(unsigned int i, double v, double e) const;
   // external covariance (NTot x NTot, row-major, zeros for fixed variables) from the internal one
   void CovToExternal(const std::vector<double>& xint, const std::vector<double>& covInt,
                      std::vector<double>& covExt) const;

private:
   std::vector<MinimTransformVariable> fVars;
   std::vector<unsigned int> fIndex;
   std::vector<double> fFixed; // external values of the declarations
};

} // namespace Detail
} // namespace Math
} // namespace ROOT

#endif
