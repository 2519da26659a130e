// The retained pad model: current pad, sub-pads, ownership of primitives, clearing,
// cloning, picking, the list of canvases and the same-name rule.
#include "TCanvas.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH2D.h"
#include "TLegend.h"
#include "TLine.h"
#include "TList.h"
#include "TPad.h"
#include "TROOT.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Compares addresses and never looks into the canvas, so it can also be asked about one that has
// just been deleted.
bool Listed(const TCanvas* c)
{
    for (const TList::Entry& e : *gROOT->GetCanvasList())
        if (e.obj == c)
            return true;
    return false;
}

class PadModel : public ::testing::Test {
protected:
    // Batch mode keeps the canvases from opening windows.
    void SetUp() override { gROOT->SetBatch(kTRUE); }
    void TearDown() override
    {
        // Canvases a test left behind would make the next one's same-name checks noisy.
        while (gROOT->GetCanvasList()->GetSize() > 0)
            delete gROOT->GetCanvasList()->Last();
    }
};

TEST_F(PadModel, NewCanvasIsCurrentAndListedUntilDeleted)
{
    auto* a = new TCanvas("a", "first", 640, 480);
    EXPECT_EQ(gPad, a);
    EXPECT_EQ(a->GetWw(), 640u);
    EXPECT_EQ(a->GetWh(), 480u);
    // In this three-argument form the 1 is not a width: the canvas gets the default width of 700
    // pixels.
    auto* b = new TCanvas("b", "second", 1);
    EXPECT_EQ(gPad, b);
    EXPECT_EQ(b->GetWw(), 700u);
    EXPECT_TRUE(Listed(a) && Listed(b));
    b->Divide(2, 1);
    // Moves the current pad into b, so that deleting b also deletes the pad gPad points to. gPad
    // must then fall back to the remaining canvas a, and to null once a is gone too.
    b->cd(2);
    delete b; // the current pad was inside b
    EXPECT_FALSE(Listed(b));
    EXPECT_EQ(gPad, a);
    delete a;
    EXPECT_EQ(gPad, nullptr);
}

TEST_F(PadModel, DivideNumbersLeftToRightTopRowFirst)
{
    TCanvas c("grid", "grid", 1024, 768);
    // Two columns and three rows. Each cell is half the canvas wide and loses 0.01 on both sides,
    // which gives the width of 0.5 - 0.02 = 0.48 checked below.
    c.Divide(2, 3, 0.01, 0.01, 0);
    EXPECT_EQ(gPad, &c); // Divide leaves the current pad where it was
    // Fatal on failure, because the lines below use the sub-pads.
    ASSERT_EQ(c.GetListOfPrimitives()->GetSize(), 6);
    auto* p1 = dynamic_cast<TPad*>(c.GetPad(1));
    auto* p2 = dynamic_cast<TPad*>(c.GetPad(2));
    auto* p3 = dynamic_cast<TPad*>(c.GetPad(3));
    ASSERT_TRUE(p1 && p2 && p3);
    EXPECT_STREQ(p1->GetName(), "grid_1");
    EXPECT_STREQ(c.GetPad(6)->GetName(), "grid_6");
    EXPECT_NEAR(p1->GetXlowNDC(), 0.01, 1e-6); // the margins are single precision, as in ROOT
    EXPECT_NEAR(p1->GetYlowNDC() + p1->GetHNDC(), 0.99, 1e-6); // top row
    EXPECT_GT(p2->GetXlowNDC(), p1->GetXlowNDC());
    EXPECT_NEAR(p2->GetYlowNDC(), p1->GetYlowNDC(), 1e-12);
    // Pad 3 starts the second row, so it lies lower than pad 1; y grows upwards in these
    // coordinates.
    EXPECT_LT(p3->GetYlowNDC(), p1->GetYlowNDC());
    EXPECT_NEAR(p1->GetWNDC(), 0.48, 1e-6);
    EXPECT_EQ(p1->GetMother(), &c);
    EXPECT_EQ(p1->GetCanvas(), &c);

    EXPECT_EQ(c.cd(4), c.GetPad(4));
    EXPECT_EQ(gPad, c.GetPad(4));
    // There are only six sub-pads, so cd(7) returns null and must not touch gPad.
    EXPECT_EQ(c.cd(7), nullptr);
    EXPECT_EQ(gPad, c.GetPad(4)) << "a missing pad leaves the current pad";
}

