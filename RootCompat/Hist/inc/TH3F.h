// Three-dimensional histogram with float contents.
#ifndef ROOTCOMPAT_TH3F_H
#define ROOTCOMPAT_TH3F_H

#include "TH3.h"

class TH3F : public TH3 {
public:
    TH3F();
    // Fixed bins; a low >= high on any axis gives automatic ranges from the fill buffer.
    TH3F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
          Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup);
    // Variable bins from strictly increasing edges (nbins+1 per axis).
    TH3F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
          const Double_t* ybins, Int_t nbinsz, const Double_t* zbins);
    TH3F(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
          const Float_t* ybins, Int_t nbinsz, const Float_t* zbins);
    TH3F(const TH3F& h) = default;
    TH3F& operator=(const TH3F& h) = default;
    ~TH3F() override = default;

    TObject* Clone(const char* newname = "") const override;

protected:
    Double_t StoreValue(Double_t v) const override { return static_cast<Float_t>(v); }

    ClassDefOverride(TH3F, 3)
};

#endif
