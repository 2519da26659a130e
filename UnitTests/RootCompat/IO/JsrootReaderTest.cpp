// An independent reader judges the files: jsroot lists the keys (cycles and updates included),
// reads histogram contents and errors (a 1000 x 1000 map among them), graph points and the
// entries of a 10000-entry tree, and draws a canvas of maps, spectra and annotations to SVG.
#include "JsrootCheck.h"
#include "TList.h"

#include "TBox.h"
#include "TCanvas.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH2D.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLine.h"
#include "TPaveText.h"
#include "TROOT.h"
#include "TTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using JsrootCheck::Array;
using JsrootCheck::List;
using JsrootCheck::Number;
using JsrootCheck::Object;
using JsrootCheck::Quote;

namespace {

// Builds a JSON list of [cell, content] or [cell, content, error] from the histogram in memory.
// These are the values the reader has to find in the file, so call it while the histogram still
// holds what was written.
std::string Cells(const TH1& h, const std::vector<int>& cells, bool errors)
{
    std::vector<std::string> out;
    for (int c : cells) {
        std::string e = "[" + std::to_string(c) + "," + Number(h.GetBinContent(c));
        if (errors)
            e += "," + Number(h.GetBinError(c));
        out.push_back(e + "]");
    }
    return List(out);
}

} // namespace

