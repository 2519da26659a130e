// Histogram painters: 1D outlines, markers, lines and error bars; 2D maps as COLZ cells or
// CONT4 filled contours with their colour bar; SURF and LEGO views; the statistics box.
#include "PadView.h"

#include "Painting/MapImage.h"
#include "Painting/Strokes.h"
#include "Painting/View3D.h"

#include "TAxis.h"
#include "TError.h"
#include "TH1.h"
#include "TList.h"
#include "TStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace Painting {

namespace {

// Marks a stored minimum or maximum as not set. The limits are compared with exactly this value,
// so a user limit of -1111 counts as no limit.
const double kUnset = -1111.0;

// The parsed drawing option. The flags are independent, so several can hold at once; the painters
// decide which one wins, for example lego over surf in Paint3D and cont over col in Paint2D.
struct HistOptions {
    bool same = false, hist = false, axis_only = false, bracket = false;
    int errors = 0; // 0 none, 1 bars (E, E0), 2 bars with ends (E1)
    bool markers = false, line = false, curve = false;
    bool lego = false, surf = false, cont = false, col = false, z = false;
};

// Words are taken before single letters are looked for, because words contain those letters: SAME
// and LEGO hold an E, COL and CONT a C. A new word option has to be taken above the E tests, or
// its letters would switch on unrelated styles.
HistOptions ParseHistOptions(const std::string& option, const TH1* h)
{
    std::string o = UpperOption(option);
    HistOptions p;
    p.same = Take(o, "SAME");
    p.lego = Take(o, "LEGO");
    p.surf = Take(o, "SURF");
    p.cont = Take(o, "CONT");
    p.col = Take(o, "COL");
    p.hist = Take(o, "HIST");
    p.axis_only = Take(o, "AXIS");
    p.bracket = Take(o, "][");
    // The results of FUNC and TEXT are dropped on purpose: the words lead to no drawing here, but
    // the C of FUNC and the E of TEXT must not be read as curve and error bars.
    Take(o, "FUNC");
    Take(o, "TEXT");
    // E2, E3 and E4 are drawn like E1, as bars with end caps. The numbered forms are tried before
    // the plain E, which would otherwise match first.
    if (Take(o, "E1") || Take(o, "E2") || Take(o, "E3") || Take(o, "E4"))
        p.errors = 2;
    else if (Take(o, "E0") || Take(o, "E"))
        p.errors = 1;
    // With the words gone, a remaining letter stands for itself: COLZ leaves Z, which asks for the
    // colour bar.
    p.z = o.find('Z') != std::string::npos;
    p.markers = o.find('P') != std::string::npos || o.find('*') != std::string::npos;
    p.line = o.find('L') != std::string::npos;
    p.curve = o.find('C') != std::string::npos;
    // A histogram with its own errors (Sumw2) is shown with error bars unless HIST is asked for.
    if (h->GetDimension() == 1 && !p.hist && !p.errors && !p.markers && !p.line && !p.curve &&
        const_cast<TH1*>(h)->GetSumw2N() > 0)
        p.errors = 1;
    return p;
}

// An entry count of 0 does not prove emptiness, since contents can be present without counted
// entries. One nonzero value is enough to have the histogram drawn.
bool IsEmpty(const TH1* h)
{
    if (h->GetEntries() != 0)
        return false;
    for (double v : const_cast<TH1*>(h)->GetArrayVector())
        if (v != 0)
            return false;
    return true;
}

// The y range ROOT's painter gives a 1D histogram (values, not logs).
void YRange1D(TH1* h, const HistOptions& p, bool logy, double& ymin, double& ymax)
{
    const TAxis* xa = h->GetXaxis();
    int first = xa->GetFirst(), last = xa->GetLast();
    const double big = 1e32;
    ymax = -big;
    ymin = big;
    // Over the shown bins, std::max and std::min keep their first argument when the other is NaN,
    // so NaN contents do not spoil the range. On a log scale the lower limit is taken from
    // positive contents alone, and stays at 1e32 if there are none.
    for (int i = first; i <= last; ++i) {
        double c = h->GetBinContent(i);
        ymax = std::max(ymax, c);
        if (logy) {
            if (c > 0)
                ymin = std::min(ymin, c);
        } else {
            ymin = std::min(ymin, c);
        }
        if (p.errors) {
            double e = h->GetBinError(i);
            ymax = std::max(ymax, c + e);
            if (logy) {
                // The lower end of an error bar counts on a log scale only above 1% of the
                // content; otherwise a bar reaching almost to 0 would stretch the axis over many
                // decades. For content 10, an error of 9 lowers the minimum to 1, while an error
                // of 9.95 is ignored.
                if (c - e > 0.01 * std::fabs(c))
                    ymin = std::min(ymin, c - e);
            } else {
                ymin = std::min(ymin, c - e);
            }
        }
    }
    // Whether a limit was stored is remembered here because it matters twice: a stored limit
    // replaces the computed one, and it is later left without a margin.
    const bool minimum = h->GetMinimumStored() != kUnset;
    const bool maximum = h->GetMaximumStored() != kUnset;
    if (logy && ymin <= 0) {
        if (ymax >= 1)
            ymin = std::max(0.005, ymax * 1e-10);
        else
            ymin = 0.001 * ymax;
    }
    double xm = ymin;
    if (maximum)
        ymax = h->GetMaximumStored();
    if (minimum)
        xm = h->GetMinimumStored();
    // A log histogram whose largest value is 0 arrives with ymin still at 1e32. It gets 0 to 1
    // here, which the log branch below turns into 0.1 to 1.
    if (logy && xm >= 0 && ymax == 0) {
        ymin = 0;
        ymax = 1;
    } else {
        ymin = xm;
    }
    // A flat or reversed range is opened up so that the axis has a nonzero length. On a linear
    // scale, contents that are all 5 give 0 to 10, all -5 give -10 to 0, and all 0 give 0 to 1,
    // each before the margins.
    if (ymin >= ymax) {
        if (logy) {
            if (ymax > 0)
                ymin = 0.001 * ymax;
            else {
                ymin = 0.1;
                ymax = 1.0;
            }
        } else if (ymin > 0) {
            ymin = 0;
            ymax *= 2;
        } else if (ymin < 0) {
            ymax = 0;
            ymin *= 2;
        } else {
            ymin = 0;
            ymax = 1;
        }
    }
    const double margin = gStyle ? gStyle->GetHistTopMargin() : 0.05;
    if (logy) {
        // Both ends must be positive before the logarithms are taken.
        if (ymin <= 0 || ymax <= 0) {
            ymin = 0.1;
            ymax = 1;
        }
        // The log margins are factors: the bottom is halved and the top multiplied by about 1.895.
        // Contents from 1 to 100 thus give an axis from 0.5 to about 189.5.
        double lmin = std::log10(ymin), lmax = std::log10(ymax);
        if (!minimum)
            lmin += std::log10(0.5);
        if (!maximum)
            lmax += std::log10(2 * (0.9 / 0.95));
        ymin = std::pow(10.0, lmin);
        ymax = std::pow(10.0, lmax);
        return;
    }
    // The linear bottom moves down by the margin, but does not cross 0 when the contents are not
    // negative. With a margin of 0.05, contents 50 to 100 start at 47.5, while contents 2 to 100
    // start at 0, because 2 - 4.9 is below 0.
    if (!minimum) {
        double dymin = margin * (ymax - ymin);
        // With this style setting, the axis of nonnegative contents starts at 0 however large the
        // smallest one is; negative contents still get the margin.
        if (gStyle && gStyle->GetHistMinimumZero())
            ymin = ymin >= 0 ? 0 : ymin - dymin;
        else if (ymin >= 0 && ymin - dymin <= 0)
            ymin = 0;
        else
            ymin -= dymin;
    }
    // The top margin is measured from the bottom as just adjusted, so the order of these two steps
    // matters: 50 to 100 ends at 100 + 0.05 * 52.5 = 102.625.
    if (!maximum)
        ymax += margin * (ymax - ymin);
}

// The range of an axis's shown bins. On a log scale the range starts at the first bin that lies
// on the positive side, or at 0.001 of the upper edge; an axis without any positive part gets the
// range 0.001 to 1, and false is returned, so that the caller can say why nothing shows.
bool XRange(const TAxis* axis, bool log, double& xmin, double& xmax)
{
    int first = axis->GetFirst(), last = axis->GetLast();
    xmin = axis->GetBinLowEdge(first);
    xmax = axis->GetBinUpEdge(last);
    bool shown = true;
    if (log && xmin <= 0) {
        xmin = 0;
        // Bins are in ascending order, so the first positive low edge is the smallest one. Edges
        // -1, 0, 1, 2 give a start of 1; a single bin from -1 to 5 has no such edge and starts at
        // 0.005.
        for (int i = first; i <= last; ++i)
            if (axis->GetBinLowEdge(i) > 0) {
                xmin = axis->GetBinLowEdge(i);
                break;
            }
        if (xmin <= 0) {
            shown = xmax > 0;
            xmin = shown ? 1e-3 * xmax : 1e-3;
            if (!shown)
                xmax = 1;
        }
    }
    // Written as a negation so that a NaN edge is caught as well as a zero width.
    if (!(xmax > xmin))
        xmax = xmin + 1;
    return shown;
}

// The histogram's name for a warning, with its title when that says more.
std::string Described(const TH1* h)
{
    std::string name = h->GetName(), title = h->GetTitle();
    return title.empty() || title == name ? name : name + " (\"" + title + "\")";
}

// XRange with a warning when a log scale cannot show any bin of the axis.
void LogSafeRange(const TH1* h, const TAxis* axis, const char* which, bool log, double& xmin, double& xmax)
{
    // The true edges are read from the axis for the message, since XRange hands back the replaced
    // range.
    const double low = axis->GetBinLowEdge(axis->GetFirst()), high = axis->GetBinUpEdge(axis->GetLast());
    if (!XRange(axis, log, xmin, xmax))
        ::Warning("THistPainter::Paint",
                  "the %s axis of %s runs from %g to %g, below or at 0: a logarithmic scale cannot show it and "
                  "shows %g to %g instead",
                  which, Described(h).c_str(), low, high, xmin, xmax);
}

// The z range of a map (values): stored limits, else the contents; on a log scale a
// non-positive minimum becomes min(1, 0.001 zmax) as in ROOT.
bool ZRange2D(TH1* h, bool logz, double& zmin, double& zmax)
{
    const TAxis* xa = h->GetXaxis();
    const TAxis* ya = h->GetYaxis();
    // Starting from infinities lets the finiteness test below detect a map without any usable
    // cell. NaN cells are skipped; an infinite cell makes the contents' range fall back to 0 to 1.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int iy = ya->GetFirst(); iy <= ya->GetLast(); ++iy)
        for (int ix = xa->GetFirst(); ix <= xa->GetLast(); ++ix) {
            double v = h->GetBinContent(ix, iy);
            if (std::isnan(v))
                continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    zmin = h->GetMinimumStored() != kUnset ? h->GetMinimumStored() : lo;
    zmax = h->GetMaximumStored() != kUnset ? h->GetMaximumStored() : hi;
    // Returns false when no positive value can be shown, and callers must then not build a scale
    // from zmin and zmax. Otherwise both end up positive: a zmax of 50 with a minimum of 0 starts
    // at 0.05, and a zmax of 5000 starts at 1.
    if (logz) {
        if (zmax <= 0) {
            ::Warning("THistPainter::Paint",
                      "no value of %s lies above 0 (the largest is %g): a logarithmic z scale shows nothing",
                      Described(h).c_str(), zmax);
            return false;
        }
        if (zmin <= 0)
            zmin = std::min(1.0, 0.001 * zmax);
        if (zmin >= zmax)
            zmin = 0.001 * zmax;
    } else if (!(zmax > zmin)) {
        // A map of constant value 4 gets the range 4 to 8, and one of zeros 0 to 1, so the colour
        // or height scale has a nonzero span.
        zmax = zmin + (zmin == 0 ? 1.0 : std::fabs(zmin));
    }
    return true;
}

// Copies the whole map, not just the shown bins. There is one edge more than bins on each axis,
// the last being the upper edge of the last bin. Values are stored row by row, with x running
// fastest, and bin (i + 1, j + 1) goes to index j * nx + i, which leaves out underflow and
// overflow.
MapGrid GridOf(TH1* h)
{
    MapGrid g;
    const TAxis* xa = h->GetXaxis();
    const TAxis* ya = h->GetYaxis();
    int nx = xa->GetNbins(), ny = ya->GetNbins();
    for (int i = 1; i <= nx + 1; ++i)
        g.xedges.push_back(i <= nx ? xa->GetBinLowEdge(i) : xa->GetBinUpEdge(nx));
    for (int j = 1; j <= ny + 1; ++j)
        g.yedges.push_back(j <= ny ? ya->GetBinLowEdge(j) : ya->GetBinUpEdge(ny));
    g.values.resize(static_cast<size_t>(nx) * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            g.values[static_cast<size_t>(j) * nx + i] = h->GetBinContent(i + 1, j + 1);
    return g;
}

// The histogram's own level count wins over the style's; the result is at least 1, so the colour
// scale has a level to work with.
int ContourCount(TH1* h)
{
    int n = h->GetContour();
    if (n <= 0)
        n = gStyle ? gStyle->GetNumberContours() : 20;
    return std::max(1, n);
}

// The style's format comes without its percent sign. A width in it, as in 6.4g, pads short numbers
// with blanks: 1.5 becomes three blanks and 1.5. They are removed because the box aligns the text
// itself.
std::string StatNumber(double v)
{
    std::string fmt = gStyle ? gStyle->GetStatFormat() : "6.4g";
    char buf[64];
    std::snprintf(buf, sizeof buf, ("%" + fmt).c_str(), v);
    std::string s(buf);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// The statistics box at the style's place; beside a colour bar it moves left of the bar
// instead of covering it.
void PaintStats(const PadView& view, TH1* h, bool beside_palette)
{
    if (!gStyle)
        return;
    int opt = gStyle->GetOptStat();
    if (opt == 0)
        return;
    // As in ROOT, a plain 1 (the default) stands for name, entries, mean and RMS.
    if (opt == 1)
        opt = 1111;
    struct Line {
        std::string name, value;
    };
    std::vector<Line> lines;
    // Reads decimal digit k of the option, counted from the right. 1111 therefore turns on digits
    // 0 to 3: name, entries, mean and RMS.
    auto digit = [&](int k) { return (opt / static_cast<int>(std::pow(10, k))) % 10; };
    const bool two = h->GetDimension() == 2;
    if (digit(0))
        lines.push_back({h->GetName(), ""});
    if (digit(1)) {
        double e = h->GetEntries();
        char buf[64];
        // Whole entry counts are written out in full instead of in exponent form; fractional or
        // very large ones get six significant digits.
        if (e == std::floor(e) && std::fabs(e) < 1e15)
            std::snprintf(buf, sizeof buf, "%.0f", e);
        else
            std::snprintf(buf, sizeof buf, "%.6g", e);
        lines.push_back({"Entries", buf});
    }
    if (digit(2)) {
        lines.push_back({two ? "Mean x" : "Mean", StatNumber(h->GetMean(1))});
        if (two)
            lines.push_back({"Mean y", StatNumber(h->GetMean(2))});
    }
    if (digit(3)) {
        lines.push_back({two ? "RMS x" : "RMS", StatNumber(h->GetRMS(1))});
        if (two)
            lines.push_back({"RMS y", StatNumber(h->GetRMS(2))});
    }
    // Bin 0 holds the underflow and bin nbins + 1 the overflow. A 2D histogram has a whole border
    // of such bins rather than one at each end, so these lines are for 1D only.
    if (!two && digit(4))
        lines.push_back({"Underflow", StatNumber(h->GetBinContent(0))});
    if (!two && digit(5))
        lines.push_back({"Overflow", StatNumber(h->GetBinContent(h->GetNbinsX() + 1))});
    if (digit(6))
        lines.push_back({"Integral", StatNumber(h->Integral())});
    if (lines.empty())
        return;

    cairo_t* cr = view.cr;
    double x2 = view.NX(gStyle->GetStatX()), ytop = view.NY(gStyle->GetStatY());
    if (beside_palette)
        x2 = std::min(x2, view.FX2());
    double bw = gStyle->GetStatW() * view.w;
    // The style's height is meant for four lines, and each line takes a quarter of it: two lines
    // make a box half as high, eight one twice as high.
    double bh = 0.25 * lines.size() * gStyle->GetStatH() * view.h;
    double x1 = x2 - bw;
    cairo_save(cr);
    int border = gStyle->GetStatBorderSize();
    // A border wider than 1 adds a shadow, shifted right and down by the border width. It is
    // painted first so that the box's own fill lies over it.
    if (border > 1) {
        SetSource(cr, ColorOf(1));
        cairo_rectangle(cr, x1 + border, ytop + border, bw, bh);
        cairo_fill(cr);
    }
    if (gStyle->GetStatStyle() != 0) {
        SetSource(cr, ColorOf(gStyle->GetStatColor()));
        cairo_rectangle(cr, x1, ytop, bw, bh);
        cairo_fill(cr);
    }
    if (border > 0) {
        SetStroke(cr, ColorOf(1), 1.0, {});
        cairo_rectangle(cr, x1, ytop, bw, bh);
        cairo_stroke(cr);
    }
    double row = bh / lines.size();
    TextStyle ts;
    ts.font = gStyle->GetStatFont();
    ts.color = ColorOf(gStyle->GetStatTextColor());
    ts.latex = false;
    ts.size = gStyle->GetStatFontSize() > 0 ? TextPixels(view, gStyle->GetStatFontSize(), ts.font) : 0.7 * row;
    // Shrink until the widest line fits.
    double margin = 0.05 * bw;
    // Each line is measured at the size left by the lines before it, so the size only goes down
    // and a single pass serves for all lines. Name and value share a row, hence the gap of half
    // the text size between them.
    for (const Line& l : lines) {
        double width = MeasureLatex(cr, l.name, ts).width + (l.value.empty() ? 0 : MeasureLatex(cr, l.value, ts).width + 0.5 * ts.size);
        if (width > bw - 2 * margin)
            ts.size *= (bw - 2 * margin) / width;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        double yc = ytop + (i + 0.5) * row;
        // The histogram's name is the first line and has no value. It is centred, and a rule
        // separates it from the rest when other lines follow. The alignment codes are ROOT's: 22
        // is centred, 12 left and 32 right, each centred vertically.
        if (lines[i].value.empty() && i == 0 && digit(0)) {
            ts.align = 22;
            DrawLatex(cr, 0.5 * (x1 + x2), yc, lines[i].name, ts);
            if (lines.size() > 1) {
                SetStroke(cr, ColorOf(1), 1.0, {});
                cairo_move_to(cr, x1, ytop + row);
                cairo_line_to(cr, x2, ytop + row);
                cairo_stroke(cr);
            }
            continue;
        }
        ts.align = 12;
        DrawLatex(cr, x1 + margin, yc, lines[i].name, ts);
        ts.align = 32;
        DrawLatex(cr, x2 - margin, yc, lines[i].value, ts);
    }
    cairo_restore(cr);
}

// Device y of a histogram value, kept near the frame so that paths stay well inside cairo's
// coordinate range.
double ClampY(const PadView& view, double v)
{
    double top = view.FYTop(), bottom = view.FYBottom();
    double d = view.YV(v);
    // On a log scale a value at or below 0 has no finite position. It is placed below the frame,
    // so an outline drops out of view there instead of breaking off. Device y grows downwards,
    // which is why top is the lower bound of the clamp.
    if (!std::isfinite(d))
        d = bottom + 10;
    return std::clamp(d, top - 10, bottom + 10);
}

// Device x of a bin edge. On a log scale an edge at or below 0 lies far to the left: it is kept
// just left of the frame, so that the visible part of a bin reaching across 0 is drawn.
double EdgeX(const PadView& view, double v)
{
    double d = view.XV(v);
    // Linear positions are returned unclamped; the limits below apply to a log x axis only.
    if (!view.pad->GetLogx())
        return d;
    double left = view.FX1(), right = view.FX2();
    if (!std::isfinite(d))
        d = left - 10;
    return std::clamp(d, left - 10, right + 10);
}

// Device x of a bin centre; on a log scale a centre at or below 0 is placed in the middle of the
// bin's visible part.
double CentreX(const PadView& view, const TAxis* xa, int i)
{
    double c = xa->GetBinCenter(i);
    // For a bin from -10 to 2 the centre is -4, which has no logarithm. The point goes halfway
    // between the position just left of the frame and the position of 2.
    if (view.pad->GetLogx() && c <= 0)
        return 0.5 * (EdgeX(view, xa->GetBinLowEdge(i)) + EdgeX(view, xa->GetBinUpEdge(i)));
    return EdgeX(view, c);
}

// Draws in layers: frame box, then the contents clipped to the frame, then title, grid, axes and
// statistics outside the clip. With SAME only the contents are drawn, over what is already there.
// An empty histogram still gets its frame and axes, but no line along zero.
void Paint1D(const PadView& view, TH1* h, const HistOptions& p)
{
    cairo_t* cr = view.cr;
    if (!p.same)
        PaintFrameBox(view);
    const TAxis* xa = h->GetXaxis();
    int first = xa->GetFirst(), last = xa->GetLast();
    if (!p.axis_only && !IsEmpty(h) && last >= first) {
        cairo_save(cr);
        ClipToFrame(view);
        const double base = view.FYBottom();
        if (p.errors) {
            if (ApplyLine(cr, *h)) {
                double errorx = gStyle ? gStyle->GetErrorX() : 0.5;
                // Half the length of an end cap, in device units: the cap runs from xc - end to xc
                // + end whatever the bin width.
                double end = 2.0 * (gStyle ? gStyle->GetEndErrorSize() : 2.0);
                for (int i = first; i <= last; ++i) {
                    double c = h->GetBinContent(i), e = h->GetBinError(i);
                    // A bin without content and error has nothing to show; without this skip a row
                    // of flat bars would lie along zero.
                    if (c == 0 && e == 0)
                        continue;
                    double xc = CentreX(view, xa, i);
                    // The horizontal bar reaches this far to each side of the centre. With an
                    // error x of 0.5 on a linear axis it spans the bin exactly, and with 0 it is
                    // left out.
                    double hw = errorx * (EdgeX(view, xa->GetBinUpEdge(i)) - EdgeX(view, xa->GetBinLowEdge(i)));
                    double yc = ClampY(view, c), ylo = ClampY(view, c - e), yhi = ClampY(view, c + e);
                    cairo_move_to(cr, xc, ylo);
                    cairo_line_to(cr, xc, yhi);
                    if (hw > 0) {
                        cairo_move_to(cr, xc - hw, yc);
                        cairo_line_to(cr, xc + hw, yc);
                    }
                    if (p.errors == 2) {
                        cairo_move_to(cr, xc - end, ylo);
                        cairo_line_to(cr, xc + end, ylo);
                        cairo_move_to(cr, xc - end, yhi);
                        cairo_line_to(cr, xc + end, yhi);
                    }
                }
                // The bars of all bins are gathered into one path and stroked once.
                cairo_stroke(cr);
            }
        }
        // The step outline is the default when no other style applies. HIST adds it next to
        // markers, lines or error bars that were asked for as well.
        const bool outline = !p.errors && !p.line && !p.curve && !p.markers;
        if (outline || p.hist) {
            // The step outline; "][" leaves out the first and last verticals.
            cairo_new_path(cr);
            double x0 = EdgeX(view, xa->GetBinLowEdge(first));
            if (p.bracket)
                cairo_move_to(cr, x0, ClampY(view, h->GetBinContent(first)));
            else
                cairo_move_to(cr, x0, base);
            for (int i = first; i <= last; ++i) {
                double yc = ClampY(view, h->GetBinContent(i));
                cairo_line_to(cr, EdgeX(view, xa->GetBinLowEdge(i)), yc);
                cairo_line_to(cr, EdgeX(view, xa->GetBinUpEdge(i)), yc);
            }
            if (!p.bracket)
                cairo_line_to(cr, EdgeX(view, xa->GetBinUpEdge(last)), base);
            if (h->GetFillStyle() != 0) {
                // Filling needs the shape closed along the base line, but the outline must not
                // show that closing edge. The open path is therefore copied first, put back after
                // the fill and then freed, since cairo leaves a copied path to the caller.
                cairo_path_t* path = cairo_copy_path(cr);
                cairo_line_to(cr, EdgeX(view, xa->GetBinUpEdge(last)), base);
                cairo_line_to(cr, x0, base);
                cairo_close_path(cr);
                if (ApplyFill(cr, *h))
                    cairo_fill(cr);
                cairo_new_path(cr);
                cairo_append_path(cr, path);
                cairo_path_destroy(path);
            }
            if (ApplyLine(cr, *h))
                cairo_stroke(cr);
            // Drops the path in case it was not stroked; otherwise it would become part of
            // whatever is drawn next.
            cairo_new_path(cr);
        }
        if (p.line || p.curve) {
            cairo_new_path(cr);
            for (int i = first; i <= last; ++i) {
                double px = CentreX(view, xa, i), py = ClampY(view, h->GetBinContent(i));
                if (i == first)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            if (ApplyLine(cr, *h))
                cairo_stroke(cr);
            cairo_new_path(cr);
        }
        if (p.markers || p.errors) {
            std::vector<double> mx, my;
            for (int i = first; i <= last; ++i) {
                double c = h->GetBinContent(i);
                // The same bins are skipped as for the error bars, so no marker stands without its
                // bar. With plain markers, bins of content 0 do get one.
                if (p.errors && c == 0 && h->GetBinError(i) == 0)
                    continue;
                mx.push_back(CentreX(view, xa, i));
                // Takes the unclamped position: a clamped one would lie just 10 units beyond the
                // frame, and a large marker there would reach into view.
                my.push_back(view.YV(c));
            }
            DrawMarkers(cr, h->GetMarkerStyle(), h->GetMarkerSize(), ColorOf(h->GetMarkerColor()), mx.data(),
                        my.data(), mx.size(), 1.0);
        }
        cairo_restore(cr);
    }
    if (!p.same) {
        // The title first, so that no axis label disappears under its box.
        if (!h->TestBit(TH1::kNoTitle))
            PaintTitle(view, h->GetTitle());
        PaintGrid(view, h->GetXaxis(), h->GetYaxis());
        PaintFrameAxes(view, h->GetXaxis(), h->GetYaxis());
        if (h->GetStats())
            PaintStats(view, h, false);
    }
}

// Draws LEGO bars or a SURF mesh together with their own box and axes, in place of the flat frame.
// Without a valid grid or a usable z range it returns before drawing anything.
void Paint3D(const PadView& view, TH1* h, const HistOptions& p)
{
    cairo_t* cr = view.cr;
    MapGrid grid = GridOf(h);
    // The grid serves just as a check of the bin edges here; bars and quads read the histogram
    // directly.
    if (!grid.Valid())
        return;
    const bool logz = view.pad->GetLogz() != 0;
    double zmin, zmax;
    if (!ZRange2D(h, logz, zmin, zmax))
        return;
    if (!logz && h->GetMinimumStored() == kUnset && zmin > 0)
        zmin = 0; // bars and surfaces stand on zero
    // Leaves 5% of headroom, measured after the minimum was moved to zero: contents 40 to 100 give
    // a z axis from 0 to 105. Stored limits are kept as they are, and so is a log range.
    if (!logz && h->GetMaximumStored() == kUnset)
        zmax += 0.05 * (zmax - zmin);
    const TAxis* xa = h->GetXaxis();
    const TAxis* ya = h->GetYaxis();
    double xmin, xmax, ymin, ymax;
    // The x and y axes of the 3D views are linear even if the pad is set to log x or log y; only
    // log z is passed on.
    XRange(xa, false, xmin, xmax);
    XRange(ya, false, ymin, ymax);
    View3D v3(xmin, xmax, ymin, ymax, zmin, zmax, logz, view.FX1(), view.FYTop(), view.FX2(), view.FYBottom(),
              view.pad->GetPhi(), view.pad->GetTheta());
    v3.PaintBackBox(cr, ColorOf(1), 1.0);
    Rgba line = ColorOf(h->GetLineColor());
    double lw = std::max(0.5, 0.5 * h->GetLineWidth());
    // A histogram without a fill gets opaque white faces rather than transparent ones, so what is
    // drawn later covers what lies behind it.
    Rgba fill = (h->GetFillStyle() != 0 && h->GetFillColor() != 0) ? ColorOf(h->GetFillColor()) : Rgba{1, 1, 1, 1};
    if (p.lego) {
        std::vector<Bar3D> bars;
        for (int j = ya->GetFirst(); j <= ya->GetLast(); ++j)
            for (int i = xa->GetFirst(); i <= xa->GetLast(); ++i)
                bars.push_back({xa->GetBinLowEdge(i), xa->GetBinUpEdge(i), ya->GetBinLowEdge(j), ya->GetBinUpEdge(j),
                                h->GetBinContent(i, j), fill});
        PaintBars(cr, v3, std::move(bars), line, lw);
    } else {
        // Each quad joins the centres of four neighbouring bins, so n by m shown bins give (n - 1)
        // by (m - 1) quads and the surface ends half a bin inside the box. An axis with a single
        // shown bin gives no surface.
        std::vector<Quad3D> quads;
        for (int j = ya->GetFirst(); j < ya->GetLast(); ++j)
            for (int i = xa->GetFirst(); i < xa->GetLast(); ++i) {
                Quad3D q;
                // The corners go round the quad: (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1).
                // Another order would make its edges cross.
                int ii[4] = {i, i + 1, i + 1, i}, jj[4] = {j, j, j + 1, j + 1};
                for (int k = 0; k < 4; ++k) {
                    q.x[k] = xa->GetBinCenter(ii[k]);
                    q.y[k] = ya->GetBinCenter(jj[k]);
                    q.z[k] = h->GetBinContent(ii[k], jj[k]);
                }
                q.fill = fill;
                quads.push_back(q);
            }
        PaintQuads(cr, v3, std::move(quads), line, lw);
    }
    if (!p.same) {
        // Turns the axis attributes into sizes for this pad: text sizes through TextPixels, the
        // label offset as a share of the pad's shorter side. The title offset is handed on
        // unscaled, and the tick length is fixed at 2% of that side.
        auto style = [&](const TAxis* a) {
            AxisStyle s;
            s.ndivisions = a->GetNdivisions();
            s.label_font = a->GetLabelFont();
            s.title_font = a->GetTitleFont();
            s.label_size = TextPixels(view, a->GetLabelSize(), s.label_font);
            s.title_size = TextPixels(view, a->GetTitleSize(), s.title_font);
            s.label_offset = a->GetLabelOffset() * view.MinSide();
            s.title_offset = a->GetTitleOffset();
            s.tick_length = 0.02 * view.MinSide();
            s.axis_color = ColorOf(a->GetAxisColor());
            s.label_color = ColorOf(a->GetLabelColor());
            s.title_color = ColorOf(a->GetTitleColor());
            return s;
        };
        v3.PaintAxes(cr, style(xa), style(ya), style(h->GetZaxis()), xa->GetTitle(), ya->GetTitle(),
                     h->GetZaxis()->GetTitle());
        if (!h->TestBit(TH1::kNoTitle))
            PaintTitle(view, h->GetTitle());
    }
}

void Paint2D(const PadView& view, TH1* h, const HistOptions& p)
{
    if (p.lego || p.surf) {
        Paint3D(view, h, p);
        return;
    }
    cairo_t* cr = view.cr;
    if (!p.same)
        PaintFrameBox(view);
    const bool logz = view.pad->GetLogz() != 0;
    double zmin = 0, zmax = 1;
    bool paintable = ZRange2D(h, logz, zmin, zmax);
    // Stays null when the z range cannot be shown, and the colour bar depends on it. It is set
    // before the grid is checked, so a map with bad edges, or one drawn with AXIS, can still show
    // its bar.
    std::unique_ptr<ColorScale> scale;
    if (paintable) {
        scale = std::make_unique<ColorScale>(CurrentPalette(), zmin, zmax, ContourCount(h), logz);
        MapGrid grid = GridOf(h);
        if (!grid.Valid()) {
            ::Error("THistPainter::Paint", "the bin edges of %s do not increase; the map is not drawn", h->GetName());
        } else if (!p.axis_only) {
            MapOptions options;
            // Cells are the mode for COL and also when no map style was named.
            options.mode = p.cont ? MapMode::Bands : MapMode::Cells;
            // Zero cells are left out when the scale starts at 0 or above, where they mean no
            // content. With a negative minimum, zero is a value like any other and is drawn.
            options.skip_zero = zmin >= 0 || logz;
            cairo_save(cr);
            ClipToFrame(view);
            PaintMap(cr, grid, *scale, view.XMap(), view.YMap(), options);
            cairo_restore(cr);
        }
    }
    if (!p.same) {
        if (!h->TestBit(TH1::kNoTitle))
            PaintTitle(view, h->GetTitle());
        PaintGrid(view, h->GetXaxis(), h->GetYaxis());
        PaintFrameAxes(view, h->GetXaxis(), h->GetYaxis());
    }
    // The colour bar is drawn with SAME too, if Z was given. The statistics box comes after it and
    // is told whether a bar is really there, so that it moves aside only then.
    if (p.z && scale)
        PaintPalette(view, *scale, h->GetZaxis());
    if (!p.same && h->GetStats())
        PaintStats(view, h, p.z && scale);
}

} // namespace

// Gives the axis ranges for a histogram that sets up its own frame, as plain values even on log
// scales. It returns false for SAME and for more than two dimensions, and then leaves the four
// outputs untouched. In 1D the y range comes from the contents, in 2D from the y axis.
bool HistogramFrame(TH1* h, const std::string& option, const TPad* pad, double& xmin, double& ymin, double& xmax,
                    double& ymax)
{
    HistOptions p = ParseHistOptions(option, h);
    if (p.same || h->GetDimension() > 2)
        return false;
    // A histogram with an automatic range gets its axes from its buffered entries first.
    h->BufferEmpty(0);
    LogSafeRange(h, h->GetXaxis(), "x", pad->GetLogx() != 0, xmin, xmax);
    if (h->GetDimension() == 1)
        YRange1D(h, p, pad->GetLogy() != 0, ymin, ymax);
    else
        LogSafeRange(h, h->GetYaxis(), "y", pad->GetLogy() != 0, ymin, ymax);
    return true;
}

void PaintHistogram(const PadView& view, TH1* h, const std::string& option)
{
    // Needed here as well, because HistogramFrame returns before its own call when SAME is given.
    // Buffered entries have to be in the bins before contents and ranges are read.
    h->BufferEmpty(0);
    HistOptions p = ParseHistOptions(option, h);
    // Histograms of other dimensions are passed over without drawing.
    if (h->GetDimension() == 1)
        Paint1D(view, h, p);
    else if (h->GetDimension() == 2)
        Paint2D(view, h, p);
}

} // namespace Painting
