// MinimTransformFunction presents a function of bounded and fixed (external) variables as a
// function of the free internal variables only, through the transformations of
// MinimizerVariableTransformation.h, and converts points, steps, gradients and covariance
// matrices between the two sets of coordinates.
#ifndef ROOT_Math_MinimTransformFunction
#define ROOT_Math_MinimTransformFunction

#include "Math/IFunction.h"
#include "Math/MinimTransformVariable.h"

#include <map>
#include <utility>
#include <vector>

namespace ROOT {
namespace Math {

// Owns the wrapped function (deletes it). Not copyable; Clone() returns 0.
class MinimTransformFunction : public IMultiGradFunction {
public:
   typedef IMultiGradFunction BaseGradFunc;
   typedef IMultiGradFunction::BaseFunc BaseFunc;

   // f: the external function, taken over. types: one kind per external variable. values: the
   // external values (the fixed ones are kept from here). bounds: index -> (lower, upper) for
   // kBounds, (lower, lower) for kLowBound, (upper, upper) for kUpBound.
   // Throws std::invalid_argument (after deleting f) when a bounded variable has no entry in
   // bounds, when lower >= upper, or when the sizes of types and values differ from f's NDim().
   MinimTransformFunction(const IMultiGradFunction* f, const std::vector<EMinimVariableType>& types,
                          const std::vector<double>& values,
                          const std::map<unsigned int, std::pair<double, double>>& bounds);
   ~MinimTransformFunction();

   MinimTransformFunction(const MinimTransformFunction&) = delete;
   MinimTransformFunction& operator=(const MinimTransformFunction&) = delete;

   // number of free (internal) variables
   unsigned int NDim() const { return fIndex.size(); }
   // number of external variables, fixed ones included
   unsigned int NTot() const { return fFunc->NDim(); }

   IMultiGenFunction* Clone() const { return 0; }

   // The NTot() external values for the internal point x (a view valid until the next call).
   const double* Transformation(const double* x) const
   {
      DoTransform(x);
      return &fX.front();
   }
   // external values (NTot) -> internal values (NDim)
   void InvTransformation(const double* xext, double* xint) const;
   // internal steps (NDim) for the external steps sext (NTot) at the external point x
   void InvStepTransformation(const double* x, const double* sext, double* sint) const;
   // internal gradient (NDim) from the external gradient gext (NTot) at the internal point x
   void GradientTransformation(const double* x, const double* gext, double* gint) const;
   // external covariance (NTot x NTot, row-major, zero rows and columns for fixed variables) from
   // the internal one (NDim x NDim) at the internal point x
   void MatrixTransformation(const double* x, const double* covInt, double* covExt) const;

   virtual void Gradient(const double* x, double* grad) const;
   virtual void FdF(const double* x, double& f, double* df) const;

   const IMultiGradFunction* OriginalFunction() const { return fFunc; }

private:
   void DoTransform(const double* x) const;
   double DoEval(const double* x) const;
   double DoDerivative(const double* x, unsigned int icoord) const;

   mutable std::vector<double> fX;               // scratch: the external point
   mutable std::vector<double> fGExt;            // scratch: the external gradient
   std::vector<MinimTransformVariable> fVariables; // one per external variable
   std::vector<unsigned int> fIndex;             // external index of each internal variable
   const IMultiGradFunction* fFunc;              // owned
};

} // namespace Math
} // namespace ROOT

#endif
