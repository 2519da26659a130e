// A text at (x, y) in user coordinates, or in NDC after SetNDC(), with text attributes.  The
// title holds the text.
#ifndef ROOTCOMPAT_TTEXT_H
#define ROOTCOMPAT_TTEXT_H

#include "TAttText.h"
#include "TNamed.h"

class TText : public TNamed, public TAttText {
public:
    enum { kTextNDC = BIT(14) };

    TText();
    TText(Double_t x, Double_t y, const char* text);
    TText(const TText& text) = default;
    TText& operator=(const TText& text) = default;
    ~TText() override = default;

    TObject* Clone(const char* newname = "") const override;
    void Copy(TObject& text) const override;
    // A new pad-owned text with this one's attributes, drawn in gPad; returns it.
    virtual TText* DrawText(Double_t x, Double_t y, const char* text);
    virtual TText* DrawTextNDC(Double_t x, Double_t y, const char* text);
    Double_t GetX() const { return fX; }
    Double_t GetY() const { return fY; }
    Bool_t GetNDC() const { return TestBit(kTextNDC); }
    virtual void SetNDC(Bool_t isNDC = kTRUE) { SetBit(kTextNDC, isNDC); }
    virtual void SetText(Double_t x, Double_t y, const char* text);
    virtual void SetX(Double_t x) { fX = x; }
    virtual void SetY(Double_t y) { fY = y; }
    void Print(Option_t* option = "") const override;

protected:
    Double_t fX;
    Double_t fY;

    ClassDefOverride(TText, 2)
};

#endif // ROOTCOMPAT_TTEXT_H
