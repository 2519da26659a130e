// One variable as a minimizer over transformed coordinates sees it: free, fixed at a value, or
// bounded through a MinimizerVariableTransformation. EMinimVariableType names the kinds.
#ifndef ROOT_Math_MinimTransformVariable
#define ROOT_Math_MinimTransformVariable

#include "Math/MinimizerVariableTransformation.h"

#include <memory>

namespace ROOT {
namespace Math {

enum EMinimVariableType {
   kDefault = 0,  // free variable
   kFix = 1,      // fixed variable
   kBounds = 2,   // lower and upper bound
   kLowBound = 3, // lower bound only
   kUpBound = 4   // upper bound only
};

// Owns its transformation; copies clone it (deep).
class MinimTransformVariable {
public:
   // a free variable
   MinimTransformVariable() : fFix(false), fLowBound(false), fUpBound(false), fValue(0), fLower(1), fUpper(0) {}
   // a variable fixed at value
   explicit MinimTransformVariable(double value)
       : fFix(true), fLowBound(false), fUpBound(false), fValue(value), fLower(1), fUpper(0)
   {
   }
   // two-sided bounds, taking over trafo
   MinimTransformVariable(double lower, double upper, MinimizerVariableTransformation* trafo)
       : fFix(false), fLowBound(true), fUpBound(true), fValue(0), fLower(lower), fUpper(upper), fTransform(trafo)
   {
   }
   // one bound, taking over trafo: isLower chooses which
   MinimTransformVariable(double bound, bool isLower, MinimizerVariableTransformation* trafo)
       : fFix(false), fLowBound(isLower), fUpBound(!isLower), fValue(0), fLower(bound), fUpper(bound),
         fTransform(trafo)
   {
   }

   MinimTransformVariable(const MinimTransformVariable& rhs)
       : fFix(rhs.fFix), fLowBound(rhs.fLowBound), fUpBound(rhs.fUpBound), fValue(rhs.fValue), fLower(rhs.fLower),
         fUpper(rhs.fUpper), fTransform(rhs.fTransform ? rhs.fTransform->Clone() : 0)
   {
   }
   MinimTransformVariable& operator=(const MinimTransformVariable& rhs)
   {
      if (this != &rhs) {
         MinimTransformVariable tmp(rhs);
         Swap(tmp);
      }
      return *this;
   }

   bool IsFixed() const { return fFix; }
   bool IsLimited() const { return fLowBound || fUpBound; }
   bool HasLowerBound() const { return fLowBound; }
   bool HasUpperBound() const { return fUpBound; }
   double LowerBound() const { return fLower; }
   double UpperBound() const { return fUpper; }
   double FixValue() const { return fValue; }

   double InternalToExternal(double x) const { return fTransform ? fTransform->Int2ext(x, fLower, fUpper) : x; }
   double DerivativeIntToExt(double x) const { return fTransform ? fTransform->DInt2Ext(x, fLower, fUpper) : 1.0; }
   double ExternalToInternal(double x) const { return fTransform ? fTransform->Ext2int(x, fLower, fUpper) : x; }

private:
   void Swap(MinimTransformVariable& o)
   {
      std::swap(fFix, o.fFix);
      std::swap(fLowBound, o.fLowBound);
      std::swap(fUpBound, o.fUpBound);
      std::swap(fValue, o.fValue);
      std::swap(fLower, o.fLower);
      std::swap(fUpper, o.fUpper);
      fTransform.swap(o.fTransform);
   }

   bool fFix;
   bool fLowBound;
   bool fUpBound;
   double fValue;
   double fLower;
   double fUpper;
   std::unique_ptr<MinimizerVariableTransformation> fTransform;
};

} // namespace Math
} // namespace ROOT

#endif
