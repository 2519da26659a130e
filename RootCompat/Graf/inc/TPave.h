// A box with a border (size in pixels, 0 for none) and a shadow, placed in NDC when the option
// holds "NDC" and in user coordinates otherwise; option letters t, b, l, r say on which sides the
// shadow falls ("br" by default).  Base of TPaveText and TLegend.
#ifndef ROOTCOMPAT_TPAVE_H
#define ROOTCOMPAT_TPAVE_H

#include "TBox.h"

#include <string>

class TPave : public TBox {
public:
    enum { kNameIsAction = BIT(11) };

    TPave();
    TPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize = 4, Option_t* option = "br");
    TPave(const TPave& pave) = default;
    TPave& operator=(const TPave& pave) = default;
    ~TPave() override = default;

    TObject* Clone(const char* newname = "") const override;
    void Copy(TObject& pave) const override;
    // Draws the live pave in gPad (the option given, or the pave's own when empty).
    void Draw(Option_t* option = "") override;
    virtual TPave* DrawPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize = 4,
                            Option_t* option = "br");
    Int_t GetBorderSize() const { return fBorderSize; }
    Double_t GetCornerRadius() const { return fCornerRadius; }
    Option_t* GetOption() const override { return fOption.c_str(); }
    const char* GetName() const override { return fName.c_str(); }
    Int_t GetShadowColor() const { return fShadowColor; }
    // Corners in NDC (meaningful when the option holds "NDC", or after the painter converted them).
    Double_t GetX1NDC() const { return fX1NDC; }
    Double_t GetX2NDC() const { return fX2NDC; }
    Double_t GetY1NDC() const { return fY1NDC; }
    Double_t GetY2NDC() const { return fY2NDC; }
    Bool_t IsNDC() const;
    virtual void SetBorderSize(Int_t bordersize = 4) { fBorderSize = bordersize; }
    virtual void SetCornerRadius(Double_t rad = 0.2) { fCornerRadius = rad; }
    virtual void SetName(const char* name = "") { fName = name ? name : ""; }
    virtual void SetOption(Option_t* option = "br") { fOption = option ? option : ""; }
    virtual void SetShadowColor(Int_t color) { fShadowColor = color; }
    virtual void SetX1NDC(Double_t x1) { fX1NDC = x1; }
    virtual void SetX2NDC(Double_t x2) { fX2NDC = x2; }
    virtual void SetY1NDC(Double_t y1) { fY1NDC = y1; }
    virtual void SetY2NDC(Double_t y2) { fY2NDC = y2; }
    void Print(Option_t* option = "") const override;

protected:
    Double_t fX1NDC;
    Double_t fY1NDC;
    Double_t fX2NDC;
    Double_t fY2NDC;
    Int_t fBorderSize;
    Int_t fInit;
    Int_t fShadowColor;
    Double_t fCornerRadius;
    std::string fOption;
    std::string fName;

    ClassDefOverride(TPave, 3)
};

#endif // ROOTCOMPAT_TPAVE_H
