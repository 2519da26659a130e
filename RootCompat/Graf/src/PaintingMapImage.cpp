/*
 * Paints a two-dimensional grid of values as a colour map on a cairo context, by filling an ARGB
 * image in memory and stretching it over the axis frame. PaintMap checks the grid, then hands it
 * to PaintCells, which gives each bin one flat colour, or to PaintBands, which interpolates
 * between bin centres and colours the result by contour level. Both turn values into colours
 * through the ColorScale and positions through the two AxisMap objects, and both end in
 * PaintImage, which clips to the frame. The helpers rely on the grid check having passed, since
 * they index edges and divide by widths without testing them again.
 */
#include "Painting/MapImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace Painting {

// The size tests come first because the loops and the painters index edges and values by these
// counts. Edges must rise strictly, which the binary search in BinOf and the divisions by bin
// width or centre distance depend on.
bool MapGrid::Valid() const
{
    if (xedges.size() < 2 || yedges.size() < 2 || values.size() != Nx() * Ny())
        return false;
    // The negated comparison also rejects NaN edges, for which a plain "<=" test would be false
    // and let them through.
    for (size_t i = 1; i < xedges.size(); ++i)
        if (!(xedges[i] > xedges[i - 1]))
            return false;
    for (size_t i = 1; i < yedges.size(); ++i)
        if (!(yedges[i] > yedges[i - 1]))
            return false;
    return true;
}

