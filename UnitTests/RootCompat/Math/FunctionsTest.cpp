// The function adapters: Functor, GradFunctor, the fit-method function base and the numerical
// gradient.
#include "Math/FitMethodFunction.h"
#include "Math/Functor.h"
#include "Math/MultiNumGradFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace ROOT::Math;

namespace {

// Its gradient is (2 x0, 6 x1). At (1.5, -2) the value is 2.25 + 12 = 14.25 and the gradient (3,
// -12), the numbers used by the GradFunctor test.
double Paraboloid(const double* x) { return x[0] * x[0] + 3 * x[1] * x[1]; }

// Supplies member functions, with the object's state in factor, for the adapters that take an
// object pointer and member pointers.
struct Scaled {
   double factor;
   double Eval(const double* x) const { return factor * x[0]; }
   // The coordinate index is ignored, which is right only in one dimension. The tests therefore
   // wrap it with dimension 1.
   double Deriv(const double*, unsigned int) const { return factor; }
};

// A function that derives from Functor, as the program's adapters do.
class DerivedFunctor : public Functor {
public:
   DerivedFunctor() : Functor(&Paraboloid, 2) {}
};

} // namespace

TEST(Functor, WrapsCallablesAndClonesDeeply)
{
   const double x[2] = {2, 1};
   auto lambda = [](const double* v) { return v[0] - v[1]; };
   Functor a(lambda, 2);
   EXPECT_EQ(a.NDim(), 2u);
   EXPECT_DOUBLE_EQ(a(x), 1.0);

   std::unique_ptr<Functor> clone;
   {
      // the clone keeps its own copy of a callable whose original goes out of scope
      std::function<double(const double*)> local = [](const double* v) { return 10 * v[0]; };
      Functor b(local, 1);
      // The clone outlives both b and local. Calling it after the block would fail if it referred
      // to either; with x0 = 2 it must give 20.
      clone.reset(b.Clone());
   }
   EXPECT_DOUBLE_EQ((*clone)(x), 20.0);

   Scaled s{3};
   Functor member(&s, &Scaled::Eval, 1);
   EXPECT_DOUBLE_EQ(member(x), 6.0);

   // a derived Functor clones as a plain Functor over the same callable
   DerivedFunctor d;
   std::unique_ptr<IMultiGenFunction> dc(d.Clone());
   // The dynamic type is checked both ways: the derived part is gone, yet the object is still a
   // Functor and not some other implementation of the interface.
   EXPECT_EQ(dynamic_cast<DerivedFunctor*>(dc.get()), nullptr);
   EXPECT_NE(dynamic_cast<Functor*>(dc.get()), nullptr);
   EXPECT_DOUBLE_EQ((*dc)(x), Paraboloid(x));
}

TEST(GradFunctor, GradientAndFdFFromTheDerivative)
{
   const double x[2] = {1.5, -2};
   // The derivative callable receives the coordinate index as its second argument and returns that
   // one partial derivative. Gradient has to call it for both indices to fill the array.
   GradFunctor g(&Paraboloid, [](const double* v, unsigned int i) { return i == 0 ? 2 * v[0] : 6 * v[1]; }, 2);
   double grad[2], f = 0;
   g.Gradient(x, grad);
   EXPECT_DOUBLE_EQ(grad[0], 3.0);
   EXPECT_DOUBLE_EQ(grad[1], -12.0);
   g.FdF(x, f, grad);
   EXPECT_DOUBLE_EQ(f, Paraboloid(x));
   EXPECT_DOUBLE_EQ(g.Derivative(x, 1), -12.0);

   Scaled s{-2};
   GradFunctor m(&s, &Scaled::Eval, &Scaled::Deriv, 1);
   EXPECT_DOUBLE_EQ(m.Derivative(x, 0), -2.0);
   // The clone is used through the base interface, so Clone must keep the member-function binding:
   // -2 * 1.5 = -3.
   std::unique_ptr<IMultiGenFunction> c(m.Clone());
   EXPECT_DOUBLE_EQ((*c)(x), -3.0);
}

TEST(FitMethodFunction, CallCounterAndDefaultKind)
{
   struct Residuals : public FitMethodFunction {
      // The residual count, 5, differs from the dimension, 2, so swapped constructor arguments
      // would show up in the checks.
      Residuals() : FitMethodFunction(2, 5) {}
      FitMethodFunction* Clone() const { return new Residuals(*this); }
      double DataElement(const double* p, unsigned int i, double*) const { return p[0] + i; }
      double DoEval(const double*) const { return 0; }
   } r;
   EXPECT_EQ(r.NDim(), 2u);
   EXPECT_EQ(r.NPoints(), 5u);
   // Residuals does not override Type(), so this reads the base class default.
   EXPECT_EQ(r.Type(), FitMethodFunction::kUndefined);
   EXPECT_EQ(r.NCalls(), 0u);
   // The counter moves when it is told to: two updates make 2, and the reset brings it back to 0.
   r.UpdateNCalls();
   r.UpdateNCalls();
   EXPECT_EQ(r.NCalls(), 2u);
   r.ResetNCalls();
   EXPECT_EQ(r.NCalls(), 0u);
}

TEST(MultiNumGradFunction, DerivativesMatchTheAnalyticOnes)
{
   // The terms differ widely in scale, so one fixed step would not suit the three coordinates. At
   // the third point the exponential factor is about 4.5e-5 while the last term is 22500.
   auto f = [](const double* x) { return std::exp(0.5 * x[0]) * std::sin(x[1]) + 1e4 * x[2] * x[2]; };
   Functor func(f, 3);
   MultiNumGradFunction num(func);
   const double points[3][3] = {{0, 0, 0}, {1.3, -0.7, 2e-3}, {-20, 3, 1.5}};
   for (const auto& x : points) {
      const double expected[3] = {0.5 * std::exp(0.5 * x[0]) * std::sin(x[1]),
                                  std::exp(0.5 * x[0]) * std::cos(x[1]), 2e4 * x[2]};
      double g[3];
      num.Gradient(x, g);
      // The tolerance is relative for large derivatives and absolute near zero. An expected 30000
      // may be off by about 0.003, an expected 0 by 1e-7.
      for (int k = 0; k < 3; ++k)
         EXPECT_NEAR(g[k], expected[k], 1e-7 * (1 + std::abs(expected[k]))) << "coordinate " << k << " at x0 = " << x[0];
   }
   EXPECT_GT(num.NCalls(), 0u) << "derivative evaluations are counted";
   EXPECT_EQ(num.NDim(), 3u);
}

TEST(MultiNumGradFunction, OwningCopiesAreIndependent)
{
   std::unique_ptr<IMultiGenFunction> clone;
   {
      // Built straight from a callable, without a Functor that the caller keeps alive. The clone
      // must still work after this object is destroyed.
      MultiNumGradFunction owning([](const double* x) { return x[0] * x[0] * x[0]; }, 1);
      clone.reset(owning.Clone());
   }
   const double x[1] = {2};
   EXPECT_DOUBLE_EQ((*clone)(x), 8.0);
   // Clone returns the base interface, so the cast to a reference also checks that the clone
   // offers gradients; it would throw otherwise. The derivative of the cube at 2 is 3 * 4 = 12.
   EXPECT_NEAR(dynamic_cast<IMultiGradFunction&>(*clone).Derivative(x, 0), 12.0, 1e-6);
}
