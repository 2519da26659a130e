// The operating-system interface gSystem, reduced to what the program asks of it: the host name,
// system information (CPU speed and friends) and the build architecture.
// IgnoreSignal changes nothing: this layer never alters the process' signal handling.
#ifndef ROOTCOMPAT_TSYSTEM_H
#define ROOTCOMPAT_TSYSTEM_H

#include "TNamed.h"

#include <string>

enum ESignals {
    kSigBus,
    kSigSegmentationViolation,
    kSigSystem,
    kSigPipe,
    kSigIllegalInstruction,
    kSigQuit,
    kSigInterrupt,
    kSigWindowChanged,
    kSigAlarm,
    kSigChild,
    kSigUrgent,
    kSigFloatingException,
    kSigTermination,
    kSigUser1,
    kSigUser2
};

// System information as GetSysInfo fills it; -1 / "" where unknown.
struct SysInfo_t {
    std::string fOS;       // "Linux"
    std::string fModel;    // CPU model name
    std::string fCpuType;  // "x86_64"
    Int_t fCpus = -1;      // number of processors
    Int_t fCpuSpeed = -1;  // MHz
    Int_t fBusSpeed = -1;  // MHz
    Int_t fL2Cache = -1;   // kB
    Int_t fPhysRam = -1;   // MB
};

class TSystem : public TNamed {
public:
    TSystem(const char* name = "Generic", const char* title = "Generic System");
    TSystem(const TSystem&) = delete;
    TSystem& operator=(const TSystem&) = delete;
    ~TSystem() override = default;

    // The host name as the operating system reports it (possibly with its domain).
    virtual const char* HostName();
    // Fills info from /proc (CPU model, count and speed, memory); 0 on success, -1 when the CPU
    // speed cannot be found.
    virtual Int_t GetSysInfo(SysInfo_t* info) const;
    // The architecture this layer was built for, in ROOT's naming ("linuxx8664gcc", ...).
    virtual const char* GetBuildArch() const;
    // Does nothing: the program's signal handling stays as the C++ runtime set it up (ignoring
    // SIGSEGV would make a crash spin forever on the faulting instruction).
    virtual void IgnoreSignal(ESignals sig, Bool_t ignore = kTRUE);

private:
    std::string fHostname;

    ClassDefOverride(TSystem, 0)
};

R__EXTERN TSystem* gSystem;

#endif // ROOTCOMPAT_TSYSTEM_H
