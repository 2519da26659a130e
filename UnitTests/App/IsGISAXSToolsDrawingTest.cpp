// Drawing of intensity maps into ROOT's current pad and the four-pad comparison of a map with its
// reference: what each drawing puts into the pad and the range settings it leaves behind.
#include "IsGISAXSTools.h"

#include "AppRun.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "Mask.h"
#include "Numeric.h"

#include "TCanvas.h"
#include "TROOT.h"
#include "TSeqCollection.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TList.h"
#include "TPolyMarker.h"
#include "TStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// Draws small constant maps through IsGISAXSTools and reads the result back from ROOT: the helpers
// search a pad's primitives by class, and the tests compare the contents, titles and stored ranges
// of what they find. The fixture makes a fresh canvas current before each test, since the single
// drawings go into gPad, and resets the static range settings on both sides of it so that no test
// inherits another's minimum or maximum. The comparison and the log drawing open canvases of their
// own, so their tests reach the pads through DrawHelper's registry or gPad. The last group feeds
// the comparison with references that differ in one respect and expects an error naming it, with
// no canvas left over.
std::unique_ptr<OutputData<double>> detectorMap(size_t nphi, size_t nalpha, double value)
{
    std::unique_ptr<OutputData<double>> map(new OutputData<double>);
    map->addAxis("phi_f", nphi, -1, 1);
    map->addAxis("alpha_f", nalpha, 0, 1);
    map->setAll(value);
    return map;
}

//! The first primitive of the pad of that class, null when there is none.
template <class T> T* findPrimitive(TVirtualPad* pad)
{
    // The list is in drawing order, so the earliest drawn match wins. The cast also accepts
    // derived classes; a TH2D does not derive from TH1D, so a search for a spectrum cannot return
    // a map.
    TList* primitives = pad->GetListOfPrimitives();
    for (Int_t i = 0; i < primitives->GetSize(); ++i)
        if (T* found = dynamic_cast<T*>(primitives->At(i)))
            return found;
    return nullptr;
}

// Adds the result of each cast test as 0 or 1, so that a test can also assert that a kind of
// object is absent.
template <class T> int countPrimitives(TVirtualPad* pad)
{
    int n = 0;
    TList* primitives = pad->GetListOfPrimitives();
    for (Int_t i = 0; i < primitives->GetSize(); ++i)
        n += dynamic_cast<T*>(primitives->At(i)) != nullptr;
    return n;
}

//! Every test draws into a canvas of its own, with the range settings reset.
class IsGISAXSToolsDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IsGISAXSTools::resetMinimumAndMaximum();
        m_canvas.reset(new TCanvas("drawing_test", "drawing test", 400, 300));
        m_canvas->cd();
    }
    // Runs even after a failed ASSERT has left the test body early, so the static settings are
    // reset in that case too.
    void TearDown() override { IsGISAXSTools::resetMinimumAndMaximum(); }

    //! The drawn copy of the map's histogram in the current pad.
    TH2D* drawnMap() { return findPrimitive<TH2D>(gPad); }

    // Owned by the fixture object, which is destroyed after each test. The fixed name is therefore
    // free again when the next SetUp runs; ROOT would otherwise delete the older canvas of that
    // name itself.
    std::unique_ptr<TCanvas> m_canvas;
};

TEST_F(IsGISAXSToolsDrawingTest, DrawsACopyWithTheTitleContoursAndSettings)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(10, 8, 3.0);
    // Set below the map's constant value of 3, so the stored minimum checked later can only come
    // from this setting and not from the contents.
    IsGISAXSTools::setMinimum(1.5);
    IsGISAXSTools::drawOutputDataInPad(*map, "COLZ", "the map");
    TH2D* hist = drawnMap();
    ASSERT_TRUE(hist);
    EXPECT_STREQ(hist->GetTitle(), "the map");
    EXPECT_EQ(hist->GetContour(), 99);
    EXPECT_DOUBLE_EQ(hist->GetMinimumStored(), 1.5);
    // ROOT counts bins from 1, so bin (4, 5) is the cell with phi index 3 and alpha index 4.
    EXPECT_DOUBLE_EQ(hist->GetBinContent(4, 5), 3.0);
    EXPECT_EQ(gStyle->GetOptStat(), 0);
    // No mask, no markers.
    EXPECT_EQ(countPrimitives<TPolyMarker>(gPad), 0);
}

