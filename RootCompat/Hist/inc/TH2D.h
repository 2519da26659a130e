// Two-dimensional histogram with double contents.
#ifndef ROOTCOMPAT_TH2D_H
#define ROOTCOMPAT_TH2D_H

#include "TH2.h"

class TH2D : public TH2 {
public:
    TH2D();
    // Fixed bins; a low >= high on either axis gives automatic ranges from the fill buffer.
    TH2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
          Double_t ylow, Double_t yup);
    TH2D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
          Double_t ylow, Double_t yup);
    TH2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
          const Double_t* ybins);
    // Variable bins from strictly increasing edges (nbins+1 per axis).
    TH2D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
          const Double_t* ybins);
    TH2D(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
          const Float_t* ybins);
    TH2D(const TH2D& h) = default;
    TH2D& operator=(const TH2D& h) = default;
    ~TH2D() override = default;

    TObject* Clone(const char* newname = "") const override;

    ClassDefOverride(TH2D, 3)
};

#endif
