// Painting a pad tree: background, border, the frame chosen by the first primitive that
// has axes, every primitive in drawing order, sub-pads in place; and the decorations that
// frames share (axes, grid, title box, colour bar).
#include "PadView.h"

#include "Painting/PadPaint.h"
#include "Painting/Strokes.h"

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttText.h"
#include "TAxis.h"
#include "TBox.h"
#include "TColor.h"
#include "TF1.h"
#include "TGraph.h"
#include "TH1.h"
#include "TLegend.h"
#include "TLine.h"
#include "TList.h"
#include "TPave.h"
#include "TPaveText.h"
#include "TPolyMarker.h"
#include "TROOT.h"
#include "TStyle.h"
#include "TText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Painting {

// ---- coordinate maps ---------------------------------------------------------------------

AxisMap PadView::XMap() const
{
    // The pad keeps its axis range in pad coordinates, which are decades on a log axis, so PadtoX
    // turns both ends back into user values before the map is built. With log x and Uxmin = 1, the
    // map starts at user value 10.
    return AxisMap(pad->PadtoX(pad->GetUxmin()), pad->PadtoX(pad->GetUxmax()), pad->GetLogx() != 0, FX1(), FX2());
}

// Same as XMap, except that the low end goes to the frame's bottom and the high end to its top,
// because device y grows downwards.
AxisMap PadView::YMap() const
{
    return AxisMap(pad->PadtoY(pad->GetUymin()), pad->PadtoY(pad->GetUymax()), pad->GetLogy() != 0, FYBottom(),
                   FYTop());
}

// ---- attributes --------------------------------------------------------------------------

Rgba ColorOf(int color)
{
    // A negative index, an index without a colour, or a missing gROOT all end in opaque black, so
    // callers never have to test the result.
    TColor* c = (gROOT && color >= 0) ? gROOT->GetColor(color) : nullptr;
    if (!c)
        return {0.0, 0.0, 0.0, 1.0};
    return {c->GetRed(), c->GetGreen(), c->GetBlue(), c->GetAlpha()};
}

// Gives the plain fill colour and ignores the fill style; ApplyFill is the one that handles hollow
// and hatched styles.
Rgba FillRgba(const TAttFill& fill)
{
    return ColorOf(fill.GetFillColor());
}

// Loads colour, width and dashes into the cairo context and strokes nothing itself. On false the
// context is left as it was, so the caller must skip its stroke or it would draw with whatever pen
// was set before.
bool ApplyLine(cairo_t* cr, const TAttLine& line)
{
    double width = line.GetLineWidth();
    if (width <= 0)
        return false;
    std::string pattern;
    int style = line.GetLineStyle();
    // Styles up to 1 leave the pattern empty for a solid line. Higher ones are looked up in
    // gStyle, with the built-in table standing in when there is no style object.
    if (style > 1)
        pattern = gStyle ? gStyle->GetLineStyleString(style) : DefaultLineStyleString(style);
    SetStroke(cr, ColorOf(line.GetLineColor()), width, DashPattern(pattern, width));
    return true;
}

// Sets the source colour for a following cairo_fill and returns false for the hollow style 0,
// where the caller must not fill. A hatched style such as 3004 in an opaque colour gives an alpha
// of 0.35, so what lies beneath shows through.
bool ApplyFill(cairo_t* cr, const TAttFill& fill)
{
    if (fill.GetFillStyle() == 0)
        return false;
    Rgba c = FillRgba(fill);
    // Hatch and pattern styles (3000-3999) are shown as a light tint of their colour.
    if (fill.GetFillStyle() >= 3000 && fill.GetFillStyle() < 4000)
        c.a *= 0.35;
    SetSource(cr, c);
    return true;
}

// The last digit of a font code is its precision, and precision 3 means that the size is already
// in pixels. Other sizes are fractions of the pad's shorter side: font 42 at 0.04 in a pad with a
// shorter side of 500 gives 20 pixels, while font 43 at 20 gives 20 in any pad.
double TextPixels(const PadView& view, double size, int font)
{
    if (font % 10 == 3)
        return size;
    return size * view.MinSide();
}

