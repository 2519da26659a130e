// Two-dimensional histogram with float contents.
#ifndef ROOTCOMPAT_TH2F_H
#define ROOTCOMPAT_TH2F_H

#include "TH2.h"

class TH2F : public TH2 {
public:
    TH2F();
    // Fixed bins; a low >= high on either axis gives automatic ranges from the fill buffer.
    TH2F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
          Double_t ylow, Double_t yup);
    TH2F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
          Double_t ylow, Double_t yup);
    TH2F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
          const Double_t* ybins);
    // Variable bins from strictly increasing edges (nbins+1 per axis).
    TH2F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
          const Double_t* ybins);
    TH2F(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
          const Float_t* ybins);
    TH2F(const TH2F& h) = default;
    TH2F& operator=(const TH2F& h) = default;
    ~TH2F() override = default;

    TObject* Clone(const char* newname = "") const override;

protected:
    Double_t StoreValue(Double_t v) const override { return static_cast<Float_t>(v); }

    ClassDefOverride(TH2F, 3)
};

#endif
