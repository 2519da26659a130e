#include "Painting/Color.h"

#include <algorithm>
#include <cmath>

namespace Painting {

void SetSource(cairo_t* cr, const Rgba& c)
{
    if (c.a >= 1.0)
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {
// One channel of the HLS model: rn1 and rn2 bound the channel, huei is the hue shifted
// by the channel's third of the colour circle.
double HlsChannel(double rn1, double rn2, double huei)
{
    double hue = huei;
    if (hue > 360.0)
        hue -= 360.0;
    if (hue < 0.0)
        hue += 360.0;
    if (hue < 60.0)
        return rn1 + (rn2 - rn1) * hue / 60.0;
    if (hue < 180.0)
        return rn2;
    if (hue < 240.0)
        return rn1 + (rn2 - rn1) * (240.0 - hue) / 60.0;
    return rn1;
}
} // namespace

Rgba HlsToRgb(double hue, double light, double satur)
{
    double rh = light <= 0.5 ? light * (1.0 + satur) : light + satur - light * satur;
    double rl = 2.0 * light - rh;
    if (satur == 0.0)
        return {light, light, light, 1.0};
    return {HlsChannel(rl, rh, hue + 120.0), HlsChannel(rl, rh, hue), HlsChannel(rl, rh, hue - 120.0),
            1.0};
}

unsigned int PremultipliedArgb(const Rgba& c)
{
    auto byte = [](double v) {
        return static_cast<unsigned int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    double a = std::clamp(c.a, 0.0, 1.0);
    return (byte(a) << 24) | (byte(c.r * a) << 16) | (byte(c.g * a) << 8) | byte(c.b * a);
}

} // namespace Painting
