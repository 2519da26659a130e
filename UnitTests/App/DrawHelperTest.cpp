// The canvas registry, the plot style and the report: one PDF page per registered canvas, in the
// order of registration, under a name made of the date and time.
#include "DrawHelper.h"

#include "AppRun.h"

#include "TCanvas.h"
#include "TH1D.h"
#include "TFile.h"
#include "TLatex.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

//! Runs in a temporary working directory, where the report goes.
class DrawHelperTest : public ::testing::Test
{
protected:
    // The working directory belongs to the whole process, so the old one is saved before the move
    // and TearDown() goes back to it. Relative names in the tests, such as "report.pdf", therefore
    // land in m_work.
    void SetUp() override
    {
        char buffer[4096];
        ASSERT_TRUE(getcwd(buffer, sizeof(buffer)));
        m_previous_directory = buffer;
        ASSERT_EQ(chdir(m_work.path().c_str()), 0);
    }
    // Leaving happens here, before the fixture's members are destroyed, so the process no longer
    // stands in m_work's directory when that object goes.
    void TearDown() override { EXPECT_EQ(chdir(m_previous_directory.c_str()), 0); }

    //! Writes the report and returns what it printed; the report's file name in pdf_name.
    std::string saveReport(bool& good)
    {
        // Only standard output is captured. Tests that also want the warnings open a separate
        // capture of standard error around this call.
        testing::internal::CaptureStdout();
        good = DrawHelper::instance().saveReport();
        return testing::internal::GetCapturedStdout();
    }

    //! The report files in the working directory.
    std::vector<std::string> reports() const
    {
        std::vector<std::string> names;
        // rfind() with position 0 can match only at the start, which makes it a prefix test. The
        // obsolete writer's "report.pdf" has no underscore and is not counted.
        for (const std::string& name : m_work.files())
            if (name.rfind("report_", 0) == 0)
                names.push_back(name);
        // Sorting makes the result independent of the order in which the directory is listed, so
        // it can be compared with a fixed vector.
        std::sort(names.begin(), names.end());
        return names;
    }

    AppRun::TemporaryDirectory m_work;
    std::string m_previous_directory;
};

TEST_F(DrawHelperTest, RegisteredCanvasesTakeTheDefaultSizeForZero)
{
    DrawHelper& helper = DrawHelper::instance();
    // The registry lives in the single DrawHelper instance and may already hold canvases of
    // earlier tests, so sizes and positions are checked relative to this count.
    const size_t before = helper.getRegisteredCanvases().size();
    TCanvas* c1 = helper.createAndRegisterCanvas("size_default", "default size");
    // Each dimension is defaulted on its own: 800 by 0 becomes 800 by 768.
    TCanvas* c2 = helper.createAndRegisterCanvas("size_800", "800 wide", 800, 0);
    TCanvas* c3 = helper.createAndRegisterCanvas("size_both", "both given", 768, 1024);
    EXPECT_EQ(c1->GetWw(), 1024u);
    EXPECT_EQ(c1->GetWh(), 768u);
    EXPECT_EQ(c2->GetWw(), 800u);
    EXPECT_EQ(c2->GetWh(), 768u);
    EXPECT_EQ(c3->GetWw(), 768u);
    EXPECT_EQ(c3->GetWh(), 1024u);
    EXPECT_STREQ(c2->GetTitle(), "800 wide");
    ASSERT_EQ(helper.getRegisteredCanvases().size(), before + 3);
    EXPECT_EQ(helper.getRegisteredCanvases()[before], c1);
    EXPECT_EQ(helper.getRegisteredCanvases()[before + 2], c3);
}

