// The report's two files timed side by side in one run: 20 registered canvases (the comparison
// layout: three 100 x 100 maps and a spectrum on a 2 x 2 canvas) written as the multi-page PDF
// (each canvas cloned under a header into the master canvas and printed as one page) and as the
// ROOT file (each canvas written under its name, compressed at level 1). Target: the ROOT file
// takes less time than the PDF.
#include "TCanvas.h"
#include "TError.h"
#include "TFile.h"
#include "TH1D.h"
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

const int kCanvases = 20;

std::vector<TCanvas*> MakeCanvases()
{
    gROOT->SetBatch(kTRUE);
    gErrorIgnoreLevel = kWarning;
    gStyle->SetPalette(1);
    gStyle->SetOptStat(0);
    std::vector<TCanvas*> canvases;
    for (int p = 0; p < kCanvases; ++p) {
        auto* c = new TCanvas(("bench_root_c" + std::to_string(p)).c_str(), "benchmark page", 1024, 768);
        c->Divide(2, 2, 0.01, 0.01, 0);
        for (int k = 1; k <= 3; ++k) {
            c->cd(k);
            gPad->SetLogz();
            TH2D h("p_hist1D", "this", 100, -1, 1, 100, 0, 2);
            for (int i = 1; i <= 100; ++i)
                for (int j = 1; j <= 100; ++j) {
                    double r = std::hypot(h.GetXaxis()->GetBinCenter(i), h.GetYaxis()->GetBinCenter(j) - 0.01 * p);
                    double s = r < 1e-9 ? 1.0 : std::sin(12 * r) / (12 * r);
                    h.SetBinContent(i, j, 1e6 * s * s + 1.0 + 0.1 * j * k);
                }
            h.SetContour(99);
            h.SetMinimum(1);
            h.DrawCopy("CONT4 Z");
        }
        c->cd(4);
        TH1D d("difference", "difference", 40, -20, 20);
        for (int i = 0; i < 10000; ++i)
            d.Fill(-15 + std::sin(i) * 0.5);
        d.DrawCopy();
        canvases.push_back(c);
    }
    return canvases;
}

const std::vector<TCanvas*>& Canvases()
{
    static const std::vector<TCanvas*> canvases = MakeCanvases();
    return canvases;
}

void BM_ReportPdf(benchmark::State& state)
{
    const std::vector<TCanvas*>& canvases = Canvases();
    auto master = std::make_unique<TCanvas>("cmaster", "cmaster", 1024, 768);
    const std::string dir = ReportPages::makeScratchDirectory("rc_report_root_bench");
    const std::string pdf = dir + "/report.pdf";
    for (auto _ : state) {
        ReportPages::writePdf(canvases, master.get(), pdf);
    }
    state.counters["canvases"] = kCanvases;
    master.reset();
    ReportPages::removeScratchDirectory(dir);
}

void BM_ReportRootFile(benchmark::State& state)
{
    const std::vector<TCanvas*>& canvases = Canvases();
    const std::string dir = ReportPages::makeScratchDirectory("rc_report_root_bench");
    const std::string root = dir + "/report.root";
    for (auto _ : state) {
        TFile file(root.c_str(), "RECREATE", "", 1);
        for (TCanvas* c : canvases)
            file.WriteTObject(c, c->GetName());
        file.Close();
    }
    state.counters["canvases"] = kCanvases;
    ReportPages::removeScratchDirectory(dir);
}

} // namespace

BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportRootFile)->Unit(benchmark::kMillisecond);
