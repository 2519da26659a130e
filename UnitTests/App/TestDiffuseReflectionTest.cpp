// The diffuse reflection test: its report lines, and the physics of the map it draws - the
// reciprocity of incidence and exit, no diffuse scattering at grazing incidence or exit, and the
// Yoneda maximum at the critical angles of the multilayer.
#include "TestDiffuseReflection.h"

#include "AppRun.h"
#include "TCanvas.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TList.h"
#include "TROOT.h"
#include "TSeqCollection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{

//! The last canvas of that name.
TCanvas* lastCanvas(const char* name)
{
    TCanvas* found = 0;
    TSeqCollection* list = gROOT->GetListOfCanvases();
    for (Int_t i = 0; list && i < list->GetSize(); ++i)
        if (std::string(list->At(i)->GetName()) == name)
            found = dynamic_cast<TCanvas*>(list->At(i));
    return found;
}

template <class H> H* histogramOfPad(TVirtualPad* pad)
{
    TList* primitives = pad->GetListOfPrimitives();
    for (Int_t i = 0; i < primitives->GetSize(); ++i)
        if (H* h = dynamic_cast<H*>(primitives->At(i)))
            return h;
    return 0;
}

} // namespace

TEST(TestDiffuseReflection, ReportsTheIncidenceAngleOfIndexFiveTwice)
{
    testing::internal::CaptureStdout();
    TestDiffuseReflection test;
    test.execute();
    const std::vector<std::string> lines = AppRun::lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(2u + 51 + 1 + 51, lines.size());
    EXPECT_EQ("TestDiffuseScattering::TestDiffuseReflection() -> Info.", lines[0]);
    EXPECT_EQ("TestDiffuseScattering::execute() -> Info.", lines[1]);
    EXPECT_EQ("---", lines[53]);
    for (int j = 0; j < 51; ++j) {
        // incidence angle 0.2 degree (index 5), exit angle 0.04 j degree (index j), value
        std::istringstream fields(lines[2 + j]);
        double ai, af, value;
        int i_ai, i_af;
        fields >> ai >> i_ai >> af >> i_af >> value;
        ASSERT_TRUE(fields) << lines[2 + j];
        EXPECT_NEAR(0.2, ai, 1e-12);
        EXPECT_EQ(5, i_ai);
        EXPECT_NEAR(0.04 * j, af, 1e-12);
        EXPECT_EQ(j, i_af);
        EXPECT_EQ(lines[2 + j], lines[54 + j]) << "the drawing prints the same line";
    }
}

TEST(TestDiffuseReflection, MapIsReciprocalAndPeaksAtTheCriticalAngles)
{
    testing::internal::CaptureStdout();
    TestDiffuseReflection test;
    test.execute();
    testing::internal::GetCapturedStdout();
    TCanvas* canvas = lastCanvas("c1_test_diffuse_reflection");
    ASSERT_TRUE(canvas);
    const TH2D* map = histogramOfPad<TH2D>(canvas->GetPad(1));
    const TH1D* spectrum = histogramOfPad<TH1D>(canvas->GetPad(2));
    ASSERT_TRUE(map && spectrum);
    ASSERT_EQ(51, map->GetNbinsX());
    ASSERT_EQ(51, map->GetNbinsY());
    EXPECT_EQ(51 * 51, map->GetEntries());
    EXPECT_EQ(51 * 51, spectrum->GetEntries());

    for (int i = 1; i <= 51; ++i) {
        // The bins are centred on the map's angles, 0.04 degree apart.
        EXPECT_NEAR(0.04 * (i - 1), map->GetXaxis()->GetBinCenter(i), 1e-12);
        // A wave that grazes the surface puts no field into the layers below.
        EXPECT_EQ(0.0, map->GetBinContent(1, i));
        EXPECT_EQ(0.0, map->GetBinContent(i, 1));
        for (int j = 2; j <= 51; ++j) {
            const double a = map->GetBinContent(i, j), b = map->GetBinContent(j, i);
            if (i > 1) {
                EXPECT_GT(a, 0.0) << i << " " << j;
            }
            EXPECT_NEAR(a, b, 1e-12 * a) << "reciprocity at bins " << i << ", " << j;
        }
    }
    // Yoneda: away from the specular direction the diffuse intensity of an incidence angle is
    // largest where the exit angle meets the critical angles of the stack (those of the layer
    // materials and of the substrate, 0.18 to 0.31 degree), where the transmitted field peaks.
    for (int i = 11; i <= 51; ++i) {
        int best = 2;
        for (int j = 2; j <= 51; ++j)
            if (map->GetBinContent(i, j) > map->GetBinContent(i, best))
                best = j;
        const double alpha_f = map->GetYaxis()->GetBinCenter(best);
        EXPECT_GE(alpha_f, 0.18) << "incidence " << map->GetXaxis()->GetBinCenter(i);
        EXPECT_LE(alpha_f, 0.32) << "incidence " << map->GetXaxis()->GetBinCenter(i);
    }
}
