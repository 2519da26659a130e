// One-dimensional histogram with double contents (one per bin, plus under- and overflow).
#ifndef ROOTCOMPAT_TH1D_H
#define ROOTCOMPAT_TH1D_H

#include "TH1.h"

class TH1D : public TH1 {
public:
    TH1D();
    // Fixed bins on [xlow, xup); xlow >= xup gives an automatic range from the fill buffer.
    TH1D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
    // Variable bins from nbinsx+1 strictly increasing edges.
    TH1D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
    TH1D(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);
    TH1D(const TH1D& h) = default;
    TH1D& operator=(const TH1D& h) = default;
    ~TH1D() override = default;

    TObject* Clone(const char* newname = "") const override;

    ClassDefOverride(TH1D, 1)
};

#endif
