// Graph and function painters: TGraph with "A" (its own frame and axes), "L", "P", "C";
// TF1 sampled at Npx points; TF2 as a surface ("SURF", "LEGO") or a filled-contour map.
#include "PadView.h"

#include "Painting/MapImage.h"
#include "Painting/Strokes.h"
#include "Painting/View3D.h"

#include "TAxis.h"
#include "TF1.h"
#include "TF2.h"
#include "TGraph.h"
#include "TH1.h"
#include "TStyle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Painting {

namespace {

// Paints graphs and functions of one or two variables on a pad, and works out the axis ranges they
// ask for. GraphFrame and FunctionFrame only compute ranges; the paint functions map through the
// pad's current range, so that has to be set before they run. Graphs and sampled one-dimensional
// functions share PaintPoints, while a TF2 is sampled into a grid and drawn as bars, a surface or
// a colour map. The constant below marks a minimum or maximum that has not been set.
const double kUnset = -1111.0;

struct GraphOptions {
    bool same = false, axes = false, line = false, markers = false, curve = false, fill = false;
};

// Letters are searched for anywhere in the string, so SAME has to be taken out first or its A
// would ask for axes. "same p" gives same and markers; "A" alone names no drawing style and so
// falls back to a line.
GraphOptions ParseGraphOptions(const std::string& option)
{
    std::string o = UpperOption(option);
    GraphOptions p;
    p.same = Take(o, "SAME");
    p.axes = o.find('A') != std::string::npos;
    p.line = o.find('L') != std::string::npos;
    p.markers = o.find('P') != std::string::npos || o.find('*') != std::string::npos;
    p.curve = o.find('C') != std::string::npos;
    p.fill = o.find('F') != std::string::npos;
    if (!p.line && !p.markers && !p.curve && !p.fill)
        p.line = true;
    return p;
}

// Device polyline of the points, clipped by the caller to the frame; points that cannot be
// placed (non-positive on a log axis) break the line.
void PolylinePath(const PadView& view, const double* x, const double* y, int n)
{
    cairo_t* cr = view.cr;
    cairo_new_path(cr);
    bool pen = false;
    for (int i = 0; i < n; ++i) {
        bool ok = std::isfinite(x[i]) && std::isfinite(y[i]) && (!view.pad->GetLogx() || x[i] > 0) &&
                  (!view.pad->GetLogy() || y[i] > 0);
        // Lifting the pen makes the next good point start a new stretch instead of joining across
        // the gap. On a log y axis the values 1, 0, 5, 7 give a lone start at 1 and one segment
        // from 5 to 7.
        if (!ok) {
            pen = false;
            continue;
        }
        double px = view.XV(x[i]), py = view.YV(y[i]);
        if (pen)
            cairo_line_to(cr, px, py);
        else
            cairo_move_to(cr, px, py);
        pen = true;
    }
}

void PaintPoints(const PadView& view, const double* x, const double* y, int n, const TAttLine& line,
                 const TAttFill& fill, const TAttMarker& marker, bool draw_line, bool draw_markers, bool draw_fill)
{
    cairo_t* cr = view.cr;
    cairo_save(cr);
    if (view.pad->HasFrame())
        ClipToFrame(view);
    if (draw_fill) {
        PolylinePath(view, x, y, n);
        cairo_close_path(cr);
        if (ApplyFill(cr, fill))
            cairo_fill(cr);
        // cairo_fill clears the path itself, but when ApplyFill returns false the path is still
        // there. It is dropped by hand because cairo_restore does not bring back or clear a path.
        cairo_new_path(cr);
    }
    if (draw_line && n > 1) {
        PolylinePath(view, x, y, n);
        if (ApplyLine(cr, line))
            cairo_stroke(cr);
        cairo_new_path(cr);
    }
    if (draw_markers) {
        // Points that a log axis cannot place are left out, so the marker count comes from these
        // arrays and not from n.
        std::vector<double> mx, my;
        mx.reserve(n);
        my.reserve(n);
        for (int i = 0; i < n; ++i) {
            if ((view.pad->GetLogx() && x[i] <= 0) || (view.pad->GetLogy() && y[i] <= 0))
                continue;
            mx.push_back(view.XV(x[i]));
            my.push_back(view.YV(y[i]));
        }
        DrawMarkers(cr, marker.GetMarkerStyle(), marker.GetMarkerSize(), ColorOf(marker.GetMarkerColor()),
                    mx.data(), my.data(), mx.size(), 1.0);
    }
    cairo_restore(cr);
}

// Axes of a frame that has no histogram of its own: the style's axis settings.
struct StyleAxes {
    TAxis x, y;
    StyleAxes()
    {
        // Without a style both axes keep the settings their constructor gave them.
        if (!gStyle)
            return;
        for (auto* a : {&x, &y}) {
            const char* name = a == &x ? "x" : "y";
            a->SetNdivisions(gStyle->GetNdivisions(name));
            a->SetAxisColor(gStyle->GetAxisColor(name));
            a->SetLabelColor(gStyle->GetLabelColor(name));
            a->SetLabelFont(gStyle->GetLabelFont(name));
            a->SetLabelOffset(gStyle->GetLabelOffset(name));
            a->SetLabelSize(gStyle->GetLabelSize(name));
            a->SetTitleColor(gStyle->GetTitleColor(name));
            a->SetTitleFont(gStyle->GetTitleFont(name));
            a->SetTitleOffset(gStyle->GetTitleOffset(name));
            a->SetTitleSize(gStyle->GetTitleSize(name));
            a->SetTickLength(gStyle->GetTickLength(name));
        }
    }
};

// A range with ROOT's 5 percent margins; a non-negative range stays non-negative.
void PadRange(double lo, double hi, bool has_min, bool has_max, bool log, double& out_lo, double& out_hi)
{
    if (log) {
        // Log margins are factors, not differences: 2 to 50 becomes 1 to 100. The upper end is
        // repaired first because a bad lower end is then derived from it, three decades below.
        out_lo = has_min ? lo : (lo > 0 ? 0.5 * lo : 1e-3 * std::max(hi, 1e-300));
        out_hi = has_max ? hi : 2 * hi;
        if (!(out_hi > 0))
            out_hi = 1;
        if (!(out_lo > 0) || out_lo >= out_hi)
            out_lo = 1e-3 * out_hi;
        return;
    }
    double d = 0.05 * (hi - lo);
    // A lower margin that would cross zero stops there: 1 to 101 has d = 5 and becomes 0 to 106,
    // while 50 to 100 becomes 47.5 to 102.5. A constant function at 3 has no width and gets 2 to 4
    // from the check below.
    out_lo = has_min ? lo : ((lo >= 0 && lo - d <= 0) ? 0 : lo - d);
    out_hi = has_max ? hi : hi + d;
    if (!(out_hi > out_lo)) {
        out_lo -= 1;
        out_hi += 1;
    }
}

void FunctionSamples(TF1* f, bool logx, std::vector<double>& x, std::vector<double>& y)
{
    int n = std::max(2, f->GetNpx());
    double a = f->GetXmin(), b = f->GetXmax();
    // Even steps in the logarithm keep the curve smooth on a log axis, but need both ends
    // positive; otherwise the steps are linear. From 1 to 100 with n = 2 the samples are 1, 10 and
    // 100, since n intervals have n + 1 ends.
    bool log = logx && a > 0 && b > 0;
    x.resize(n + 1);
    y.resize(n + 1);
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        x[i] = log ? std::pow(10.0, std::log10(a) + t * (std::log10(b) - std::log10(a))) : a + t * (b - a);
        y[i] = f->Eval(x[i]);
    }
}

