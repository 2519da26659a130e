// One-dimensional histogram with float contents (one per bin, plus under- and overflow).
#ifndef ROOTCOMPAT_TH1F_H
#define ROOTCOMPAT_TH1F_H

#include "TH1.h"

class TH1F : public TH1 {
public:
    TH1F();
    // Fixed bins on [xlow, xup); xlow >= xup gives an automatic range from the fill buffer.
    TH1F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
    // Variable bins from nbinsx+1 strictly increasing edges.
    TH1F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
    TH1F(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);
    TH1F(const TH1F& h) = default;
    TH1F& operator=(const TH1F& h) = default;
    ~TH1F() override = default;

    TObject* Clone(const char* newname = "") const override;

protected:
    Double_t StoreValue(Double_t v) const override { return static_cast<Float_t>(v); }

    ClassDefOverride(TH1F, 1)
};

#endif
