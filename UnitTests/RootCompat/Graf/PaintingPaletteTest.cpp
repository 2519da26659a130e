// Predefined palettes and the mapping of values onto contour levels and colours.
#include "Painting/Palette.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Painting;

TEST(Palette, PrettyRunsFromVioletToRed)
{
    std::vector<Rgba> p = PredefinedPalette(1);
    ASSERT_EQ(p.size(), 50u);
    EXPECT_GT(p.front().b, 0.9); // violet: blue and some red, no green
    EXPECT_GT(p.front().r, 0.3);
    EXPECT_LT(p.front().g, 0.05);
    EXPECT_NEAR(p.back().r, 1.0, 1e-9); // hue 0: pure red
    EXPECT_NEAR(p.back().g, 0.0, 1e-9);
    EXPECT_NEAR(p.back().b, 0.0, 1e-9);
}

TEST(Palette, DeepSeaIsAGradientToPaleCyan)
{
    std::vector<Rgba> p = PredefinedPalette(51);
    ASSERT_EQ(p.size(), 50u);
    EXPECT_NEAR(p.front().b, 0.17, 1e-9);
    EXPECT_GT(p.back().g, 0.9);
    EXPECT_TRUE(PredefinedPalette(4242).empty());
}

TEST(ColorScale, LinearLevels)
{
    ColorScale s(PredefinedPalette(1), 0.0, 10.0, 10, false);
    EXPECT_EQ(s.CellColorIndex(0.0), 4);   // level 0: int(0.99 * 50 / 10)
    EXPECT_EQ(s.CellColorIndex(10.0), 49); // top level
    EXPECT_EQ(s.CellColorIndex(1e9), 49);  // above the range: top colour
    EXPECT_EQ(s.CellColorIndex(-0.5), -1); // below: blank
    EXPECT_EQ(s.CellColorIndex(std::nan("")), -1);
    EXPECT_LT(s.CellColorIndex(4.0), s.CellColorIndex(6.0));
    EXPECT_DOUBLE_EQ(s.LevelEdge(5), 5.0);
}

TEST(ColorScale, LogLevelsAreEqualInDecades)
{
    ColorScale s(PredefinedPalette(1), 1.0, 1e6, 6, true);
    EXPECT_EQ(s.CellColorIndex(0.0), -1);
    EXPECT_EQ(s.CellColorIndex(-3.0), -1);
    EXPECT_EQ(s.LevelOfScaled(s.Scaled(1e3)), 3);
    EXPECT_EQ(s.LevelOfScaled(s.Scaled(900.0)), 2);
    EXPECT_NEAR(s.LevelEdge(2), 100.0, 1e-9);
    EXPECT_THROW(ColorScale(PredefinedPalette(1), 0.0, 1.0, 5, true), std::invalid_argument);
}
