// Texts.
#include "TText.h"
#include "TClass.h"

#include <cstdio>

// A text at a point that also serves as a template: DrawText makes a new TText with this one's
// attributes at another place and appends it to the pad, leaving this one unchanged.
RootCompatClassImp(TText, "TNamed", "TAttText")

TText::TText() : fX(0), fY(0) {}

TText::TText(Double_t x, Double_t y, const char* text) : TNamed("", text), fX(x), fY(y) {}

TObject* TText::Clone(const char* newname) const
{
    TText* t = new TText(*this);
    if (newname && *newname)
        t->SetName(newname);
    return t;
}

void TText::Copy(TObject& obj) const
{
    TNamed::Copy(obj);
    // Position and text attributes need a TText as target; another object gets just the TNamed
    // part.
    if (TText* text = dynamic_cast<TText*>(&obj)) {
        TAttText::Copy(*text);
        text->fX = fX;
        text->fY = fY;
    }
}

TText* TText::DrawText(Double_t x, Double_t y, const char* text)
{
    TText* newtext = new TText(x, y, text);
    TAttText::Copy(*newtext);
    // Lets the pad delete the text when it is cleared, so the caller must not.
    newtext->SetBit(kCanDelete);
    if (TestBit(kTextNDC))
        newtext->SetNDC();
    newtext->AppendPad();
    return newtext;
}

TText* TText::DrawTextNDC(Double_t x, Double_t y, const char* text)
{
    TText* newtext = DrawText(x, y, text);
    newtext->SetNDC();
    return newtext;
}

void TText::SetText(Double_t x, Double_t y, const char* text)
{
    fX = x;
    fY = y;
    SetTitle(text);
}

void TText::Print(Option_t*) const
{
    std::printf("Text  X=%f Y=%f Text=%s\n", fX, fY, GetTitle());
}
