// rc_gallery: one canvas per draw option the program uses, written into one multi-page PDF
// (rc_gallery.pdf) and one PNG per canvas, for reviewing how RootCompat draws. The data are
// synthetic but physical: a cylinder form factor under grazing incidence, Fresnel curves,
// rough-surface profiles, Gaussian peaks.
//
// Usage: rc_gallery [output-directory]   (default: the working directory)
#include "TBox.h"
#include "TCanvas.h"
#include "TColor.h"
#include "TError.h"
#include "TF1.h"
#include "TF2.h"
#include "TGraph.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLine.h"
#include "TList.h"
#include "TPaveText.h"
#include "TPolyMarker.h"
#include "TROOT.h"
#include "TRandom3.h"
#include "TStyle.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Degrees to radians; the maps, scans and trigonometric calls work in radians, while most
// constants in the code are written in degrees.
const double kDeg = M_PI / 180.0;

// |F|^2 of a cylinder (radius R, height H, nm) for q in 1/nm, the square of
// 2 pi R^2 H J1(q_par R)/(q_par R) sinc(q_z H / 2).
double CylinderIntensity(double qpar, double qz, double R = 5.0, double H = 5.0)
{
    // Both factors are even in their argument, so using |a| changes nothing and keeps
    // std::cyl_bessel_j in its domain, x >= 0. Near zero the limits J1(a)/a = 0.5 and sin(b)/b = 1
    // replace a 0/0. At q = 0 with the default sizes f is therefore pi R^2 H = 392.7, the
    // cylinder's volume, and the result about 154,000.
    double a = qpar * R;
    double radial = std::fabs(a) < 1e-8 ? 0.5 : std::cyl_bessel_j(1, std::fabs(a)) / std::fabs(a);
    double b = 0.5 * qz * H;
    double axial = std::fabs(b) < 1e-8 ? 1.0 : std::sin(b) / b;
    double f = 2 * M_PI * R * R * H * radial * axial;
    return f * f;
}

// A GISAXS-like map over phi_f and alpha_f (radians): the cylinder intensity for a beam of
// 0.1 nm at 0.2 degrees incidence, with the Yoneda enhancement near the critical angle.
TH2D* DetectorMap(const char* name, int n, double scale, double noise, TRandom3& rng)
{
    // Wave number for the 0.1 nm wavelength, 62.8 per nm, then the incidence angle and the angle
    // at which the enhancement peaks.
    const double k = 2 * M_PI / 0.1, ai = 0.2 * kDeg, ac = 0.15 * kDeg;
    std::vector<double> phi(n + 1), alpha(n + 1);
    for (int i = 0; i <= n; ++i) {
        // Edges sit half a step outside the grid points, so bin centres land on them: with n = 100
        // the phi centres run from -1 to +1 degree inclusive in steps of 2/99, and the alpha
        // centres from 0 to 2 degrees. n must be at least 2, since n - 1 divides.
        phi[i] = (-1.0 + 2.0 * (i - 0.5) / (n - 1)) * kDeg;
        alpha[i] = (2.0 * (i - 0.5) / (n - 1)) * kDeg;
    }
    auto* h = new TH2D(name, name, n, phi.data(), n, alpha.data());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double pf = 0.5 * (phi[i] + phi[i + 1]), af = 0.5 * (alpha[j] + alpha[j + 1]);
            // Momentum transfer in 1/nm, outgoing minus incoming wave vector. The incoming beam
            // has no y component and points down, which is why the two sines add in qz.
            double qy = k * std::cos(af) * std::sin(pf);
            double qx = k * (std::cos(af) * std::cos(pf) - std::cos(ai));
            double qz = k * (std::sin(af) + std::sin(ai));
            // The enhancement is a Gaussian bump on a base of 1, reaching 3 at af = ac. The lowest
            // row has its centre at af = 0 and gets t = 0, so it is empty, and callers that plot
            // on log z must expect zero bins there.
            double t = af > 0 ? 1.0 + 2.0 * std::exp(-std::pow((af - ac) / (0.04 * kDeg), 2)) : 0.0;
            double v = scale * t * CylinderIntensity(std::hypot(qx, qy), qz);
            // The noise grows with the square root of the intensity and is cut off at zero. With
            // noise 0 no random number is drawn, so a noiseless map leaves the generator's
            // sequence as it was.
            if (noise > 0)
                v = std::max(0.0, v + noise * std::sqrt(v) * rng.Gaus(0, 1));
            h->SetBinContent(i + 1, j + 1, v);
        }
    h->GetXaxis()->SetTitle("#phi_{f}");
    h->GetYaxis()->SetTitle("#alpha_{f}");
    h->SetStats(false);
    // The histogram belongs to the caller. It may be deleted once DrawCopy has put a copy in the
    // pad, but after a plain Draw it has to live until the page is printed.
    return h;
}

// The pages of the PDF and the PNG files.
class Gallery {
public:
    // Opens the PDF: the suffix "[" makes Print start a multi-page file without adding a page. The
    // small master canvas serves just for this and for the closing call, so it is never a page
    // itself. An empty directory stays empty and gives relative file names; "out" becomes "out/".
    explicit Gallery(std::string dir) : m_dir(std::move(dir))
    {
        if (!m_dir.empty() && m_dir.back() != '/')
            m_dir += '/';
        m_pdf = m_dir + "rc_gallery.pdf";
        m_master = new TCanvas("gallery_master", "gallery", 100, 100);
        m_master->Print((m_pdf + "[").c_str());
    }
    // The suffix "]" ends the file without adding a page. The PDF is complete only after this has
    // run, so the object must be destroyed normally, not skipped by an early exit.
    ~Gallery() { m_master->Print((m_pdf + "]").c_str()); }

