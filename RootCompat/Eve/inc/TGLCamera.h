// The camera of the 3D view: it looks at the centre of the scene from a direction given by an
// azimuth about the camera's up axis and an elevation above its floor plane, at the distance that
// fits the scene into its field of view (30 degrees), in perspective or orthographic projection.
#ifndef ROOTCOMPAT_TGLCAMERA_H
#define ROOTCOMPAT_TGLCAMERA_H

#include "Rtypes.h"

class TGLCamera {
public:
    // floor_a and floor_b span the floor plane (axes 0 = x, 1 = y, 2 = z; negative for the
    // opposite direction, as -1 - axis); up is the third axis.
    TGLCamera(Int_t floor_a = 0, Int_t floor_b = 1, Int_t up = 2, Bool_t perspective = kTRUE);

    // Turns the camera by hRotate about the up axis and vRotate over the floor (radians): a
    // negative vRotate raises the camera above the floor. The elevation stays within +-89.9 degrees.
    virtual Bool_t RotateRad(Double_t hRotate, Double_t vRotate);
    // Back to the initial direction (azimuth and elevation 0).
    virtual void Reset();
    // Points the camera at the box (lo to hi) from the distance at which it fits the view.
    void Setup(const Double_t lo[3], const Double_t hi[3]);

    Double_t GetAzimuth() const { return fAzimuth; }
    Double_t GetElevation() const { return fElevation; }
    Double_t GetFOV() const { return fFOV; }
    Bool_t IsPerspective() const { return fPerspective; }

    // The projection onto an image of width x height pixels: false for a point behind the camera.
    // depth grows away from the camera; scale is pixels per scene unit at the point.
    Bool_t Project(const Double_t p[3], Int_t width, Int_t height, Double_t& x, Double_t& y, Double_t& depth,
                   Double_t& scale) const;

    virtual ~TGLCamera() = default;

private:
    void Axes(Double_t eye[3], Double_t right[3], Double_t up[3], Double_t forward[3]) const;

    Int_t fFloorA, fFloorB, fUp;
    Bool_t fPerspective;
    Double_t fAzimuth = 0, fElevation = 0;
    Double_t fFOV = 30;
    Double_t fCenter[3] = {0, 0, 0};
    Double_t fRadius = 1; // of the sphere around the scene
};

#endif // ROOTCOMPAT_TGLCAMERA_H
