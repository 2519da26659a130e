// Every draw option the program uses paints something into its frame (and a colour bar
// where "Z" asks for one); painted straight onto an image, no file involved.
#include "Painting/PadPaint.h"

#include "TBox.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TF2.h"
#include "TGraph.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLine.h"
#include "TList.h"
#include "TPaveText.h"
#include "TPolyMarker.h"
#include "TROOT.h"
#include "TStyle.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

namespace {

using Objects = std::vector<std::unique_ptr<TObject>>;

// A Gaussian about 100 high on a floor of 1. The floor keeps each bin above 0, so the same
// histogram can be drawn on a log y axis. The two middle bins, centred at -0.1 and 0.1, hold about
// 100.5. The caller takes ownership.
TH1D* Peak()
{
    auto* h = new TH1D("peak", "peak", 50, -5, 5);
    for (int i = 1; i <= 50; ++i)
        h->SetBinContent(i, 100 * std::exp(-0.5 * std::pow(h->GetBinCenter(i), 2)) + 1);
    return h;
}

// A round hill about 1000 high on a floor of 1, which keeps each cell positive for the log z
// cases: the middle cells hold about 996, the corner ones about 1.5. The caller takes ownership.
TH2D* Blob()
{
    auto* h = new TH2D("blob", "blob", 40, -2, 2, 40, -2, 2);
    for (int i = 1; i <= 40; ++i)
        for (int j = 1; j <= 40; ++j) {
            double x = h->GetXaxis()->GetBinCenter(i), y = h->GetYaxis()->GetBinCenter(j);
            h->SetBinContent(i, j, 1000 * std::exp(-(x * x + y * y)) + 1);
        }
    h->SetContour(50);
    return h;
}

// Nearly two periods of a sine, with x from 0 to 5.9 and y within -1 to 1, so it fits the 0 to 6
// by -1.2 to 1.2 frame that one case draws first. The caller takes ownership.
TGraph* Wave()
{
    auto* g = new TGraph(60);
    for (int i = 0; i < 60; ++i)
        g->SetPoint(i, 0.1 * i, std::sin(0.2 * i));
    g->SetMarkerStyle(21);
    return g;
}

struct DrawCase {
    const char* name;
    // Draws into the current pad and stores what it creates in the vector, because a pad does not
    // own objects that are merely drawn and they must live until the canvas has been painted.
    std::function<void(Objects&)> draw;
    // True when the option must also paint a colour bar to the right of the frame.
    bool palette = false;
};

// GoogleTest finds this function by argument lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawOption : public ::testing::TestWithParam<DrawCase> {
protected:
    void SetUp() override
    {
        gROOT->SetBatch(kTRUE);
        gStyle->SetPalette(1);
        // A statistics box would add ink that does not come from the draw option under test.
        gStyle->SetOptStat(0);
    }
    void TearDown() override
    {
        // Deleting a canvas takes it off the list, which is what ends this loop.
        while (gROOT->GetCanvasList()->GetSize() > 0)
            delete gROOT->GetCanvasList()->Last();
    }
};

// Share of pixels in the rectangle that are neither white nor the grey of a pad border.
double InkShare(cairo_surface_t* s, int x0, int y0, int x1, int y1)
{
    // Cairo may still hold back drawing; the flush makes the pixel memory current before it is
    // read directly.
    cairo_surface_flush(s);
    auto* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    long ink = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = *reinterpret_cast<uint32_t*>(d + y * stride + 4 * x) & 0xffffff;
            ++all;
            // Anything but pure white counts as ink, so the caller has to pick a rectangle clear
            // of borders and tick marks.
            ink += p != 0xffffff;
        }
    // An empty rectangle gives 0 instead of a division by zero.
    return all ? static_cast<double>(ink) / all : 0.0;
}