    // Adds the canvas as a page and as <n>_<name>.png.
    void Page(TCanvas* c)
    {
        // Counting first makes the numbers start at 1. The PNG name is built from this number
        // alone, as in rc_gallery_01.png, so canvases that share a name do not overwrite each
        // other's file, and inserting a page renames the PNGs after it.
        ++m_pages;
        c->Update();
        c->Print(m_pdf.c_str());
        char png[64];
        std::snprintf(png, sizeof png, "rc_gallery_%02d.png", m_pages);
        c->Print((m_dir + png).c_str());
    }

private:
    std::string m_dir, m_pdf;
    TCanvas* m_master;
    int m_pages = 0;
};

// Comparison picture of two maps: log z filled contours, their relative difference and the
// spectrum of log10 |difference|, as the comparison tests draw it.
TCanvas* ComparisonCanvas(TH2D* data, TH2D* reference)
{
    // Both maps need the same binning, because they are compared by bin index. The function also
    // changes the caller's histograms: contour count, minimum and title are set on them directly,
    // so a page showing one of them through Draw has to be printed before this call.
    auto* c = new TCanvas("TestIsGISAXS1_c1", "ex-1: cylinders in DWBA", 1024, 768);
    c->Divide(2, 2, 0.01, 0.01, 0);
    for (int k = 1; k <= 2; ++k) {
        c->cd(k);
        gPad->SetLogz();
        gPad->SetRightMargin(0.12);
        TH2D* h = k == 1 ? data : reference;
        h->SetContour(99);
        // A log scale needs a positive lower end; the empty lowest row of a detector map falls
        // below it.
        h->SetMinimum(1);
        h->SetTitle(k == 1 ? "this" : "isgi");
        h->DrawCopy("CONT4 Z");
    }
    c->cd(3);
    gPad->SetRightMargin(0.12);
    // Cloning takes over the binning and also the title, contours and minimum of 1 set above, so
    // the range and title are set again below before drawing.
    auto* diff = static_cast<TH2D*>(data->Clone("diff"));
    auto* spectrum = new TH1D("difference", "Difference spectra", 40, -20, 20);
    spectrum->GetXaxis()->SetTitle("log10( (we-isgi)/isgi )");
    for (int i = 1; i <= data->GetNbinsX(); ++i)
        for (int j = 1; j <= data->GetNbinsY(); ++j) {
            double l = data->GetBinContent(i, j), r = reference->GetBinContent(i, j);
            // An empty reference bin would divide by zero and counts as no difference.
            double rel = r != 0 ? (l - r) / r : 0;
            diff->SetBinContent(i, j, 100 * rel);
            // Equal bins have no logarithm, so they are filled at -21, below the axis start of
            // -20, and end up in the underflow. A relative difference of 0.01 is filled at -2.
            spectrum->Fill(rel == 0 ? -21 : std::log10(std::fabs(rel)));
        }
    // The map holds percent and the limits work out to -1 and +1, so the colour scale spans a
    // relative difference of 0.01 either way.
    diff->SetMinimum(-1e-4 * 1e4);
    diff->SetMaximum(1e-4 * 1e4);
    diff->SetContour(99);
    diff->SetTitle("2D Difference map");
    diff->DrawCopy("CONT4 Z");
    c->cd(4);
    gPad->SetRightMargin(0.115);
    gPad->SetLeftMargin(0.115);
    // Switches on the full statistics box, including underflow and overflow, which shows how many
    // bins were equal. This is a global setting that must still hold when the canvas is painted,
    // so it is not restored here; main turns it off again after printing.
    gStyle->SetOptStat(111111);
    spectrum->SetStats(true);
    spectrum->SetMinimum(1);
    spectrum->DrawCopy();
    // The pads hold their own copies from DrawCopy, so the working histograms can go.
    delete diff;
    delete spectrum;
    return c;
}

// The layer sketch of a three-layer sample, drawn as the multilayer sketch draws it: a frame,
// one filled box per layer, the material's name beside it, dotted red interface lines.
void MultilayerSketch()
{
    // Each layer spans z to z + thickness. The outer two have no thickness of their own and are
    // given 0.3 b below, just to be visible. Here b = 10, so the boxes cover 0 to 3, -10 to 0 and
    // -13 to -10, inside a frame from -20 to 10.
    const double z[3] = {0.0, -10.0, -10.0}, thickness[3] = {0.0, 10.0, 0.0};
    const char* names[3] = {"air", "layer", "substrate0"};
    const int colors[3] = {800, 861, 871};
    double b = std::fabs(z[2] - z[0]);
    // Everything is drawn into the current pad, so the caller has to select one first.
    TH1F* frame = gPad->DrawFrame(-b, -2 * b, b, b, "");
    frame->GetXaxis()->SetTitle("X, [nm]");
    frame->GetYaxis()->SetTitle("Y, [nm]");
    frame->GetYaxis()->SetTitleOffset(1.4);
    // These locals are templates: DrawBox, DrawLatex and DrawLine each add a new object to the pad
    // with the attributes set at that moment. That is why the fill colour can change in the loop
    // and the locals can go out of scope afterwards.
    TBox box;
    box.SetFillStyle(1001);
    TLatex text;
    text.SetTextAlign(12);
    text.SetTextSize(0.04);
    TLine line;
    line.SetLineColor(632);
    line.SetLineStyle(3);
    line.SetLineWidth(1);
    for (int i = 0; i < 3; ++i) {
        double y1 = z[i], y2 = z[i] + thickness[i];
        if (i == 0)
            y2 = y1 + 0.3 * b;
        if (i == 2) {
            y2 = z[i];
            y1 = z[i] - 0.3 * b;
        }
        box.SetFillColor(colors[i]);
        // The box is inset by 0.01 b at top and bottom, which leaves a gap for the interface line.
        box.DrawBox(-b / 2, y1 + 0.01 * b, b / 2, y2 - 0.01 * b);
        text.DrawLatex(b / 2 + 0.01 * b, 0.5 * (y1 + y2), names[i]);
        // Three layers have two interfaces, at the lower edges of the first two boxes: y = 0 and y
        // = -10.
        if (i < 2)
            line.DrawLine(-b / 2, y1, b / 2, y1);
    }
    gPad->Update();
}

