// Numerical partial derivatives through GSL's central-difference rule.
#include "Math/MultiNumGradFunction.h"

#include <gsl/gsl_deriv.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_math.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ROOT {
namespace Math {

namespace {

// Relative step shared by all instances, so SetDerivPrecision changes later derivatives of
// existing objects too.
double gDerivPrecision = 1.E-3;
const double kSqrtEps = 1.E-8; // about sqrt(machine epsilon)

// One coordinate of a multi-dimensional function, the others held at the given point.
struct Slice {
   const IMultiGenFunction* func;
   // A private copy of the point: EvalSlice overwrites one coordinate, and the caller's array must
   // stay unchanged.
   std::vector<double> x;
   unsigned int icoord;
   unsigned int* ncalls;
};

// Matches the callback signature of gsl_function; params must point to a live Slice. Calls are
// counted before the evaluation, so a throwing one counts too.
double EvalSlice(double xi, void* params)
{
   Slice* s = static_cast<Slice*>(params);
   s->x[s->icoord] = xi;
   ++*s->ncalls;
   return (*s->func)(&s->x.front());
}

} // namespace

// An owning object clones its function so that the two destructors delete different objects;
// otherwise both share the pointer. The call count restarts at 0.
MultiNumGradFunction::MultiNumGradFunction(const MultiNumGradFunction& rhs)
    : IBaseFunctionMultiDim(), IMultiGradFunction(), fFunc(rhs.fOwner ? rhs.fFunc->Clone() : rhs.fFunc),
      fDim(rhs.fDim), fNCalls(0), fOwner(rhs.fOwner)
{
}

MultiNumGradFunction::~MultiNumGradFunction()
{
   if (fOwner)
      delete fFunc;
}

IMultiGenFunction* MultiNumGradFunction::Clone() const { return new MultiNumGradFunction(*this); }

void MultiNumGradFunction::SetDerivPrecision(double eps) { gDerivPrecision = eps; }

double MultiNumGradFunction::GetDerivPrecision() { return gDerivPrecision; }

double MultiNumGradFunction::DoDerivative(const double* x, unsigned int icoord) const
{
   const double x0 = x[icoord];
   // The second term keeps the step above zero when x0 is 0. At x0 = 2 with the default precision
   // the first one wins, giving 0.002.
   const double step = std::max(gDerivPrecision * std::abs(x0), 8.0 * kSqrtEps * (std::abs(x0) + kSqrtEps));
   Slice slice{fFunc, std::vector<double>(x, x + fDim), icoord, &fNCalls};
   gsl_function gf;
   gf.function = &EvalSlice;
   gf.params = &slice;
   double result = 0, abserr = 0;
   if (gsl_deriv_central(&gf, x0, step, &result, &abserr) != GSL_SUCCESS)
      return GSL_NAN;
   return result;
}

} // namespace Math
} // namespace ROOT
