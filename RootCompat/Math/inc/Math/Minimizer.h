// ROOT::Math::Minimizer: the abstract interface of every minimizer of the layer (Migrad and its
// relatives, Fumili, the GSL minimizers, Genetic) and of the program's own minimizers derived from
// it. A caller sets the objective, declares the variables, calls Minimize() and reads the results.
// Factory::CreateMinimizer makes the concrete minimizers by name.
#ifndef ROOT_Math_Minimizer
#define ROOT_Math_Minimizer

#include "Math/IFunction.h"
#include "Math/MinimizerOptions.h"

#include <limits>
#include <string>

namespace ROOT {
namespace Math {

// Not copyable: a minimizer refers to its objective and may own solver state.
//
// Status() after Minimize(), for the minimizers of this layer:
//   0 valid minimum; 1 covariance made positive definite; 2 Hesse invalid; 3 estimated distance
//   to the minimum above the maximum; 4 call (or iteration) limit reached; 5 other failure
//   (no objective, bad variables, an objective that is not finite at the start).
class Minimizer {
public:
   // The base settings start from the MinimizerOptions defaults; status -1 (not minimized).
   Minimizer()
       : fValidError(false), fDebug(MinimizerOptions::DefaultPrintLevel()),
         fStrategy(MinimizerOptions::DefaultStrategy()), fStatus(-1),
         fMaxCalls(MinimizerOptions::DefaultMaxFunctionCalls()),
         fMaxIter(MinimizerOptions::DefaultMaxIterations()), fTol(MinimizerOptions::DefaultTolerance()),
         fPrec(MinimizerOptions::DefaultPrecision()), fUp(MinimizerOptions::DefaultErrorDef())
   {
   }

   virtual ~Minimizer() {}

   Minimizer(const Minimizer&) = delete;
   Minimizer& operator=(const Minimizer&) = delete;

   // Forgets the variables and the last result (the base has nothing to forget).
   virtual void Clear() {}

   // The objective; the minimizer keeps a reference (or a clone, as each back-end says), so the
   // function must outlive every Minimize() that uses it.
   virtual void SetFunction(const IMultiGenFunction& func) = 0;
   virtual void SetFunction(const IMultiGradFunction& func)
   {
      SetFunction(static_cast<const IMultiGenFunction&>(func));
   }

   // Declares variable ivar with its start value and initial step. Returns false when the
   // declaration is refused (for example an index that is taken by another name).
   virtual bool SetVariable(unsigned int ivar, const std::string& name, double val, double step) = 0;
   virtual bool SetLowerLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                        double lower)
   {
      return SetLimitedVariable(ivar, name, val, step, lower, std::numeric_limits<double>::infinity());
   }
   virtual bool SetUpperLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                        double upper)
   {
      return SetLimitedVariable(ivar, name, val, step, -std::numeric_limits<double>::infinity(), upper);
   }
   virtual bool SetLimitedVariable(unsigned int ivar, const std::string& name, double val, double step,
                                   double lower, double upper);
   virtual bool SetFixedVariable(unsigned int ivar, const std::string& name, double val);
   virtual bool SetVariableValue(unsigned int ivar, double value);
   // Sets the values of variables 0 .. NDim()-1 from x; stops at the first refusal.
   virtual bool SetVariableValues(const double* x);

   // Runs the minimization; true when a valid minimum was found.
   virtual bool Minimize() = 0;

   virtual double MinValue() const = 0;
   virtual double Edm() const = 0;
   // The variable values (NDim() of them, external coordinates, fixed ones included).
   virtual const double* X() const = 0;
   // The gradient at the minimum, or 0 when the minimizer does not provide it.
   virtual const double* MinGradient() const = 0;
   virtual unsigned int NCalls() const = 0;
   virtual unsigned int NDim() const = 0;
   virtual unsigned int NFree() const = 0;
   virtual bool ProvidesError() const = 0;
   // The parameter errors (NDim() of them), or 0 when the minimizer provides none.
   virtual const double* Errors() const = 0;
   virtual double CovMatrix(unsigned int i, unsigned int j) const = 0;

