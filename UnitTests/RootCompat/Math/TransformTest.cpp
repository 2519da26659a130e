// The bounded-variable transformations and MinimTransformFunction.
#include "Math/Functor.h"
#include "Math/MinimTransformFunction.h"
#include "Math/MultiNumGradFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace ROOT::Math;

namespace {

// One transformation with the bounds to pass to it and the range its results must stay in. The
// one-sided cases repeat their single bound in lower and upper, and use 1e300 or -1e300 for the
// open side.
struct TrafoCase {
   const char* name;
   // Shared because the test framework copies the parameters; the copies all use one
   // transformation object.
   std::shared_ptr<MinimizerVariableTransformation> trafo;
   double lower, upper; // the bounds as the transformation takes them
   double lo, hi;       // the range of its external values
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrafoCase. Failures then show the name and not the raw bytes of the struct.
void PrintTo(const TrafoCase& c, std::ostream* os) { *os << c.name; }

class Transformation : public testing::TestWithParam<TrafoCase> {};

} // namespace

TEST_P(Transformation, RoundTripAndDerivative)
{
   const TrafoCase& c = GetParam();
   // All values lie within -pi/2 to pi/2, where the sine is monotonic. The square-root forms give
   // the same result for v and -v, which is why the round trip compares external values and not v
   // itself.
   for (double v : {-1.2, -0.3, 0.1, 0.9, 1.4}) {
      const double x = c.trafo->Int2ext(v, c.lower, c.upper);
      // each external value maps back to an internal one with the same external value
      const double back = c.trafo->Int2ext(c.trafo->Ext2int(x, c.lower, c.upper), c.lower, c.upper);
      EXPECT_NEAR(back, x, 1e-12 * (1 + std::abs(x))) << c.name << " at v = " << v;
      const double h = 1e-6;
      // A central difference, whose error shrinks with h squared, serves as an independent check
      // of the analytic derivative.
      const double fd = (c.trafo->Int2ext(v + h, c.lower, c.upper) - c.trafo->Int2ext(v - h, c.lower, c.upper)) / (2 * h);
      EXPECT_NEAR(c.trafo->DInt2Ext(v, c.lower, c.upper), fd, 1e-7) << c.name << " at v = " << v;
      EXPECT_GE(x, c.lo) << c.name;
      EXPECT_LE(x, c.hi) << c.name;
   }
}

INSTANTIATE_TEST_SUITE_P(
    MinimizerVariableTransformation, Transformation,
    testing::Values(TrafoCase{"Sin", std::make_shared<SinVariableTransformation>(), -2., 3., -2., 3.},
                    TrafoCase{"SqrtLow", std::make_shared<SqrtLowVariableTransformation>(), 0.5, 0.5, 0.5, 1e300},
                    TrafoCase{"SqrtUp", std::make_shared<SqrtUpVariableTransformation>(), 4., 4., -1e300, 4.}),
    [](const testing::TestParamInfo<TrafoCase>& i) { return std::string(i.param.name); });

TEST(TransformationBounds, ValuesAtAndBeyondTheBounds)
{
   const double eps = std::numeric_limits<double>::epsilon();
   // pi/2 less about 1.2e-7. At pi/2 itself the derivative of the sine is 0, and a minimizer
   // starting there would see no slope; the margin keeps it slightly above 0.
   const double edge = 1.5707963267948966 - 8 * std::sqrt(eps);
   SinVariableTransformation s;
   EXPECT_DOUBLE_EQ(s.Ext2int(3., -2., 3.), edge);
   // 5 is beyond the upper bound 3 and ends at the same internal value as the bound itself.
   EXPECT_DOUBLE_EQ(s.Ext2int(5., -2., 3.), edge);
   EXPECT_DOUBLE_EQ(s.Ext2int(-2., -2., 3.), -edge);
   SqrtLowVariableTransformation low;
   // Internal 0 is the point that maps exactly onto the bound, so outside values are moved to the
   // bound instead of giving the root of a negative number.
   EXPECT_EQ(low.Ext2int(0.2, 0.5, 0), 0.0) << "below the lower bound";
   SqrtUpVariableTransformation up;
   EXPECT_EQ(up.Ext2int(4.5, 4., 0), 0.0) << "above the upper bound";
   EXPECT_DOUBLE_EQ(up.Int2ext(0, 4., 0), 4.0);
}

namespace {

// The terms mix variables: the slopes in x[2] and x[4] are sin(x[1]) and x[1]. A wrong value for
// the fixed x[1] would therefore show in the gradients too.
double Smooth(const double* x) { return x[0] * x[0] + std::sin(x[1]) * x[2] + std::exp(0.1 * x[3]) + x[4] * x[1]; }

// five variables: free, fixed, bounded on both sides, lower bound, upper bound
std::unique_ptr<MinimTransformFunction> MakeTransform(const IMultiGenFunction& f)
{
   const std::vector<EMinimVariableType> types = {kDefault, kFix, kBounds, kLowBound, kUpBound};
   const std::vector<double> values = {0.5, 2.0, 1.0, 3.0, -1.0};
   std::map<unsigned int, std::pair<double, double>> bounds;
   // Keyed by external index. A one-sided variable repeats its bound in both places, and the free
   // and fixed ones have no entry.
   bounds[2] = std::make_pair(-1., 4.);
   bounds[3] = std::make_pair(1., 1.);
   bounds[4] = std::make_pair(0., 0.);
   return std::unique_ptr<MinimTransformFunction>(
       new MinimTransformFunction(new MultiNumGradFunction(f), types, values, bounds));
}

} // namespace

TEST(MinimTransformFunction, PointsStepsGradientsAndMatrices)
{
   Functor f(&Smooth, 5);
   std::unique_ptr<MinimTransformFunction> t = MakeTransform(f);
   // The fixed variable has no internal counterpart: internal 0, 1, 2, 3 stand for external 0, 2,
   // 3, 4.
   ASSERT_EQ(t->NDim(), 4u);
   ASSERT_EQ(t->NTot(), 5u);
   EXPECT_EQ(t->Clone(), nullptr);

   const double xext[5] = {0.5, 2.0, 1.0, 3.0, -1.0};
   double xint[4];
   t->InvTransformation(xext, xint);
   const double* back = t->Transformation(xint);
   for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(back[k], xext[k], 1e-12) << "variable " << k;
   EXPECT_NEAR((*t)(xint), Smooth(xext), 1e-12);

   // internal gradient = external gradient x d(ext)/d(int), checked against differences of the
   // transformed function itself
   double g[4];
   t->Gradient(xint, g);
   for (int i = 0; i < 4; ++i) {
      // Fresh copies for each variable, so that only coordinate i is shifted in either point.
      double xp[4], xm[4];
      std::copy(xint, xint + 4, xp);
      std::copy(xint, xint + 4, xm);
      const double h = 1e-6;
      xp[i] += h;
      xm[i] -= h;
      EXPECT_NEAR(g[i], ((*t)(xp) - (*t)(xm)) / (2 * h), 1e-6) << "internal variable " << i;
      EXPECT_NEAR(t->Derivative(xint, i), g[i], 1e-9);
   }
   double fv = 0, g2[4];
   t->FdF(xint, fv, g2);
   EXPECT_NEAR(fv, Smooth(xext), 1e-12);

   // a step that would reach the upper bound is taken downwards
   const double near[5] = {0.5, 2.0, 3.9, 3.0, -1.0};
   const double sext[5] = {0.1, 0.1, 0.5, 0.5, 0.5};
   double sint[4];
   // The bounded variable is at 3.9 with step 0.5, and 4.4 would pass its upper bound 4, so the
   // step is measured from 3.9 down to 3.4. The entry for the fixed variable is skipped, which
   // puts this result in sint[1].
   t->InvStepTransformation(near, sext, sint);
   SinVariableTransformation sin;
   EXPECT_DOUBLE_EQ(sint[0], 0.1);
   EXPECT_NEAR(sint[1], std::abs(sin.Ext2int(3.4, -1, 4) - sin.Ext2int(3.9, -1, 4)), 1e-12);

   // covariance: D C D, zero row and column for the fixed variable
   const double covInt[16] = {1, 0.1, 0, 0, 0.1, 2, 0, 0, 0, 0, 3, 0.5, 0, 0, 0.5, 4};
   double covExt[25];
   t->MatrixTransformation(xint, covInt, covExt);
   for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(covExt[1 * 5 + k], 0.0);
      EXPECT_EQ(covExt[k * 5 + 1], 0.0);
   }
   EXPECT_DOUBLE_EQ(covExt[0], 1.0);
   SqrtLowVariableTransformation low;
   // The diagonal of D is d(ext)/d(int) at xint; for the free variable it is 1.
   const double d2 = sin.DInt2Ext(xint[1], -1, 4), d3 = low.DInt2Ext(xint[2], 1, 1);
   EXPECT_NEAR(covExt[2 * 5 + 3], d2 * d3 * 0.0, 1e-15);
   EXPECT_NEAR(covExt[0 * 5 + 2], 1 * d2 * 0.1, 1e-12);
   // The factor for the upper bound is written out by hand. With bound 0 and external value -1,
   // sqrt(x^2 + 1) is 2, so its size is sqrt(3) / 2, about 0.866.
   EXPECT_NEAR(covExt[3 * 5 + 4], d3 * (-xint[3] / std::sqrt(xint[3] * xint[3] + 1)) * 0.5, 1e-12);
}

TEST(MinimTransformFunction, RefusesInconsistentBounds)
{
   Functor f(&Smooth, 5);
   const std::vector<double> values = {0, 0, 0, 0, 0};
   std::map<unsigned int, std::pair<double, double>> bounds;
   // Lower bound 2 above upper bound 1.
   bounds[0] = std::make_pair(2., 1.);
   const std::vector<EMinimVariableType> bad = {kBounds, kDefault, kDefault, kDefault, kDefault};
   EXPECT_THROW(MinimTransformFunction(new MultiNumGradFunction(f), bad, values, bounds), std::invalid_argument);
   // Variable 1 asks for a lower bound, but the map has an entry for variable 0 only.
   const std::vector<EMinimVariableType> missing = {kDefault, kLowBound, kDefault, kDefault, kDefault};
   EXPECT_THROW(MinimTransformFunction(new MultiNumGradFunction(f), missing, values, bounds), std::invalid_argument);
   // Two types for a function of five variables.
   const std::vector<EMinimVariableType> shortList = {kDefault, kDefault};
   EXPECT_THROW(MinimTransformFunction(new MultiNumGradFunction(f), shortList, values, bounds), std::invalid_argument);
}