// A scan along phi_f at one alpha_f, as a 1D histogram.
TH1D* Scan(const char* name, const char* title, double scale, double noise, TRandom3& rng)
{
    const double k = 2 * M_PI / 0.1, ai = 0.2 * kDeg, af = 0.3 * kDeg;
    auto* h = new TH1D(name, title, 100, -1.0 * kDeg, 1.0 * kDeg);
    for (int i = 1; i <= 100; ++i) {
        double pf = h->GetBinCenter(i);
        double qy = k * std::cos(af) * std::sin(pf), qz = k * (std::sin(af) + std::sin(ai));
        // The constant 10 is a background that fills the minima of the form factor. Unlike in
        // DetectorMap, the noise below is relative to the value, and the floor of 1 keeps the bins
        // positive for a log axis and for use as a divisor.
        double v = scale * CylinderIntensity(std::fabs(qy), qz) + 10.0;
        if (noise > 0)
            v = std::max(1.0, v * (1 + noise * rng.Gaus(0, 1)));
        h->SetBinContent(i, v);
    }
    h->GetXaxis()->SetTitle("#phi_{f}");
    return h;
}

// The Scattering style the program installs when it runs with graphics.
void ScatteringStyle()
{
    // The settings take effect in two steps: SetStyle looks the style up by name and makes it the
    // current gStyle, then ForceStyle makes existing histograms and other objects take its
    // attributes too. Whatever was set on the previous gStyle, such as the palette, is not carried
    // over, so main sets it again after this call.
    auto* s = new TStyle("Scattering", "Scattering style");
    s->SetFrameBorderMode(0);
    s->SetFrameFillColor(0);
    s->SetCanvasBorderMode(0);
    s->SetCanvasColor(0);
    s->SetPadBorderMode(0);
    s->SetPadColor(0);
    s->SetStatColor(0);
    s->SetPaperSize(20, 26);
    s->SetPadTopMargin(0.1);
    s->SetPadRightMargin(0.1);
    s->SetPadBottomMargin(0.1);
    s->SetPadLeftMargin(0.1);
    s->SetTextFont(42);
    s->SetTextSize(0.05);
    s->SetLabelFont(42, "x");
    s->SetTitleFont(42, "x");
    s->SetLabelFont(42, "y");
    s->SetTitleFont(42, "y");
    s->SetLabelFont(42, "z");
    s->SetTitleFont(42, "z");
    s->SetLabelSize(0.05, "x");
    s->SetTitleSize(0.05, "x");
    s->SetLabelSize(0.05, "y");
    s->SetTitleSize(0.05, "y");
    s->SetLabelSize(0.04, "z");
    s->SetTitleSize(0.05, "z");
    s->SetMarkerStyle(20);
    s->SetMarkerSize(0.2);
    s->SetHistLineWidth(2);
    s->SetLineStyleString(2, "[12 12]");
    s->SetFuncWidth(1);
    s->SetOptTitle(1);
    s->SetOptStat(1);
    s->SetOptFit(0);
    s->SetPadTickX(1);
    s->SetPadTickY(1);
    gROOT->SetStyle("Scattering");
    gROOT->ForceStyle();
}

// The fit-results canvas: data and simulated scans on log y with a legend, their ratio below.
TCanvas* FitResults(TRandom3& rng)
{
    // The canvas has two columns: pass i draws the scans in pad i + 1 and their ratio in pad i +
    // 3, directly below. The second pass doubles the intensity scale.
    auto* c = new TCanvas("c2", "Korvane fit results", 800, 600);
    c->Divide(2, 2, 0.01, 0.01, 0);
    auto* legend = new TLegend(0.5, 0.6, 0.85, 0.85, "", "brNDC");
    legend->SetBorderSize(1);
    legend->SetFillStyle(0);
    auto* legend2 = new TLegend(0.5, 0.6, 0.85, 0.85, "", "brNDC");
    legend2->SetBorderSize(1);
    legend2->SetFillStyle(0);
    for (int i = 0; i < 2; ++i) {
        c->cd(i + 1);
        TH1D* real = Scan("real", "Korvane_real", 1e-3 * (i + 1), 0.1, rng);
        TH1D* simul = Scan("simul", "Korvane_simul", 1e-3 * (i + 1), 0.0, rng);
        // Attributes have to be set before DrawCopy, since the copy keeps those of that moment.
        real->SetLineColor(600);
        gPad->SetLogy(1);
        real->DrawCopy("");
        simul->DrawCopy("same");
        if (i == 0) {
            // The legend refers to the histograms themselves, not to the drawn copies, so those of
            // the first pass must stay alive until the canvas is printed. The same legend also
            // serves the second column, whose curves have the same look.
            legend->AddEntry(real, "Korvane data", "lp");
            legend->AddEntry(simul, "Korvane simul", "lp");
        }
        c->cd(i + 3);
        auto* ratio = static_cast<TH1D*>(simul->Clone("ratio"));
        // Simulation over data, bin by bin. Scan keeps noisy data at 1 or more, so the divisor is
        // never zero.
        ratio->Divide(real);
        ratio->SetTitle("Korvane_real_simul_ratio");
        ratio->DrawCopy("");
        if (i == 0)
            legend2->AddEntry(ratio, "Korvane simul/real", "lp");
    }
    c->cd(1);
    legend->Draw("");
    c->cd(2);
    legend->Draw("");
    c->cd(3);
    legend2->Draw("");
    c->cd(4);
    legend2->Draw("");
    c->Update();
    return c;
}

} // namespace