TEST_F(IsGISAXSToolsDrawingTest, MarksEveryCellTheMaskLetsThroughAtItsAxisValues)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(5, 4, 1.0);
    // Both corners belong to the mask: phi indices 1 to 3 and alpha indices 2 to 3 let 3 * 2 = 6
    // cells through.
    map->setMask(MaskCoordinates({5, 4}, {1, 2}, {3, 3}));
    IsGISAXSTools::drawOutputDataInPad(*map, "CONT4 Z", "masked");
    TPolyMarker* markers = findPrimitive<TPolyMarker>(gPad);
    ASSERT_TRUE(markers);
    ASSERT_EQ(markers->GetN(), 3 * 2);
    const IAxis& phi = *map->getAxes()[0];
    const IAxis& alpha = *map->getAxes()[1];
    // The markers come in storage order with the second axis running fastest: cell (1, 2) is
    // marker 0, (1, 3) is marker 1 and (2, 2) is marker 2. Marker 0 lies at phi = -0.5, the second
    // of five points from -1 to 1, and alpha = 2/3.
    int k = 0;
    for (size_t i = 1; i <= 3; ++i)
        for (size_t j = 2; j <= 3; ++j, ++k) {
            EXPECT_DOUBLE_EQ(markers->GetX()[k], phi[i]);
            EXPECT_DOUBLE_EQ(markers->GetY()[k], alpha[j]);
        }
}

TEST_F(IsGISAXSToolsDrawingTest, EveryDrawingNeedsACurrentPad)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(3, 3, 1.0);
    TVirtualPad* saved = gPad;
    // Pad() returns a reference to the pointer behind gPad, so assigning null here takes the
    // current pad away without deleting the canvas.
    TVirtualPad::Pad() = nullptr;
    // Lambdas without captures convert to plain function pointers, which lets drawings with
    // different signatures share one table. The texts are compared in full, and both 2D
    // differences report the same one.
    const std::pair<void (*)(const OutputData<double>&), const char*> cases[] = {
        {[](const OutputData<double>& m) { IsGISAXSTools::drawOutputDataInPad(m, "", ""); },
         "IsGISAXSTools::drawOutputDataInPad() -> Error! No canvas exists."},
        {[](const OutputData<double>& m) {
             IsGISAXSTools::drawOutputDataRelativeDifference2D(m, m, "", "");
         },
         "IsGISAXSTools::drawOutputDataDifference2D -> Error! No canvas exists."},
        {[](const OutputData<double>& m) { IsGISAXSTools::drawOutputDataChi2Difference2D(m, m, "", ""); },
         "IsGISAXSTools::drawOutputDataDifference2D -> Error! No canvas exists."},
        {[](const OutputData<double>& m) { IsGISAXSTools::drawOutputDataDifference1D(m, m, "", ""); },
         "IsGISAXSTools::drawOutputDataDifference1D() -> Error! No canvas exists."},
        {[](const OutputData<double>& m) { IsGISAXSTools::drawOutputDataDistribution1D(m, "", ""); },
         "IsGISAXSTools::drawOutputDataDistribution1D() -> Error! No canvas exists."},
    };
    for (const auto& c : cases) {
        try {
            c.first(*map);
            ADD_FAILURE() << "drawn without a pad: " << c.second;
        } catch (const Exceptions::NullPointerException& ex) {
            EXPECT_STREQ(ex.what(), c.second);
        }
    }
    // Makes the fixture's canvas current again before it is torn down.
    TVirtualPad::Pad() = saved;
}

