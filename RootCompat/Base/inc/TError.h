// ROOT's message functions: "Error in <location>: message" on standard error, filtered by
// gErrorIgnoreLevel (messages below the level are dropped).
#ifndef ROOTCOMPAT_TERROR_H
#define ROOTCOMPAT_TERROR_H

#include "Rtypes.h"

const Int_t kUnset = -1;
const Int_t kPrint = 0;
const Int_t kInfo = 1000;
const Int_t kWarning = 2000;
const Int_t kError = 3000;
const Int_t kBreak = 4000;
const Int_t kSysError = 5000;
const Int_t kFatal = 6000;

R__EXTERN Int_t gErrorIgnoreLevel;

void Info(const char* location, const char* msgfmt, ...) __attribute__((format(printf, 2, 3)));
void Warning(const char* location, const char* msgfmt, ...) __attribute__((format(printf, 2, 3)));
void Error(const char* location, const char* msgfmt, ...) __attribute__((format(printf, 2, 3)));
void SysError(const char* location, const char* msgfmt, ...) __attribute__((format(printf, 2, 3)));
void Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes "<Level> in <location>: <message>" (level names as ROOT prints them).
void ErrorMessage(Int_t level, const char* location, const char* message);

#endif // ROOTCOMPAT_TERROR_H
