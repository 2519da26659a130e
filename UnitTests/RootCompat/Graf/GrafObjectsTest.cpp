// Lines, boxes, texts, paves and legends as objects with their attributes.
#include "FakePad.h"

#include "TBox.h"
#include "TGraph.h"
#include "TH1D.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TLine.h"
#include "TList.h"
#include "TPaveText.h"
#include "TStyle.h"

#include <gtest/gtest.h>

// Checks that graphics objects keep their attributes when they are drawn, cloned, put in a legend
// or deleted. Tests that draw create a FakePad first; the drawing calls then fill its list of
// primitives, and OptionOf gives back the option an object was drawn with. Ownership depends on
// the route: DrawLine on a prototype yields a copy that the pad may delete, while Draw lists the
// caller's own object. Deletion has to travel back as well, so a destroyed pave leaves the pad and
// a destroyed histogram clears the legend entry that pointed at it.
TEST(GrafObjectsTest, PrototypesDrawPadOwnedCopiesWithTheirAttributes)
{
    FakePad pad;
    TLine proto;
    proto.SetLineColor(632);
    proto.SetLineStyle(3);
    proto.SetLineWidth(1);
    TLine* l = proto.DrawLine(0, 1, 2, 3);
    EXPECT_EQ(l->GetLineColor(), 632);
    EXPECT_EQ(l->GetLineStyle(), 3);
    EXPECT_DOUBLE_EQ(l->GetX2(), 2);
    EXPECT_DOUBLE_EQ(l->GetY2(), 3);
    // The bit hands the copy to the pad, which is why the test never deletes l itself.
    EXPECT_TRUE(l->TestBit(TObject::kCanDelete));

    TBox box;
    box.SetFillStyle(1001);
    box.SetFillColor(795);
    TBox* b = box.DrawBox(0, 0, 1, 2);
    EXPECT_EQ(b->GetFillColor(), 795);
    EXPECT_EQ(b->GetFillStyle(), 1001);

    TLatex text;
    text.SetNDC();
    text.SetTextColor(600);
    text.SetTextSize(0.08f);
    text.SetTextAlign(12);
    TLatex* t = text.DrawLatex(0.58, 0.8, "#sigma: 1   H: 0.2   L_{c}:100");
    EXPECT_TRUE(t->GetNDC());
    EXPECT_EQ(t->GetTextColor(), 600);
    EXPECT_FLOAT_EQ(t->GetTextSize(), 0.08f);
    EXPECT_EQ(t->GetTextAlign(), 12);
    EXPECT_STREQ(t->GetTitle(), "#sigma: 1   H: 0.2   L_{c}:100");
    EXPECT_DOUBLE_EQ(t->GetX(), 0.58);
    // Three copies are listed, one for each Draw call; the stack prototypes proto, box and text
    // are not in the list.
    EXPECT_EQ(pad.GetListOfPrimitives()->GetSize(), 3);
    pad.Clear();
}

TEST(GrafObjectsTest, LineDefaultsAndDrawClone)
{
    FakePad pad;
    TLine line(0, 0, 1, 1);
    line.SetLineColor(632);
    line.SetLineWidth(2);
    EXPECT_EQ(line.GetLineStyle(), 1);
    TObject* copy = line.DrawClone("");
    auto* lc = dynamic_cast<TLine*>(copy);
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->GetLineColor(), 632);
    EXPECT_EQ(lc->GetLineWidth(), 2);
}

TEST(GrafObjectsTest, PaveTextLinesUseThePaveAttributes)
{
    TPaveText pave(0.05, 0.1, 0.95, 0.8, "br");
    pave.SetTextAlign(11);
    TText* line = pave.AddText("chi2 1.2\n");
    pave.AddText("second");
    EXPECT_EQ(pave.GetSize(), 2);
    EXPECT_EQ(line->GetTextAlign(), 0) << "0: take the pave's";
    EXPECT_EQ(pave.GetTextAlign(), 11);
    EXPECT_STREQ(pave.GetLine(0)->GetTitle(), "chi2 1.2\n");
    EXPECT_EQ(pave.GetBorderSize(), 4);
    EXPECT_FALSE(pave.IsNDC());
    // The clone is taken before Clear, so its two lines survive only if it holds its own copies of
    // them.
    TPaveText* copy = static_cast<TPaveText*>(pave.Clone());
    pave.Clear();
    EXPECT_EQ(copy->GetSize(), 2) << "copies are deep";
    delete copy;
}

