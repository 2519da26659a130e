// MinimizerOptions: the process-wide defaults and the record of one minimizer's settings.
#include "Math/MinimizerOptions.h"

#include "Math/GenAlgoOptions.h"
#include "Math/IOptions.h"

#include <iomanip>

namespace ROOT {
namespace Math {

namespace {

// Keeps one process-wide set of defaults, reached through D(), and copies it into each
// MinimizerOptions as that is constructed, so later changes to the defaults do not alter existing
// objects. Extra options are held as clones: the default store and each object own and delete
// their own. The option sets looked up by name live in GenAlgoOptions, and the calls here pass on
// to it.
struct Defaults {
   std::string type = "Minuit2";
   std::string algo = "Migrad";
   double errorDef = 1;
   double tolerance = 0.01;
   double precision = -1;
   int maxCalls = 0;
   int maxIter = 0;
   int strategy = 1;
   int printLevel = 0;
   IOptions* extra = 0; // owned; lives until exit
};

// A local static is built on the first call, so code that runs during static initialisation
// elsewhere can already read or set defaults.
Defaults& D()
{
   static Defaults d;
   return d;
}

} // namespace

// A null argument leaves that part as it was. Changing only the type to "GSLMultiMin" keeps the
// algorithm "Migrad", which the factory refuses for that type, so pass both when the families
// differ.
void MinimizerOptions::SetDefaultMinimizer(const char* type, const char* algo)
{
   if (type)
      D().type = type;
   if (algo)
      D().algo = algo;
}
void MinimizerOptions::SetDefaultErrorDef(double up) { D().errorDef = up; }
void MinimizerOptions::SetDefaultTolerance(double tol) { D().tolerance = tol; }
void MinimizerOptions::SetDefaultPrecision(double prec) { D().precision = prec; }
void MinimizerOptions::SetDefaultMaxFunctionCalls(int maxcall) { D().maxCalls = maxcall; }
void MinimizerOptions::SetDefaultMaxIterations(int maxiter) { D().maxIter = maxiter; }
void MinimizerOptions::SetDefaultStrategy(int strat) { D().strategy = strat; }
void MinimizerOptions::SetDefaultPrintLevel(int level) { D().printLevel = level; }
// The store keeps a clone, and the caller keeps its own object. Null clears the default, after
// which ResetToDefaultOptions falls back to the set registered under the minimizer type.
void MinimizerOptions::SetDefaultExtraOptions(const IOptions* extraoptions)
{
   delete D().extra;
   D().extra = extraoptions ? extraoptions->Clone() : 0;
}

// The reference is to the live default, so its text changes with the next SetDefaultMinimizer;
// copy it to keep the old name.
const std::string& MinimizerOptions::DefaultMinimizerType() { return D().type; }
const std::string& MinimizerOptions::DefaultMinimizerAlgo() { return D().algo; }
double MinimizerOptions::DefaultErrorDef() { return D().errorDef; }
double MinimizerOptions::DefaultTolerance() { return D().tolerance; }
double MinimizerOptions::DefaultPrecision() { return D().precision; }
int MinimizerOptions::DefaultMaxFunctionCalls() { return D().maxCalls; }
int MinimizerOptions::DefaultMaxIterations() { return D().maxIter; }
int MinimizerOptions::DefaultStrategy() { return D().strategy; }
int MinimizerOptions::DefaultPrintLevel() { return D().printLevel; }
// The store keeps ownership: do not delete the result, and do not hold it across
// SetDefaultExtraOptions, which deletes the object.
IOptions* MinimizerOptions::DefaultExtraOptions() { return D().extra; }

// Adds an empty set for an unknown name, whereas FindDefault returns null for it.
IOptions& MinimizerOptions::Default(const char* name) { return GenAlgoOptions::Default(name); }
IOptions* MinimizerOptions::FindDefault(const char* name) { return GenAlgoOptions::FindDefault(name); }

void MinimizerOptions::PrintDefault(const char* name, std::ostream& os)
{
   // A fresh object takes on the current defaults, so printing it shows them.
   MinimizerOptions tmp;
   tmp.Print(os);
   if (name) {
      IOptions* opt = FindDefault(name);
      if (opt) {
         os << "Specific options for " << name << std::endl;
         opt->Print(os);
      }
   }
}

// fExtraOptions must be null before the reset, which deletes whatever it points to. Options given
// by the caller then replace any that the reset cloned from the defaults.
MinimizerOptions::MinimizerOptions(const IOptions* extraOpts) : fExtraOptions(0)
{
   ResetToDefaultOptions();
   if (extraOpts) {
      delete fExtraOptions;
      fExtraOptions = extraOpts->Clone();
   }
}

MinimizerOptions::~MinimizerOptions() { delete fExtraOptions; }

// The assignment deletes the old extra options, so the pointer has to start as null.
MinimizerOptions::MinimizerOptions(const MinimizerOptions& opt) : fExtraOptions(0) { (*this) = opt; }

MinimizerOptions& MinimizerOptions::operator=(const MinimizerOptions& opt)
{
   if (this == &opt)
      return *this;
   fLevel = opt.fLevel;
   fMaxCalls = opt.fMaxCalls;
   fMaxIter = opt.fMaxIter;
   fStrategy = opt.fStrategy;
   fErrorDef = opt.fErrorDef;
   fTolerance = opt.fTolerance;
   fPrecision = opt.fPrecision;
   fMinimType = opt.fMinimType;
   fAlgoType = opt.fAlgoType;
   // Cloned before the old options are deleted, so that if Clone throws, fExtraOptions still
   // points to a live object.
   IOptions* extra = opt.fExtraOptions ? opt.fExtraOptions->Clone() : 0;
   delete fExtraOptions;
   fExtraOptions = extra;
   return *this;
}

void MinimizerOptions::ResetToDefaultOptions()
{
   fLevel = DefaultPrintLevel();
   fMaxCalls = DefaultMaxFunctionCalls();
   fMaxIter = DefaultMaxIterations();
   fStrategy = DefaultStrategy();
   fErrorDef = DefaultErrorDef();
   fTolerance = DefaultTolerance();
   fPrecision = DefaultPrecision();
   fMinimType = DefaultMinimizerType();
   fAlgoType = DefaultMinimizerAlgo();
   delete fExtraOptions;
   fExtraOptions = 0;
   // The explicit default extra options win over the set registered for the type. That lookup uses
   // fMinimType, so it must follow the assignment above. It ignores case: "Genetic" finds the
   // genetic set, while a type without a registered set leaves the pointer null.
   if (DefaultExtraOptions())
      fExtraOptions = DefaultExtraOptions()->Clone();
   else if (IOptions* gopts = FindDefault(fMinimType.c_str()))
      fExtraOptions = gopts->Clone();
}

void MinimizerOptions::SetExtraOptions(const IOptions& opt)
{
   // Cloning first also allows opt to be the object that fExtraOptions currently points to;
   // deleting first would destroy the source.
   IOptions* extra = opt.Clone();
   delete fExtraOptions;
   fExtraOptions = extra;
}

void MinimizerOptions::Print(std::ostream& os) const
{
   os << std::setw(25) << "Minimizer Type"
      << " : " << std::setw(15) << fMinimType << std::endl;
   os << std::setw(25) << "Minimizer Algorithm"
      << " : " << std::setw(15) << fAlgoType << std::endl;
   os << std::setw(25) << "Strategy"
      << " : " << std::setw(15) << fStrategy << std::endl;
   os << std::setw(25) << "Tolerance"
      << " : " << std::setw(15) << fTolerance << std::endl;
   os << std::setw(25) << "Max func calls"
      << " : " << std::setw(15) << fMaxCalls << std::endl;
   os << std::setw(25) << "Max iterations"
      << " : " << std::setw(15) << fMaxIter << std::endl;
   os << std::setw(25) << "Func Precision"
      << " : " << std::setw(15) << fPrecision << std::endl;
   os << std::setw(25) << "Error definition"
      << " : " << std::setw(15) << fErrorDef << std::endl;
   os << std::setw(25) << "Print Level"
      << " : " << std::setw(15) << fLevel << std::endl;
   if (fExtraOptions) {
      // The heading uses the stored type name even when the options came from the caller and not
      // from that type's registered set.
      os << fMinimType << " specific options :" << std::endl;
      fExtraOptions->Print(os);
   }
}

} // namespace Math
} // namespace ROOT
