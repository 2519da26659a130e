/*
 * Generates random rough surface profiles in two ways and draws them over each other for
 * comparison. execute() registers the methods and DrawProfile() runs each of them for every
 * parameter set; they read the shared m_x, m_noise and m_roughness and leave their heights in
 * m_profile. Both shape the same white noise so that it gets the wanted correlation, one by a
 * Cholesky factor, the other in Fourier space. A separate method checks the Fourier transform on a
 * Gaussian.
 */
#include "TestRoughness.h"

#include "LayerRoughness.h"
#include "MathFunctions.h"
#include "TCanvas.h"
#include "TDecompChol.h"
#include "TF1.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TMatrixD.h"
#include "TRandom.h"
#include "TVectorD.h"

#include <complex>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace
{

struct RoughnessSet {
    double sigma;
    double hurst;
    double corr_length;
};

// Sets 0 to 2 vary H at L_c = 100 (left column), sets 3 to 5 vary L_c at H = 0.8 (right column).
const RoughnessSet roughness_sets[] = {{1.0, 0.2, 100}, {1.0, 0.5, 100}, {1.0, 0.8, 100},
                                       {1.0, 0.8, 25},  {1.0, 0.8, 100}, {1.0, 0.8, 500}};
// Must equal the number of rows in the table above, since the loops index it up to this bound.
const int n_sets = 6;

//! The correlation at the lateral distance dx.
double correlation(const LayerRoughness& roughness, double dx)
{
    return roughness.getCorrFun(kvector_t(dx, 0.0, 0.0));
}

} // namespace

TestRoughness::TestRoughness()
    : IFunctionalTest("roughness")
    , m_roughness(0)
{
}

TestRoughness::~TestRoughness()
{
    delete m_roughness;
}

void TestRoughness::execute()
{
    // The order matters: DrawProfile() gives labels and colours by position, the matrix method
    // first and the FFT method second.
    m_methods.push_back(&TestRoughness::GetProfileXZ_MatrixMethod);
    m_methods.push_back(&TestRoughness::GetProfileXZ_FFTMethod);
    DrawProfile();
}

void TestRoughness::DrawProfile()
{
    delete m_roughness;
    m_roughness = new LayerRoughness();

    // Positions and noise, shared by every method and set.
    const int npoints = 201;
    // The fixed seed gives the same noise in every run, and sharing the noise means that
    // differences between two curves come from the method or the parameters, not from chance.
    TRandom rndm(1);
    m_x.assign(npoints, 0.0);
    m_noise.assign(npoints, 0.0);
    for (int j = 0; j < npoints; ++j) {
        // Equal steps of 5 from -500 (j = 0) through 0 (j = 100) to 500 (j = 200).
        // fftMethodProfiles() relies on the equal spacing.
        m_x[j] = j * 5.0 - 500.0;
        m_noise[j] = rndm.Gaus(0, 1);
    }

    std::vector<std::vector<TGraph*>> graphs(m_methods.size());
    for (size_t i_method = 0; i_method < m_methods.size(); ++i_method)
        for (int k = 0; k < n_sets; ++k) {
            m_roughness->setSigma(roughness_sets[k].sigma);
            m_roughness->setHurstParameter(roughness_sets[k].hurst);
            m_roughness->setLatteralCorrLength(roughness_sets[k].corr_length);
            (this->*m_methods[i_method])();
            // TGraph copies the points, so the next call may overwrite m_profile.
            graphs[i_method].push_back(new TGraph(npoints, m_x.data(), m_profile.data()));
        }

    TCanvas* c1 = new TCanvas("c1_test_roughness", "Surface Roughness Profile", 1024, 768);
    c1->Divide(2, 3, 0.01, 0.01, 0);

    // An empty histogram that only supplies the axes and the fixed range from -4 to 4, so that all
    // panels have the same scale.
    TH1F* h1 = new TH1F("h1", "h1", npoints, -500.0, 500.0);
    h1->SetMinimum(-4.0);
    h1->SetMaximum(4.0);
    h1->SetStats(0);
    h1->SetTitle("");
    h1->GetXaxis()->SetTitle("X, [A]");
    h1->GetYaxis()->SetTitle("Z, [A]");
    h1->SetLineWidth(0);

    TLatex text;
    text.SetNDC();
    text.SetTextColor(600);
    text.SetTextSize(0.08);

    TLegend* leg = new TLegend(0.2, 0.25, 0.425, 0.4, "", "brNDC");
    leg->SetTextSize(0.04);
    leg->SetBorderSize(1);
    leg->SetFillStyle(0);
    const char* method_labels[] = {"matrix method", "FFT method"};
    for (size_t i_method = 0; i_method < m_methods.size() && i_method < 2; ++i_method)
        leg->AddEntry(graphs[i_method][0], method_labels[i_method], "pl");

    const Color_t method_colours[] = {600, 632};
    for (size_t i_method = 0; i_method < m_methods.size(); ++i_method)
        for (int k = 0; k < n_sets; ++k) {
            // Pads are numbered row by row in two columns: sets 0, 1, 2 go to pads 1, 3, 5 on the
            // left and sets 3, 4, 5 to pads 2, 4, 6 on the right.
            c1->cd(k < 3 ? 2 * k + 1 : 2 * k - 4);
            // Only the first method draws the frame, the label and the legend; the later ones add
            // their curve, as a new frame would cover what is there.
            if (i_method == 0) {
                h1->Draw("][");
                std::ostringstream label;
                label << "#sigma: " << std::setprecision(3) << roughness_sets[k].sigma
                      << "   H: " << roughness_sets[k].hurst << "   L_{c}:"
                      << std::setprecision(5) << roughness_sets[k].corr_length;
                text.DrawLatex(0.58, 0.8, label.str().c_str());
                leg->Draw("");
            }
            TGraph* graph = graphs[i_method][k];
            graph->SetLineColor(method_colours[i_method % 2]);
            graph->SetMarkerColor(method_colours[i_method % 2]);
            graph->Draw("l");
        }

    delete m_roughness;
    // Cleared so that the destructor does not delete it again.
    m_roughness = 0;
}

