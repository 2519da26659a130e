// Printing pads into files: single pages in every format, and multi-page PDF documents that
// stay open between "file.pdf[" and "file.pdf]". The console lines are ROOT's.
#include "Painting/Document.h"
#include "Painting/PadPaint.h"

#include "TCanvas.h"
#include "TError.h"
#include "TPad.h"
#include "TStyle.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace Painting {

namespace {

// The PDF documents open for more pages, by file name. Closed at exit at the latest, so
// that a program that never prints "]" still leaves complete files.
std::map<std::string, std::unique_ptr<PdfDocument>>& OpenDocuments()
{
    // Built on first use and destroyed at program exit, which also destroys any document still in
    // it.
    static std::map<std::string, std::unique_ptr<PdfDocument>> documents;
    return documents;
}

// errno from the C library call cairo made, in words ("" when there is none).
std::string Reason(int error)
{
    if (error == 0)
        return "";
    // strerror gives the text for the current locale; callers append the result straight to a file
    // name, hence the leading space.
    return std::string(" (") + std::strerror(error) + ")";
}

// Works on its own copy. The cast to unsigned char is needed because std::tolower is undefined for
// negative values.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Ends every open document and returns how many there were, counting those that failed to close;
// failures are reported one by one and don't stop the loop.
int CloseOpenDocuments()
{
    auto& docs = OpenDocuments();
    int n = static_cast<int>(docs.size());
    for (auto& d : docs)
        if (!d.second->Close())
            ::Error("TPDF::Close", "file %s could not be completed: %s", d.first.c_str(), d.second->Error().c_str());
    docs.clear();
    return n;
}

// Returns true when the requested step worked: a page written, a document opened or one closed. A
// bracket at the end of the name selects opening or closing and isn't part of the file name, so
// "a.pdf[" opens "a.pdf" and neither bracket adds a page.
bool PrintPad(TPad* pad, const std::string& file, const std::string& format)
{
    if (!pad)
        return false;
    std::string name = file;
    enum class Mode { Page, Open, Close } mode = Mode::Page;
    if (!name.empty() && name.back() == '[') {
        mode = Mode::Open;
        name.pop_back();
    } else if (!name.empty() && name.back() == ']') {
        mode = Mode::Close;
        name.pop_back();
    }
    // Tested after the bracket is removed, so a name that was only a bracket also becomes the
    // pad's name with ".ps".
    if (name.empty())
        name = std::string(pad->GetName()) + ".ps";

    // The file's extension decides unless the format argument names a known type: "plot.dat" with
    // "PDF" is written as PDF. Any other format text leaves the extension's choice in place.
    FileFormat fmt = FormatOfFile(name);
    std::string f = Lower(format);
    if (f == "pdf")
        fmt = FileFormat::Pdf;
    else if (f == "png")
        fmt = FileFormat::Png;
    else if (f == "svg")
        fmt = FileFormat::Svg;
    else if (f == "eps")
        fmt = FileFormat::Eps;
    else if (f == "ps")
        fmt = FileFormat::Ps;
    if (fmt == FileFormat::Unknown) {
        pad->Error("Print", "the format of file %s is not supported (use .pdf, .png, .svg, .eps or .ps)",
                   name.c_str());
        return false;
    }

    double x, y, w, h;
    pad->GetPixelRect(x, y, w, h);
    // Rounded to whole pixels and held at 1 or more, so a pad of 0.3 pixels still gives a page
    // with a size.
    const int pw = std::max(1, static_cast<int>(std::lround(w)));
    const int ph = std::max(1, static_cast<int>(std::lround(h)));
    Float_t paper_w = 20, paper_h = 26;
    if (gStyle)
        gStyle->GetPaperSize(paper_w, paper_h);
    const PageSize page = PaperPage(pw, ph, paper_w, paper_h);
    // Captures the raw pad pointer, so the painter must not be used after the pad is gone.
    const PagePainter painter = [pad, pw, ph](cairo_t* cr) { PaintPadAlone(cr, pad, pw, ph); };

    if (fmt == FileFormat::Pdf) {
        auto& docs = OpenDocuments();
        // Documents are found by the exact name, so "a.pdf" and "./a.pdf" count as two.
        auto it = docs.find(name);
        if (mode == Mode::Open) {
            // Opening a name that is already open ends the earlier document first, before a new
            // one starts on the same file.
            if (it != docs.end()) {
                it->second->Close();
                docs.erase(it);
            }
            // Cleared so that a failure without a system error doesn't report a stale one.
            errno = 0;
            auto doc = std::make_unique<PdfDocument>(name);
            if (!doc->Ok()) {
                ::Error("TPDF::Open", "Cannot open file: %s%s", name.c_str(), Reason(errno).c_str());
                return false;
            }
            docs.emplace(name, std::move(doc));
            pad->Info("Print", "pdf file %s has been created", name.c_str());
            return true;
        }
        if (mode == Mode::Close) {
            if (it == docs.end()) {
                pad->Warning("Print", "pdf file %s is not open", name.c_str());
                return false;
            }
            bool ok = it->second->Close();
            // Copied out because the erase on the next line destroys the document that holds the
            // text.
            std::string error = it->second->Error();
            docs.erase(it);
            if (!ok) {
                ::Error("TPDF::Close", "file %s could not be completed: %s", name.c_str(), error.c_str());
                return false;
            }
            pad->Info("Print", "pdf file %s has been closed", name.c_str());
            return true;
        }
        // A plain name adds a page while its document is open; otherwise control falls through to
        // the single-page code below. If adding fails, the document stays in the map and can still
        // be closed.
        if (it != docs.end()) {
            if (!it->second->AddPage(pw, ph, page, painter)) {
                ::Error("TPDF::NewPage", "cannot add a page to %s: %s", name.c_str(), it->second->Error().c_str());
                return false;
            }
            pad->Info("Print", "Current canvas added to pdf file %s", name.c_str());
            return true;
        }
    } else if (mode != Mode::Page) {
        // Nothing is written in this case, and the caller gets false.
        pad->Warning("Print", "only pdf files take several pages; %s%c ignored", name.c_str(),
                     mode == Mode::Open ? '[' : ']');
        return false;
    }

    std::string error;
    errno = 0;
    bool ok = WriteSinglePage(fmt, name, pw, ph, page, painter, &error);
    // Saved at once, since later library calls may overwrite errno before the message is built.
    int saved_errno = errno;
    if (!ok) {
        switch (fmt) {
        case FileFormat::Png:
            ::Error("TASImage::WriteImage", "error writing file %s%s", name.c_str(), Reason(saved_errno).c_str());
            break;
        case FileFormat::Svg:
            ::Error("TSVG::Open", "Cannot open file: %s%s", name.c_str(), Reason(saved_errno).c_str());
            break;
        case FileFormat::Pdf:
            ::Error("TPDF::Open", "Cannot open file: %s%s", name.c_str(), Reason(saved_errno).c_str());
            break;
        default:
            ::Error("TPostScript::Open", "Cannot open file: %s%s", name.c_str(), Reason(saved_errno).c_str());
            break;
        }
        return false;
    }
    switch (fmt) {
    case FileFormat::Png: pad->Info("Print", "file %s has been created", name.c_str()); break;
    case FileFormat::Svg: pad->Info("Print", "SVG file %s has been created", name.c_str()); break;
    case FileFormat::Pdf: pad->Info("Print", "pdf file %s has been created", name.c_str()); break;
    case FileFormat::Eps: pad->Info("Print", "eps file %s has been created", name.c_str()); break;
    default: pad->Info("Print", "ps file %s has been created", name.c_str()); break;
    }
    return true;
}

} // namespace Painting

// ---- TPad's printing members -------------------------------------------------------------

void TPad::Print(Option_t* filename) const
{
    // The cast is needed because printing changes the pad: painting stores the frame's range in
    // it.
    const_cast<TPad*>(this)->Print(filename, "");
}

void TPad::Print(const char* filename, Option_t* option)
{
    // Null arguments become empty strings, as a std::string can't be built from null. An empty
    // file name then leads to the pad's name with ".ps".
    Painting::PrintPad(this, filename ? filename : "", option ? option : "");
}

void TPad::SaveAs(const char* filename, Option_t* option) const
{
    // Same path as Print, with the option again naming the format.
    const_cast<TPad*>(this)->Print(filename, option);
}