// Copies the text attributes into the form DrawLatex takes, with the size already in pixels. The
// latex flag keeps its default here; PaintTextPrimitive sets it afterwards from the object's type.
TextStyle TextStyleOf(const PadView& view, const TAttText& text)
{
    TextStyle ts;
    ts.font = text.GetTextFont();
    ts.size = TextPixels(view, text.GetTextSize(), ts.font);
    ts.color = ColorOf(text.GetTextColor());
    ts.align = text.GetTextAlign();
    ts.angle = text.GetTextAngle();
    return ts;
}

std::vector<Rgba> CurrentPalette()
{
    std::vector<Rgba> palette;
    int n = gStyle ? gStyle->GetNumberOfColors() : 0;
    for (int i = 0; i < n; ++i)
        palette.push_back(ColorOf(gStyle->GetColorPalette(i)));
    // Reached without a gStyle or with a style that has no colours; the predefined palette 1 then
    // fills in.
    if (palette.empty())
        palette = PredefinedPalette(1);
    return palette;
}

// cairo_clip intersects with the clip already in force, so a sub-pad can't draw outside its
// parent. Only cairo_restore widens the clip again, hence callers need a cairo_save before this.
void ClipToPad(const PadView& view)
{
    cairo_rectangle(view.cr, view.x, view.y, view.w, view.h);
    cairo_clip(view.cr);
}

// Narrows the clip to the axes' rectangle, under the same save and restore rule as ClipToPad. The
// height is bottom minus top because device y grows downwards.
void ClipToFrame(const PadView& view)
{
    cairo_rectangle(view.cr, view.FX1(), view.FYTop(), view.FX2() - view.FX1(), view.FYBottom() - view.FYTop());
    cairo_clip(view.cr);
}

