// Paves.
#include "TPave.h"
#include "TClass.h"
#include "TStyle.h"

#include <cstdio>
#include <string>

RootCompatClassImp(TPave, "TBox")

TPave::TPave()
    : fX1NDC(0), fY1NDC(0), fX2NDC(0), fY2NDC(0), fBorderSize(4), fInit(1), fShadowColor(1), fCornerRadius(0),
      fOption("brNDC")
{
}

TPave::TPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize, Option_t* option)
    : TBox(x1, y1, x2, y2), fX1NDC(x1), fY1NDC(y1), fX2NDC(x2), fY2NDC(y2), fBorderSize(bordersize), fInit(0),
      fShadowColor(1), fCornerRadius(0), fOption(option ? option : "br")
{
    // Only a bare "NDC" is expanded; "tlNDC", for one, stays as it is.
    if (fOption == "NDC" || fOption == "ndc")
        fOption = "brNDC";
    if (gStyle) {
        SetFillColor(gStyle->GetFillColor());
        SetFillStyle(gStyle->GetFillStyle());
        SetLineColor(gStyle->GetLineColor());
        SetLineStyle(gStyle->GetLineStyle());
    }
    // Must follow the style block, so that the shadow gets the line colour just set.
    fShadowColor = GetLineColor();
}

TObject* TPave::Clone(const char*) const
{
    return new TPave(*this);
}

// The pave's own fields, its option and name among them, are copied only if the target is a TPave.
void TPave::Copy(TObject& obj) const
{
    TBox::Copy(obj);
    if (TPave* p = dynamic_cast<TPave*>(&obj)) {
        p->fX1NDC = fX1NDC;
        p->fY1NDC = fY1NDC;
        p->fX2NDC = fX2NDC;
        p->fY2NDC = fY2NDC;
        p->fBorderSize = fBorderSize;
        p->fInit = fInit;
        p->fShadowColor = fShadowColor;
        p->fCornerRadius = fCornerRadius;
        p->fOption = fOption;
        p->fName = fName;
    }
}

// A null or empty option falls back to the stored one.
void TPave::Draw(Option_t* option)
{
    AppendPad(option && *option ? option : GetOption());
}

// Line and fill attributes come from this pave and replace those the constructor took from gStyle;
// the shadow colour stays as constructed.
TPave* TPave::DrawPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize, Option_t* option)
{
    TPave* newpave = new TPave(x1, y1, x2, y2, bordersize, option);
    TAttLine::Copy(*newpave);
    TAttFill::Copy(*newpave);
    newpave->SetBit(kCanDelete);
    newpave->AppendPad(option);
    return newpave;
}

// Looks for the letters anywhere in the option, so "brNDC" matches; mixed case such as "Ndc" does
// not.
Bool_t TPave::IsNDC() const
{
    return fOption.find("NDC") != std::string::npos || fOption.find("ndc") != std::string::npos;
}

void TPave::Print(Option_t*) const
{
    std::printf("%s  X1= %f Y1=%f X2=%f Y2=%f, Option=%s\n", IsA()->GetName(), fX1, fY1, fX2, fY2, fOption.c_str());
}