TEST_P(DrawOption, PaintsIntoTheFrame)
{
    const int W = 600, H = 400;
    TCanvas c("options", "options", W, H);
    // Colour 0 is white. Pad and frame both need it, since InkShare would take any other
    // background for ink.
    c.SetFillColor(0);
    c.SetFrameFillColor(0);
    // Declared after the canvas and so destroyed before it: each object leaves the pad's list
    // while that pad still exists.
    Objects objects;
    // The new canvas is the current pad, so gPad inside the case's function is c.
    GetParam().draw(objects);
    c.Update();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    Painting::PaintPadAlone(cr, &c, W, H);
    cairo_destroy(cr);
    // Inside the frame (10 % margins), away from its border and the tick marks.
    double frame = InkShare(s, static_cast<int>(0.14 * W), static_cast<int>(0.14 * H), static_cast<int>(0.86 * W),
                            static_cast<int>(0.86 * H));
    // The rectangle is about 432 x 288 pixels, so roughly 249 of them must be inked: a single thin
    // line is enough, an empty frame is not.
    EXPECT_GT(frame, 0.002) << GetParam().name << ": nothing painted in the frame";
    if (GetParam().palette) {
        // A strip within the colour bar, x from about 546 to 564 and y from 80 to 320. The bar is
        // a filled area, hence the high limit of 0.9.
        double bar = InkShare(s, static_cast<int>(0.91 * W), static_cast<int>(0.2 * H), static_cast<int>(0.94 * W),
                              static_cast<int>(0.8 * H));
        EXPECT_GT(bar, 0.9) << GetParam().name << ": no colour bar";
    }
    cairo_surface_destroy(s);
}

