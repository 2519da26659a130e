// The minimizer factory: type and algorithm names to the back-ends of this layer.
#include "Math/Factory.h"

#include "Math/Error.h"
#include "Math/MinimizerOptions.h"

#include "backends/GSLMinimizer.h"
#include "backends/GeneticMinimizer.h"
#include "backends/Minuit2Minimizer.h"

#include <algorithm>
#include <cctype>

namespace ROOT {
namespace Math {

namespace {

// Turns a type name and an algorithm name into a new minimizer object. CreateMinimizer fills an
// empty type from the process-wide defaults and lower-cases both names, so that matching ignores
// case while messages keep the spelling in use. For the Minuit and GSLMultiMin types, MinuitAlgo
// or GslAlgo then translates the algorithm name into an enumerator or refuses it; the remaining
// types ignore the algorithm. An unknown type or a refused algorithm is logged with the known
// names, and the result is a null pointer.
std::string Lower(std::string s)
{
   // The lambda takes unsigned char because std::tolower is undefined for the negative values a
   // plain char can hold.
   std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
   return s;
}

// Expects a lower-case name and writes a only when it returns true, so the caller must not read a
// after a refusal. An empty name means Migrad.
bool MinuitAlgo(const std::string& algo, bool withFumili, Detail::MinuitAlgorithm& a)
{
   if (algo.empty() || algo == "migrad")
      a = Detail::MinuitAlgorithm::kMigrad;
   else if (algo == "simplex")
      a = Detail::MinuitAlgorithm::kSimplex;
   else if (algo == "combined" || algo == "minimize")
      a = Detail::MinuitAlgorithm::kCombined;
   else if (algo == "scan")
      a = Detail::MinuitAlgorithm::kScan;
   else if (withFumili && algo == "fumili")
      a = Detail::MinuitAlgorithm::kFumili;
   else
      return false;
   return true;
}

// An empty name selects BFGS2, not plain BFGS. As in MinuitAlgo, a stays unset when the result is
// false.
bool GslAlgo(const std::string& algo, Detail::GSLMultiMinAlgorithm& a)
{
   if (algo.empty() || algo == "bfgs2")
      a = Detail::GSLMultiMinAlgorithm::kVectorBFGS2;
   else if (algo == "conjugatefr")
      a = Detail::GSLMultiMinAlgorithm::kConjugateFR;
   else if (algo == "conjugatepr")
      a = Detail::GSLMultiMinAlgorithm::kConjugatePR;
   else if (algo == "bfgs")
      a = Detail::GSLMultiMinAlgorithm::kVectorBFGS;
   else if (algo == "steepestdescent")
      a = Detail::GSLMultiMinAlgorithm::kSteepestDescent;
   else
      return false;
   return true;
}

const char* kKnownNames = "Minuit2 (Migrad, Simplex, Combined, Scan, Fumili), Minuit (Migrad, Simplex, Combined, "
                          "Scan), Fumili, GSLMultiMin (ConjugateFR, ConjugatePR, BFGS, BFGS2, SteepestDescent), "
                          "GSLMultiFit, GSLSimAn, Genetic";

} // namespace

Minimizer* Factory::CreateMinimizer(const std::string& minimizerType, const std::string& algoType)
{
   std::string type = minimizerType;
   std::string algoName = algoType;
   // The default algorithm is taken only together with the default type. With "GSLMultiMin" and no
   // algorithm the name stays empty and GslAlgo picks BFGS2, where a default of "Migrad" would be
   // refused.
   if (type.empty()) {
      type = MinimizerOptions::DefaultMinimizerType();
      if (algoName.empty())
         algoName = MinimizerOptions::DefaultMinimizerAlgo();
   }
   const std::string t = Lower(type);
   const std::string algo = Lower(algoName);

   if (t == "minuit2" || t == "minuit" || t == "tminuit") {
      Detail::MinuitAlgorithm a;
      // Fumili is accepted as an algorithm only under "minuit2"; "Minuit" with "Fumili" ends here
      // with a null result.
      if (!MinuitAlgo(algo, t == "minuit2", a)) {
         MATH_ERROR_MSG("Factory::CreateMinimizer", "minimizer " << type << " has no algorithm '" << algoName
                                                                 << "'; known: " << kKnownNames);
         return 0;
      }
      if (t == "minuit2")
         return new Detail::Minuit2Minimizer(a);
      return new Detail::TMinuitMinimizer(a);
   }
   if (t == "fumili2") // another name of Minuit2's Fumili
      return new Detail::Minuit2Minimizer(Detail::MinuitAlgorithm::kFumili);
   if (t == "fumili")
      return new Detail::TFumiliMinimizer();
   if (t == "gslmultimin") {
      Detail::GSLMultiMinAlgorithm a;
      if (!GslAlgo(algo, a)) {
         MATH_ERROR_MSG("Factory::CreateMinimizer", "minimizer " << type << " has no algorithm '" << algoName
                                                                 << "'; known: " << kKnownNames);
         return 0;
      }
      return new Detail::GSLMinimizer(a);
   }
   if (t == "gslmultifit")
      return new Detail::GSLNLSMinimizer();
   if (t == "gslsiman")
      return new Detail::GSLSimAnMinimizer();
   if (t == "genetic")
      return new Detail::GeneticMinimizer();
   MATH_ERROR_MSG("Factory::CreateMinimizer", "unknown minimizer '" << type << "'; known: " << kKnownNames);
   return 0;
}

} // namespace Math
} // namespace ROOT
