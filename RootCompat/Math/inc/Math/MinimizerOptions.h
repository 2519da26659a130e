// MinimizerOptions: one record of the settings every minimizer shares (type, algorithm, print
// level, strategy, call and iteration limits, tolerance, precision, error definition) plus
// optional algorithm-specific extra options; its statics hold the process-wide defaults with
// which every new minimizer starts.
#ifndef ROOT_Math_MinimizerOptions
#define ROOT_Math_MinimizerOptions

#include <iostream>
#include <string>

namespace ROOT {
namespace Math {

class IOptions;

// Owns a clone of its extra options; copies and assignment clone them again (deep).
class MinimizerOptions {
public:
   // Process-wide defaults (ROOT's): "Minuit2", "Migrad", error definition 1, tolerance 0.01,
   // precision -1 (the machine's), 0 function calls and 0 iterations (each minimizer's own
   // limit), strategy 1, print level 0, no extra options.
   static void SetDefaultMinimizer(const char* type, const char* algo = 0);
   static void SetDefaultErrorDef(double up);
   static void SetDefaultTolerance(double tol);
   static void SetDefaultPrecision(double prec);
   static void SetDefaultMaxFunctionCalls(int maxcall);
   static void SetDefaultMaxIterations(int maxiter);
   static void SetDefaultStrategy(int strat);
   static void SetDefaultPrintLevel(int level);
   // Keeps a clone; 0 removes the default extra options.
   static void SetDefaultExtraOptions(const IOptions* extraoptions);

   static const std::string& DefaultMinimizerType();
   static const std::string& DefaultMinimizerAlgo();
   static double DefaultErrorDef();
   static double DefaultTolerance();
   static double DefaultPrecision();
   static int DefaultMaxFunctionCalls();
   static int DefaultMaxIterations();
   static int DefaultStrategy();
   static int DefaultPrintLevel();
   static IOptions* DefaultExtraOptions();

   // The default extra options of a minimizer type or algorithm (see GenAlgoOptions).
   static IOptions& Default(const char* name);
   static IOptions* FindDefault(const char* name);
   static void PrintDefault(const char* name = 0, std::ostream& os = std::cout);

   // A record of the current defaults; extra options: a clone of extraOpts when given, else of
   // the default extra options of the default minimizer type, if any.
   MinimizerOptions(const IOptions* extraOpts = 0);
   ~MinimizerOptions();
   MinimizerOptions(const MinimizerOptions& opt);
   MinimizerOptions& operator=(const MinimizerOptions& opt);

   void ResetToDefaultOptions();

   int PrintLevel() const { return fLevel; }
   unsigned int MaxFunctionCalls() const { return fMaxCalls; }
   unsigned int MaxIterations() const { return fMaxIter; }
   int Strategy() const { return fStrategy; }
   double Tolerance() const { return fTolerance; }
   double Precision() const { return fPrecision; }
   double ErrorDef() const { return fErrorDef; }
   // The extra options, owned by this record; 0 when there are none.
   IOptions* ExtraOptions() const { return fExtraOptions; }
   const std::string& MinimizerType() const { return fMinimType; }
   const std::string& MinimizerAlgorithm() const { return fAlgoType; }

   void Print(std::ostream& os = std::cout) const;

   void SetPrintLevel(int level) { fLevel = level; }
   void SetMaxFunctionCalls(unsigned int maxfcn) { fMaxCalls = maxfcn; }
   void SetMaxIterations(unsigned int maxiter) { fMaxIter = maxiter; }
   void SetTolerance(double tol) { fTolerance = tol; }
   void SetPrecision(double prec) { fPrecision = prec; }
   void SetStrategy(int stra) { fStrategy = stra; }
   void SetErrorDef(double err) { fErrorDef = err; }
   void SetMinimizerType(const char* type) { fMinimType = type; }
   void SetMinimizerAlgorithm(const char* type) { fAlgoType = type; }
   // Keeps a clone of opt, replacing any previous extra options.
   void SetExtraOptions(const IOptions& opt);

private:
   int fLevel;
   unsigned int fMaxCalls;
   unsigned int fMaxIter;
   int fStrategy;
   double fErrorDef;
   double fTolerance;
   double fPrecision;
   std::string fMinimType;
   std::string fAlgoType;
   IOptions* fExtraOptions;
};

} // namespace Math
} // namespace ROOT

#endif