namespace {

// Lets SurfacePtr release the surface on every return path, including the early ones after a
// failed creation: cairo then returns an error surface rather than null.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Compares each bin width with the mean width, allowing a relative difference of one millionth for
// rounding. Edges 0, 1, 2, 4 have a mean of 4/3, so the first bin already fails. Needs at least
// two rising edges.
bool Uniform(const std::vector<double>& edges)
{
    double w = (edges.back() - edges.front()) / (edges.size() - 1);
    for (size_t i = 1; i < edges.size(); ++i)
        if (std::fabs(edges[i] - edges[i - 1] - w) > 1e-6 * w)
            return false;
    return true;
}

// Device rectangle of the frame, left/top first.
struct Rect {
    double x1, y1, x2, y2;
};

// An axis may run either way in device space, so the two ends are sorted here and callers can rely
// on x1 <= x2 and y1 <= y2.
Rect FrameRect(const AxisMap& xmap, const AxisMap& ymap)
{
    return {std::min(xmap.D1(), xmap.D2()), std::min(ymap.D1(), ymap.D2()),
            std::max(xmap.D1(), xmap.D2()), std::max(ymap.D1(), ymap.D2())};
}

// Paints image over the device rectangle r, clipped to the frame; pixels are shown as
// sharp squares unless `smooth` asks the viewer to interpolate between them.
void PaintImage(cairo_t* cr, cairo_surface_t* image, const Rect& r, const Rect& frame, bool smooth = false)
{
    int w = cairo_image_surface_get_width(image);
    int h = cairo_image_surface_get_height(image);
    // The negated comparisons also turn away NaN corners, and an empty rectangle would give a zero
    // scale, which cairo treats as an invalid matrix.
    if (w <= 0 || h <= 0 || !(r.x2 > r.x1) || !(r.y2 > r.y1))
        return;
    cairo_save(cr);
    // A path left over on the context would otherwise become part of the clip region.
    cairo_new_path(cr);
    cairo_rectangle(cr, frame.x1, frame.y1, frame.x2 - frame.x1, frame.y2 - frame.y1);
    cairo_clip(cr);
    // After these two steps one user unit is one image pixel: 10 pixels over a rectangle 200 wide
    // give a factor of 20. The translation must come first so that its offset is not scaled.
    cairo_translate(cr, r.x1, r.y1);
    cairo_scale(cr, (r.x2 - r.x1) / w, (r.y2 - r.y1) / h);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Repeats the border pixels beyond the image, so that interpolation at the rim does not fade
    // into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Index of the bin of `edges` holding v, or -1 outside.
long BinOf(const std::vector<double>& edges, double v)
{
    // Bins are half-open: a value on the last edge is outside, and so is NaN, because both tests
    // are negated.
    if (!(v >= edges.front()) || !(v < edges.back()))
        return -1;
    // Finds the first edge greater than v; the bin starts one edge earlier. With edges 0, 1, 2 and
    // v = 1 that is edge 2, hence bin 1.
    auto it = std::upper_bound(edges.begin(), edges.end(), v);
    return static_cast<long>(it - edges.begin()) - 1;
}

// Converts the palette once per map, so that the pixel loops only look up finished values.
std::vector<uint32_t> ColorTable(const ColorScale& scale)
{
    std::vector<uint32_t> table(scale.NumberOfColors());
    for (int i = 0; i < scale.NumberOfColors(); ++i)
        table[i] = PremultipliedArgb(scale.Color(i));
    return table;
}

// A pixel of 0 is fully transparent and leaves the background visible. It is used for skipped
// zeros and for values to which the scale gives no colour (a negative index).
uint32_t CellPixel(const MapGrid& grid, const ColorScale& scale, const std::vector<uint32_t>& colors,
                   const MapOptions& options, size_t ix, size_t iy)
{
    double z = grid.At(ix, iy);
    if (options.skip_zero && z == 0.0)
        return 0u;
    int c = scale.CellColorIndex(z);
    return c < 0 ? 0u : colors[c];
}

bool PaintCells(cairo_t* cr, const MapGrid& grid, const ColorScale& scale, const AxisMap& xmap,
                const AxisMap& ymap, const MapOptions& options)
{
    const Rect frame = FrameRect(xmap, ymap);
    const std::vector<uint32_t> colors = ColorTable(scale);
    const size_t nx = grid.Nx(), ny = grid.Ny();

    // One pixel per bin is exact only when all bins have the same width on linear axes, because
    // the stretching in PaintImage is linear.
    if (!xmap.IsLog() && !ymap.IsLog() && Uniform(grid.xedges) && Uniform(grid.yedges)) {
        // One image pixel per bin, stretched over the bins' rectangle.
        SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(nx),
                                                    static_cast<int>(ny)));
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
            return false;
        // Cairo requires a flush before its pixel memory is touched directly and
        // cairo_surface_mark_dirty afterwards; without them it may work from stale contents.
        cairo_surface_flush(image.get());
        unsigned char* data = cairo_image_surface_get_data(image.get());
        int stride = cairo_image_surface_get_stride(image.get());
        for (size_t row = 0; row < ny; ++row) {
            // The stride counts bytes and may include padding, so it is added before the cast to
            // 32-bit pixels.
            auto* line = reinterpret_cast<uint32_t*>(data + row * stride);
            // Image rows run downwards from the top, so the last y bin goes into row 0: with ny =
            // 3, rows 0, 1, 2 read bins 2, 1, 0.
            size_t iy = ny - 1 - row;
            for (size_t ix = 0; ix < nx; ++ix)
                line[ix] = CellPixel(grid, scale, colors, options, ix, iy);
        }
        cairo_surface_mark_dirty(image.get());
        // The bins' full range may reach past the frame when the axes show only part of it; the
        // clip in PaintImage cuts off the excess.
        double xa = xmap.ToDevice(grid.xedges.front()), xb = xmap.ToDevice(grid.xedges.back());
        double ya = ymap.ToDevice(grid.yedges.front()), yb = ymap.ToDevice(grid.yedges.back());
        PaintImage(cr, image.get(), {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)},
                   frame);
        return true;
    }

    // Variable bins or log axes: resample at the device resolution over the frame.
    double dpp = options.device_per_pixel > 0 ? options.device_per_pixel : 1.0;
    // A frame 300.2 wide at 0.5 per pixel gives ceil(600.4) = 601 columns. std::clamp needs
    // ordered bounds, so max_pixels must be at least 1.
    int w = std::clamp(static_cast<int>(std::ceil((frame.x2 - frame.x1) / dpp)), 1, options.max_pixels);
    int h = std::clamp(static_cast<int>(std::ceil((frame.y2 - frame.y1) / dpp)), 1, options.max_pixels);
    // The bin of a pixel depends on its column and row separately, so w + h axis inversions and
    // searches serve all w * h pixels. Each is taken at the pixel's centre, hence the 0.5.
    std::vector<long> col(w), row(h);
    for (int i = 0; i < w; ++i)
        col[i] = BinOf(grid.xedges, xmap.ToValue(frame.x1 + (i + 0.5) * (frame.x2 - frame.x1) / w));
    for (int j = 0; j < h; ++j)
        row[j] = BinOf(grid.yedges, ymap.ToValue(frame.y1 + (j + 0.5) * (frame.y2 - frame.y1) / h));
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    int stride = cairo_image_surface_get_stride(image.get());
    for (int j = 0; j < h; ++j) {
        auto* line = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = 0; i < w; ++i)
            line[i] = (col[i] < 0 || row[j] < 0) ? 0u
                                                 : CellPixel(grid, scale, colors, options,
                                                             static_cast<size_t>(col[i]),
                                                             static_cast<size_t>(row[j]));
    }
    cairo_surface_mark_dirty(image.get());
    PaintImage(cr, image.get(), frame, frame);
    return true;
}

