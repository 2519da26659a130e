// The variable transformations that let an unconstrained minimizer work on bounded variables:
// an internal variable v on the whole real line maps onto the external, bounded one x.
// Two-sided bounds use x = lo + (up - lo)(sin v + 1)/2, one-sided bounds the square-root forms.
#ifndef ROOT_Math_MinimizerVariableTransformation
#define ROOT_Math_MinimizerVariableTransformation

namespace ROOT {
namespace Math {

class MinimizerVariableTransformation {
public:
   virtual ~MinimizerVariableTransformation() {}
   // internal -> external
   virtual double Int2ext(double value, double lower, double upper) const = 0;
   // external -> internal
   virtual double Ext2int(double value, double lower, double upper) const = 0;
   // d(external)/d(internal) at the internal value
   virtual double DInt2Ext(double value, double lower, double upper) const = 0;
   virtual MinimizerVariableTransformation* Clone() const = 0;
};

// x = lo + (up - lo)(sin v + 1)/2. An external value at (or beyond) a bound maps to an internal
// value a little inside +-pi/2, where the derivative does not vanish exactly.
class SinVariableTransformation : public MinimizerVariableTransformation {
public:
   virtual double Int2ext(double value, double lower, double upper) const;
   virtual double Ext2int(double value, double lower, double upper) const;
   virtual double DInt2Ext(double value, double lower, double upper) const;
   virtual SinVariableTransformation* Clone() const { return new SinVariableTransformation(*this); }
};

// x = lo - 1 + sqrt(v^2 + 1); external values below the bound map to v = 0.
class SqrtLowVariableTransformation : public MinimizerVariableTransformation {
public:
   virtual double Int2ext(double value, double lower, double upper) const;
   virtual double Ext2int(double value, double lower, double upper) const;
   virtual double DInt2Ext(double value, double lower, double upper) const;
   virtual SqrtLowVariableTransformation* Clone() const { return new SqrtLowVariableTransformation(*this); }
};

// x = up + 1 - sqrt(v^2 + 1); external values above the bound map to v = 0.
class SqrtUpVariableTransformation : public MinimizerVariableTransformation {
public:
   virtual double Int2ext(double value, double lower, double upper) const;
   virtual double Ext2int(double value, double lower, double upper) const;
   virtual double DInt2Ext(double value, double lower, double upper) const;
   virtual SqrtUpVariableTransformation* Clone() const { return new SqrtUpVariableTransformation(*this); }
};

} // namespace Math
} // namespace ROOT

#endif
