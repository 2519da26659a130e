// A straight line from (x1, y1) to (x2, y2) in the user coordinates of the pad (or in NDC after
// SetNDC()), with line attributes.
#ifndef ROOTCOMPAT_TLINE_H
#define ROOTCOMPAT_TLINE_H

#include "TAttLine.h"
#include "TObject.h"

class TLine : public TObject, public TAttLine {
public:
    enum { kLineNDC = BIT(14), kVertical = BIT(15), kHorizontal = BIT(16) };

    TLine();
    TLine(Double_t x1, Double_t y1, Double_t x2, Double_t y2);
    TLine(const TLine& line) = default;
    TLine& operator=(const TLine& line) = default;
    ~TLine() override = default;

    TObject* Clone(const char* newname = "") const override;
    void Copy(TObject& line) const override;
    // A new pad-owned line with this line's attributes, drawn in gPad; returns it.
    virtual TLine* DrawLine(Double_t x1, Double_t y1, Double_t x2, Double_t y2);
    virtual TLine* DrawLineNDC(Double_t x1, Double_t y1, Double_t x2, Double_t y2);
    Double_t GetX1() const { return fX1; }
    Double_t GetX2() const { return fX2; }
    Double_t GetY1() const { return fY1; }
    Double_t GetY2() const { return fY2; }
    Bool_t GetNDC() const { return TestBit(kLineNDC); }
    virtual void SetNDC(Bool_t isNDC = kTRUE) { SetBit(kLineNDC, isNDC); }
    virtual void SetX1(Double_t x1) { fX1 = x1; }
    virtual void SetX2(Double_t x2) { fX2 = x2; }
    virtual void SetY1(Double_t y1) { fY1 = y1; }
    virtual void SetY2(Double_t y2) { fY2 = y2; }
    void Print(Option_t* option = "") const override;

protected:
    Double_t fX1;
    Double_t fY1;
    Double_t fX2;
    Double_t fY2;

    ClassDefOverride(TLine, 2)
};

#endif // ROOTCOMPAT_TLINE_H
