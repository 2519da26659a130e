// Named timers: Start(name) starts a new timer or resumes an existing one, Stop(name) records its
// accumulated real and CPU time, Show = Stop + Print, Summary prints every timer in order of its
// first Start and a TOTAL line.  Lines go to standard output in ROOT's format
// "%-10s: Real Time = %6.2f seconds Cpu Time = %6.2f seconds".  There is no limit on the number
// of names (ROOT keeps 20 and drops the rest with a warning; this layer never drops a timer).
#ifndef ROOTCOMPAT_TBENCHMARK_H
#define ROOTCOMPAT_TBENCHMARK_H

#include "TNamed.h"
#include "TStopwatch.h"

#include <string>
#include <vector>

class TBenchmark : public TNamed {
public:
    TBenchmark();
    TBenchmark(const TBenchmark&) = default;
    TBenchmark& operator=(const TBenchmark&) = default;
    ~TBenchmark() override = default;

    TObject* Clone(const char* newname = "") const override;
    // Index of the timer of that name in order of first Start, -1 when there is none.
    Int_t GetBench(const char* name) const;
    // CPU / real seconds recorded at the last Stop of that timer, 0 for an unknown name.
    Float_t GetCpuTime(const char* name);
    Float_t GetRealTime(const char* name);
    // The report line of that timer (nothing for an unknown name).
    void Print(Option_t* name = "") const override;
    // Forgets every timer.
    virtual void Reset();
    virtual void Show(const char* name);
    virtual void Start(const char* name);
    virtual void Stop(const char* name);
    // Prints every timer and the TOTAL line; rt and cp receive the totals.
    virtual void Summary(Float_t& rt, Float_t& cp);
    void Summary();
    Int_t GetNbench() const { return static_cast<Int_t>(fBenches.size()); }

private:
    struct Bench {
        std::string name;
        Float_t realTime;
        Float_t cpuTime;
        TStopwatch timer;
    };
    std::vector<Bench> fBenches;

    ClassDefOverride(TBenchmark, 0)
};

R__EXTERN TBenchmark* gBenchmark;

#endif // ROOTCOMPAT_TBENCHMARK_H
