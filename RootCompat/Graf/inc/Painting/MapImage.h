// A whole 2D map painted as one cairo image: COLZ cells (one colour per bin, blank bins left
// transparent) or CONT4 bands (filled contours of the values interpolated between the bin
// centres). One image per map keeps PDF pages small and fast and leaves no seams between bins.
#ifndef ROOTCOMPAT_PAINTING_MAPIMAGE_H
#define ROOTCOMPAT_PAINTING_MAPIMAGE_H

#include "Painting/Axis.h"
#include "Painting/Palette.h"

#include <cairo.h>
#include <vector>

namespace Painting {

// Bin edges and contents of a map; value(ix, iy) = values[iy * nx + ix].
struct MapGrid {
    std::vector<double> xedges; // nx + 1, increasing
    std::vector<double> yedges; // ny + 1, increasing
    std::vector<double> values; // nx * ny
    size_t Nx() const { return xedges.size() > 0 ? xedges.size() - 1 : 0; }
    size_t Ny() const { return yedges.size() > 0 ? yedges.size() - 1 : 0; }
    double At(size_t ix, size_t iy) const { return values[iy * Nx() + ix]; }
    bool Valid() const;
};

enum class MapMode {
    Cells, // COLZ: each bin in its colour; CellColorIndex decides which bins stay blank
    Bands  // CONT4: the surface through the bin centres, coloured by contour level
};

struct MapOptions {
    MapMode mode = MapMode::Cells;
    // Bins whose content is exactly 0 stay blank (ROOT leaves empty bins of a map with
    // non-negative contents unpainted).
    bool skip_zero = false;
    // Device units per image pixel where the map has to be resampled (variable bins, log
    // axes, bands); 1 gives one image pixel per canvas pixel.
    double device_per_pixel = 1.0;
    // Upper bound on the image size along each axis.
    int max_pixels = 2048;
    // On vector surfaces (PDF, SVG, EPS) the bands are rendered at this many image pixels
    // per bin at most, and the viewer interpolates between them: smooth contours, and a
    // 50-page report of maps stays fast and small. Image surfaces get one pixel per pixel.
    int vector_pixels_per_bin = 2;
};

// Paints the map into the frame spanned by the two axis maps (their device ranges), clipped
// to it. Returns false, painting nothing, when the grid is not valid.
bool PaintMap(cairo_t* cr, const MapGrid& grid, const ColorScale& scale, const AxisMap& xmap,
              const AxisMap& ymap, const MapOptions& options);

} // namespace Painting

#endif
