// Conversion of intensity maps into ROOT histograms and scan lines: one bin per cell, edges
// half-way between the axis points, and the errors of the converters.
#include "IsGISAXSTools.h"

#include "AxisDouble.h"
#include "Exceptions.h"
#include "Mask.h"

#include "TH1D.h"
#include "TH2D.h"
#include "TH3D.h"
#include "TLine.h"
#include "TStyle.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Adds the points one by one, which allows uneven spacing; the tests use it for axes that a number
// of points with a minimum and a maximum cannot describe.
AxisDouble makeAxis(const std::string& name, const std::vector<double>& points)
{
    AxisDouble axis(name);
    for (double point : points)
        axis.push_back(point);
    return axis;
}

//! A map over "phi_f" and "alpha_f" whose cell i holds the value i + 1.
std::unique_ptr<OutputData<double>> detectorMap(size_t nphi, double phi_min, double phi_max,
                                                size_t nalpha, double alpha_min, double alpha_max)
{
    // phi_f is added first, so alpha_f runs fastest: cell (i, j) has the index i x nalpha + j. On
    // a 100 x 100 map the cell (37, 50) has index 3750 and holds 3751. Every cell has a different
    // value, so a swapped or shifted bin shows up.
    std::unique_ptr<OutputData<double>> map(new OutputData<double>);
    map->addAxis("phi_f", nphi, phi_min, phi_max);
    map->addAxis("alpha_f", nalpha, alpha_min, alpha_max);
    for (size_t i = 0; i < map->getAllocatedSize(); ++i)
        (*map)[i] = double(i + 1);
    return map;
}

// ROOT numbers bins from 1, and the lower edge of bin n + 1 is the upper edge of the last bin. The
// loop therefore returns n + 1 edges for n bins.
std::vector<double> lowEdges(const TAxis* axis)
{
    std::vector<double> edges;
    for (int bin = 1; bin <= axis->GetNbins() + 1; ++bin)
        edges.push_back(axis->GetBinLowEdge(bin));
    return edges;
}

TEST(IsGISAXSToolsConversionTest, EdgesLieHalfWayBetweenThePoints)
{
    OutputData<double> map;
    map.addAxis(makeAxis("x", {0, 1, 3}));
    std::unique_ptr<TH1> hist(IsGISAXSTools::getOutputDataTH123D(map, "h"));
    ASSERT_TRUE(dynamic_cast<TH1D*>(hist.get()));
    const std::vector<double> edges = lowEdges(hist->GetXaxis());
    ASSERT_EQ(edges.size(), 4u);
    // The inner edges are the midpoints 0.5 and 2. The outer ones mirror the nearest inner edge
    // about the end point: 0 - 0.5 = -0.5 and 3 + 1 = 4.
    EXPECT_DOUBLE_EQ(edges[0], -0.5);
    EXPECT_DOUBLE_EQ(edges[1], 0.5);
    EXPECT_DOUBLE_EQ(edges[2], 2);
    EXPECT_DOUBLE_EQ(edges[3], 4);
    EXPECT_STREQ(hist->GetXaxis()->GetTitle(), "x");
}

TEST(IsGISAXSToolsConversionTest, DetectorMapGivesABinPerCellWithTheMapsValues)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(100, -0.01, 0.01, 100, 0, 0.02);
    // The statistics box is switched on first, so that the 0 found below can only come from the
    // converter. gStyle is global, so the change lasts beyond this test.
    gStyle->SetOptStat(1111);
    std::unique_ptr<TH2D> hist(IsGISAXSTools::getOutputDataTH2D(*map, "map"));
    ASSERT_EQ(hist->GetNbinsX(), 100);
    ASSERT_EQ(hist->GetNbinsY(), 100);
    EXPECT_STREQ(hist->GetName(), "map");
    EXPECT_STREQ(hist->GetTitle(), "map");
    EXPECT_STREQ(hist->GetXaxis()->GetTitle(), "phi_f");
    EXPECT_STREQ(hist->GetYaxis()->GetTitle(), "alpha_f");
    EXPECT_FLOAT_EQ(hist->GetYaxis()->GetTitleOffset(), 1.1f);
    EXPECT_EQ(hist->GetContour(), 50);
    EXPECT_TRUE(hist->TestBit(TH1::kNoStats));
    EXPECT_EQ(gStyle->GetOptStat(), 0);
    // The first axis is x: cell (i, j) of the map is bin (i + 1, j + 1).
    for (int i : {0, 37, 99})
        for (int j : {0, 50, 99})
            EXPECT_DOUBLE_EQ(hist->GetBinContent(i + 1, j + 1), i * 100 + j + 1)
                << "cell (" << i << ", " << j << ")";
    // The axis points are the bin centres, so the histogram reaches half a step beyond the first
    // and last point.
    EXPECT_DOUBLE_EQ(hist->GetXaxis()->GetBinCenter(1), -0.01);
    EXPECT_DOUBLE_EQ(hist->GetYaxis()->GetBinCenter(100), 0.02);
}

