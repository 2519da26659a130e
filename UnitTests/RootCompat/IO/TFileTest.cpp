// ROOT files: every stored class read back to equal values, keys and cycles, overwriting and
// updating, records larger than one compression block, leaf-list trees, and the errors for
// missing, truncated, foreign and corrupt files and for directories that cannot be written.
#include "TBox.h"
#include "TBranch.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH2D.h"
#include "TH3D.h"
#include "TKey.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TLine.h"
#include "TList.h"
#include "TPaveText.h"
#include "TPolyMarker.h"
#include "TROOT.h"
#include "TTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Fixture that gives a test its own temporary directory, removed again afterwards, so files of one
// test can't be seen by another. Within a test, RoundTrip reuses a single file name, so a second
// call replaces what the first one wrote.
class TFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X's, so the template has to be a modifiable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/tfile_test_XXXXXX";
        m_dir = mkdtemp(tmpl);
        // Batch mode keeps the canvases made in these tests from opening windows.
        gROOT->SetBatch(kTRUE);
    }
    // Runs after a failed ASSERT too, so leftovers of a test that stopped halfway go with the
    // directory.
    void TearDown() override { std::system(("rm -rf " + m_dir).c_str()); }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    // Writes obj into a new file and reads it back (the caller owns the copy).
    template <class T> std::unique_ptr<T> RoundTrip(const TObject& obj, const std::string& name = "obj")
    {
        {
            // The writer lives in its own scope so that the file is complete and closed before it
            // is opened again. RECREATE drops the object of an earlier call.
            TFile f(Path("rt.root").c_str(), "RECREATE", "round trip", 1);
            // The checks here are EXPECT because an ASSERT returns without a value, which doesn't
            // compile in a function that returns a pointer. A failure therefore runs on, and the
            // caller has to test the result for null.
            EXPECT_TRUE(f.IsOpen());
            EXPECT_GT(f.WriteTObject(&obj, name.c_str()), 0);
            f.Close();
        }
        TFile f(Path("rt.root").c_str(), "READ");
        EXPECT_TRUE(f.IsOpen());
        TObject* back = f.Get(name.c_str());
        EXPECT_NE(back, nullptr) << "no object '" << name << "'";
        // T may be a base of the stored class: the histogram test asks for TH1 and gets TH1D,
        // TH1F, TH2D or TH3D through it.
        T* typed = dynamic_cast<T*>(back);
        EXPECT_NE(typed, nullptr) << "wrong class " << (back ? back->ClassName() : "(none)");
        // An object of another class would have no owner once null is returned, so it is deleted
        // here; if nothing was read, the delete acts on null and does nothing.
        if (!typed)
            delete back;
        // f is destroyed on return, so callers look at the copy after its file has been closed;
        // the copy must not depend on the open file.
        return std::unique_ptr<T>(typed);
    }

    // Binary mode keeps the bytes as they are on disk, which the byte-by-byte comparisons need. A
    // file that can't be opened gives an empty string.
    static std::string Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces any earlier content. The stream is a temporary that is destroyed at the end of the
    // statement, so the bytes are flushed before the caller opens the file.
    static void Spit(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Runs f with standard error captured and returns what it printed.
    template <class F> static std::string Stderr(F f)
    {
        // Capturing can't be nested, so f must not start a capture of its own.
        testing::internal::CaptureStderr();
        f();
        return testing::internal::GetCapturedStderr();
    }

    std::string m_dir;
};

// Compares limits and bin edges with exact equality: a value stored in binary has to come back
// with the same bits, so a tolerance would hide a loss of precision.
void ExpectSameAxis(const TAxis& a, const TAxis& b)
{
    EXPECT_EQ(a.GetNbins(), b.GetNbins());
    EXPECT_EQ(a.GetXmin(), b.GetXmin());
    EXPECT_EQ(a.GetXmax(), b.GetXmax());
    EXPECT_EQ(a.GetXbinsVector(), b.GetXbinsVector());
    EXPECT_STREQ(a.GetTitle(), b.GetTitle());
    EXPECT_STREQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetTitleOffset(), b.GetTitleOffset());
    EXPECT_EQ(a.GetLabelSize(), b.GetLabelSize());
}

// Compares two histograms through their common base. An ASSERT that fails here leaves this
// function but not the calling test.
void ExpectSameHist(const TH1& a, const TH1& b)
{
    EXPECT_STREQ(a.GetName(), b.GetName());
    EXPECT_STREQ(a.GetTitle(), b.GetTitle());
    // The objects arrive as TH1, so the class name is what shows that the stored type, and not
    // some other histogram, was created on reading.
    EXPECT_STREQ(a.ClassName(), b.ClassName());
    ExpectSameAxis(*a.GetXaxis(), *b.GetXaxis());
    ExpectSameAxis(*a.GetYaxis(), *b.GetYaxis());
    ExpectSameAxis(*a.GetZaxis(), *b.GetZaxis());
    // Has to be fatal: the loop below uses the cell numbers of a to index b.
    ASSERT_EQ(a.GetNcells(), b.GetNcells());
    // Runs over all cells, so underflow and overflow are compared along with the visible bins.
    for (Int_t i = 0; i < a.GetNcells(); ++i) {
        ASSERT_EQ(a.GetBinContent(i), b.GetBinContent(i)) << "cell " << i;
        ASSERT_EQ(a.GetBinError(i), b.GetBinError(i)) << "cell " << i;
    }
    EXPECT_EQ(a.GetEntries(), b.GetEntries());
    EXPECT_EQ(a.GetMinimumStored(), b.GetMinimumStored());
    EXPECT_EQ(a.GetMaximumStored(), b.GetMaximumStored());
    EXPECT_EQ(a.GetContourVector(), b.GetContourVector());
    EXPECT_EQ(a.GetStats(), b.GetStats());
    EXPECT_EQ(a.TestBit(TH1::kNoTitle), b.TestBit(TH1::kNoTitle));
    EXPECT_EQ(a.GetLineColor(), b.GetLineColor());
    EXPECT_EQ(a.GetFillColor(), b.GetFillColor());
    EXPECT_EQ(a.GetMarkerSize(), b.GetMarkerSize());
    EXPECT_STREQ(a.GetOption(), b.GetOption());
}

} // namespace

