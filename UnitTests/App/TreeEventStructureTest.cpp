// The tree records: their initial and cleared state, deep copies, and a round trip through a
// tree in a ROOT file with the class description of version 1 (written, closed, reopened for
// update, extended, read back).
#include "TreeEventStructure.h"

#include "JsrootCheck.h"

#include "TClass.h"
#include "TFile.h"
#include "TList.h"
#include "TTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The directory is made on the first call and kept in the static, so files asked for later in the
// same run land beside the first. mkdtemp overwrites the six X in place, which is why the template
// is a local array and not a string literal.
std::string TempPath(const std::string& name)
{
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/treeevent_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    return dir + "/" + name;
}

// A record that depends on nothing but the call number, so a reader can rebuild the expected
// values instead of keeping what was written. Call 0 gives chi2 1/3 and a first parameter of 5;
// call 3 gives 1/6 and 8.
TreeEventFitData FilledFitData(int call)
{
    TreeEventFitData d;
    d.niter = call;
    d.nstrategy = 2;
    // The last value lies far below the range of a float, so it survives only if the tables are
    // stored in double precision.
    d.real_data = {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.5e-300}};
    d.fit_data = {{0.5, 1.5, 2.5}, {3.5, 4.5, -0.0}};
    // Records after the first have empty axes. Reading entry 1 into the object that still holds
    // entry 0 must therefore shrink these tables to nothing, not leave the old values standing.
    if (call == 0) {
        d.axis0 = {{0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}};
        d.axis1 = {{1e-3, 2e-3, 3e-3}, {1e-3, 2e-3, 3e-3}};
    }
    d.chi2 = 1.0 / (call + 3.0);
    d.parvalues = {5.0 + call, 0.25};
    // ROOT writes a string's length in one byte up to 254 and switches to a longer form above
    // that; 300 characters exercise the longer form.
    d.parnames = {"*/radius", std::string(300, 'h')};
    d.parfixed = {false, true};
    return d;
}

// Compares with == and no tolerance, since storing and copying must not change a double. EXPECT
// rather than ASSERT lets one run report each member that differs.
void ExpectEqual(const TreeEventFitData& a, const TreeEventFitData& b)
{
    EXPECT_EQ(a.niter, b.niter);
    EXPECT_EQ(a.nstrategy, b.nstrategy);
    EXPECT_EQ(a.real_data, b.real_data);
    EXPECT_EQ(a.fit_data, b.fit_data);
    EXPECT_EQ(a.axis0, b.axis0);
    EXPECT_EQ(a.axis1, b.axis1);
    EXPECT_EQ(a.chi2, b.chi2);
    EXPECT_EQ(a.parvalues, b.parvalues);
    EXPECT_EQ(a.parnames, b.parnames);
    EXPECT_EQ(a.parfixed, b.parfixed);
}

} // namespace

TEST(TreeEventStructureTest, NewAndClearedRecordsAreEmpty)
{
    TreeEventFitData fit;
    EXPECT_EQ(fit.niter, 0);
    EXPECT_EQ(fit.chi2, 0.0);
    EXPECT_TRUE(fit.real_data.empty() && fit.parnames.empty() && fit.parfixed.empty());
    fit = FilledFitData(3);
    fit.clear();
    TreeEventFitData fresh;
    ExpectEqual(fit, fresh);
    // Clearing a record that is already empty must leave it empty.
    fit.clear();
    ExpectEqual(fit, fresh);

    TreeEventOutputData out;
    out.nframe = 7;
    out.npR = 5.85;
    out.vi = {{1, 2}};
    out.clear();
    EXPECT_EQ(out.nframe, 0);
    EXPECT_EQ(out.npR, 0.0);
    EXPECT_TRUE(out.vi.empty());
}

TEST(TreeEventStructureTest, CopiesAreDeep)
{
    TreeEventFitData original = FilledFitData(1);
    TreeEventFitData copy(original);
    TreeEventFitData assigned;
    assigned = original;
    // Emptying the source after both copies would show up in them if they shared its tables; they
    // are compared with a freshly built record, not with the source.
    original.clear();
    ExpectEqual(copy, FilledFitData(1));
    ExpectEqual(assigned, FilledFitData(1));
}

