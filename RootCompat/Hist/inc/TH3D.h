// Three-dimensional histogram with double contents.
#ifndef ROOTCOMPAT_TH3D_H
#define ROOTCOMPAT_TH3D_H

#include "TH3.h"

class TH3D : public TH3 {
public:
    TH3D();
    // Fixed bins; a low >= high on any axis gives automatic ranges from the fill buffer.
    TH3D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
          Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup);
    // Variable bins from strictly increasing edges (nbins+1 per axis).
    TH3D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
          const Double_t* ybins, Int_t nbinsz, const Double_t* zbins);
    TH3D(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
          const Float_t* ybins, Int_t nbinsz, const Float_t* zbins);
    TH3D(const TH3D& h) = default;
    TH3D& operator=(const TH3D& h) = default;
    ~TH3D() override = default;

    TObject* Clone(const char* newname = "") const override;

    ClassDefOverride(TH3D, 3)
};

#endif