TEST_F(TFileTest, HistogramsReadBackWithContentsErrorsAxesAndTitles)
{
    // Bins of unequal width, one of them very narrow, so that the edges themselves have to be
    // stored and can't be derived from the two limits.
    const Double_t edges[] = {-2.0, -0.5, 0.0, 1e-3, 4.0};
    TH1D h1("h1", "one dimension;#phi_{f};counts", 4, edges);
    // Switched on before filling, so that the errors come from the squared weights. The values run
    // from -2.5 to 3.87: the first four (up to -2.11) lie below the first edge and go into
    // underflow, and none hits the bin from 0 to 0.001, which stays empty.
    h1.Sumw2();
    for (int i = 0; i < 50; ++i)
        h1.Fill(-2.5 + 0.13 * i, 1.0 + i);
    h1.SetMinimum(0.5);
    h1.SetLineColor(632);
    h1.GetXaxis()->SetTitleOffset(1.4f);

    TH1F hf("hf", "floats", 10, 0, 1);
    hf.Fill(0.35, 0.1);
    hf.SetStats(kFALSE);

    // The loops below run to 8 and 6 for 7 by 5 bins, so the border cells are set too. The added
    // third has no exact binary form, so a detour through single precision would show up in the
    // comparison.
    TH2D h2("h2", "map", 7, -0.0101, 2.0101, 5, 0, 4);
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 6; ++j)
            h2.SetBinContent(i, j, i * 10.0 + j + 1.0 / 3.0);
    // One error set by hand, which can't be worked out from the bin content and so has to be
    // stored.
    h2.SetBinError(3, 3, 0.25);
    h2.SetContour(50);
    h2.SetMaximum(1e5);
    h2.SetBit(TH1::kNoTitle);
    h2.GetZaxis()->SetLabelSize(0.04f);
    h2.SetOption("COLZ");

    TH3D h3("h3", "cube", 2, 0, 1, 3, 0, 1, 4, -1, 1);
    h3.Fill(0.2, 0.5, 0.1, 3.0);

    for (const TH1* h : std::vector<const TH1*>{&h1, &hf, &h2, &h3}) {
        SCOPED_TRACE(h->GetName());
        // The key is called "obj" for all four, while ExpectSameHist expects the histogram's own
        // name back: the name of the key must not replace the name of the object.
        auto back = RoundTrip<TH1>(*h);
        ASSERT_TRUE(back);
        ExpectSameHist(*h, *back);
    }
}