// Each entry creates its objects, draws them with one option and passes or fails alone; a trailing
// true also asks for the colour bar.
const DrawCase kCases[] = {
    {"TH1 outline", [](Objects& o) { o.emplace_back(Peak())->Draw(""); }},
    {"TH1 errors", [](Objects& o) { o.emplace_back(Peak())->Draw("E"); }},
    {"TH1 markers",
     [](Objects& o) {
         TH1D* h = Peak();
         h->SetMarkerStyle(20);
         o.emplace_back(h)->Draw("P");
     }},
    {"TH1 same on a frame",
     [](Objects& o) {
         // "same" draws on axes that are already there, so the frame has to come first. Its top of
         // 120 leaves room above the peak of about 100.
         gPad->DrawFrame(-5, 0, 5, 120, "");
         o.emplace_back(Peak())->Draw("same");
     }},
    {"TH1 ][ on log y",
     [](Objects& o) {
         // Possible because Peak adds 1 to each bin: none of them is 0 on the log axis.
         gPad->SetLogy();
         o.emplace_back(Peak())->Draw("][");
     }},
    {"TH2 COLZ", [](Objects& o) { o.emplace_back(Blob())->Draw("COLZ"); }, true},
    {"TH2 COLZ Z on log z",
     [](Objects& o) {
         gPad->SetLogz();
         o.emplace_back(Blob())->Draw("COLZ Z");
     },
     true},
    {"TH2 CONT4", [](Objects& o) { o.emplace_back(Blob())->Draw("CONT4"); }},
    {"TH2 CONT4 Z on log z",
     [](Objects& o) {
         gPad->SetLogz();
         o.emplace_back(Blob())->Draw("CONT4 Z");
     },
     true},
    {"TH2 SURF", [](Objects& o) { o.emplace_back(Blob())->Draw("SURF"); }},
    {"TH2 lego", [](Objects& o) { o.emplace_back(Blob())->Draw("lego"); }},
    {"TGraph AP", [](Objects& o) { o.emplace_back(Wave())->Draw("AP"); }},
    {"TGraph APL", [](Objects& o) { o.emplace_back(Wave())->Draw("APL"); }},
    {"TGraph L on a frame",
     [](Objects& o) {
         gPad->DrawFrame(0, -1.2, 6, 1.2, "");
         o.emplace_back(Wave())->Draw("L");
     }},
    {"TF1", [](Objects& o) { o.emplace_back(new TF1("f", "exp(-x*x*[0])", -3, 3))->Draw(""); }},
    {"TF1 pl same",
     [](Objects& o) {
         gPad->DrawFrame(-3, 0, 3, 1.2, "");
         auto* f = new TF1("g", "exp(-x*x)", -3, 3);
         o.emplace_back(f)->Draw("pl same");
     }},
    {"TF2 SURF",
     [](Objects& o) { o.emplace_back(new TF2("s", "exp(-x*x-y*y)", -2, 2, -2, 2))->Draw("SURF"); }},
    {"TLine, TBox, TLatex in user coordinates",
     [](Objects& o) {
         // Sets user coordinates from 0 to 10 on both axes, so the box, the line and the text
         // below all fall inside the rectangle that is measured.
         gPad->DrawFrame(0, 0, 10, 10, "");
         auto* box = new TBox(2, 2, 5, 5);
         box->SetFillColor(861);
         box->SetFillStyle(1001);
         o.emplace_back(box)->Draw();
         auto* line = new TLine(0, 8, 10, 8);
         line->SetLineColor(632);
         line->SetLineStyle(3);
         o.emplace_back(line)->Draw();
         auto* text = new TLatex(6, 3, "#alpha_{f}");
         text->SetTextSize(0.1);
         o.emplace_back(text)->Draw();
     }},
    {"TLegend and TPaveText",
     [](Objects& o) {
         TGraph* g = Wave();
         // The graph itself is never drawn, but the legend entry refers to it for its line and
         // marker, so it has to live until the painting is done.
         o.emplace_back(g);
         auto* legend = new TLegend(0.2, 0.2, 0.6, 0.5, "", "brNDC");
         legend->SetHeader(" layer #0");
         legend->AddEntry(g, " |R| ", "pl");
         o.emplace_back(legend)->Draw();
         auto* pave = new TPaveText(0.6, 0.6, 0.85, 0.85, "brNDC");
         pave->AddText("Iteration 10 strategy 0");
         pave->AddText("chi2 1.5\n");
         o.emplace_back(pave)->Draw();
     }},
    {"TPolyMarker same on a map",
     [](Objects& o) {
         o.emplace_back(Blob())->Draw("CONT4");
         auto* pm = new TPolyMarker();
         // The markers run from x = -1.9 to about 1.86 at y = 0.5, inside the map's range of -2 to
         // 2.
         for (int i = 0; i < 100; ++i)
             pm->SetNextPoint(-1.9 + 0.038 * i, 0.5);
         pm->SetMarkerStyle(20);
         o.emplace_back(pm)->Draw("same");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawOption, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             // GoogleTest allows only letters, digits and underscores here and
                             // needs each name to be unique. "TH1 ][ on log y" becomes
                             // TH1____on_log_y, so names of new cases must still differ after this
                             // replacement.
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

} // namespace

namespace {
// Paints one histogram with the given statistics option and returns the raw bytes of the picture,
// so two options can be compared with ==, which holds only when all bytes agree.
std::vector<unsigned char> PaintedWithOptStat(Int_t stat)
{
    // gStyle is shared by all tests in the process, so the old option is kept and put back at the
    // end.
    const Int_t old = gStyle->GetOptStat();
    gStyle->SetOptStat(stat);
    const int W = 400, H = 300;
    std::vector<unsigned char> pixels;
    {
        TCanvas c("stats", "stats", W, H);
        // Destroyed before the canvas, as it is declared after it; both are gone when the block
        // ends.
        std::unique_ptr<TH1D> h(Peak());
        h->SetStats(kTRUE);
        h->Draw("");
        c.Update();
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
        cairo_t* cr = cairo_create(s);
        Painting::PaintPadAlone(cr, &c, W, H);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        pixels.assign(d, d + cairo_image_surface_get_stride(s) * H);
        cairo_surface_destroy(s);
    }
    gStyle->SetOptStat(old);
    return pixels;
}
} // namespace

// In 1111 the digits, read from the right, switch on name, entries, mean and RMS. Read the same
// way, a plain 1 would show the name alone, but it is taken as 1111.
TEST(StatisticsBox, AnOptionOfOneReadsAsNameEntriesMeanAndRms)
{
    gROOT->SetBatch(kTRUE);
    const std::vector<unsigned char> one = PaintedWithOptStat(1);
    EXPECT_TRUE(one == PaintedWithOptStat(1111));
    // Shows that the option does change the picture; without this the equality above would also
    // hold if no box were painted at all.
    EXPECT_FALSE(one == PaintedWithOptStat(11));
}
