// MultiNumGradFunction gives a value-only function of n variables a gradient by numerical
// differentiation (GSL's five-point central rule), so that gradient minimizers and the variable
// transformation can use it.
#ifndef ROOT_Math_MultiNumGradFunction
#define ROOT_Math_MultiNumGradFunction

#include "Math/Functor.h"
#include "Math/IFunction.h"

namespace ROOT {
namespace Math {

// Either refers to a function it does not own (constructor from a reference) or owns one (the
// templated constructor, or SetOwnership). Copies of an owning object clone the function (deep).
class MultiNumGradFunction : public IMultiGradFunction {
public:
   // Refers to f, which must outlive this object.
   MultiNumGradFunction(const IMultiGenFunction& f) : fFunc(&f), fDim(f.NDim()), fNCalls(0), fOwner(false) {}

   // Owns a Functor over a copy of the callable f of n variables.
   template <class FuncType>
   MultiNumGradFunction(FuncType f, int n) : fFunc(new Functor(f, n)), fDim(n), fNCalls(0), fOwner(true)
   {
   }

   MultiNumGradFunction(const MultiNumGradFunction& rhs);
   MultiNumGradFunction& operator=(const MultiNumGradFunction& rhs) = delete;

   ~MultiNumGradFunction();

   unsigned int NDim() const { return fDim; }

   // Evaluations of the wrapped function so far, those made for derivatives included.
   unsigned int NCalls() const { return fNCalls; }

   IMultiGenFunction* Clone() const;

   // Takes over (or gives back) the ownership of the wrapped function.
   void SetOwnership(bool on = true) { fOwner = on; }

   // The relative step of the derivatives (default 0.001): step = max(eps |x|, 8 sqrt(eps_mach)(|x| + sqrt(eps_mach))).
   static void SetDerivPrecision(double eps);
   static double GetDerivPrecision();

private:
   double DoEval(const double* x) const
   {
      fNCalls++;
      return (*fFunc)(x);
   }
   double DoDerivative(const double* x, unsigned int icoord) const;

   const IMultiGenFunction* fFunc;
   unsigned int fDim;
   mutable unsigned int fNCalls;
   bool fOwner;
};

} // namespace Math
} // namespace ROOT

#endif
