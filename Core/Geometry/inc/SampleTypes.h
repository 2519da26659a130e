// Short names for the vector and complex types the sample model, the form factors and the
// simulation pass around: real positions and wave vectors, complex wave vectors, complex numbers.
#ifndef KORVANE_SAMPLETYPES_H
#define KORVANE_SAMPLETYPES_H

#include "BasicVector3D.h"

#include <complex>

typedef std::complex<double> complex_t;
typedef Geometry::BasicVector3D<double> kvector_t;
typedef Geometry::BasicVector3D<std::complex<double>> cvector_t;

#endif // KORVANE_SAMPLETYPES_H
