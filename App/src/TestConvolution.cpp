/*
 * Compares five convolution modes on a 1D and a 2D signal, plotting the results with ROOT and
 * timing 1000 calls per mode. Both tests follow the same path: build a signal and a kernel,
 * simulate a measurement by random sampling and smearing, then loop over the mode list filled by
 * the constructor. A mode's position in that list decides its pad on the 3 x 3 canvas, after the
 * pads taken by the inputs. The 1D test also shares the peak count with the fit-style function
 * that it hands to ROOT, so the count must be set before that function is evaluated.
 */
#include "TestConvolution.h"

#include "DrawHelper.h"
#include "TBenchmark.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TF2.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TH2F.h"
#include "TMath.h"
#include "TRandom.h"
#include "TStyle.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

TestConvolution::TestConvolution()
    : m_peak_count(0)
{
    std::cout << "TestConvolution::TestConvolution() -> Info." << std::endl;
    // The names serve as both plot titles and benchmark keys, so they must differ from one
    // another. The 2D test starts at pad 5, so five modes fill the canvas up to pad 9 and a sixth
    // would need a larger grid.
    m_modes.push_back(mode_pair_t("LINEAR_FULL", MathFunctions::Convolve::LINEAR_FULL));
    m_modes.push_back(
        mode_pair_t("LINEAR_SAME_UNPADDED", MathFunctions::Convolve::LINEAR_SAME_UNPADDED));
    m_modes.push_back(mode_pair_t("LINEAR_SAME", MathFunctions::Convolve::LINEAR_SAME));
    m_modes.push_back(mode_pair_t("CIRCULAR_SAME", MathFunctions::Convolve::CIRCULAR_SAME));
    m_modes.push_back(
        mode_pair_t("CIRCULAR_SAME_SHIFTED", MathFunctions::Convolve::CIRCULAR_SAME_SHIFTED));
}

void TestConvolution::execute()
{
    test_convolve1d();
    test_convolve2d();
}

// Parameters 0 and 1 are the background's offset and slope; then come amplitude, mean and sigma
// per peak. Peak 1, for example, reads par[5], par[6] and par[7]. TMath::Gaus is not normalised
// here, so the amplitude is the peak's height.
double TestConvolution::fpeaks(double* x, double* par)
{
    double result = par[0] + par[1] * x[0];
    for (int p = 0; p < m_peak_count; ++p)
        result += par[3 * p + 2] * TMath::Gaus(x[0], par[3 * p + 3], par[3 * p + 4]);
    return result;
}