   // Row-major NDim() x NDim() matrices; false when not available.
   virtual bool GetCovMatrix(double* /*cov*/) const { return false; }
   virtual bool GetHessianMatrix(double* /*hess*/) const { return false; }
   // -1 not available, 0 available but not positive definite, 1 approximate, 2 forced
   // positive definite, 3 full and accurate.
   virtual int CovMatrixStatus() const { return 0; }

   // cov_ij / sqrt(cov_ii cov_jj); 0 when either variance is not positive (no covariance).
   virtual double Correlation(unsigned int i, unsigned int j) const;
   // The global correlation coefficient of variable i, -1 when not available.
   virtual double GlobalCC(unsigned int /*ivar*/) const { return -1; }
   virtual bool GetMinosError(unsigned int /*ivar*/, double& errLow, double& errUp, int /*option*/ = 0)
   {
      errLow = 0;
      errUp = 0;
      return false;
   }
   // Computes the error matrix at the current values; false when not supported or failed.
   virtual bool Hesse() { return false; }
   // The objective along variable ivar at nstep points between xmin and xmax (the minimizer's
   // own range when xmin >= xmax) into x and y; nstep becomes the number of points written.
   virtual bool Scan(unsigned int /*ivar*/, unsigned int& /*nstep*/, double* /*x*/, double* /*y*/,
                     double /*xmin*/ = 0, double /*xmax*/ = 0)
   {
      return false;
   }
   virtual bool Contour(unsigned int /*ivar*/, unsigned int /*jvar*/, unsigned int& /*npoints*/,
                        double* /*xi*/, double* /*xj*/)
   {
      return false;
   }
   virtual void PrintResults() {}
   virtual std::string VariableName(unsigned int /*ivar*/) const { return std::string(); }
   virtual int VariableIndex(const std::string& /*name*/) const { return -1; }

   // A record of the current settings (and the minimizer's extra options, if it has any).
   virtual MinimizerOptions Options() const;

   int PrintLevel() const { return fDebug; }
   unsigned int MaxFunctionCalls() const { return fMaxCalls; }
   unsigned int MaxIterations() const { return fMaxIter; }
   double Tolerance() const { return fTol; }
   double Precision() const { return fPrec; }
   int Strategy() const { return fStrategy; }
   int Status() const { return fStatus; }
   double ErrorDef() const { return fUp; }
   bool IsValidError() const { return fValidError; }

   void SetPrintLevel(int level) { fDebug = level; }
   // A limit of 0 leaves the current limit unchanged.
   void SetMaxFunctionCalls(unsigned int maxfcn)
   {
      if (maxfcn > 0)
         fMaxCalls = maxfcn;
   }
   void SetMaxIterations(unsigned int maxiter)
   {
      if (maxiter > 0)
         fMaxIter = maxiter;
   }
   void SetTolerance(double tol) { fTol = tol; }
   void SetPrecision(double prec) { fPrec = prec; }
   void SetStrategy(int strategyLevel) { fStrategy = strategyLevel; }
   void SetErrorDef(double up) { fUp = up; }
   void SetValidError(bool on) { fValidError = on; }
   // Takes every base setting from opt (limits of 0 included); a minimizer with extra options
   // also takes those it knows.
   virtual void SetOptions(const MinimizerOptions& opt);
   void SetDefaultOptions() { SetOptions(MinimizerOptions()); }

protected:
   bool fValidError;       // the errors come from a successful full error analysis
   int fDebug;             // print level: 0 silent, 1 summary, 2 iterations, 3 details
   int fStrategy;          // 0 fast, 1 default, 2 careful (more calls, Hesse at the start)
   int fStatus;            // see the class comment; -1 before the first Minimize
   unsigned int fMaxCalls; // 0: the minimizer's own limit
   unsigned int fMaxIter;  // 0: the minimizer's own limit
   double fTol;            // tolerance; each minimizer says how it converts it
   double fPrec;           // relative precision of the objective; <= 0: the machine's
   double fUp;             // error definition: 1 for chi-squared, 0.5 for a negative log-likelihood
};

} // namespace Math
} // namespace ROOT

#endif