// The distribution takes its range from the buffered values: the frame spans them.
TEST_F(IsGISAXSToolsDrawingTest, DistributionFrameSpansTheValues)
{
    // The loop below overwrites the zeros with 100 to 199, one distinct value for each of the 100
    // cells.
    std::unique_ptr<OutputData<double>> map = detectorMap(10, 10, 0.0);
    for (size_t i = 0; i < map->getAllocatedSize(); ++i)
        (*map)[i] = 100.0 + i;
    IsGISAXSTools::drawOutputDataDistribution1D(*map, "", "values");
    // The frame's user coordinates are only known once the pad has been painted; without the
    // update GetUxmin and GetUxmax would not yet describe this histogram.
    m_canvas->Update();
    TH1D* hist = findPrimitive<TH1D>(gPad);
    ASSERT_TRUE(hist);
    EXPECT_DOUBLE_EQ(hist->GetEntries(), 100.0);
    EXPECT_LE(m_canvas->GetUxmin(), 100.0);
    EXPECT_GE(m_canvas->GetUxmax(), 199.0);
    // The values span 99, so the frame may add some margin, but one running from 0 to 200 would
    // fail.
    EXPECT_LT(m_canvas->GetUxmax() - m_canvas->GetUxmin(), 200.0);
}

// The relative difference in percent, with the value store's guarded division.
struct RelativeCase {
    // One constant value for each map and the percentage expected in every bin.
    double left, right, expected;
};

// Adds the parameter to the drawing fixture, so each case also gets its own canvas and reset range
// settings.
class IsGISAXSToolsRelativeDifferenceTest : public IsGISAXSToolsDrawingTest,
                                            public ::testing::WithParamInterface<RelativeCase>
{
};

TEST_P(IsGISAXSToolsRelativeDifferenceTest, DrawsOneHundredTimesTheRelativeDifference)
{
    std::unique_ptr<OutputData<double>> left = detectorMap(4, 3, GetParam().left);
    std::unique_ptr<OutputData<double>> right = detectorMap(4, 3, GetParam().right);
    IsGISAXSTools::drawOutputDataRelativeDifference2D(*left, *right, "CONT4 Z", "difference");
    TH2D* hist = drawnMap();
    ASSERT_TRUE(hist);
    // Constant maps give the same result in all 12 cells. The loops start at 1 because bin 0 is
    // ROOT's underflow.
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_DOUBLE_EQ(hist->GetBinContent(i, j), GetParam().expected);
    // The maps themselves are not changed.
    EXPECT_DOUBLE_EQ((*left)[0], GetParam().left);
}

// 110 against 100 gives 100 * (110 - 100) / 100 = 10. Two zeros give 0, and 1 against 0 is divided
// by Numeric::double_epsilon, so the result is huge but finite.
INSTANTIATE_TEST_SUITE_P(Values, IsGISAXSToolsRelativeDifferenceTest,
                         ::testing::Values(RelativeCase{110, 100, 10}, RelativeCase{0, 0, 0},
                                           RelativeCase{1, 0, 100 / Numeric::double_epsilon}),
                         [](const ::testing::TestParamInfo<RelativeCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. The casts give left110_right100; a negative value would
                             // put a minus sign into the name.
                             return "left" + std::to_string(int(info.param.left)) + "_right"
                                    + std::to_string(int(info.param.right));
                         });

