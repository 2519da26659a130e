// Geometry::Transform3D: a 3 x 3 matrix with a shift column, stored as twelve doubles row by row,
// (xx, xy, xz, dx), (yx, yy, yz, dy), (zx, zy, zz, dz); and the rotations built on it. Particles
// are turned by these; a vector's transform() applies the matrix, inverse() undoes a transform.
// Copied by copying the twelve numbers.
#ifndef KORVANE_TRANSFORM3D_H
#define KORVANE_TRANSFORM3D_H

#include "BasicVector3D.h"

namespace Geometry {

class Transform3D {
public:
    //! The identity with zero shifts.
    Transform3D();
    //! From the twelve numbers, row by row.
    Transform3D(double xx, double xy, double xz, double dx, double yx, double yy, double yz,
                double dy, double zx, double zy, double zz, double dz);
    virtual ~Transform3D() {}

    double xx() const { return m_xx; }
    double xy() const { return m_xy; }
    double xz() const { return m_xz; }
    double dx() const { return m_dx; }
    double yx() const { return m_yx; }
    double yy() const { return m_yy; }
    double yz() const { return m_yz; }
    double dy() const { return m_dy; }
    double zx() const { return m_zx; }
    double zy() const { return m_zy; }
    double zz() const { return m_zz; }
    double dz() const { return m_dz; }

    //! The transform that undoes this one: matrix M^-1 and shift -M^-1 d. A singular matrix
    //! throws Exceptions::LogicErrorException.
    Transform3D inverse() const;

    //! The composition: (a * b) applied to p is a applied to (b applied to p).
    Transform3D operator*(const Transform3D& b) const;

    //! Image of a point (matrix and shift) and of a vector (matrix only).
    BasicVector3D<double> transformPoint(const BasicVector3D<double>& p) const;
    template <class T> BasicVector3D<T> transformVector(const BasicVector3D<T>& v) const
    {
        return BasicVector3D<T>(m_xx * v.x + m_xy * v.y + m_xz * v.z,
                                m_yx * v.x + m_yy * v.y + m_yz * v.z,
                                m_zx * v.x + m_zy * v.y + m_zz * v.z);
    }

protected:
    double m_xx, m_xy, m_xz, m_dx;
    double m_yx, m_yy, m_yz, m_dy;
    double m_zx, m_zy, m_zz, m_dz;
};

//! A transform that is a pure rotation (no shift).
class Rotate3D : public Transform3D {
public:
    Rotate3D() {}

protected:
    Rotate3D(double xx, double xy, double xz, double yx, double yy, double yz, double zx,
             double zy, double zz)
        : Transform3D(xx, xy, xz, 0.0, yx, yy, yz, 0.0, zx, zy, zz, 0.0)
    {
    }
};

//! Rotation about the z axis by an angle in radians; a positive angle turns x towards y.
//! Rows (c, -s, 0), (s, c, 0), (0, 0, 1).
class RotateZ3D : public Rotate3D {
public:
    explicit RotateZ3D(double angle);
};

//! Rotation about the y axis by an angle in radians; a positive angle turns z towards x.
//! Rows (c, 0, s), (0, 1, 0), (-s, 0, c).
class RotateY3D : public Rotate3D {
public:
    explicit RotateY3D(double angle);
};

template <class T> inline void BasicVector3D<T>::transform(const Transform3D& t)
{
    *this = t.transformVector(*this);
}

} // namespace Geometry

#endif // KORVANE_TRANSFORM3D_H