TEST_F(TFileTest, GraphicsPrimitivesReadBackEqual)
{
    // The values span several orders of magnitude and are compared exactly after reading.
    std::vector<Double_t> x = {0, 1, 2.5}, y = {1e-6, 0.5, 10};
    TGraph g(3, x.data(), y.data());
    g.SetName("g");
    g.SetTitle("graph");
    g.SetLineColor(600);
    g.SetMarkerStyle(21);
    auto gb = RoundTrip<TGraph>(g);
    ASSERT_TRUE(gb);
    EXPECT_EQ(gb->GetN(), 3);
    EXPECT_EQ(std::vector<Double_t>(gb->GetX(), gb->GetX() + 3), x);
    EXPECT_EQ(std::vector<Double_t>(gb->GetY(), gb->GetY() + 3), y);
    EXPECT_EQ(gb->GetLineColor(), 600);
    EXPECT_EQ(gb->GetMarkerStyle(), 21);

    // Four different coordinates, so that a mix-up in their order on reading would show. The NDC
    // flag is set as well and has to come back with the line.
    TLine line(0.1, 0.2, 0.3, 0.4);
    line.SetLineColor(632);
    line.SetLineStyle(3);
    line.SetNDC();
    auto lb = RoundTrip<TLine>(line, "line");
    ASSERT_TRUE(lb);
    EXPECT_EQ(lb->GetX1(), 0.1);
    EXPECT_EQ(lb->GetY2(), 0.4);
    EXPECT_EQ(lb->GetLineStyle(), 3);
    EXPECT_TRUE(lb->GetNDC());

    TBox box(-1, -2, 3, 4);
    box.SetFillColor(795);
    box.SetFillStyle(1001);
    auto bb = RoundTrip<TBox>(box, "box");
    ASSERT_TRUE(bb);
    EXPECT_EQ(bb->GetX1(), -1);
    EXPECT_EQ(bb->GetY2(), 4);
    EXPECT_EQ(bb->GetFillColor(), 795);

    // The run of spaces, the underscore and the markup with # must survive unchanged, as the title
    // is compared character by character.
    TLatex text(0.002, 0.1, "TestIsGISAXS1_c1:    #alpha_{f}");
    text.SetNDC();
    text.SetTextSize(0.4f);
    text.SetTextColor(600);
    auto tb = RoundTrip<TLatex>(text, "text");
    ASSERT_TRUE(tb);
    EXPECT_STREQ(tb->GetTitle(), text.GetTitle());
    EXPECT_EQ(tb->GetX(), 0.002);
    EXPECT_TRUE(tb->GetNDC());
    EXPECT_FLOAT_EQ(tb->GetTextSize(), 0.4f);
    EXPECT_EQ(tb->GetTextColor(), 600);

    TPaveText pave(0.05, 0.1, 0.95, 0.8, "br");
    pave.AddText("Iteration 10 strategy 0");
    pave.AddText("chi2 1.5");
    auto pb = RoundTrip<TPaveText>(pave, "pave");
    ASSERT_TRUE(pb);
    ASSERT_EQ(pb->GetListOfLines()->GetSize(), 2);
    EXPECT_STREQ(pb->GetLine(1)->GetTitle(), "chi2 1.5");
    EXPECT_STREQ(pb->GetOption(), "br");
    // The pave was never drawn on a pad; its NDC position has to equal the constructor's argument
    // all the same.
    EXPECT_EQ(pb->GetX1NDC(), 0.05);

    TPolyMarker marks(2);
    marks.SetPoint(0, 1.5, 2.5);
    marks.SetPoint(1, -1, 0);
    auto mb = RoundTrip<TPolyMarker>(marks, "marks");
    ASSERT_TRUE(mb);
    EXPECT_EQ(mb->GetN(), 2);
    EXPECT_EQ(mb->GetX()[0], 1.5);
    EXPECT_EQ(mb->GetY()[1], 0);
}

TEST_F(TFileTest, CanvasReadsBackWithPadsPrimitivesOptionsAndLegendReferences)
{
    TCanvas c("c_rt", "a canvas", 800, 600);
    c.Divide(2, 1);
    // cd makes the sub-pad current. Both gPad and the Draw calls that follow act on the current
    // pad, so the order of cd and Draw decides which pad holds what.
    c.cd(1);
    gPad->SetLogz(1);
    TH2D* map = new TH2D("map", "map", 4, 0, 1, 3, 0, 1);
    map->SetBinContent(2, 2, 7.0);
    map->SetBit(TObject::kCanDelete); // the pads own what is drawn in them
    map->Draw("COLZ");
    c.cd(2);
    TH1D* spectrum = new TH1D("spectrum", "spectrum", 5, 0, 5);
    spectrum->Fill(2.5);
    spectrum->SetBit(TObject::kCanDelete);
    spectrum->Draw();
    TLegend* legend = new TLegend(0.5, 0.6, 0.85, 0.85, "", "brNDC");
    // The entry points at the histogram without owning it. The histogram is thus reachable twice
    // from the canvas, through the pad's list and through the legend, which the last check of this
    // test relies on.
    legend->AddEntry(spectrum, " |R| ", "lp");
    legend->SetBit(TObject::kCanDelete);
    legend->Draw();

    std::unique_ptr<TCanvas> back = RoundTrip<TCanvas>(c, "c_rt");
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->GetTitle(), "a canvas");
    EXPECT_EQ(back->GetWw(), 800u);
    EXPECT_EQ(back->GetWh(), 600u);
    TList* pads = back->GetListOfPrimitives();
    ASSERT_EQ(pads->GetSize(), 2);
    TPad* p1 = dynamic_cast<TPad*>(pads->At(0));
    TPad* p2 = dynamic_cast<TPad*>(pads->At(1));
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->GetLogz(), 1);
    // The link from pad to parent has to lead to the new canvas, not to the one that was written
    // and is still alive here.
    EXPECT_EQ(p1->GetMother(), back.get());
    EXPECT_DOUBLE_EQ(p2->GetXlowNDC(), static_cast<TPad*>(c.GetListOfPrimitives()->At(1))->GetXlowNDC());
    ASSERT_EQ(p1->GetListOfPrimitives()->GetSize(), 1);
    // The draw option belongs to the pad's list entry and not to the histogram, so it is asked of
    // the list.
    EXPECT_STREQ(p1->GetListOfPrimitives()->GetOptionAt(0), "COLZ");
    ExpectSameHist(*map, *dynamic_cast<TH2D*>(p1->GetListOfPrimitives()->At(0)));
    ASSERT_EQ(p2->GetListOfPrimitives()->GetSize(), 2);
    TH1D* specBack = dynamic_cast<TH1D*>(p2->GetListOfPrimitives()->At(0));
    TLegend* legBack = dynamic_cast<TLegend*>(p2->GetListOfPrimitives()->At(1));
    ASSERT_TRUE(specBack && legBack);
    // Comparing the entry's pointer with specBack below tells a restored reference from a second,
    // equal copy of the histogram, which a comparison by value could not.
    auto* entry = dynamic_cast<TLegendEntry*>(legBack->GetListOfPrimitives()->At(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->GetLabel(), " |R| ");
    EXPECT_STREQ(entry->GetOption(), "lp");
    EXPECT_EQ(entry->GetObject(), specBack); // the reference is to the histogram in the same pad
}