std::string UpperOption(const std::string& option)
{
    std::string s = option;
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Tests for a token and consumes its first occurrence, so that a later test doesn't see the same
// letters again. Matching is case-sensitive, and longer tokens have to be taken before shorter
// ones they contain.
bool Take(std::string& option, const std::string& token)
{
    auto pos = option.find(token);
    if (pos == std::string::npos)
        return false;
    // Blanks rather than erasure keep the letters on either side from joining into a new token:
    // taking "COL" from "COLZ" leaves three spaces and "Z".
    option.replace(pos, token.size(), std::string(token.size(), ' '));
    return true;
}

// ---- frame decorations -------------------------------------------------------------------

void PaintFrameBox(const PadView& view)
{
    const TPad* pad = view.pad;
    // Frame fill style 0 means a hollow frame, where the pad's own background stays visible.
    if (pad->GetFrameFillStyle() == 0)
        return;
    cairo_save(view.cr);
    SetSource(view.cr, ColorOf(pad->GetFrameFillColor()));
    cairo_rectangle(view.cr, view.FX1(), view.FYTop(), view.FX2() - view.FX1(), view.FYBottom() - view.FYTop());
    cairo_fill(view.cr);
    cairo_restore(view.cr);
}

namespace {

// Turns a TAxis's attributes into pixels for PaintAxis. tick_extent is the frame's size along the
// ticks, not along the axis: the x axis passes the frame height and the y axis its width. A tick
// length of 0.03 in a frame 400 high gives 12 pixels.
AxisStyle AxisStyleOf(const PadView& view, const TAxis* axis, double tick_extent)
{
    AxisStyle s;
    s.ndivisions = axis->GetNdivisions();
    s.axis_color = ColorOf(axis->GetAxisColor());
    s.label_color = ColorOf(axis->GetLabelColor());
    s.title_color = ColorOf(axis->GetTitleColor());
    s.label_font = axis->GetLabelFont();
    s.title_font = axis->GetTitleFont();
    s.label_size = TextPixels(view, axis->GetLabelSize(), s.label_font);
    s.label_offset = axis->GetLabelOffset() * view.MinSide();
    s.title_size = TextPixels(view, axis->GetTitleSize(), s.title_font);
    // Unlike the label offset, the title offset isn't scaled here; it is handed on as the plain
    // factor.
    s.title_offset = axis->GetTitleOffset();
    s.tick_length = axis->GetTickLength() * tick_extent;
    s.title_centered = axis->GetCenterTitle();
    s.line_width = 1.0;
    return s;
}

} // namespace

// Draws the outline, then up to four axes. Either axis pointer may be null, which leaves out that
// direction on both sides of the frame. The ranges come from the pad, not from the TAxis, so
// DefineFrame must have set them before.
void PaintFrameAxes(const PadView& view, const TAxis* xaxis, const TAxis* yaxis, bool)
{
    const TPad* pad = view.pad;
    cairo_t* cr = view.cr;
    const double fx1 = view.FX1(), fx2 = view.FX2(), fyt = view.FYTop(), fyb = view.FYBottom();
    const double xmin = pad->PadtoX(pad->GetUxmin()), xmax = pad->PadtoX(pad->GetUxmax());
    const double ymin = pad->PadtoY(pad->GetUymin()), ymax = pad->PadtoY(pad->GetUymax());

    // The frame's outline, then the axes over it.
    cairo_save(cr);
    // A frame line width of 0 drops the outline only; the axes below are drawn all the same.
    if (pad->GetFrameLineWidth() > 0) {
        SetStroke(cr, ColorOf(pad->GetFrameLineColor()), pad->GetFrameLineWidth(), {});
        cairo_rectangle(cr, fx1, fyt, fx2 - fx1, fyb - fyt);
        cairo_stroke(cr);
    }
    if (xaxis) {
        AxisStyle s = AxisStyleOf(view, xaxis, fyb - fyt);
        // room is the space between the frame and the pad's edge on the axis's side, so it is
        // worked out anew for each of the four sides.
        s.room = view.y + view.h - fyb;
        PaintAxis(cr, AxisSide::Bottom, fyb, fx1, fx2, xmin, xmax, pad->GetLogx() != 0, s, xaxis->GetTitle());
        // The opposite axis reuses the style s. A Tickx of 1 gives bare ticks on top and 2 adds
        // labels; the title is passed empty so that it appears only once.
        if (pad->GetTickx()) {
            s.labels = pad->GetTickx() > 1;
            s.room = fyt - view.y;
            PaintAxis(cr, AxisSide::Top, fyt, fx1, fx2, xmin, xmax, pad->GetLogx() != 0, s, "");
        }
    }
    if (yaxis) {
        AxisStyle s = AxisStyleOf(view, yaxis, fx2 - fx1);
        s.room = fx1 - view.x;
        // The start is the bottom and the end the top, so that values grow upwards although device
        // y grows downwards.
        PaintAxis(cr, AxisSide::Left, fx1, fyb, fyt, ymin, ymax, pad->GetLogy() != 0, s, yaxis->GetTitle());
        if (pad->GetTicky()) {
            s.labels = pad->GetTicky() > 1;
            s.room = view.x + view.w - fx2;
            PaintAxis(cr, AxisSide::Right, fx2, fyb, fyt, ymin, ymax, pad->GetLogy() != 0, s, "");
        }
    }
    cairo_restore(cr);
}

// Lays out lines at the main ticks in both directions as one path and strokes it once. The pad's
// flags choose the directions, and a direction whose axis pointer is null is skipped even if its
// flag is set.
void PaintGrid(const PadView& view, const TAxis* xaxis, const TAxis* yaxis)
{
    const TPad* pad = view.pad;
    if (!pad->GetGridx() && !pad->GetGridy())
        return;
    cairo_t* cr = view.cr;
    cairo_save(cr);
    ClipToFrame(view);
    int gcolor = gStyle ? gStyle->GetGridColor() : 0;
    // Grid colour 0 stands for "not set" here and falls back to colour 1.
    Rgba color = gcolor > 0 ? ColorOf(gcolor) : ColorOf(1);
    // The width is held at 1 or more, so a grid width of 0 still gives a visible line.
    double width = gStyle ? std::max<int>(1, gStyle->GetGridWidth()) : 1;
    int style = gStyle ? gStyle->GetGridStyle() : 3;
    std::string pattern = gStyle ? gStyle->GetLineStyleString(style) : DefaultLineStyleString(style);
    SetStroke(cr, color, width, DashPattern(pattern, width));
    AxisMap xm = view.XMap(), ym = view.YMap();
    if (pad->GetGridx() && xaxis) {
        // Ticks come from the axis's own ndivisions, and lines are drawn just for level 0, leaving
        // the finer subdivisions without a grid line.
        for (const Tick& t : AxisTicks(xm.Wmin(), xm.Wmax(), xm.IsLog(), xaxis->GetNdivisions()).ticks)
            if (t.level == 0) {
                double d = xm.ToDevice(t.value);
                cairo_move_to(cr, d, view.FYTop());
                cairo_line_to(cr, d, view.FYBottom());
            }
    }
    if (pad->GetGridy() && yaxis) {
        for (const Tick& t : AxisTicks(ym.Wmin(), ym.Wmax(), ym.IsLog(), yaxis->GetNdivisions()).ticks)
            if (t.level == 0) {
                double d = ym.ToDevice(t.value);
                cairo_move_to(cr, view.FX1(), d);
                cairo_line_to(cr, view.FX2(), d);
            }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Sizes a box around the title, shrinks the text if needed, places the box by the style's
// alignment, then draws shadow, fill, outline and text in that order. Nothing is drawn for an
// empty title or when the style switches titles off.
void PaintTitle(const PadView& view, const std::string& title)
{
    if (title.empty() || !gStyle || gStyle->GetOptTitle() == 0)
        return;
    cairo_t* cr = view.cr;
    // The box height is a fraction of the pad height, from the first source that is positive: the
    // style's height, 1.1 times the title font size, 0.75 of the top margin, or 0.05. With only a
    // top margin of 0.1 to go by, a pad 500 high gets 0.075, a box of 37.5 pixels.
    double ht = gStyle->GetTitleH();
    if (ht <= 0)
        ht = 1.1 * gStyle->GetTitleFontSize();
    if (ht <= 0)
        ht = 0.75 * view.pad->GetTopMargin();
    if (ht <= 0)
        ht = 0.05;
    TextStyle ts;
    ts.font = gStyle->GetTitleBoxFont();
    ts.color = ColorOf(gStyle->GetTitleTextColor());
    double box_h = ht * view.h;
    // Without a font size the text takes 0.8 of the box height, so the 37.5 pixel box gets text of
    // 30.
    ts.size = gStyle->GetTitleFontSize() > 0 ? TextPixels(view, gStyle->GetTitleFontSize(), ts.font) : 0.8 * box_h;
    TextExtent e = MeasureLatex(cr, title, ts);
    // An automatic width adds 0.2 of the text size on each side of the text. The cap at 0.98 of
    // the pad width on the next line is what can make a long title too wide for its box.
    double box_w = gStyle->GetTitleW() > 0 ? gStyle->GetTitleW() * view.w : e.width + 0.4 * ts.size;
    box_w = std::min(box_w, 0.98 * view.w);
    if (e.width > box_w - 0.3 * ts.size && e.width > 0) {
        // Longer than its box: shrink the text rather than cut it off.
        ts.size *= (box_w - 0.3 * ts.size) / e.width;
        e = MeasureLatex(cr, title, ts);
    }
    int align = gStyle->GetTitleAlign();
    // The tens digit is horizontal (1 left, 2 centre, 3 right) and the units digit vertical (1
    // bottom, 2 centre, 3 top). With 13, the style's position is the box's top left corner.
    int ha = align / 10, va = align % 10;
    double xpos = view.NX(gStyle->GetTitleX()), ypos = view.NY(gStyle->GetTitleY());
    double bx = ha == 2 ? xpos - 0.5 * box_w : ha == 3 ? xpos - box_w : xpos;
    // Device y grows downwards, so a bottom-aligned box starts a full height above ypos. The
    // clamps that follow take the larger of two upper bounds because std::clamp needs low not
    // above high, which a box bigger than the pad would break; such a box starts at the pad's left
    // or top edge.
    double by = va == 2 ? ypos - 0.5 * box_h : va == 1 ? ypos - box_h : ypos;
    // Keep the box inside the pad.
    bx = std::clamp(bx, view.x, std::max(view.x, view.x + view.w - box_w));
    by = std::clamp(by, view.y, std::max(view.y, view.y + view.h - box_h));

    cairo_save(cr);
    int border = gStyle->GetTitleBorderSize();
    // A border above 1 is also the shadow's offset to the lower right. The shadow goes first so
    // that the box covers all but its edge.
    if (border > 1) {
        SetSource(cr, ColorOf(1));
        cairo_rectangle(cr, bx + border, by + border, box_w, box_h);
        cairo_fill(cr);
    }
    if (gStyle->GetTitleStyle() != 0) {
        SetSource(cr, ColorOf(gStyle->GetTitleFillColor()));
        cairo_rectangle(cr, bx, by, box_w, box_h);
        cairo_fill(cr);
    }
    if (border > 0) {
        SetStroke(cr, ColorOf(1), 1.0, {});
        cairo_rectangle(cr, bx, by, box_w, box_h);
        cairo_stroke(cr);
    }
    // Alignment 22 centres the text both ways on the point given, here the middle of the box.
    ts.align = 22;
    DrawLatex(cr, bx + 0.5 * box_w, by + 0.5 * box_h, title, ts);
    cairo_restore(cr);
}

// Draws the colour bar to the right of the frame, then its outline and an axis with the scale's
// range. zaxis may be null; default sizes and an empty title then apply.
void PaintPalette(const PadView& view, const ColorScale& scale, const TAxis* zaxis)
{
    cairo_t* cr = view.cr;
    // ROOT's palette: from 0.005 to 0.05 of the pad width right of the frame, as tall as the frame.
    double x1 = view.FX2() + 0.005 * view.w;
    double x2 = view.FX2() + 0.05 * view.w;
    // A narrow right margin would push the bar past the pad, so its right edge stops just inside.
    // In a pad 700 wide from x = 0 with the frame ending at 630, the bar runs from 633.5 to 665.
    if (x2 > view.x + view.w - 0.001 * view.w)
        x2 = view.x + view.w - 0.001 * view.w;
    double ytop = view.FYTop(), ybottom = view.FYBottom();
    // Written as negated comparisons so that NaN coordinates are turned away too, along with a bar
    // left without width or height.
    if (!(x2 > x1) || !(ybottom > ytop))
        return;
    int levels = scale.NumberOfLevels();
    // The bar is an image one pixel wide with a row for each level, stretched to size below.
    // Drawing it as one image avoids seams between many thin rectangles.
    cairo_surface_t* bar = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, levels);
    if (cairo_surface_status(bar) == CAIRO_STATUS_SUCCESS) {
        // cairo asks for a flush before its pixels are touched directly and for mark_dirty
        // afterwards; without them the drawing may miss the new rows.
        cairo_surface_flush(bar);
        unsigned char* data = cairo_image_surface_get_data(bar);
        int stride = cairo_image_surface_get_stride(bar);
        // Image row 0 is at the top, so rows are filled in reverse to put the highest level there.
        // The row address uses cairo's stride, which may be wider than the pixels need.
        for (int l = 0; l < levels; ++l)
            *reinterpret_cast<uint32_t*>(data + (levels - 1 - l) * stride) =
                PremultipliedArgb(scale.Color(scale.LevelColorIndex(l)));
        cairo_surface_mark_dirty(bar);
        cairo_save(cr);
        cairo_translate(cr, x1, ytop);
        // After this scaling one image pixel covers the full bar width and one level's share of
        // its height, which is why the rectangle below is 1 by levels.
        cairo_scale(cr, x2 - x1, (ybottom - ytop) / levels);
        cairo_set_source_surface(cr, bar, 0, 0);
        // The nearest filter keeps the levels as sharp bands; a smoothing filter would blend
        // neighbouring colours when the image is stretched.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, 1, levels);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(bar);

    // The outline and axis are drawn even if the image couldn't be created.
    cairo_save(cr);
    SetStroke(cr, ColorOf(1), 1.0, {});
    cairo_rectangle(cr, x1, ytop, x2 - x1, ybottom - ytop);
    cairo_stroke(cr);
    AxisStyle s;
    if (zaxis) {
        s.ndivisions = zaxis->GetNdivisions();
        s.axis_color = ColorOf(zaxis->GetAxisColor());
        s.label_color = ColorOf(zaxis->GetLabelColor());
        s.title_color = ColorOf(zaxis->GetTitleColor());
        s.label_font = zaxis->GetLabelFont();
        s.title_font = zaxis->GetTitleFont();
        s.label_size = TextPixels(view, zaxis->GetLabelSize(), s.label_font);
        s.label_offset = zaxis->GetLabelOffset() * view.MinSide();
        s.title_size = TextPixels(view, zaxis->GetTitleSize(), s.title_font);
        s.title_offset = zaxis->GetTitleOffset();
    } else {
        s.label_size = 0.035 * view.MinSide();
        s.title_size = s.label_size;
        s.label_offset = 0.005 * view.MinSide();
    }
    // Short ticks pointing out of the bar, labels beyond them.
    s.tick_length = -0.3 * (x2 - x1);
    // Only the strip between the bar and the pad's right edge is left for labels and title.
    s.room = view.x + view.w - x2;
    PaintAxis(cr, AxisSide::Right, x2, ybottom, ytop, scale.Zmin(), scale.Zmax(), scale.IsLog(), s,
              zaxis ? zaxis->GetTitle() : "");
    cairo_restore(cr);
}

// Draws a pave's shadow, fill and outline, and hands its device rectangle back through the four
// references, with x1 left of x2 and y1 above y2. PaintPave and PaintLegend lay out their contents
// in that rectangle.
void PaintPaveBox(const PadView& view, const TPave& pave, double& x1, double& y1, double& x2, double& y2)
{
    if (pave.IsNDC()) {
        x1 = view.NX(pave.GetX1NDC());
        x2 = view.NX(pave.GetX2NDC());
        y1 = view.NY(pave.GetY2NDC()); // top
        y2 = view.NY(pave.GetY1NDC()); // bottom
    } else {
        x1 = view.XV(pave.GetX1());
        x2 = view.XV(pave.GetX2());
        y1 = view.YV(pave.GetY2());
        y2 = view.YV(pave.GetY1());
    }
    // Corners given in reverse order, or a reversed axis, would give a negative width or height;
    // the swaps restore the order that callers rely on.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    cairo_t* cr = view.cr;
    cairo_save(cr);
    int border = pave.GetBorderSize();
    if (border > 1) {
        std::string opt = pave.GetOption();
        // The shadow falls to the lower right unless the option has a lower-case 'l' or 't', which
        // move it left or up. It is drawn before the fill so that only the offset strip remains
        // visible.
        double dx = opt.find('l') != std::string::npos ? -border : border;
        double dy = opt.find('t') != std::string::npos ? -border : border;
        SetSource(cr, ColorOf(pave.GetShadowColor()));
        cairo_rectangle(cr, x1 + dx, y1 + dy, x2 - x1, y2 - y1);
        cairo_fill(cr);
    }
    if (ApplyFill(cr, pave)) {
        cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
        cairo_fill(cr);
    } else if (border > 1) {
        // A hollow pave with a shadow still hides the shadow behind it.
        SetSource(cr, ColorOf(0));
        cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
        cairo_fill(cr);
    }
    // A border of 1 gives an outline without a shadow, and 0 gives neither.
    if (border > 0) {
        SetStroke(cr, ColorOf(pave.GetLineColor()), std::max<int>(1, pave.GetLineWidth()), {});
        cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// ---- dispatch ----------------------------------------------------------------------------

bool FrameOf(TObject* obj, const std::string& option, const TPad* pad, double& xmin, double& ymin, double& xmax,
             double& ymax)
{
    // Asks the painter family that matches the object's type for its axis range, in user
    // coordinates. False means that the object defines no frame, and the four values must then not
    // be read.
    if (auto* h = dynamic_cast<TH1*>(obj))
        return HistogramFrame(h, option, pad, xmin, ymin, xmax, ymax);
    if (auto* f = dynamic_cast<TF1*>(obj))
        return FunctionFrame(f, option, pad, xmin, ymin, xmax, ymax);
    if (auto* g = dynamic_cast<TGraph*>(obj))
        return GraphFrame(g, option, pad, xmin, ymin, xmax, ymax);
    return false;
}

// Picks the painter by the object's type. The order of the tests matters: a TLegend is a TPave and
// a TPave is a TBox, so the more derived type has to be tested first or it would be drawn as a
// plain box.
void PaintPrimitive(const PadView& view, TObject* obj, const std::string& option)
{
    // The save and restore pair confines clips, colours and dashes set by one painter, so they
    // don't leak into the next primitive.
    cairo_save(view.cr);
    if (auto* h = dynamic_cast<TH1*>(obj))
        PaintHistogram(view, h, option);
    else if (auto* f = dynamic_cast<TF1*>(obj))
        PaintFunction(view, f, option);
    else if (auto* g = dynamic_cast<TGraph*>(obj))
        PaintGraph(view, g, option);
    else if (auto* legend = dynamic_cast<TLegend*>(obj))
        PaintLegend(view, legend);
    else if (auto* pave = dynamic_cast<TPave*>(obj))
        PaintPave(view, pave);
    else if (auto* box = dynamic_cast<TBox*>(obj))
        PaintBoxPrimitive(view, box);
    else if (auto* line = dynamic_cast<TLine*>(obj))
        PaintLinePrimitive(view, line);
    else if (auto* text = dynamic_cast<TText*>(obj))
        PaintTextPrimitive(view, text);
    else if (auto* pm = dynamic_cast<TPolyMarker*>(obj))
        PaintPolyMarker(view, pm);
    else
        obj->Paint(option.c_str());
    cairo_restore(view.cr);
}

namespace {

// The first primitive with axes sets the frame, as ROOT's painters set the pad range.
void DefineFrame(TPad* pad)
{
    TList* primitives = pad->GetListOfPrimitives();
    if (!primitives)
        return;
    for (const TList::Entry& e : *primitives) {
        // Sub-pads are passed over because each defines its own frame when its turn comes.
        if (!e.obj || dynamic_cast<TPad*>(e.obj))
            continue;
        double xmin, ymin, xmax, ymax;
        if (FrameOf(e.obj, e.option, pad, xmin, ymin, xmax, ymax)) {
            // FrameOf answers in user values while RangeAxis takes pad coordinates, hence the
            // conversion. On a log x axis an xmin of 10 is stored as 1, and XMap undoes this
            // later. If no primitive has axes, the pad's range stays as it is.
            pad->RangeAxis(pad->XtoPad(xmin), pad->YtoPad(ymin), pad->XtoPad(xmax), pad->YtoPad(ymax));
            return;
        }
    }
}

void PaintBorder(cairo_t* cr, const PadView& v, int mode, int size)
{
    // Mode 0 means flat, and a border without size has nothing to draw.
    if (mode == 0 || size <= 0)
        return;
    // A bevel: light on the upper left, dark on the lower right (inverted for a sunken pad).
    Rgba light{0.92, 0.92, 0.92, 1.0}, dark{0.45, 0.45, 0.45, 1.0};
    if (mode < 0)
        std::swap(light, dark);
    double s = size;
    cairo_save(cr);
    SetSource(cr, light);
    // Each tone is one L-shaped polygon over two sides; the light and dark ones meet along the
    // diagonals at the upper right and lower left corners.
    cairo_move_to(cr, v.x, v.y + v.h);
    cairo_line_to(cr, v.x, v.y);
    cairo_line_to(cr, v.x + v.w, v.y);
    cairo_line_to(cr, v.x + v.w - s, v.y + s);
    cairo_line_to(cr, v.x + s, v.y + s);
    cairo_line_to(cr, v.x + s, v.y + v.h - s);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetSource(cr, dark);
    cairo_move_to(cr, v.x + v.w, v.y);
    cairo_line_to(cr, v.x + v.w, v.y + v.h);
    cairo_line_to(cr, v.x, v.y + v.h);
    cairo_line_to(cr, v.x + s, v.y + v.h - s);
    cairo_line_to(cr, v.x + v.w - s, v.y + v.h - s);
    cairo_line_to(cr, v.x + v.w - s, v.y + s);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints one pad into the given device rectangle and calls itself for sub-pads. The order is
// background, frame range, primitives, then the border on top of them.
void PaintPadAt(cairo_t* cr, TPad* pad, double x, double y, double w, double h)
{
    // Also turns away NaN sizes, which a plain "w <= 0" would let through.
    if (!(w > 0) || !(h > 0))
        return;
    PadView view;
    view.cr = cr;
    view.pad = pad;
    view.x = x;
    view.y = y;
    view.w = w;
    view.h = h;
    cairo_save(cr);
    ClipToPad(view);
    if (ApplyFill(cr, *pad)) {
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    // Must come before the loop, since painters map their coordinates through the range it sets on
    // the pad.
    DefineFrame(pad);
    if (TList* primitives = pad->GetListOfPrimitives()) {
        // Copy the list: a painter must not see it change under it.
        std::vector<TList::Entry> entries = primitives->GetEntriesList();
        for (const TList::Entry& e : entries) {
            if (!e.obj)
                continue;
            if (auto* sub = dynamic_cast<TPad*>(e.obj)) {
                // A sub-pad's position is a fraction of its parent's rectangle. Its low edge is
                // counted from the bottom while device y starts at the top: ylow 0.1 and height
                // 0.3 in a parent 500 high from y = 0 give sy = (1 - 0.1 - 0.3) * 500 = 300.
                double sx = x + sub->GetXlowNDC() * w;
                double sw = sub->GetWNDC() * w;
                double sh = sub->GetHNDC() * h;
                double sy = y + (1.0 - sub->GetYlowNDC() - sub->GetHNDC()) * h;
                PaintPadAt(cr, sub, sx, sy, sw, sh);
            } else {
                PaintPrimitive(view, e.obj, e.option);
            }
        }
    }
    PaintBorder(cr, view, pad->GetBorderMode(), pad->GetBorderSize());
    cairo_restore(cr);
}

} // namespace

// Paints the pad at its own pixel rectangle, for a context that covers the whole canvas;
// PaintPadAlone instead moves it to the origin.
void PaintPad(cairo_t* cr, TPad* pad)
{
    if (!pad)
        return;
    double x, y, w, h;
    pad->GetPixelRect(x, y, w, h);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    PaintPadAt(cr, pad, x, y, w, h);
}

// Fits the pad to a page of width by height with its corner at the origin, whatever its place in
// the canvas. PrintPad uses this for its output.
void PaintPadAlone(cairo_t* cr, TPad* pad, double width, double height)
{
    if (!pad)
        return;
    // Whatever lies outside the pad's own fill shows white, as on a fresh page.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    PaintPadAt(cr, pad, 0, 0, width, height);
}

// Sets the frame ranges of a pad and its sub-pads as painting would, but draws nothing, so the
// ranges can be asked for without a cairo context.
void LayoutPad(TPad* pad)
{
    if (!pad)
        return;
    DefineFrame(pad);
    if (TList* primitives = pad->GetListOfPrimitives())
        for (const TList::Entry& e : *primitives)
            if (auto* sub = dynamic_cast<TPad*>(e.obj))
                LayoutPad(sub);
}

} // namespace Painting