// Position of a device coordinate between the bin centres: cell index and fraction.
struct Stop {
    long cell;     // -1 outside the centres' span
    // Runs from 0 at the centre of `cell` to 1 at the next centre.
    double t;
};

// Samples n pixel centres between d0 and d1 and locates each among the bin centres. Needs at least
// two centres, which PaintMap ensures before choosing the bands.
std::vector<Stop> CentreStops(const std::vector<double>& centres, const AxisMap& map, double d0,
                              double d1, int n)
{
    std::vector<Stop> stops(n);
    for (int i = 0; i < n; ++i) {
        double v = map.ToValue(d0 + (i + 0.5) * (d1 - d0) / n);
        if (!(v >= centres.front()) || !(v <= centres.back())) {
            stops[i] = {-1, 0.0};
            continue;
        }
        auto it = std::upper_bound(centres.begin(), centres.end(), v);
        // The upper limit leaves room for centre c + 1. With centres 0.5, 1.5, 2.5, the value 2
        // gives cell 1 and t = 0.5, and 2.5 itself gives cell 1 and t = 1 rather than a cell past
        // the end.
        long c = std::clamp(static_cast<long>(it - centres.begin()) - 1, 0L,
                            static_cast<long>(centres.size()) - 2);
        stops[i] = {c, (v - centres[c]) / (centres[c + 1] - centres[c])};
    }
    return stops;
}

