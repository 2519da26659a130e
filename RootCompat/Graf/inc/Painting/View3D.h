// A parallel projection of a 3D box onto a pad frame, seen from ROOT's default view
// (longitude 30 degrees, latitude 30 degrees), and the pieces drawn with it: the box's back
// planes, a tick axis along any projected edge, and surfaces and lego bars by the painter's
// algorithm. Used for the "SURF" and "LEGO" draw options.
#ifndef ROOTCOMPAT_PAINTING_VIEW3D_H
#define ROOTCOMPAT_PAINTING_VIEW3D_H

#include "Painting/Axis.h"
#include "Painting/Color.h"

#include <cairo.h>
#include <vector>

namespace Painting {

struct Point2 {
    double x = 0.0, y = 0.0;
};

class View3D {
public:
    // The box [x1, x2] x [y1, y2] x [z1, z2] (values; a log z is mapped on log10) fitted into
    // the device rectangle (fx1, fy1)-(fx2, fy2), seen from longitude phi and latitude theta.
    View3D(double x1, double x2, double y1, double y2, double z1, double z2, bool logz, double fx1,
           double fy1, double fx2, double fy2, double phi_deg = 30.0, double theta_deg = 30.0);

    Point2 Project(double x, double y, double z) const;
    // Larger is nearer to the viewer.
    double Depth(double x, double y, double z) const;

    double X1() const { return m_x1; }
    double X2() const { return m_x2; }
    double Y1() const { return m_y1; }
    double Y2() const { return m_y2; }
    double Z1() const { return m_z1; }
    double Z2() const { return m_z2; }
    bool LogZ() const { return m_logz; }
    // The z value clamped into the box (the box floor for non-positive values on a log z).
    double ClampZ(double z) const;

    // The three back planes and the floor of the box, as thin lines.
    void PaintBackBox(cairo_t* cr, const Rgba& color, double line_width) const;
    // The x axis along the front-left floor edge, y along the front-right one and z up the
    // left vertical edge, with ticks, labels and titles.
    void PaintAxes(cairo_t* cr, const AxisStyle& xs, const AxisStyle& ys, const AxisStyle& zs,
                   const std::string& xtitle, const std::string& ytitle, const std::string& ztitle) const;

private:
    // Normalised coordinates in [0, 1] of the box.
    void Normal(double x, double y, double z, double& u, double& v, double& w) const;
    void Raw(double u, double v, double w, double& sx, double& sy) const;

    double m_x1, m_x2, m_y1, m_y2, m_z1, m_z2;
    bool m_logz;
    double m_cphi, m_sphi, m_ctheta, m_stheta;
    double m_ox = 0, m_oy = 0, m_kx = 1, m_ky = 1; // raw projection -> device
};

// One quadrilateral of a surface with its fill.
struct Quad3D {
    double x[4], y[4], z[4];
    Rgba fill;
};

// Paints the quads back to front, each filled and outlined.
void PaintQuads(cairo_t* cr, const View3D& view, std::vector<Quad3D> quads, const Rgba& line,
                double line_width);

// A lego bar per (x1, x2, y1, y2, z) with its top colour; the two visible sides are shaded.
struct Bar3D {
    double x1, x2, y1, y2, z;
    Rgba top;
};
void PaintBars(cairo_t* cr, const View3D& view, std::vector<Bar3D> bars, const Rgba& line,
               double line_width);

} // namespace Painting

#endif
