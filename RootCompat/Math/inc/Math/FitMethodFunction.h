// The objective of a fit as a sum over data points: BasicFitMethodFunction adds to a function
// interface the number of points, one element (a residual for least squares) per point with its
// gradient, the kind of fit and a call counter. Least-squares minimizers (Fumili, GSLMultiFit)
// recognise it with a dynamic_cast and Type() == kLeastSquare.
#ifndef ROOT_Math_FitMethodFunction
#define ROOT_Math_FitMethodFunction

#include "Math/IFunction.h"

namespace ROOT {
namespace Math {

template <class FunctionType>
class BasicFitMethodFunction : public FunctionType {
public:
   typedef typename FunctionType::BaseFunc BaseFunction;

   enum Type_t { kUndefined = 0, kLeastSquare = 1, kLogLikelihood = 2, kPoissonLikelihood = 3 };

   BasicFitMethodFunction(int dim, int npoint) : fNDim(dim), fNPoints(npoint), fNCalls(0) {}
   virtual ~BasicFitMethodFunction() {}

   virtual unsigned int NDim() const { return fNDim; }
   virtual unsigned int NPoints() const { return fNPoints; }

   // Element i of the sum at the parameter values x (for kLeastSquare the residual of point i,
   // whose square enters the objective). When g is not null it receives the NDim() partial
   // derivatives of the element.
   virtual double DataElement(const double* x, unsigned int i, double* g = 0) const = 0;

   virtual Type_t Type() const { return kUndefined; }

   virtual unsigned int NCalls() const { return fNCalls; }
   virtual void UpdateNCalls() const { fNCalls++; }
   virtual void ResetNCalls() { fNCalls = 0; }

private:
   unsigned int fNDim;
   unsigned int fNPoints;
   mutable unsigned int fNCalls;
};

typedef BasicFitMethodFunction<IBaseFunctionMultiDim> FitMethodFunction;
typedef BasicFitMethodFunction<IGradientFunctionMultiDim> FitMethodGradFunction;

} // namespace Math
} // namespace ROOT

#endif