TEST(TreeEventStructureTest, ClassRecordsNameVersionOneAndEveryMember)
{
    EXPECT_STREQ(TreeEventFitData::Class_Name(), "TreeEventFitData");
    EXPECT_STREQ(TreeEventOutputData::Class_Name(), "TreeEventOutputData");
    EXPECT_EQ(TreeEventFitData::Class_Version(), 1);
    EXPECT_EQ(TreeEventOutputData::Class_Version(), 1);
    EXPECT_NE(std::string(TreeEventOutputData::DeclFileName()).find("TreeEventStructure.h"), std::string::npos);
    const auto& fit = TreeEventFitData::Class()->GetStreamerElements();
    // An ASSERT, because the indices up to 9 below are read without a further check. Elements are
    // looked up by position, so reordering the members breaks this test as well as adding or
    // removing one.
    ASSERT_EQ(fit.size(), 10u);
    EXPECT_EQ(fit[0].name, "niter");
    EXPECT_EQ(fit[4].title, "values of phi_f (made in 2D for convenient drawing)");
    EXPECT_EQ(fit[9].name, "parfixed");
    const auto& out = TreeEventOutputData::Class()->GetStreamerElements();
    ASSERT_EQ(out.size(), 15u);
    EXPECT_EQ(out[2].title, "phi_i;");
    // Titles are compared letter by letter, spelling included, because they are part of the class
    // record.
    EXPECT_EQ(out[5].title, "maximu value of phi_f");
    EXPECT_EQ(out[14].name, "vphi_f");
}

// The tree observer's pattern: RECREATE at the first call, then UPDATE, Get, append, overwrite.
TEST(TreeEventStructureTest, FitRecordsSurviveReopeningForUpdate)
{
    const std::string path = TempPath("fitsuite.root");
    const int calls = 4;
    for (int call = 0; call < calls; ++call) {
        TFile* f = new TFile(path.c_str(), call == 0 ? "RECREATE" : "UPDATE", "", 1);
        ASSERT_TRUE(f->IsOpen());
        // SetBranchAddress and Branch receive the address of this pointer, so both the pointer and
        // its record must outlive the last use of the tree in this pass.
        TreeEventFitData* event = new TreeEventFitData;
        TTree* tree = dynamic_cast<TTree*>(f->Get("FitSuiteTree"));
        if (tree) {
            ASSERT_EQ(tree->SetBranchAddress("Event", &event), 0);
        } else {
            // Get finds no tree only in the newly created file; a missing tree at a later call
            // means the previous pass did not save it.
            ASSERT_EQ(call, 0);
            tree = new TTree("FitSuiteTree", "Oh, my data", 99);
            ASSERT_NE(tree->Branch("Event", "TreeEventFitData", &event, 16000, 2), nullptr);
        }
        *event = FilledFitData(call);
        tree->Fill();
        // kOverwrite replaces the key saved by the previous pass. Without it each pass would add a
        // cycle, and the count of one key below would fail.
        EXPECT_GT(tree->Write("FitSuiteTree", TObject::kOverwrite, 0), 0);
        // Closing the file also deletes the tree it owns, so the record is released only
        // afterwards, when no branch refers to it.
        f->Close();
        delete f;
        delete event;
    }

    TFile f(path.c_str(), "READ");
    ASSERT_TRUE(f.IsOpen());
    EXPECT_EQ(f.GetListOfKeys()->GetSize(), 1);
    TTree* tree = dynamic_cast<TTree*>(f.Get("FitSuiteTree"));
    ASSERT_NE(tree, nullptr);
    EXPECT_STREQ(tree->GetTitle(), "Oh, my data");
    ASSERT_EQ(tree->GetEntries(), calls);
    TreeEventFitData* event = nullptr; // the tree creates the record
    ASSERT_EQ(tree->SetBranchAddress("Event", &event), 0);
    std::vector<std::string> samples;
    for (int call = 0; call < calls; ++call) {
        // GetEntry returns the number of bytes read: 0 for an entry that does not exist, negative
        // on an I/O error.
        ASSERT_GT(tree->GetEntry(call), 0);
        ASSERT_NE(event, nullptr);
        ExpectEqual(*event, FilledFitData(call));
        std::vector<std::string> names, fixed;
        for (const std::string& n : event->parnames)
            names.push_back(JsrootCheck::Quote(n));
        for (bool b : event->parfixed)
            fixed.push_back(b ? "1" : "0"); // jsroot gives the flags as bytes
        // What the JavaScript reader should find for this entry, built from the values already
        // checked against the expected record.
        samples.push_back(JsrootCheck::Object()
                              .Add("entry", std::to_string(call))
                              .Add("values", JsrootCheck::Object()
                                                 .Add("Event.niter", std::to_string(call))
                                                 .Add("Event.chi2", JsrootCheck::Number(event->chi2))
                                                 .Add("Event.real_data", JsrootCheck::Table(event->real_data))
                                                 .Add("Event.axis0", JsrootCheck::Table(event->axis0))
                                                 .Add("Event.parvalues", JsrootCheck::Array(event->parvalues))
                                                 .Add("Event.parnames", JsrootCheck::List(names))
                                                 .Add("Event.parfixed", JsrootCheck::List(fixed))
                                                 .Json())
                              .Json());
    }
    f.Close();
    // jsroot reads the same records, member by member.
    JsrootCheck::Run(path.substr(0, path.rfind('/')),
                     {JsrootCheck::TreeFile(path,
                             "[\"FitSuiteTree;1 TTree\"]", "FitSuiteTree", calls, "[\"Event\"]", samples)});
}

