// The rough-surface profiles of the roughness test: profiles drawn from fixed-seed noise have the
// roughness's correlation function as their covariance, within its statistical error; a correlation matrix that cannot be decomposed stops the matrix method; and
// the canvas shows the six parameter sets in their pads.
#include "TestRoughness.h"

#include "LayerRoughness.h"
#include "TCanvas.h"
#include "TGraph.h"
#include "TLatex.h"
#include "TList.h"
#include "TRandom.h"
#include "TROOT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

typedef std::vector<std::vector<double>> (*ProfileMethod)(const std::vector<double>&,
                                                          const std::vector<std::vector<double>>&,
                                                          const LayerRoughness&);

struct MethodCase {
    const char* name;
    ProfileMethod method;
};

//! The test's positions: 201 from -500 to 500 in steps of 5.
std::vector<double> positions()
{
    std::vector<double> x(201);
    for (size_t j = 0; j < x.size(); ++j)
        x[j] = j * 5.0 - 500.0;
    return x;
}

} // namespace

// The covariance of the heights at two positions, estimated over many profiles of independent
// fixed-seed noise, against C(x_j - x_i): for pairs at both ends and in the middle of the
// profile, at lags from 0 to 320, and for every lag along the whole profile; the error of an
// estimate is the spread of its terms over the square root of their number. The parameter sets are those of the test whose correlation
// decays within half the profile (the Fourier method's profiles are periodic: their
// correlation is C at the lags below half the period).
TEST(TestRoughness, CorrelationOfTheProfilesIsTheRoughnessCorrelation)
{
    const std::vector<double> x = positions();
    const MethodCase methods[] = {{"matrix", &TestRoughness::matrixMethodProfiles},
                                  {"FFT", &TestRoughness::fftMethodProfiles}};
    const LayerRoughness sets[] = {LayerRoughness(1.0, 0.2, 100), LayerRoughness(1.0, 0.5, 100),
                                   LayerRoughness(1.0, 0.8, 25)};
    const size_t firsts[] = {0, 3, 60, 100, 136};
    const size_t lags[] = {0, 1, 4, 16, 64};
    const int n_profiles = 1000;

    TRandom rndm(20261227);
    std::vector<std::vector<double>> noises(n_profiles, std::vector<double>(x.size()));
    for (std::vector<double>& noise : noises)
        for (double& w : noise)
            w = rndm.Gaus(0, 1);

    for (const MethodCase& m : methods)
        for (const LayerRoughness& roughness : sets) {
            const std::vector<std::vector<double>> profiles = m.method(x, noises, roughness);
            ASSERT_EQ(noises.size(), profiles.size());
            for (size_t i : firsts)
                for (size_t h : lags) {
                    // the pair (i, i + h), and its mirror image at the far end
                    for (size_t a : {i, x.size() - 1 - h - i}) {
                        double sum = 0, sum2 = 0;
                        for (const std::vector<double>& z : profiles) {
                            const double p = z[a] * z[a + h];
                            sum += p;
                            sum2 += p * p;
                        }
                        const double mean = sum / n_profiles;
                        const double error =
                            std::sqrt((sum2 / n_profiles - mean * mean) / (n_profiles - 1));
                        const double expected =
                            roughness.getCorrFun(kvector_t(x[a + h] - x[a], 0.0, 0.0));
                        EXPECT_LE(std::abs(mean - expected), 4.0 * error)
                            << m.name << " method, H " << roughness.getHurstParameter()
                            << ", L_c " << roughness.getLatteralCorrLength() << ", positions "
                            << x[a] << " and " << x[a + h] << ": covariance " << mean << " +- "
                            << error << ", C = " << expected;
                        EXPECT_LT(error, 0.07);
                    }
                }
            // The same along the whole profile: the mean of z_i z_(i+h) over the positions of
            // each profile, whose errors, smaller by the many positions, tell correlations apart
            // by a few hundredths.
            for (size_t h : {0, 1, 2, 4, 8, 16, 32, 64}) {
                double sum = 0, sum2 = 0;
                for (const std::vector<double>& z : profiles) {
                    double c = 0;
                    for (size_t a = 0; a + h < z.size(); ++a)
                        c += z[a] * z[a + h];
                    c /= static_cast<double>(z.size() - h);
                    sum += c;
                    sum2 += c * c;
                }
                const double mean = sum / n_profiles;
                const double error = std::sqrt((sum2 / n_profiles - mean * mean) / (n_profiles - 1));
                const double expected = roughness.getCorrFun(kvector_t(5.0 * h, 0.0, 0.0));
                EXPECT_LE(std::abs(mean - expected), 4.0 * error)
                    << m.name << " method, H " << roughness.getHurstParameter() << ", L_c "
                    << roughness.getLatteralCorrLength() << ", lag " << 5 * h
                    << ": sample correlation " << mean << " +- " << error << ", C = " << expected;
                EXPECT_LT(error, 0.02);
            }
        }
}