TEST_F(PadModel, ClearRemovesContentButKeepsAttributes)
{
    TCanvas c("clear", "clear", 800, 600);
    c.SetLogz(1);
    c.SetRightMargin(0.2);
    c.SetGridx(1);
    c.Divide(2, 2);
    // Makes a sub-pad current that Clear is about to delete, so gPad has to move back to the
    // canvas.
    c.cd(3);
    c.Clear();
    EXPECT_EQ(c.GetListOfPrimitives()->GetSize(), 0);
    EXPECT_EQ(gPad, &c) << "the current sub-pad was deleted with the others";
    EXPECT_EQ(c.GetLogz(), 1);
    EXPECT_FLOAT_EQ(c.GetRightMargin(), 0.2f);
    EXPECT_EQ(c.GetGridx(), 1);
    EXPECT_EQ(c.GetPad(1), nullptr);
}

TEST_F(PadModel, CopiesBelongToThePadLiveObjectsLeaveWhenDeleted)
{
    TCanvas c("own", "own", 800, 600);
    auto* live = new TH1D("live", "live", 10, 0, 10);
    live->Fill(3);
    // DrawCopy puts a clone into the pad and marks it kCanDelete, which makes the pad its owner.
    // The plain Draw below adds the object itself, and that one stays the test's to delete.
    TH1* copy = live->DrawCopy("");
    EXPECT_NE(copy, live);
    EXPECT_TRUE(copy->TestBit(TObject::kCanDelete));
    live->Draw("same");
    TList* prims = c.GetListOfPrimitives();
    ASSERT_EQ(prims->GetSize(), 2);
    EXPECT_STREQ(prims->GetOptionAt(1), "same");
    delete live; // must not leave a dangling entry
    ASSERT_EQ(prims->GetSize(), 1);
    // Only the entry of the deleted histogram has gone; the copy has moved up to index 0.
    EXPECT_EQ(prims->At(0), copy);
}

TEST_F(PadModel, OneObjectInSeveralPadsWithTheirOptions)
{
    TCanvas c("shared", "shared", 800, 600);
    c.Divide(2, 1);
    // Declared after the canvas, so the histogram and the legend are destroyed before it.
    TH2D h("h2", "h2", 5, 0, 5, 5, 0, 5);
    TLegend legend(0.5, 0.6, 0.85, 0.85);
    c.cd(1);
    h.Draw("colz");
    legend.Draw();
    c.cd(2);
    h.Draw("lego");
    legend.Draw();
    auto* p1 = dynamic_cast<TPad*>(c.GetPad(1));
    auto* p2 = dynamic_cast<TPad*>(c.GetPad(2));
    // The option is kept with each list entry and not in the histogram, so one object can be
    // "colz" in one pad and "lego" in the other.
    EXPECT_STREQ(p1->GetListOfPrimitives()->GetOptionAt(0), "colz");
    EXPECT_STREQ(p2->GetListOfPrimitives()->GetOptionAt(0), "lego");
    EXPECT_EQ(p1->GetListOfPrimitives()->At(1), &legend);
    EXPECT_EQ(p2->GetListOfPrimitives()->At(1), &legend);
    EXPECT_EQ(c.FindObject("h2"), &h) << "found in a sub-pad";
    EXPECT_EQ(c.GetPrimitive("nothing"), nullptr);
    c.Clear(); // the stack objects are live, not owned: they must survive the Clear
    EXPECT_STREQ(h.GetName(), "h2");
}

