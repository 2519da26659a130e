// GSL's default error handler aborts the process. This library replaces it, when it is loaded,
// with one that writes the error in ROOT's form on standard error and returns, so that the
// caller sees the status code GSL returns and can report it. A program may still replace the
// handler later (gsl_set_error_handler, gsl_set_error_handler_off): the choice is process-wide.
#include <gsl/gsl_errno.h>

#include <cstdio>

namespace {

void RootCompatGSLErrorHandler(const char* reason, const char* file, int line, int gsl_errno)
{
   std::fprintf(stderr, "Error in <GSLError>: Error %d in %s at %d : %s\n", gsl_errno, file ? file : "?", line,
                reason ? reason : "");
}

struct InstallGSLErrorHandler {
   InstallGSLErrorHandler() { gsl_set_error_handler(&RootCompatGSLErrorHandler); }
};

const InstallGSLErrorHandler gInstallGSLErrorHandler;

} // namespace
