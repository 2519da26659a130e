// The object model: class records, bits, lists with options, iteration, drawing into the current
// pad and the clean-up of deleted objects.
#include "FakePad.h"

#include "TClass.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TLine.h"
#include "TList.h"
#include "TNamed.h"
#include "TROOT.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions in an int that belongs to the test. The counter has to outlive the object
// and all its clones.
class Tagged : public TNamed {
public:
    Tagged(const char* name, int* deletions) : TNamed(name, "tagged"), m_deletions(deletions) {}
    ~Tagged() override { ++*m_deletions; }
    // The name argument is ignored. The clone shares the counter, so deleting it adds to the same
    // count as deleting the original.
    TObject* Clone(const char*) const override { return new Tagged(GetName(), m_deletions); }

private:
    int* m_deletions;
};

// A class of the program with the class-definition block and no TObject base.
struct Record {
    int value = 0;
    virtual ~Record() = default;
    // Supplies the static and virtual class functions used below, and makes 1 the class version.
    ClassDef(Record, 1)
};

} // namespace

TEST(ObjectModelTest, ClassNamesAndInheritance)
{
    TH2D h("h", "h", 2, 0, 1, 2, 0, 1);
    EXPECT_STREQ(h.ClassName(), "TH2D");
    EXPECT_TRUE(h.InheritsFrom("TH2D"));
    EXPECT_TRUE(h.InheritsFrom("TH2"));
    EXPECT_TRUE(h.InheritsFrom("TH1"));
    EXPECT_TRUE(h.InheritsFrom("TNamed"));
    EXPECT_TRUE(h.InheritsFrom("TObject"));
    // TAttLine is a side base, not an ancestor of TNamed, so the lookup has to follow more than
    // one line of bases.
    EXPECT_TRUE(h.InheritsFrom("TAttLine"));
    EXPECT_FALSE(h.InheritsFrom("TH1D"));
    EXPECT_FALSE(h.InheritsFrom("TCanvas"));
    TLine line;
    EXPECT_FALSE(line.InheritsFrom("TH1"));

    EXPECT_STREQ(Record::Class_Name(), "Record");
    EXPECT_EQ(Record::Class_Version(), 1);
    Record r;
    EXPECT_STREQ(r.IsA()->GetName(), "Record");
    // Looking up by name gives the very record that the class itself returns, so class records may
    // be compared by pointer.
    EXPECT_EQ(TClass::GetClass("Record"), Record::Class());
}

TEST(ObjectModelTest, BitsAndCopiesStartUnowned)
{
    TNamed n("n", "t");
    n.SetBit(TObject::kCanDelete);
    n.SetBit(BIT(15), kTRUE);
    EXPECT_TRUE(n.TestBit(TObject::kCanDelete));
    EXPECT_TRUE(n.TestBit(BIT(15)));
    n.ResetBit(BIT(15));
    EXPECT_FALSE(n.TestBit(BIT(15)));
    n.SetBit(BIT(16));
    // Clone() carries over bit 16 but drops kCanDelete. With that bit kept, a list could delete a
    // copy that its maker still holds. Here the test owns the copy.
    TObject* c = n.Clone("renamed");
    EXPECT_STREQ(c->GetName(), "renamed");
    EXPECT_STREQ(c->GetTitle(), "t");
    EXPECT_FALSE(c->TestBit(TObject::kCanDelete)) << "a copy belongs to nobody yet";
    EXPECT_TRUE(c->TestBit(BIT(16)));
    delete c;
}

TEST(ObjectModelTest, ListKeepsOptionsAndClearDeletesPadOwnedOnly)
{
    int deletions = 0;
    auto* owned = new Tagged("owned", &deletions);
    owned->SetBit(TObject::kCanDelete);
    // This object lives on the stack, so it must not carry kCanDelete: the list would then delete
    // it.
    Tagged kept("kept", &deletions);
    {
        TList list;
        list.Add(&kept, "colz");
        list.Add(owned, "same");
        ASSERT_EQ(list.GetSize(), 2);
        EXPECT_STREQ(list.GetOptionAt(0), "colz");
        EXPECT_STREQ(list.GetOptionAt(1), "same");
        EXPECT_EQ(list.FindObject("kept"), &kept);
        // Clear() empties the list and deletes the marked element, so the list's destructor finds
        // nothing more to delete and the count is still 1 after the block.
        list.Clear();
        EXPECT_EQ(list.GetSize(), 0);
        EXPECT_EQ(deletions, 1) << "only the kCanDelete element is deleted";
    }
    EXPECT_EQ(deletions, 1);
}