TEST(JsrootReaderTest, ReadsHistogramsTreesAndCanvasesAsWritten)
{
    // Batch mode keeps the canvas below from needing a display.
    gROOT->SetBatch(kTRUE);
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/jsroot_check_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // Collects one JSON description per file; the reader gets them all in a single run at the end.
    std::vector<std::string> files;

    // Histograms and a graph, then an update that adds cycles and keys.
    const std::string hists = dir + "/hists.root";
    // Uneven edges, one bin only 0.001 wide, so that the bin limits have to survive the round trip
    // exactly.
    const Double_t edges[] = {-2.0, -0.5, 0.0, 1e-3, 4.0};
    TH1D spectrum("spectrum", "a spectrum;#alpha_{f};counts", 4, edges);
    spectrum.Sumw2();
    // Values run from -2.5 to 4.13. The first three fall below -2 and the last one above 4, so
    // underflow and overflow hold content too.
    for (int i = 0; i < 40; ++i)
        spectrum.Fill(-2.5 + 0.17 * i, 0.5 + i);
    TH1F floats("floats", "floats", 10, 0, 1);
    floats.Fill(0.35, 0.25);
    TH2D big("big", "big map;#phi_{f};#alpha_{f}", 1000, 0, 1, 1000, -1, 1);
    // A smooth peak at cell (500, 300) plus a term in 1/j, so neighbouring rows differ and a
    // mix-up of x and y would show.
    for (int i = 1; i <= 1000; ++i)
        for (int j = 1; j <= 1000; ++j)
            big.SetBinContent(i, j, std::exp(-1e-5 * ((i - 500) * (i - 500) + (j - 300) * (j - 300))) * 1e4 + 1.0 / j);
    std::vector<double> gx = {0, 1, 2.5, 3}, gy = {1e-6, 0.5, 10, -1};
    TGraph graph(4, gx.data(), gy.data());
    graph.SetName("graph");
    graph.SetTitle("a graph");
    {
        TFile f(hists.c_str(), "RECREATE", "histograms", 1);
        spectrum.Write();
        floats.Write();
        big.Write();
        f.Close();
    }
    // Changed after the first write, so cycles 1 and 2 hold different contents. The check on
    // "spectrum;2" takes its expected cells from memory and must find 99.5.
    spectrum.SetBinContent(2, 99.5);
    {
        TFile f(hists.c_str(), "UPDATE");
        // A plain write adds cycle 2 and keeps cycle 1 in the file.
        spectrum.Write();
        graph.Write();
        // Overwriting replaces the old key instead, so floats stays at cycle 1 but moves to the
        // end of the key list.
        floats.Write("floats", TObject::kOverwrite);
        f.Close();
    }
    // Cells in one row of the big map: 1000 bins plus underflow and overflow. A cell number is
    // then i + j * bx.
    const int bx = 1002;
    // The expected keys are in file order. For the big map the sampled cells include both corners
    // of the numbering, 0 and bx * bx - 1, the first and last real bins, and the peak at 500 + 300
    // * bx. Graph points are given as index, x and y.
    files.push_back(Object()
                        .Add("path", Quote(hists))
                        .Add("keys", "[\"spectrum;1 TH1D\",\"big;1 TH2D\",\"spectrum;2 TH1D\",\"graph;1 TGraph\","
                                     "\"floats;1 TH1F\"]")
                        .Add("histograms",
                             List({Object()
                                       .Add("key", Quote("spectrum;2"))
                                       .Add("class", Quote("TH1D"))
                                       .Add("title", Quote("a spectrum"))
                                       .Add("xtitle", Quote("#alpha_{f}"))
                                       .Add("ncells", "6")
                                       .Add("xbins", Array({-2.0, -0.5, 0.0, 1e-3, 4.0}))
                                       .Add("cells", Cells(spectrum, {0, 1, 2, 3, 4, 5}, true))
                                       .Json(),
                                   Object()
                                       .Add("key", Quote("floats"))
                                       .Add("class", Quote("TH1F"))
                                       .Add("cells", Cells(floats, {4, 5}, false))
                                       .Json(),
                                   Object()
                                       .Add("key", Quote("big"))
                                       .Add("class", Quote("TH2D"))
                                       .Add("xtitle", Quote("#phi_{f}"))
                                       .Add("ncells", std::to_string(bx * bx))
                                       .Add("nbinsx", "1000")
                                       .Add("cells", Cells(big, {0, 1 + bx, 500 + 300 * bx, 1000 + 1000 * bx, 77 + 911 * bx,
                                                                 bx * bx - 1},
                                                           false))
                                       .Json(),
                                   Object()
                                       .Add("key", Quote("graph"))
                                       .Add("class", Quote("TGraph"))
                                       .Add("title", Quote("a graph"))
                                       .Add("points", "[[0,0,1e-06],[2,2.5,10],[3,3,-1]]")
                                       .Json()}))
                        .Json());

    // A tree of plain numbers, in many baskets.
    const std::string leaves = dir + "/leaves.root";
    // Expected values for a few entries only; the total of 10000 is checked separately.
    std::vector<std::string> samples;
    {
        TFile f(leaves.c_str(), "RECREATE", "", 1);
        TTree* tree = new TTree("mytree", "Oh, my data", 99);
        Double_t intens = 0;
        Int_t nev = 0;
        // The branches keep the addresses of these locals, so each Fill stores what they hold at
        // that moment. With 32000 bytes per basket, 80000 bytes of doubles and 40000 bytes of
        // integers cannot fit in one basket each.
        tree->Branch("intens1", &intens, "intens1/D", 32000);
        tree->Branch("nev", &nev, "nev/I", 32000);
        for (int i = 0; i < 10000; ++i) {
            // Most square roots are not whole numbers, so these doubles use their full precision.
            intens = std::sqrt(i) * 1e3;
            nev = i;
            tree->Fill();
            // 9999 is 9 * 1111, so this picks ten entries from the first to the last, spread over
            // the baskets.
            if (i % 1111 == 0 || i == 9999)
                samples.push_back(Object()
                                      .Add("entry", std::to_string(i))
                                      .Add("values", Object().Add("intens1", Number(intens)).Add("nev", std::to_string(i)).Json())
                                      .Json());
        }
        tree->Write();
        f.Close();
    }
    files.push_back(JsrootCheck::TreeFile(leaves,
            "[\"mytree;1 TTree\"]", "mytree", 10000, "[\"intens1\",\"nev\"]", samples));

    // A tree that grew by one entry in each of 40 sessions, written over its key every time, in a
    // file whose records reuse the space of those they replaced.
    const std::string sessions = dir + "/sessions.root";
    std::vector<std::string> grown;
    for (int i = 0; i < 40; ++i) {
        // The first session creates the file and the others reopen it, so every later entry is
        // added to a tree read back from disk.
        TFile f(sessions.c_str(), i == 0 ? "RECREATE" : "UPDATE", "", 1);
        Double_t value = 0;
        Int_t index = 0;
        // Null in the first session, when the file is still empty; that selects the branch which
        // creates the tree.
        TTree* tree = dynamic_cast<TTree*>(f.Get("grown"));
        if (tree) {
            // The locals are new in every session, so a tree read from the file must be pointed at
            // them before Fill.
            tree->SetBranchAddress("value", &value);
            tree->SetBranchAddress("index", &index);
        } else {
            tree = new TTree("grown", "one entry a session", 99);
            tree->Branch("value", &value, "value/D", 32000);
            tree->Branch("index", &index, "index/I", 32000);
            // Written once and never touched again. It must still be readable after 39 later
            // sessions have replaced the tree next to it.
            spectrum.Write();
        }
        // Runs from -7 in session 0 to 51.5 in session 39, so entry number and value both identify
        // the session.
        value = 1.5 * i - 7;
        index = i;
        tree->Fill();
        // Overwriting leaves a single key with cycle 1 however many sessions ran; a plain write
        // would leave a new cycle each time.
        tree->Write("grown", TObject::kOverwrite);
        f.Close();
        // Samples entries 0, 13, 26 and 39.
        if (i % 13 == 0 || i == 39)
            grown.push_back(Object()
                                .Add("entry", std::to_string(i))
                                .Add("values", Object().Add("value", Number(value)).Add("index", std::to_string(i)).Json())
                                .Json());
    }
    files.push_back(JsrootCheck::TreeFile(sessions,
            "[\"spectrum;1 TH1D\",\"grown;1 TTree\"]", "grown", 40, "[\"value\",\"index\"]", grown));

    // A canvas of four pads: two maps with colour bars, a spectrum with a legend, annotations.
    const std::string canvas = dir + "/canvas.root";
    {
        TCanvas c("c_four", "four pads", 1024, 768);
        // Makes four pads, numbered from 1. Draw goes to the current pad, so each group below
        // starts with its own cd.
        c.Divide(2, 2);
        c.cd(1);
        // A logarithmic colour scale needs positive contents; the smallest cell of the first map
        // is 1 + 1 * 1 = 2.
        gPad->SetLogz(1);
        TH2D* m1 = new TH2D("m1", "first map", 20, 0, 1, 20, 0, 1);
        TH2D* m2 = new TH2D("m2", "second map", 30, -1, 1, 10, 0, 2);
        for (int i = 1; i <= 20; ++i)
            for (int j = 1; j <= 20; ++j) {
                m1->SetBinContent(i, j, 1.0 + i * j);
                // The second map has only 10 rows, so j % 10 + 1 visits each row twice and the
                // later value stays: row 2 gets j = 1, then j = 11. Columns 21 to 30 stay empty.
                m2->SetBinContent(i, j % 10 + 1, 0.5 * i + j);
            }
        // The pads own what is drawn in them.
        for (TObject* o : std::vector<TObject*>{m1, m2})
            o->SetBit(TObject::kCanDelete);
        m1->Draw("COLZ");
        c.cd(2);
        // The Z asks for a colour bar, as it does in "COLZ", which is why two palettes are
        // expected in the check.
        m2->Draw("CONT4 Z");
        c.cd(3);
        TH1D* h = new TH1D("h", "spectrum", 20, 0, 20);
        h->Fill(3.5, 10);
        h->SetBit(TObject::kCanDelete);
        h->Draw();
        TLegend* legend = new TLegend(0.5, 0.6, 0.85, 0.85, "", "brNDC");
        // The entry refers to the histogram itself, which is drawn in the same pad and so is owned
        // there too.
        legend->AddEntry(h, " |R| ", "lp");
        legend->SetBit(TObject::kCanDelete);
        legend->Draw();
        c.cd(4);
        TGraph* g = new TGraph(4, gx.data(), gy.data());
        TPaveText* pave = new TPaveText(0.05, 0.1, 0.95, 0.8, "br");
        pave->AddText("Iteration 10 strategy 0");
        TLatex* text = new TLatex(0.2, 0.9, "#sigma: 1   H: 0.2");
        // Places the text in fractions of the pad; otherwise 0.2 and 0.9 would be read in the
        // coordinates of the graph's axes.
        text->SetNDC();
        TLine* line = new TLine(0.5, 0, 0.5, 1);
        TBox* box = new TBox(0.1, 0.1, 0.2, 0.2);
        for (TObject* o : std::vector<TObject*>{g, pave, text, line, box})
            o->SetBit(TObject::kCanDelete);
        // The graph has to be drawn first: the 'a' in its option clears the pad, which would
        // delete the other objects if they were already there.
        g->Draw("apl");
        pave->Draw();
        text->Draw();
        line->Draw();
        box->Draw();
        // The canvas is written while it and everything drawn in it still exist; they go away at
        // the end of this block.
        TFile f(canvas.c_str(), "RECREATE");
        c.Write();
        f.Close();
    }
    // Four pads from the division and two palettes, one for each map.
    files.push_back(Object()
                        .Add("path", Quote(canvas))
                        .Add("keys", "[\"c_four;1 TCanvas\"]")
                        .Add("canvases", List({Object().Add("key", Quote("c_four")).Add("pads", "4").Add("palettes", "2").Json()}))
                        .Json());

    // A file with no object at all.
    const std::string empty = dir + "/empty.root";
    {
        // Opened and closed without a write, so the reader must accept a file whose key list is
        // empty.
        TFile f(empty.c_str(), "RECREATE");
        f.Close();
    }
    files.push_back(Object().Add("path", Quote(empty)).Add("keys", "[]").Json());

    // Runs after all files have been closed, since the reader opens them from disk; the directory
    // can be removed only after that.
    JsrootCheck::Run(dir, files);
    std::system(("rm -rf " + dir).c_str());
}
