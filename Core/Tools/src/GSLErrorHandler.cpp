// GSL's default error handler aborts the process. The core calls GSL itself (quadrature, special
// functions), so on loading it installs a handler that writes the error on standard error and
// returns: the caller sees GSL's status code (or its NaN) and reports the failure. A handler a
// program or another library installed already is kept.
#include <gsl/gsl_errno.h>

#include <cstdio>

namespace {

void CoreGSLErrorHandler(const char* reason, const char* file, int line, int gsl_errno)
{
    std::fprintf(stderr, "KorvaneCore -> GSL error %d in %s at line %d: %s\n", gsl_errno,
                 file ? file : "?", line, reason ? reason : "");
}

struct InstallCoreGSLErrorHandler {
    InstallCoreGSLErrorHandler()
    {
        gsl_error_handler_t* previous = gsl_set_error_handler(&CoreGSLErrorHandler);
        if (previous)
            gsl_set_error_handler(previous);
    }
};

const InstallCoreGSLErrorHandler g_install_core_gsl_error_handler;

} // namespace