TEST(ObjectModelTest, IteratorSurvivesRemovalOfCurrentElement)
{
    TNamed a("a", ""), b("b", ""), c("c", "");
    TList list;
    list.Add(&a, "1");
    list.Add(&b, "2");
    list.Add(&c, "3");
    TIter next(&list);
    std::string seen;
    // The name and option are read before the element is removed. The iterator must still reach b
    // afterwards, although the entry it last returned has left the list.
    while (TObject* obj = next()) {
        seen += obj->GetName();
        seen += next.GetOption();
        if (obj == &a)
            list.Remove(&a);
    }
    EXPECT_EQ(seen, "a1b2c3");
}

TEST(ObjectModelTest, DrawAppendsLiveObjectAndDeletionTakesItOut)
{
    FakePad pad;
    auto* line = new TLine(0, 0, 1, 1);
    // Draw() takes no pad: the FakePad built above has become the current one.
    line->Draw("same");
    ASSERT_EQ(pad.OptionOf(line), "same");
    // This bit makes the destructor take the object out of the lists that refer to it. Without it
    // the pad would keep a dangling pointer after the delete.
    EXPECT_TRUE(line->TestBit(TObject::kMustCleanup));
    delete line;
    EXPECT_EQ(pad.GetListOfPrimitives()->GetSize(), 0) << "a deleted object leaves the pad";
}

TEST(ObjectModelTest, DrawCloneGivesPadOwnedCopy)
{
    int deletions = 0;
    {
        FakePad pad;
        // Declared after the pad, so it is destroyed first. The pad then deletes its copy, which
        // gives one deletion each and 2 in all.
        Tagged t("t", &deletions);
        TObject* copy = t.DrawClone("");
        ASSERT_NE(copy, &t);
        EXPECT_TRUE(copy->TestBit(TObject::kCanDelete));
        EXPECT_EQ(pad.OptionOf(copy), "");
        // OptionOf() answers with this marker for an object that is not in the pad.
        EXPECT_EQ(pad.OptionOf(&t), "<absent>");
    }
    EXPECT_EQ(deletions, 2) << "the pad deletes its copy, the original dies at scope end";
}

TEST(ObjectModelTest, SameObjectInTwoPadsWithDifferentOptions)
{
    TH1D h("h", "h", 10, 0, 1);
    // Each new pad becomes the current one, so the first Draw() goes to pad1 and the second to
    // pad2. The option belongs to the pad's list entry, not to the histogram, which is why both
    // survive.
    FakePad pad1("p1");
    h.Draw("colz");
    FakePad pad2("p2");
    h.Draw("lego");
    EXPECT_EQ(pad1.OptionOf(&h), "colz");
    EXPECT_EQ(pad2.OptionOf(&h), "lego");
}

namespace {

FakePad* g_defaultPad = nullptr;

// The maker takes no argument and returns nothing, so the new pad reaches the test through the
// global pointer.
void makeFakeDefaultPad()
{
    g_defaultPad = new FakePad("c1");
}

} // namespace

TEST(ObjectModelTest, WithoutPadDrawAsksForTheDefaultCanvas)
{
    // Holds only if the pads of earlier tests are gone and have reset gPad.
    ASSERT_EQ(gPad, nullptr);
    TROOT::DefCanvasMaker_t saved = gROOT->GetDefCanvasMaker();
    gROOT->SetDefCanvasMaker(nullptr);
    TLine line(0, 0, 1, 1);
    line.Draw();
    EXPECT_EQ(gPad, nullptr) << "no maker: nothing to draw into, nothing happens";
    gROOT->SetDefCanvasMaker(&makeFakeDefaultPad);
    // With no current pad, Draw() calls the maker and then draws into the pad that has become
    // current.
    line.Draw("l");
    ASSERT_NE(g_defaultPad, nullptr);
    EXPECT_EQ(gPad, g_defaultPad);
    EXPECT_EQ(g_defaultPad->OptionOf(&line), "l");
    // The test owns the pad that the maker built. The saved maker goes back afterwards, since
    // gROOT is shared by the whole program.
    delete g_defaultPad;
    gROOT->SetDefCanvasMaker(saved);
}

TEST(ObjectModelTest, RootGlobalsAndStyles)
{
    ASSERT_NE(gROOT, nullptr);
    EXPECT_FALSE(gROOT->IsBatch());
    // Batch mode and forced style are global switches, so each is turned off again for the tests
    // that follow.
    gROOT->SetBatch();
    EXPECT_TRUE(gROOT->IsBatch());
    gROOT->SetBatch(kFALSE);
    EXPECT_FALSE(gROOT->GetForceStyle());
    gROOT->ForceStyle();
    EXPECT_TRUE(gROOT->GetForceStyle());
    gROOT->ForceStyle(kFALSE);
    EXPECT_NE(gROOT->GetStyle("Default"), nullptr);
    EXPECT_NE(gROOT->GetListOfCanvases(), nullptr);
    EXPECT_NE(gDirectory, nullptr);
}