bool PaintBands(cairo_t* cr, const MapGrid& grid, const ColorScale& scale, const AxisMap& xmap,
                const AxisMap& ymap, const MapOptions& options)
{
    const size_t nx = grid.Nx(), ny = grid.Ny();
    std::vector<double> cx(nx), cy(ny);
    for (size_t i = 0; i < nx; ++i)
        cx[i] = 0.5 * (grid.xedges[i] + grid.xedges[i + 1]);
    for (size_t j = 0; j < ny; ++j)
        cy[j] = 0.5 * (grid.yedges[j] + grid.yedges[j + 1]);

    const Rect frame = FrameRect(xmap, ymap);
    // The surface spans centre to centre; only the part inside the frame is rendered.
    double xa = std::clamp(xmap.ToDevice(cx.front()), frame.x1, frame.x2);
    double xb = std::clamp(xmap.ToDevice(cx.back()), frame.x1, frame.x2);
    double ya = std::clamp(ymap.ToDevice(cy.front()), frame.y1, frame.y2);
    double yb = std::clamp(ymap.ToDevice(cy.back()), frame.y1, frame.y2);
    Rect r{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
    // Nothing of the surface lies within the frame, which counts as success and not as a failure
    // to paint.
    if (!(r.x2 > r.x1) || !(r.y2 > r.y1))
        return true;
    double dpp = options.device_per_pixel > 0 ? options.device_per_pixel : 1.0;
    int w = std::clamp(static_cast<int>(std::ceil((r.x2 - r.x1) / dpp)), 2, options.max_pixels);
    int h = std::clamp(static_cast<int>(std::ceil((r.y2 - r.y1) / dpp)), 2, options.max_pixels);
    // Any target other than an image surface is treated as vector output. There the resolution may
    // be capped by bin count, which keeps the embedded image small: 10 bins at 4 pixels each allow
    // at most 40 columns.
    const bool vector = cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE;
    if (vector && options.vector_pixels_per_bin > 0) {
        w = std::max(2, std::min<int>(w, options.vector_pixels_per_bin * static_cast<int>(nx)));
        h = std::max(2, std::min<int>(h, options.vector_pixels_per_bin * static_cast<int>(ny)));
    }
    std::vector<Stop> sx = CentreStops(cx, xmap, r.x1, r.x2, w);
    std::vector<Stop> sy = CentreStops(cy, ymap, r.y1, r.y2, h);

    // Values in scale units, clamped into the scale: the surface is painted everywhere, with
    // values below the range (and non-positive ones on a log scale) in the lowest colour.
    const double smin = scale.Scaled(scale.Zmin()), smax = scale.Scaled(scale.Zmax());
    std::vector<double> s(nx * ny);
    // Clamping has to precede interpolation, since a minus infinity from the log scale would turn
    // the blends below into NaN. NaN is replaced separately because std::clamp would pass it
    // through.
    for (size_t k = 0; k < s.size(); ++k) {
        double v = scale.Scaled(grid.values[k]);
        s[k] = std::isnan(v) ? smin : std::clamp(v, smin, smax);
    }
    const std::vector<uint32_t> colors = ColorTable(scale);
    std::vector<uint32_t> level_color(scale.NumberOfLevels());
    for (int l = 0; l < scale.NumberOfLevels(); ++l)
        level_color[l] = colors[scale.LevelColorIndex(l)];

    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    int stride = cairo_image_surface_get_stride(image.get());
    for (int j = 0; j < h; ++j) {
        auto* line = reinterpret_cast<uint32_t*>(data + j * stride);
        const Stop& yj = sy[j];
        if (yj.cell < 0) {
            std::fill(line, line + w, 0u);
            continue;
        }
        // Values are stored row by row with x running fastest, so these point to the rows of
        // centres on either side of the pixel. The test for a negative cell must come before this
        // indexing.
        const double* lo = &s[yj.cell * nx];
        const double* hi = &s[(yj.cell + 1) * nx];
        for (int i = 0; i < w; ++i) {
            const Stop& xi = sx[i];
            if (xi.cell < 0) {
                line[i] = 0u;
                continue;
            }
            // Blends along x in both rows, then along y. With 1 and 3 in the first row, 5 and 7 in
            // the second, xi.t = 0.5 and yj.t = 0.25, a = 2, b = 6 and the result is 3. Values are
            // blended rather than colours, so each band keeps one flat colour.
            double a = lo[xi.cell] + xi.t * (lo[xi.cell + 1] - lo[xi.cell]);
            double b = hi[xi.cell] + xi.t * (hi[xi.cell + 1] - hi[xi.cell]);
            line[i] = level_color[scale.LevelOfScaled(a + yj.t * (b - a))];
        }
    }
    cairo_surface_mark_dirty(image.get());
    // At a few pixels per bin the viewer's interpolation keeps the band edges smooth.
    PaintImage(cr, image.get(), r, frame, vector);
    return true;
}

} // namespace

// Returns false if the grid is malformed or an image cannot be created. Bands need two centres in
// each direction to interpolate, so a grid with a single row or column is painted as cells even in
// that mode.
bool PaintMap(cairo_t* cr, const MapGrid& grid, const ColorScale& scale, const AxisMap& xmap,
              const AxisMap& ymap, const MapOptions& options)
{
    if (!grid.Valid())
        return false;
    if (options.mode == MapMode::Bands && grid.Nx() >= 2 && grid.Ny() >= 2)
        return PaintBands(cr, grid, scale, xmap, ymap, options);
    return PaintCells(cr, grid, scale, xmap, ymap, options);
}

} // namespace Painting