TEST_F(IsGISAXSToolsDrawingTest, DifferenceSpectrumOfEqualMapsLiesInTheUnderflow)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(6, 5, 7.0);
    IsGISAXSTools::drawOutputDataDifference1D(*map, *map, "", "");
    TH1D* spectrum = findPrimitive<TH1D>(gPad);
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->GetNbinsX(), 40);
    EXPECT_STREQ(spectrum->GetXaxis()->GetTitle(), "log10( (we-isgi)/isgi )");
    // An empty title takes the pad's title.
    EXPECT_STREQ(spectrum->GetTitle(), gPad->GetTitle());
    // Bin 0 is the underflow. The difference of equal maps is 0, whose logarithm lies below the
    // axis, so all 6 * 5 = 30 cells are counted there and none in the 40 regular bins.
    EXPECT_DOUBLE_EQ(spectrum->GetBinContent(0), 30);
    for (int bin = 1; bin <= 40; ++bin)
        EXPECT_DOUBLE_EQ(spectrum->GetBinContent(bin), 0) << "bin " << bin;
    EXPECT_FALSE(spectrum->TestBit(TH1::kNoStats));
    // gStyle is global, so the spectrum switches the statistics on for later drawings too, whereas
    // drawOutputDataInPad sets the option to 0.
    EXPECT_EQ(gStyle->GetOptStat(), 111111);
}

TEST_F(IsGISAXSToolsDrawingTest, DifferenceSpectrumFillsTheDecadeOfTheDifference)
{
    std::unique_ptr<OutputData<double>> left = detectorMap(2, 2, 101.0);
    std::unique_ptr<OutputData<double>> right = detectorMap(2, 2, 100.0);
    IsGISAXSTools::drawOutputDataDifference1D(*left, *right, "", "spectrum");
    TH1D* spectrum = findPrimitive<TH1D>(gPad);
    ASSERT_TRUE(spectrum);
    EXPECT_STREQ(spectrum->GetTitle(), "spectrum");
    // log10(0.01) = -2, the lower edge of the bin from -2 to -1.
    const int bin = spectrum->GetXaxis()->FindBin(-1.5);
    // All 2 * 2 cells share the difference (101 - 100) / 100 = 0.01. ROOT counts a lower edge as
    // part of its bin, and looking the bin up at -1.5 keeps the search itself away from the edges.
    EXPECT_DOUBLE_EQ(spectrum->GetBinContent(bin), 4);
}

TEST_F(IsGISAXSToolsDrawingTest, Chi2DifferenceOfEqualMapsIsNotANumber)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(3, 3, 2.0);
    IsGISAXSTools::drawOutputDataChi2Difference2D(*map, *map, "COLZ", "chi2");
    TH2D* hist = drawnMap();
    ASSERT_TRUE(hist);
    // A NaN compares unequal even to itself, so it has to be tested with isnan instead of an
    // equality check.
    EXPECT_TRUE(std::isnan(hist->GetBinContent(2, 2)));
}

