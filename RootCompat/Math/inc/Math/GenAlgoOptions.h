// GenAlgoOptions: the concrete IOptions store (maps of real, integer and string values), used for
// the Genetic minimizer's settings and as the process-wide default extra options of any
// algorithm, reached by name through Default()/FindDefault().
#ifndef ROOT_Math_GenAlgoOptions
#define ROOT_Math_GenAlgoOptions

#include "Math/IOptions.h"

#include <map>
#include <string>

namespace ROOT {
namespace Math {

// Copies are deep (plain maps).
class GenAlgoOptions : public IOptions {
public:
   GenAlgoOptions() {}
   virtual ~GenAlgoOptions() {}

   virtual void SetRealValue(const char* name, double val) { fRealOpts[name] = val; }
   virtual void SetIntValue(const char* name, int val) { fIntOpts[name] = val; }
   virtual void SetNamedValue(const char* name, const char* val) { fNamOpts[name] = val; }

   virtual bool GetRealValue(const char* name, double& val) const { return Find(fRealOpts, name, val); }
   virtual bool GetIntValue(const char* name, int& val) const { return Find(fIntOpts, name, val); }
   virtual bool GetNamedValue(const char* name, std::string& val) const { return Find(fNamOpts, name, val); }

   virtual IOptions* Clone() const { return new GenAlgoOptions(*this); }

   // One line per stored value, "name : value", reals first, then integers, then strings.
   virtual void Print(std::ostream& os = std::cout) const;

   // The process-wide default options of the algorithm (case-insensitive name), or 0 when none
   // were made. "Genetic" starts with the Genetic minimizer's defaults: PopSize 300, Steps 40,
   // Cycles 3, SC_steps 10, SC_rate 5, SC_factor 0.95, ConvCrit 0.1 (10 x the default
   // tolerance), Seed 0.
   static IOptions* FindDefault(const char* algoname);
   // As FindDefault, making an empty store (or the Genetic defaults) on first use.
   static IOptions& Default(const char* algoname);
   static void PrintAllDefault(std::ostream& os = std::cout);

private:
   template <class M, class T>
   static bool Find(const M& m, const char* name, T& val)
   {
      typename M::const_iterator it = m.find(name);
      if (it == m.end())
         return false;
      val = it->second;
      return true;
   }

   std::map<std::string, double> fRealOpts;
   std::map<std::string, int> fIntOpts;
   std::map<std::string, std::string> fNamOpts;
};

} // namespace Math
} // namespace ROOT

#endif
