// Colour numbers and palettes as ROOT numbers them.
#include "TColor.h"
#include "TROOT.h"
#include "TStyle.h"

#include <gtest/gtest.h>

#include <string>

struct ColorCase {
    int number;
    const char* hex;
};

class RootColours : public testing::TestWithParam<ColorCase> {};

TEST_P(RootColours, RgbAsRootDefinesIt)
{
    const auto& c = GetParam();
    TColor* color = gROOT->GetColor(c.number);
    // A number without a colour gives null, so the test has to stop here before it uses the
    // pointer.
    ASSERT_NE(color, nullptr) << "colour " << c.number;
    EXPECT_STREQ(color->AsHexString(), c.hex) << "colour " << c.number;
}

// The colours the program uses, by number.
INSTANTIATE_TEST_SUITE_P(
    ProgramColours, RootColours,
    testing::Values(ColorCase{0, "#ffffff"}, ColorCase{1, "#000000"}, ColorCase{2, "#ff0000"},
                    ColorCase{3, "#00ff00"}, ColorCase{4, "#0000ff"}, ColorCase{5, "#ffff00"},
                    ColorCase{6, "#ff00ff"}, ColorCase{kYellow, "#ffff00"}, ColorCase{kCyan - 10, "#ccffff"},
                    ColorCase{kCyan + 2, "#009999"}, ColorCase{kBlue - 9, "#9999ff"}, ColorCase{kBlue, "#0000ff"},
                    ColorCase{kMagenta, "#ff00ff"}, ColorCase{kRed, "#ff0000"}, ColorCase{kRed + 1, "#cc0000"},
                    ColorCase{kOrange - 5, "#cc9933"}, ColorCase{kOrange - 3, "#ff9900"},
                    ColorCase{kOrange, "#ffcc00"}, ColorCase{kAzure + 1, "#3399ff"},
                    ColorCase{kViolet - 9, "#cc99ff"}, ColorCase{kViolet + 6, "#9966ff"}, ColorCase{kGray, "#cccccc"},
                    ColorCase{19, "#f2f2f2"}));

TEST(TColorTest, PrettyPaletteIsTheDefaultAndPaletteOne)
{
    // Palette 1 has 50 entries, and entry i is colour number 51 + i, so the last one is 100.
    gStyle->SetPalette(1, 0, 1.0);
    ASSERT_EQ(gStyle->GetNumberOfColors(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(gStyle->GetColorPalette(i), 51 + i);
    // Hue 280 - (i+1)*5.6 at full saturation: violet first, red last.
    Float_t r, g, b;
    // Entry 0 has hue 280 - 5.6 = 274.4, which gives red (274.4 - 240) / 60 = 0.5733 beside full
    // blue. Entry 49 has hue 280 - 50 * 5.6 = 0, which is pure red.
    gROOT->GetColor(51)->GetRGB(r, g, b);
    EXPECT_NEAR(r, 0.5733f, 1e-3);
    EXPECT_NEAR(g, 0.0f, 1e-6);
    EXPECT_NEAR(b, 1.0f, 1e-6);
    EXPECT_STREQ(gROOT->GetColor(100)->AsHexString(), "#ff0000");
}

TEST(TColorTest, DeepSeaPaletteIsAFiftyStepGradient)
{
    // Here 51 selects a palette; it is not the colour number 51 of the test above.
    gStyle->SetPalette(51, 0, 1.0);
    ASSERT_EQ(gStyle->GetNumberOfColors(), 50);
    Float_t r, g, b;
    // The palette holds colour numbers, not colours, so each entry needs a second lookup in gROOT.
    gROOT->GetColor(gStyle->GetColorPalette(0))->GetRGB(r, g, b);
    EXPECT_NEAR(r, 0.0f, 1e-6);
    EXPECT_NEAR(g, 0.01f, 1e-6);
    EXPECT_NEAR(b, 0.17f, 1e-6);
    gROOT->GetColor(gStyle->GetColorPalette(49))->GetRGB(r, g, b);
    EXPECT_GT(g, 0.9f);
    EXPECT_GT(b, 0.9f);
    int first = gStyle->GetColorPalette(0);
    // Switching away and back has to find the colours made the first time. New ones would have
    // other numbers, and each switch would add 50 more.
    gStyle->SetPalette(1);
    gStyle->SetPalette(51, 0, 1.0);
    EXPECT_EQ(gStyle->GetColorPalette(0), first) << "selecting it again makes no new colours";
    // gStyle is global, so palette 1 is selected again for later tests.
    gStyle->SetPalette(1);
}

TEST(TColorTest, ColoursByComponentsAreReusedOrCreated)
{
    // Pure red exists already as colour 2, so its number is returned and nothing is created.
    EXPECT_EQ(TColor::GetColor(255, 0, 0), 2);
    // No colour has these components yet, so one is created with a number from 1000 upwards, clear
    // of the fixed ones. Asking again returns the same number.
    int n = TColor::GetColor(12, 34, 56);
    EXPECT_GE(n, 1000);
    EXPECT_EQ(TColor::GetColor(12, 34, 56), n);
    // The same components in hexadecimal: 0c is 12, 22 is 34 and 38 is 56.
    EXPECT_EQ(TColor::GetColor("#0c2238"), n);
    // Colour names are not understood and give -1.
    EXPECT_EQ(TColor::GetColor("red"), -1);
    EXPECT_EQ(gROOT->GetColor(12345), nullptr);
}

TEST(TColorTest, DarkCompanions)
{
    // The dark companion has the number of the colour plus 100, and its red is 0.7 times the
    // original 1.0.
    int dark = TColor::GetColorDark(2);
    EXPECT_EQ(dark, 102);
    Float_t r, g, b;
    gROOT->GetColor(dark)->GetRGB(r, g, b);
    EXPECT_NEAR(r, 0.7f, 1e-6);
    EXPECT_STREQ(gROOT->GetColor(110)->AsHexString(), "#ffffff") << "white stays white";
}