TEST(TestRoughness, MatrixMethodRefusesACorrelationMatrixItCannotDecompose)
{
    // sigma 0: the correlation matrix is zero.
    const std::vector<double> x = positions();
    const std::vector<double> noise(x.size(), 1.0);
    const char* message = "TestRoughness::GetProfileXZ() -> Panic! Can't decompose matrix.";
    testing::internal::CaptureStdout();
    try {
        TestRoughness::matrixMethodProfiles(x, {noise}, LayerRoughness(0.0, 0.5, 100));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& ex) {
        EXPECT_STREQ(message, ex.what());
    }
    EXPECT_EQ(std::string(message) + "\n", testing::internal::GetCapturedStdout());
}

// Pads 1, 3, 5: H = 0.2, 0.5, 0.8 at L_c = 100; pads 2, 4, 6: L_c = 25, 100, 500 at H = 0.8; each
// with the profiles of both methods over the 201 positions.
TEST(TestRoughness, CanvasShowsEachParameterSetInItsPad)
{
    TestRoughness test;
    test.execute();
    TCanvas* canvas = dynamic_cast<TCanvas*>(gROOT->GetListOfCanvases()->FindObject("c1_test_roughness"));
    ASSERT_TRUE(canvas);
    const char* labels[] = {"#sigma: 1   H: 0.2   L_{c}:100", "#sigma: 1   H: 0.8   L_{c}:25",
                            "#sigma: 1   H: 0.5   L_{c}:100", "#sigma: 1   H: 0.8   L_{c}:100",
                            "#sigma: 1   H: 0.8   L_{c}:100", "#sigma: 1   H: 0.8   L_{c}:500"};
    for (int pad = 1; pad <= 6; ++pad) {
        TList* primitives = canvas->GetPad(pad)->GetListOfPrimitives();
        std::vector<std::string> texts;
        std::vector<TGraph*> graphs;
        for (Int_t i = 0; i < primitives->GetSize(); ++i) {
            if (TLatex* text = dynamic_cast<TLatex*>(primitives->At(i)))
                texts.push_back(text->GetTitle());
            if (TGraph* graph = dynamic_cast<TGraph*>(primitives->At(i)))
                graphs.push_back(graph);
        }
        EXPECT_EQ(std::vector<std::string>{labels[pad - 1]}, texts) << "pad " << pad;
        ASSERT_EQ(2u, graphs.size()) << "pad " << pad;
        EXPECT_EQ(600, graphs[0]->GetLineColor()) << "pad " << pad;
        EXPECT_EQ(632, graphs[1]->GetLineColor()) << "pad " << pad;
        for (TGraph* graph : graphs) {
            ASSERT_EQ(201, graph->GetN());
            EXPECT_EQ(-500.0, graph->GetX()[0]);
            EXPECT_EQ(500.0, graph->GetX()[200]);
        }
    }
}
