// Painting one axis on a cairo context: the line, primary, secondary and tertiary ticks,
// labels, the "#times10^{n}" factor and the title, placed as ROOT places them (labels at
// the label offset, titles at 1.6 title sizes times the title offset), with the titles
// moved clear of the labels where ROOT would let them overlap.
#ifndef ROOTCOMPAT_PAINTING_AXIS_H
#define ROOTCOMPAT_PAINTING_AXIS_H

#include "Painting/AxisTicks.h"
#include "Painting/Color.h"

#include <cairo.h>
#include <string>

namespace Painting {

// A map from axis values onto one device coordinate: linear in the value, or in log10 of it.
class AxisMap {
public:
    AxisMap() = default;
    // wmin, wmax: the axis range in values; d1, d2: the device coordinates of wmin and wmax.
    AxisMap(double wmin, double wmax, bool log, double d1, double d2);
    double ToDevice(double value) const;
    // The device coordinate of an axis unit (log10 of the value on a log axis).
    double UnitToDevice(double unit) const { return m_d1 + (unit - m_u1) * m_scale; }
    double ToValue(double device) const;
    double Wmin() const { return m_wmin; }
    double Wmax() const { return m_wmax; }
    bool IsLog() const { return m_log; }
    double D1() const { return m_d1; }
    double D2() const { return m_d2; }

private:
    double m_wmin = 0.0, m_wmax = 1.0;
    bool m_log = false;
    double m_u1 = 0.0, m_u2 = 1.0; // range in axis units
    double m_d1 = 0.0, m_d2 = 1.0;
    double m_scale = 1.0;
};

// Which side of the frame the axis is on; labels and title go outwards, ticks inwards.
enum class AxisSide { Bottom, Left, Top, Right };

struct AxisStyle {
    int ndivisions = 510;
    Rgba axis_color;
    Rgba label_color;
    Rgba title_color;
    int label_font = 42;
    int title_font = 42;
    double label_size = 12.0;    // device units
    double label_offset = 2.0;   // device units from the axis line to the labels
    double title_size = 12.0;    // device units
    double title_offset = 1.0;   // ROOT's factor
    double tick_length = 8.0;    // primary ticks, device units; negative draws them outwards
    double line_width = 1.0;
    bool labels = true;
    bool title_centered = false;
    // How far the title may go from the axis before it leaves the pad (device units); the
    // title is kept inside even where that brings it back over long labels.
    double room = 1e9;
};

// Paints an axis. For Bottom and Top the axis runs from (x1, y) to (x2, y) left to right;
// for Left and Right from (x, y1) at wmin to (x, y2) at wmax (y2 < y1 on a y-down device).
// `a` and `b` are the device coordinates of wmin and wmax along the axis, `at` the fixed one.
void PaintAxis(cairo_t* cr, AxisSide side, double at, double a, double b, double wmin, double wmax,
               bool log, const AxisStyle& style, const std::string& title);

// The ticks PaintAxis would draw for the range (linear or log).
AxisLayout AxisTicks(double wmin, double wmax, bool log, int ndivisions);

} // namespace Painting

#endif
