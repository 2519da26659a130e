// The library replaces GSL's aborting error handler when it is loaded: a GSL error is reported on
// standard error in ROOT's form and the program goes on.
#include "Math/Factory.h"
#include "Math/Minimizer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace {
typedef void GslHandler(const char*, const char*, int, int);
} // namespace

TEST(GSLErrorHandler, IsInstalledAndDoesNotAbort)
{
   // Make sure the library is loaded, then reach GSL through the process's symbol table (the
   // tests do not link GSL themselves).
   std::unique_ptr<ROOT::Math::Minimizer> m(ROOT::Math::Factory::CreateMinimizer("GSLMultiMin", "BFGS2"));
   ASSERT_NE(m, nullptr);
   auto setHandler = reinterpret_cast<GslHandler* (*)(GslHandler*)>(dlsym(RTLD_DEFAULT, "gsl_set_error_handler"));
   auto gslError = reinterpret_cast<void (*)(const char*, const char*, int, int)>(dlsym(RTLD_DEFAULT, "gsl_error"));
   ASSERT_NE(setHandler, nullptr);
   ASSERT_NE(gslError, nullptr);
   GslHandler* installed = setHandler(nullptr);
   setHandler(installed);
   ASSERT_NE(installed, nullptr) << "GSL's default handler (which aborts) is in place";

   testing::internal::CaptureStderr();
   gslError("matrix is singular", "linalg.c", 42, 1);
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_EQ(err, "Error in <GSLError>: Error 1 in linalg.c at 42 : matrix is singular\n");
}
