// Axes: bin numbering, edges, refused edge lists, ranges.
#include "TAxis.h"
#include "TH1D.h"
#include "TH2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

// These tests pin down how an axis maps values to bins: bin 0 is underflow, 1 to n are the real
// bins and n+1 is overflow, for equal and for variable widths. Parameterised cases feed single
// values or faulty edge lists, the latter through a histogram constructor so that the error can
// name the histogram. The last test follows a user range, which selects bins on a binned axis but
// sets the stored minimum and maximum on a value axis.
struct FindBinCase {
    double x;
    int bin;
};

class FixedAxisFindBin : public testing::TestWithParam<FindBinCase> {};

// 40 bins of width 1 on [-20, 20): a bin holds its lower edge, not its upper one.
TEST_P(FixedAxisFindBin, Bin)
{
    TAxis axis(40, -20, 20);
    EXPECT_EQ(axis.FindBin(GetParam().x), GetParam().bin) << "x = " << GetParam().x;
}

// For -1.5 the distance from the lower end is 18.5 bin widths, so it lies in the 19th bin. The
// upper limit 20 already counts as overflow, and so does NaN.
INSTANTIATE_TEST_SUITE_P(Cases, FixedAxisFindBin,
                         testing::Values(FindBinCase{-21, 0}, FindBinCase{-20.000001, 0}, FindBinCase{-20, 1},
                                         FindBinCase{-2, 19}, FindBinCase{-1.5, 19}, FindBinCase{-1, 20},
                                         FindBinCase{0, 21}, FindBinCase{19.999999, 40}, FindBinCase{20, 41},
                                         FindBinCase{1e9, 41},
                                         FindBinCase{std::numeric_limits<double>::quiet_NaN(), 41}));

TEST(TAxisTest, VariableEdges)
{
    const double edges[] = {0, 1, 3, 7};
    TAxis axis(3, edges);
    EXPECT_TRUE(axis.IsVariableBinSize());
    EXPECT_EQ(axis.FindBin(-0.1), 0);
    EXPECT_EQ(axis.FindBin(0), 1);
    EXPECT_EQ(axis.FindBin(1), 2);
    EXPECT_EQ(axis.FindBin(2.99), 2);
    EXPECT_EQ(axis.FindBin(6.99), 3);
    EXPECT_EQ(axis.FindBin(7), 4);
    EXPECT_DOUBLE_EQ(axis.GetBinLowEdge(3), 3);
    EXPECT_DOUBLE_EQ(axis.GetBinUpEdge(3), 7);
    // Bin 2 runs from 1 to 3, so its centre is 2; bin 3 runs from 3 to 7, hence the width of 4.
    EXPECT_DOUBLE_EQ(axis.GetBinCenter(2), 2);
    EXPECT_DOUBLE_EQ(axis.GetBinWidth(3), 4);
    EXPECT_DOUBLE_EQ(axis.GetXmin(), 0);
    EXPECT_DOUBLE_EQ(axis.GetXmax(), 7);
}

struct BadEdges {
    const char* name;
    std::vector<double> edges;
    // Text that the error message must contain besides the histogram's name.
    const char* mentions;
};

class RefusedEdges : public testing::TestWithParam<BadEdges> {};

TEST_P(RefusedEdges, ClearError)
{
    const auto& c = GetParam();
    try {
        // n edges bound n - 1 bins, so the single-edge case asks for zero bins.
        TH1D h("hbad", "hbad", static_cast<int>(c.edges.size()) - 1, c.edges.data());
        FAIL() << c.name << ": accepted";
    } catch (const std::invalid_argument& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("hbad"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg;
    }
}

// Edges are counted from zero in the messages: in {0, 2, 1} it is edge 2, the value 1, that fails
// to increase.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEdges,
    testing::Values(BadEdges{"decreasing", {0, 2, 1}, "edge 2"}, BadEdges{"equal", {0, 0}, "edge 1"},
                    BadEdges{"negative one-point axis", {-0.5, -1.5}, "must increase"},
                    BadEdges{"nan", {0, std::numeric_limits<double>::quiet_NaN(), 2}, "not finite"},
                    BadEdges{"no bins", {0}, "at least one bin"}),
    [](const testing::TestParamInfo<BadEdges>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "no bins"
        // becomes "no_bins". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(TAxisTest, TwoDimensionalEdgesAreCheckedOnEachAxis)
{
    const double good[] = {0, 1, 2};
    const double bad[] = {0, 1, 1};
    // The x edges are valid here, so the exception can only come from the check on y.
    EXPECT_THROW(TH2D("h2", "h2", 2, good, 2, bad), std::invalid_argument);
    EXPECT_THROW(TH2D("h2", "h2", 0, 0, 1, 2, 0, 1), std::invalid_argument);
}

TEST(TAxisTest, SetRangeUserSelectsBinsAndOnValueAxisSetsMinMax)
{
    TH2D h("h", "h", 100, 0, 0.1, 100, 0, 0.1);
    // Bins are 0.001 wide, so 0.039 is where bin 39 ends and bin 40 begins. The range must stop at
    // 39 and not take in a bin it merely touches.
    h.GetYaxis()->SetRangeUser(0, 0.039);
    EXPECT_TRUE(h.GetYaxis()->TestBit(TAxis::kAxisRange));
    EXPECT_EQ(h.GetYaxis()->GetFirst(), 1);
    EXPECT_EQ(h.GetYaxis()->GetLast(), 39);
    h.GetXaxis()->SetRangeUser(0, 0.1);
    EXPECT_FALSE(h.GetXaxis()->TestBit(TAxis::kAxisRange)) << "the whole axis is no range";
    EXPECT_EQ(h.GetXaxis()->GetLast(), 100);

    // The z axis of a 2D histogram holds the contents, so there are no bins to select; for the 1D
    // histogram below, y plays that part.
    h.GetZaxis()->SetRangeUser(1, 50);
    EXPECT_DOUBLE_EQ(h.GetMinimumStored(), 1);
    EXPECT_DOUBLE_EQ(h.GetMaximumStored(), 50);
    TH1D h1("h1", "h1", 10, 0, 1);
    h1.GetYaxis()->SetRangeUser(-1, 2);
    EXPECT_DOUBLE_EQ(h1.GetMinimumStored(), -1);
    EXPECT_DOUBLE_EQ(h1.GetMaximumStored(), 2);
}
