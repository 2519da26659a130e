/*
 * Converts between axis values and device positions, and draws a complete axis with cairo: line,
 * ticks, labels, power-of-ten factor and title. PaintAxis builds an AxisMap, takes the ticks from
 * AxisTicks, and lets ThinLabels switch off labels that would touch before anything is lettered.
 * Drawing then works outwards from the frame. The labels record how far their ink reaches, and the
 * title uses that distance to stay clear of them, so labels must be drawn before the title.
 */
#include "Painting/Axis.h"
#include "Painting/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Painting {

// Logarithmic mapping is used only when both limits are positive; otherwise the map silently
// becomes linear. An empty range gets scale 0, which avoids a division by zero. For example, 1 to
// 100 on a log axis over device 0 to 200 gives m_u1 = 0, m_u2 = 2 and a scale of 100.
AxisMap::AxisMap(double wmin, double wmax, bool log, double d1, double d2)
    : m_wmin(wmin), m_wmax(wmax), m_log(log && wmin > 0.0 && wmax > 0.0), m_d1(d1), m_d2(d2)
{
    m_u1 = m_log ? std::log10(wmin) : wmin;
    m_u2 = m_log ? std::log10(wmax) : wmax;
    m_scale = (m_u2 != m_u1) ? (d2 - d1) / (m_u2 - m_u1) : 0.0;
}

double AxisMap::ToDevice(double value) const
{
    // A value of zero or less has no logarithm, so it is sent far beyond the low end of the axis.
    // The sign of the scale tells which way that is, and the result stays finite.
    if (m_log)
        return value > 0.0 ? UnitToDevice(std::log10(value)) : (m_scale >= 0 ? -1e30 : 1e30);
    return UnitToDevice(value);
}

// Inverse of ToDevice. With 1 to 100 on a log axis over device 0 to 200, device 100 gives u = 1
// and so the value 10. A zero scale cannot be inverted and yields the lower limit.
double AxisMap::ToValue(double device) const
{
    if (m_scale == 0.0)
        return m_wmin;
    double u = m_u1 + (device - m_d1) / m_scale;
    return m_log ? std::pow(10.0, u) : u;
}

AxisLayout AxisTicks(double wmin, double wmax, bool log, int ndivisions)
{
    return log ? LogAxis(wmin, wmax, ndivisions) : LinearAxis(wmin, wmax, ndivisions);
}

namespace {
// Labels use a true minus sign, as typeset numbers do.
std::string WithMinus(const std::string& label)
{
    if (!label.empty() && label[0] == '-')
        return "\u2212" + label.substr(1);
    return label;
}
// Labels that would run into each other on a short axis: keep every k-th one (the ticks stay),
// with k as small as possible, keeping the label of 0 where there is one.
void ThinLabels(cairo_t* cr, AxisLayout& layout, const AxisMap& map, bool horizontal, const AxisStyle& style)
{
    TextStyle ts;
    ts.font = style.label_font;
    ts.size = style.label_size;
    std::vector<size_t> labelled;
    std::vector<double> extent, at;
    for (size_t i = 0; i < layout.ticks.size(); ++i)
        if (layout.ticks[i].labelled) {
            // Measured with the same minus sign that is drawn later, since a hyphen has a
            // different width.
            TextExtent e = MeasureLatex(cr, WithMinus(layout.ticks[i].label), ts);
            labelled.push_back(i);
            extent.push_back(horizontal ? e.ink_right - e.ink_left : e.ink_bottom - e.ink_top);
            at.push_back(map.ToDevice(layout.ticks[i].value));
        }
    if (labelled.size() < 3)
        return;
    const double gap = (horizontal ? 0.4 : 0.15) * style.label_size;
    // Finds the label whose value is nearest to 0, which the thinning must keep. On a log axis
    // this is simply the smallest value.
    size_t zero = 0;
    for (size_t i = 0; i < labelled.size(); ++i)
        if (std::fabs(layout.ticks[labelled[i]].value) < std::fabs(layout.ticks[labelled[zero]].value))
            zero = i;
    for (size_t k = 1; k < labelled.size(); ++k) {
        bool collide = false;
        size_t prev = labelled.size();
        // Starting at zero % k makes the kept series pass through that label. With zero = 4 and k
        // = 3 it keeps 1, 4, 7 and so on. Two neighbours collide when their centres are closer
        // than half of both extents plus the gap.
        for (size_t i = zero % k; i < labelled.size(); i += k) {
            if (prev < labelled.size() &&
                std::fabs(at[i] - at[prev]) < 0.5 * (extent[i] + extent[prev]) + gap)
                collide = true;
            prev = i;
        }
        if (!collide) {
            if (k > 1)
                for (size_t i = 0; i < labelled.size(); ++i)
                    if ((i + k - zero % k) % k != 0)
                        layout.ticks[labelled[i]].labelled = false;
            return;
        }
    }
}

} // namespace