TEST_F(IsGISAXSToolsDrawingTest, ComparisonDrawsFourPadsOnARegisteredCanvas)
{
    std::unique_ptr<OutputData<double>> data = detectorMap(10, 10, 110.0);
    std::unique_ptr<OutputData<double>> reference = detectorMap(10, 10, 100.0);
    // The registry is a singleton that may already hold canvases of earlier tests, so only the
    // growth by one is checked.
    const size_t registered = DrawHelper::instance().getRegisteredCanvases().size();
    // Only the maximum is set here; the minimum of 1 found in the pads below is put there by the
    // comparison itself.
    IsGISAXSTools::setMaximum(500.0);
    IsGISAXSTools::drawOutputDataComparisonResults(*data, *reference, "comparison_test",
                                                   "comparison");
    ASSERT_EQ(DrawHelper::instance().getRegisteredCanvases().size(), registered + 1);
    // A new canvas is appended to the registry, so the last entry is the one just drawn.
    TCanvas* canvas = DrawHelper::instance().getRegisteredCanvases().back();
    EXPECT_STREQ(canvas->GetName(), "comparison_test");
    EXPECT_EQ(canvas->GetWw(), 1024u);
    EXPECT_EQ(canvas->GetWh(), 768u);

    // Pads 1 and 2: the two maps on log scales, with the maximum set before the call.
    for (int pad : {1, 2}) {
        TVirtualPad* p = canvas->GetPad(pad);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetLogz(), 1);
        TH2D* hist = findPrimitive<TH2D>(p);
        ASSERT_TRUE(hist) << "pad " << pad;
        // The first argument of the call is drawn in pad 1, the reference in pad 2.
        EXPECT_STREQ(hist->GetTitle(), pad == 1 ? "this" : "isgi");
        EXPECT_DOUBLE_EQ(hist->GetMinimumStored(), 1.0);
        EXPECT_DOUBLE_EQ(hist->GetMaximumStored(), 500.0);
    }
    // Pad 3: 10 percent everywhere, shown within the difference limit.
    TH2D* difference = findPrimitive<TH2D>(canvas->GetPad(3));
    ASSERT_TRUE(difference);
    EXPECT_EQ(canvas->GetPad(3)->GetLogz(), 0);
    EXPECT_STREQ(difference->GetTitle(), "2D Difference map");
    EXPECT_DOUBLE_EQ(difference->GetBinContent(5, 5), 10.0);
    // The range is fixed at 0.0001 on either side of zero, although the content is 100 * (110 -
    // 100) / 100 = 10. The maximum of 500 set before the call does not reach this pad.
    EXPECT_DOUBLE_EQ(difference->GetMinimumStored(), -0.0001);
    EXPECT_DOUBLE_EQ(difference->GetMaximumStored(), 0.0001);
    // Pad 4: the spectrum, from a minimum of 1.
    TH1D* spectrum = findPrimitive<TH1D>(canvas->GetPad(4));
    ASSERT_TRUE(spectrum);
    EXPECT_STREQ(spectrum->GetTitle(), "Difference spectra");
    EXPECT_DOUBLE_EQ(spectrum->GetMinimumStored(), 1.0);

    // The minimum 1 stays in force, the maximum is off: the next drawing uses them.
    EXPECT_TRUE(IsGISAXSTools::m_has_min);
    EXPECT_DOUBLE_EQ(IsGISAXSTools::m_hist_min, 1.0);
    EXPECT_FALSE(IsGISAXSTools::m_has_max);
    // The comparison has moved on to its own canvas. Going back makes both the next drawing and
    // the lookup in drawnMap() use the fixture's pad.
    m_canvas->cd();
    IsGISAXSTools::drawOutputDataInPad(*data, "COLZ", "after");
    EXPECT_DOUBLE_EQ(drawnMap()->GetMinimumStored(), 1.0);
}

// A scan whose one-point axis lies at or below 0 is compared and printed like any other: four
// drawn pads and a page, without a complaint of the painter.
TEST_F(IsGISAXSToolsDrawingTest, ComparisonOfScansAtOrBelowZeroIsDrawn)
{
    AppRun::TemporaryDirectory directory;
    for (double point : {0.0, -0.01}) {
        for (bool alpha_scan : {true, false}) {
            std::unique_ptr<OutputData<double>> data(new OutputData<double>);
            // With alpha_scan set, phi_f gets the 20 points and alpha_f a single one; otherwise
            // the roles are swapped. The single-point axis has equal lower and upper limits, so it
            // has no width of its own to give a histogram bin.
            data->addAxis("phi_f", alpha_scan ? 20 : 1, alpha_scan ? -0.01 : point,
                          alpha_scan ? 0.01 : point);
            data->addAxis("alpha_f", alpha_scan ? 1 : 20, alpha_scan ? point : 0.0,
                          alpha_scan ? point : 0.02);
            // Values from 10 to 29 are all positive, as the log scales of the first two pads need.
            for (size_t i = 0; i < data->getAllocatedSize(); ++i)
                (*data)[i] = 10.0 + i;
            std::unique_ptr<OutputData<double>> reference(data->clone());
            // A relative change of 1e-7 is about 1e-5 percent, which stays inside the difference
            // pad's limits of 0.0001, yet the two maps are not equal.
            reference->scaleAll(1.0 + 1e-7);
            // to_string writes six decimals, for example scan_-0.010000a. The four combinations
            // get distinct names, so no canvas replaces another and no page overwrites another.
            const std::string name = "scan_" + std::to_string(point) + (alpha_scan ? "a" : "p");
            IsGISAXSTools::drawOutputDataComparisonResults(*data, *reference, name, name);
            TCanvas* canvas = DrawHelper::instance().getRegisteredCanvases().back();
            ASSERT_STREQ(canvas->GetName(), name.c_str());
            // The fourth pad holds a TH1D spectrum, which this search for a TH2D would not find.
            for (int pad : {1, 2, 3})
                EXPECT_TRUE(findPrimitive<TH2D>(canvas->GetPad(pad))) << name << " pad " << pad;
            const std::string pdf = directory.path() + "/" + name + ".pdf";
            // Only the saving is captured. The comparison below is with the whole text, so one
            // extra warning from ROOT while painting fails the test, not just a missing page.
            testing::internal::CaptureStderr();
            canvas->SaveAs(pdf.c_str());
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "Info in <TCanvas::Print>: pdf file " + pdf + " has been created\n");
        }
    }
}