// Builds the pages one after another in numbered sections, each making a canvas, filling it and
// handing it to Gallery::Page, which prints it at once. The sections share the random generator,
// the global style and, in the first two, the map, so their order matters. Section 13 gives two
// pages, so from section 14 on the PNG number is one higher than the section number, and the last
// file is rc_gallery_20.png.
int main(int argc, char** argv)
{
    // Batch mode has to be set before the first canvas is created, so that no window is opened.
    gROOT->SetBatch(kTRUE);
    std::string dir = argc > 1 ? argv[1] : ".";
    // The fixed seed makes runs repeatable. Since the sections draw from one sequence, adding or
    // removing a noisy picture changes the noise in those after it.
    TRandom3 rng(4357);
    // Declared in main's own scope so that its destructor, which closes the PDF, runs after the
    // last page.
    Gallery gallery(dir);

    // 1. A detector map, COLZ on log z with a wide right margin (off-specular maps).
    gStyle->SetPalette(1);
    gStyle->SetOptStat(0);
    TH2D* map = DetectorMap("intensity", 100, 1e-2, 0.0, rng);
    {
        auto* c = new TCanvas("c1", "COLZ on log z", 1024, 768);
        c->cd(0);
        gPad->SetLogz();
        gPad->SetRightMargin(0.2);
        map->SetContour(50);
        map->SetTitle("Cylinders on a substrate, #alpha_{i} = 0.2#circ, #lambda = 0.1 nm");
        // Draw puts the map itself in the pad, not a copy. The page must be printed before section
        // 2 changes the map's title, contours and minimum.
        map->Draw("colz");
        gallery.Page(c);
    }

    // 2. The comparison page of the report: CONT4 Z on log z, the difference, its spectrum.
    TH2D* noisy = DetectorMap("noisy", 100, 1e-2, 0.02, rng);
    TCanvas* comparison = ComparisonCanvas(map, noisy);
    gallery.Page(comparison);

    // 3. The report page of that canvas: a header line and the canvas cloned below it.
    {
        auto* master = new TCanvas("cmaster", "cmaster", 1024, 768);
        master->cd();
        // The header takes the top 5 percent of the canvas. Text size is relative to the pad's
        // height, so the 0.4 below comes to about 2 percent of the canvas.
        auto* header = new TPad("headerpad", "headerpad", 0.05, 0.95, 0.95, 1.0, -1, -1, -2);
        header->Draw();
        header->cd();
        TLatex t;
        t.SetNDC();
        t.SetTextSize(0.4);
        t.DrawLatex(0.002, 0.1, (std::string(comparison->GetName()) + ":    " + comparison->GetTitle()).c_str());
        // Without going back to the canvas, the second pad would be created inside the header pad.
        master->cd();
        auto* main_pad = new TPad("main_pad", "main_pad", 0.05, 0.0, 0.95, 0.95, -1, -1, -2);
        main_pad->Draw();
        main_pad->cd();
        // Clones the finished comparison canvas, with its four pads, into the current pad, so that
        // canvas must still exist here.
        comparison->DrawClonePad();
        gallery.Page(master);
    }

    // 4. One form factor, CONT4 with palette 51 on ln |F|^2 (linear z, no colour bar).
    {
        auto* c = new TCanvas("c1_test_formfactor", "Cylinder Formfactor", 0, 0, 1024, 768);
        auto* h = new TH2D("p_hist2D", "Cylinder Formfactor", 200, -4, 4, 200, 0, 4);
        h->UseCurrentStyle();
        h->GetXaxis()->SetTitle("phi_f");
        h->GetYaxis()->SetTitle("alpha_f");
        const double k = 2 * M_PI / 0.1;
        for (int i = 1; i <= 200; ++i)
            for (int j = 1; j <= 200; ++j) {
                // The axes are in degrees, so the bin centres are converted before the sines are
                // taken.
                double y = h->GetXaxis()->GetBinCenter(i) * kDeg, zz = h->GetYaxis()->GetBinCenter(j) * kDeg;
                double v = CylinderIntensity(std::fabs(k * std::sin(y)), k * (std::sin(zz) + std::sin(0.2 * kDeg)));
                // One fill at each bin centre, weighted with the value, sets the bin's content.
                // The added 1e-3 keeps the logarithm finite at the zeros of the form factor, where
                // it gives about -6.9.
                h->Fill(h->GetXaxis()->GetBinCenter(i), h->GetYaxis()->GetBinCenter(j), std::log(v + 1e-3));
            }
        h->SetContour(50);
        gStyle->SetPalette(51, nullptr, 1.0);
        gStyle->SetOptStat(0);
        c->cd();
        h->Draw("CONT4");
        gallery.Page(c);
        // The palette is global and is read when the canvas is painted, so it goes back to 1 only
        // after the page is printed.
        gStyle->SetPalette(1);
    }

    // 5. A measured map, COLZ Z with a zoomed range and moved axis titles.
    {
        auto* c = new TCanvas("exp_meso_crystal", "mesocrystal", 1024, 768);
        c->cd(0);
        gPad->SetLogz(1);
        gPad->SetRightMargin(0.115);
        gPad->SetLeftMargin(0.13);
        TH2D* h = DetectorMap("mesocrystal", 120, 0.05, 0.05, rng);
        h->SetTitle("");
        h->SetMinimum(100);
        h->SetMaximum(1e5);
        h->GetXaxis()->SetTitle("#phi_{f}");
        h->GetYaxis()->SetTitle("#alpha_{f}");
        h->GetXaxis()->SetTitleOffset(0.9);
        h->GetYaxis()->SetTitleOffset(1.2);
        // The zoom is in radians, like the map's axes: 0.03 is about 1.7 of the 2 degrees in
        // alpha, and 0.015 about 0.86 degrees of the positive half in phi.
        h->GetYaxis()->SetRangeUser(0, 0.03);
        h->GetXaxis()->SetRangeUser(0, 0.015);
        h->Draw("COLZ Z");
        gallery.Page(c);
    }

    // 6. Fit results: scans on log y with a legend in two pads, ratios below.
    gallery.Page(FitResults(rng));

    // 7. Fresnel coefficients per layer ("pl same" graphs on frames, legends) and the sketch.
    {
        auto* c = new TCanvas("c1_test_fresnel_sample0", "Fresnel Coefficients in Multilayer", 1024, 768);
        c->Divide(2, 2, 0.01, 0.01, 0);
        std::vector<TGraph*> keep;
        for (int layer = 0; layer < 3; ++layer) {
            c->cd(layer + 1);
            gPad->SetLogy();
            // A local frame is enough because DrawCopy leaves its own copy in the pad. It fixes
            // the axes for the graphs, which are drawn with "same" and bring none.
            TH1F frame("h1ref", "h1ref", 100, 0, 2.0);
            frame.SetMinimum(1e-6);
            frame.SetMaximum(10);
            frame.SetStats(false);
            frame.SetTitle("");
            frame.GetXaxis()->SetTitle("angle, deg");
            frame.GetYaxis()->SetTitle("|R|, |T|");
            frame.DrawCopy();
            auto* legend = new TLegend(0.725, 0.7, 0.89, 0.88, "", "brNDC");
            legend->SetTextSize(0.04);
            legend->SetBorderSize(1);
            legend->SetFillStyle(0);
            legend->SetHeader((" layer #" + std::to_string(layer)).c_str());
            auto* gr = new TGraph();
            auto* gt = new TGraph();
            for (int i = 0; i < 100; ++i) {
                double a = 0.02 * i + 0.01, ac = 0.2 + 0.05 * layer;
                // A model curve, not a Fresnel calculation: 1 below the critical angle, then a
                // drop to at most 1/16 and a fall with the fourth power of the angle. For layer 0,
                // with ac = 0.2, the point a = 0.41 gives (0.2 / 0.82)^4 = 0.0035. The other curve
                // starts at 0.3 there and rises towards 1 as r vanishes; deeper layers are damped
                // further.
                double r = a < ac ? 1.0 : std::pow(ac / (2 * a), 4) * std::exp(-layer * a);
                gr->SetPoint(i, a, r);
                gt->SetPoint(i, a, std::max(1e-6, 1.0 - 0.7 * r) * std::exp(-0.5 * layer * a));
            }
            for (auto* g : {gr, gt}) {
                int color = g == gr ? 600 : 632;
                g->SetLineColor(color);
                g->SetMarkerColor(color);
                g->SetMarkerStyle(21);
                g->SetMarkerSize(0.2);
                // The graphs are drawn without copying, so they are allocated on the heap and
                // outlive the loop until the page is printed.
                g->Draw("pl same");
                keep.push_back(g);
            }
            legend->AddEntry(gr, " |R| ", "pl");
            legend->AddEntry(gt, " |T| ", "pl");
            legend->Draw();
            if (layer == 2) {
                auto* check = new TGraph();
                // This curve is the constant 1, not a sum taken from the two graphs above.
                for (int i = 0; i < 100; ++i)
                    check->SetPoint(i, 0.02 * i + 0.01, 1.0);
                check->SetMarkerStyle(21);
                check->SetMarkerSize(0.2);
                check->SetLineColor(616);
                check->SetMarkerColor(616);
                check->Draw("pl same");
                auto* l2 = new TLegend(0.625, 0.6, 0.89, 0.69, "", "brNDC");
                l2->SetTextSize(0.04);
                l2->SetBorderSize(0);
                l2->SetFillStyle(0);
                l2->AddEntry(check, "|R_top|+|T_bottom|", "pl");
                l2->Draw();
            }
        }
        // MultilayerSketch draws into the current pad, so the fourth one is selected first.
        c->cd(4);
        MultilayerSketch();
        gallery.Page(c);
    }

    // 8. Rough-surface profiles: "][" frames, lines, an NDC label with Greek and subscripts.
    {
        auto* c = new TCanvas("c1_test_roughness", "Surface Roughness Profile", 1024, 768);
        c->Divide(2, 3, 0.01, 0.01, 0);
        const double sigma[6] = {1, 1, 1, 1, 1, 1}, hurst[6] = {0.2, 0.5, 0.8, 0.8, 0.8, 0.8},
                     lc[6] = {100, 100, 100, 10, 50, 1000};
        TLatex label;
        label.SetNDC();
        label.SetTextColor(600);
        label.SetTextSize(0.08);
        auto* legend = new TLegend(0.2, 0.25, 0.425, 0.4, "", "brNDC");
        legend->SetTextSize(0.04);
        legend->SetBorderSize(1);
        legend->SetFillStyle(0);
        for (int set = 0; set < 6; ++set) {
            // With two columns the left pads are 1, 3, 5 and the right ones 2, 4, 6. Sets 0 to 2,
            // which vary H, go down the left column, and sets 3 to 5, which vary the correlation
            // length, down the right.
            c->cd(set < 3 ? 2 * set + 1 : 2 * set - 4);
            auto* frame = new TH1F("h1", "h1", 201, -500, 500);
            frame->SetLineWidth(0);
            frame->SetMinimum(-4);
            frame->SetMaximum(4);
            frame->SetStats(false);
            frame->Draw("][");
            char text[128];
            std::snprintf(text, sizeof text, "#sigma: %.3g   H: %.3g   L_{c}:%.5g", sigma[set], hurst[set], lc[set]);
            label.DrawLatex(0.58, 0.8, text);
            for (int m = 0; m < 2; ++m) {
                auto* g = new TGraph(201);
                double z = 0;
                for (int j = 0; j < 201; ++j) {
                    // Each height keeps a fraction exp(-5 / L) of the one before, 5 being the step
                    // in x, and adds fresh Gaussian noise of width 0.5^H. L = 10 keeps 0.61 and
                    // gives a jagged profile; L = 1000 keeps 0.995 and lets it drift slowly. Sigma
                    // enters the label only, and the two curves use independent random numbers.
                    z = z * std::exp(-5.0 / lc[set]) + (m == 0 ? 1.0 : 0.9) * rng.Gaus(0, std::pow(0.5, hurst[set]));
                    g->SetPoint(j, -500 + 5 * j, z);
                }
                g->SetLineColor(m == 0 ? 632 : 600);
                g->SetMarkerColor(m == 0 ? 632 : 600);
                g->Draw("l");
                if (set == 0)
                    legend->AddEntry(g, m == 0 ? "matrix method" : "FFT method", "pl");
            }
            if (set == 0)
                legend->Draw("");
        }
        gallery.Page(c);
    }

    // 9. Functions from formulas and graphs with their own axes ("" for TF1, "apl").
    {
        auto* c = new TCanvas("c1", "c1", 1024, 768);
        c->Divide(3, 3, 0.01, 0.01, 0);
        c->cd(1);
        auto* fcor = new TF1("fcor", "exp(-x*x*[0])", -10, 10);
        fcor->SetParameter(0, 1);
        fcor->SetNpx(101);
        fcor->Draw("");
        c->cd(2);
        // A Gaussian in frequency, the counterpart of the function in the first pad: a wide curve
        // there means a narrow one here. With the parameter at 1 its peak is 0.5 sqrt(pi) = 0.886.
        auto* ft = new TF1("FT_fcor", "0.5*sqrt(3.1415926/[0])*exp(-(2*3.1415926*x)*(2*3.1415926*x)/4/[0])", -2.5, 2.5);
        ft->SetParameter(0, 1);
        ft->SetNpx(101);
        ft->Draw("");
        for (int k = 3; k <= 4; ++k) {
            c->cd(k);
            auto* g = new TGraph(101);
            for (int i = 0; i < 101; ++i)
                g->SetPoint(i, k == 3 ? 0.025 * i : i, std::exp(-0.5 * std::pow((i - 50) / 8.0, 2)));
            g->SetTitle(k == 3 ? "forward transform" : "backward transform");
            g->Draw("apl");
        }
        gallery.Page(c);
    }

    // 10. Convolution in 1D: a frame copy, a function "pl same", a scaled histogram (error
    // bars), a graph "apl" and result curves.
    {
        auto* c = new TCanvas("c1_test_convolve1d", "c1_test_convolve1d", 1024, 768);
        c->Divide(3, 3, 0.01, 0.01, 0);
        // Layout of the parameters: offset and slope first, then ten triples of height, position
        // and width starting at index 2. The last triple ends at index 31, which fixes the size of
        // 32 here and in the TF1 below.
        double par[32];
        par[0] = 1;
        par[1] = -0.0006;
        for (int p = 0; p < 10; ++p) {
            par[3 * p + 2] = 1;
            par[3 * p + 3] = 1000 * rng.Rndm() + 10;
            par[3 * p + 4] = 10 * rng.Rndm() + 2;
        }
        auto peaks = [](double* x, double* p) {
            double v = p[0] + p[1] * x[0];
            for (int i = 0; i < 10; ++i)
                v += p[3 * i + 2] * std::exp(-0.5 * std::pow((x[0] - p[3 * i + 3]) / p[3 * i + 4], 2));
            return v;
        };
        auto* f = new TF1("f", peaks, 0, 1000, 32);
        // 10000 points over 0 to 1000 give a step of 0.1, well below the narrowest peak width of
        // 2, so no peak is missed in drawing or sampling.
        f->SetNpx(10000);
        f->SetParameters(par);
        auto* frame = new TH1F("h", "test", 500, 0, 1000);
        frame->SetMinimum(0);
        frame->SetMaximum(2);
        frame->SetStats(false);
        c->cd(1);
        gPad->SetTopMargin(0.1);
        frame->DrawCopy();
        frame->SetBit(TH1::kNoTitle, false);
        f->SetTitle("signal");
        f->Draw("pl same");
        c->cd(2);
        gPad->SetTopMargin(0.1);
        auto* measured = new TH1F("hmeasured", "hmeasured", 500, 0, 1000);
        for (int i = 0; i < 100000; ++i)
            measured->Fill(f->GetRandom(0, 1000) + rng.Gaus(0, 10));
        // Values smeared out of the range still count as entries, so the visible bins sum to
        // slightly less than 1.
        measured->Scale(1.0 / measured->GetEntries());
        measured->SetLineColor(632);
        measured->SetStats(false);
        measured->Draw();
        c->cd(3);
        gPad->SetTopMargin(0.1);
        auto* kernel = new TGraph(501);
        for (int i = 0; i < 501; ++i) {
            double x = 2 * i - 500;
            kernel->SetPoint(i, x, std::exp(-x * x / 10 / 10));
        }
        kernel->SetTitle("kernel");
        kernel->Draw("apl");
        const char* modes[5] = {"LINEAR_FULL", "LINEAR_SAME", "CIRCULAR_SAME", "CIRCULAR_SAME_SHIFTED", "FFTW_UNDEFINED"};
        for (int m = 0; m < 5; ++m) {
            c->cd(m + 4);
            gPad->SetTopMargin(0.1);
            frame->SetMaximum(20);
            frame->SetTitle(modes[m]);
            // One frame serves all five pads; each copy keeps the title and maximum it was drawn
            // with.
            frame->DrawCopy();
            auto* g = new TGraph(501);
            for (int i = 0; i < 501; ++i) {
                double x = 2 * i;
                g->SetPoint(i, x, 17.7 * (f->Eval(x + 20 * m) - 0.5) + 2);
            }
            g->Draw("pl same");
        }
        gallery.Page(c);
    }

    // 11. Convolution in 2D: "colz" and "lego" of the same maps.
    {
        auto* c = new TCanvas("c1_test_convolve2d", "c1_test_convolve2d", 1024, 768);
        gStyle->SetPalette(1, nullptr, 1.0);
        c->Divide(3, 3, 0.01, 0.01, 0);
        auto* signal = new TH2F("h2_signal", "h2_signal", 100, 0, 100, 40, 0, 40);
        signal->SetStats(false);
        signal->SetMinimum(0);
        signal->SetMaximum(3);
        auto* kernel = new TH2F("h2_kernel", "h2_kernel", 100, 0, 100, 40, 0, 40);
        kernel->SetStats(false);
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 40; ++j) {
                double v = j * 0.5 / 40 + i * 0.5 / 100;
                // Adds 5 to pairs of neighbouring columns (20 and 21, up to 80 and 81) in rows 8,
                // 16, 24 and 32, 32 cells in all. They rise above the displayed maximum of 3,
                // while the ramp under them stays below 1.
                if (j != 0 && i > 1 && (i % 20 == 0 || (i - 1) % 20 == 0) && j % 8 == 0)
                    v += 5;
                // Bins are one unit wide from 0, so the integer i is the lower edge of bin i + 1
                // and each bin is filled once. The result maps below read the same cell back with
                // i + 1 and j + 1.
                signal->Fill(i, j, v);
                kernel->Fill(i, j, std::exp(-0.5 * std::pow(i - 50.0, 2)) * std::exp(-0.5 * std::pow((j - 20.0) / 0.4, 2)));
            }
        auto* measured = new TH2F("h2_measured", "h2_measured", 100, 0, 100, 40, 0, 40);
        measured->SetStats(false);
        for (int k = 0; k < 100000; ++k) {
            double x, y;
            // Points are drawn in proportion to the signal's contents, then smeared with widths 1
            // and 0.4, the same as those of the kernel map.
            signal->GetRandom2(x, y);
            measured->Fill(x + rng.Gaus(0, 1), y + rng.Gaus(0, 0.4));
        }
        TH1* pads[4] = {signal, signal, kernel, measured};
        const char* options[4] = {"colz", "lego", "lego", "colz"};
        for (int k = 0; k < 4; ++k) {
            c->cd(k + 1);
            gPad->SetRightMargin(0.12);
            gPad->SetTopMargin(0.1);
            pads[k]->Draw(options[k]);
        }
        for (int m = 0; m < 5; ++m) {
            c->cd(m + 5);
            gPad->SetRightMargin(0.12);
            gPad->SetTopMargin(0.1);
            // The same local name and object type are reused for each mode, which works because
            // DrawCopy leaves a copy in the pad. The contents are the measured map scaled by 1.0
            // to 1.4.
            TH2F result("h2_result", "h2_result", 100, 0, 100, 40, 0, 40);
            result.SetStats(false);
            for (int i = 0; i < 100; ++i)
                for (int j = 0; j < 40; ++j)
                    result.Fill(i, j, measured->GetBinContent(i + 1, j + 1) * (1 + 0.1 * m));
            result.SetTitle(("mode " + std::to_string(m)).c_str());
            result.SetBit(TH1::kNoTitle, false);
            result.DrawCopy("colz");
        }
        gallery.Page(c);
    }

    // 12. A function and a map as surfaces ("SURF").
    {
        auto* c = new TCanvas("c1", "c1", 1024, 768);
        c->Divide(2, 2, 0.01, 0.01, 0);
        auto sinc = [](double* x, double* p) {
            double a = x[0] - p[1], b = x[1] - p[2];
            // The exact test for zero avoids 0/0 at the peak, which the parameters set below put
            // at x = -2, y = -2.5 with height 1.
            double sa = a == 0 ? 1 : std::sin(a) / a, sb = b == 0 ? 1 : std::sin(b) / b;
            return p[0] * sa * sb;
        };
        auto* f2 = new TF2("sincxy", sinc, -10, 10, -10, 10, 3);
        f2->SetParameters(1, -2, -2.5);
        c->cd(1);
        f2->DrawCopy("SURF");
        auto* data = new TH2D("real_data", "real_data", 100, -10, 10, 100, -10, 10);
        for (int i = 1; i <= 100; ++i)
            for (int j = 1; j <= 100; ++j)
                data->SetBinContent(i, j, f2->Eval(data->GetXaxis()->GetBinCenter(i), data->GetYaxis()->GetBinCenter(j)) +
                                              0.05 * rng.Gaus(0, 1));
        data->SetStats(false);
        c->cd(2);
        data->DrawCopy("SURF");
        c->cd(3);
        data->DrawCopy("COLZ");
        gallery.Page(c);
    }

    // 13. The fit observer: four maps COLZ on log z and the status box of the fit.
    {
        // The name ends in a newline, which does no harm to the PNG file because Page does not use
        // canvas names.
        auto* c = new TCanvas("FitSuiteObserverDraw_data_0\n", "FitSuiteObserverDraw_data_0\n", 800, 600);
        c->Divide(2, 2, 0.01, 0.01, 0);
        const char* titles[4] = {"RealData", "SimulatedData", "RelativeDifference", "Chi2Map"};
        for (int k = 0; k < 4; ++k) {
            c->cd(k + 1);
            gPad->SetLogz();
            gPad->SetLeftMargin(0.12);
            gPad->SetRightMargin(0.12);
            // Only the first map gets noise, and the third is scaled down by 10^4 to look like a
            // small difference.
            TH2D* h = DetectorMap(titles[k], 60, k == 2 ? 1e-6 : 1e-2, k == 0 ? 0.05 : 0.0, rng);
            h->SetTitle(titles[k]);
            h->SetContour(50);
            h->DrawCopy("COLZ");
            delete h;
        }
        c->Update();
        gallery.Page(c);
        auto* status = new TCanvas("FitSuiteObserverDraw_stat", "FitSuiteObserverDraw_stat", 800, 600);
        status->Divide(2, 2, 0.01, 0.01, 0);
        status->cd(1);
        auto* text = new TPaveText(0.05, 0.1, 0.95, 0.8, "br");
        text->SetTextAlign(11);
        text->AddText("Iteration 40 strategy 0");
        text->AddText("chi2 0.0123456\n");
        text->AddText("*SampleBuilder/m_cylinder_height 5.0123");
        text->AddText("*SampleBuilder/m_cylinder_radius 4.9876 (F)");
        text->Draw("");
        gallery.Page(status);
    }

    // 14. A masked map: CONT4 Z with one marker per cell the mask lets through.
    {
        auto* c = new TCanvas("c1_masked", "masked map", 1024, 768);
        c->cd();
        gPad->SetLogz();
        gPad->SetRightMargin(0.12);
        TH2D* h = DetectorMap("p_hist1D", 30, 1e-2, 0.0, rng);
        h->SetContour(99);
        h->SetMinimum(1);
        h->SetTitle("masked detector");
        auto* markers = new TPolyMarker();
        for (int i = 1; i <= 30; ++i)
            for (int j = 1; j <= 30; ++j) {
                // The mask covers columns 11 to 19 and rows 1 to 14, 126 of the 900 cells. They
                // are set to 0, below the log scale's minimum of 1, and get no marker, which
                // leaves 774 markers.
                if (i > 10 && i < 20 && j < 15) {
                    h->SetBinContent(i, j, 0);
                    continue;
                }
                markers->SetNextPoint(h->GetXaxis()->GetBinCenter(i), h->GetYaxis()->GetBinCenter(j));
            }
        h->DrawCopy("CONT4 Z");
        // The markers use axis coordinates and go on after the map, so they lie on top of it.
        markers->Draw("same");
        gallery.Page(c);
    }

    // 15. Diffuse reflection: COLZ with a statistics box, and a spectrum on log y.
    {
        auto* c = new TCanvas("c1_test_diffuse_reflection", "Diffuse reflection", 1024, 768);
        c->Divide(2, 2, 0.01, 0.01, 0);
        // 51 bins of width 0.04 starting at -0.02 put the bin centres exactly on the angles 0,
        // 0.04, up to 2.
        auto* h2 = new TH2D("h2", "h2", 51, -0.02, 2.02, 51, -0.02, 2.02);
        auto* h1 = new TH1D("h1_spect", "h1_spect", 200, 0, 1.2);
        for (int i = 0; i < 51; ++i)
            for (int j = 0; j < 51; ++j) {
                double ai = 0.04 * i, af = 0.04 * j;
                // The added 0.011 keeps each cell just above the displayed minimum of 0.01. The
                // largest value, at both angles zero, is 0.811, inside the spectrum's range of 0
                // to 1.2.
                double v = 0.8 * std::exp(-std::pow((ai - af) / 0.3, 2)) / (1 + 5 * (ai + af)) + 0.011;
                h2->Fill(ai, af, v);
                h1->Fill(v);
            }
        c->cd(1);
        gPad->SetRightMargin(0.2);
        gStyle->SetPalette(1, nullptr, 1.0);
        gPad->SetLogz();
        h2->SetMinimum(0.01);
        h2->SetMaximum(1);
        h2->SetStats(true);
        gStyle->SetOptStat(111111);
        h2->DrawCopy("colz");
        c->cd(2);
        gPad->SetLogy();
        h1->DrawCopy();
        gallery.Page(c);
        // Turned off only after printing, since the box is built when the canvas is painted.
        gStyle->SetOptStat(0);
    }

    // 16. Form factors: a 4 x 5 canvas with two pads drawn.
    {
        auto* c = new TCanvas("Form Factors", "TestFormFactors", 1024, 768);
        c->Divide(4, 5, 0.01, 0.01, 0);
        for (int k = 1; k <= 2; ++k) {
            c->cd(k);
            gPad->SetLogz(1);
            // The name repeats that of section 14 and of the previous pass; each map here is
            // copied into its pad and deleted before the next is made.
            TH2D* h = DetectorMap("p_hist1D", 80, 1e-2 * k, 0, rng);
            h->SetContour(99);
            h->SetMinimum(1);
            h->SetTitle("Our Form Factors");
            h->DrawCopy("CONT4 Z");
            delete h;
        }
        gallery.Page(c);
    }

    // 17.-19. The same pictures in the Scattering style the program installs with graphics.
    ScatteringStyle();
    // ScatteringStyle has made another style current and turned the statistics box on, so the
    // palette and the box are set again on the new gStyle.
    gStyle->SetPalette(1);
    gStyle->SetOptStat(0);
    {
        TH2D* a = DetectorMap("this_map", 100, 1e-2, 0.0, rng);
        TH2D* b = DetectorMap("isgi_map", 100, 1e-2, 0.02, rng);
        gallery.Page(ComparisonCanvas(a, b));
        // ComparisonCanvas leaves the full statistics box switched on.
        gStyle->SetOptStat(0);
    }
    // The layout is that of section 6, but the generator has moved on, so the noise in the data
    // differs.
    gallery.Page(FitResults(rng));
    {
        auto* c = new TCanvas("c1_test_detector_resolution", "Detector resolution", 0, 0, 1024, 768);
        c->cd();
        gPad->SetLogz();
        TH2D* h = DetectorMap("p_hist1D", 100, 1e-2, 0.0, rng);
        h->SetContour(99);
        h->SetMinimum(1);
        h->SetTitle("Detector resolution");
        h->GetYaxis()->SetTitleOffset(1.1);
        h->DrawCopy("CONT4 Z");
        gallery.Page(c);
    }
    return 0;
}
