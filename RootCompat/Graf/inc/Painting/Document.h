// Output files for canvases: a multi-page PDF document that stays open across pages, and
// single-page PNG, SVG, EPS and PDF files. A page is painted by a callback in canvas pixel
// units; the document scales it onto the page. Failures are kept, never thrown: the first
// error sticks and is reported once by the caller, as cairo's own status does.
#ifndef ROOTCOMPAT_PAINTING_DOCUMENT_H
#define ROOTCOMPAT_PAINTING_DOCUMENT_H

#include <cairo.h>
#include <functional>
#include <string>

namespace Painting {

enum class FileFormat { Pdf, Png, Svg, Eps, Ps, Unknown };

// The format named by the file's extension (case-insensitive): .pdf, .png, .svg, .eps, .ps.
FileFormat FormatOfFile(const std::string& file);

// Paints one page on cr, whose user units are canvas pixels (width x height of the canvas).
using PagePainter = std::function<void(cairo_t* cr)>;

// A page in points: the paper (width x height in cm) turned to landscape for a canvas wider
// than tall, then shrunk along one side to the canvas's aspect ratio.
struct PageSize {
    double width = 0.0;
    double height = 0.0;
};
PageSize PaperPage(double canvas_width, double canvas_height, double paper_width_cm,
                   double paper_height_cm);

// A multi-page PDF file. Opened by the constructor, one page per AddPage, finished by Close
// (or the destructor). A document closed without any page still holds one blank page: PDF
// has no valid form without pages. Copies are deleted (it owns the cairo surface).
class PdfDocument {
public:
    explicit PdfDocument(std::string file);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::string& File() const { return m_file; }
    int Pages() const { return m_pages; }
    bool IsOpen() const { return m_surface != nullptr; }

    // Adds a page of the given size showing a canvas of canvas_width x canvas_height pixels.
    bool AddPage(double canvas_width, double canvas_height, const PageSize& page,
                 const PagePainter& painter);
    // Finishes the file; false when anything failed on the way.
    bool Close();

private:
    std::string m_file;
    cairo_surface_t* m_surface = nullptr;
    int m_pages = 0;
    std::string m_error;
};

// Writes one page in the format of the file (PNG at width x height pixels; SVG in points
// equal to pixels; PDF, EPS and PS on the given page). Returns false with a message in *error.
bool WriteSinglePage(FileFormat format, const std::string& file, int width, int height,
                     const PageSize& page, const PagePainter& painter, std::string* error);

} // namespace Painting

#endif
