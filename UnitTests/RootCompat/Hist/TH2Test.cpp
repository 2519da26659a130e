// Two- and three-dimensional histograms: cells, maps filled at bin centres, projections,
// sampling of points.
#include "TH1D.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TH3D.h"
#include "TRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// A 3 x 2 map on variable edges, one fill per cell at its centre with weight 10*i + j.
std::unique_ptr<TH2D> makeMap()
{
    const double xe[] = {0, 1, 3, 6};
    const double ye[] = {-1, 0, 2};
    auto h = std::make_unique<TH2D>("map", "map", 3, xe, 2, ye);
    // The weights come out as 1, 2, 11, 12, 21 and 22, so each cell can be told apart by its
    // content.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            h->Fill(h->GetXaxis()->GetBinCenter(i + 1), h->GetYaxis()->GetBinCenter(j + 1), 10 * i + j + 1);
    return h;
}

} // namespace

TEST(TH2Test, EveryCellFillsExactlyOneBin)
{
    auto h = makeMap();
    // Each axis adds an underflow and an overflow bin: 3 + 2 by 2 + 2.
    EXPECT_EQ(h->GetNcells(), 5 * 4);
    // The x index runs fastest, so one step in y skips a row of 5 cells and bin (2, 1) is cell 7.
    EXPECT_EQ(h->GetBin(2, 1), 2 + 5 * 1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_DOUBLE_EQ(h->GetBinContent(i + 1, j + 1), 10 * i + j + 1) << i << "," << j;
    EXPECT_EQ(h->GetEntries(), 6);
    EXPECT_DOUBLE_EQ(h->GetBinContent(0, 0), 0);
    // The cell had a single fill of weight 22, so its error is sqrt(22 * 22).
    EXPECT_DOUBLE_EQ(h->GetBinError(3, 2), 22) << "weighted fills keep sum of squared weights";
    h->Fill(-5, 0.5);
    EXPECT_DOUBLE_EQ(h->GetBinContent(0, 2), 1) << "x underflow, y bin 2";
    h->Fill(100, 100);
    EXPECT_DOUBLE_EQ(h->GetBinContent(4, 3), 1);
}

TEST(TH2Test, ProjectionsSumAllBinsOfTheOtherAxis)
{
    auto h = makeMap();
    h->Fill(0.5, 5.0, 100); // y overflow of x bin 1
    // The range 0 to -1 takes in every row, underflow and overflow too. The caller owns the
    // returned histogram.
    std::unique_ptr<TH1D> px(h->ProjectionX("_px", 0, -1, ""));
    std::unique_ptr<TH1D> py(h->ProjectionY("_py", 0, -1, ""));
    // A name that starts with an underscore is appended to the name of the map; a different one,
    // like "other" below, is used as it stands.
    EXPECT_STREQ(px->GetName(), "map_px");
    EXPECT_STREQ(py->GetName(), "map_py");
    ASSERT_EQ(px->GetNbinsX(), 3);
    EXPECT_TRUE(px->GetXaxis()->IsVariableBinSize());
    EXPECT_DOUBLE_EQ(px->GetXaxis()->GetBinUpEdge(3), 6);
    // Two map cells of x bin 1 plus the fill of 100 in the y overflow.
    EXPECT_DOUBLE_EQ(px->GetBinContent(1), 1 + 2 + 100);
    EXPECT_DOUBLE_EQ(px->GetBinContent(3), 21 + 22);
    EXPECT_DOUBLE_EQ(py->GetBinContent(2), 2 + 12 + 22);
    EXPECT_DOUBLE_EQ(py->GetBinContent(3), 100);
    // Squared weights are added across the row: 1, 4 and 10000.
    EXPECT_NEAR(px->GetBinError(1), std::sqrt(1 + 4 + 10000.0), 1e-9);
    EXPECT_EQ(px->GetEntries(), h->GetEntries());
    std::unique_ptr<TH1D> named(h->ProjectionX("other"));
    EXPECT_STREQ(named->GetName(), "other");
    std::unique_ptr<TH1D> again(h->ProjectionX("_px"));
    EXPECT_NE(again.get(), px.get()) << "no name registry: every projection is a new histogram";
}

TEST(TH2Test, ProjectionOfRowRange)
{
    auto h = makeMap();
    // Row numbers start at 1 and both ends are included, so only the second y bin is summed.
    std::unique_ptr<TH1D> px(h->ProjectionX("row2", 2, 2));
    EXPECT_DOUBLE_EQ(px->GetBinContent(1), 2);
    EXPECT_DOUBLE_EQ(px->GetBinContent(2), 12);
}

TEST(TH2Test, GetRandom2SamplesCellsByContent)
{
    TH2F h("h2_signal", "h2_signal", 100, 0, 100, 40, 0, 40);
    // Weights 1 and 3 should split the 20000 points into about 5000 and 15000.
    h.Fill(10.5, 5.5, 1);
    h.Fill(80.5, 30.5, 3);
    gRandom->SetSeed(4357);
    int first = 0, second = 0;
    for (int i = 0; i < 20000; ++i) {
        double x, y;
        h.GetRandom2(x, y);
        // A point may lie anywhere inside a filled cell of size 1 by 1, not just at the value that
        // was filled.
        if (x >= 10 && x < 11 && y >= 5 && y < 6)
            ++first;
        else if (x >= 80 && x < 81 && y >= 30 && y < 31)
            ++second;
        else
            FAIL() << "point outside the filled cells: " << x << ", " << y;
    }
    EXPECT_NEAR(second / double(first), 3.0, 0.2);
    TH2F empty("e", "e", 2, 0, 1, 2, 0, 1);
    double x, y;
    EXPECT_THROW(empty.GetRandom2(x, y), std::runtime_error);
}

TEST(TH2Test, FloatContentsRoundAsFloats)
{
    TH2F f("f", "f", 1, 0, 1, 1, 0, 1);
    TH2D d("d", "d", 1, 0, 1, 1, 0, 1);
    f.Fill(0.5, 0.5, 0.1);
    d.Fill(0.5, 0.5, 0.1);
    // Exact comparison on purpose: 0.1 rounded to float and widened again differs from the double
    // 0.1, which shows the precision of the stored cell.
    EXPECT_EQ(f.GetBinContent(1, 1), static_cast<double>(0.1f));
    EXPECT_EQ(d.GetBinContent(1, 1), 0.1);
}

TEST(TH2Test, StatisticsAndCloneKeepContourAndMinimum)
{
    TH2D h("h2", "h2", 51, -0.02, 2.02, 51, -0.02, 2.02);
    h.Fill(1, 1, 2);
    h.Fill(0.5, 1.5, 2);
    // The mean is weighted and uses the filled coordinates: (2 * 1 + 2 * 0.5) / 4 = 0.75. Bins are
    // 0.04 wide with centres at multiples of 0.04, so 0.5 sits on a bin edge and bin centres could
    // not give this exactly.
    EXPECT_DOUBLE_EQ(h.GetMean(1), 0.75);
    EXPECT_DOUBLE_EQ(h.GetMean(2), 1.25);
    h.SetContour(99);
    h.SetMinimum(1);
    std::unique_ptr<TH2D> c(static_cast<TH2D*>(h.Clone()));
    EXPECT_EQ(c->GetContour(), 99);
    EXPECT_DOUBLE_EQ(c->GetMinimumStored(), 1);
    EXPECT_DOUBLE_EQ(c->GetBinContent(c->FindFixBin(1, 1)), 2);
}

TEST(TH2Test, ThreeDimensionalFillAndNumbering)
{
    const double xe[] = {0, 1, 2};
    const double ye[] = {0, 1};
    const double ze[] = {0, 2, 4, 6};
    TH3D h("h3", "h3", 2, xe, 1, ye, 3, ze);
    EXPECT_EQ(h.GetNcells(), 4 * 3 * 5);
    // Cells are numbered x first, then y, then z, with 4, 3 and 5 bins per axis once underflow and
    // overflow are added; (1, 1, 1) is cell 17.
    EXPECT_EQ(h.GetBin(1, 1, 1), 1 + 4 * (1 + 3 * 1));
    h.Fill(1.5, 0.5, 5, 2.5);
    // x = 1.5 is in bin 2, y = 0.5 in bin 1, and z = 5 in bin 3, between 4 and 6.
    EXPECT_DOUBLE_EQ(h.GetBinContent(2, 1, 3), 2.5);
    EXPECT_EQ(h.GetEntries(), 1);
    EXPECT_DOUBLE_EQ(h.Integral(), 2.5);
    EXPECT_DOUBLE_EQ(h.GetMean(3), 5);
    h.GetZaxis()->SetTitle("z");
    EXPECT_STREQ(h.GetZaxis()->GetTitle(), "z");
}