TEST_F(PadModel, DrawClonePadCopiesTheWholeTree)
{
    auto* source = new TCanvas("source", "the source", 1024, 768);
    source->Divide(2, 2);
    source->cd(2);
    // After cd(2) gPad is the second sub-pad, so the log scale and the margin belong to it and not
    // to the canvas; the clone is checked for both.
    gPad->SetLogz();
    gPad->SetRightMargin(0.12);
    TH2D h("map", "map", 4, 0, 4, 4, 0, 4);
    h.SetBinContent(2, 2, 7.0);
    h.SetMinimum(1);
    // The pad owns this copy, so what gets cloned below is the copy and not h.
    h.DrawCopy("CONT4 Z");
    TCanvas master("master", "master", 1024, 768);
    master.cd();
    auto* main_pad = new TPad("main_pad", "main_pad", 0.05, 0.0, 0.95, 0.95);
    // Draw places the pad in master, and the cd after it makes it current. DrawClonePad copies
    // into the current pad and returns it, so both must come before that call.
    main_pad->Draw();
    main_pad->cd();
    EXPECT_EQ(source->DrawClonePad(), main_pad);

    // The four sub-pads are copied as children of main_pad itself, without an extra pad for the
    // source canvas.
    ASSERT_EQ(main_pad->GetListOfPrimitives()->GetSize(), 4);
    auto* pad2 = dynamic_cast<TPad*>(main_pad->GetPad(2));
    ASSERT_NE(pad2, nullptr);
    EXPECT_NE(pad2, source->GetPad(2));
    EXPECT_EQ(pad2->GetMother(), main_pad);
    EXPECT_EQ(pad2->GetLogz(), 1);
    EXPECT_FLOAT_EQ(pad2->GetRightMargin(), 0.12f);
    auto* copy = dynamic_cast<TH2D*>(pad2->GetListOfPrimitives()->At(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(pad2->GetListOfPrimitives()->GetOptionAt(0), "CONT4 Z");
    EXPECT_DOUBLE_EQ(copy->GetBinContent(2, 2), 7.0);
    EXPECT_DOUBLE_EQ(copy->GetMinimum(), 1.0);

    // The values are read once more after this, which would fail if the clone shared its histogram
    // with the source.
    delete source; // the clone does not depend on it
    EXPECT_DOUBLE_EQ(copy->GetBinContent(2, 2), 7.0);
}

TEST_F(PadModel, PickFindsTheDeepestPadUnderAPixel)
{
    TCanvas c("pick", "pick", 1000, 800);
    c.Divide(2, 2, 0.01, 0.01, 0);
    // Pixel y counts down from the top: 600 of 800 is in the lower half, so this is the first pad
    // of the second row, number 3.
    EXPECT_EQ(c.Pick(250, 600), c.GetPad(3)); // lower left
    EXPECT_EQ(c.Pick(750, 200), c.GetPad(2)); // upper right
    // Pad 1 ends at 0.49 of the width and pad 2 starts at 0.51, pixels 490 and 510, so x = 500
    // falls into the gap; y = 400 does the same between the rows.
    EXPECT_EQ(c.Pick(500, 400), &c) << "between the sub-pads: the canvas itself";
    EXPECT_EQ(c.Pick(1200, 10), nullptr);

    // The magnifier: a clone of the picked pad stretched over a new canvas.
    auto* clone = dynamic_cast<TPad*>(c.Pick(250, 600)->Clone());
    ASSERT_NE(clone, nullptr);
    // The picked pad covers only the lower left quarter, so the clone is stretched to the full 0
    // to 1 range to fill the new canvas.
    clone->SetPad(0, 0, 1, 1);
    TCanvas big("pick_1", "pick_1", 1024, 768);
    big.cd();
    clone->SetEditable(kTRUE);
    clone->Draw();
    EXPECT_EQ(clone->GetMother(), &big);
    EXPECT_EQ(big.GetListOfPrimitives()->At(0), clone);
    double x, y, w, h;
    // The rectangle is in pixels, so a pad that covers the whole canvas measures 1024 x 768.
    clone->GetPixelRect(x, y, w, h);
    EXPECT_DOUBLE_EQ(w, 1024.0);
    EXPECT_DOUBLE_EQ(h, 768.0);
}

// A second canvas of the same name only causes a warning: it does not replace or delete the first,
// so pointers to either stay good. TearDown deletes both.
TEST_F(PadModel, SameNameCanvasKeepsBothValid)
{
    auto* first = new TCanvas("c1", "first", 640, 480);
    first->Divide(2, 1);
    ::testing::internal::CaptureStderr();
    auto* second = new TCanvas("c1", "second", 640, 480);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Warning in <TCanvas::Constructor>: A canvas with same name exists already: c1"),
              std::string::npos)
        << err;
    EXPECT_TRUE(Listed(first) && Listed(second));
    EXPECT_STREQ(first->GetTitle(), "first"); // still a valid object
    EXPECT_EQ(first->GetListOfPrimitives()->GetSize(), 2);
}

TEST_F(PadModel, FrameRangeIsKnownAfterUpdate)
{
    TCanvas c("frame", "frame", 800, 600);
    TH1F* frame = c.DrawFrame(-10, -20, 10, 10, "");
    ASSERT_NE(frame, nullptr);
    // The pad owns the frame, so the Clear further down deletes it and the pointer must not be
    // used after that.
    EXPECT_TRUE(frame->TestBit(TObject::kCanDelete));
    EXPECT_DOUBLE_EQ(c.GetUxmin(), -10);
    EXPECT_DOUBLE_EQ(c.GetUymax(), 10);
    // The frame's 20 units fill 0.8 of the pad, so the whole pad spans 25 units and a margin of
    // 0.1 is 2.5: the left edge is at -12.5.
    EXPECT_NEAR(c.GetX1(), -10 - 20 * 0.1 / 0.8, 1e-6); // margins of 0.1 on the frame

    c.Clear();
    c.SetLogy();
    auto* h = new TH1D("positive", "positive", 10, 0, 10);
    for (int i = 1; i <= 10; ++i)
        h->SetBinContent(i, i * i);
    h->SetMinimum(1);
    h->SetMaximum(1000);
    h->Draw();
    c.Update();
    EXPECT_NEAR(c.GetUymin(), 0.0, 1e-12); // log10 of 1
    // On a log axis the pad's range is kept as exponents, so the maximum of 1000 reads as 3.
    EXPECT_NEAR(c.GetUymax(), 3.0, 1e-12);
    // A histogram that is only drawn is not owned by the pad, so the test deletes it; it then
    // leaves the pad's list by itself.
    delete h;
}

// A histogram with an automatic range (lower limit not below the upper one) gets its frame from
// the range its buffered entries give its axis, also when nothing has read it before the paint.
TEST_F(PadModel, AutomaticRangeFrameFollowsTheBufferedEntries)
{
    TCanvas c("auto", "auto", 800, 600);
    // Equal limits of 0 and 0 ask for an automatic range, to be worked out from the entries.
    auto* h = new TH1D("automatic", "automatic", 1, 0, 0);
    h->Fill(0.5, 3);
    h->Draw();
    // Nothing may read the axis between Fill and this call: the paint itself has to settle the
    // range. An earlier GetXmin could do so first and hide a frame built from the unsettled
    // limits.
    c.Update();
    EXPECT_LT(h->GetXaxis()->GetXmin(), 0.5);
    EXPECT_GT(h->GetXaxis()->GetXmax(), 0.5);
    EXPECT_DOUBLE_EQ(c.GetUxmin(), h->GetXaxis()->GetXmin());
    EXPECT_DOUBLE_EQ(c.GetUxmax(), h->GetXaxis()->GetXmax());
    delete h;
}

TEST_F(PadModel, DrawingWithoutACanvasMakesTheDefaultOne)
{
    // Holds only because TearDown deletes the canvases of earlier tests; with one left, Draw would
    // use it and no default canvas would be made.
    ASSERT_EQ(gPad, nullptr);
    TH1D h("orphan", "orphan", 10, 0, 1);
    ::testing::internal::CaptureStderr();
    // The histogram lives on the stack and leaves the new canvas at the end of the test, before
    // TearDown deletes that canvas.
    h.Draw();
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(gPad, nullptr);
    EXPECT_STREQ(gPad->GetName(), "c1");
    EXPECT_NE(err.find("created default TCanvas with name c1"), std::string::npos) << err;
}

} // namespace

namespace {

// A pad must tell where it was created: only one made with new gets kCanDelete and is deleted by
// its mother. Deleting a pad on the stack would be an invalid delete.
TEST_F(PadModel, PadsOnTheStackAreNeverDeletedByTheirMother)
{
    // Created with new, so that it can be deleted while the pad on the stack is still alive.
    auto* c = new TCanvas("stack", "stack", 400, 300);
    TPad onstack("onstack", "onstack", 0.1, 0.1, 0.5, 0.5);
    onstack.Draw();
    auto* onheap = new TPad("onheap", "onheap", 0.5, 0.5, 0.9, 0.9);
    onheap->Draw();
    EXPECT_FALSE(onstack.TestBit(TObject::kCanDelete));
    EXPECT_TRUE(onheap->TestBit(TObject::kCanDelete));
    delete c; // deletes onheap, leaves onstack alone
    EXPECT_STREQ(onstack.GetName(), "onstack");
}

} // namespace