void TestConvolution::test_convolve1d()
{
    const int npeaks = 10;
    const int npoints = 501;
    const double xmin = 0.0, xmax = 1000.0;
    m_peak_count = npeaks;

    // A sloping background with peaks of amplitude 1 at random places and widths.
    double par[3 * npeaks + 2];
    par[0] = 1.0;
    // The background falls from 1.0 to 0.4 at x = 1000. Staying positive matters because GetRandom
    // later uses the function as a probability density.
    par[1] = -0.0006;
    for (int p = 0; p < npeaks; ++p) {
        par[3 * p + 2] = 1.0;
        par[3 * p + 3] = 10 + 1000 * gRandom->Rndm();
        par[3 * p + 4] = 2 + 10 * gRandom->Rndm();
    }
    // The function calls back into this object, so the object and its peak count must stay valid
    // for as long as the function is evaluated or repainted.
    TF1* f = new TF1("f", this, &TestConvolution::fpeaks, xmin, xmax, 3 * npeaks + 2);
    // GetRandom integrates over these steps: 0.1 wide here, against a smallest peak sigma of 2.
    f->SetNpx(10000);
    f->SetParameters(par);

    std::vector<double> signal(npoints);
    // A step of 2 makes the 501 samples cover 0 to 1000 inclusive.
    for (int i = 0; i < npoints; ++i)
        signal[i] = f->Eval(2.0 * i);

    // The kernel, a Gaussian centred in its own range.
    std::vector<double> kernel(npoints);
    TGraph* gr_kernel = new TGraph(npoints);
    for (int i = 0; i < npoints; ++i) {
        const double x = 2.0 * i - 500.0;
        // The maximum of 1 falls at index 250. The samples sum to about 8.9, not 1, so a plain
        // convolution scales a flat signal up by that factor.
        kernel[i] = std::exp(-x * x / 10.0 / 10.0);
        gr_kernel->SetPoint(i, x, kernel[i]);
    }

    TCanvas* c1 = new TCanvas("c1_test_convolve1d", "c1_test_convolve1d", 1024, 768);
    DrawHelper::instance().SetMagnifier(c1);
    c1->Divide(3, 3, 0.01, 0.01, 0);

    c1->cd(1);
    gPad->SetTopMargin(0.1);
    // The frame is only ever drawn as copies, which the pads keep.
    std::unique_ptr<TH1F> h(new TH1F("h", "test", 500, xmin, xmax));
    h->SetMinimum(0);
    h->SetMaximum(2);
    h->SetStats(0);
    h->DrawCopy("");
    h->SetBit(TH1::kNoTitle, false);
    f->SetTitle("signal");
    f->Draw("pl same");

    // The signal as a measurement would see it: sampled and smeared by a resolution of 10.
    c1->cd(2);
    gPad->SetTopMargin(0.1);
    TH1F* hmeasured = new TH1F("hmeasured", "hmeasured", 500, xmin, xmax);
    for (int i = 0; i < 1000000; ++i) {
        const double x = f->GetRandom(xmin, xmax);
        hmeasured->Fill(x + gRandom->Gaus(0, 10));
    }
    // Entries that were smeared outside the axis still count, so the visible bins sum to slightly
    // less than 1.
    hmeasured->Scale(1.0 / hmeasured->GetEntries());
    hmeasured->SetLineColor(632);
    hmeasured->SetStats(0);
    hmeasured->SetBit(TH1::kNoTitle, false);
    hmeasured->Draw("");

    c1->cd(3);
    gPad->SetTopMargin(0.1);
    gr_kernel->SetTitle("kernel");
    gr_kernel->Draw("apl");

    TBenchmark mb;
    for (size_t i = 0; i < m_modes.size(); ++i) {
        TGraph* gr_result = new TGraph(npoints);
        mb.Start(m_modes[i].first.c_str());
        {
            MathFunctions::Convolve cv;
            cv.setMode(m_modes[i].second);
            std::vector<double> result;
            for (int n = 0; n < 1000; ++n)
                cv.fftconvolve(signal, kernel, result);
            // Stopping here keeps the filling of the graph out of the timing.
            mb.Stop(m_modes[i].first.c_str());
            // SetPoint extends the graph if the result has more than 501 values; points past x =
            // 1000 lie outside the frame.
            for (size_t j = 0; j < result.size(); ++j)
                gr_result->SetPoint(static_cast<Int_t>(j), 2.0 * j, result[j]);
        }
        c1->cd(static_cast<Int_t>(i) + 4);
        gPad->SetTopMargin(0.1);
        // The results need a higher frame than the signal's 2 because the kernel is not
        // normalised.
        h->SetMaximum(20);
        h->SetTitle(m_modes[i].first.c_str());
        h->DrawCopy("");
        gr_result->Draw("pl same");
    }
    std::cout << "--- TestConvolution::test_convolve_1d() -> Peformance." << std::endl;
    mb.Summary();
}

