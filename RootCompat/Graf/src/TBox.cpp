// Boxes.
#include "TBox.h"
#include "TClass.h"

#include <cstdio>

RootCompatClassImp(TBox, "TObject", "TAttLine", "TAttFill")

TBox::TBox() : fX1(0), fY1(0), fX2(0), fY2(0) {}

// Each axis is sorted by itself: (5, 1, 2, 3) is stored as x from 2 to 5 and y from 1 to 3.
TBox::TBox(Double_t x1, Double_t y1, Double_t x2, Double_t y2) : fX1(x1), fY1(y1), fX2(x2), fY2(y2)
{
    // Corners are kept ordered, as ROOT keeps them.
    if (x2 < x1) {
        fX1 = x2;
        fX2 = x1;
    }
    if (y2 < y1) {
        fY1 = y2;
        fY2 = y1;
    }
}

// The name argument is ignored; the caller owns the copy.
TObject* TBox::Clone(const char*) const
{
    return new TBox(*this);
}

// If the target is not a TBox, only the TObject part is copied.
void TBox::Copy(TObject& obj) const
{
    TObject::Copy(obj);
    if (TBox* box = dynamic_cast<TBox*>(&obj)) {
        TAttLine::Copy(*box);
        TAttFill::Copy(*box);
        box->fX1 = fX1;
        box->fY1 = fY1;
        box->fX2 = fX2;
        box->fY2 = fY2;
    }
}

// The new box takes its line and fill attributes from this one. kCanDelete lets the pad delete it,
// so the caller should not.
TBox* TBox::DrawBox(Double_t x1, Double_t y1, Double_t x2, Double_t y2)
{
    TBox* newbox = new TBox(x1, y1, x2, y2);
    TAttLine::Copy(*newbox);
    TAttFill::Copy(*newbox);
    newbox->SetBit(kCanDelete);
    newbox->AppendPad();
    return newbox;
}

// Attributes are printed only where they differ from 1 for lines or 0 for fills.
void TBox::Print(Option_t*) const
{
    std::printf("%s  X1= %f Y1=%f X2=%f Y2=%f", IsA()->GetName(), fX1, fY1, fX2, fY2);
    if (GetLineColor() != 1)
        std::printf(" Color=%d", GetLineColor());
    if (GetLineStyle() != 1)
        std::printf(" Style=%d", GetLineStyle());
    if (GetLineWidth() != 1)
        std::printf(" Width=%d", GetLineWidth());
    if (GetFillColor() != 0)
        std::printf(" FillColor=%d", GetFillColor());
    if (GetFillStyle() != 0)
        std::printf(" FillStyle=%d", GetFillStyle());
    std::printf("\n");
}
