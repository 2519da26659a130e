// One-dimensional histograms: numbering, weights, errors, statistics, scaling, min/max,
// contours, flags, the buffer of automatic ranges, sampling and drawing.
#include "FakePad.h"

#include "TF1.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TList.h"
#include "TRandom.h"
#include "TStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

// Exercises one-dimensional histograms from filling to drawing. A fill updates the cells, the
// entry count and the running statistics, and later tests check what scaling, cloning, contours
// and limits do to that state. Automatic ranges hold values in a buffer until the axis is fixed.
// Several tests change process-wide settings such as gStyle or the default buffer size, and put
// the old value back at the end so that other tests are not affected.
TEST(TH1Test, UnderflowOverflowAndEntries)
{
    TH1D h("difference", "difference", 40, -20, 20);
    EXPECT_EQ(h.Fill(-21), -1);
    // Fill returns the bin number, or -1 when the value misses the axis. Bins are 1 wide and bin 1
    // starts at -20, so -2 opens bin 19 and 0.5 falls in bin 21.
    EXPECT_EQ(h.Fill(-2), 19);
    EXPECT_EQ(h.Fill(25), -1);
    h.Fill(0.5);
    EXPECT_DOUBLE_EQ(h.GetBinContent(0), 1);
    EXPECT_DOUBLE_EQ(h.GetBinContent(19), 1);
    EXPECT_DOUBLE_EQ(h.GetBinContent(41), 1);
    EXPECT_DOUBLE_EQ(h.GetBinContent(21), 1);
    // Entries count all four fills, while the sum of weights leaves out underflow and overflow.
    EXPECT_EQ(h.GetEntries(), 4);
    EXPECT_DOUBLE_EQ(h.GetSumOfWeights(), 2);
    EXPECT_DOUBLE_EQ(h.GetMean(), (-2 + 0.5) / 2) << "statistics use in-range fills only";
    // 40 bins plus underflow and overflow make cells 0 to 41, so 42 is the first invalid one.
    EXPECT_THROW(h.GetBinContent(42), std::out_of_range);
    EXPECT_THROW(h.SetBinContent(-1, 0), std::out_of_range);
}

TEST(TH1Test, WeightsCreateSumw2AndErrors)
{
    TH1D h("h", "h", 10, 0, 10);
    h.Fill(1.5);
    h.Fill(1.5);
    // With unit weights alone no squared weights are stored and the error is the square root of
    // the content.
    EXPECT_EQ(h.GetSumw2N(), 0);
    EXPECT_DOUBLE_EQ(h.GetBinError(2), std::sqrt(2.0));
    // The first weight other than 1 creates the array of squared weights, which must start from
    // the existing contents; otherwise the two earlier fills would be missing from 1 + 1 + 9.
    h.Fill(1.5, 3.0);
    ASSERT_EQ(h.GetSumw2N(), h.GetNcells());
    EXPECT_DOUBLE_EQ(h.GetBinContent(2), 5);
    EXPECT_DOUBLE_EQ(h.GetBinError(2), std::sqrt(1 + 1 + 9.0));
    EXPECT_EQ(h.GetEntries(), 3);
    h.Fill(7.5, 1.0);
    EXPECT_DOUBLE_EQ(h.GetBinError(8), 1);
}

TEST(TH1Test, ScaleKeepsEntriesScalesErrorsAndContours)
{
    TH1F h("hmeasured", "hmeasured", 500, 0, 1000);
    // The ten values 0.5 to 9.5 share bins of width 2, so the first five bins get 200 fills each.
    for (int i = 0; i < 1000; ++i)
        h.Fill(i % 10 + 0.5);
    h.SetContour(3);
    double level2 = h.GetContourLevel(2);
    h.Scale(1.0 / h.GetEntries());
    EXPECT_EQ(h.GetEntries(), 1000);
    EXPECT_NEAR(h.GetBinContent(1), 200.0 / 1000, 1e-6);
    // The error scales with the content. Taking the root of the scaled content instead would give
    // sqrt(0.2), about 0.447, not 0.0141.
    EXPECT_NEAR(h.GetBinError(1), std::sqrt(200.0) / 1000, 1e-6);
    EXPECT_NEAR(h.GetContourLevel(2), level2 / 1000, 1e-9);
    EXPECT_NEAR(h.Integral(), 1.0, 1e-5);
}

TEST(TH1Test, MinimumMaximumStoredAndTravelWithClone)
{
    TH1D h("h", "title", 4, 0, 4);
    h.SetBinContent(2, 5);
    h.SetBinContent(3, -1);
    EXPECT_DOUBLE_EQ(h.GetMaximum(), 5);
    EXPECT_DOUBLE_EQ(h.GetMinimum(), -1);
    // Limits set by hand take precedence over the contents, and the clone must carry them.
    h.SetMinimum(1);
    h.SetMaximum(20);
    h.SetBit(TH1::kNoTitle);
    TH1* c = static_cast<TH1*>(h.Clone());
    EXPECT_DOUBLE_EQ(c->GetMinimum(), 1);
    EXPECT_DOUBLE_EQ(c->GetMaximum(), 20);
    EXPECT_TRUE(c->TestBit(TH1::kNoTitle));
    EXPECT_STREQ(c->GetTitle(), "title");
    EXPECT_DOUBLE_EQ(c->GetBinContent(2), 5);
    // Without an argument the stored limit is dropped and the maximum comes from the contents
    // again; the clone keeps its own 20.
    h.SetMaximum();
    EXPECT_DOUBLE_EQ(h.GetMaximum(), 5);
    EXPECT_DOUBLE_EQ(c->GetMaximum(), 20);
    delete c;
}

