// Synthetic noise on intensity maps and the export of a map into tables.
#include "IsGISAXSTools.h"

#include "Mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Applies the noise functions to constant maps and judges the random results by their statistics,
// with tolerances several standard errors wide so that ordinary fluctuations pass. Zero width and
// masked cells are compared exactly, because no noise may reach them. The export tests then turn
// small maps into tables of rows and columns, covering tables of the wrong size, masked cells and
// a map that is not two-dimensional.
std::unique_ptr<OutputData<double>> filledMap(size_t n0, size_t n1, double value)
{
    std::unique_ptr<OutputData<double>> map(new OutputData<double>);
    map->addAxis("phi_f", n0, -1, 1);
    map->addAxis("alpha_f", n1, 0, 2);
    map->setAll(value);
    return map;
}

TEST(IsGISAXSToolsNoiseTest, CountingNoiseNeverGoesNegativeAndKeepsZero)
{
    std::unique_ptr<OutputData<double>> map = filledMap(40, 50, 4.0);
    // The second axis has 50 points and runs fastest, so these cells are the complete row of the
    // first phi value. The other 1950 cells keep the value 4.
    for (size_t i = 0; i < 50; ++i)
        (*map)[i] = 0.0;
    // The function hands back a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<OutputData<double>> noisy(IsGISAXSTools::createNoisyData(*map, 2.0));
    ASSERT_TRUE(noisy->hasSameShape(*map));
    double sum = 0, sum2 = 0;
    size_t clamped = 0;
    for (size_t i = 0; i < noisy->getAllocatedSize(); ++i) {
        const double v = (*noisy)[i];
        ASSERT_GE(v, 0.0) << "cell " << i;
        if (i < 50) {
            EXPECT_EQ(v, 0.0) << "a value of 0 has no noise, cell " << i;
            continue;
        }
        clamped += v == 0.0;
        sum += v;
        sum2 += v * v;
    }
    // Width sqrt(4) * 2 = 4 around 4: about 16 % of the draws fall below 0 and are clamped.
    const double n = noisy->getAllocatedSize() - 50;
    // With 1950 draws the fraction has a standard error of about 0.008, so the tolerance of 0.04
    // is nearly five times that.
    EXPECT_NEAR(clamped / n, 0.16, 0.04);
    // Clamping narrows the spread from 4 to about 3.5. Without the factor of 2 the width would be
    // 2 at most, and the bound of 2.5 would catch it.
    EXPECT_GT(std::sqrt(sum2 / n - (sum / n) * (sum / n)), 2.5);
}

TEST(IsGISAXSToolsNoiseTest, GaussianNoiseSpreadsToBothSides)
{
    std::unique_ptr<OutputData<double>> map = filledMap(50, 40, 0.0);
    // Here the width is absolute and does not depend on the value, so cells at 0 get noise as well
    // and may turn negative.
    std::unique_ptr<OutputData<double>> noisy(IsGISAXSTools::createDataWithGaussianNoise(*map, 0.01));
    double sum = 0, sum2 = 0;
    size_t negative = 0;
    for (size_t i = 0; i < noisy->getAllocatedSize(); ++i) {
        sum += (*noisy)[i];
        sum2 += (*noisy)[i] * (*noisy)[i];
        negative += (*noisy)[i] < 0;
    }
    const double n = noisy->getAllocatedSize();
    EXPECT_NEAR(sum / n, 0.0, 0.001);
    // The mean is expected at 0, so the root of the mean square is the width itself. For 2000
    // draws its standard error is about 0.00016.
    EXPECT_NEAR(std::sqrt(sum2 / n), 0.01, 0.001);
    EXPECT_NEAR(negative / n, 0.5, 0.05);
}

TEST(IsGISAXSToolsNoiseTest, ZeroWidthReturnsAnEqualCopy)
{
    std::unique_ptr<OutputData<double>> map = filledMap(3, 4, 2.5);
    (*map)[5] = 7.0;
    // The unary plus turns each lambda into a function pointer. Both then have the same type,
    // which the braced list needs before the loop can run over it.
    for (auto make : {+[](const OutputData<double>& m) { return IsGISAXSTools::createNoisyData(m, 0); },
                      +[](const OutputData<double>& m) {
                          return IsGISAXSTools::createDataWithGaussianNoise(m, 0);
                      }}) {
        std::unique_ptr<OutputData<double>> copy(make(*map));
        ASSERT_NE(copy.get(), map.get());
        for (size_t i = 0; i < map->getAllocatedSize(); ++i)
            EXPECT_EQ((*copy)[i], (*map)[i]) << "cell " << i;
    }
}