void PaintAxis(cairo_t* cr, AxisSide side, double at, double a, double b, double wmin, double wmax,
               bool log, const AxisStyle& style, const std::string& title)
{
    // The negated comparisons also reject NaN limits, which a plain wmax <= wmin would let
    // through.
    if (!(wmax > wmin) || (log && !(wmin > 0.0)))
        return;
    const bool horizontal = side == AxisSide::Bottom || side == AxisSide::Top;
    // Unit vector pointing outwards, away from the frame (device y is downwards).
    double ox = 0.0, oy = 0.0;
    switch (side) {
    case AxisSide::Bottom: oy = 1.0; break;
    case AxisSide::Top: oy = -1.0; break;
    case AxisSide::Left: ox = -1.0; break;
    case AxisSide::Right: ox = 1.0; break;
    }
    AxisMap map(wmin, wmax, log, a, b);
    // Turns a position along the axis and a distance outwards into device x and y, so the rest of
    // the function needs no case for each side. A negative distance points into the frame.
    auto point = [&](double along, double out, double& x, double& y) {
        x = horizontal ? along : at + out * ox;
        y = horizontal ? at + out * oy : along;
    };

    cairo_save(cr);
    cairo_set_line_width(cr, style.line_width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetSource(cr, style.axis_color);
    double x, y;
    point(a, 0.0, x, y);
    cairo_move_to(cr, x, y);
    point(b, 0.0, x, y);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);

    AxisLayout layout = AxisTicks(wmin, wmax, log, style.ndivisions);
    if (style.labels)
        ThinLabels(cr, layout, map, horizontal, style);
    // Full, half and quarter length for levels 0, 1 and 2. A negative tick_length turns the ticks
    // outwards.
    const double lengths[3] = {style.tick_length, 0.5 * style.tick_length, 0.25 * style.tick_length};
    for (const Tick& t : layout.ticks) {
        double d = map.ToDevice(t.value);
        double len = lengths[std::clamp(t.level, 0, 2)];
        point(d, 0.0, x, y);
        cairo_move_to(cr, x, y);
        point(d, -len, x, y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);

    double label_extent = 0.0; // how far the inked labels reach outwards from the axis
    if (style.labels) {
        TextStyle ts;
        ts.font = style.label_font;
        ts.size = style.label_size;
        ts.color = style.label_color;
        // Outward ticks push the labels away by their length: tick_length -8 with label_offset 5
        // gives an offset of 13.
        double outside = std::max(0.0, -style.tick_length);
        double offset = style.label_offset + outside;
        switch (side) {
        // ROOT alignment codes: the tens digit is horizontal (1 left, 2 centre, 3 right), the
        // units digit vertical (1 bottom, 2 centre, 3 top). Each choice puts the edge facing the
        // axis at the anchor.
        case AxisSide::Bottom: ts.align = 23; break;
        case AxisSide::Top: ts.align = 21; break;
        case AxisSide::Left: ts.align = 32; break;
        case AxisSide::Right: ts.align = 12; break;
        }
        if (!horizontal) {
            // Labels of a vertical axis that would leave the pad are made smaller, down to 60
            // percent of their size, so that they and the title stay inside and readable.
            double widest = 0.0;
            for (const Tick& t : layout.ticks)
                if (t.labelled) {
                    TextExtent e = MeasureLatex(cr, WithMinus(t.label), ts);
                    widest = std::max(widest, e.ink_right - e.ink_left);
                }
            double title_room = title.empty() ? 0.0 : 1.35 * style.title_size;
            // With room 60, offset 5, title size 12 and label size 10, 37.8 is left. Labels 50
            // wide shrink to 0.756 of their size; labels 70 wide would need 0.54 and stop at 0.6.
            double available = style.room - offset - title_room - 0.1 * style.label_size;
            if (widest > available && widest > 0)
                ts.size *= std::max(0.6, available / widest);
        }
        for (const Tick& t : layout.ticks) {
            if (!t.labelled)
                continue;
            std::string text = WithMinus(t.label);
            double d = map.ToDevice(t.value);
            point(d, offset, x, y);
            DrawLatex(cr, x, y, text, ts);
            // Measured again because ts.size may have been reduced above. The reach is the
            // outermost ink seen from the anchor, with the sign turned for Top and Left, where
            // outwards is negative.
            TextExtent e = MeasureLatex(cr, text, ts);
            double dx, dy;
            AnchorOffset(e, ts.align, dx, dy);
            double reach = 0.0;
            switch (side) {
            case AxisSide::Bottom: reach = dy + e.ink_bottom; break;
            case AxisSide::Top: reach = -(dy + e.ink_top); break;
            case AxisSide::Left: reach = -(dx + e.ink_left); break;
            case AxisSide::Right: reach = dx + e.ink_right; break;
            }
            label_extent = std::max(label_extent, offset + reach);
        }
        if (!layout.exponent.empty()) {
            TextStyle es = ts;
            if (horizontal) {
                es.align = side == AxisSide::Bottom ? 13 : 11;
                point(std::max(a, b) + 0.3 * ts.size, offset, x, y);
            } else {
                // Device y grows downwards, so the smaller of a and b is the upper end and the
                // factor sits above it.
                es.align = 11;
                point(std::min(a, b) - 0.3 * ts.size, 0.0, x, y);
            }
            DrawLatex(cr, x, y, layout.exponent, es);
        }
    }

    if (!title.empty()) {
        TextStyle ts;
        ts.font = style.title_font;
        ts.size = style.title_size;
        ts.color = style.title_color;
        TextExtent e = MeasureLatex(cr, title, ts);
        // ROOT puts the title at 1.6 title sizes times the offset from the axis; where the
        // labels reach further, the title moves out just clear of their ink.
        double dist = 1.6 * style.title_size * std::max(style.title_offset, 0.1);
        double gap = 0.15 * style.title_size;
        double near_depth = 0.0, far_depth = 0.0; // ink on either side of the anchor line
        switch (side) {
        case AxisSide::Bottom: // baseline at dist
            near_depth = e.baseline - e.ink_top;
            far_depth = e.ink_bottom - e.baseline;
            ts.align = style.title_centered ? 21 : 31;
            break;
        case AxisSide::Top:
            near_depth = e.ink_bottom - e.baseline;
            far_depth = e.baseline - e.ink_top;
            ts.align = style.title_centered ? 21 : 31;
            break;
        case AxisSide::Left: // rotated to read upwards, baseline at dist
            near_depth = e.ink_bottom - e.baseline;
            far_depth = e.baseline - e.ink_top;
            ts.align = style.title_centered ? 21 : 31;
            ts.angle = 90.0;
            break;
        case AxisSide::Right: // rotated, top of the text at dist
            near_depth = -e.ink_top;
            far_depth = e.ink_bottom;
            ts.align = style.title_centered ? 23 : 33;
            ts.angle = 90.0;
            break;
        }
        // For title size 20, offset 1, labels reaching 30 and near_depth 15, the usual 32 becomes
        // 30 + 3 + 15 = 48. The pad-edge limit comes afterwards and therefore wins if both cannot
        // be met.
        dist = std::max(dist, label_extent + gap + near_depth);
        // Keep the title inside the pad, a little clear of its edge.
        double edge = style.room - 0.1 * style.title_size;
        if (dist + far_depth > edge)
            dist = std::max(0.0, edge - far_depth);
        double along;
        if (style.title_centered)
            along = 0.5 * (a + b);
        else
            along = horizontal ? std::max(a, b) : std::min(a, b);
        point(along, dist, x, y);
        DrawLatex(cr, x, y, title, ts);
    }
    cairo_restore(cr);
}

} // namespace Painting
