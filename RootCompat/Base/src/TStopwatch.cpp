// Stopwatches.
#include "TStopwatch.h"
#include "TClass.h"

#include <chrono>
#include <cstdio>
#include <ctime>

// Measures real and processor time by summing the stretches in which the watch runs. Start and
// Continue note both clocks, Stop adds the difference since then to the totals, and fState tells
// whether a stretch is open. The constructor starts the watch at once. RealTime and CpuTime stop a
// running watch, so a caller who wants to go on timing calls Continue afterwards.
RootCompatClassImp(TStopwatch, "TObject")

TStopwatch::TStopwatch()
    : fStartRealTime(0), fStopRealTime(0), fStartCpuTime(0), fStopCpuTime(0), fTotalCpuTime(0), fTotalRealTime(0),
      fState(kUndefined), fCounter(0)
{
    Start();
}

TObject* TStopwatch::Clone(const char*) const
{
    return new TStopwatch(*this);
}

Double_t TStopwatch::GetRealTime()
{
    using namespace std::chrono;
    // A steady clock, so setting the system time cannot distort a difference; the value alone has
    // no meaning.
    return duration<Double_t>(steady_clock::now().time_since_epoch()).count();
}

Double_t TStopwatch::GetCPUTime()
{
    timespec ts;
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) == 0)
        return ts.tv_sec + 1e-9 * ts.tv_nsec;
    return static_cast<Double_t>(std::clock()) / CLOCKS_PER_SEC;
}

void TStopwatch::Start(Bool_t reset)
{
    if (reset) {
        fState = kUndefined;
        fTotalCpuTime = 0;
        fTotalRealTime = 0;
        fCounter = 0;
    }
    // Start(kFALSE) on a running watch keeps the old start times, so the open stretch is not cut
    // short.
    if (fState != kRunning) {
        fStartRealTime = GetRealTime();
        fStartCpuTime = GetCPUTime();
    }
    fState = kRunning;
    fCounter++;
}

void TStopwatch::Stop()
{
    fStopRealTime = GetRealTime();
    fStopCpuTime = GetCPUTime();
    if (fState == kRunning) {
        fTotalCpuTime += fStopCpuTime - fStartCpuTime;
        fTotalRealTime += fStopRealTime - fStartRealTime;
    }
    fState = kStopped;
}

void TStopwatch::Continue()
{
    if (fState == kUndefined) {
        Start();
        return;
    }
    // Only the running stretches count: the time spent stopped is left out.
    if (fState == kStopped) {
        fStartRealTime = GetRealTime();
        fStartCpuTime = GetCPUTime();
    }
    fState = kRunning;
    fCounter++;
}

Double_t TStopwatch::RealTime()
{
    if (fState == kRunning)
        Stop();
    return fTotalRealTime;
}

Double_t TStopwatch::CpuTime()
{
    if (fState == kRunning)
        Stop();
    return fTotalCpuTime;
}

void TStopwatch::Print(Option_t*) const
{
    Double_t realt = fTotalRealTime;
    Double_t cput = fTotalCpuTime;
    // Fractions are cut, not rounded: 3725.9 s gives 1 h, then 2 min of the remaining 125.9, then
    // 5 s, printed as 1:02:05.
    Int_t hours = Int_t(realt / 3600);
    realt -= hours * 3600;
    Int_t min = Int_t(realt / 60);
    realt -= min * 60;
    Int_t sec = Int_t(realt);
    std::printf("Real time %d:%02d:%02d, CP time %.3f\n", hours, min, sec, cput);
}