TEST_F(TFileTest, KeysCarryCyclesOverwriteReplacesAndUpdateKeepsEarlierKeys)
{
    // Declared before any file is opened and outlives them all, so the same histogram can be
    // written under changing titles; the title then tells which version a key holds.
    TH1D a("a", "first", 3, 0, 3);
    {
        TFile f(Path("keys.root").c_str(), "RECREATE", "keys", 1);
        a.Write();
        a.SetTitle("second");
        // Same name without kOverwrite: the key gets cycle 2 and the first one stays.
        a.Write();
        TNamed n("note", "kept");
        n.Write();
        f.Close();
    }
    {
        TFile f(Path("keys.root").c_str(), "UPDATE");
        ASSERT_TRUE(f.IsOpen());
        // Two cycles of "a" and the note.
        EXPECT_EQ(f.GetListOfKeys()->GetSize(), 3);
        a.SetTitle("third");
        // Replaces the newest cycle of "a" alone. The count goes from 3 to 4 through "later",
        // cycle 1 keeps the title "first", and cycle 2 now holds "third".
        a.Write("a", TObject::kOverwrite);
        TNamed m("later", "added");
        m.Write();
        f.Close();
    }
    TFile f(Path("keys.root").c_str(), "READ");
    ASSERT_TRUE(f.IsOpen());
    EXPECT_STREQ(f.GetTitle(), "keys");
    EXPECT_EQ(f.GetListOfKeys()->GetSize(), 4);
    // "a;1" asks for a given cycle; "a" without one gives the highest, here 2.
    std::unique_ptr<TObject> a1(f.Get("a;1")), a2(f.Get("a")), note(f.Get("note")), later(f.Get("later"));
    ASSERT_TRUE(a1 && a2 && note && later);
    EXPECT_STREQ(a1->GetTitle(), "first");
    EXPECT_STREQ(a2->GetTitle(), "third");
    EXPECT_EQ(f.GetKey("a")->GetCycle(), 2);
    EXPECT_STREQ(note->GetTitle(), "kept");
    EXPECT_STREQ(later->GetTitle(), "added");
    EXPECT_EQ(f.Get("missing"), nullptr);
}

