// The base name/value store: lookups that report missing values, setters that refuse.
#include "Math/IOptions.h"

#include "Math/Error.h"

namespace ROOT {
namespace Math {

// Supplies the common behaviour on top of the Get lookups. Each reading method starts from 0 or an
// empty string and logs an error when the lookup fails, but still returns, so the result alone
// cannot tell a missing value from a stored zero. The setters refuse, and a class that stores
// values has to override them.
double IOptions::RValue(const char* name) const
{
   double val = 0;
   if (!GetRealValue(name, val))
      MATH_ERROR_MSG("IOptions::RValue", "no real value stored under '" << name << "'");
   return val;
}

int IOptions::IValue(const char* name) const
{
   int val = 0;
   if (!GetIntValue(name, val))
      MATH_ERROR_MSG("IOptions::IValue", "no integer value stored under '" << name << "'");
   return val;
}

std::string IOptions::NamedValue(const char* name) const
{
   std::string val;
   if (!GetNamedValue(name, val))
      MATH_ERROR_MSG("IOptions::NamedValue", "no string value stored under '" << name << "'");
   return val;
}

// The value is dropped, and as nothing is returned, the message is the only sign of the refusal.
void IOptions::SetRealValue(const char* name, double)
{
   MATH_ERROR_MSG("IOptions::SetRealValue", "this store accepts no values; '" << name << "' not set");
}

void IOptions::SetIntValue(const char* name, int)
{
   MATH_ERROR_MSG("IOptions::SetIntValue", "this store accepts no values; '" << name << "' not set");
}

void IOptions::SetNamedValue(const char* name, const char*)
{
   MATH_ERROR_MSG("IOptions::SetNamedValue", "this store accepts no values; '" << name << "' not set");
}

void IOptions::Print(std::ostream& os) const
{
   os << "(no options)" << std::endl;
}

} // namespace Math
} // namespace ROOT
