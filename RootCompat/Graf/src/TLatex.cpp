// Texts with markup.
#include "TLatex.h"
#include "TClass.h"

RootCompatClassImp(TLatex, "TText", "TAttLine")

TLatex::TLatex() : fFactorSize(1.5), fLimitFactorSize(3) {}

TLatex::TLatex(Double_t x, Double_t y, const char* text) : TText(x, y, text), fFactorSize(1.5), fLimitFactorSize(3)
{
    SetLineWidth(2);
}

// A null or empty name leaves the name that the copy constructor took over.
TObject* TLatex::Clone(const char* newname) const
{
    TLatex* t = new TLatex(*this);
    if (newname && *newname)
        t->SetName(newname);
    return t;
}

void TLatex::Copy(TObject& obj) const
{
    TText::Copy(obj);
    if (TLatex* text = dynamic_cast<TLatex*>(&obj)) {
        TAttLine::Copy(*text);
        text->fFactorSize = fFactorSize;
        text->fLimitFactorSize = fLimitFactorSize;
    }
}

// The new text inherits the text attributes and the NDC flag, while its line width stays at the
// constructor's 2. The pad may delete it, because of kCanDelete.
TLatex* TLatex::DrawLatex(Double_t x, Double_t y, const char* text)
{
    TLatex* newtext = new TLatex(x, y, text);
    TAttText::Copy(*newtext);
    newtext->SetBit(kCanDelete);
    if (TestBit(kTextNDC))
        newtext->SetNDC();
    newtext->AppendPad();
    return newtext;
}

// Sets NDC whether or not this object has it; the pad holds the same object, so setting it after
// the append still counts.
TLatex* TLatex::DrawLatexNDC(Double_t x, Double_t y, const char* text)
{
    TLatex* newtext = DrawLatex(x, y, text);
    newtext->SetNDC();
    return newtext;
}
