// A stopwatch measuring real (wall-clock) and CPU time of the process between Start and Stop;
// Continue resumes without resetting, so times of several runs add up.  CPU time comes from the
// process CPU clock (nanosecond resolution), real time from the monotonic clock.
#ifndef ROOTCOMPAT_TSTOPWATCH_H
#define ROOTCOMPAT_TSTOPWATCH_H

#include "TObject.h"

class TStopwatch : public TObject {
public:
    // A new stopwatch starts running, as ROOT's does.
    TStopwatch();
    TObject* Clone(const char* newname = "") const override;

    void Start(Bool_t reset = kTRUE);
    void Stop();
    void Continue();
    void Reset() { ResetCpuTime(); ResetRealTime(); }
    void ResetCpuTime(Double_t time = 0) { Stop(); fTotalCpuTime = time; }
    void ResetRealTime(Double_t time = 0) { Stop(); fTotalRealTime = time; }
    // Accumulated times in seconds; a running stopwatch is stopped first.
    Double_t RealTime();
    Double_t CpuTime();
    Int_t Counter() const { return fCounter; }
    void Print(Option_t* option = "") const override;

    static Double_t GetRealTime();
    static Double_t GetCPUTime();

private:
    enum EState { kUndefined, kStopped, kRunning };

    Double_t fStartRealTime;
    Double_t fStopRealTime;
    Double_t fStartCpuTime;
    Double_t fStopCpuTime;
    Double_t fTotalCpuTime;
    Double_t fTotalRealTime;
    EState fState;
    Int_t fCounter; // number of Start/Continue calls

    ClassDefOverride(TStopwatch, 1)
};

#endif // ROOTCOMPAT_TSTOPWATCH_H
