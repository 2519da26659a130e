#include "Painting/View3D.h"
#include "Painting/Text.h"

#include <algorithm>
#include <cmath>

namespace Painting {

View3D::View3D(double x1, double x2, double y1, double y2, double z1, double z2, bool logz, double fx1,
               double fy1, double fx2, double fy2, double phi_deg, double theta_deg)
    : m_x1(x1), m_x2(x2), m_y1(y1), m_y2(y2), m_z1(z1), m_z2(z2), m_logz(logz && z1 > 0 && z2 > 0)
{
    if (!(m_x2 > m_x1)) m_x2 = m_x1 + 1.0;
    if (!(m_y2 > m_y1)) m_y2 = m_y1 + 1.0;
    if (!(m_z2 > m_z1)) m_z2 = m_z1 + 1.0;
    // The eye looks from the (x max, y min) corner: longitude phi is measured from the y axis.
    double a = (phi_deg - 90.0) * M_PI / 180.0;
    m_cphi = std::cos(a);
    m_sphi = std::sin(a);
    m_ctheta = std::cos(theta_deg * M_PI / 180.0);
    m_stheta = std::sin(theta_deg * M_PI / 180.0);
    // Fit the projected corners of the box into the frame.
    double sxmin = 1e300, sxmax = -1e300, symin = 1e300, symax = -1e300;
    for (int c = 0; c < 8; ++c) {
        double sx, sy;
        Raw(c & 1, (c >> 1) & 1, (c >> 2) & 1, sx, sy);
        sxmin = std::min(sxmin, sx);
        sxmax = std::max(sxmax, sx);
        symin = std::min(symin, sy);
        symax = std::max(symax, sy);
    }
    m_kx = (fx2 - fx1) / (sxmax - sxmin);
    m_ky = (fy2 - fy1) / (symax - symin);
    m_ox = fx1 - sxmin * m_kx;
    m_oy = fy2 + symin * m_ky; // device y grows downwards
}

double View3D::ClampZ(double z) const
{
    if (m_logz && !(z > 0.0))
        return m_z1;
    return std::clamp(z, m_z1, m_z2);
}

void View3D::Normal(double x, double y, double z, double& u, double& v, double& w) const
{
    u = (x - m_x1) / (m_x2 - m_x1);
    v = (y - m_y1) / (m_y2 - m_y1);
    z = ClampZ(z);
    w = m_logz ? (std::log10(z) - std::log10(m_z1)) / (std::log10(m_z2) - std::log10(m_z1))
               : (z - m_z1) / (m_z2 - m_z1);
}

void View3D::Raw(double u, double v, double w, double& sx, double& sy) const
{
    double px = u - 0.5, py = v - 0.5;
    // right = (-sin a, cos a), toward the eye = (cos a, sin a)
    double right = -m_sphi * px + m_cphi * py;
    double toward = m_cphi * px + m_sphi * py;
    sx = right;
    sy = w * m_ctheta - toward * m_stheta;
}

Point2 View3D::Project(double x, double y, double z) const
{
    double u, v, w, sx, sy;
    Normal(x, y, z, u, v, w);
    Raw(u, v, w, sx, sy);
    return {m_ox + sx * m_kx, m_oy - sy * m_ky};
}

double View3D::Depth(double x, double y, double z) const
{
    double u, v, w;
    Normal(x, y, z, u, v, w);
    return m_cphi * (u - 0.5) + m_sphi * (v - 0.5) + w * m_stheta * 1e-3;
}

void View3D::PaintBackBox(cairo_t* cr, const Rgba& color, double line_width) const
{
    cairo_save(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    SetSource(cr, color);
    cairo_set_line_width(cr, line_width);
    // Back corner: (x min, y max). Its three planes: x = x1, y = y2 and the floor.
    auto seg = [&](double xa, double ya, double za, double xb, double yb, double zb) {
        Point2 p = Project(xa, ya, za), q = Project(xb, yb, zb);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, q.x, q.y);
    };
    seg(m_x1, m_y1, m_z1, m_x2, m_y1, m_z1);
    seg(m_x2, m_y1, m_z1, m_x2, m_y2, m_z1);
    seg(m_x2, m_y2, m_z1, m_x1, m_y2, m_z1);
    seg(m_x1, m_y2, m_z1, m_x1, m_y1, m_z1);
    seg(m_x1, m_y1, m_z1, m_x1, m_y1, m_z2);
    seg(m_x1, m_y2, m_z1, m_x1, m_y2, m_z2);
    seg(m_x2, m_y2, m_z1, m_x2, m_y2, m_z2);
    seg(m_x1, m_y1, m_z2, m_x1, m_y2, m_z2);
    seg(m_x1, m_y2, m_z2, m_x2, m_y2, m_z2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// An axis along the device segment p -> q for values w1 -> w2, ticks and labels pushed
// out along the unit vector (ox, oy).
void SlantedAxis(cairo_t* cr, Point2 p, Point2 q, double w1, double w2, bool log, double ox, double oy,
                 const AxisStyle& style, const std::string& title, int label_align, bool skip_first = false)
{
    if (!(w2 > w1))
        return;
    cairo_save(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    SetSource(cr, style.axis_color);
    cairo_set_line_width(cr, style.line_width);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
    cairo_stroke(cr);
    // As many divisions as fit along the projected edge: labels side by side need about
    // three label sizes each, labels stacked upwards less than two.
    int ndiv = style.ndivisions;
    double length = std::hypot(q.x - p.x, q.y - p.y);
    double across = length > 0 ? std::fabs(q.x - p.x) / length : 0.0;
    double spacing = (1.6 + 1.4 * across) * std::max(1.0, style.label_size);
    int fit = std::max(2, static_cast<int>(length / spacing));
    if (ndiv % 100 > fit)
        ndiv = ndiv - ndiv % 100 + fit;
    AxisLayout layout = AxisTicks(w1, w2, log, ndiv);
    auto at = [&](double v) {
        double f = log ? (std::log10(v) - std::log10(w1)) / (std::log10(w2) - std::log10(w1))
                       : (v - w1) / (w2 - w1);
        return Point2{p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)};
    };
    TextStyle ts;
    ts.font = style.label_font;
    ts.size = style.label_size;
    ts.color = style.label_color;
    ts.align = label_align;
    double len = std::fabs(style.tick_length);
    for (const Tick& t : layout.ticks) {
        Point2 a = at(t.value);
        double l = t.level == 0 ? len : 0.5 * len;
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, a.x + ox * l, a.y + oy * l);
    }
    cairo_stroke(cr);
    double reach = 0.0;
    for (const Tick& t : layout.ticks) {
        if (!t.labelled)
            continue;
        Point2 a = at(t.value);
        // The label at the start of an edge that begins at the front corner would sit on
        // the last label of the neighbouring edge.
        if (skip_first && std::hypot(a.x - p.x, a.y - p.y) < 1.5 * style.label_size)
            continue;
        double d = len + style.label_offset;
        std::string text = t.label;
        if (!text.empty() && text[0] == '-')
            text = "\u2212" + text.substr(1);
        DrawLatex(cr, a.x + ox * d, a.y + oy * d, text, ts);
        TextExtent e = MeasureLatex(cr, text, ts);
        reach = std::max(reach, d + std::fabs(ox) * e.width + std::fabs(oy) * e.height);
    }
    if (!layout.exponent.empty())
        DrawLatex(cr, q.x + ox * (len + style.label_offset), q.y + oy * (len + style.label_offset) - ts.size,
                  layout.exponent, ts);
    if (!title.empty()) {
        TextStyle tt;
        tt.font = style.title_font;
        tt.size = style.title_size;
        tt.color = style.title_color;
        tt.align = label_align;
        double d = std::max(reach + 0.3 * style.title_size,
                            1.6 * style.title_size * std::max(0.1, style.title_offset));
        // At the far end of the axis, as ROOT puts axis titles.
        Point2 e = at(w1 + 0.85 * (w2 - w1));
        if (log)
            e = at(std::pow(10.0, std::log10(w1) + 0.85 * (std::log10(w2) - std::log10(w1))));
        DrawLatex(cr, e.x + ox * d, e.y + oy * d, title, tt);
    }
    cairo_restore(cr);
}

} // namespace

void View3D::PaintAxes(cairo_t* cr, const AxisStyle& xs, const AxisStyle& ys, const AxisStyle& zs,
                       const std::string& xtitle, const std::string& ytitle,
                       const std::string& ztitle) const
{
    // The perpendicular of an edge that points down the page, away from the box.
    auto outward = [](Point2 a, Point2 b, double& ox, double& oy) {
        double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
        ox = n > 0 ? -dy / n : 0.0;
        oy = n > 0 ? dx / n : 1.0;
        if (oy < 0) {
            ox = -ox;
            oy = -oy;
        }
    };
    double ox, oy;
    // x: front-left floor edge (y = y1), from x1 to x2; labels below and to the left.
    Point2 a = Project(m_x1, m_y1, m_z1), b = Project(m_x2, m_y1, m_z1);
    outward(a, b, ox, oy);
    SlantedAxis(cr, a, b, m_x1, m_x2, false, ox, oy, xs, xtitle, 33);
    // y: front-right floor edge (x = x2), from y1 to y2; labels below and to the right.
    a = Project(m_x2, m_y1, m_z1);
    b = Project(m_x2, m_y2, m_z1);
    outward(a, b, ox, oy);
    SlantedAxis(cr, a, b, m_y1, m_y2, false, ox, oy, ys, ytitle, 13, true);
    // z: the left vertical edge at (x1, y1); outwards is to the left.
    a = Project(m_x1, m_y1, m_z1);
    b = Project(m_x1, m_y1, m_z2);
    SlantedAxis(cr, a, b, m_z1, m_z2, m_logz, -1.0, 0.0, zs, ztitle, 32);
}

void PaintQuads(cairo_t* cr, const View3D& view, std::vector<Quad3D> quads, const Rgba& line,
                double line_width)
{
    std::vector<std::pair<double, size_t>> order(quads.size());
    for (size_t k = 0; k < quads.size(); ++k) {
        const Quad3D& q = quads[k];
        double d = 0.0;
        for (int i = 0; i < 4; ++i)
            d += view.Depth(q.x[i], q.y[i], q.z[i]);
        order[k] = {d, k};
    }
    std::sort(order.begin(), order.end());
    cairo_save(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_set_line_width(cr, line_width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    for (const auto& o : order) {
        const Quad3D& q = quads[o.second];
        for (int i = 0; i < 4; ++i) {
            Point2 p = view.Project(q.x[i], q.y[i], q.z[i]);
            if (i == 0)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
        SetSource(cr, q.fill);
        cairo_fill_preserve(cr);
        SetSource(cr, line);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void PaintBars(cairo_t* cr, const View3D& view, std::vector<Bar3D> bars, const Rgba& line,
               double line_width)
{
    std::sort(bars.begin(), bars.end(), [&](const Bar3D& a, const Bar3D& b) {
        return view.Depth(0.5 * (a.x1 + a.x2), 0.5 * (a.y1 + a.y2), view.Z1()) <
               view.Depth(0.5 * (b.x1 + b.x2), 0.5 * (b.y1 + b.y2), view.Z1());
    });
    auto shade = [](const Rgba& c, double f) { return Rgba{c.r * f, c.g * f, c.b * f, c.a}; };
    cairo_save(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_set_line_width(cr, line_width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    const double z0 = view.Z1();
    for (const Bar3D& b : bars) {
        double z = view.ClampZ(b.z);
        if (!(z > z0))
            continue;
        auto face = [&](const double (*pts)[3], const Rgba& fill) {
            for (int i = 0; i < 4; ++i) {
                Point2 p = view.Project(pts[i][0], pts[i][1], pts[i][2]);
                if (i == 0)
                    cairo_move_to(cr, p.x, p.y);
                else
                    cairo_line_to(cr, p.x, p.y);
            }
            cairo_close_path(cr);
            SetSource(cr, fill);
            cairo_fill_preserve(cr);
            SetSource(cr, line);
            cairo_stroke(cr);
        };
        // Visible from the (x max, y min) side: the faces x = x2 and y = y1, and the top.
        const double side_x[4][3] = {{b.x2, b.y1, z0}, {b.x2, b.y2, z0}, {b.x2, b.y2, z}, {b.x2, b.y1, z}};
        const double side_y[4][3] = {{b.x1, b.y1, z0}, {b.x2, b.y1, z0}, {b.x2, b.y1, z}, {b.x1, b.y1, z}};
        const double top[4][3] = {{b.x1, b.y1, z}, {b.x2, b.y1, z}, {b.x2, b.y2, z}, {b.x1, b.y2, z}};
        face(side_x, shade(b.top, 0.65));
        face(side_y, shade(b.top, 0.82));
        face(top, b.top);
    }
    cairo_restore(cr);
}

} // namespace Painting
