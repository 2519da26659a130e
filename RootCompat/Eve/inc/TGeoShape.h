// The base of the geometric shapes the 3D view can show.
#ifndef ROOTCOMPAT_TGEOSHAPE_H
#define ROOTCOMPAT_TGEOSHAPE_H

#include "TNamed.h"

class TGeoShape : public TNamed {
public:
    TGeoShape(const char* name = "") : TNamed(name ? name : "", "") {}
    // Half-lengths of the shape's bounding box around its own origin.
    virtual void GetBoundingBox(Double_t& dx, Double_t& dy, Double_t& dz) const = 0;

    ClassDefOverride(TGeoShape, 0)
};

#endif // ROOTCOMPAT_TGEOSHAPE_H