TEST_F(TFileTest, AnUpdateWritesOnlyIntoFreeSpaceAndATreeGrowsOneEntryPerSession)
{
    // As the fit's tree observer does: every session opens the file, adds one entry to the tree
    // and writes it over its previous key. The file is extended in place, not written anew as a
    // whole; besides the header, a session writes only into the space the file before it listed
    // as free or past its end, so that its records in use stay byte for byte; the space of the
    // records replaced is reused, so that the file stops growing by a tree record each session;
    // and the entries of a branch that does not fill its basket stay together in one basket.
    const std::string path = Path("grow.root");
    Double_t value = 0;
    Int_t index = 0;
    std::vector<std::string> images;
    ino_t inode = 0;
    const int sessions = 40;
    for (int i = 0; i < sessions; ++i) {
        TFile f(path.c_str(), i == 0 ? "RECREATE" : "UPDATE", "", 1);
        ASSERT_TRUE(f.IsOpen());
        // Null in the first session, where the file has just been created, so the tree is made
        // there. Later sessions get the stored tree, whose branches must be bound to the local
        // variables before Fill reads them.
        TTree* tree = dynamic_cast<TTree*>(f.Get("tree"));
        if (tree) {
            tree->SetBranchAddress("value", &value);
            tree->SetBranchAddress("index", &index);
        } else {
            tree = new TTree("tree", "growing", 99);
            tree->Branch("value", &value, "value/D", 32000);
            tree->Branch("index", &index, "index/I", 32000);
        }
        // Set after the branches are bound and before Fill. Entry i holds i and i / 2, which the
        // final loop uses to check the order of the entries.
        value = 0.5 * i;
        index = i;
        tree->Fill();
        tree->Write("tree", TObject::kOverwrite, 0);
        if (i % 5 == 4) // written twice: the first record, maybe in a gap, is replaced at once
            tree->Write("tree", TObject::kOverwrite, 0);
        f.Close();
        // Taken after Close, when the file on disk is complete. images[i] is the whole file as
        // session i left it.
        images.push_back(Slurp(path));
        // updated in place: a file written anew beside the old one would have another inode
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        if (i > 0) {
            EXPECT_EQ(st.st_ino, inode) << "session " << i;
        }
        inode = st.st_ino;
    }
    // Reads four bytes as a big-endian signed number, whatever the byte order of the machine: 00
    // 00 01 2c gives 1 * 256 + 44 = 300. The unsigned accumulator avoids shifting a negative
    // value.
    auto int32 = [](const std::string& bytes, size_t at) {
        UInt_t v = 0;
        for (size_t k = at; k < at + 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(bytes[k]);
        return static_cast<Int_t>(v);
    };
    size_t reused = 0;
    for (int i = 1; i < sessions; ++i) {
        SCOPED_TRACE(i);
        const std::string& before = images[static_cast<size_t>(i - 1)];
        const std::string& after = images[static_cast<size_t>(i)];
        // the header and the top directory: the header's fNbytesName (at byte 28) plus 60 bytes
        const size_t head = TFile::kBEGIN + static_cast<size_t>(int32(before, 28)) + 60;
        // The bytes before head may change in a session, so the comparison starts there; it needs
        // some file left after them.
        ASSERT_LT(head, before.size());
        // The free segments of a file: fSeekFree and fNbytesFree at bytes 16 and 20, the
        // record's key length at its byte 14, then 10 bytes a segment (version, first, last).
        auto segments = [&int32](const std::string& bytes) {
            // Pairs of first and last offset, both inclusive.
            std::vector<std::pair<size_t, size_t>> out;
            const size_t seekFree = static_cast<size_t>(int32(bytes, 16));
            const size_t nbytesFree = static_cast<size_t>(int32(bytes, 20));
            // EXPECT records the failure but doesn't stop, so the same condition is tested again
            // to return before reading past the end of the image.
            EXPECT_LE(seekFree + nbytesFree, bytes.size());
            if (seekFree + nbytesFree > bytes.size())
                return out;
            // The key length is a two-byte big-endian number; the list of segments starts right
            // after the key.
            const size_t keylen = (static_cast<unsigned char>(bytes[seekFree + 14]) << 8)
                | static_cast<unsigned char>(bytes[seekFree + 15]);
            // The first and last offsets sit 2 and 6 bytes into a segment, after its version.
            // Segments that start at or beyond the end of the file are left out, since they cover
            // no byte of the image.
            for (size_t at = seekFree + keylen; at + 10 <= seekFree + nbytesFree; at += 10)
                if (int32(bytes, at + 2) >= 0 && static_cast<size_t>(int32(bytes, at + 2)) < bytes.size())
                    out.emplace_back(int32(bytes, at + 2), int32(bytes, at + 6));
            return out;
        };
        // A byte may change where the file before had a gap, and where the file after starts a
        // gap (the gap's length, written into the space of a record this session replaced).
        std::vector<bool> writable(before.size(), false);
        // Taken from the earlier image: what counts is the space that was free when the session
        // started, not what it freed itself.
        for (const auto& g : segments(before))
            for (size_t k = g.first; k <= g.second && k < before.size(); ++k)
                writable[k] = true;
        for (const auto& g : segments(after))
            for (size_t k = g.first; k < g.first + 4 && k < before.size(); ++k)
                writable[k] = true;
        // Covers the bytes that both images have. Anything appended past the old end is allowed
        // and not looked at.
        for (size_t k = head; k < std::min(before.size(), after.size()); ++k)
            if (before[k] != after[k]) {
                ASSERT_TRUE(writable[k]) << "byte " << k << " in use was overwritten";
                ++reused;
            }
    }
    // Without this check a file that merely grew at its end would pass the loop above, as no old
    // byte would have changed.
    EXPECT_GT(reused, 0u);
    // Without reuse each session would add at least the tree's record; with it, the last 20
    // sessions grow the file by less than one such record.
    {
        TFile f(path.c_str(), "READ");
        ASSERT_NE(f.GetKey("tree"), nullptr);
        // images[19] is the file after 20 sessions and images.back() after 40. The limit is the
        // size of the tree's record as stored, key included, and not its uncompressed size.
        EXPECT_LT(images.back().size(), images[19].size() + static_cast<size_t>(f.GetKey("tree")->GetNbytes()));
    }

    TFile f(path.c_str(), "READ");
    TTree* tree = dynamic_cast<TTree*>(f.Get("tree"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->GetEntries(), sessions);
    tree->SetBranchAddress("value", &value);
    tree->SetBranchAddress("index", &index);
    for (int i = 0; i < sessions; ++i) {
        ASSERT_GT(tree->GetEntry(i), 0);
        EXPECT_EQ(index, i);
        EXPECT_EQ(value, 0.5 * i);
    }
    EXPECT_EQ(f.GetListOfKeys()->GetSize(), 1); // each session's tree replaced the one before
    // each session took the branch's basket back and wrote it again with one entry more
    ASSERT_NE(tree->GetBranch("index"), nullptr);
    EXPECT_EQ(tree->GetBranch("index")->GetWriteBasket(), 1);
}

TEST_F(TFileTest, ADamagedFreeSegmentIsNeverWrittenIntoAndTheFileStaysWhole)
{
    // A file with gaps, written over a few sessions, then one of its free segments changed: an
    // update must neither take a segment that covers a record in use, lies outside the file or
    // overlaps another, nor one not marked as a gap, and every entry must read back after it.
    const std::string path = Path("gaps.root");
    Double_t value = 0;
    // Adds entry i with the value 3 * i to the given file; session 0 creates it. The destructor of
    // f closes the file, so the bytes can be read as soon as the call returns. A failed ASSERT
    // ends the lambda, not the test; the entry counts checked later notice a session that was cut
    // short.
    auto session = [&](int i, const std::string& file) {
        TFile f(file.c_str(), i == 0 ? "RECREATE" : "UPDATE", "", 1);
        ASSERT_TRUE(f.IsOpen());
        TTree* tree = dynamic_cast<TTree*>(f.Get("tree"));
        if (tree) {
            tree->SetBranchAddress("value", &value);
        } else {
            tree = new TTree("tree", "gaps", 99);
            tree->Branch("value", &value, "value/D", 32000);
        }
        value = 3.0 * i;
        tree->Fill();
        tree->Write("tree", TObject::kOverwrite, 0);
    };
    for (int i = 0; i < 4; ++i)
        session(i, path);
    // The damaged files below are copies of this image, so the cases don't build on one another.
    const std::string pristine = Slurp(path);
    auto int32 = [&pristine](size_t at) {
        UInt_t v = 0;
        for (size_t k = at; k < at + 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(pristine[k]);
        return static_cast<Int_t>(v);
    };
    // The reverse of int32: the most significant byte goes first, with shifts of 24, 16, 8 and 0
    // bits.
    auto put32 = [](std::string& bytes, size_t at, Int_t value) {
        for (int k = 0; k < 4; ++k)
            bytes[at + static_cast<size_t>(k)] = static_cast<char>(static_cast<UInt_t>(value) >> (24 - 8 * k));
    };
    // The steps to the first segment: the header gives the place of the free list's record, the
    // record's key gives its own length, and the segments follow the key.
    const size_t seekFree = static_cast<size_t>(int32(16));
    const Int_t nbytesFree = int32(20);
    const size_t segment = seekFree + ((static_cast<unsigned char>(pristine[seekFree + 14]) << 8)
                                       | static_cast<unsigned char>(pristine[seekFree + 15]));
    // Room for at least two segments of 10 bytes after the key. With fewer, there would be no gap
    // to damage and the cases below would test nothing.
    ASSERT_GE(nbytesFree, static_cast<Int_t>(segment - seekFree) + 20) << "the file has no gap";
    const Int_t gapFirst = int32(segment + 2), gapLast = int32(segment + 6);
    Long64_t treeSeek = 0;
    Int_t treeBytes = 0;
    {
        // The position of the tree's record is needed for the case that declares a record in use
        // to be free. The file is opened for reading, so the image taken above still matches it.
        TFile f(path.c_str(), "READ");
        ASSERT_NE(f.GetKey("tree"), nullptr);
        treeSeek = f.GetKey("tree")->GetSeekKey();
        treeBytes = f.GetKey("tree")->GetNbytes();
    }
    const Int_t end = int32(12);
    // One replacement for the first segment's limits, and whether the update is expected to
    // complain about it.
    struct Case {
        const char* what;
        Int_t first, last;
        bool warned;
    };
    // Four ranges are wrong by their limits and must be reported. The fourth case differs:
    // starting 4 bytes into the gap, its range is plausible, but the place it points to doesn't
    // carry the gap's mark, so it has to be passed over without a message.
    const Case cases[] = {
        {"covers the tree's record", static_cast<Int_t>(treeSeek), static_cast<Int_t>(treeSeek) + treeBytes - 1, true},
        {"starts in the header", 10, gapLast, true},
        {"lies past the end", gapFirst, end + 1000, true},
        {"is not marked as a gap", gapFirst + 4, gapLast, false},
        {"runs backwards", gapLast, gapFirst, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Path("damaged.root");
        std::string bytes = pristine;
        put32(bytes, segment + 2, c.first);
        put32(bytes, segment + 6, c.last);
        Spit(file, bytes);
        testing::internal::CaptureStderr();
        // Session 4 opens the damaged file for update and adds the value 12, which is where a bad
        // segment could be taken for free space.
        session(4, file);
        const std::string messages = testing::internal::GetCapturedStderr();
        if (c.warned) {
            EXPECT_NE(messages.find(file), std::string::npos) << messages;
            EXPECT_NE(messages.find("free segments"), std::string::npos) << messages;
        } else {
            EXPECT_EQ(messages, "");
        }
        TFile f(file.c_str(), "READ");
        ASSERT_TRUE(f.IsOpen());
        TTree* tree = dynamic_cast<TTree*>(f.Get("tree"));
        ASSERT_NE(tree, nullptr);
        // Four entries from the earlier sessions and the one added to the damaged file. The values
        // 0, 3, 6, 9 and 12 show that no older entry was overwritten.
        ASSERT_EQ(tree->GetEntries(), 5);
        tree->SetBranchAddress("value", &value);
        for (int i = 0; i < 5; ++i) {
            ASSERT_GT(tree->GetEntry(i), 0);
            EXPECT_EQ(value, 3.0 * i);
        }
    }
}

TEST_F(TFileTest, RecordsLargerThanOneCompressionBlockReadBack)
{
    // 1000 x 1000 cells with errors, and a million-bin spectrum of more than 16 MB.
    TH2D big("big", "big map", 1000, 0, 1, 1000, 0, 1);
    big.Sumw2();
    // Cells are set in steps of 7, so most stay zero and the record compresses, while the sine
    // keeps the others from being a simple pattern.
    for (int i = 1; i <= 1000; ++i)
        for (int j = 1; j <= 1000; j += 7)
            big.SetBinContent(i, j, std::sin(0.001 * i * j) + i);
    // With underflow and overflow there are 2200002 cells of 8 bytes, 17600016 bytes in all, which
    // is above the 0xffffff (16777215) that the key's length is checked against below.
    TH1D huge("huge", "huge", 2200000, 0, 1);
    for (int i = 1; i <= 2200000; i += 3)
        huge.SetBinContent(i, 1.0 / i);
    {
        TFile f(Path("big.root").c_str(), "RECREATE");
        big.Write();
        huge.Write();
        f.Close();
    }
    TFile f(Path("big.root").c_str(), "READ");
    TKey* key = f.GetKey("huge");
    ASSERT_NE(key, nullptr);
    EXPECT_GT(key->GetObjlen(), 0xffffff);
    EXPECT_LT(key->GetNbytes(), key->GetObjlen()); // compressed
    // Declared after f, so the histograms are destroyed before the file is closed.
    std::unique_ptr<TH1> bigBack(dynamic_cast<TH1*>(f.Get("big"))), hugeBack(dynamic_cast<TH1*>(f.Get("huge")));
    ASSERT_TRUE(bigBack && hugeBack);
    ExpectSameHist(big, *bigBack);
    ASSERT_EQ(hugeBack->GetNcells(), huge.GetNcells());
    // A sample keeps the test fast. Filled bins are 1, 4, 7 and so on; as 997 leaves 1 when
    // divided by 3, every third sample falls on a filled bin and the others on empty ones.
    for (int i = 0; i < huge.GetNcells(); i += 997)
        ASSERT_EQ(hugeBack->GetBinContent(i), huge.GetBinContent(i));
    EXPECT_EQ(hugeBack->GetBinContent(2199999), huge.GetBinContent(2199999));
}

TEST_F(TFileTest, LeafListTreeReadsBackAndHoldsEntriesBeforeItIsWritten)
{
    TFile f(Path("leaves.root").c_str(), "RECREATE", "", 1);
    TTree* tree = new TTree("mytree", "Oh, my data", 99);
    Double_t intens = 0, alpha = 0;
    Int_t nev = 0;
    tree->Branch("intens1", &intens, "intens1/D", 32000);
    tree->Branch("alpha_f", &alpha, "alpha_f/D", 32000);
    tree->Branch("nev", &nev, "nev/I", 32000);
    // 20000 doubles take 160000 bytes, more than the 32000 given as the branch's buffer size, so a
    // branch can't hold its entries in a single buffer of that size.
    for (int i = 0; i < 20000; ++i) {
        intens = i * 0.5;
        alpha = -0.3 + 1e-5 * i;
        nev = i;
        tree->Fill();
    }
    // Read before writing: the last entries still sit in the open baskets.
    Double_t r = 0;
    Int_t n = 0;
    // Separate variables are needed here: intens and nev still hold the values of entry 19999 from
    // the loop, so reading back into them would pass even if GetEntry stored nothing.
    tree->SetBranchAddress("intens1", &r);
    tree->SetBranchAddress("nev", &n);
    ASSERT_GT(tree->GetEntry(19999), 0);
    EXPECT_EQ(r, 19999 * 0.5);
    EXPECT_EQ(n, 19999);
    // A branch name the tree doesn't have is answered with -5.
    EXPECT_EQ(tree->SetBranchAddress("nothere", &r), -5);
    // Binds the branches to the fill variables again now that the check with r and n is done.
    tree->SetBranchAddress("intens1", &intens);
    tree->SetBranchAddress("nev", &nev);
    tree->Write();
    f.Close(); // deletes the tree

    TFile g(Path("leaves.root").c_str());
    TTree* back = dynamic_cast<TTree*>(g.Get("mytree"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetEntries(), 20000);
    back->SetBranchAddress("alpha_f", &alpha);
    back->SetBranchAddress("nev", &nev);
    for (int i : {0, 1, 4095, 4096, 12345, 19999}) {
        ASSERT_GT(back->GetEntry(i), 0);
        EXPECT_EQ(nev, i);
        // The expected value comes from the same expression as the stored one, so exact equality
        // holds.
        EXPECT_EQ(alpha, -0.3 + 1e-5 * i);
    }
    // Entries count from 0, so 20000 is one past the last; GetEntry reads nothing and gives 0.
    EXPECT_EQ(back->GetEntry(20000), 0);
}

TEST_F(TFileTest, BadFilesAreReportedWithTheirNameAndLeaveTheFileClosed)
{
    {
        TFile f(Path("good.root").c_str(), "RECREATE");
        TH1D h("h", "h", 100, 0, 1);
        for (int i = 0; i < 1000; ++i)
            h.Fill(i * 1e-3);
        h.Write();
        f.Close();
    }
    const std::string good = Slurp(Path("good.root"));
    // Makes sure that half of the file is still long enough to hold the header, so that the cut
    // file fails as truncated and not as foreign.
    ASSERT_GT(good.size(), 400u);
    Spit(Path("truncated.root"), good.substr(0, good.size() / 2));
    Spit(Path("text.root"), "this is not a file of histograms\n");
    Spit(Path("empty.root"), "");
    std::string corrupt = good;
    // Damage the histogram's compressed data (right after its key header, well past the top directory).
    TFile probe(Path("good.root").c_str());
    // The key tells where the record starts and how long its header is; 20 bytes further on lies
    // the object's data. The offset must be taken from the file as written, since the damaged copy
    // has the same layout.
    Long64_t seek = probe.GetKey("h")->GetSeekKey() + probe.GetKey("h")->GetKeylen() + 20;
    probe.Close();
    for (int i = 0; i < 40; ++i)
        corrupt[static_cast<size_t>(seek) + i] ^= 0x5a;
    Spit(Path("corrupt.root"), corrupt);

    struct Case {
        std::string file;
        std::string expected;
    } cases[] = {{"missing.root", "does not exist"},
                 {"truncated.root", "truncated"},
                 {"text.root", "is not a ROOT file"},
                 {"empty.root", "is not a ROOT file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Held outside the lambda, so that the file object outlives the capture and its state can
        // be checked.
        std::unique_ptr<TFile> f;
        std::string err = Stderr([&] { f.reset(new TFile(Path(c.file).c_str(), "READ")); });
        // A failed open doesn't throw: the object exists, is marked as a zombie, and Get on it
        // gives null.
        EXPECT_FALSE(f->IsOpen());
        EXPECT_TRUE(f->IsZombie());
        EXPECT_NE(err.find(Path(c.file)), std::string::npos) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(f->Get("h"), nullptr);
    }
    // A corrupt record opens (the key list is intact) but the object cannot be read.
    TFile f(Path("corrupt.root").c_str(), "READ");
    ASSERT_TRUE(f.IsOpen());
    TObject* obj = nullptr;
    std::string err = Stderr([&] { obj = f.Get("h"); });
    EXPECT_EQ(obj, nullptr);
    EXPECT_NE(err.find("corrupt.root"), std::string::npos) << err;
}

TEST_F(TFileTest, UnwritableDestinationsAreErrorsAndLeaveNoFileUnderTheFinalName)
{
    Spit(Path("plainfile"), "x");
    // A missing parent directory and a plain file in the place of a directory. Neither depends on
    // access rights, so both fail for root too.
    for (const std::string& target : {Path("no/such/dir/out.root"), Path("plainfile/out.root")}) {
        SCOPED_TRACE(target);
        std::unique_ptr<TFile> f;
        std::string err = Stderr([&] { f.reset(new TFile(target.c_str(), "RECREATE")); });
        EXPECT_FALSE(f->IsOpen());
        EXPECT_NE(err.find(target), std::string::npos) << err;
        EXPECT_NE(err.find("can not be opened for writing"), std::string::npos) << err;
    }
    // The directory goes away while the file is open: the write at Close fails, and neither the
    // final name nor a temporary file is left.
    const std::string sub = Path("sub");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    auto f = std::make_unique<TFile>((sub + "/late.root").c_str(), "RECREATE");
    ASSERT_TRUE(f->IsOpen());
    TNamed n("n", "t");
    n.Write();
    // rmdir works on empty directories alone, so this also shows that an open new file has no
    // entry in its directory before Close.
    ASSERT_EQ(rmdir(sub.c_str()), 0);
    std::string err = Stderr([&] { f->Close(); });
    EXPECT_NE(err.find("late.root"), std::string::npos) << err;
    struct stat st;
    EXPECT_NE(stat((sub + "/late.root").c_str(), &st), 0);

    // A file that exists stays as it was when a second writer cannot finish.
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    {
        TFile first((sub + "/kept.root").c_str(), "RECREATE");
        // Opening a file makes it the current directory, so the same n that went to the lost file
        // is now written into this one.
        n.Write();
        first.Close();
    }
    const std::string before = Slurp(sub + "/kept.root");
    auto second = std::make_unique<TFile>((sub + "/kept.root").c_str(), "UPDATE");
    ASSERT_TRUE(second->IsOpen());
    TNamed m("m", "more");
    m.Write();
    // Moves the directory away under the open file, so that its path is no longer valid at Close,
    // while the file itself can still be inspected under the new name.
    ASSERT_EQ(std::rename(sub.c_str(), Path("moved").c_str()), 0);
    Stderr([&] { second->Close(); });
    EXPECT_EQ(Slurp(Path("moved/kept.root")), before);
    // grep exits with 0 if a name containing "tmp" is listed, so the comparison has to be false:
    // no temporary file was left beside the kept one.
    EXPECT_EQ(std::system(("ls " + Path("moved") + " | grep -q tmp").c_str()) == 0, false);
}

TEST_F(TFileTest, APrimitiveOfAClassWithoutLayoutIsLeftOutWithAWarningAndTheRestStored)
{
    TCanvas c("c_f1", "a function", 400, 300);
    TF1* f1 = new TF1("fcor", "exp(-x*x*[0])", -10, 10);
    f1->SetParameter(0, 1);
    f1->SetBit(TObject::kCanDelete);
    f1->Draw();
    TLine* line = new TLine(0, 0, 1, 1);
    line->SetBit(TObject::kCanDelete);
    line->Draw();
    std::unique_ptr<TCanvas> back;
    // The message comes from the writing half of RoundTrip; back is declared outside so that the
    // canvas remains after the capture.
    std::string err = Stderr([&] { back = RoundTrip<TCanvas>(c, "c_f1"); });
    EXPECT_NE(err.find("\"fcor\" of class TF1 cannot be stored"), std::string::npos) << err;
    ASSERT_TRUE(back);
    // Two primitives were drawn and one comes back. The line was drawn after the function, so the
    // skipped object must not end the list or shift what follows it.
    ASSERT_EQ(back->GetListOfPrimitives()->GetSize(), 1);
    EXPECT_NE(dynamic_cast<TLine*>(back->GetListOfPrimitives()->At(0)), nullptr);
}
