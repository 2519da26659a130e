// The off-specular map of the rough multilayer: one simulation per incidence angle, the column
// phi_f = 0 of each in the map, which is the diffuse cross-section of the interfaces computed
// directly, reciprocal in the two angles, with the Yoneda wings at the critical angles.
#include "TestMultiLayerRoughness.h"

#include "AppRun.h"
#include "DWBADiffuseReflection.h"
#include "MultiLayer.h"
#include "SampleFactory.h"
#include "TCanvas.h"
#include "TH2D.h"
#include "TList.h"
#include "TROOT.h"
#include "TSeqCollection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

TEST(TestMultiLayerRoughness, MapIsTheDiffuseCrossSectionInThePlaneOfIncidence)
{
    testing::internal::CaptureStdout();
    TestMultiLayerRoughness test;
    test.execute();
    const std::vector<std::string> lines = AppRun::lines(testing::internal::GetCapturedStdout());
    std::vector<std::string> progress;
    for (const std::string& line : lines)
        if (line.find(" of 100") != std::string::npos)
            progress.push_back(line);
    EXPECT_EQ((std::vector<std::string>{"0 of 100", "10 of 100", "20 of 100", "30 of 100",
                                        "40 of 100", "50 of 100", "60 of 100", "70 of 100",
                                        "80 of 100", "90 of 100"}),
              progress);

    TCanvas* canvas = 0;
    TSeqCollection* list = gROOT->GetListOfCanvases();
    for (Int_t i = 0; list && i < list->GetSize(); ++i)
        if (std::string(list->At(i)->GetName()) == "c1")
            canvas = dynamic_cast<TCanvas*>(list->At(i));
    ASSERT_TRUE(canvas);
    const TH2D* map = 0;
    TList* primitives = canvas->GetListOfPrimitives();
    for (Int_t i = 0; i < primitives->GetSize(); ++i)
        if (const TH2D* h = dynamic_cast<const TH2D*>(primitives->At(i)))
            map = h;
    ASSERT_TRUE(map);
    ASSERT_EQ(100, map->GetNbinsX());
    ASSERT_EQ(100, map->GetNbinsY());
    EXPECT_EQ(100 * 100, map->GetEntries());

    // The same physics computed directly, cell by cell (the simulation forms the small in-plane
    // scattering vector from the angles in its own way, which moves the last digits).
    MultiLayer* sample = dynamic_cast<MultiLayer*>(
        SampleFactory::instance().createItem("MultilayerOffspecTestcase1a"));
    ASSERT_TRUE(sample);
    DWBADiffuseReflection diffuse;
    const double K = 2.0 * M_PI / (1.54 * 0.1), deg = M_PI / 180.0;
    for (int i = 1; i <= 100; ++i)
        for (int j = 1; j <= 100; ++j) {
            // bin centres on the grid angles 2 k / 99 degrees
            const double ai = (i - 1) * 2.0 / 99 * deg, af = (j - 1) * 2.0 / 99 * deg;
            ASSERT_NEAR(ai / deg, map->GetXaxis()->GetBinCenter(i), 1e-12);
            diffuse.execute(*sample, kvector_t(K * std::cos(ai), 0.0, -K * std::sin(ai)),
                            kvector_t(K * std::cos(af), 0.0, K * std::sin(af)));
            const double value = map->GetBinContent(i, j);
            EXPECT_NEAR(diffuse.getDiffuse(), value, 1e-9 * value) << i << " " << j;
            EXPECT_NEAR(map->GetBinContent(j, i), value, 1e-12 * value)
                << "reciprocity at bins " << i << ", " << j;
        }
    // Yoneda wings: for incidence angles between 0.4 and 0.8 degree the largest intensity leaves
    // at the critical angles of the stack (0.18 to 0.31 degree).
    for (int i = 21; i <= 41; ++i) {
        int best = 1;
        for (int j = 1; j <= 100; ++j)
            if (map->GetBinContent(i, j) > map->GetBinContent(i, best))
                best = j;
        EXPECT_GE(map->GetYaxis()->GetBinCenter(best), 0.18) << i;
        EXPECT_LE(map->GetYaxis()->GetBinCenter(best), 0.32) << i;
    }
}
