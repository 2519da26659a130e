// The function interfaces every minimizer of the layer evaluates: a scalar function of n
// variables (IBaseFunctionMultiDim) and one that also gives its gradient
// (IGradientFunctionMultiDim). Evaluation goes through the private virtual DoEval/DoDerivative.
#ifndef ROOT_Math_IFunction
#define ROOT_Math_IFunction

#include "Math/IFunctionfwd.h"

namespace ROOT {
namespace Math {

// A scalar function of NDim() variables. operator()(x) reads NDim() values from x.
class IBaseFunctionMultiDim {
public:
   typedef IBaseFunctionMultiDim BaseFunc;

   IBaseFunctionMultiDim() {}
   virtual ~IBaseFunctionMultiDim() {}

   // A new copy owned by the caller; implementations that cannot be copied return 0.
   virtual IBaseFunctionMultiDim* Clone() const = 0;
   virtual unsigned int NDim() const = 0;

   double operator()(const double* x) const { return DoEval(x); }

private:
   virtual double DoEval(const double* x) const = 0;
};

// The gradient part on its own: Gradient fills NDim() values, Derivative gives one of them.
class IGradientMultiDim {
public:
   virtual ~IGradientMultiDim() {}

   virtual void Gradient(const double* x, double* grad) const = 0;
   double Derivative(const double* x, unsigned int icoord = 0) const { return DoDerivative(x, icoord); }
   virtual void FdF(const double* x, double& f, double* df) const = 0;

private:
   virtual double DoDerivative(const double* x, unsigned int icoord) const = 0;
};

// A function with its gradient. The defaults build the gradient from DoDerivative, one
// coordinate at a time, and FdF from the value and the gradient.
class IGradientFunctionMultiDim : virtual public IBaseFunctionMultiDim, public IGradientMultiDim {
public:
   typedef IBaseFunctionMultiDim BaseFunc;
   typedef IGradientFunctionMultiDim BaseGrad;

   virtual void Gradient(const double* x, double* grad) const
   {
      const unsigned int ndim = NDim();
      for (unsigned int icoord = 0; icoord < ndim; ++icoord)
         grad[icoord] = Derivative(x, icoord);
   }

   virtual void FdF(const double* x, double& f, double* df) const
   {
      f = operator()(x);
      Gradient(x, df);
   }
};

} // namespace Math
} // namespace ROOT

#endif
