// A 3-vector of single-precision components, as the 3D view stores positions and directions.
#ifndef ROOTCOMPAT_TEVEVECTOR_H
#define ROOTCOMPAT_TEVEVECTOR_H

#include "Rtypes.h"

#include <cmath>

struct TEveVector {
    Float_t fX = 0, fY = 0, fZ = 0;
    TEveVector() = default;
    TEveVector(Float_t x, Float_t y, Float_t z) : fX(x), fY(y), fZ(z) {}
    Float_t Mag() const { return std::sqrt(fX * fX + fY * fY + fZ * fZ); }
};

#endif // ROOTCOMPAT_TEVEVECTOR_H