MapGrid SampleF2(TF2* f, double& zlo, double& zhi)
{
    int nx = std::max(2, f->GetNpx()), ny = std::max(2, f->GetNpy());
    MapGrid g;
    double x1 = f->GetXmin(), x2 = f->GetXmax(), y1 = f->GetYmin(), y2 = f->GetYmax();
    for (int i = 0; i <= nx; ++i)
        g.xedges.push_back(x1 + (x2 - x1) * i / nx);
    for (int j = 0; j <= ny; ++j)
        g.yedges.push_back(y1 + (y2 - y1) * j / ny);
    // Values belong to cell centres, so there is one fewer per direction than edges, stored row by
    // row with x running fastest. Non-finite values stay in the grid but do not touch the z range.
    g.values.resize(static_cast<size_t>(nx) * ny);
    zlo = std::numeric_limits<double>::infinity();
    zhi = -zlo;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            double v = f->Eval(0.5 * (g.xedges[i] + g.xedges[i + 1]), 0.5 * (g.yedges[j] + g.yedges[j + 1]));
            g.values[static_cast<size_t>(j) * nx + i] = v;
            if (std::isfinite(v)) {
                zlo = std::min(zlo, v);
                zhi = std::max(zhi, v);
            }
        }
    if (!std::isfinite(zlo)) {
        zlo = 0;
        zhi = 1;
    }
    return g;
}

