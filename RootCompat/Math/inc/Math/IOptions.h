// IOptions: a name/value store of algorithm-specific settings (real, integer and string values)
// that travels with MinimizerOptions as its "extra options". GenAlgoOptions is the concrete store.
#ifndef ROOT_Math_IOptions
#define ROOT_Math_IOptions

#include <iostream>
#include <string>

namespace ROOT {
namespace Math {

class IOptions {
public:
   IOptions() {}
   virtual ~IOptions() {}

   // A deep copy owned by the caller.
   virtual IOptions* Clone() const = 0;

   void SetValue(const char* name, double val) { SetRealValue(name, val); }
   void SetValue(const char* name, int val) { SetIntValue(name, val); }
   void SetValue(const char* name, const char* val) { SetNamedValue(name, val); }

   // The value stored under name; an error message and 0 (or "") when there is none.
   double RValue(const char* name) const;
   int IValue(const char* name) const;
   std::string NamedValue(const char* name) const;

   // True and t set when a value of T's kind (double, int or std::string) is stored under name;
   // false and t unchanged otherwise.
   template <class T>
   bool GetValue(const char* name, T& t) const
   {
      return DoGetValue(name, t);
   }

   virtual bool GetRealValue(const char*, double&) const { return false; }
   virtual bool GetIntValue(const char*, int&) const { return false; }
   virtual bool GetNamedValue(const char*, std::string&) const { return false; }

   // The base store accepts nothing: each setter reports an error.
   virtual void SetRealValue(const char* name, double val);
   virtual void SetIntValue(const char* name, int val);
   virtual void SetNamedValue(const char* name, const char* val);

   virtual void Print(std::ostream& os = std::cout) const;

private:
   bool DoGetValue(const char* name, double& val) const { return GetRealValue(name, val); }
   bool DoGetValue(const char* name, int& val) const { return GetIntValue(name, val); }
   bool DoGetValue(const char* name, std::string& val) const { return GetNamedValue(name, val); }
};

} // namespace Math
} // namespace ROOT

#endif
