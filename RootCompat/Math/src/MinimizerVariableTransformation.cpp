// The sine and square-root transformations between internal and bounded external variables.
#include "Math/MinimizerVariableTransformation.h"

#include <cmath>
#include <limits>

namespace ROOT {
namespace Math {

namespace {
// Double epsilon, about 2.2e-16. It sets how close to a bound Ext2int treats a value as lying on
// it.
const double kEps = std::numeric_limits<double>::epsilon();
const double kPiBy2 = 1.5707963267948966;
} // namespace

double SinVariableTransformation::Int2ext(double value, double lower, double upper) const
{
   // The sine stays within [-1, 1], so no internal value can leave the range: for [0, 10], value 0
   // gives 5 and pi/2 gives 10.
   return lower + 0.5 * (upper - lower) * (std::sin(value) + 1.);
}

double SinVariableTransformation::Ext2int(double value, double lower, double upper) const
{
   // Undoes the scaling of Int2ext, so upper must differ from lower: 7.5 in [0, 10] gives yy = 0.5
   // and a result of pi/6.
   const double yy = 2. * (value - lower) / (upper - lower) - 1.;
   const double yy2 = yy * yy;
   // At (or beyond) a bound, stay a little inside +-pi/2 where the transformation is invertible.
   if (yy2 > (1. - 8 * kEps)) {
      // About 1.2e-7; it keeps the slope from DInt2Ext, a cosine, from vanishing at the start.
      const double distnn = 8. * std::sqrt(kEps);
      return yy < 0 ? -(kPiBy2 - distnn) : kPiBy2 - distnn;
   }
   return std::asin(yy);
}

double SinVariableTransformation::DInt2Ext(double value, double lower, double upper) const
{
   return 0.5 * ((upper - lower) * std::cos(value));
}

double SqrtLowVariableTransformation::Int2ext(double value, double lower, double) const
{
   // The root is at least 1, so the result cannot fall below lower: with lower 2, value 0 gives 2.
   return lower - 1. + std::sqrt(value * value + 1.);
}

double SqrtLowVariableTransformation::Ext2int(double value, double lower, double) const
{
   const double yy = value - lower + 1.;
   const double yy2 = yy * yy;
   // A value slightly below lower would put a negative number under the root; 0 maps back to lower
   // itself.
   if (yy2 < 1.)
      return 0;
   return std::sqrt(yy2 - 1);
}

double SqrtLowVariableTransformation::DInt2Ext(double value, double, double) const
{
   return value / std::sqrt(value * value + 1.);
}

double SqrtUpVariableTransformation::Int2ext(double value, double upper, double) const
{
   // Mirror image of the lower-bound case; the bound arrives as the first limit argument.
   return upper + 1. - std::sqrt(value * value + 1.);
}

double SqrtUpVariableTransformation::Ext2int(double value, double upper, double) const
{
   const double yy = upper - value + 1.;
   const double yy2 = yy * yy;
   if (yy2 < 1.)
      return 0;
   return std::sqrt(yy2 - 1);
}

double SqrtUpVariableTransformation::DInt2Ext(double value, double, double) const
{
   return -value / std::sqrt(value * value + 1.);
}

} // namespace Math
} // namespace ROOT
