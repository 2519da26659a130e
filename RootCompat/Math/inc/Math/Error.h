// Message macros of the ROOT::Math layer: one line on standard error, in ROOT's form
// "Error in ROOT::Math::<place>>: <text>" (with "; <name> = <value>" for the _MSGVAL forms).
// Every minimizer and function adapter of the layer reports through these.
#ifndef ROOT_Math_Error
#define ROOT_Math_Error

#include <iostream>

#define MATH_INFO_MSG(loc, str) \
   std::cerr << "Info in ROOT::Math::" << loc << ">: " << str << std::endl
#define MATH_WARN_MSG(loc, str) \
   std::cerr << "Warning in ROOT::Math::" << loc << ">: " << str << std::endl
#define MATH_ERROR_MSG(loc, str) \
   std::cerr << "Error in ROOT::Math::" << loc << ">: " << str << std::endl

#define MATH_INFO_MSGVAL(loc, str, x) \
   std::cerr << "Info in ROOT::Math::" << loc << ">: " << str << "; " << #x << " = " << (x) << std::endl
#define MATH_WARN_MSGVAL(loc, str, x) \
   std::cerr << "Warning in ROOT::Math::" << loc << ">: " << str << "; " << #x << " = " << (x) << std::endl
#define MATH_ERROR_MSGVAL(loc, str, x) \
   std::cerr << "Error in ROOT::Math::" << loc << ">: " << str << "; " << #x << " = " << (x) << std::endl

#endif