TEST_F(DrawHelperTest, ReportHasOnePagePerLiveCanvasAndNamesItsFile)
{
    DrawHelper& helper = DrawHelper::instance();
    // Three canvases with something on them, and one that is gone before the report.
    for (const char* name : {"page_a", "page_b", "page_c", "page_gone"}) {
        TCanvas* canvas = helper.createAndRegisterCanvas(name, std::string("title of ") + name);
        TH1D* hist = new TH1D((std::string("h_") + name).c_str(), name, 10, 0, 10);
        hist->Fill(3.0);
        // Lets the pad delete the histogram when it is cleared or destroyed, as the test keeps no
        // pointer to it.
        hist->SetBit(TObject::kCanDelete);
        hist->Draw();
        // The deleted canvas must be left out of the pages and of the ROOT file, and be mentioned
        // on standard error.
        if (std::string(name) == "page_gone")
            delete canvas;
    }
    size_t live = 0;
    // Counts the registered canvases that ROOT still lists. Only addresses are compared, because a
    // registered pointer may belong to a deleted canvas and must not be followed. Canvases left by
    // earlier tests count too, hence the check for at least 3 below.
    for (TCanvas* canvas : helper.getRegisteredCanvases()) {
        TSeqCollection* canvases = gROOT->GetListOfCanvases();
        for (Int_t i = 0; i < canvases->GetSize(); ++i)
            live += canvases->At(i) == canvas;
    }
    ASSERT_GE(live, 3u);

    bool good = false;
    testing::internal::CaptureStderr();
    const std::string out = saveReport(good);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(good) << err;
    EXPECT_NE(err.find("no longer exist and are left out of the report"), std::string::npos) << err;

    const std::vector<std::string> lines = AppRun::lines(out);
    // Three lines are expected: the time, the PDF message and the ROOT file message.
    ASSERT_EQ(lines.size(), 3u) << out;
    std::smatch time;
    ASSERT_TRUE(std::regex_match(lines[0], time,
                                 std::regex(R"((\d{4}-\d\d-\d\d) (\d\d):(\d\d):(\d\d))")))
        << lines[0];
    // The file name drops the colons of the printed time: 07:08:09 becomes 070809 after the date
    // and an underscore. Building it from the printed line avoids reading the clock again, which
    // could give another second.
    const std::string pdf = "report_" + time[1].str() + "_" + time[2].str() + time[3].str()
                            + time[4].str() + ".pdf";
    const std::string root = pdf.substr(0, pdf.size() - 4) + ".root";
    EXPECT_EQ(lines[1], "DrawHelper::saveReport() -> File './" + pdf + "' is created");
    EXPECT_EQ(lines[2], "DrawHelper::saveReport() -> File './" + root + "' is created");
    // The PDF comes first because reports() is sorted and ".pdf" precedes ".root".
    ASSERT_EQ(reports(), (std::vector<std::string>{pdf, root}));
    // Both files take the mode of any new file of the working directory, not a private one.
    const mode_t mask = ::umask(022);
    for (const std::string& name : {pdf, root}) {
        struct stat st {};
        ASSERT_EQ(::stat((m_work.path() + "/" + name).c_str(), &st), 0) << name;
        // The mask is the one in force when the report was written; 022, for example, gives 0666 &
        // ~022 = 0644.
        EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << name;
    }
    ::umask(mask);
    EXPECT_EQ(AppRun::pdfPages(m_work.path() + "/" + pdf), int(live));

    // The ROOT file holds the live canvases under their names, in registration order, each with
    // what was drawn on it.
    {
        TFile file((m_work.path() + "/" + root).c_str(), "READ");
        ASSERT_TRUE(file.IsOpen());
        std::vector<std::string> keys;
        for (Int_t i = 0; i < file.GetListOfKeys()->GetSize(); ++i)
            keys.push_back(file.GetListOfKeys()->At(i)->GetName());
        // Live canvases of earlier tests were registered first and so come first in the file; only
        // the last three keys belong to this test. The subtraction needs at least three keys.
        const std::vector<std::string> tail(keys.end() - 3, keys.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"page_a", "page_b", "page_c"}));
        // Get() reads a new canvas that the caller must delete. Being declared after the file, it
        // is destroyed before the file closes.
        std::unique_ptr<TCanvas> back(dynamic_cast<TCanvas*>(file.Get("page_b")));
        ASSERT_TRUE(back);
        EXPECT_STREQ(back->GetTitle(), "title of page_b");
        ASSERT_EQ(back->GetListOfPrimitives()->GetSize(), 1);
        EXPECT_STREQ(back->GetListOfPrimitives()->At(0)->GetName(), "h_page_b");
    }

    // The master canvas stays, holding the last page: its header names the last canvas.
    TCanvas* master = dynamic_cast<TCanvas*>(gROOT->GetListOfCanvases()->FindObject("cmaster"));
    ASSERT_TRUE(master);
    TVirtualPad* header = dynamic_cast<TVirtualPad*>(master->GetPrimitive("headerpad"));
    ASSERT_TRUE(header);
    TLatex* text = dynamic_cast<TLatex*>(header->GetListOfPrimitives()->At(0));
    ASSERT_TRUE(text);
    EXPECT_STREQ(text->GetTitle(), "page_c:    title of page_c");
    EXPECT_FLOAT_EQ(text->GetTextSize(), 0.4f);
    // Only one page's pads on the master.
    int pads = 0;
    // Each primitive that is a pad adds one. The total of 2, the header and one more, shows that
    // pads of earlier pages do not pile up on the master.
    for (Int_t i = 0; i < master->GetListOfPrimitives()->GetSize(); ++i)
        pads += dynamic_cast<TVirtualPad*>(master->GetListOfPrimitives()->At(i)) != nullptr;
    EXPECT_EQ(pads, 2);
    // Removed so that a later search for "cmaster" cannot find this canvas.
    delete master;
}