void PaintF2(const PadView& view, TF2* f, const std::string& option)
{
    cairo_t* cr = view.cr;
    std::string o = UpperOption(option);
    const bool same = Take(o, "SAME");
    const bool lego = Take(o, "LEGO");
    const bool surf = Take(o, "SURF");
    double zlo, zhi;
    MapGrid grid = SampleF2(f, zlo, zhi);
    if (f->GetMinimumStored() != kUnset)
        zlo = f->GetMinimumStored();
    if (f->GetMaximumStored() != kUnset)
        zhi = f->GetMaximumStored();
    if (!(zhi > zlo))
        zhi = zlo + 1;
    // Log z needs a positive top. A non-positive bottom is then moved to a thousandth of the top,
    // but no higher than 1: a top of 50 gives 0.05, a top of 5000 gives 1.
    const bool logz = view.pad->GetLogz() != 0 && zhi > 0;
    if (logz && zlo <= 0)
        zlo = std::min(1.0, 0.001 * zhi);
    StyleAxes axes;
    if (lego || surf) {
        View3D v3(f->GetXmin(), f->GetXmax(), f->GetYmin(), f->GetYmax(), zlo, zhi, logz, view.FX1(), view.FYTop(),
                  view.FX2(), view.FYBottom(), view.pad->GetPhi(), view.pad->GetTheta());
        v3.PaintBackBox(cr, ColorOf(1), 1.0);
        Rgba line = ColorOf(f->GetLineColor());
        double lw = std::max(0.5, 0.5 * f->GetLineWidth());
        // A hollow or colour 0 function gets opaque white faces.
        Rgba fill = (f->GetFillStyle() != 0 && f->GetFillColor() != 0) ? ColorOf(f->GetFillColor()) : Rgba{1, 1, 1, 1};
        const size_t nx = grid.Nx(), ny = grid.Ny();
        auto cx = [&](size_t i) { return 0.5 * (grid.xedges[i] + grid.xedges[i + 1]); };
        auto cy = [&](size_t j) { return 0.5 * (grid.yedges[j] + grid.yedges[j + 1]); };
        if (lego) {
            std::vector<Bar3D> bars;
            for (size_t j = 0; j < ny; ++j)
                for (size_t i = 0; i < nx; ++i)
                    bars.push_back({grid.xedges[i], grid.xedges[i + 1], grid.yedges[j], grid.yedges[j + 1],
                                    grid.At(i, j), fill});
            PaintBars(cr, v3, std::move(bars), line, lw);
        } else {
            std::vector<Quad3D> quads;
            // The surface joins cell centres, so it has one quad fewer than cells in each
            // direction and ends half a cell inside the range; 30 by 30 cells give 29 by 29 quads.
            for (size_t j = 0; j + 1 < ny; ++j)
                for (size_t i = 0; i + 1 < nx; ++i) {
                    Quad3D q;
                    // The corners go round the quad in order; swapping two would make its outline
                    // cross itself.
                    size_t ii[4] = {i, i + 1, i + 1, i}, jj[4] = {j, j, j + 1, j + 1};
                    for (int k = 0; k < 4; ++k) {
                        q.x[k] = cx(ii[k]);
                        q.y[k] = cy(jj[k]);
                        q.z[k] = grid.At(ii[k], jj[k]);
                    }
                    q.fill = fill;
                    quads.push_back(q);
                }
            PaintQuads(cr, v3, std::move(quads), line, lw);
        }
        if (!same) {
            auto style = [&](const TAxis& a) {
                AxisStyle s;
                s.ndivisions = a.GetNdivisions();
                s.label_font = a.GetLabelFont();
                s.title_font = a.GetTitleFont();
                s.label_size = TextPixels(view, a.GetLabelSize(), s.label_font);
                s.title_size = TextPixels(view, a.GetTitleSize(), s.title_font);
                s.label_offset = a.GetLabelOffset() * view.MinSide();
                s.tick_length = 0.02 * view.MinSide();
                return s;
            };
            v3.PaintAxes(cr, style(axes.x), style(axes.y), style(axes.y), "", "", "");
            PaintTitle(view, f->GetTitle());
        }
        return;
    }
    // The frame box goes under the map and the axes over it, so the map cannot cover the ticks.
    // The clip is confined to the map, because the title and the colour bar lie outside the frame.
    if (!same)
        PaintFrameBox(view);
    ColorScale scale(CurrentPalette(), zlo, zhi, gStyle ? gStyle->GetNumberContours() : 20, logz);
    MapOptions options;
    options.mode = o.find("COL") != std::string::npos ? MapMode::Cells : MapMode::Bands;
    cairo_save(cr);
    ClipToFrame(view);
    PaintMap(cr, grid, scale, view.XMap(), view.YMap(), options);
    cairo_restore(cr);
    if (!same) {
        PaintTitle(view, f->GetTitle());
        PaintFrameAxes(view, &axes.x, &axes.y);
    }
    if (o.find('Z') != std::string::npos)
        PaintPalette(view, scale, nullptr);
}

} // namespace

