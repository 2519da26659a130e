// One-dimensional histograms.
#include "TH1D.h"
#include "TClass.h"

// Adds construction and copying to the one-dimensional histogram logic of TH1, to which the
// constructors hand their binning.
RootCompatClassImp(TH1D, "TH1")

TH1D::TH1D() : TH1()
{
    Build();
}

TH1D::TH1D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup)
    : TH1(name, title, nbinsx, xlow, xup)
{
}

TH1D::TH1D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins) : TH1(name, title, nbinsx, xbins)
{
}

TH1D::TH1D(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins) : TH1(name, title, nbinsx, xbins)
{
}

TObject* TH1D::Clone(const char* newname) const
{
    TH1D* h = new TH1D(*this);
    // A null or empty newname leaves the copy with the name of its source.
    if (newname && *newname)
        h->SetName(newname);
    return h;
}
