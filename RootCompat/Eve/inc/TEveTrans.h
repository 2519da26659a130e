// The placement of an element of the 3D view: a 4 x 4 matrix, column-major as ROOT keeps it; the
// view uses its translation (SetPos) and its rotation part.
#ifndef ROOTCOMPAT_TEVETRANS_H
#define ROOTCOMPAT_TEVETRANS_H

#include "Rtypes.h"

class TEveTrans {
public:
    TEveTrans() { UnitTrans(); }
    void UnitTrans();
    void SetPos(Double_t x, Double_t y, Double_t z);
    void GetPos(Double_t& x, Double_t& y, Double_t& z) const;
    // Applies the transformation to the point (x, y, z) in place.
    void MultiplyIP(Double_t& x, Double_t& y, Double_t& z) const;
    const Double_t* Array() const { return fM; }
    Double_t& operator[](Int_t i) { return fM[i]; }
    Double_t operator[](Int_t i) const { return fM[i]; }

private:
    Double_t fM[16];
};

#endif // ROOTCOMPAT_TEVETRANS_H
