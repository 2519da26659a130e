// GenAlgoOptions: printing and the process-wide registry of default extra options by algorithm.
#include "Math/GenAlgoOptions.h"

#include "Math/MinimizerOptions.h"

#include <algorithm>
#include <cctype>
#include <iomanip>

namespace ROOT {
namespace Math {

namespace {

// Keeps one option set per lower-cased algorithm name and hands out direct access to it, so a
// change made through the result is seen by later lookups. FindDefault does not create entries,
// except that "genetic" is filled with its defaults when first asked for. Default goes through
// FindDefault and adds an empty set when that finds nothing.
std::string Lower(const char* name)
{
   std::string s = name ? name : "";
   std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
   return s;
}

// Built on first use, so that static initialisers elsewhere may already call Default().
std::map<std::string, GenAlgoOptions>& Registry()
{
   static std::map<std::string, GenAlgoOptions> registry;
   return registry;
}

void FillGeneticDefaults(GenAlgoOptions& opt)
{
   opt.SetIntValue("PopSize", 300);
   opt.SetIntValue("Steps", 40);
   opt.SetIntValue("Cycles", 3);
   opt.SetIntValue("SC_steps", 10);
   opt.SetIntValue("SC_rate", 5);
   opt.SetRealValue("SC_factor", 0.95);
   // Read from the default tolerance once, when the entry is first filled: 0.01 gives 0.1. A later
   // change of the default tolerance does not reach the stored value.
   opt.SetRealValue("ConvCrit", 10 * MinimizerOptions::DefaultTolerance());
   opt.SetIntValue("Seed", 0);
}

} // namespace

void GenAlgoOptions::Print(std::ostream& os) const
{
   for (const auto& kv : fRealOpts)
      os << std::setw(25) << kv.first << " : " << std::setw(15) << kv.second << std::endl;
   for (const auto& kv : fIntOpts)
      os << std::setw(25) << kv.first << " : " << std::setw(15) << kv.second << std::endl;
   for (const auto& kv : fNamOpts)
      os << std::setw(25) << kv.first << " : " << std::setw(15) << kv.second << std::endl;
}

IOptions* GenAlgoOptions::FindDefault(const char* algoname)
{
   const std::string key = Lower(algoname);
   std::map<std::string, GenAlgoOptions>& reg = Registry();
   auto it = reg.find(key);
   if (it == reg.end()) {
      if (key != "genetic")
         return 0;
      FillGeneticDefaults(reg[key]);
      it = reg.find(key);
   }
   // Points into the map, whose nodes do not move, so the pointer stays valid when other
   // algorithms are added.
   return &it->second;
}

IOptions& GenAlgoOptions::Default(const char* algoname)
{
   IOptions* opt = FindDefault(algoname);
   if (opt)
      return *opt;
   return Registry()[Lower(algoname)];
}

void GenAlgoOptions::PrintAllDefault(std::ostream& os)
{
   // The genetic defaults are listed only if something has looked them up before.
   for (const auto& kv : Registry()) {
      os << "Default specific options for " << kv.first << std::endl;
      kv.second.Print(os);
   }
}

} // namespace Math
} // namespace ROOT