void TestConvolution::test_convolve2d()
{
    const int nx = 100, ny = 40;
    const double xmin = 0, xmax = 100, ymin = 0, ymax = 40;

    // A gentle slope with spikes in the rows 20, 21, 40, 41, ... and every 8th column.
    std::vector<std::vector<double>> signal(nx, std::vector<double>(ny));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            double value = j * 0.5 / ny + i * 0.5 / nx;
            // The test i > 1 drops rows 0 and 1, which the modulo tests would accept. At i = 40, j
            // = 8 the value is 0.1 + 0.2 + 5 = 5.3.
            if (j != 0 && i > 1 && (i % 20 == 0 || (i - 1) % 20 == 0) && j % 8 == 0)
                value += 5;
            signal[i][j] = value;
        }
    TH2F* h2_signal = new TH2F("h2_signal", "h2_signal", nx, xmin, xmax, ny, ymin, ymax);
    h2_signal->SetStats(0);
    h2_signal->SetMinimum(0);
    // This limits the drawn scale, not the contents, so the sampling below still sees the full
    // spikes.
    h2_signal->SetMaximum(3);
    // Bins are one unit wide, so element (i, j) lands in a bin of its own.
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            h2_signal->Fill(i, j, signal[i][j]);

    // The kernel's function serves only to fill the kernel.
    std::unique_ptr<TF2> fres(new TF2("fres", "[0]*TMath::Gaus(x,[1],[2])*TMath::Gaus(y,[3],[4])",
                                      xmin, xmax, ymin, ymax));
    // The kernel peaks with height 1 at the middle element (50, 20). With a sigma of 0.4 in y, the
    // neighbours at j = 19 and 21 drop to about 0.04.
    fres->SetParameters(1, 50, 1, 20, 0.4);
    TH2F* h2_kernel = new TH2F("h2_kernel", "h2_kernel", nx, xmin, xmax, ny, ymin, ymax);
    h2_kernel->SetStats(0);
    std::vector<std::vector<double>> kernel(nx, std::vector<double>(ny));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            kernel[i][j] = fres->Eval(i, j);
            h2_kernel->Fill(i, j, kernel[i][j]);
        }

    // The signal as a measurement with the kernel's resolution would see it.
    TH2F* h2_measured = new TH2F("h2_measured", "h2_measured", nx, xmin, xmax, ny, ymin, ymax);
    h2_measured->SetStats(0);
    TRandom rndm(65539);
    for (int i = 0; i < 1000000; ++i) {
        double x = 0, y = 0;
        // Picks a bin with probability proportional to its content, then a point inside it; the
        // smearing that follows uses the kernel's sigmas, 1 in x and 0.4 in y.
        h2_signal->GetRandom2(x, y);
        const double dy = rndm.Gaus(0, 0.4);
        const double dx = rndm.Gaus(0, 1);
        h2_measured->Fill(x + dx, y + dy);
    }

    TCanvas* c1 = new TCanvas("c1_test_convolve2d", "c1_test_convolve2d", 1024, 768);
    DrawHelper::instance().SetMagnifier(c1);
    gStyle->SetPalette(1, 0, 1.0);
    c1->Divide(3, 3, 0.01, 0.01, 0);
    const char* input_options[4] = {"colz", "lego", "lego", "colz"};
    TH2F* inputs[4] = {h2_signal, h2_signal, h2_kernel, h2_measured};
    for (int pad = 1; pad <= 4; ++pad) {
        c1->cd(pad);
        gPad->SetRightMargin(0.12);
        gPad->SetTopMargin(0.1);
        inputs[pad - 1]->Draw(input_options[pad - 1]);
    }

    TBenchmark mb;
    std::vector<std::vector<double>> result;
    for (size_t i = 0; i < m_modes.size(); ++i) {
        mb.Start(m_modes[i].first.c_str());
        {
            MathFunctions::Convolve cv;
            cv.setMode(m_modes[i].second);
            for (int n = 0; n < 1000; ++n)
                cv.fftconvolve(signal, kernel, result);
        }
        // The Convolve object has already gone out of scope, so its construction and destruction
        // are both timed.
        mb.Stop(m_modes[i].first.c_str());

        c1->cd(static_cast<Int_t>(i) + 5);
        gPad->SetRightMargin(0.12);
        gPad->SetTopMargin(0.1);
        // Destroyed at the end of each pass, which frees the name for the next mode; the pad shows
        // the copy made by DrawCopy.
        TH2F h2_result("h2_result", "h2_result", nx, xmin, xmax, ny, ymin, ymax);
        h2_result.SetStats(0);
        // Every mode gives at least the signal's 100 x 40 values; the bounds only guard.
        const size_t rows = std::min(result.size(), static_cast<size_t>(nx));
        for (size_t j = 0; j < rows; ++j)
            for (size_t k = 0; k < std::min(result[j].size(), static_cast<size_t>(ny)); ++k)
                h2_result.Fill(static_cast<double>(j), static_cast<double>(k), result[j][k]);
        h2_result.SetTitle(m_modes[i].first.c_str());
        h2_result.SetBit(TH1::kNoTitle, false);
        h2_result.DrawCopy("colz");
    }
    std::cout << "--- TestConvolution::test_convolve_2d() -> Peformance." << std::endl;
    mb.Summary();
}
