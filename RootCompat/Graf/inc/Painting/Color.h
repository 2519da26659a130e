// Colours as the cairo painters use them: red, green, blue and opacity in [0, 1], and the
// HLS model ROOT builds its predefined palettes in. ROOT colour numbers are turned into these
// by the object painters, which own the link to the colour table.
#ifndef ROOTCOMPAT_PAINTING_COLOR_H
#define ROOTCOMPAT_PAINTING_COLOR_H

#include <cairo.h>

namespace Painting {

struct Rgba {
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
};

inline bool operator==(const Rgba& x, const Rgba& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// The colour as cairo's current source.
void SetSource(cairo_t* cr, const Rgba& c);

// ROOT's HLS to RGB conversion: hue in degrees [0, 360), lightness and saturation in [0, 1].
Rgba HlsToRgb(double hue, double lightness, double saturation);

// The colour packed as a premultiplied ARGB32 pixel, the layout of cairo image surfaces.
unsigned int PremultipliedArgb(const Rgba& c);

} // namespace Painting

#endif
