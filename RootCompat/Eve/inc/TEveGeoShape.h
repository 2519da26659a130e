// A geometric shape placed in the 3D view (by its main transformation). It owns its shape:
// SetShape deletes the one it held. Copies are deleted.
#ifndef ROOTCOMPAT_TEVEGEOSHAPE_H
#define ROOTCOMPAT_TEVEGEOSHAPE_H

#include "TEveElement.h"

class TGeoShape;

class TEveGeoShape : public TEveElement {
public:
    TEveGeoShape(const char* name = "TEveGeoShape", const char* title = "");
    ~TEveGeoShape() override;

    void SetShape(TGeoShape* shape);
    TGeoShape* GetShape() const { return fShape; }

private:
    TGeoShape* fShape = nullptr;

    ClassDefOverride(TEveGeoShape, 0)
};

#endif // ROOTCOMPAT_TEVEGEOSHAPE_H
