// Function objects that turn any callable into the layer's function interfaces: Functor for a
// value-only function of n variables, GradFunctor for one with derivatives. Both hold a copy of
// the callable, so copies (and Clone) are deep and independent of the original callable's lifetime.
#ifndef ROOT_Math_Functor
#define ROOT_Math_Functor

#include "Math/IFunction.h"

#include <functional>

namespace ROOT {
namespace Math {

// Wraps f with double f(const double* x) over dim variables. Evaluating a default-constructed
// Functor throws std::bad_function_call.
class Functor : public IBaseFunctionMultiDim {
public:
   typedef IBaseFunctionMultiDim ImplBase;

   Functor() : fDim(0) {}

   // Any callable with double operator()(const double*) const, such as a plain function,
   // a lambda, a std::function or a boost::function.
   template <class Func>
   Functor(const Func& f, unsigned int dim) : fFunc(f), fDim(dim)
   {
   }

   // A member function of an object reached through p (a pointer or a smart pointer),
   // double (Obj::*memFn)(const double*) [const].
   template <class PtrObj, typename MemFn>
   Functor(const PtrObj& p, MemFn memFn, unsigned int dim)
       : fFunc([p, memFn](const double* x) { return ((*p).*memFn)(x); }), fDim(dim)
   {
   }

   virtual ~Functor() {}

   // A plain Functor over a copy of the callable (a derived class is copied as its Functor part).
   virtual Functor* Clone() const { return new Functor(*this); }

   virtual unsigned int NDim() const { return fDim; }

private:
   virtual double DoEval(const double* x) const { return fFunc(x); }

   std::function<double(const double*)> fFunc;
   unsigned int fDim;
};

// Wraps a function and its partial derivatives over dim variables.
class GradFunctor : public IGradientFunctionMultiDim {
public:
   typedef IGradientFunctionMultiDim ImplBase;

   GradFunctor() : fDim(0) {}

   // One object with double operator()(const double*) const and
   // double Derivative(const double*, unsigned int) const.
   template <class Func>
   GradFunctor(const Func& f, unsigned int dim)
       : fFunc([f](const double* x) { return f(x); }),
         fGrad([f](const double* x, unsigned int i) { return f.Derivative(x, i); }), fDim(dim)
   {
   }

   // A value callable f(x) and a derivative callable g(x, icoord).
   template <class Func, class GradFunc>
   GradFunctor(const Func& f, const GradFunc& g, unsigned int dim) : fFunc(f), fGrad(g), fDim(dim)
   {
   }

   // Member functions of an object reached through p: the value and the partial derivative.
   template <class PtrObj, typename MemFn, typename GradMemFn>
   GradFunctor(const PtrObj& p, MemFn memFn, GradMemFn gradFn, unsigned int dim)
       : fFunc([p, memFn](const double* x) { return ((*p).*memFn)(x); }),
         fGrad([p, gradFn](const double* x, unsigned int i) { return ((*p).*gradFn)(x, i); }), fDim(dim)
   {
   }

   virtual ~GradFunctor() {}

   virtual GradFunctor* Clone() const { return new GradFunctor(*this); }

   virtual unsigned int NDim() const { return fDim; }

private:
   virtual double DoEval(const double* x) const { return fFunc(x); }
   virtual double DoDerivative(const double* x, unsigned int icoord) const { return fGrad(x, icoord); }

   std::function<double(const double*)> fFunc;
   std::function<double(const double*, unsigned int)> fGrad;
   unsigned int fDim;
};

} // namespace Math
} // namespace ROOT

#endif
