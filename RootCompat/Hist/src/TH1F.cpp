// One-dimensional histograms.
#include "TH1F.h"
#include "TClass.h"

// Thin layer over TH1 that passes binning straight to the base and supplies a copy of its own
// type.
RootCompatClassImp(TH1F, "TH1")

TH1F::TH1F() : TH1()
{
    Build();
}

TH1F::TH1F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup)
    : TH1(name, title, nbinsx, xlow, xup)
{
}

TH1F::TH1F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins) : TH1(name, title, nbinsx, xbins)
{
}

TH1F::TH1F(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins) : TH1(name, title, nbinsx, xbins)
{
}

// The new object goes back to the caller; it keeps the source name unless newname is non-empty.
TObject* TH1F::Clone(const char* newname) const
{
    TH1F* h = new TH1F(*this);
    if (newname && *newname)
        h->SetName(newname);
    return h;
}
