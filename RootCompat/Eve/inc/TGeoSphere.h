// A spherical shell sector: radii rmin to rmax, polar angle theta1 to theta2 and azimuth phi1 to
// phi2 (degrees). The 3D view draws it as the ball of its outer radius. (No named form: with it,
// TGeoSphere(0, r, ...) would be ambiguous.)
#ifndef ROOTCOMPAT_TGEOSPHERE_H
#define ROOTCOMPAT_TGEOSPHERE_H

#include "TGeoShape.h"

class TGeoSphere : public TGeoShape {
public:
    TGeoSphere(Double_t rmin = 0, Double_t rmax = 1, Double_t theta1 = 0, Double_t theta2 = 180, Double_t phi1 = 0,
               Double_t phi2 = 360);

    Double_t GetRmin() const { return fRmin; }
    Double_t GetRmax() const { return fRmax; }
    Double_t GetTheta1() const { return fTheta1; }
    Double_t GetTheta2() const { return fTheta2; }
    Double_t GetPhi1() const { return fPhi1; }
    Double_t GetPhi2() const { return fPhi2; }
    void GetBoundingBox(Double_t& dx, Double_t& dy, Double_t& dz) const override { dx = dy = dz = fRmax; }

private:
    Double_t fRmin, fRmax, fTheta1, fTheta2, fPhi1, fPhi2;

    ClassDefOverride(TGeoSphere, 0)
};

#endif // ROOTCOMPAT_TGEOSPHERE_H
