// The operating-system interface.
#include "TSystem.h"
#include "TClass.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Answers questions about the host: its name, processor, memory and build architecture. GetSysInfo
// combines sysconf with the text files Linux offers under /proc and /sys, while the architecture
// is fixed when the code is compiled.
RootCompatClassImp(TSystem, "TNamed")

TSystem* gSystem = new TSystem("Unix", "Unix System"); // never deleted, like the other globals

TSystem::TSystem(const char* name, const char* title) : TNamed(name, title) {}

const char* TSystem::HostName()
{
    // The call is offered one byte less than the zeroed buffer holds, so a cut name still ends in
    // a zero.
    char buf[HOST_NAME_MAX + 1] = {0};
    if (gethostname(buf, sizeof(buf) - 1) == 0)
        fHostname = buf;
    else
        fHostname = "localhost";
    return fHostname.c_str();
}

namespace {

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r\n");
    // For a lone "\n", b is 0 and e is npos; e - b + 1 wraps to 0 and the result is empty.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

Int_t TSystem::GetSysInfo(SysInfo_t* info) const
{
    if (!info)
        return -1;
    info->fOS = "Linux";
#if defined(__x86_64__)
    info->fCpuType = "x86_64";
#elif defined(__aarch64__)
    info->fCpuType = "aarch64";
#else
    info->fCpuType = "unknown";
#endif
    long ncpu = sysconf(_SC_NPROCESSORS_ONLN);
    info->fCpus = ncpu > 0 ? static_cast<Int_t>(ncpu) : -1;
    long pages = sysconf(_SC_PHYS_PAGES), pagesize = sysconf(_SC_PAGE_SIZE);
    // Whole MiB: 4194304 pages of 4096 bytes give 16384. The product is formed in long long
    // because it can exceed a 32-bit long.
    if (pages > 0 && pagesize > 0)
        info->fPhysRam = static_cast<Int_t>((static_cast<long long>(pages) * pagesize) >> 20);

    // The CPU speed: the first "cpu MHz" of /proc/cpuinfo, else the cpufreq maximum.
    Int_t speed = -1;
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        // The keys repeat for each processor, so the first value found is kept.
        if (key == "model name" && info->fModel.empty())
            info->fModel = value;
        else if (key == "cpu MHz" && speed < 0)
            speed = static_cast<Int_t>(std::strtod(value.c_str(), nullptr) + 0.5);
        else if (key == "cache size" && info->fL2Cache < 0)
            info->fL2Cache = std::atoi(value.c_str());
    }
    // Also catches a listed speed of 0. The file gives kHz: 3600000 becomes 3600 MHz.
    if (speed <= 0) {
        std::ifstream freq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        long khz = 0;
        if (freq >> khz && khz > 0)
            speed = static_cast<Int_t>(khz / 1000);
    }
    // Without a speed the call fails, though the fields filled so far keep their values.
    if (speed <= 0)
        return -1;
    info->fCpuSpeed = speed;
    return 0;
}

const char* TSystem::GetBuildArch() const
{
#if defined(__x86_64__) && defined(__clang__)
    // Tested before plain x86_64, which would match clang builds too.
    return "linuxx8664clang";
#elif defined(__x86_64__)
    return "linuxx8664gcc";
#elif defined(__aarch64__)
    return "linuxarm64";
#elif defined(__i386__)
    return "linux";
#else
    return "linux";
#endif
}

// Does nothing: signal handling stays as the process has it.
void TSystem::IgnoreSignal(ESignals, Bool_t) {}
