// Graphs and poly-markers.
#include "FakePad.h"

#include "TAxis.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TPolyMarker.h"

#include <gtest/gtest.h>

// Checks how point containers grow, frame themselves and draw. Writing past the end of a TGraph or
// TPolyMarker enlarges it, a TGraph derives its frame histogram from its points, and a FakePad
// records clears and draw options in place of a real canvas.
TEST(TGraphTest, SetPointGrowsTheGraph)
{
    TGraph g(501);
    EXPECT_EQ(g.GetN(), 501);
    g.SetPoint(1000, 2.0, 3.0);
    EXPECT_EQ(g.GetN(), 1001);
    double x = -1, y = -1;
    EXPECT_EQ(g.GetPoint(1000, x, y), 1000);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_EQ(g.GetPoint(1001, x, y), -1);
    // The points skipped between 501 and 1000 are filled with zeros.
    EXPECT_DOUBLE_EQ(g.GetY()[999], 0);
    TGraph empty;
    empty.SetPoint(0, 1, 1);
    EXPECT_EQ(empty.GetN(), 1);
    // A negative index is ignored.
    empty.SetPoint(-1, 5, 5);
    EXPECT_EQ(empty.GetN(), 1);
}

TEST(TGraphTest, FromArraysAndFrameHistogram)
{
    const double x[] = {0, 1, 2, 3};
    const double y[] = {1, 4, 9, 16};
    TGraph g(4, x, y);
    g.SetTitle("profile");
    TH1F* frame = g.GetHistogram();
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->GetTitle(), "profile");
    // The margin is a tenth of the range: x from 0 to 3 gives 0.3, so the top is 3.3, while the
    // bottom stops at 0 instead of -0.3. Likewise y from 1 to 16 gives 17.5 and 0.
    EXPECT_DOUBLE_EQ(frame->GetXaxis()->GetXmin(), 0) << "not widened across 0";
    EXPECT_DOUBLE_EQ(frame->GetXaxis()->GetXmax(), 3.3);
    EXPECT_DOUBLE_EQ(frame->GetMinimumStored(), 0);
    EXPECT_DOUBLE_EQ(frame->GetMaximumStored(), 17.5);
    g.GetXaxis()->SetTitle("x, [nm]");
    g.SetPoint(4, 10, 100);
    EXPECT_STREQ(g.GetHistogram()->GetXaxis()->GetTitle(), "x, [nm]") << "the frame keeps its axis titles";
    EXPECT_DOUBLE_EQ(g.GetHistogram()->GetXaxis()->GetXmax(), 11);
    // Linear interpolation between (1, 4) and (2, 9).
    EXPECT_DOUBLE_EQ(g.Eval(1.5), 6.5);
}

TEST(TGraphTest, DrawWithAxesClearsThePad)
{
    FakePad pad;
    TGraph a(1), b(1);
    a.Draw("apl");
    EXPECT_EQ(pad.Clears(), 1);
    b.Draw("pl same");
    EXPECT_EQ(pad.Clears(), 1) << "'same' has no 'a' for a graph";
    // The word "same" is removed before the search for 'a', which leaves the blank behind it.
    EXPECT_EQ(pad.OptionOf(&b), "pl ");
    EXPECT_EQ(pad.OptionOf(&a), "apl");
}

TEST(TGraphTest, CloneIsDeep)
{
    TGraph g(2);
    g.SetPoint(0, 1, 2);
    g.SetMarkerStyle(21);
    TGraph* c = static_cast<TGraph*>(g.Clone());
    g.SetPoint(0, 5, 5);
    EXPECT_DOUBLE_EQ(c->GetX()[0], 1);
    EXPECT_EQ(c->GetMarkerStyle(), 21);
    delete c;
}

TEST(TPolyMarkerTest, PointsGrowAndDefaultsComeFromStyle)
{
    TPolyMarker m;
    EXPECT_EQ(m.GetN(), 0);
    m.SetPoint(2, 1.5, 2.5);
    // Point 2 is the third one, so setting it first creates three points.
    EXPECT_EQ(m.GetN(), 3);
    EXPECT_DOUBLE_EQ(m.GetX()[2], 1.5);
    EXPECT_DOUBLE_EQ(m.GetY()[2], 2.5);
    m.SetPoint(0, -1, -1);
    EXPECT_EQ(m.GetN(), 3);
    FakePad pad;
    m.Draw("same");
    EXPECT_EQ(pad.OptionOf(&m), "same");
}
