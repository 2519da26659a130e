// Three-dimensional histograms.
#include "TH3D.h"
#include "TClass.h"

// Supplies the creatable, copyable form of TH3, forwarding binned construction to it.
RootCompatClassImp(TH3D, "TH3")

TH3D::TH3D() : TH3()
{
    // The base default constructor only sets the dimension to 3, so Build must follow here.
    Build();
}

TH3D::TH3D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
             Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup)
    : TH3(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup, nbinsz, zlow, zup)
{
}

TH3D::TH3D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
             const Double_t* ybins, Int_t nbinsz, const Double_t* zbins)
    : TH3(name, title, nbinsx, xbins, nbinsy, ybins, nbinsz, zbins)
{
}

TH3D::TH3D(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
             const Float_t* ybins, Int_t nbinsz, const Float_t* zbins)
    : TH3(name, title, nbinsx, xbins, nbinsy, ybins, nbinsz, zbins)
{
}

// The copy is allocated with new and returned as TObject; it is renamed only for a non-empty
// newname.
TObject* TH3D::Clone(const char* newname) const
{
    TH3D* h = new TH3D(*this);
    if (newname && *newname)
        h->SetName(newname);
    return h;
}
