// Printing canvases: multi-page PDF documents, PNG/SVG/EPS files, ROOT's console lines, and
// errors for paths that cannot be written.
#include "Painting/PadPaint.h"

#include "TCanvas.h"
#include "TError.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include <cairo.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Reads in binary mode, so no bytes are changed. A file that cannot be opened gives an empty
// string, in which the callers' searches find nothing.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts the page objects of a PDF by searching for their type entry in the file's bytes.
int PdfPageCount(const std::string& path)
{
    std::string pdf = ReadFile(path);
    int n = 0;
    // The search text is also the start of "/Type /Pages", the node that groups the pages, so hits
    // with the extra letter are left out: three pages and one such node count as 3. A missing file
    // counts as 0.
    for (size_t pos = pdf.find("/Type /Page"); pos != std::string::npos; pos = pdf.find("/Type /Page", pos + 1))
        if (pdf.compare(pos, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        gROOT->SetBatch(kTRUE);
        // mkdtemp writes the final name into its argument, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/rc_print_XXXXXX";
        dir = mkdtemp(tmpl);
        gStyle->SetPalette(1);
        gStyle->SetOptStat(0);
    }
    void TearDown() override
    {
        // Documents stay open across canvases, so one left open by a test is closed here, before
        // its directory is removed and the next test starts.
        Painting::CloseOpenDocuments();
        while (gROOT->GetCanvasList()->GetSize() > 0)
            delete gROOT->GetCanvasList()->Last();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    // A map over [0, 10] x [0, 10] that rises along x, drawn with `option` in the current pad.
    static void DrawRamp(const char* option, bool zero_corner = false)
    {
        // Each cell holds its column number, 1 to 20, whatever its row. The histogram ends with
        // this function, so it is drawn with DrawCopy, which leaves a copy owned by the pad.
        TH2D h("ramp", "ramp", 20, 0, 10, 20, 0, 10);
        for (int i = 1; i <= 20; ++i)
            for (int j = 1; j <= 20; ++j)
                h.SetBinContent(i, j, i);
        // Sets the 4 x 4 cells in the lower left corner to 0, which covers 0 to 2 on both axes.
        if (zero_corner)
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j)
                    h.SetBinContent(i, j, 0);
        h.SetContour(50);
        h.DrawCopy(option);
    }

    std::string dir;
};

// Pixels of a PNG written by cairo.
class Png {
public:
    // An unreadable file still gives a surface object, in an error state, whose width and height
    // read as 0.
    explicit Png(const std::string& file) : m_s(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(m_s); }
    int Width() const { return cairo_image_surface_get_width(m_s); }
    int Height() const { return cairo_image_surface_get_height(m_s); }
    uint32_t At(int x, int y) const
    {
        auto* d = cairo_image_surface_get_data(m_s);
        // The stride is in bytes and each pixel takes four. The mask drops the top byte, so white
        // compares equal to 0xffffff.
        return *reinterpret_cast<uint32_t*>(d + y * cairo_image_surface_get_stride(m_s) + 4 * x) & 0xffffff;
    }
    static int R(uint32_t p) { return (p >> 16) & 255; }
    static int B(uint32_t p) { return p & 255; }

private:
    cairo_surface_t* m_s;
};

// A name ending in "[" opens the document and one ending in "]" closes it. Neither adds a page, so
// the three plain prints in between give exactly three pages.
TEST_F(Printing, MultiPageDocumentOnePagePerPrint)
{
    TCanvas c("pages", "pages", 1024, 768);
    DrawRamp("COLZ");
    const std::string pdf = Path("report.pdf");
    ::testing::internal::CaptureStderr();
    c.Print((pdf + "[").c_str());
    for (int i = 0; i < 3; ++i)
        c.Print(pdf.c_str());
    c.Print((pdf + "]").c_str());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(PdfPageCount(pdf), 3);
    std::string expected = "Info in <TCanvas::Print>: pdf file " + pdf + " has been created\n";
    for (int i = 0; i < 3; ++i)
        expected += "Info in <TCanvas::Print>: Current canvas added to pdf file " + pdf + "\n";
    expected += "Info in <TCanvas::Print>: pdf file " + pdf + " has been closed\n";
    // The whole output is compared, so the order of the lines counts and no extra message is
    // allowed.
    EXPECT_EQ(err, expected);
}

TEST_F(Printing, DocumentsStayOpenAcrossCanvasesAndCloseAtTheEnd)
{
    // Silences the Info lines; set back to kUnset at the end because the level is global.
    gErrorIgnoreLevel = kWarning;
    TCanvas master("master", "master", 1024, 768);
    const std::string pdf = Path("mixed.pdf");
    master.Print((pdf + "[").c_str());
    // The new canvas becomes the current pad, so DrawRamp draws into it and master stays empty.
    TCanvas other("other", "other", 800, 600);
    DrawRamp("CONT4 Z");
    other.Print(pdf.c_str()); // another canvas adds to the same open file
    master.Print(pdf.c_str());
    // Returns how many documents it closed: the one that was never ended with "]".
    EXPECT_EQ(Painting::CloseOpenDocuments(), 1); // what exit does for a file left open
    // One page from each canvas; a canvas with nothing in it still makes a page.
    EXPECT_EQ(PdfPageCount(pdf), 2);
    gErrorIgnoreLevel = kUnset;
}

TEST_F(Printing, PngHasTheCanvasSizeAndTheMapFollowsTheData)
{
    TCanvas c("png", "png", 640, 480);
    DrawRamp("COLZ");
    const std::string png = Path("map.png");
    ::testing::internal::CaptureStderr();
    c.Print(png.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Info in <TCanvas::Print>: file " + png + " has been created\n");
    Png image(png);
    ASSERT_EQ(image.Width(), 640);
    ASSERT_EQ(image.Height(), 480);
    // Frame from 10 % to 90 % of the canvas: low values on the left (violet), high on the right.
    uint32_t left = image.At(90, 240), right = image.At(540, 240);
    EXPECT_NE(left, 0xffffffu) << "the map pad is blank";
    EXPECT_GT(Png::B(left), Png::R(left));
    EXPECT_GT(Png::R(right), Png::B(right));
}

TEST_F(Printing, LogScaleLeavesEmptyCellsBlank)
{
    TCanvas c("logz", "logz", 640, 480);
    c.SetLogz();
    DrawRamp("COLZ", true);
    const std::string png = Path("logz.png");
    gErrorIgnoreLevel = kWarning;
    c.Print(png.c_str());
    gErrorIgnoreLevel = kUnset;
    Png image(png);
    // Pixel (80, 420) is at about (0.3, 0.3), in the first cell, which was set to 0. A value of 0
    // has no logarithm, so the white background must show.
    EXPECT_EQ(image.At(80, 420), 0xffffffu) << "a zero cell in the lower left corner";
    // Same height, but x is about 4.6, in column 10: outside the zeroed corner, so the cell is
    // painted.
    EXPECT_NE(image.At(300, 420), 0xffffffu);
}

// Histograms that reach to or below 0 on a log scale: a bin across 0 shows its positive part, and
// an axis or a map that a log scale cannot show at all is named in a warning.
struct LogScaleCase {
    const char* what;
    // A function and not a finished histogram: GoogleTest copies its parameters, which a
    // unique_ptr does not allow, and the histogram is then built only when its test runs.
    std::function<std::unique_ptr<TH1>()> make;
    bool logx, logy, logz;
    // The text after the "Warning in <THistPainter::Paint>: " prefix. It is searched for, so a
    // case may give just the beginning of the message.
    std::string warning; // empty: no warning
};

void PrintTo(const LogScaleCase& c, std::ostream* os)
{
    *os << c.what;
}

class LogScaleOfNonPositive : public Printing, public ::testing::WithParamInterface<LogScaleCase> {
};

TEST_P(LogScaleOfNonPositive, DrawsThePositivePartOrSaysWhyNothingShows)
{
    const LogScaleCase& c = GetParam();
    TCanvas canvas("log", "log", 640, 480);
    canvas.SetLogx(c.logx);
    canvas.SetLogy(c.logy);
    canvas.SetLogz(c.logz);
    std::unique_ptr<TH1> h = c.make();
    // The pad keeps its own copy, so the histogram held by h is not what gets painted.
    h->DrawCopy(h->GetDimension() == 2 ? "COLZ" : "");
    const std::string png = Path("log.png");
    ::testing::internal::CaptureStderr();
    canvas.Print(png.c_str());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (c.warning.empty()) {
        EXPECT_EQ(printed.find("Warning"), std::string::npos) << printed;
    } else {
        EXPECT_NE(printed.find("Warning in <THistPainter::Paint>: " + c.warning), std::string::npos) << printed;
    }
}

// One bin over the given range with the value 5. The fixed limits of 0 and 10 put that value
// exactly half-way up the frame, where BinAcrossZeroShowsOnALogScale looks for it.
std::unique_ptr<TH1> OneBin(double low, double high)
{
    std::unique_ptr<TH1> h(new TH1D("h", "h", 1, low, high));
    h->Fill(0.5 * (low + high), 5); // weighted: drawn with error bars
    h->SetMinimum(0);
    h->SetMaximum(10);
    return h;
}

// Two cells side by side over x from 0 to 1, both with the same value, in a single row over the
// given y range.
std::unique_ptr<TH1> Map(double ylow, double yhigh, double value)
{
    std::unique_ptr<TH1> h(new TH2D("h", "the map", 2, 0, 1, 1, ylow, yhigh));
    for (int i = 1; i <= 2; ++i)
        h->SetBinContent(i, 1, value);
    return h;
}

// Each case makes one axis logarithmic. -0.05 to 0.05 has a positive part and draws without a
// warning; -2 to -1 has none. -1 to 0 counts as not showable too, since 0 itself has no place on a
// log axis. The last map has good axes but no value above 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogScaleOfNonPositive,
    ::testing::Values(
        LogScaleCase{"bin_across_zero", [] { return OneBin(-0.05, 0.05); }, true, false, false, ""},
        LogScaleCase{"x_axis_below_zero", [] { return OneBin(-2, -1); }, true, false, false,
                     "the x axis of h runs from -2 to -1, below or at 0: a logarithmic scale cannot show it and "
                     "shows 0.001 to 1 instead"},
        LogScaleCase{"map_y_axis_up_to_zero", [] { return Map(-1, 0, 3); }, false, true, false,
                     "the y axis of h (\"the map\") runs from -1 to 0, below or at 0"},
        LogScaleCase{"map_without_positive_values", [] { return Map(0, 1, -1); }, false, false, true,
                     "no value of h (\"the map\") lies above 0 (the largest is -1): a logarithmic z scale "
                     "shows nothing"}));

// The error bar of a bin that reaches across 0 is drawn over the bin's positive part on a log x
// scale (its centre, 0, has no place there).
TEST_F(Printing, BinAcrossZeroShowsOnALogScale)
{
    TCanvas c("across", "across", 640, 480);
    c.SetLogx();
    // The temporary histogram is gone after this statement; the copy it leaves in the pad is what
    // is printed.
    OneBin(-0.05, 0.05)->DrawCopy("");
    const std::string png = Path("across.png");
    gErrorIgnoreLevel = kWarning;
    c.Print(png.c_str());
    gErrorIgnoreLevel = kUnset;
    Png image(png);
    // The frame spans 10 % to 90 % of the canvas; the value 5 lies half-way up between 0 and 10.
    bool bar = false;
    // The frame runs from y = 48 to 432, so the value 5 is at y = 240. Four rows either way allow
    // for rounding, and one painted pixel in the column at x = 200 is enough.
    for (int y = 236; y <= 244; ++y)
        bar = bar || image.At(200, y) != 0xffffffu;
    EXPECT_TRUE(bar) << "no horizontal bar at the bin's value";
}

struct FormatCase {
    const char* file;
    const char* info;   // the Info line's text before the file name
    const char* magic;  // how the file starts
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.file;
}


class PrintFormats : public Printing, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PrintFormats, WritesTheFormatOfTheExtension)
{
    TCanvas c("formats", "formats", 600, 400);
    DrawRamp("CONT4 Z");
    const std::string file = Path(GetParam().file);
    ::testing::internal::CaptureStderr();
    // SaveAs has to take the same path as Print: its message is expected under the name
    // TCanvas::Print.
    c.SaveAs(file.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("Info in <TCanvas::Print>: ") + GetParam().info + file + " has been created\n");
    // Searches the whole file rather than its first bytes, because a PNG has one byte before the
    // letters "PNG" and an SVG may begin with an XML declaration.
    EXPECT_NE(ReadFile(file).find(GetParam().magic), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintFormats,
                         ::testing::Values(FormatCase{"one.pdf", "pdf file ", "%PDF-"},
                                           FormatCase{"one.png", "file ", "PNG"},
                                           FormatCase{"one.svg", "SVG file ", "<svg"},
                                           FormatCase{"one.eps", "eps file ", "%!PS-Adobe"},
                                           FormatCase{"one.ps", "ps file ", "%!PS-Adobe"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             std::string n = info.param.file;
                             // Names the test after the extension, "one.pdf" giving pdf: a dot is
                             // not allowed in a test name, and the extensions in the list all
                             // differ.
                             return n.substr(n.find('.') + 1);
                         });

struct BadPathCase {
    const char* file;
    const char* error;
};

void PrintTo(const BadPathCase& c, std::ostream* os)
{
    *os << c.file;
}


class UnwritablePath : public Printing, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(UnwritablePath, ReportsRootStyleErrorAndGoesOn)
{
    TCanvas c("bad", "bad", 300, 200);
    DrawRamp("COLZ");
    // Uses a directory that is expected not to exist instead of the fixture's own, so that opening
    // the file fails.
    const std::string file = std::string("/nonexistent-dir/") + GetParam().file;
    ::testing::internal::CaptureStderr();
    c.Print(file.c_str());
    std::string err = ::testing::internal::GetCapturedStderr();
    // The "[" is an instruction to Print and not part of the file name, so the error must name
    // x.pdf for "x.pdf[" as well.
    std::string named = file.back() == '[' ? file.substr(0, file.size() - 1) : file;
    // rfind with position 0 can match only at the very start, so nothing may be printed before the
    // error.
    EXPECT_EQ(err.rfind(std::string(GetParam().error) + named + " (No such file or directory)", 0), 0u) << err;
    EXPECT_EQ(err.find("Info in"), std::string::npos) << "no success reported after a failure";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritablePath,
                         ::testing::Values(BadPathCase{"x.pdf", "Error in <TPDF::Open>: Cannot open file: "},
                                           BadPathCase{"x.pdf[", "Error in <TPDF::Open>: Cannot open file: "},
                                           BadPathCase{"x.png", "Error in <TASImage::WriteImage>: error writing file "},
                                           BadPathCase{"x.svg", "Error in <TSVG::Open>: Cannot open file: "}),
                         [](const ::testing::TestParamInfo<BadPathCase>& info) {
                             // Numbered rather than named after the file: dots and brackets are
                             // not allowed, and without them "x.pdf" and "x.pdf[" would give the
                             // same name.
                             return "case" + std::to_string(info.index);
                         });

TEST_F(Printing, UnknownFormatAndUnopenedDocumentAreReported)
{
    TCanvas c("odd", "odd", 300, 200);
    ::testing::internal::CaptureStderr();
    // Neither call may end the program. An unknown extension is an error, while closing a document
    // that was never opened is only a warning; both messages are captured together.
    c.Print(Path("picture.gif").c_str());
    c.Print(Path("never.pdf]").c_str());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error in <TCanvas::Print>: the format of file " + Path("picture.gif") + " is not supported"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Warning in <TCanvas::Print>: pdf file " + Path("never.pdf") + " is not open"), std::string::npos);
}

TEST_F(Printing, ASubPadPrintsAlone)
{
    TCanvas c("parent", "parent", 800, 600);
    // With margins of 0 the two sub-pads fill the canvas completely, so each is exactly 400 x 600
    // pixels.
    c.Divide(2, 1, 0.0, 0.0);
    c.cd(2);
    DrawRamp("COLZ");
    const std::string png = Path("pad.png");
    gErrorIgnoreLevel = kWarning;
    // Printing a sub-pad must give a picture of that pad's own size, not the whole 800 x 600
    // canvas.
    c.GetPad(2)->Print(png.c_str());
    gErrorIgnoreLevel = kUnset;
    Png image(png);
    EXPECT_EQ(image.Width(), 400);
    EXPECT_EQ(image.Height(), 600);
}

} // namespace