bool GraphFrame(TGraph* g, const std::string& option, const TPad* pad, double& xmin, double& ymin, double& xmax,
                double& ymax)
{
    GraphOptions p = ParseGraphOptions(option);
    if (!p.axes || g->GetN() <= 0)
        return false;
    double rwxmin, rwymin, rwxmax, rwymax;
    g->ComputeRange(rwxmin, rwymin, rwxmax, rwymax);
    // A single point at x = 3 is widened to 3 to 4, which the margins turn into 2.9 to 4.1.
    if (rwxmin == rwxmax)
        rwxmax += 1.;
    if (rwymin == rwymax)
        rwymax += 1.;
    double dx = 0.1 * (rwxmax - rwxmin), dy = 0.1 * (rwymax - rwymin);
    xmin = rwxmin - dx;
    xmax = rwxmax + dx;
    ymin = rwymin - dy;
    ymax = rwymax + dy;
    // A fixed limit replaces the data limit as well, so that the zero clamp below respects it.
    // With a minimum of -5 on positive data, changing ymin alone would have it pulled back to 0.
    if (g->GetMinimum() != kUnset)
        rwymin = ymin = g->GetMinimum();
    if (g->GetMaximum() != kUnset)
        rwymax = ymax = g->GetMaximum();
    // A margin should not push non-negative data below zero: 0 to 10 starts at 0, not -1. On a log
    // axis 1 to 100 starts at 0.9, as zero has no place there.
    if (xmin < 0 && rwxmin >= 0)
        xmin = pad->GetLogx() ? 0.9 * rwxmin : 0;
    if (xmax > 0 && rwxmax <= 0)
        xmax = 0;
    if (ymin < 0 && rwymin >= 0)
        ymin = pad->GetLogy() ? 0.9 * rwymin : 0;
    if (ymax > 0 && rwymax <= 0)
        ymax = 0;
    if (pad->GetLogx() && xmin <= 0)
        xmin = xmax > 0 ? 1e-3 * xmax : 1e-3;
    if (pad->GetLogy() && ymin <= 0)
        ymin = ymax > 0 ? 1e-3 * ymax : 1e-3;
    if (!(xmax > xmin))
        xmax = xmin + 1;
    if (!(ymax > ymin))
        ymax = ymin + 1;
    return true;
}

