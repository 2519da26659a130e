// Coordinate3D<T>: a triple of coordinates, e.g. the integer indices (h, k, l) of a lattice point
// that a selection rule accepts or rejects.
#ifndef KORVANE_COORDINATE3D_H
#define KORVANE_COORDINATE3D_H

template <class T> class Coordinate3D {
public:
    Coordinate3D() : x(), y(), z() {}
    Coordinate3D(const T& x_, const T& y_, const T& z_) : x(x_), y(y_), z(z_) {}

    T x, y, z;
};

#endif // KORVANE_COORDINATE3D_H