// Gives one profile per noise vector, for positions at any spacing. The matrix is decomposed once
// and its factor serves all the noises, the decomposition being the costly step, growing with the
// cube of the number of points.
std::vector<std::vector<double>>
TestRoughness::matrixMethodProfiles(const std::vector<double>& x,
                                    const std::vector<std::vector<double>>& noises,
                                    const LayerRoughness& roughness)
{
    const Int_t n = static_cast<Int_t>(x.size());
    TMatrixD M(n, n);
    for (Int_t i = 0; i < n; ++i)
        for (Int_t j = 0; j < n; ++j)
            M(i, j) = correlation(roughness, x[j] - x[i]);

    TDecompChol chol(M, 0.0);
    // Fails when the matrix is not numerically positive definite, which can happen when positions
    // coincide or nearly so.
    if (!chol.Decompose()) {
        const char* message = "TestRoughness::GetProfileXZ() -> Panic! Can't decompose matrix.";
        std::cout << message << std::endl;
        throw std::runtime_error(message);
    }
    // M = U^T U: the heights U^T w have the covariance U^T U = M. (U w would have U U^T, whose
    // diagonal runs from 1e-3 to 58 sigma^2 along the profile for H = 0.8 and L_c = 500.)
    const TMatrixD Ut(TMatrixD::kTransposed, chol.GetU());
    std::vector<std::vector<double>> profiles;
    for (const std::vector<double>& noise : noises) {
        if (noise.size() != x.size())
            throw std::invalid_argument(
                "TestRoughness::matrixMethodProfiles() -> Error! The noise does not fit the "
                "positions.");
        TVectorD w(n);
        for (Int_t i = 0; i < n; ++i)
            w(i) = noise[i];
        // For two points with M = (1, 0.5; 0.5, 1), U is (1, 0.5; 0, 0.866). Then z0 = w0 and z1 =
        // 0.5 w0 + 0.866 w1, which has the variance 0.25 + 0.75 = 1 and the covariance 0.5 with
        // z0.
        const TVectorD z = Ut * w;
        profiles.push_back(std::vector<double>(z.GetMatrixArray(), z.GetMatrixArray() + n));
    }
    return profiles;
}

// Gives one profile per noise vector by filtering in Fourier space. Only distances from x[0] are
// used, so the positions must be equally spaced. The profile is treated as periodic: its first and
// last points are correlated like neighbours, unlike in the matrix method.
std::vector<std::vector<double>>
TestRoughness::fftMethodProfiles(const std::vector<double>& x,
                                 const std::vector<std::vector<double>>& noises,
                                 const LayerRoughness& roughness)
{
    const size_t n = x.size();
    // The correlation at the lags 0, 1, ..., n/2 and, periodically, at the negative lags
    // n - 1, n - 2, ...: a real, symmetric sequence, whose spectrum is real.
    std::vector<double> g(n, 0.0);
    // For n = 201, i runs from 0 to 100 and the mirror index from 200 down to 101, so every
    // element is set. The modulo is for i = 0, whose mirror n would lie outside the vector.
    for (size_t i = 0; i <= n / 2; ++i) {
        g[i] = correlation(roughness, x[i] - x[0]);
        g[(n - i) % n] = g[i];
    }
    const std::vector<std::complex<double>> fft_g =
        MathFunctions::FastFourierTransform(g, MathFunctions::ForwardFFT);
    std::vector<std::vector<double>> profiles;
    for (const std::vector<double>& noise : noises) {
        if (noise.size() != n)
            throw std::invalid_argument(
                "TestRoughness::fftMethodProfiles() -> Error! The noise does not fit the positions.");
        const std::vector<std::complex<double>> fft_noise =
            MathFunctions::FastFourierTransform(noise, MathFunctions::ForwardFFT);
        // A negative eigenvalue gets an imaginary root; its part of the result is imaginary and
        // drops out with the real part below.
        std::vector<std::complex<double>> spectrum(n);
        // Multiplying by the root of the spectrum, not the spectrum itself, is what gives the
        // heights the covariance g: the factor enters the covariance twice.
        for (size_t k = 0; k < n; ++k)
            spectrum[k] = fft_noise[k] * std::sqrt(fft_g[k]);
        const std::vector<std::complex<double>> z =
            MathFunctions::FastFourierTransform(spectrum, MathFunctions::BackwardFFT);
        std::vector<double> profile(n);
        for (size_t i = 0; i < n; ++i)
            profile[i] = z[i].real();
        profiles.push_back(profile);
    }
    return profiles;
}

