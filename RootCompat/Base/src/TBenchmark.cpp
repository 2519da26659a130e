// Named timers.
#include "TBenchmark.h"
#include "TClass.h"
#include "TError.h"

#include <cstring>

// Keeps a list of named stopwatches and reports their real and CPU times. Start creates or resumes
// a timer, Stop copies its totals into the entry, and the getters, Print and Summary read those
// copies, so a running timer shows the values of its last Stop. Names are looked up through
// GetBench.
RootCompatClassImp(TBenchmark, "TNamed")

TBenchmark* gBenchmark = new TBenchmark; // never deleted, like the other globals

namespace {

void printLine(const char* name, Float_t realTime, Float_t cpuTime)
{
    Printf("%-10s: Real Time = %6.2f seconds Cpu Time = %6.2f seconds", name, realTime, cpuTime);
}

} // namespace

TBenchmark::TBenchmark() : TNamed("Benchmark", "ROOT benchmark") {}

TObject* TBenchmark::Clone(const char* newname) const
{
    TBenchmark* b = new TBenchmark(*this);
    // A null or empty newname leaves the copied name in place.
    if (newname && *newname)
        b->SetName(newname);
    return b;
}

Int_t TBenchmark::GetBench(const char* name) const
{
    // The null test must come first, since comparing a std::string with a null pointer is
    // undefined.
    if (!name)
        return -1;
    for (size_t i = 0; i < fBenches.size(); ++i)
        if (fBenches[i].name == name)
            return static_cast<Int_t>(i);
    return -1;
}

Float_t TBenchmark::GetCpuTime(const char* name)
{
    Int_t bench = GetBench(name);
    return bench < 0 ? 0 : fBenches[static_cast<size_t>(bench)].cpuTime;
}

Float_t TBenchmark::GetRealTime(const char* name)
{
    Int_t bench = GetBench(name);
    return bench < 0 ? 0 : fBenches[static_cast<size_t>(bench)].realTime;
}

void TBenchmark::Print(Option_t* name) const
{
    Int_t bench = GetBench(name);
    if (bench < 0)
        return;
    const Bench& b = fBenches[static_cast<size_t>(bench)];
    printLine(b.name.c_str(), b.realTime, b.cpuTime);
}

void TBenchmark::Reset()
{
    // Indices obtained from GetBench before this no longer refer to an entry.
    fBenches.clear();
}

void TBenchmark::Show(const char* name)
{
    // Stop must precede Print, because it refreshes the times that Print shows. An unknown name
    // prints nothing.
    Stop(name);
    Print(name);
}

void TBenchmark::Start(const char* name)
{
    if (!name)
        return;
    Int_t bench = GetBench(name);
    if (bench >= 0) {
        // An existing timer resumes: its times add up over the runs.
        fBenches[static_cast<size_t>(bench)].timer.Continue();
        return;
    }
    // The stored times stay 0 until the first Stop.
    fBenches.push_back(Bench{name, 0, 0, TStopwatch()});
    fBenches.back().timer.Start(kTRUE);
}

void TBenchmark::Stop(const char* name)
{
    Int_t bench = GetBench(name);
    if (bench < 0)
        return;
    Bench& b = fBenches[static_cast<size_t>(bench)];
    b.timer.Stop();
    b.realTime = static_cast<Float_t>(b.timer.RealTime());
    b.cpuTime = static_cast<Float_t>(b.timer.CpuTime());
}

void TBenchmark::Summary(Float_t& rt, Float_t& cp)
{
    rt = 0;
    cp = 0;
    for (const Bench& b : fBenches) {
        printLine(b.name.c_str(), b.realTime, b.cpuTime);
        rt += b.realTime;
        cp += b.cpuTime;
    }
    printLine("TOTAL", rt, cp);
}

void TBenchmark::Summary()
{
    // The totals are printed by the other overload and then dropped here.
    Float_t rt, cp;
    Summary(rt, cp);
}
