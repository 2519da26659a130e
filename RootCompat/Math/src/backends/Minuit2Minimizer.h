// Internal to the layer (made through Factory::CreateMinimizer): the minimizer behind the types
// "Minuit2", "Minuit" and "Fumili", with the algorithms Migrad, Simplex, Combined (Migrad, and
// on failure Simplex then Migrad again), Scan and Fumili over the free internal variables.
#ifndef ROOTCOMPAT_MATH_MINUIT2MINIMIZER_H
#define ROOTCOMPAT_MATH_MINUIT2MINIMIZER_H

#include "BasicMinimizer.h"
#include "MinuitAlgorithms.h"

namespace ROOT {
namespace Math {
namespace Detail {

enum class MinuitAlgorithm { kMigrad, kSimplex, kCombined, kScan, kFumili };

// Minimize() starts from the current variable values, with the errors of the previous
// minimization as steps, so consecutive minimizations continue from the last minimum.
// Call limit: MaxFunctionCalls(), or 200 + 100 n + 5 n^2 for n free variables when that is 0.
// Convergence: EDM < 0.002 Tolerance() ErrorDef(). Strategy 0 skips the final Hesse, 2 also
// computes it at the start. For Fumili the objective must be a least-squares fit-method
// function; MinValue() is then the sum of squared residuals and NCalls() counts passes over
// the data.
class Minuit2Minimizer : public BasicMinimizer {
public:
   Minuit2Minimizer(MinuitAlgorithm algo, const std::string& name = "Minuit2Minimizer");

   virtual bool Minimize();
   // The error matrix at the current values by second derivatives.
   virtual bool Hesse();
   virtual bool Scan(unsigned int ivar, unsigned int& nstep, double* x, double* y, double xmin = 0, double xmax = 0);

   MinuitAlgorithm Algorithm() const { return fAlgo; }

protected:
   // the minimization itself, without the final report
   bool DoMinimize();
   // the summary written at print level 1 and above
   virtual void PrintSummary(const std::string& message) const;

   MinuitAlgorithm fAlgo;

private:
   MnProblem MakeProblem(const InternalFunction& fcn, const VariableTransform& t, unsigned int maxcalls) const;
   MnResult RunScan(const InternalFunction& fcn, const VariableTransform& t, const std::vector<double>& xint);
   MnResult RunFumili(const VariableTransform& t, const std::vector<double>& xint, const std::vector<double>& dirin,
                      unsigned int maxcalls, unsigned int& ncalls);
   unsigned int MaxCalls(unsigned int nfree) const;
};

// "Minuit" (and its alias "TMinuit"): the same engine under its own name.
class TMinuitMinimizer : public Minuit2Minimizer {
public:
   explicit TMinuitMinimizer(MinuitAlgorithm algo) : Minuit2Minimizer(algo, "TMinuitMinimizer") {}
};

// "Fumili": least squares from the residuals and their gradients. At print level 1 and above
// it announces "Minimize using TFumili with tolerance = <tol> max calls <n>" and reports in the
// table layout of PrintResults.
class TFumiliMinimizer : public Minuit2Minimizer {
public:
   TFumiliMinimizer() : Minuit2Minimizer(MinuitAlgorithm::kFumili, "TFumiliMinimizer") {}

   virtual bool Minimize();
   // " FCN=<chi2> FROM FUMILI  STATUS=<status>  <n> CALLS", the EDM and the error-matrix quality,
   // then one row per variable: number, name, value, error.
   virtual void PrintResults();

protected:
   virtual void PrintSummary(const std::string& message) const;
};

} // namespace Detail
} // namespace Math
} // namespace ROOT

#endif
