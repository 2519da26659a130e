// Lines, fills and markers in ROOT's codes: line styles 1-10 (dash patterns, style 2 settable),
// line widths in canvas pixels, fill styles 0 (hollow) and 1001 (solid), and the marker shapes.
#ifndef ROOTCOMPAT_PAINTING_STROKES_H
#define ROOTCOMPAT_PAINTING_STROKES_H

#include "Painting/Color.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace Painting {

// The dash pattern of a ROOT line style as lengths in device units ("" or style 1: solid).
// `pattern` is ROOT's line-style string, e.g. "12 12" or "[12 12]"; one of its units draws as
// half a canvas pixel (times the line width for thick lines), so "12 12" gives 6-pixel dashes.
std::vector<double> DashPattern(const std::string& pattern, double line_width);

// The line-style string ROOT predefines for styles 1 to 10.
std::string DefaultLineStyleString(int style);

// Sets colour, width (at least a hairline) and dash of the context.
void SetStroke(cairo_t* cr, const Rgba& color, double width, const std::vector<double>& dashes);

// Draws n markers of a ROOT marker style at the device points (x[i], y[i]). size is ROOT's
// marker size (1 is about 8 pixels across for the circles and squares); `scale` turns canvas
// pixels into device units.
void DrawMarkers(cairo_t* cr, int style, double size, const Rgba& color, const double* x,
                 const double* y, size_t n, double scale);

} // namespace Painting

#endif
