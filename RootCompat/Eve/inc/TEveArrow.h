// An arrow of the 3D view from an origin along a vector; its tube radius, cone radius and cone
// length are fractions of the vector's length (0.02, 0.04 and 0.08 by default).
#ifndef ROOTCOMPAT_TEVEARROW_H
#define ROOTCOMPAT_TEVEARROW_H

#include "TEveElement.h"
#include "TEveVector.h"

class TEveArrow : public TEveElement {
public:
    TEveArrow(Float_t xVec = 0, Float_t yVec = 0, Float_t zVec = 1, Float_t xOrg = 0, Float_t yOrg = 0,
              Float_t zOrg = 0);

    void SetTubeR(Float_t r) { fTubeR = r; }
    void SetConeR(Float_t r) { fConeR = r; }
    void SetConeL(Float_t l) { fConeL = l; }
    Float_t GetTubeR() const { return fTubeR; }
    Float_t GetConeR() const { return fConeR; }
    Float_t GetConeL() const { return fConeL; }
    const TEveVector& GetVector() const { return fVector; }
    const TEveVector& GetOrigin() const { return fOrigin; }
    void SetVector(Float_t x, Float_t y, Float_t z) { fVector = TEveVector(x, y, z); }
    void SetOrigin(Float_t x, Float_t y, Float_t z) { fOrigin = TEveVector(x, y, z); }

private:
    TEveVector fVector, fOrigin;
    Float_t fTubeR = 0.02f, fConeR = 0.04f, fConeL = 0.08f;

    ClassDefOverride(TEveArrow, 0)
};

#endif // ROOTCOMPAT_TEVEARROW_H