TEST_F(DrawHelperTest, ObsoleteWriterPrintsEveryCanvasOnAPortraitPageKeepingItsShape)
{
    // This canvas is not registered with DrawHelper: the constructor puts it in ROOT's own list,
    // from which the expected pages are counted. As the newest entry it is also the last page.
    new TCanvas("obsolete_wide", "wide", 1024, 768);
    size_t canvases = 0;
    TSeqCollection* list = gROOT->GetListOfCanvases();
    // The master is skipped, since it is the sheet the pages are drawn on and not a page itself.
    for (Int_t i = 0; i < list->GetSize(); ++i)
        canvases += std::string(list->At(i)->GetName()) != "cmaster";

    testing::internal::CaptureStderr();
    // Standard error is captured only to keep it out of the test log; the text is dropped.
    DrawHelper::SaveReportPDFObsolete();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(AppRun::pdfPages(m_work.path() + "/report.pdf"), int(canvases));

    // The last page holds the wide canvas: full width, 0.5625 of the height, centred.
    TCanvas* master = nullptr;
    // The list pointer is the one fetched before the call, but it refers to ROOT's live list and
    // so shows the master made by the writer.
    for (Int_t i = 0; i < list->GetSize(); ++i)
        if (std::string(list->At(i)->GetName()) == "cmaster")
            master = dynamic_cast<TCanvas*>(list->At(i));
    ASSERT_TRUE(master);
    EXPECT_EQ(master->GetWw(), 768u);
    EXPECT_EQ(master->GetWh(), 1024u);
    TVirtualPad* pad = dynamic_cast<TVirtualPad*>(master->GetPrimitive("tmppad"));
    ASSERT_TRUE(pad);
    EXPECT_DOUBLE_EQ(pad->GetXlowNDC(), 0);
    EXPECT_DOUBLE_EQ(pad->GetWNDC(), 1);
    // At the full width of 768 pixels, a 1024 x 768 canvas is 768 * 0.75 = 576 pixels high, which
    // is 576 / 1024 = 0.5625 of the page. Centring leaves (1 - 0.5625) / 2 = 0.21875 below it.
    EXPECT_NEAR(pad->GetYlowNDC(), 0.21875, 1e-12);
    EXPECT_NEAR(pad->GetHNDC(), 0.5625, 1e-12);
    delete master;
}

