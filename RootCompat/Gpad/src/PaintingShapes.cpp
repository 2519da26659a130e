// Painters of the simple primitives: lines, boxes, texts, paves with lines of text, legends
// and poly-markers, in user or normalised coordinates of their pad.
#include "PadView.h"

#include "Painting/Strokes.h"

#include "TBox.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TLine.h"
#include "TList.h"
#include "TPave.h"
#include "TPaveText.h"
#include "TPolyMarker.h"
#include "TText.h"

#include <algorithm>
#include <cmath>

namespace Painting {

// Endpoints are pad fractions when the line is marked NDC and user values otherwise.
void PaintLinePrimitive(const PadView& view, TLine* line)
{
    cairo_t* cr = view.cr;
    double x1, y1, x2, y2;
    if (line->GetNDC()) {
        x1 = view.NX(line->GetX1());
        y1 = view.NY(line->GetY1());
        x2 = view.NX(line->GetX2());
        y2 = view.NY(line->GetY2());
    } else {
        x1 = view.XV(line->GetX1());
        y1 = view.YV(line->GetY1());
        x2 = view.XV(line->GetX2());
        y2 = view.YV(line->GetY2());
    }
    // One endpoint without a finite device position drops the whole line; no part of it is drawn.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // ApplyLine loads the pen that the stroke below uses, and a width of 0 or less means no line.
    if (!ApplyLine(cr, *line))
        return;
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

void PaintBoxPrimitive(const PadView& view, TBox* box)
{
    cairo_t* cr = view.cr;
    double x1 = view.XV(box->GetX1()), x2 = view.XV(box->GetX2());
    double y1 = view.YV(box->GetY1()), y2 = view.YV(box->GetY2());
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // Normalises the corners so that they may come in either order. Device y is flipped against
    // user y, so the box's Y2 is usually the smaller value here.
    double x = std::min(x1, x2), y = std::min(y1, y2), w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    // A box is either filled or outlined, not both: any style other than 0 gives the fill alone.
    if (box->GetFillStyle() != 0) {
        if (ApplyFill(cr, *box)) {
            cairo_rectangle(cr, x, y, w, h);
            cairo_fill(cr);
        }
    } else if (ApplyLine(cr, *box)) {
        // A hollow box shows its outline.
        cairo_rectangle(cr, x, y, w, h);
        cairo_stroke(cr);
    }
}

// The text's title is the string to draw; a null or empty one draws nothing.
void PaintTextPrimitive(const PadView& view, TText* text)
{
    const char* s = text->GetTitle();
    if (!s || !*s)
        return;
    TextStyle ts = TextStyleOf(view, *text);
    // Both kinds of text go through DrawLatex, and this flag tells them apart by type.
    ts.latex = dynamic_cast<TLatex*>(text) != nullptr;
    double x = text->GetNDC() ? view.NX(text->GetX()) : view.XV(text->GetX());
    double y = text->GetNDC() ? view.NY(text->GetY()) : view.YV(text->GetY());
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    DrawLatex(view.cr, x, y, s, ts);
}

namespace {

// A line of a pave without its trailing line feeds.
std::string Stripped(const char* s)
{
    // Null becomes an empty string, which measures and draws like any other line.
    std::string t = s ? s : "";
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
        t.pop_back();
    return t;
}

} // namespace

// Draws the box, then divides its height evenly among the lines. A pave that isn't a TPaveText, or
// has no lines, ends with the box.
void PaintPave(const PadView& view, TPave* pave)
{
    double x1, y1, x2, y2;
    PaintPaveBox(view, *pave, x1, y1, x2, y2);
    auto* pt = dynamic_cast<TPaveText*>(pave);
    if (!pt || !pt->GetListOfLines())
        return;
    const auto& lines = pt->GetListOfLines()->GetEntriesList();
    if (lines.empty())
        return;
    cairo_t* cr = view.cr;
    const double bw = x2 - x1, bh = y2 - y1;
    // Every list entry counts, so one that isn't a text leaves its slot blank. Four lines in a
    // pave 100 high get 25 each, which starts the automatic size at 21.25.
    const double slot = bh / lines.size();
    const double margin = pt->GetMargin() * bw;
    cairo_save(cr);
    cairo_rectangle(cr, x1, y1, bw, bh);
    // Lines with a size of their own may be larger than the pave; the clip cuts them at its edges
    // until the restore at the end.
    cairo_clip(cr);
    // Lines without attributes of their own take the pave's; a size of 0 fits the text to
    // the pave (the widest line to its width, every line to its slot).
    double auto_size = 0.85 * slot;
    for (const TList::Entry& e : lines) {
        auto* t = dynamic_cast<TText*>(e.obj);
        if (!t)
            continue;
        TextStyle probe;
        probe.font = t->GetTextFont() ? t->GetTextFont() : pt->GetTextFont();
        probe.size = auto_size;
        probe.latex = dynamic_cast<TLatex*>(t) != nullptr;
        // Measured at the size reached so far, so the result fits the widest line whatever the
        // order. In a pave 200 wide with margins of 10, a line of 240 scales 21.25 by 180/240 to
        // about 15.9.
        double width = MeasureLatex(cr, Stripped(t->GetTitle()), probe).width;
        if (width > bw - 2 * margin && width > 0)
            auto_size *= (bw - 2 * margin) / width;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* t = dynamic_cast<TText*>(lines[i].obj);
        if (!t)
            continue;
        TextStyle ts;
        ts.font = t->GetTextFont() ? t->GetTextFont() : pt->GetTextFont();
        // A value of 0 on the line means "not set" and defers to the pave, as for font, colour and
        // alignment. Only when both sizes are 0 does auto_size apply.
        double size = t->GetTextSize() > 0 ? t->GetTextSize() : pt->GetTextSize();
        ts.size = size > 0 ? TextPixels(view, size, ts.font) : auto_size;
        ts.color = ColorOf(t->GetTextColor() ? t->GetTextColor() : pt->GetTextColor());
        ts.latex = dynamic_cast<TLatex*>(t) != nullptr;
        ts.angle = t->GetTextAngle();
        int align = t->GetTextAlign() ? t->GetTextAlign() : pt->GetTextAlign();
        // Only the horizontal digit is kept; the vertical one is replaced by 2 because yc is
        // already the middle of the slot.
        int ha = align / 10;
        // Each line sits in the middle of its slot, placed left, centred or right.
        ts.align = ha * 10 + 2;
        double yc = y1 + (i + 0.5) * slot;
        // Codes other than 2 and 3 count as left. x has to agree with ts.align: a right-aligned
        // line hangs from the right margin.
        double x = ha == 2 ? 0.5 * (x1 + x2) : ha == 3 ? x2 - margin : x1 + margin;
        DrawLatex(cr, x, yc, Stripped(t->GetTitle()), ts);
    }
    cairo_restore(cr);
}

// Draws the pave box, then header rows across the full width and the remaining entries in columns
// below, each with its symbol on the left and label on the right. One text size is settled before
// anything is drawn, so that all labels match.
void PaintLegend(const PadView& view, TLegend* legend)
{
    double x1, y1, x2, y2;
    PaintPaveBox(view, *legend, x1, y1, x2, y2);
    TList* entries = legend->GetListOfPrimitives();
    if (!entries || entries->GetSize() == 0)
        return;
    cairo_t* cr = view.cr;
    const auto& list = entries->GetEntriesList();
    const int ncols = std::max(1, legend->GetNColumns());
    std::vector<TLegendEntry*> header, items;
    for (const TList::Entry& e : list)
        if (auto* le = dynamic_cast<TLegendEntry*>(e.obj)) {
            // An 'h' in either case marks a header. Headers go above the items wherever they stand
            // in the list, and each group keeps its own order.
            std::string opt = le->GetOption();
            (opt.find('h') != std::string::npos || opt.find('H') != std::string::npos ? header : items).push_back(le);
        }
    // Items are rounded up to full rows: one header and five items in two columns make 1 + 3 = 4
    // rows.
    const int rows = static_cast<int>(header.size()) + (static_cast<int>(items.size()) + ncols - 1) / ncols;
    // Entries of another type leave both lists empty, and the row height below would then divide
    // by zero.
    if (rows == 0)
        return;
    const double bw = x2 - x1, bh = y2 - y1, row = bh / rows, colw = bw / ncols;
    // The legend's margin is the share of a column set aside for the symbol; the label starts
    // right after it.
    const double symbol_w = legend->GetMargin() * colw;

    TextStyle ts;
    ts.font = legend->GetTextFont();
    ts.color = ColorOf(legend->GetTextColor());
    ts.size = legend->GetTextSize() > 0 ? TextPixels(view, legend->GetTextSize(), ts.font) : 0.75 * row;
    // Labels that would run over the border are made to fit (ROOT lets them spill out); a
    // given size is also kept within the row height.
    ts.size = std::min(ts.size, 0.9 * row);
    // Each label is measured at the size reached so far, so the shared size only goes down. With a
    // column 200 wide and a symbol of 50, the room is 200 - 50 - 16 = 134, and a label of 160
    // scales the size by 134/160.
    for (TLegendEntry* le : items) {
        double width = MeasureLatex(cr, le->GetLabel(), ts).width;
        double room = colw - symbol_w - 0.08 * colw;
        if (width > room && width > 0)
            ts.size *= room / width;
    }
    // Headers may use 90 percent of the legend's width, since they aren't bound to a column. A
    // long header shrinks the item labels too.
    for (TLegendEntry* le : header) {
        double width = MeasureLatex(cr, le->GetLabel(), ts).width;
        if (width > 0.9 * bw && width > 0)
            ts.size *= 0.9 * bw / width;
    }
    cairo_save(cr);
    int r = 0;
    for (TLegendEntry* le : header) {
        double yc = y1 + (r + 0.5) * row;
        TextStyle hs = ts;
        // Alignment 12 is left and vertically centred, matching yc in the middle of the row.
        hs.align = 12;
        DrawLatex(cr, x1 + 0.05 * bw, yc, le->GetLabel(), hs);
        ++r;
    }
    for (size_t k = 0; k < items.size(); ++k) {
        TLegendEntry* le = items[k];
        // Items fill a row from left to right before the next one starts, below the r header rows.
        // With one header and two columns, item 3 lands in row 2, column 1.
        int rr = r + static_cast<int>(k) / ncols, cc = static_cast<int>(k) % ncols;
        double cx = x1 + cc * colw;
        double yc = y1 + (rr + 0.5) * row;
        std::string opt = le->GetOption();
        // Lower-cased so that the symbol letters below match in either case.
        std::transform(opt.begin(), opt.end(), opt.begin(), [](unsigned char c) { return std::tolower(c); });
        TObject* obj = le->GetObject();
        // The entry shows the live object's attributes, or its own when the object is gone.
        const TAttLine* line = obj ? dynamic_cast<const TAttLine*>(obj) : nullptr;
        const TAttFill* fill = obj ? dynamic_cast<const TAttFill*>(obj) : nullptr;
        const TAttMarker* marker = obj ? dynamic_cast<const TAttMarker*>(obj) : nullptr;
        // An object that lacks one of the attribute classes takes just that part from the entry.
        if (!line)
            line = le;
        if (!fill)
            fill = le;
        if (!marker)
            marker = le;
        // The symbol keeps 15 percent of its area free on each side, so it touches neither the
        // border nor the label.
        double sx1 = cx + 0.15 * symbol_w, sx2 = cx + 0.85 * symbol_w;
        // The letters combine and are drawn in a fixed order whatever their order in the option:
        // fill, line, error bar, then marker on top.
        if (opt.find('f') != std::string::npos && obj) {
            if (ApplyFill(cr, *fill)) {
                cairo_rectangle(cr, sx1, yc - 0.3 * row, sx2 - sx1, 0.6 * row);
                cairo_fill(cr);
            }
        }
        if (opt.find('l') != std::string::npos && obj) {
            if (ApplyLine(cr, *line)) {
                cairo_move_to(cr, sx1, yc);
                cairo_line_to(cr, sx2, yc);
                cairo_stroke(cr);
            }
        }
        // The error bar is a vertical stroke through the symbol's middle, as tall as the fill box,
        // so with 'l' it forms a cross.
        if (opt.find('e') != std::string::npos && obj) {
            if (ApplyLine(cr, *line)) {
                double xm = 0.5 * (sx1 + sx2);
                cairo_move_to(cr, xm, yc - 0.3 * row);
                cairo_line_to(cr, xm, yc + 0.3 * row);
                cairo_stroke(cr);
            }
        }
        if (opt.find('p') != std::string::npos && obj) {
            double mx = 0.5 * (sx1 + sx2), my = yc;
            // Markers at their size in the plot, but not so small that they vanish.
            double size = std::max<double>(marker->GetMarkerSize(), 0.5);
            // DrawMarkers takes arrays, so a single marker is passed as the addresses of its two
            // coordinates and a count of 1.
            DrawMarkers(cr, marker->GetMarkerStyle(), size, ColorOf(marker->GetMarkerColor()), &mx, &my, 1, 1.0);
        }
        TextStyle ls = ts;
        ls.align = 12;
        DrawLatex(cr, cx + symbol_w, yc, le->GetLabel(), ls);
    }
    cairo_restore(cr);
}

// Maps the points to device coordinates and draws them in one call, leaving out single points
// whose position isn't finite.
void PaintPolyMarker(const PadView& view, TPolyMarker* pm)
{
    int n = pm->GetN();
    if (n <= 0)
        return;
    std::vector<double> x, y;
    x.reserve(n);
    y.reserve(n);
    const double* px = pm->GetX();
    const double* py = pm->GetY();
    for (int i = 0; i < n; ++i) {
        double dx = view.XV(px[i]), dy = view.YV(py[i]);
        if (std::isfinite(dx) && std::isfinite(dy)) {
            x.push_back(dx);
            y.push_back(dy);
        }
    }
    cairo_t* cr = view.cr;
    cairo_save(cr);
    // With axes, markers outside the frame are cut off. Without a frame there is no such rectangle
    // to respect, and the pad's own clip is the limit.
    if (view.pad->HasFrame())
        ClipToFrame(view);
    DrawMarkers(cr, pm->GetMarkerStyle(), pm->GetMarkerSize(), ColorOf(pm->GetMarkerColor()), x.data(), y.data(),
                x.size(), 1.0);
    cairo_restore(cr);
}

} // namespace Painting
