/*
 * Builds colour tables and maps data values to entries in them. GradientTable and
 * PredefinedPalette produce the palettes; a ColorScale then holds one together with the value
 * limits. A value passes through Scaled, which takes the logarithm if asked, then becomes a
 * contour level and finally a palette index.
 */
#include "Painting/Palette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Painting {

std::vector<Rgba> GradientTable(const std::vector<double>& stops, const std::vector<double>& red,
                                const std::vector<double>& green, const std::vector<double>& blue,
                                int ncolors)
{
    std::vector<Rgba> table;
    const size_t n = stops.size();
    if (n < 2 || red.size() != n || green.size() != n || blue.size() != n || ncolors < 1)
        return table;
    // With 50 colours, the stretch from 0.34 to 0.61 gets floor(30.5) - floor(17) = 13 of them.
    // The fraction f stays below 1, so a stop's own colour comes from the stretch that starts
    // there and the last stop's colour is not reached exactly.
    for (size_t g = 1; g < n; ++g) {
        // Each stretch gets the colours between the floors of its two stops, so the total
        // may fall a colour or two short of ncolors, as in ROOT.
        int steps = static_cast<int>(std::floor(ncolors * stops[g]) - std::floor(ncolors * stops[g - 1]));
        for (int c = 0; c < steps; ++c) {
            double f = static_cast<double>(c) / steps;
            table.push_back({red[g - 1] + f * (red[g] - red[g - 1]),
                             green[g - 1] + f * (green[g] - green[g - 1]),
                             blue[g - 1] + f * (blue[g] - blue[g - 1]), 1.0});
        }
    }
    return table;
}

std::vector<Rgba> PredefinedPalette(int number)
{
    if (number == 1) {
        std::vector<Rgba> pretty;
        // Hue falls from 274.4 at the first entry to 0 at the last, in steps of 5.6 degrees.
        for (int i = 0; i < 50; ++i)
            pretty.push_back(HlsToRgb(280.0 - (i + 1) * 5.6, 0.5, 1.0));
        return pretty;
    }
    if (number == 51)
        return GradientTable({0.00, 0.34, 0.61, 0.84, 1.00}, {0.00, 0.09, 0.18, 0.09, 0.00},
                             {0.01, 0.02, 0.39, 0.68, 0.97}, {0.17, 0.39, 0.62, 0.79, 0.97}, 50);
    return {};
}

ColorScale::ColorScale(std::vector<Rgba> palette, double zmin, double zmax, int ncontours, bool logz)
    : m_palette(std::move(palette)), m_zmin(zmin), m_zmax(zmax), m_ncontours(std::max(1, ncontours)),
      m_logz(logz)
{
    // At least one colour must exist, or the index clamp in LevelColorIndex would have an upper
    // bound of -1.
    if (m_palette.empty())
        m_palette.push_back({0.0, 0.0, 0.0, 1.0});
    if (m_logz && (m_zmin <= 0.0 || m_zmax <= 0.0))
        throw std::invalid_argument("ColorScale: a log scale needs positive limits");
    m_smin = Scaled(m_zmin);
    m_smax = Scaled(m_zmax);
    // Equal or reversed limits are widened to one unit, which keeps the division below finite and
    // positive.
    if (!(m_smax > m_smin))
        m_smax = m_smin + 1.0;
    m_per_unit = m_ncontours / (m_smax - m_smin);
}

double ColorScale::Scaled(double z) const
{
    if (!m_logz)
        return z;
    // Minus infinity places non-positive values below every finite limit without a domain error.
    return z > 0.0 ? std::log10(z) : -HUGE_VAL;
}

int ColorScale::LevelColorIndex(int level) const
{
    const int ncolors = NumberOfColors();
    // Spreads the levels over the palette: with 50 colours and 20 contours, level 0 takes index 2
    // (2.475 cut down) and level 19 takes index 49.
    int index = static_cast<int>((level + 0.99) * ncolors / m_ncontours);
    return std::clamp(index, 0, ncolors - 1);
}

int ColorScale::CellColorIndex(double z) const
{
    if (std::isnan(z))
        return -1;
    if (m_logz && z <= 0.0)
        return -1;
    double zs = Scaled(z);
    // Only values below the range are left uncoloured; those above it go on to LevelOfScaled.
    if (zs < m_smin)
        return -1;
    return LevelColorIndex(LevelOfScaled(zs));
}

// Edges are evenly spaced in scaled units. On a log scale from 1 to 100 with two contours, edge 1
// lies at 10.
double ColorScale::LevelEdge(int level) const
{
    double s = m_smin + (m_smax - m_smin) * level / m_ncontours;
    return m_logz ? std::pow(10.0, s) : s;
}

} // namespace Painting
