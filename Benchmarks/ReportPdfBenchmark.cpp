// Drawing speed of the PDF report: 50 pages, each a registered canvas of 100 x 100 maps
// cloned under a header into the master canvas (as the report writer does) and printed as
// one page of a multi-page PDF. Target: at most 1 s for the 50 pages.
#include "TCanvas.h"
#include "TError.h"
#include "TH2D.h"
#include "ReportPages.h"
#include "TPad.h"
#include "TROOT.h"
#include "TStyle.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A map with six decades of structure: a ring pattern over a smooth background.
void FillMap(TH2D& h, int seed)
{
    for (int i = 1; i <= h.GetNbinsX(); ++i)
        for (int j = 1; j <= h.GetNbinsY(); ++j) {
            double x = h.GetXaxis()->GetBinCenter(i), y = h.GetYaxis()->GetBinCenter(j);
            double r = std::hypot(x, y - 0.3 * seed / 50.0);
            double s = r < 1e-9 ? 1.0 : std::sin(12 * r) / (12 * r);
            h.SetBinContent(i, j, 1e6 * s * s + 1.0 + 0.1 * j);
        }
}

// Registered canvases: one per page, with `maps` maps of 100 x 100 (1, or the 2 x 2
// comparison layout with three maps).
std::vector<TCanvas*> MakeCanvases(int pages, bool comparison)
{
    std::vector<TCanvas*> canvases;
    for (int p = 0; p < pages; ++p) {
        std::string name = "bench_c" + std::to_string(p);
        auto* c = new TCanvas(name.c_str(), "benchmark page", 1024, 768);
        int pads = comparison ? 3 : 1;
        if (comparison)
            c->Divide(2, 2, 0.01, 0.01, 0);
        for (int k = 1; k <= pads; ++k) {
            c->cd(comparison ? k : 0);
            gPad->SetLogz();
            gPad->SetRightMargin(0.12);
            TH2D h("p_hist1D", "this", 100, -1, 1, 100, 0, 2);
            FillMap(h, p + k);
            h.SetContour(99);
            h.SetMinimum(1);
            h.DrawCopy("CONT4 Z");
        }
        canvases.push_back(c);
    }
    return canvases;
}

void RunReport(benchmark::State& state, bool comparison)
{
    gROOT->SetBatch(kTRUE);
    gErrorIgnoreLevel = kWarning; // no Info line per page
    gStyle->SetPalette(1);
    gStyle->SetOptStat(0);
    const int pages = static_cast<int>(state.range(0));
    std::vector<TCanvas*> canvases = MakeCanvases(pages, comparison);
    auto master = std::make_unique<TCanvas>("cmaster", "cmaster", 1024, 768);
    const std::string dir = ReportPages::makeScratchDirectory("rc_report_bench");
    const std::string pdf = dir + "/report.pdf";
    for (auto _ : state)
        ReportPages::writePdf(canvases, master.get(), pdf);
    state.counters["pages"] = pages;
    master.reset();
    for (TCanvas* c : canvases)
        delete c;
    ReportPages::removeScratchDirectory(dir);
}

void BM_ReportOneMapPerPage(benchmark::State& state)
{
    RunReport(state, false);
}
void BM_ReportComparisonPages(benchmark::State& state)
{
    RunReport(state, true);
}

} // namespace

BENCHMARK(BM_ReportOneMapPerPage)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportComparisonPages)->Arg(50)->Unit(benchmark::kMillisecond);
