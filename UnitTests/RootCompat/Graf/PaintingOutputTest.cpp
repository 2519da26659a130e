// Output files and whole-map images: page counts, image sizes, unwritable paths, and map
// pixels whose colours follow the data.
#include "Painting/Document.h"
#include "Painting/MapImage.h"
#include "Painting/Text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cairo.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <set>
#include <unistd.h>

using namespace Painting;

namespace {

// Checks what the painting code leaves behind, both as files on disk and as pixels in memory. The
// file tests create a TempDir, write through PdfDocument or WriteSinglePage with WhitePage as the
// drawing callback, and read the bytes back to look for format signatures or count pages. The map
// tests paint a small ramp into a fresh cairo image and compare pixels at places worked out from
// the axis maps. A TempDir must be declared before the documents written into it, because its
// destructor removes the directory and locals are destroyed in reverse order.
class TempDir {
public:
    TempDir()
    {
        // A writable array is needed, since mkdtemp replaces the six X characters in place.
        char tmpl[] = "/tmp/rc_painting_XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes unchanged, as PDF and PNG data are not text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Number of page objects in a PDF written by cairo ("/Type /Page" not followed by "s").
int PdfPageCount(const std::string& path)
{
    std::string pdf = ReadFile(path);
    int n = 0;
    // The page tree node "/Type /Pages" starts with the same characters, so a match counts only if
    // its 12 characters differ from that.
    for (size_t pos = pdf.find("/Type /Page"); pos != std::string::npos;
         pos = pdf.find("/Type /Page", pos + 1))
        if (pdf.compare(pos, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}

// Drawing callback shared by the document tests. It fills the page first and then draws a formula,
// so text output is exercised in each file format.
void WhitePage(cairo_t* cr)
{
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    TextStyle ts;
    ts.size = 20;
    DrawLatex(cr, 10, 40, "#alpha_{f} = 10^{-3}", ts);
}

TEST(PdfDocument, OnePagePerAddPage)
{
    TempDir dir;
    PdfDocument doc(dir / "three.pdf");
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    PageSize page = PaperPage(1024, 768, 20, 26);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(doc.AddPage(1024, 768, page, WhitePage));
    // Closing comes before the count, because a PDF is complete only once its trailer has been
    // written; Pages still answers afterwards.
    EXPECT_TRUE(doc.Close());
    EXPECT_EQ(doc.Pages(), 3);
    EXPECT_EQ(PdfPageCount(dir / "three.pdf"), 3);
}

TEST(PdfDocument, PagelessDocumentIsStillAValidFile)
{
    TempDir dir;
    {
        PdfDocument doc(dir / "empty.pdf");
        ASSERT_TRUE(doc.Ok());
    } // closed by the destructor
    // Read after the inner block, when the destructor has finished the file. The header and the
    // end marker together show that it was written from start to end.
    std::string pdf = ReadFile(dir / "empty.pdf");
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST(PdfDocument, UnwritablePathIsReportedNotThrown)
{
    PdfDocument doc("/nonexistent-dir/x/report.pdf");
    EXPECT_FALSE(doc.Ok());
    EXPECT_FALSE(doc.Error().empty());
    // A document that failed to open must refuse later calls by returning false, so callers can go
    // on without a crash.
    EXPECT_FALSE(doc.AddPage(100, 100, {100, 100}, WhitePage));
    EXPECT_FALSE(doc.Close());
}

TEST(PaperPage, LandscapeForWideCanvasesWithTheirAspect)
{
    PageSize p = PaperPage(1024, 768, 20, 26);
    EXPECT_NEAR(p.width / p.height, 1024.0 / 768.0, 1e-9);
    // Paper sides are in centimetres and page sizes in points, 72 to the inch: 26 * 72 / 2.54 is
    // about 737 wide, and the 4:3 aspect makes it about 553 high, within the 20 cm side.
    EXPECT_NEAR(p.width, 26 * 72 / 2.54, 1e-6);
    PageSize q = PaperPage(768, 1024, 20, 26);
    EXPECT_NEAR(q.height / q.width, 1024.0 / 768.0, 1e-9);
    EXPECT_LE(q.height, 26 * 72 / 2.54 + 1e-9);
}

struct FormatCase {
    // The extension selects the format and also names the test; the upper-case SVG shows that case
    // does not matter.
    const char* name;
    FileFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}


class SinglePage : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SinglePage, WritesAFileOfTheFormat)
{
    TempDir dir;
    std::string file = dir / GetParam().name;
    // Fatal on failure, as the checks below rely on the name and the format agreeing.
    ASSERT_EQ(FormatOfFile(file), GetParam().format);
    std::string error;
    ASSERT_TRUE(WriteSinglePage(GetParam().format, file, 640, 480, PaperPage(640, 480, 20, 26),
                                WhitePage, &error))
        << error;
    std::string data = ReadFile(file);
    ASSERT_FALSE(data.empty());
    switch (GetParam().format) {
    // The image has the canvas size in pixels, 640 x 480, not the paper size passed along with it.
    case FileFormat::Png: {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        EXPECT_EQ(cairo_image_surface_get_width(s), 640);
        EXPECT_EQ(cairo_image_surface_get_height(s), 480);
        cairo_surface_destroy(s);
        break;
    }
    case FileFormat::Svg: EXPECT_NE(data.find("<svg"), std::string::npos); break;
    case FileFormat::Eps: EXPECT_EQ(data.compare(0, 10, "%!PS-Adobe"), 0); break;
    case FileFormat::Pdf: EXPECT_EQ(PdfPageCount(file), 1); break;
    default: break;
    }
    // The same format is now sent to a missing directory, so each writer has to report failure and
    // fill in the error text.
    EXPECT_FALSE(WriteSinglePage(GetParam().format, "/nonexistent-dir/" + std::string(GetParam().name),
                                 64, 48, {64, 48}, WhitePage, &error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, SinglePage,
                         ::testing::Values(FormatCase{"a.png", FileFormat::Png},
                                           FormatCase{"a.SVG", FileFormat::Svg},
                                           FormatCase{"a.eps", FileFormat::Eps},
                                           FormatCase{"a.pdf", FileFormat::Pdf}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             std::string n = info.param.name;
                             // Cuts "a.png" down to "png", since a dot is not allowed in a test
                             // name.
                             return n.substr(n.find('.') + 1);
                         });

TEST(FileFormat, UnknownExtensions)
{
    EXPECT_EQ(FormatOfFile("noext"), FileFormat::Unknown);
    EXPECT_EQ(FormatOfFile("x.gif"), FileFormat::Unknown);
}

// A 100 x 100 pixel image to paint maps into, and a look at its pixels.
class MapCanvas : public ::testing::Test {
protected:
    // Runs before each map test. A new ARGB32 image starts fully transparent, so an alpha of 0
    // later means that nothing was painted there.
    void SetUp() override
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
        cr = cairo_create(surface);
    }
    void TearDown() override
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    uint32_t Pixel(int x, int y)
    {
        // Cairo may hold back drawing, so it must be flushed before the memory is read directly.
        cairo_surface_flush(surface);
        auto* data = cairo_image_surface_get_data(surface);
        // Rows are stride bytes apart and a pixel takes 4 bytes: with a stride of 400, pixel (5,
        // 50) starts at byte 50 * 400 + 20 = 20020.
        return *reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + 4 * x);
    }
    // ARGB32 keeps alpha in the top byte, then red, green and blue. The colours are premultiplied
    // by alpha, so they compare directly only for opaque pixels.
    static int Red(uint32_t p) { return (p >> 16) & 0xff; }
    static int Blue(uint32_t p) { return p & 0xff; }
    static int Alpha(uint32_t p) { return p >> 24; }

    // A 10 x 10 map over [0, 10] x [0, 10] whose value rises along x, with one empty bin.
    static MapGrid Ramp(bool variable_x = false)
    {
        MapGrid g;
        for (int i = 0; i <= 10; ++i) {
            // The variable edges grow as squares: 0, 0.1, 0.4, 0.9 and so on up to 8.1 and 10. Ten
            // bins need eleven edges, hence the loop to 10 inclusive.
            g.xedges.push_back(variable_x ? 10.0 * (i * i) / 100.0 : i);
            g.yedges.push_back(i);
        }
        for (int iy = 0; iy < 10; ++iy)
            for (int ix = 0; ix < 10; ++ix)
                g.values.push_back(1.0 + ix);
        // Values are stored row by row along x, so this is the bin at ix = 5, iy = 5.
        g.values[5 * 10 + 5] = 0.0;
        return g;
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    AxisMap xmap{0.0, 10.0, false, 0.0, 100.0};
    // Runs from 100 down to 0 because image rows count downwards: y = 0 is at the bottom edge and
    // y = 5.5 lands on row 45.
    AxisMap ymap{0.0, 10.0, false, 100.0, 0.0};
};

TEST_F(MapCanvas, CellColoursFollowTheData)
{
    ColorScale scale(PredefinedPalette(1), 1.0, 10.0, 50, false);
    MapOptions options;
    options.skip_zero = true;
    ASSERT_TRUE(PaintMap(cr, Ramp(), scale, xmap, ymap, options));
    // Column 5 lies in the first bin with value 1 and column 95 in the last with value 10, the two
    // ends of the scale.
    uint32_t low = Pixel(5, 50), high = Pixel(95, 50);
    EXPECT_EQ(Alpha(low), 255);
    EXPECT_GT(Blue(low), Red(low));   // violet end of the palette
    EXPECT_GT(Red(high), Blue(high)); // red end
    EXPECT_EQ(Alpha(Pixel(55, 45)), 0) << "the empty bin stays blank";
}

TEST_F(MapCanvas, VariableBinsAreResampled)
{
    ColorScale scale(PredefinedPalette(1), 1.0, 10.0, 50, false);
    ASSERT_TRUE(PaintMap(cr, Ramp(true), scale, xmap, ymap, MapOptions{}));
    // x edges at 10 (i/10)^2: the first bin is [0, 0.1), the last [8.1, 10)
    EXPECT_EQ(Pixel(99, 10), Pixel(82, 10));
    // The last bin covers pixels 81 to 99, so the two compared above share it; with even bins they
    // would fall into different ones. Column 5 is in the bin from 0.4 to 0.9, with value 3 instead
    // of 10.
    EXPECT_NE(Pixel(99, 10), Pixel(5, 10));
}

TEST_F(MapCanvas, LogScaleLeavesNonPositiveCellsBlank)
{
    MapGrid g = Ramp();
    // Index 0 is the lower left bin, seen at pixel (5, 95); its right neighbour has value 2 and
    // must still be painted.
    g.values[0] = -5.0;
    ColorScale scale(PredefinedPalette(1), 1.0, 10.0, 50, true);
    ASSERT_TRUE(PaintMap(cr, g, scale, xmap, ymap, MapOptions{}));
    EXPECT_EQ(Alpha(Pixel(5, 95)), 0);
    EXPECT_EQ(Alpha(Pixel(15, 95)), 255);
}

TEST_F(MapCanvas, BandsSpanBinCentresAndAreFilledContours)
{
    ColorScale scale(PredefinedPalette(1), 1.0, 10.0, 9, false);
    MapOptions options;
    options.mode = MapMode::Bands;
    ASSERT_TRUE(PaintMap(cr, Ramp(), scale, xmap, ymap, options));
    // Bin centres run from 0.5 to 9.5, which is pixels 5 to 95, and bands are not extended beyond
    // them.
    EXPECT_EQ(Alpha(Pixel(2, 50)), 0) << "left of the first bin centre";
    EXPECT_EQ(Alpha(Pixel(97, 50)), 0) << "right of the last bin centre";
    // Inside: nine levels of equal width, so at most 9 different colours along a row.
    std::set<uint32_t> colours;
    // Row 20 is at about y = 8, far enough from the empty bin at y = 5.5 that its zero cannot add
    // colours.
    for (int x = 6; x < 95; ++x)
        colours.insert(Pixel(x, 20));
    EXPECT_GE(colours.size(), 8u);
    EXPECT_LE(colours.size(), 9u);
    EXPECT_GT(Red(Pixel(90, 20)), Blue(Pixel(90, 20)));
}

TEST_F(MapCanvas, InvalidGridPaintsNothing)
{
    MapGrid g = Ramp();
    // Leaves 99 values for 10 x 10 bins, so the sizes no longer match.
    g.values.pop_back();
    ColorScale scale(PredefinedPalette(1), 1.0, 10.0, 50, false);
    EXPECT_FALSE(PaintMap(cr, g, scale, xmap, ymap, MapOptions{}));
    g = Ramp();
    // The edges now run 0, 1, 3, 2, 4, which is not ascending. The grid was rebuilt first, so this
    // is its only defect.
    std::swap(g.xedges[2], g.xedges[3]);
    EXPECT_FALSE(PaintMap(cr, g, scale, xmap, ymap, MapOptions{}));
}

} // namespace