TEST(TH1Test, ContourLevelsEquidistantOrUser)
{
    TH1D h("h", "h", 10, 0, 1);
    h.SetBinContent(1, 0);
    h.SetBinContent(2, 100);
    // Levels start at the minimum and are spaced by range over count: 100 / 50 = 2.
    h.SetContour(50);
    EXPECT_EQ(h.GetContour(), 50);
    EXPECT_FALSE(h.TestBit(TH1::kUserContour));
    EXPECT_DOUBLE_EQ(h.GetContourLevel(0), 0);
    EXPECT_DOUBLE_EQ(h.GetContourLevel(1), 2);
    const double levels[] = {1, 10, 100};
    h.SetContour(3, levels);
    EXPECT_TRUE(h.TestBit(TH1::kUserContour));
    EXPECT_DOUBLE_EQ(h.GetContourLevel(1), 10);
    // Zero levels removes the contours.
    h.SetContour(0);
    EXPECT_EQ(h.GetContour(), 0);
}

TEST(TH1Test, StatsFlagFollowsStyleAtCreationAndSetStats)
{
    Int_t old = gStyle->GetOptStat();
    gStyle->SetOptStat(0);
    TH1D quiet("quiet", "q", 2, 0, 1);
    // The constructor reads the style, so only histograms created after SetOptStat see the new
    // value.
    EXPECT_TRUE(quiet.TestBit(TH1::kNoStats));
    gStyle->SetOptStat(111111);
    TH1D loud("loud", "l", 2, 0, 1);
    EXPECT_FALSE(loud.TestBit(TH1::kNoStats));
    loud.SetStats(kFALSE);
    EXPECT_TRUE(loud.TestBit(TH1::kNoStats));
    loud.SetStats(kTRUE);
    EXPECT_FALSE(loud.TestBit(TH1::kNoStats));
    gStyle->SetOptStat(old);
}

TEST(TH1Test, UseCurrentStyleTakesHistogramAttributes)
{
    Width_t oldWidth = gStyle->GetHistLineWidth();
    gStyle->SetHistLineWidth(2);
    TH1D h("h", "h", 2, 0, 1);
    EXPECT_EQ(h.GetLineWidth(), 2);
    h.SetLineWidth(0);
    gStyle->SetHistLineWidth(3);
    h.UseCurrentStyle();
    EXPECT_EQ(h.GetLineWidth(), 3);
    gStyle->SetHistLineWidth(oldWidth);
}

TEST(TH1Test, TitleWithAxisTitles)
{
    TH1D h("h", "main;x [nm];counts", 2, 0, 1);
    EXPECT_STREQ(h.GetTitle(), "main");
    EXPECT_STREQ(h.GetXaxis()->GetTitle(), "x [nm]");
    EXPECT_STREQ(h.GetYaxis()->GetTitle(), "counts");
}

TEST(TH1Test, AutomaticRangeFromBuffer)
{
    Int_t old = TH1::GetDefaultBufferSize();
    TH1::SetDefaultBufferSize(5000);
    // A lower limit above the upper one asks for an automatic range.
    TH1D h("h1_spect", "h1_spect", 200, 1, -1);
    EXPECT_EQ(h.GetBufferSize(), 5000);
    for (int i = 0; i < 1000; ++i)
        h.Fill(3.0 + 0.004 * i); // 3 .. 6.996
    EXPECT_EQ(h.GetEntries(), 1000);
    // Sums cells 0 to 201, underflow and overflow included, so no buffered value can go missing
    // unnoticed.
    double total = 0;
    for (int b = 0; b <= 201; ++b)
        total += h.GetBinContent(b);
    EXPECT_DOUBLE_EQ(total, 1000);
    EXPECT_DOUBLE_EQ(h.GetBinContent(0) + h.GetBinContent(201), 0) << "the range holds every value";
    EXPECT_LE(h.GetXaxis()->GetXmin(), 3.0);
    // Strictly greater, because a value equal to the upper edge would count as overflow.
    EXPECT_GT(h.GetXaxis()->GetXmax(), 6.996);
    EXPECT_EQ(h.GetNbinsX(), 200);
    EXPECT_EQ(h.GetEntries(), 1000) << "emptying the buffer does not count twice";
    h.Fill(4.0);
    EXPECT_EQ(h.GetEntries(), 1001);
    TH1::SetDefaultBufferSize(old);
}

