/*
 * Runs a painter callback against cairo surfaces to write PDF, PNG, SVG, EPS and PS files.
 * PdfDocument keeps one surface open across AddPage calls until Close or the destructor finishes
 * it, while WriteSinglePage creates, paints and releases a surface in one call. Vector output goes
 * through PaintScaled, so painters work in canvas units whatever the page size. Cairo reports
 * failures through a surface status, which is turned into an error text.
 */
#include "Painting/Document.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cctype>

namespace Painting {

FileFormat FormatOfFile(const std::string& file)
{
    auto dot = file.rfind('.');
    if (dot == std::string::npos)
        return FileFormat::Unknown;
    std::string ext = file.substr(dot + 1);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "pdf")
        return FileFormat::Pdf;
    if (ext == "png")
        return FileFormat::Png;
    if (ext == "svg")
        return FileFormat::Svg;
    if (ext == "eps")
        return FileFormat::Eps;
    if (ext == "ps")
        return FileFormat::Ps;
    return FileFormat::Unknown;
}

// Fits the canvas shape into the paper, in points. An 800 x 600 canvas on 20 x 26 cm paper turns
// the sheet to 737 x 567 and then lowers the height to 737 * 0.75 = 553. Without a canvas size the
// whole sheet is returned.
PageSize PaperPage(double cw, double ch, double paper_w_cm, double paper_h_cm)
{
    const double pt_per_cm = 72.0 / 2.54;
    double pw = std::max(paper_w_cm, 1.0) * pt_per_cm;
    double ph = std::max(paper_h_cm, 1.0) * pt_per_cm;
    if (cw > ch)
        std::swap(pw, ph); // landscape for a wide canvas
    if (cw <= 0 || ch <= 0)
        return {pw, ph};
    double ratio = ch / cw;
    if (pw * ratio > ph)
        pw = ph / ratio;
    else
        ph = pw * ratio;
    return {pw, ph};
}

namespace {

std::string StatusText(cairo_status_t status)
{
    return cairo_status_to_string(status);
}

// Paints the canvas onto a page of page.width x page.height device units.
void PaintScaled(cairo_surface_t* surface, double cw, double ch, const PageSize& page,
                 const PagePainter& painter)
{
    cairo_t* cr = cairo_create(surface);
    // A zero canvas size would make the scale infinite and put the context into an error state, so
    // scaling is skipped.
    if (cw > 0 && ch > 0)
        cairo_scale(cr, page.width / cw, page.height / ch);
    painter(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
}

} // namespace

PdfDocument::PdfDocument(std::string file) : m_file(std::move(file))
{
    // The first page's size is set again by AddPage; this one only serves a page-less file.
    m_surface = cairo_pdf_surface_create(m_file.c_str(), 595.0, 842.0);
    cairo_status_t status = cairo_surface_status(m_surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        m_error = StatusText(status);
        // Cairo returns an error surface rather than null, and it still has to be released. The
        // null member then marks the document as unusable, while m_error keeps the reason.
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        return;
    }
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "RootCompat (cairo)");
}

PdfDocument::~PdfDocument()
{
    Close();
}

bool PdfDocument::AddPage(double cw, double ch, const PageSize& page, const PagePainter& painter)
{
    if (!m_surface) {
        // An earlier error is kept, so the caller sees the first cause and not its consequence.
        if (m_error.empty())
            m_error = "the document is closed";
        return false;
    }
    // The size must be set before anything is drawn on the page.
    cairo_pdf_surface_set_size(m_surface, page.width, page.height);
    PaintScaled(m_surface, cw, ch, page, painter);
    cairo_status_t status = cairo_surface_status(m_surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (m_error.empty())
            m_error = StatusText(status);
        return false;
    }
    ++m_pages;
    return true;
}

// Can be called repeatedly: once the surface is gone, it only reports whether an error was ever
// recorded. This lets the destructor call it after an explicit Close.
bool PdfDocument::Close()
{
    if (!m_surface)
        return m_error.empty();
    // Finishing writes out the rest of the file, so the status is read after it and before the
    // surface is destroyed.
    cairo_surface_finish(m_surface);
    cairo_status_t status = cairo_surface_status(m_surface);
    if (status != CAIRO_STATUS_SUCCESS && m_error.empty())
        m_error = StatusText(status);
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    return m_error.empty();
}

// PNG and SVG take their size from width and height and ignore page; PDF, EPS and PS use page,
// with width and height as the canvas size. The error pointer may be null.
bool WriteSinglePage(FileFormat format, const std::string& file, int width, int height,
                     const PageSize& page, const PagePainter& painter, std::string* error)
{
    auto fail = [&](cairo_status_t status) {
        if (error)
            *error = StatusText(status);
        return false;
    };
    cairo_surface_t* surface = nullptr;
    switch (format) {
    case FileFormat::Png: {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_status_t s = cairo_surface_status(surface);
            cairo_surface_destroy(surface);
            return fail(s);
        }
        cairo_t* cr = cairo_create(surface);
        // No scaling here: one canvas unit is one pixel.
        painter(cr);
        cairo_destroy(cr);
        cairo_status_t s = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        return s == CAIRO_STATUS_SUCCESS ? true : fail(s);
    }
    case FileFormat::Svg:
        surface = cairo_svg_surface_create(file.c_str(), width, height);
        break;
    case FileFormat::Pdf:
        surface = cairo_pdf_surface_create(file.c_str(), page.width, page.height);
        break;
    case FileFormat::Eps:
        surface = cairo_ps_surface_create(file.c_str(), page.width, page.height);
        // EPS mode has to be chosen before drawing starts.
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
            cairo_ps_surface_set_eps(surface, 1);
        break;
    case FileFormat::Ps:
        surface = cairo_ps_surface_create(file.c_str(), page.width, page.height);
        break;
    case FileFormat::Unknown:
        if (error)
            *error = "unknown file format";
        return false;
    }
    cairo_status_t s = cairo_surface_status(surface);
    if (s != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return fail(s);
    }
    if (format == FileFormat::Svg)
        PaintScaled(surface, width, height, {static_cast<double>(width), static_cast<double>(height)}, painter);
    else
        PaintScaled(surface, width, height, page, painter);
    // Write errors may appear only now, so success is decided after finishing.
    cairo_surface_finish(surface);
    s = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return s == CAIRO_STATUS_SUCCESS ? true : fail(s);
}

} // namespace Painting