TEST(TreeEventStructureTest, FramesOfATenThousandEntryTreeReadBackBitForBit)
{
    const std::string path = TempPath("frames.root");
    const int n = 10000;
    // Writer and reader both call this, so the file can be checked without keeping 10000 records
    // in memory.
    auto frame = [](int i) {
        TreeEventOutputData d;
        d.nframe = i;
        d.alpha_i = 0.4;
        d.npR = 5.85 + 0.05 * (i % 10);
        // The two constants divide to about 1.2, so entry 10 holds about 12 and entry 777 about
        // 932.4: fractions that need all bits of a double.
        d.mphi = i * 0.020943951023931952 / 0.017453292519943295;
        d.nphi_f = 2;
        d.nalpha_f = 3;
        d.vi = {{i * 1.0, 1.0 / (i + 1), 3.0}, {4.0, 5.0, i * 1e-7}};
        d.vphi_f = {{0.3, 0.3, 0.3}, {4.1, 4.1, 4.1}};
        d.valpha_f = {{-0.4, 1.0, 3.78}, {-0.4, 1.0, 3.78}};
        return d;
    };
    {
        // The inner scope ends the writing file's life before the same path is opened for reading.
        TFile f(path.c_str(), "RECREATE", "", 1);
        ASSERT_TRUE(f.IsOpen());
        TTree* tree = new TTree("testmeso", "Oh, my data", 99);
        TreeEventOutputData* event = new TreeEventOutputData;
        tree->Branch("Event", "TreeEventOutputData", &event, 16000, 2);
        for (int i = 0; i < n; ++i) {
            *event = frame(i);
            tree->Fill();
        }
        tree->Write();
        f.Close();
        delete event;
    }
    TFile f(path.c_str(), "READ");
    TTree* tree = dynamic_cast<TTree*>(f.Get("testmeso"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->GetEntries(), n);
    // The members are split into sub-branches, which do not count here: the tree itself has the
    // single branch Event.
    EXPECT_EQ(tree->GetNbranches(), 1);
    TreeEventOutputData* event = nullptr;
    tree->SetBranchAddress("Event", &event);
    // Both ends, some entries between, and finally a jump back from 9999 to 10, so reading cannot
    // rely on entries being visited in ascending order.
    for (int i : {0, 1, 777, 4999, 9999, 10}) {
        ASSERT_GT(tree->GetEntry(i), 0) << "entry " << i;
        TreeEventOutputData expected = frame(i);
        EXPECT_EQ(event->nframe, i);
        EXPECT_EQ(event->npR, expected.npR);
        EXPECT_EQ(event->mphi, expected.mphi);
        EXPECT_EQ(event->vi, expected.vi);
        EXPECT_EQ(event->valpha_f, expected.valpha_f);
        EXPECT_EQ(event->vphi_f, expected.vphi_f);
    }
}
