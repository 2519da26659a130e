// Two-dimensional histograms.
#include "TH2F.h"
#include "TClass.h"

// Makes TH2 usable as a copyable histogram class; the binned constructors forward to TH2, which
// sets up axes, cells and any buffering.
RootCompatClassImp(TH2F, "TH2")

TH2F::TH2F() : TH2()
{
    // TH2() has already set the dimension to 2 but does not call Build, so it is done here.
    Build();
}

TH2F::TH2F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
             Double_t ylow, Double_t yup)
    : TH2(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup)
{
}

TH2F::TH2F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy, Double_t ylow,
             Double_t yup)
    : TH2(name, title, nbinsx, xbins, nbinsy, ylow, yup)
{
}

TH2F::TH2F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
             const Double_t* ybins)
    : TH2(name, title, nbinsx, xlow, xup, nbinsy, ybins)
{
}

TH2F::TH2F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
             const Double_t* ybins)
    : TH2(name, title, nbinsx, xbins, nbinsy, ybins)
{
}

TH2F::TH2F(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
             const Float_t* ybins)
    : TH2(name, title, nbinsx, xbins, nbinsy, ybins)
{
}

// Copies through the copy constructor and returns a new object; a null or empty newname keeps the
// source name.
TObject* TH2F::Clone(const char* newname) const
{
    TH2F* h = new TH2F(*this);
    if (newname && *newname)
        h->SetName(newname);
    return h;
}
