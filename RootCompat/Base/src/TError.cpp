// ROOT's message functions on standard error.
#include "TError.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Formats printf-style messages and prints them to standard error with a severity label. Info,
// Warning, Error and SysError hand their arguments to report, which builds the text and passes it
// to ErrorMessage, where gErrorIgnoreLevel decides whether it is shown. Printf shares the
// formatter but writes to standard output and ignores the level.
Int_t gErrorIgnoreLevel = kUnset;

namespace {

std::string vformat(const char* fmt, va_list ap)
{
    if (!fmt)
        return {};
    // Measuring uses up a va_list, so the first pass runs on a copy and ap stays fresh for the
    // second. For "%d" with 42, n is 2, the buffer takes 3 bytes with the terminator, and the
    // string keeps 2.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    return std::string(buf.data(), static_cast<size_t>(n));
}

void report(Int_t level, const char* location, const char* fmt, va_list ap)
{
    std::string msg = vformat(fmt, ap);
    ErrorMessage(level, location, msg.c_str());
}

} // namespace

void ErrorMessage(Int_t level, const char* location, const char* message)
{
    // An unset level counts as kInfo.
    Int_t threshold = gErrorIgnoreLevel == kUnset ? kInfo : gErrorIgnoreLevel;
    if (level < threshold)
        return;
    const char* type = "Info";
    // Tested from the highest level down, so a value between two named levels gets the label of
    // the lower one. Fatal is just a label here; the function still returns.
    if (level >= kFatal)
        type = "Fatal";
    else if (level >= kSysError)
        type = "SysError";
    else if (level >= kBreak)
        type = "\n *** Break ***";
    else if (level >= kError)
        type = "Error";
    else if (level >= kWarning)
        type = "Warning";
    if (location && *location)
        std::fprintf(stderr, "%s in <%s>: %s\n", type, location, message ? message : "");
    else
        std::fprintf(stderr, "%s: %s\n", type, message ? message : "");
    std::fflush(stderr);
}

void Info(const char* location, const char* msgfmt, ...)
{
    va_list ap;
    va_start(ap, msgfmt);
    report(kInfo, location, msgfmt, ap);
    va_end(ap);
}

void Warning(const char* location, const char* msgfmt, ...)
{
    va_list ap;
    va_start(ap, msgfmt);
    report(kWarning, location, msgfmt, ap);
    va_end(ap);
}

void Error(const char* location, const char* msgfmt, ...)
{
    va_list ap;
    va_start(ap, msgfmt);
    report(kError, location, msgfmt, ap);
    va_end(ap);
}

void SysError(const char* location, const char* msgfmt, ...)
{
    va_list ap;
    va_start(ap, msgfmt);
    report(kSysError, location, msgfmt, ap);
    va_end(ap);
}

void Printf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    std::fprintf(stdout, "%s\n", msg.c_str());
    std::fflush(stdout);
}