void PaintGraph(const PadView& view, TGraph* g, const std::string& option)
{
    GraphOptions p = ParseGraphOptions(option);
    if (p.axes)
        PaintFrameBox(view);
    // The graph is passed three times, as its own line, fill and marker attributes. "C" is drawn
    // with the same straight segments as "L".
    PaintPoints(view, g->GetX(), g->GetY(), g->GetN(), *g, *g, *g, p.line || p.curve, p.markers, p.fill);
    if (p.axes) {
        const TAxis* xa = g->GetXaxis();
        const TAxis* ya = g->GetYaxis();
        StyleAxes fallback;
        PaintTitle(view, g->GetTitle());
        PaintGrid(view, xa ? xa : &fallback.x, ya ? ya : &fallback.y);
        PaintFrameAxes(view, xa ? xa : &fallback.x, ya ? ya : &fallback.y);
    }
}

bool FunctionFrame(TF1* f, const std::string& option, const TPad* pad, double& xmin, double& ymin, double& xmax,
                   double& ymax)
{
    std::string o = UpperOption(option);
    if (Take(o, "SAME"))
        return false;
    // This test has to come first because a TF2 is also a TF1. Its frame is its x and y domain,
    // not its values, so nothing is sampled.
    if (auto* f2 = dynamic_cast<TF2*>(f)) {
        xmin = f2->GetXmin();
        xmax = f2->GetXmax();
        ymin = f2->GetYmin();
        ymax = f2->GetYmax();
        if (!(xmax > xmin))
            xmax = xmin + 1;
        if (!(ymax > ymin))
            ymax = ymin + 1;
        return true;
    }
    std::vector<double> x, y;
    // PaintFunction samples with the same arguments, so the range is found from the very points
    // that get drawn.
    FunctionSamples(f, pad->GetLogx() != 0, x, y);
    xmin = f->GetXmin();
    xmax = f->GetXmax();
    if (!(xmax > xmin))
        xmax = xmin + 1;
    const bool logy = pad->GetLogy() != 0;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (double v : y)
        if (std::isfinite(v) && (!logy || v > 0)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (!std::isfinite(lo)) {
        lo = logy ? 0.1 : 0;
        hi = 1;
    }
    bool has_min = f->GetMinimumStored() != kUnset, has_max = f->GetMaximumStored() != kUnset;
    if (has_min)
        lo = f->GetMinimumStored();
    if (has_max)
        hi = f->GetMaximumStored();
    PadRange(lo, hi, has_min, has_max, logy, ymin, ymax);
    return true;
}

void PaintFunction(const PadView& view, TF1* f, const std::string& option)
{
    if (auto* f2 = dynamic_cast<TF2*>(f)) {
        PaintF2(view, f2, option);
        return;
    }
    GraphOptions p = ParseGraphOptions(option);
    std::vector<double> x, y;
    FunctionSamples(f, view.pad->GetLogx() != 0, x, y);
    if (!p.same)
        PaintFrameBox(view);
    // The count is one more than the number of intervals, as both ends are sampled.
    PaintPoints(view, x.data(), y.data(), static_cast<int>(x.size()), *f, *f, *f, p.line || p.curve, p.markers, false);
    if (!p.same) {
        StyleAxes axes;
        PaintTitle(view, f->GetTitle());
        PaintGrid(view, &axes.x, &axes.y);
        PaintFrameAxes(view, &axes.x, &axes.y);
    }
}

} // namespace Painting
