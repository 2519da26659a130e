// Forward declarations and the short names of the multi-dimensional function interfaces
// (IMultiGenFunction, IMultiGradFunction) that the minimizers take.
#ifndef ROOT_Math_IFunctionfwd
#define ROOT_Math_IFunctionfwd

namespace ROOT {
namespace Math {

class IBaseFunctionMultiDim;
class IGradientFunctionMultiDim;

typedef IBaseFunctionMultiDim IMultiGenFunction;
typedef IGradientFunctionMultiDim IMultiGradFunction;

} // namespace Math
} // namespace ROOT

#endif
