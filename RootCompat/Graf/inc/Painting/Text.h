// Text on a cairo context with Pango: ROOT font numbers, sizes in device units, ROOT's
// two-digit alignment and rotation. Strings are TLatex markup (see Latex.h).
#ifndef ROOTCOMPAT_PAINTING_TEXT_H
#define ROOTCOMPAT_PAINTING_TEXT_H

#include "Painting/Color.h"

#include <cairo.h>
#include <string>

namespace Painting {

struct TextStyle {
    int font = 42;          // ROOT font number: family and style in font / 10, precision in font % 10
    double size = 12.0;     // character height in device units of the context
    Rgba color;             // black
    int align = 11;         // ROOT: 10 * horizontal (1 left, 2 centre, 3 right) + vertical (1 bottom, 2 middle, 3 top)
    double angle = 0.0;     // degrees, counter-clockwise
    bool latex = true;      // TLatex markup; false shows the string as it is (TText)
};

struct TextExtent {
    double width = 0.0;     // logical width of the laid-out text
    double height = 0.0;    // logical height (all lines)
    double ascent = 0.0;    // baseline of the first line below the top
    double baseline = 0.0;  // baseline of the last line below the top
    // The inked part, relative to the logical top-left corner (y downwards).
    double ink_left = 0.0, ink_right = 0.0, ink_top = 0.0, ink_bottom = 0.0;
};

// The Pango font family, weight and slant of a ROOT font number ("Liberation Sans" for the
// Helvetica family 4-7, "Liberation Serif" for Times 1-3 and 13, "Liberation Mono" for
// Courier 8-11, the symbol fonts 12 and 15 as serif).
struct FontFace {
    const char* family;
    bool bold;
    bool italic;
};
FontFace FontOfRoot(int font);

// Draws TLatex text with its anchor at (x, y), device units with y downwards. "Bottom"
// alignment puts the baseline of the last line on y; "top" the top of the first line.
void DrawLatex(cairo_t* cr, double x, double y, const std::string& latex, const TextStyle& style);

// Where DrawLatex puts the logical top-left corner relative to the anchor, for an alignment.
void AnchorOffset(const TextExtent& extent, int align, double& dx, double& dy);

// The size of the text as DrawLatex would lay it out (unrotated).
TextExtent MeasureLatex(cairo_t* cr, const std::string& latex, const TextStyle& style);

} // namespace Painting

#endif
