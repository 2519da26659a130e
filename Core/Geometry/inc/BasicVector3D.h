// Geometry::BasicVector3D<T>: three-dimensional vectors with real (positions, lattice vectors,
// real wave vectors) or complex components (wave vectors and scattering vectors inside a sample).
// Copied by value. Products of components are plain products: nothing is conjugated, so for a
// complex vector mag2() and magxy2() are complex numbers, not squared moduli.
#ifndef KORVANE_BASICVECTOR3D_H
#define KORVANE_BASICVECTOR3D_H

#include <cmath>
#include <complex>
#include <ostream>
#include <type_traits>

namespace Geometry {

class Transform3D;

template <class T> class BasicVector3D {
public:
    T x, y, z;

    BasicVector3D() : x(), y(), z() {}
    BasicVector3D(const T& x_, const T& y_, const T& z_) : x(x_), y(y_), z(z_) {}
    //! Widening copy, e.g. a real vector as a complex one.
    template <class U, class = std::enable_if_t<!std::is_same_v<U, T>
                                                && std::is_convertible_v<U, T>>>
    BasicVector3D(const BasicVector3D<U>& v) : x(v.x), y(v.y), z(v.z)
    {
    }
    virtual ~BasicVector3D() {}

    BasicVector3D& operator+=(const BasicVector3D& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    BasicVector3D& operator-=(const BasicVector3D& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    BasicVector3D& operator*=(const T& a)
    {
        x *= a;
        y *= a;
        z *= a;
        return *this;
    }
    BasicVector3D& operator/=(const T& a)
    {
        x /= a;
        y /= a;
        z /= a;
        return *this;
    }
    BasicVector3D operator-() const { return BasicVector3D(-x, -y, -z); }

    //! Plain scalar product x*v.x + y*v.y + z*v.z (no conjugation); for a complex q and a real
    //! position r this is the phase q.r.
    template <class U> auto dot(const BasicVector3D<U>& v) const -> decltype(T() * U())
    {
        return x * v.x + y * v.y + z * v.z;
    }
    BasicVector3D cross(const BasicVector3D& v) const
    {
        return BasicVector3D(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }

    //! x*x + y*y + z*z and x*x + y*y (plain products) and their square roots (principal branch
    //! for complex components).
    T mag2() const { return x * x + y * y + z * z; }
    T magxy2() const { return x * x + y * y; }
    T mag() const { return std::sqrt(mag2()); }
    T magxy() const { return std::sqrt(magxy2()); }

    //! Replaces the vector by its image under the transform's 3 x 3 matrix. The shift column
    //! moves points, not vectors, so it is not applied (a wave vector is never translated).
    void transform(const Transform3D& t);
};

template <class T> inline BasicVector3D<T> operator+(const BasicVector3D<T>& a, const BasicVector3D<T>& b)
{
    return BasicVector3D<T>(a.x + b.x, a.y + b.y, a.z + b.z);
}
template <class T> inline BasicVector3D<T> operator-(const BasicVector3D<T>& a, const BasicVector3D<T>& b)
{
    return BasicVector3D<T>(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Scalar products with the scalar in a non-deduced position, so that 2 * v and 0.5 * v work for
// both kinds of vector.
template <class T> struct ScalarOf {
    typedef T type;
};
template <class T>
inline BasicVector3D<T> operator*(const typename ScalarOf<T>::type& a, const BasicVector3D<T>& v)
{
    return BasicVector3D<T>(a * v.x, a * v.y, a * v.z);
}
template <class T>
inline BasicVector3D<T> operator*(const BasicVector3D<T>& v, const typename ScalarOf<T>::type& a)
{
    return BasicVector3D<T>(v.x * a, v.y * a, v.z * a);
}
template <class T>
inline BasicVector3D<T> operator/(const BasicVector3D<T>& v, const typename ScalarOf<T>::type& a)
{
    return BasicVector3D<T>(v.x / a, v.y / a, v.z / a);
}
//! A complex number times a real vector is a complex vector.
inline BasicVector3D<std::complex<double>> operator*(const std::complex<double>& a,
                                                     const BasicVector3D<double>& v)
{
    return BasicVector3D<std::complex<double>>(a * v.x, a * v.y, a * v.z);
}
inline BasicVector3D<std::complex<double>> operator*(const BasicVector3D<double>& v,
                                                     const std::complex<double>& a)
{
    return a * v;
}

template <class T> inline bool operator==(const BasicVector3D<T>& a, const BasicVector3D<T>& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
template <class T> inline bool operator!=(const BasicVector3D<T>& a, const BasicVector3D<T>& b)
{
    return !(a == b);
}

//! Writes "(x, y, z)".
template <class T> std::ostream& operator<<(std::ostream& os, const BasicVector3D<T>& v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

extern template class BasicVector3D<double>;
extern template class BasicVector3D<std::complex<double>>;

} // namespace Geometry

#endif // KORVANE_BASICVECTOR3D_H
