// The two instances of the geometry vector that the library provides.
#include "BasicVector3D.h"
#include "Transform3D.h"

namespace Geometry {
template class BasicVector3D<double>;
template class BasicVector3D<std::complex<double>>;
} // namespace Geometry
