// A rectangle with corners (x1, y1) and (x2, y2) in user coordinates, outlined with the line
// attributes and filled with the fill attributes.
#ifndef ROOTCOMPAT_TBOX_H
#define ROOTCOMPAT_TBOX_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TObject.h"

class TBox : public TObject, public TAttLine, public TAttFill {
public:
    enum { kCannotMove = BIT(12) };

    TBox();
    TBox(Double_t x1, Double_t y1, Double_t x2, Double_t y2);
    TBox(const TBox& box) = default;
    TBox& operator=(const TBox& box) = default;
    ~TBox() override = default;

    TObject* Clone(const char* newname = "") const override;
    void Copy(TObject& box) const override;
    // A new pad-owned box with this box's attributes, drawn in gPad; returns it.
    virtual TBox* DrawBox(Double_t x1, Double_t y1, Double_t x2, Double_t y2);
    Double_t GetX1() const { return fX1; }
    Double_t GetX2() const { return fX2; }
    Double_t GetY1() const { return fY1; }
    Double_t GetY2() const { return fY2; }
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

    ClassDefOverride(TBox, 2)
};

#endif // ROOTCOMPAT_TBOX_H