TEST(IsGISAXSToolsNoiseTest, CellsOutsideTheMaskKeepTheirExactValues)
{
    std::unique_ptr<OutputData<double>> map = filledMap(4, 5, 100.0);
    // The corners are inclusive: 2 * 3 = 6 of the 20 cells lie inside and receive noise.
    map->setMask(MaskCoordinates({4, 5}, {1, 1}, {2, 3}));
    std::unique_ptr<OutputData<double>> noisy(IsGISAXSTools::createDataWithGaussianNoise(*map, 5.0));
    ASSERT_NE(noisy->getMask(), nullptr);
    for (size_t i = 0; i < map->getAllocatedSize(); ++i) {
        const std::vector<int> c = map->toCoordinates(i);
        const bool inside = c[0] >= 1 && c[0] <= 2 && c[1] >= 1 && c[1] <= 3;
        // A draw of width 5 practically never gives exactly 100 again, so inequality is enough to
        // show that noise was added.
        if (inside)
            EXPECT_NE((*noisy)[i], 100.0) << "cell " << i;
        else
            EXPECT_EQ((*noisy)[i], 100.0) << "cell " << i;
    }
}

TEST(IsGISAXSToolsNoiseTest, ExportGivesRowsOverTheFirstAxisAndColumnsOverTheSecond)
{
    OutputData<double> map;
    map.addAxis("phi_f", 3, 0, 2);
    map.addAxis("alpha_f", 2, 10, 20);
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        map[i] = double(i);
    // The tables start with wrong sizes on purpose, seven empty rows and one row of nine, so the
    // export has to resize rows as well as columns.
    std::vector<std::vector<double>> values(7), axis0, axis1(1, std::vector<double>(9, 1.));
    IsGISAXSTools::exportOutputDataInVectors2D(map, values, axis0, axis1);
    ASSERT_EQ(values.size(), 3u);
    ASSERT_EQ(axis0.size(), 3u);
    ASSERT_EQ(axis1.size(), 3u);
    for (size_t i0 = 0; i0 < 3; ++i0) {
        ASSERT_EQ(values[i0].size(), 2u);
        ASSERT_EQ(axis1[i0].size(), 2u);
        for (size_t i1 = 0; i1 < 2; ++i1) {
            // Cell (2, 1) holds 2 * 2 + 1 = 5. The axis tables have the same shape as the values:
            // phi stays constant along a row, while alpha goes from 10 to 20.
            EXPECT_EQ(values[i0][i1], double(i0 * 2 + i1));
            EXPECT_EQ(axis0[i0][i1], double(i0));
            EXPECT_EQ(axis1[i0][i1], 10. + 10. * i1);
        }
    }
}

TEST(IsGISAXSToolsNoiseTest, ExportLeavesCellsOutsideTheMaskAtZero)
{
    OutputData<double> map;
    map.addAxis("phi_f", 3, 0, 2);
    map.addAxis("alpha_f", 2, 10, 20);
    map.setAll(5.0);
    // Only phi index 0 with both alpha indices is inside, which is the first row of the table.
    map.setMask(MaskCoordinates({3, 2}, {0, 0}, {0, 1}));
    std::vector<std::vector<double>> values, axis0, axis1;
    IsGISAXSTools::exportOutputDataInVectors2D(map, values, axis0, axis1);
    EXPECT_EQ(values, (std::vector<std::vector<double>>{{5, 5}, {0, 0}, {0, 0}}));
    // The mask affects the values only; the axis tables are filled for masked cells too, here with
    // the last phi point.
    EXPECT_EQ(axis0[2][1], 2.0);
}

TEST(IsGISAXSToolsNoiseTest, ExportOfAnotherRankLeavesTheTablesAsTheyWere)
{
    OutputData<double> line;
    line.addAxis("phi_f", 4, 0, 1);
    const std::vector<std::vector<double>> before = {{1, 2}, {3}};
    // Two tables start with uneven rows and one starts empty, so clearing, resizing or filling
    // them would all show.
    std::vector<std::vector<double>> values = before, axis0 = before, axis1;
    IsGISAXSTools::exportOutputDataInVectors2D(line, values, axis0, axis1);
    EXPECT_EQ(values, before);
    EXPECT_EQ(axis0, before);
    EXPECT_TRUE(axis1.empty());
}

} // namespace
