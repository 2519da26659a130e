// Styles: ROOT's defaults, a program style with its settings, selection by name, persistence.
#include "TH1D.h"
#include "TROOT.h"
#include "TStyle.h"

#include <gtest/gtest.h>

// Styles live in a process-wide list that gROOT searches by name, and gStyle points at the current
// one. The tests read a built-in style, then make, select and replace a named one, and check that
// a histogram made afterwards picks it up. Because gStyle is shared by the whole process, a test
// that changes it saves the old state first and puts it back at the end.
TEST(TStyleTest, DefaultStyleHasRootDefaults)
{
    TStyle* def = gROOT->GetStyle("Default");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetOptStat(), 1);
    EXPECT_EQ(def->GetOptTitle(), 1);
    EXPECT_EQ(def->GetOptFit(), 0);
    EXPECT_EQ(def->GetCanvasColor(), 19);
    EXPECT_EQ(def->GetNumberContours(), 20);
    EXPECT_EQ(def->GetHistLineWidth(), 1);
    EXPECT_EQ(def->GetFuncWidth(), 3);
    EXPECT_FLOAT_EQ(def->GetPadLeftMargin(), 0.1f);
    EXPECT_EQ(def->GetTextFont(), 62);
    EXPECT_EQ(def->GetLabelFont("y"), 62);
    EXPECT_FLOAT_EQ(def->GetLabelSize("z"), 0.04f);
    Float_t w, h;
    def->GetPaperSize(w, h);
    EXPECT_FLOAT_EQ(w, 20);
    EXPECT_FLOAT_EQ(h, 26);
    EXPECT_STREQ(def->GetLineStyleString(2), " 12 12");
    EXPECT_NE(gROOT->GetStyle("Plain"), nullptr);
}

TEST(TStyleTest, ProgramStyleSelectedByNameAndPersisting)
{
    TStyle* previous = gStyle;
    auto* s = new TStyle("Scattering", "Scattering style");
    EXPECT_EQ(gROOT->GetStyle("Scattering"), s);
    EXPECT_NE(gStyle, s) << "a new style does not become current by itself";
    s->SetFrameBorderMode(0);
    s->SetCanvasColor(0);
    s->SetPaperSize(20, 26);
    s->SetPadTopMargin(0.1f);
    s->SetTextFont(42);
    s->SetTextSize(0.05f);
    s->SetLabelFont(42, "x");
    s->SetLabelFont(42, "y");
    s->SetLabelFont(42, "z");
    s->SetLabelSize(0.05f, "x");
    s->SetLabelSize(0.05f, "y");
    s->SetLabelSize(0.04f, "z");
    // One call covers several axes: each letter names an axis, so "xyz" also sets the y title size
    // read back below.
    s->SetTitleSize(0.05f, "xyz");
    s->SetMarkerStyle(20);
    s->SetMarkerSize(0.2f);
    s->SetHistLineWidth(2);
    // The dash pattern goes in with brackets but is read back as " 12 12", the same form the
    // default style returns.
    s->SetLineStyleString(2, "[12 12]");
    s->SetFuncWidth(1);
    s->SetOptTitle(1);
    s->SetOptStat(1);
    s->SetOptFit(0);
    s->SetPadTickX(1);
    s->SetPadTickY(1);
    gROOT->SetStyle("Scattering");
    EXPECT_EQ(gStyle, s);
    EXPECT_EQ(gStyle->GetLabelFont("z"), 42);
    EXPECT_FLOAT_EQ(gStyle->GetLabelSize("x"), 0.05f);
    EXPECT_FLOAT_EQ(gStyle->GetLabelSize("z"), 0.04f);
    EXPECT_FLOAT_EQ(gStyle->GetTitleSize("y"), 0.05f);
    EXPECT_STREQ(gStyle->GetLineStyleString(2), " 12 12");
    // The histogram must be made after SetStyle, since it takes its line, marker and axis
    // attributes from gStyle on construction.
    TH1D h("h", "h", 2, 0, 1);
    EXPECT_EQ(h.GetLineWidth(), 2) << "new histograms take the current style";
    EXPECT_EQ(h.GetMarkerStyle(), 20);
    EXPECT_EQ(h.GetXaxis()->GetLabelFont(), 42);

    testing::internal::CaptureStderr();
    gROOT->SetStyle("NoSuchStyle");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Error in <TROOT::SetStyle>: Unknown style:NoSuchStyle\n");
    EXPECT_EQ(gStyle, s);

    auto* replacement = new TStyle("Scattering", "again");
    EXPECT_EQ(gROOT->GetStyle("Scattering"), replacement);
    EXPECT_EQ(gStyle, replacement) << "the current style was replaced by its namesake";
    // gStyle still points at the replacement here, so it is moved back before the delete;
    // otherwise later tests could start from a destroyed style.
    gStyle = previous;
    delete replacement;
    EXPECT_EQ(gROOT->GetStyle("Scattering"), nullptr);
}

TEST(TStyleTest, OptStatFromLetters)
{
    TStyle s("letters", "letters");
    // Each letter switches on one decimal digit, with n as the units: n=1, e=10, m=100 and r=1000
    // add up to 1111. The next string runs from the highest digit down, so the order of letters
    // does not matter.
    s.SetOptStat("nemr");
    EXPECT_EQ(s.GetOptStat(), 1111);
    s.SetOptStat("ksiourmen");
    EXPECT_EQ(s.GetOptStat(), 111111111);
    s.SetOptStat(111111);
    EXPECT_EQ(s.GetOptStat(), 111111);
}

TEST(TStyleTest, SettingsPersistOnGStyle)
{
    Int_t old = gStyle->GetOptStat();
    gStyle->SetOptStat(0);
    // With a null colour array, 51 picks a predefined palette by number instead of giving the
    // length of a colour list.
    gStyle->SetPalette(51, 0, 1.0);
    EXPECT_EQ(gStyle->GetOptStat(), 0);
    gStyle->SetPalette(1);
    gStyle->SetOptStat(old);
}