TEST(IsGISAXSToolsConversionTest, CellsOutsideTheMaskStayEmpty)
{
    std::unique_ptr<OutputData<double>> map = detectorMap(4, 0, 3, 3, 0, 2);
    // Only the cells with phi index 1..2 and alpha index 0..1 are let through.
    map->setMask(MaskCoordinates({4, 3}, {1, 0}, {2, 1}));
    std::unique_ptr<TH2D> hist(IsGISAXSTools::getOutputDataTH2D(*map, "masked"));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            // The two corners of the mask are both included. Four cells pass, from (1, 0) with the
            // value 4 to (2, 1) with the value 8; the bins of the others must hold 0.
            const bool inside = i >= 1 && i <= 2 && j <= 1;
            EXPECT_DOUBLE_EQ(hist->GetBinContent(i + 1, j + 1), inside ? i * 3 + j + 1 : 0.)
                << "cell (" << i << ", " << j << ")";
        }
}

TEST(IsGISAXSToolsConversionTest, RankOneAndThreeGiveTheirHistograms)
{
    OutputData<double> map3;
    map3.addAxis("a", 2, 0, 1);
    map3.addAxis("b", 3, 0, 2);
    map3.addAxis("c", 4, 0, 3);
    map3.setAll(2.5);
    std::unique_ptr<TH1> hist(IsGISAXSTools::getOutputDataTH123D(map3, "cube"));
    // The converter returns the base class TH1, and the z axis count and the three-index content
    // are checked on the actual type.
    TH3D* cube = dynamic_cast<TH3D*>(hist.get());
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->GetNbinsZ(), 4);
    EXPECT_STREQ(cube->GetZaxis()->GetTitle(), "c");
    // The three axes have different lengths, so the last bin (2, 3, 4) exists in this form only if
    // their order is kept.
    EXPECT_DOUBLE_EQ(cube->GetBinContent(2, 3, 4), 2.5);
    // The sum leaves out underflow and overflow. 2 x 3 x 4 = 24 bins of 2.5 make 60, so no cell
    // was filled outside the axes.
    EXPECT_DOUBLE_EQ(cube->GetSumOfWeights(), 2.5 * 24);
}

TEST(IsGISAXSToolsConversionTest, RankAboveThreeWarnsAndGivesNull)
{
    OutputData<double> map;
    for (const char* name : {"a", "b", "c", "d"})
        map.addAxis(name, 2, 0, 1);
    // Too many dimensions give a message on standard output and a null pointer, not an exception,
    // so a caller has to check the result before using it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(IsGISAXSTools::getOutputDataTH123D(map, "h"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "IsGISAXSTools::getOutputDataTH123D() -> Warning! Expected number of dimensions "
              "should be not more than 3\n");
}

TEST(IsGISAXSToolsConversionTest, RefusedMapsThrowTheTexts)
{
    OutputData<double> scalar;
    // FAIL is reached only if nothing is thrown. An exception of another type passes the handler
    // and is reported by gtest as a failure, so the type is checked along with the text.
    try {
        IsGISAXSTools::getOutputDataTH123D(scalar, "h");
        FAIL() << "rank 0 accepted";
    } catch (const Exceptions::LogicErrorException& ex) {
        EXPECT_STREQ(ex.what(),
                     "IsGISAXSTools::getOutputDataTH123D() -> Error! Wrong number of dimensions.");
    }

    // One dimension is enough for getOutputDataTH123D but not for the two-dimensional converter,
    // which must refuse this map.
    OutputData<double> line;
    line.addAxis("phi_f", 5, 0, 1);
    // The plain character string of the two-dimensional converter, not an exception class.
    try {
        IsGISAXSTools::getOutputDataTH2D(line, "h");
        FAIL() << "rank 1 accepted";
    } catch (const char* text) {
        EXPECT_STREQ(text,
                     "IsGISAXSTools::getOutputDataTH2D() -> Warning! Expected number of dimensiobs "
                     "is 2.");
    }
}

