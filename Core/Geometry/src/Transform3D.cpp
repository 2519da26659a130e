// Transforms: inversion, composition and the rotations.
#include "Transform3D.h"
#include "Exceptions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Geometry {

// Implements affine maps p -> M p + d as values: inversion and composition return new transforms
// and leave their operands unchanged. The rotation constructors only fill in the matrix and leave
// the shift at zero. Points receive the shift after the matrix, and both inverse() and the product
// rely on that order when they work out their own shift column.
Transform3D::Transform3D()
    : m_xx(1), m_xy(0), m_xz(0), m_dx(0), m_yx(0), m_yy(1), m_yz(0), m_dy(0), m_zx(0), m_zy(0),
      m_zz(1), m_dz(0)
{
}

Transform3D::Transform3D(double xx, double xy, double xz, double dx, double yx, double yy,
                         double yz, double dy, double zx, double zy, double zz, double dz)
    : m_xx(xx), m_xy(xy), m_xz(xz), m_dx(dx), m_yx(yx), m_yy(yy), m_yz(yz), m_dy(dy), m_zx(zx),
      m_zy(zy), m_zz(zz), m_dz(dz)
{
}

Transform3D Transform3D::inverse() const
{
    // Cofactors of the 3 x 3 part; the inverse is their transpose divided by the determinant.
    const double c_xx = m_yy * m_zz - m_yz * m_zy;
    // The minus sign of this cofactor is already in the order of the products, so the determinant
    // below is a plain sum along the first row.
    const double c_xy = m_yz * m_zx - m_yx * m_zz;
    const double c_xz = m_yx * m_zy - m_yy * m_zx;
    const double det = m_xx * c_xx + m_xy * c_xy + m_xz * c_xz;
    // Compare with the scale of the matrix, so that a small but regular transform still inverts.
    double scale = 0.0;
    for (double e : {m_xx, m_xy, m_xz, m_yx, m_yy, m_yz, m_zx, m_zy, m_zz})
        scale = std::max(scale, std::fabs(e));
    // The determinant is cubic in the entries, hence scale cubed. A diagonal of 1e-6 has
    // determinant 1e-18 and scale cubed 1e-18, so it passes; the zero matrix compares 0 > 0 and
    // throws.
    if (!(std::fabs(det) > 1e-14 * scale * scale * scale)) {
        std::ostringstream msg;
        msg << "Transform3D::inverse() -> Error! The transform is singular (determinant " << det
            << ")";
        throw Exceptions::LogicErrorException(msg.str());
    }
    const double xx = c_xx / det;
    // Row y, column x takes the cofactor of row x, column y: this is the transposition.
    const double yx = c_xy / det;
    const double zx = c_xz / det;
    const double xy = (m_xz * m_zy - m_xy * m_zz) / det;
    const double yy = (m_xx * m_zz - m_xz * m_zx) / det;
    const double zy = (m_xy * m_zx - m_xx * m_zy) / det;
    const double xz = (m_xy * m_yz - m_xz * m_yy) / det;
    const double yz = (m_xz * m_yx - m_xx * m_yz) / det;
    const double zz = (m_xx * m_yy - m_xy * m_yx) / det;
    // Solving p' = M p + d for p gives M^-1 p' - M^-1 d. For a quarter turn about z with d = (1,
    // 0, 0), the new shift is (0, 1, 0).
    return Transform3D(xx, xy, xz, -(xx * m_dx + xy * m_dy + xz * m_dz),
                       yx, yy, yz, -(yx * m_dx + yy * m_dy + yz * m_dz),
                       zx, zy, zz, -(zx * m_dx + zy * m_dy + zz * m_dz));
}

Transform3D Transform3D::operator*(const Transform3D& b) const
{
    // The shift of b passes through this matrix before this shift is added, so swapping the
    // operands generally changes the result.
    return Transform3D(
        m_xx * b.m_xx + m_xy * b.m_yx + m_xz * b.m_zx, m_xx * b.m_xy + m_xy * b.m_yy + m_xz * b.m_zy,
        m_xx * b.m_xz + m_xy * b.m_yz + m_xz * b.m_zz, m_xx * b.m_dx + m_xy * b.m_dy + m_xz * b.m_dz + m_dx,
        m_yx * b.m_xx + m_yy * b.m_yx + m_yz * b.m_zx, m_yx * b.m_xy + m_yy * b.m_yy + m_yz * b.m_zy,
        m_yx * b.m_xz + m_yy * b.m_yz + m_yz * b.m_zz, m_yx * b.m_dx + m_yy * b.m_dy + m_yz * b.m_dz + m_dy,
        m_zx * b.m_xx + m_zy * b.m_yx + m_zz * b.m_zx, m_zx * b.m_xy + m_zy * b.m_yy + m_zz * b.m_zy,
        m_zx * b.m_xz + m_zy * b.m_yz + m_zz * b.m_zz, m_zx * b.m_dx + m_zy * b.m_dy + m_zz * b.m_dz + m_dz);
}

BasicVector3D<double> Transform3D::transformPoint(const BasicVector3D<double>& p) const
{
    BasicVector3D<double> r = transformVector(p);
    return BasicVector3D<double>(r.x + m_dx, r.y + m_dy, r.z + m_dz);
}

// An angle of pi/2 takes (1, 0, 0) to (0, 1, 0), up to rounding.
RotateZ3D::RotateZ3D(double angle)
    : Rotate3D(std::cos(angle), -std::sin(angle), 0.0, std::sin(angle), std::cos(angle), 0.0, 0.0,
               0.0, 1.0)
{
}

// The minus sign sits in the bottom row, opposite to the z rotation: pi/2 takes (0, 0, 1) to (1,
// 0, 0).
RotateY3D::RotateY3D(double angle)
    : Rotate3D(std::cos(angle), 0.0, std::sin(angle), 0.0, 1.0, 0.0, -std::sin(angle), 0.0,
               std::cos(angle))
{
}

} // namespace Geometry