TEST(GrafObjectsTest, DeletedPaveTextLeavesThePad)
{
    FakePad pad;
    // Allocated on the heap so that it can be destroyed while the pad is still alive and listing
    // it.
    auto* pave = new TPaveText(0.05, 0.1, 0.95, 0.8, "br");
    pave->Draw("");
    EXPECT_EQ(pad.OptionOf(pave), "br") << "a pave draws with its own option by default";
    delete pave;
    EXPECT_EQ(pad.GetListOfPrimitives()->GetSize(), 0);
}

TEST(GrafObjectsTest, LegendEntriesReferToLiveObjects)
{
    FakePad pad;
    TLegend legend(0.5, 0.6, 0.85, 0.85, "", "brNDC");
    EXPECT_TRUE(legend.IsNDC());
    legend.SetTextSize(0.04f);
    legend.SetBorderSize(1);
    legend.SetFillStyle(0);
    legend.SetHeader(" layer #1");
    // The histogram is on the heap because it is deleted halfway through, while the legend still
    // has an entry for it.
    auto* h = new TH1D("h", "scan of radius", 2, 0, 1);
    TGraph g(1);
    g.SetTitle("graph title");
    TLegendEntry* eh = legend.AddEntry(h, "", "lp");
    TLegendEntry* eg = legend.AddEntry(&g, "given", "pl");
    EXPECT_STREQ(legend.GetHeader(), " layer #1");
    EXPECT_EQ(legend.GetNRows(), 2);
    // The header counts as a primitive but not as a row: 1 header + 2 entries = 3 here, against 2
    // rows above.
    ASSERT_EQ(legend.GetListOfPrimitives()->GetSize(), 3);
    EXPECT_STREQ(eh->GetLabel(), "scan of radius") << "empty label: the object's title";
    EXPECT_STREQ(eg->GetLabel(), "given");
    EXPECT_STREQ(eg->GetOption(), "pl");
    EXPECT_EQ(eh->GetObject(), h);
    // The colour changes after AddEntry, so reading 600 through the entry shows that it points at
    // h and took no snapshot.
    h->SetLineColor(600);
    EXPECT_EQ(static_cast<TH1*>(eh->GetObject())->GetLineColor(), 600) << "the live object";
    legend.Draw();
    delete h;
    EXPECT_EQ(eh->GetObject(), nullptr) << "a deleted object leaves no dangling entry";
    // The label was taken from the title when the entry was made, so it outlives the histogram.
    EXPECT_STREQ(eh->GetLabel(), "scan of radius");
    EXPECT_EQ(pad.OptionOf(&legend), "brNDC");
    legend.SetHeader(" layer #2");
    EXPECT_EQ(legend.GetListOfPrimitives()->GetSize(), 3) << "the header is replaced, not added";
}

TEST(GrafObjectsTest, LegendDefaultsFromStyle)
{
    TLegend legend(0.1, 0.1, 0.3, 0.3);
    EXPECT_EQ(legend.GetBorderSize(), gStyle->GetLegendBorderSize());
    EXPECT_EQ(legend.GetFillColor(), gStyle->GetLegendFillColor());
    EXPECT_EQ(legend.GetTextAlign(), 12);
    EXPECT_FLOAT_EQ(legend.GetMargin(), 0.25f);
    // Without a header the getter gives a null pointer, not an empty string, so callers must test
    // it before use.
    EXPECT_EQ(legend.GetHeader(), nullptr);
}