// Maps that pass the checks but fail in the drawing (a map without axes has no histogram) leave
// no page: the canvas is deleted and taken out of the report again.
TEST_F(IsGISAXSToolsDrawingTest, AFailureWhileDrawingLeavesNoPage)
{
    // Two maps without axes agree with each other, so the comparison of shapes has nothing to
    // object to. The expected LogicErrorException is also a different type from the
    // RuntimeErrorException of a mismatch.
    OutputData<double> data, reference;
    const size_t registered = DrawHelper::instance().getRegisteredCanvases().size();
    EXPECT_THROW(IsGISAXSTools::drawOutputDataComparisonResults(data, reference, "failing_page",
                                                                "failing page"),
                 Exceptions::LogicErrorException);
    EXPECT_EQ(DrawHelper::instance().getRegisteredCanvases().size(), registered);
    // An unchanged registry does not prove that the canvas is gone, so ROOT's own list of open
    // canvases is searched for its name as well.
    const TSeqCollection* canvases = gROOT->GetListOfCanvases();
    for (Int_t i = 0; i < canvases->GetSize(); ++i)
        EXPECT_STRNE(canvases->At(i)->GetName(), "failing_page");
}

TEST_F(IsGISAXSToolsDrawingTest, ComparisonOfMapsOfDifferentShapesThrowsFromTheDifference)
{
    std::unique_ptr<OutputData<double>> data = detectorMap(10, 10, 1.0);
    // Only the number of alpha points differs, giving 90 cells against 100; the phi axes are the
    // same.
    std::unique_ptr<OutputData<double>> reference = detectorMap(10, 9, 1.0);
    EXPECT_THROW(IsGISAXSTools::drawOutputDataComparisonResults(*data, *reference, "mismatch",
                                                                "mismatch"),
                 Exceptions::RuntimeErrorException);
}

TEST_F(IsGISAXSToolsDrawingTest, LogDrawingOpensItsCanvasAndLeavesTheMinimumOn)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(4, 4, 50.0);
    IsGISAXSTools::drawLogOutputData(*map, "log_drawing_test", "log drawing", "COLZ", "log");
    // The drawing has made its new canvas current, so gPad now leads there and no longer to
    // m_canvas.
    TCanvas* canvas = gPad->GetCanvas();
    ASSERT_TRUE(canvas);
    EXPECT_STREQ(canvas->GetName(), "log_drawing_test");
    EXPECT_EQ(canvas->GetWw(), 1024u);
    EXPECT_EQ(gPad->GetLogz(), 1);
    EXPECT_DOUBLE_EQ(drawnMap()->GetMinimumStored(), 1.0);
    EXPECT_TRUE(IsGISAXSTools::m_has_min);
    // The fixture does not own this canvas, so the test deletes it; m_canvas is a separate object
    // and stays valid.
    delete canvas;
}

} // namespace