TEST(IsGISAXSToolsConversionTest, ScanAlongPhiGivesAHistogramAndAHorizontalLine)
{
    // The single alpha_f point makes this a scan along phi_f. Its value appears in the histogram's
    // title and as the height of the line.
    std::unique_ptr<OutputData<double>> map = detectorMap(100, -0.01, 0.01, 1, 0.0035, 0.0035);
    std::unique_ptr<TH1D> scan(IsGISAXSTools::getOutputDataScanHist(*map, "scan"));
    ASSERT_EQ(scan->GetNbinsX(), 100);
    EXPECT_STREQ(scan->GetTitle(), "scan, alpha_f=0.0035");
    EXPECT_DOUBLE_EQ(scan->GetBinContent(1), 1);
    EXPECT_DOUBLE_EQ(scan->GetBinContent(100), 100);
    EXPECT_DOUBLE_EQ(scan->GetXaxis()->GetBinCenter(1), -0.01);

    std::unique_ptr<TLine> line(IsGISAXSTools::getOutputDataScanLine(*map));
    // The line ends at the first and last axis point, not at the outer bin edges, which lie half a
    // step further out.
    EXPECT_DOUBLE_EQ(line->GetX1(), -0.01);
    EXPECT_DOUBLE_EQ(line->GetX2(), 0.01);
    EXPECT_DOUBLE_EQ(line->GetY1(), 0.0035);
    EXPECT_DOUBLE_EQ(line->GetY2(), 0.0035);
    EXPECT_EQ(line->GetLineColor(), 632);
    EXPECT_EQ(line->GetLineStyle(), 1);
    EXPECT_EQ(line->GetLineWidth(), 2);
}

TEST(IsGISAXSToolsConversionTest, ScanAlongAlphaGivesAHistogramAndAVerticalLine)
{
    // The same checks with the roles of the axes exchanged: phi_f is now the fixed axis, and the
    // 50 cells along alpha_f hold 1 to 50.
    std::unique_ptr<OutputData<double>> map = detectorMap(1, 0.01, 0.01, 50, 0, 0.02);
    std::unique_ptr<TH1D> scan(IsGISAXSTools::getOutputDataScanHist(*map, "scan"));
    ASSERT_EQ(scan->GetNbinsX(), 50);
    EXPECT_STREQ(scan->GetTitle(), "scan, phi_f=0.01");
    EXPECT_DOUBLE_EQ(scan->GetBinContent(50), 50);
    // A one-point axis gets a bin of 5 percent of its value to either side.
    std::unique_ptr<TH2D> hist(IsGISAXSTools::getOutputDataTH2D(*map, "h"));
    // 5 percent of 0.01 is 0.0005, which gives the edges 0.0095 and 0.0105.
    EXPECT_DOUBLE_EQ(hist->GetXaxis()->GetBinLowEdge(1), 0.0095);
    EXPECT_DOUBLE_EQ(hist->GetXaxis()->GetBinUpEdge(1), 0.0105);

    std::unique_ptr<TLine> line(IsGISAXSTools::getOutputDataScanLine(*map));
    EXPECT_DOUBLE_EQ(line->GetX1(), 0.01);
    EXPECT_DOUBLE_EQ(line->GetX2(), 0.01);
    EXPECT_DOUBLE_EQ(line->GetY1(), 0);
    EXPECT_DOUBLE_EQ(line->GetY2(), 0.02);
}

TEST(IsGISAXSToolsConversionTest, AFullMapIsNoScan)
{
    // Both axes have ten points, so neither gives the constant coordinate that a scan needs.
    std::unique_ptr<OutputData<double>> map = detectorMap(10, 0, 1, 10, 0, 1);
    try {
        IsGISAXSTools::getOutputDataScanHist(*map, "scan");
        FAIL() << "full map accepted as a scan";
    } catch (const Exceptions::LogicErrorException& ex) {
        EXPECT_STREQ(ex.what(), "IsGISAXSTools::getOutputDataScanHist() -> Info. Can't create 1D "
                                "histogram from these axes");
    }
    try {
        IsGISAXSTools::getOutputDataScanLine(*map);
        FAIL() << "full map accepted as a scan";
    } catch (const Exceptions::LogicErrorException& ex) {
        EXPECT_STREQ(ex.what(),
                     "IsGISAXSTools::getOutputDataScanLine() -> Error! Can't handle these axes.");
    }
    // A map with one axis is refused too: a scan needs a second axis with a single point for the
    // title and the position of the line.
    OutputData<double> line;
    line.addAxis("phi_f", 5, 0, 1);
    EXPECT_THROW(IsGISAXSTools::getOutputDataScanHist(line, "scan"),
                 Exceptions::LogicErrorException);
    EXPECT_THROW(IsGISAXSTools::getOutputDataScanLine(line), Exceptions::LogicErrorException);
}

