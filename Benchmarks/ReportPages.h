// What the report benchmarks share: a scratch directory of their own, and the report's PDF as the
// report writer makes it (each canvas cloned under a header line into the master canvas and
// printed as one page of a multi-page PDF).
#ifndef KORVANE_BENCHMARKS_REPORTPAGES_H
#define KORVANE_BENCHMARKS_REPORTPAGES_H

#include "TCanvas.h"
#include "TLatex.h"
#include "TPad.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ReportPages {

//! A new directory under /tmp whose name starts with the stem; /tmp when none could be made.
inline std::string makeScratchDirectory(const std::string& stem)
{
    std::string name = "/tmp/" + stem + "_XXXXXX";
    return mkdtemp(&name[0]) ? name : "/tmp";
}

//! Removes a directory made by makeScratchDirectory, with what it holds.
inline void removeScratchDirectory(const std::string& dir)
{
    std::error_code ignored;
    if (dir != "/tmp")
        std::filesystem::remove_all(dir, ignored);
}

inline void writePdf(const std::vector<TCanvas*>& canvases, TCanvas* master, const std::string& pdf)
{
    master->Print((pdf + "[").c_str());
    for (TCanvas* c : canvases) {
        master->Clear();
        master->cd();
        auto* header = new TPad("headerpad", "headerpad", 0.05, 0.95, 0.95, 1.0, -1, -1, -2);
        header->Draw();
        header->cd();
        TLatex t;
        t.SetNDC();
        t.SetTextSize(0.4);
        t.DrawLatex(0.002, 0.1, (std::string(c->GetName()) + ":    " + c->GetTitle()).c_str());
        master->cd();
        auto* main = new TPad("main_pad", "main_pad", 0.05, 0.0, 0.95, 0.95, -1, -1, -2);
        main->Draw();
        main->cd();
        c->DrawClonePad();
        master->Print(pdf.c_str());
    }
    master->Print((pdf + "]").c_str());
}

} // namespace ReportPages

#endif // KORVANE_BENCHMARKS_REPORTPAGES_H