namespace {
struct Mismatch {
    // Becomes the last part of the test's name, so it is limited to letters, digits and
    // underscores.
    const char* label;
    std::function<void(OutputData<double>&)> change; // makes the reference differ
    // The part of the error text that must name this particular difference.
    const char* difference;
};
// Combines the fixture's canvas and reset settings with one way of making the reference differ.
class ComparisonMismatch : public IsGISAXSToolsDrawingTest,
                           public ::testing::WithParamInterface<Mismatch> {};

TEST_P(ComparisonMismatch, IsAClearErrorAndDrawsNoPage)
{
    std::unique_ptr<OutputData<double>> data = detectorMap(6, 4, 2.0);
    std::unique_ptr<OutputData<double>> reference = detectorMap(6, 4, 2.0);
    // Both maps start out identical, so whatever the error reports must come from this change.
    GetParam().change(*reference);
    // Counted after SetUp, so the fixture's own canvas is included and a refused comparison must
    // leave the number as it is.
    const size_t canvases = gROOT->GetListOfCanvases()->GetSize();
    try {
        IsGISAXSTools::drawOutputDataComparisonResults(*data, *reference, "mismatch", "mismatch");
        ADD_FAILURE() << "drawn";
    } catch (const Exceptions::RuntimeErrorException& e) {
        // The message is checked in two pieces: the beginning that names the comparison, then the
        // detail belonging to the case.
        EXPECT_NE(std::string(e.what()).find("comparison 'mismatch' is not drawn: "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().difference), std::string::npos) << e.what();
    }
    EXPECT_EQ(static_cast<size_t>(gROOT->GetListOfCanvases()->GetSize()), canvases);
    // The count alone would miss a page that had taken the place of another canvas, so the name is
    // looked up too.
    EXPECT_FALSE(gROOT->GetListOfCanvases()->FindObject("mismatch"));
}

// Rebuilds the map with the same 6 by 4 shape and the same value of 2, so only the axis names or
// the upper limit of the first axis can differ. The old axes must be cleared first, or the new
// ones would be added to them.
void relabel(OutputData<double>& map, const char* first, const char* second, double phi_max = 1)
{
    map.clear();
    map.addAxis(first, 6, -1, phi_max);
    map.addAxis(second, 4, 0, 1);
    map.setAll(2.0);
}

// An upper limit of 1.5 makes the step 2.5 / 5 = 0.5 where the map has 2 / 5 = 0.4. Both axes
// start at -1, so point 1 is the first to differ: -0.5 against -0.6. The last two cases keep the
// axes and spoil one value, which has to be reported with its index.
INSTANTIATE_TEST_SUITE_P(
    Maps, ComparisonMismatch,
    ::testing::Values(
        Mismatch{"other_grid", [](OutputData<double>& m) { relabel(m, "phi_f", "alpha_f", 1.5); },
                 "point 1 of axis 'phi_f' is -0.6 in the map but -0.5 in the reference"},
        Mismatch{"swapped_names", [](OutputData<double>& m) { relabel(m, "alpha_f", "phi_f"); },
                 "axis 0 is 'phi_f' in the map but 'alpha_f' in the reference"},
        Mismatch{"other_names", [](OutputData<double>& m) { relabel(m, "x", "y"); }, "but 'x' in the reference"},
        Mismatch{"not_a_number", [](OutputData<double>& m) { m[5] = std::nan(""); },
                 "value 5 of the reference is nan"},
        Mismatch{"infinite", [](OutputData<double>& m) { m[0] = INFINITY; }, "value 0 of the reference is inf"}),
    [](const ::testing::TestParamInfo<Mismatch>& info) { return std::string(info.param.label); });
} // namespace