// A one-point axis gets a bin of width around its point whatever the point's sign: the map, the
// scan histogram and the scan line are made for a scan at, below or above 0.
struct SinglePointCase {
    // Used only to describe the case in gtest's messages, through the output operator below.
    const char* what;
    double point;
    // The expected edges: the point plus and minus 5 percent of its magnitude, or plus and minus
    // 0.05 where that width vanishes.
    double low_edge;
    double high_edge;
};

// gtest finds this operator by the namespace of its argument, so it has to stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const SinglePointCase& c)
{
    return os << c.what;
}

class SinglePointAxis : public ::testing::TestWithParam<SinglePointCase>
{
};

TEST_P(SinglePointAxis, GetsABinAroundThePoint)
{
    const SinglePointCase& c = GetParam();
    // Both directions are run, so the single bin is checked once on the y axis and once on the x
    // axis of the map.
    for (bool alpha_scan : {true, false}) {
        std::unique_ptr<OutputData<double>> map =
            alpha_scan ? detectorMap(20, -0.01, 0.01, 1, c.point, c.point)
                       : detectorMap(1, c.point, c.point, 20, -0.01, 0.01);
        std::unique_ptr<TH2D> hist(IsGISAXSTools::getOutputDataTH2D(*map, "h"));
        const TAxis* single = alpha_scan ? hist->GetYaxis() : hist->GetXaxis();
        ASSERT_EQ(single->GetNbins(), 1);
        EXPECT_DOUBLE_EQ(single->GetBinLowEdge(1), c.low_edge);
        EXPECT_DOUBLE_EQ(single->GetBinUpEdge(1), c.high_edge);
        // Bin 0 would be the underflow and bin 2 the overflow: the point has to lie inside its own
        // bin, or the cells would be filled outside the visible range.
        EXPECT_EQ(single->FindBin(c.point), 1);
        // Every cell reached its bin.
        EXPECT_DOUBLE_EQ(hist->GetSumOfWeights(), 20.0 * 21.0 / 2.0);

        std::unique_ptr<TH1D> scan(IsGISAXSTools::getOutputDataScanHist(*map, "scan"));
        EXPECT_EQ(scan->GetNbinsX(), 20);
        EXPECT_DOUBLE_EQ(scan->GetBinContent(20), 20);
        std::unique_ptr<TLine> line(IsGISAXSTools::getOutputDataScanLine(*map));
        EXPECT_DOUBLE_EQ(alpha_scan ? line->GetY1() : line->GetX1(), c.point);
    }
    // The smallest possible map, one axis with one cell, goes through the one-dimensional
    // converter and must get a usable bin as well.
    OutputData<double> one;
    one.addAxis(makeAxis("x", {c.point}));
    one[0] = 5.0;
    std::unique_ptr<TH1> hist(IsGISAXSTools::getOutputDataTH123D(one, "one"));
    EXPECT_DOUBLE_EQ(hist->GetBinContent(1), 5.0);
}

// For the negative point the width comes from the magnitude, so the lower edge -0.0105 stays below
// the upper one -0.0095. 5 percent of the smallest positive double rounds to 0, so that case must
// get the same edges as the point 0.
INSTANTIATE_TEST_SUITE_P(Points, SinglePointAxis,
                         ::testing::Values(SinglePointCase{"positive", 0.01, 0.0095, 0.0105},
                                           SinglePointCase{"zero", 0.0, -0.05, 0.05},
                                           SinglePointCase{"negative", -0.01, -0.0105, -0.0095},
                                           SinglePointCase{"too_small_for_a_width",
                                                           std::numeric_limits<double>::denorm_min(),
                                                           -0.05, 0.05}));

} // namespace
