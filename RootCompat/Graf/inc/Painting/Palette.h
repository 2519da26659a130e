// Colour palettes and the mapping of a value onto contour levels and palette colours, as
// ROOT's 2D painters do it (COLZ cells, CONT4 bands, the palette axis beside a map).
#ifndef ROOTCOMPAT_PAINTING_PALETTE_H
#define ROOTCOMPAT_PAINTING_PALETTE_H

#include "Painting/Color.h"

#include <vector>

namespace Painting {

// ROOT's predefined palettes by number: 1 is the 50-colour "pretty" palette (violet to red,
// hue 280 - 5.6 (i+1) at lightness 0.5 and saturation 1), 51 the 50-step "deep sea" gradient.
// Any other number gives an empty list.
std::vector<Rgba> PredefinedPalette(int number);

// A linear gradient through the given stops (positions in [0, 1], increasing) with ncolors steps,
// made the way ROOT's CreateGradientColorTable makes its colours.
std::vector<Rgba> GradientTable(const std::vector<double>& stops, const std::vector<double>& red,
                                const std::vector<double>& green, const std::vector<double>& blue,
                                int ncolors);

// The value range of a map split into ncontours equal levels (equal in log10 when logz), each
// level shown in one palette colour. Copyable value type.
class ColorScale {
public:
    // zmin < zmax are values (not logarithms); with logz both must be positive.
    ColorScale(std::vector<Rgba> palette, double zmin, double zmax, int ncontours, bool logz);

    // The palette index of value z, or -1 when the cell is not painted: below zmin, not a
    // number, or not positive on a log scale. Values above zmax take the top colour.
    int CellColorIndex(double z) const;
    // The palette index of a level (0 .. ncontours-1).
    int LevelColorIndex(int level) const;
    // The level of a value on the scale, clamped to [0, ncontours-1]; z is already in scale
    // units (log10 when logz).
    int LevelOfScaled(double zs) const
    {
        // The small offset keeps values that sit exactly on a level edge in the upper level,
        // whatever the rounding of the division.
        double level = 0.01 + (zs - m_smin) * m_per_unit;
        if (!(level >= 1.0))
            return 0;
        if (level >= m_ncontours)
            return m_ncontours - 1;
        return static_cast<int>(level);
    }
    // z in scale units: log10(z) on a log scale, z otherwise; -inf for z <= 0 on a log scale.
    double Scaled(double z) const;

    const Rgba& Color(int index) const { return m_palette[index]; }
    int NumberOfColors() const { return static_cast<int>(m_palette.size()); }
    int NumberOfLevels() const { return m_ncontours; }
    double Zmin() const { return m_zmin; }
    double Zmax() const { return m_zmax; }
    bool IsLog() const { return m_logz; }
    // The lower edge of a level as a value (10^edge on a log scale); level n gives zmax.
    double LevelEdge(int level) const;

private:
    std::vector<Rgba> m_palette;
    double m_zmin, m_zmax;     // values
    double m_smin, m_smax;     // scale units
    double m_per_unit;         // levels per scale unit
    int m_ncontours;
    bool m_logz;
};

} // namespace Painting

#endif