TEST(TH1Test, FullBufferFixesTheRange)
{
    Int_t old = TH1::GetDefaultBufferSize();
    TH1::SetDefaultBufferSize(100);
    // Equal limits also ask for an automatic range.
    TH1D h("h", "h", 10, 0, 0);
    // The first 100 values, 1.00 to 1.99, fill the buffer and decide the axis. The other 50 are
    // all 100.0 and land in overflow, which is cell 11 of a 10-bin axis.
    for (int i = 0; i < 150; ++i)
        h.Fill(i < 100 ? 1.0 + i * 0.01 : 100.0);
    EXPECT_EQ(h.GetEntries(), 150);
    EXPECT_EQ(h.GetBufferSize(), 0) << "the buffer is gone once full";
    EXPECT_DOUBLE_EQ(h.GetBinContent(11), 50) << "later values beyond the range go to overflow";
    TH1::SetDefaultBufferSize(old);
}

TEST(TH1Test, FixedRangeIsNeverBuffered)
{
    TH1D h("h", "h", 10, 0, 1);
    EXPECT_EQ(h.GetBufferSize(), 0);
}

TEST(TH1Test, GetRandomFollowsContents)
{
    TH1D h("h", "h", 4, 0, 4);
    h.SetBinContent(2, 1);
    h.SetBinContent(4, 3);
    // A fixed seed makes the sample, and so the ratio below, repeatable.
    gRandom->SetSeed(4357);
    int inBin2 = 0, inBin4 = 0;
    for (int i = 0; i < 40000; ++i) {
        double x = h.GetRandom();
        // Points are spread over the width of a filled bin; bins 1 and 3 are empty and must never
        // be hit.
        ASSERT_TRUE((x >= 1 && x < 2) || (x >= 3 && x <= 4)) << x;
        (x < 2 ? inBin2 : inBin4)++;
    }
    // Contents 1 and 3 should split 40000 draws into about 10000 and 30000.
    EXPECT_NEAR(inBin4 / double(inBin2), 3.0, 0.15);
    TH1D empty("empty", "e", 4, 0, 4);
    EXPECT_THROW(empty.GetRandom(), std::runtime_error);
    TH1D negative("negative", "n", 4, 0, 4);
    // The total is still positive here, so the negative bin itself must cause the refusal.
    negative.SetBinContent(1, -1);
    negative.SetBinContent(2, 2);
    EXPECT_THROW(negative.GetRandom(), std::runtime_error);
}

TEST(TH1Test, DrawLiveClearsPadUnlessSame)
{
    FakePad pad;
    TH1D h("h", "h", 2, 0, 1);
    TH1D g("g", "g", 2, 0, 1);
    h.Draw("");
    EXPECT_EQ(pad.Clears(), 1);
    g.Draw("same");
    EXPECT_EQ(pad.Clears(), 1);
    EXPECT_EQ(pad.OptionOf(&h), "");
    EXPECT_EQ(pad.OptionOf(&g), "same");
    g.Draw("colz");
    // Drawing without "same" cleared the pad, which removed h as well as the earlier entry of g.
    EXPECT_EQ(pad.OptionOf(&h), "<absent>");
    EXPECT_EQ(pad.OptionOf(&g), "colz");
}

TEST(TH1Test, SameOnEmptyPadIsDropped)
{
    FakePad pad;
    TH1D h("h", "h", 2, 0, 1);
    h.Draw("SAME hist");
    // On an empty pad there is nothing to share, so the word is cut in either letter case and the
    // rest of the option, blank included, stays.
    EXPECT_EQ(pad.OptionOf(&h), " hist");
}

TEST(TH1Test, DrawCopyIsAPadOwnedSnapshot)
{
    FakePad pad;
    TH1D h("h1ref", "h1ref", 10, 0, 10);
    h.SetMaximum(2);
    h.SetBinContent(3, 1);
    TH1* copy = h.DrawCopy("");
    ASSERT_NE(copy, &h);
    // This bit hands the copy to the pad, so the test must not delete it nor use it after the
    // Clear below.
    EXPECT_TRUE(copy->TestBit(TObject::kCanDelete));
    EXPECT_EQ(pad.OptionOf(copy), "");
    EXPECT_STREQ(copy->GetName(), "h1ref");
    h.SetMaximum(20);
    h.SetBinContent(3, 7);
    EXPECT_DOUBLE_EQ(copy->GetMaximum(), 2);
    EXPECT_DOUBLE_EQ(copy->GetBinContent(3), 1);
    pad.Clear();
    EXPECT_EQ(pad.GetListOfPrimitives()->GetSize(), 0) << "the pad deleted its copy";
}

TEST(TH1Test, DeletedHistogramLeavesPad)
{
    FakePad pad;
    auto* h = new TH1D("h", "h", 2, 0, 1);
    h->Draw();
    delete h;
    // The destructor takes the histogram off the pad's list; otherwise the pad would keep a
    // dangling pointer.
    EXPECT_EQ(pad.GetListOfPrimitives()->GetSize(), 0);
}
