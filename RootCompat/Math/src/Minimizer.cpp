// Default bodies of the Minimizer interface.
#include "Math/Minimizer.h"

#include "Math/Error.h"

#include <cmath>

namespace ROOT {
namespace Math {

// Gives a back-end fallback behaviour for what it does not override. The setters for limited,
// fixed and single values log an error and return false, while SetVariableValues and Correlation
// build on the per-variable methods. Options and SetOptions carry the common settings to and from
// a MinimizerOptions record.
bool Minimizer::SetLimitedVariable(unsigned int ivar, const std::string& name, double, double, double, double)
{
   MATH_ERROR_MSG("Minimizer::SetLimitedVariable",
                  "this minimizer does not support limited variables; variable " << ivar << " '" << name
                                                                                 << "' not set");
   return false;
}

bool Minimizer::SetFixedVariable(unsigned int ivar, const std::string& name, double)
{
   MATH_ERROR_MSG("Minimizer::SetFixedVariable",
                  "this minimizer does not support fixed variables; variable " << ivar << " '" << name << "' not set");
   return false;
}

bool Minimizer::SetVariableValue(unsigned int ivar, double)
{
   MATH_ERROR_MSG("Minimizer::SetVariableValue",
                  "this minimizer does not support setting a variable value; variable " << ivar << " not set");
   return false;
}

// Stops at the first variable that is refused; those before it keep their new values. x must hold
// NDim() numbers.
bool Minimizer::SetVariableValues(const double* x)
{
   if (!x)
      return false;
   bool ret = true;
   for (unsigned int i = 0; i < NDim() && ret; ++i)
      ret = SetVariableValue(i, x[i]);
   return ret;
}

double Minimizer::Correlation(unsigned int i, unsigned int j) const
{
   const double vi = CovMatrix(i, i);
   const double vj = CovMatrix(j, j);
   // Without a covariance both variances are 0: the correlation is reported as 0, not 0/0.
   if (!(vi > 0) || !(vj > 0))
      return 0;
   // Variances 4 and 9 with covariance 3 give 3 / 6 = 0.5.
   return CovMatrix(i, j) / std::sqrt(vi * vj);
}

MinimizerOptions Minimizer::Options() const
{
   // Starts from the process-wide defaults, so the type, algorithm and extra options in the result
   // come from there, not from this minimizer.
   MinimizerOptions opt;
   opt.SetPrintLevel(fDebug);
   opt.SetStrategy(fStrategy);
   opt.SetMaxFunctionCalls(fMaxCalls);
   opt.SetMaxIterations(fMaxIter);
   opt.SetTolerance(fTol);
   opt.SetPrecision(fPrec);
   opt.SetErrorDef(fUp);
   return opt;
}

// The type, algorithm and extra options in opt are not taken over.
void Minimizer::SetOptions(const MinimizerOptions& opt)
{
   fDebug = opt.PrintLevel();
   fStrategy = opt.Strategy();
   fMaxCalls = opt.MaxFunctionCalls();
   fMaxIter = opt.MaxIterations();
   fTol = opt.Tolerance();
   fPrec = opt.Precision();
   fUp = opt.ErrorDef();
}

} // namespace Math
} // namespace ROOT
