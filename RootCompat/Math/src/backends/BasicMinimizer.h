// Internal to the minimizer back-ends: what every minimizer of this layer shares. It keeps the
// declared variables (name-keyed, as callers expect: re-declaring a name at its index updates it,
// another name at a used index is refused), the objective (a reference, not owned), and the
// results of the last minimization (values, errors, covariance, status), and prints them.
#ifndef ROOTCOMPAT_MATH_BASICMINIMIZER_H
#define ROOTCOMPAT_MATH_BASICMINIMIZER_H

#include "Math/FitMethodFunction.h"
#include "Math/Minimizer.h"

#include "VariableTransform.h"

#include <string>
#include <vector>

namespace ROOT {
namespace Math {
namespace Detail {

// The objective seen as a least-squares fit: element (residual) i of NPoints() with its gradient.
struct LeastSquaresView {
   const FitMethodFunction* gen;
   const FitMethodGradFunction* grad;
   unsigned int NPoints() const { return gen ? gen->NPoints() : grad->NPoints(); }
   double Element(const double* x, unsigned int i, double* g) const
   {
      return gen ? gen->DataElement(x, i, g) : grad->DataElement(x, i, g);
   }
};

class BasicMinimizer : public Minimizer {
public:
   // name: the minimizer's name in messages and reports, e.g. "Minuit2Minimizer".
   explicit BasicMinimizer(const std::string& name);
   virtual ~BasicMinimizer() {}

   // Forgets the variables and the last result; the objective stays.
   virtual void Clear();

   // Keeps a reference to func; it must outlive the minimizations.
   virtual void SetFunction(const IMultiGenFunction& func);
   virtual void SetFunction(const IMultiGradFunction& func)
   {
      SetFunction(static_cast<const IMultiGenFunction&>(func));
   }

   // A step <= 0 declares a constant (fixed) variable, with a warning.
   virtual bool SetVariable(unsigned int ivar, const std::string& name, double val, double step);
   // Infinite bounds mean no bound on that side; lower must be below upper. A start value
   // outside the bounds is moved onto the nearest bound, with a warning.
   virtual bool SetLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                   double lower, double upper);
   virtual bool SetFixedVariable(unsigned int ivar, const std::string& name, double val);
   virtual bool SetVariableValue(unsigned int ivar, double value);

   virtual double MinValue() const { return fMinValue; }
   virtual double Edm() const { return fEdm; }
   virtual const double* X() const { return fX.empty() ? 0 : &fX.front(); }
   virtual const double* MinGradient() const { return fGradient.empty() ? 0 : &fGradient.front(); }
   virtual unsigned int NCalls() const { return fNCalls; }
   // the objective's dimension when one is set, else the number of declared variables
   virtual unsigned int NDim() const;
   virtual unsigned int NFree() const;
   virtual bool ProvidesError() const { return fProvidesError; }
   virtual const double* Errors() const { return fErrors.empty() ? 0 : &fErrors.front(); }
   virtual double CovMatrix(unsigned int i, unsigned int j) const;
   virtual bool GetCovMatrix(double* cov) const;
   virtual int CovMatrixStatus() const { return fCovStatus; }
   virtual double GlobalCC(unsigned int ivar) const;
   virtual std::string VariableName(unsigned int ivar) const;
   virtual int VariableIndex(const std::string& name) const;
   // "<name> : Valid minimum - status = <s>" (or "Invalid Minimum"), FVAL, Edm, Nfcn, one line per
   // variable: name, value, and "+/-  error", "(fixed)" or "(limited)"; nothing before Minimize.
   virtual void PrintResults();

protected:
   // Declares or updates a variable; false with a message when refused.
   bool Declare(unsigned int ivar, const std::string& name, double val, double step, EMinimVariableType kind,
                double lower, double upper);
   // Checks that an objective is set and that it has as many variables as were declared; on
   // failure reports at loc, sets status 5 and returns false.
   bool CheckReady(const char* loc);
   // The external start values and steps of the declared variables. With offBounds, a free
   // variable that starts on one of its bounds is moved inside by its step (at most a tenth of
   // a two-sided range), with a message: on a bound the transformations are stationary, and a
   // gradient method would stay there whatever the objective.
   void StartValues(std::vector<double>& xext, std::vector<double>& sext, bool offBounds, const char* loc);
   // Rebuilds fX from the declarations (padded to NDim()).
   void SyncValues();
   // Drops the results of a previous minimization (before a new one).
   void ResetResults();
   // Stores the results: the free variables' internal values, the internal covariance (of the
   // free variables, row-major; 0 when there is none) and its status.
   void StoreResults(const VariableTransform& t, const std::vector<double>& xint, double fval, double edm,
                     const std::vector<double>* covInt, int covStatus);

   // True and view filled when the objective is a least-squares fit-method function.
   bool GetLeastSquares(LeastSquaresView& view) const;

   std::string fName;
   std::vector<VariableSpec> fVars;
   const IMultiGenFunction* fFunc;      // not owned
   const IMultiGradFunction* fGradFunc; // fFunc seen as a gradient function, or 0
   std::vector<double> fX;
   std::vector<double> fErrors;   // empty: no errors
   std::vector<double> fCov;      // NTot x NTot external covariance; empty: none
   std::vector<double> fGradient; // external gradient at the minimum; empty: none
   std::vector<double> fGlobalCC; // one per variable; empty: no covariance
   double fMinValue;
   double fEdm;
   unsigned int fNCalls;
   int fCovStatus;
   bool fProvidesError;
   bool fMinimized; // a minimization has stored results
};

// Calls to the objective in internal coordinates: maps them to external values, counts them.
class InternalFunction {
public:
   InternalFunction(const IMultiGenFunction& f, const VariableTransform& t)
       : fFunc(f), fTrafo(t), fExt(t.NTot()), fNCalls(0)
   {
   }
   double operator()(const double* xint) const
   {
      fTrafo.ToExternal(xint, &fExt.front());
      ++fNCalls;
      return fFunc(&fExt.front());
   }
   double operator()(const std::vector<double>& xint) const { return (*this)(xint.data()); }
   unsigned int NCalls() const { return fNCalls; }
   const VariableTransform& Transform() const { return fTrafo; }

private:
   const IMultiGenFunction& fFunc;
   const VariableTransform& fTrafo;
   mutable std::vector<double> fExt;
   mutable unsigned int fNCalls;
};

} // namespace Detail
} // namespace Math
} // namespace ROOT

#endif
