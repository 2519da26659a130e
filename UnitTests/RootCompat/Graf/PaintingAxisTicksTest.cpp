// Tick optimisation and labels of linear and log axes.
#include "Painting/AxisTicks.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

using namespace Painting;

namespace {

// Checks how an axis range becomes tick positions and label texts. Optimize picks a round step and
// limits for a range; LinearAxis and LogAxis return a layout of ticks, each with a level and
// perhaps a label, and the linear layout can carry a common power of ten. This helper keeps the
// labelled ticks in layout order, so tests can compare plain string lists, while secondary ticks
// are counted by their level.
std::vector<std::string> Labels(const AxisLayout& layout)
{
    std::vector<std::string> labels;
    for (const Tick& t : layout.ticks)
        if (t.labelled)
            labels.push_back(t.label);
    return labels;
}

struct OptimizeCase {
    double a1, a2;
    int ndiv;
    // Expected result. The limits may lie inside the requested range: -4.08..4.08 gives -4..4, so
    // no tick falls outside the axis.
    double low, high, width;
};

void PrintTo(const OptimizeCase& c, std::ostream* os)
{
    *os << c.a1 << ".." << c.a2 << " in " << c.ndiv;
}


class OptimizeBinning : public ::testing::TestWithParam<OptimizeCase> {};

TEST_P(OptimizeBinning, NiceSteps)
{
    const OptimizeCase& c = GetParam();
    Binning b = Optimize(c.a1, c.a2, c.ndiv);
    EXPECT_NEAR(b.width, c.width, 1e-12 * c.width) << c.a1 << ".." << c.a2;
    EXPECT_NEAR(b.low, c.low, 1e-9 * c.width);
    EXPECT_NEAR(b.high, c.high, 1e-9 * c.width);
    // Rounded, not truncated, since a quotient such as 0.035 / 0.005 may come out just below 7.
    EXPECT_EQ(b.n, static_cast<int>(std::lround((b.high - b.low) / b.width)));
}

// In these cases the step is never smaller than (a2 - a1) / ndiv: 8.16 / 10 = 0.816 goes up to 1,
// and 40 / 10 = 4 goes up to 5, leaving 8 bins instead of 10.
INSTANTIATE_TEST_SUITE_P(Cases, OptimizeBinning,
                         ::testing::Values(OptimizeCase{0, 1, 10, 0, 1, 0.1},
                                           OptimizeCase{0, 0.035, 10, 0, 0.035, 0.005},
                                           OptimizeCase{-20, 20, 10, -20, 20, 5},
                                           OptimizeCase{0, 1000, 10, 0, 1000, 100},
                                           OptimizeCase{-4.08, 4.08, 10, -4, 4, 1},
                                           OptimizeCase{0.3, 9.7, 10, 1, 9, 1},
                                           OptimizeCase{-0.0101, 2.0101, 10, 0, 2, 0.25}),
                         [](const ::testing::TestParamInfo<OptimizeCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index is used instead of the range with its dots and signs.
                             return "case" + std::to_string(info.index);
                         });

TEST(LinearAxis, LabelsWithoutTrailingZeros)
{
    AxisLayout l = LinearAxis(0, 0.0349, 510);
    std::vector<std::string> expected = {"0", "0.005", "0.01", "0.015", "0.02", "0.025", "0.03"};
    EXPECT_EQ(Labels(l), expected);
    EXPECT_TRUE(l.exponent.empty());
    // 5 secondary divisions per primary step: 0.001 apart
    int secondaries = 0;
    for (const Tick& t : l.ticks)
        secondaries += t.level == 1;
    // Four ticks lie between neighbouring labels: 6 full steps up to 0.03 give 24, and 0.031 to
    // 0.034 add the last 4.
    EXPECT_GE(secondaries, 4 * 7);
}

TEST(LinearAxis, NegativeRangeAndZero)
{
    std::vector<std::string> expected = {"-20", "-15", "-10", "-5", "0", "5", "10", "15", "20"};
    EXPECT_EQ(Labels(LinearAxis(-20, 20, 510)), expected);
}

TEST(LinearAxis, LargeNumbersGetACommonFactor)
{
    AxisLayout l = LinearAxis(0, 1.05e6, 510);
    EXPECT_EQ(l.exponent, "#times10^{6}");
    std::vector<std::string> labels = Labels(l);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "0");
    // The factor is taken out of the labels, so the tick at 1000000 reads 1.
    EXPECT_EQ(labels.back(), "1");
}

TEST(LinearAxis, SmallNumbersGetACommonFactor)
{
    AxisLayout l = LinearAxis(-1e-4, 1e-4, 510);
    EXPECT_FALSE(l.exponent.empty());
    // Written in full, the end label -0.0001 would take 7 characters.
    for (const std::string& s : Labels(l))
        EXPECT_LE(s.size(), 4u) << s;
}

TEST(LogAxis, DecadesLabelledAsPowers)
{
    std::vector<std::string> expected = {"1", "10", "10^{2}", "10^{3}", "10^{4}", "10^{5}", "10^{6}"};
    AxisLayout l = LogAxis(1, 1e6, 510);
    EXPECT_EQ(Labels(l), expected);
    // 8 secondaries (2..9) in each of the 6 decades
    int secondaries = 0;
    for (const Tick& t : l.ticks)
        secondaries += t.level == 1;
    EXPECT_EQ(secondaries, 48);
}

TEST(LogAxis, NegativeExponents)
{
    std::vector<std::string> labels = Labels(LogAxis(1e-6, 10, 510));
    // Exponents -6 to 1 make 8 labels, so index 6 is 10^0, which is written as a plain 1.
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_EQ(labels.front(), "10^{-6}");
    EXPECT_EQ(labels[6], "1");
}

TEST(LogAxis, ShortRangeLabelsTheSecondaries)
{
    std::vector<std::string> labels = Labels(LogAxis(0.5, 6, 510));
    // With so few decades the powers alone would leave one label, so some multiples are labelled
    // too; 4 and 6 stay bare.
    std::vector<std::string> expected = {"0.5", "1", "2", "3", "5"};
    EXPECT_EQ(labels, expected);
}

TEST(LogAxis, ManyDecadesThinTheLabels)
{
    std::vector<std::string> labels = Labels(LogAxis(1e-20, 1e20, 510));
    // The range spans 40 decades, so labelling each power would give 41 labels.
    EXPECT_LE(labels.size(), 11u);
    EXPECT_GE(labels.size(), 5u);
}

TEST(FormatLabel, Rounding)
{
    // The sign of a negative zero must be dropped, or an axis could show -0.
    EXPECT_EQ(FormatLabel(-0.0, 2), "0");
    EXPECT_EQ(FormatLabel(0.30000000000000004, 1), "0.3");
    EXPECT_EQ(FormatLabel(2.5, 3), "2.5");
    // Only zeros after a decimal point may be trimmed; these belong to the number.
    EXPECT_EQ(FormatLabel(100, 0), "100");
}

} // namespace