TEST_F(DrawHelperTest, StyleScatteringIsInstalledAndForced)
{
    // Kept because SetStyle() replaces the global gStyle, which all later drawing in the process
    // uses.
    TStyle* previous = gStyle;
    DrawHelper::SetStyle();
    ASSERT_TRUE(gStyle);
    EXPECT_STREQ(gStyle->GetName(), "Scattering");
    EXPECT_STREQ(gStyle->GetTitle(), "Scattering style");
    EXPECT_TRUE(gROOT->GetForceStyle());
    EXPECT_EQ(gStyle->GetPadBorderMode(), 0);
    EXPECT_EQ(gStyle->GetFrameFillColor(), 0);
    // ROOT stores margins and text sizes as float, so they are compared with float literals and a
    // float tolerance.
    EXPECT_FLOAT_EQ(gStyle->GetPadLeftMargin(), 0.1f);
    EXPECT_FLOAT_EQ(gStyle->GetPadRightMargin(), 0.1f);
    EXPECT_EQ(gStyle->GetTextFont(), 42);
    EXPECT_FLOAT_EQ(gStyle->GetLabelSize("z"), 0.04f);
    EXPECT_FLOAT_EQ(gStyle->GetLabelSize("x"), 0.05f);
    EXPECT_EQ(gStyle->GetOptStat(), 1);
    EXPECT_EQ(gStyle->GetOptFit(), 0);
    EXPECT_EQ(gStyle->GetPadTickX(), 1);
    EXPECT_EQ(gStyle->GetMarkerStyle(), 20);
    // ROOT keeps the dash pattern without its brackets.
    EXPECT_NE(std::string(gStyle->GetLineStyleString(2)).find("12 12"), std::string::npos);
    // Later tests draw with the style they found.
    gROOT->ForceStyle(false);
    // ROOT finds the style by name in its list of styles and makes it current again.
    gROOT->SetStyle(previous->GetName());
}

} // namespace

// Occupies the names saveReport() would choose, then checks that the new report gets the suffix
// "_2" in both halves while the old entries stay as they were.
TEST_F(DrawHelperTest, AReportOfTheSameSecondIsNeverReplaced)
{
    // An earlier report of this second or the next, and a directory where its ROOT half would go.
    std::vector<std::string> stems;
    const std::time_t now = std::time(nullptr);
    // The clock may pass to the next second before saveReport() reads it, so the names of both
    // seconds are taken.
    for (std::time_t t : {now, now + 1}) {
        char stamp[64];
        std::tm local{};
        // Local time is used so that the stems agree with the stamp in the report's name.
        localtime_r(&t, &local);
        std::strftime(stamp, sizeof(stamp), "report_%Y-%m-%d_%H%M%S", &local);
        stems.push_back(stamp);
        std::ofstream(stems.back() + ".pdf") << "an earlier run";
        // A directory blocks the ".root" name in a way that writing a plain file could not get
        // past.
        ASSERT_EQ(mkdir((stems.back() + ".root").c_str(), 0700), 0);
    }
    TCanvas* canvas = DrawHelper::instance().createAndRegisterCanvas("same_second", "same second");
    canvas->cd();
    bool good = false;
    testing::internal::CaptureStderr();
    const std::string out = saveReport(good);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(good) << err;
    // Finds out which of the two seconds the report fell in; the later checks use that stem.
    const bool first = out.find(stems[0] + "_2.pdf") != std::string::npos;
    const std::string stem = first ? stems[0] : stems[1];
    EXPECT_NE(out.find("File './" + stem + "_2.pdf' is created"), std::string::npos) << out;
    EXPECT_NE(out.find("File './" + stem + "_2.root' is created"), std::string::npos) << out;
    // The new name is also announced on standard error, apart from the usual "is created" lines on
    // standard output.
    EXPECT_NE(err.find("A report named '" + stem + "' exists already: this one is written as '" + stem + "_2'"),
              std::string::npos)
        << err;
    std::vector<std::string> expected;
    // Both stems keep their two entries and the report adds two, so six names are expected; the
    // blocking directories count as entries too.
    for (const std::string& s : stems) {
        expected.push_back(s + ".pdf");
        expected.push_back(s + ".root");
    }
    expected.push_back(stem + "_2.pdf");
    expected.push_back(stem + "_2.root");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reports(), expected);
    // Reads the occupied PDF name back: its text must still be the one written above.
    std::ifstream earlier(stem + ".pdf");
    std::string contents;
    std::getline(earlier, contents);
    EXPECT_EQ(contents, "an earlier run");
    // The exact number of pages is left open because canvases of earlier tests may still be
    // registered.
    EXPECT_GT(AppRun::pdfPages(m_work.path() + "/" + stem + "_2.pdf"), 0);
    // Nothing written aside is left.
    for (const std::string& name : m_work.files())
        EXPECT_NE(name[0], '.') << name;
}