void TestRoughness::GetProfileXZ_MatrixMethod()
{
    // If the calculation throws, m_profile is left with zeros of the right length and not with the
    // heights of the previous set.
    m_profile.assign(m_x.size(), 0.0);
    m_profile = matrixMethodProfiles(m_x, {m_noise}, *m_roughness).front();
}

void TestRoughness::GetProfileXZ_FFTMethod()
{
    m_profile.assign(m_x.size(), 0.0);
    m_profile = fftMethodProfiles(m_x, {m_noise}, *m_roughness).front();
}

// Transforms a sampled Gaussian forward and back, and prints and draws the results beside the
// analytic curves for checking by eye.
void TestRoughness::test_FFT()
{
    TCanvas* c1 = new TCanvas("c1", "c1", 1024, 768);
    c1->Divide(3, 3, 0.01, 0.01, 0);

    c1->cd(1);
    TF1* fcor = new TF1("fcor", "exp(-x*x*[0])", -10, 10);
    fcor->SetParameter(0, 1);
    fcor->SetNpx(101);
    fcor->Draw("");

    c1->cd(2);
    // The analytic transform of exp(-a x^2), scaled by 0.5. That is close to 1 / (0.2 x sqrt(101))
    // = 0.498, the factor that the sampling step of 0.2 and the division by sqrt(n) bring into the
    // numerical spectrum, so the peak heights in pads 2 and 3 can be compared.
    TF1* fft_fcor = new TF1("FT_fcor",
                            "0.5*sqrt(3.1415926/[0])*exp(-(2*3.1415926*x)*(2*3.1415926*x)/4/[0])",
                            -2.5, 2.5);
    fft_fcor->SetParameter(0, 1);
    fft_fcor->SetNpx(101);
    fft_fcor->Draw("");

    const int npx = 101;
    std::vector<std::complex<double>> input(npx, 0.0);
    // Samples from -10 to 10 in steps of 0.2, with the peak at i = 50. This shift from index 0
    // changes only the phase of the spectrum, which is why its modulus is drawn.
    for (int i = 0; i < npx; ++i)
        input[i] = fcor->Eval(i * 20.0 / 100.0 - 10.0);

    std::cout << "forward" << std::endl;
    const std::vector<std::complex<double>> output =
        MathFunctions::FastFourierTransform(input, MathFunctions::ForwardFFT);
    for (int i = 0; i < npx; ++i)
        std::cout << i << " " << " data:" << input[i].real() << " " << input[i].imag()
                  << " result:" << output[i] << std::endl;

    // The modulus of the spectrum, normalised by sqrt(n).
    c1->cd(3);
    TGraph* gr_forward = new TGraph(npx);
    for (int i = 0; i < npx; ++i)
        gr_forward->SetPoint(i, 0.025 * i, std::abs(output[i]) / std::sqrt(double(npx)));
    gr_forward->Draw("apl");

    // The backward transform includes the factor 1/n, so it returns the input.
    const std::vector<std::complex<double>> backward =
        MathFunctions::FastFourierTransform(output, MathFunctions::BackwardFFT);
    std::cout << "---" << std::endl;
    for (int i = 0; i < npx; ++i)
        std::cout << i << " " << " data:" << input[i].real() << " " << input[i].imag()
                  << " result:" << backward[i] << " " << std::abs(backward[i]) << std::endl;

    c1->cd(4);
    TGraph* gr_backward = new TGraph(npx);
    for (int i = 0; i < npx; ++i)
        gr_backward->SetPoint(i, i, std::abs(backward[i]));
    gr_backward->Draw("apl");
}
