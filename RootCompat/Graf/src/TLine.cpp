// Lines.
#include "TLine.h"
#include "TClass.h"

#include <cstdio>

RootCompatClassImp(TLine, "TObject", "TAttLine")

TLine::TLine() : fX1(0), fY1(0), fX2(0), fY2(0) {}

// Unlike a TBox, a line keeps its end points in the given order, so its direction survives.
TLine::TLine(Double_t x1, Double_t y1, Double_t x2, Double_t y2) : fX1(x1), fY1(y1), fX2(x2), fY2(y2) {}

TObject* TLine::Clone(const char*) const
{
    return new TLine(*this);
}

// The coordinates and line attributes are copied only if the target is a TLine; otherwise just the
// TObject part is.
void TLine::Copy(TObject& obj) const
{
    TObject::Copy(obj);
    if (TLine* line = dynamic_cast<TLine*>(&obj)) {
        TAttLine::Copy(*line);
        line->fX1 = fX1;
        line->fY1 = fY1;
        line->fX2 = fX2;
        line->fY2 = fY2;
    }
}

// The new line takes this line's attributes but not its NDC flag. The pad may delete it, because
// of kCanDelete.
TLine* TLine::DrawLine(Double_t x1, Double_t y1, Double_t x2, Double_t y2)
{
    TLine* newline = new TLine(x1, y1, x2, y2);
    TAttLine::Copy(*newline);
    newline->SetBit(kCanDelete);
    newline->AppendPad();
    return newline;
}

// Like DrawLine, but the coordinates are fractions of the pad; the flag is set before the line
// joins the pad.
TLine* TLine::DrawLineNDC(Double_t x1, Double_t y1, Double_t x2, Double_t y2)
{
    TLine* newline = new TLine(x1, y1, x2, y2);
    TAttLine::Copy(*newline);
    newline->SetNDC();
    newline->SetBit(kCanDelete);
    newline->AppendPad();
    return newline;
}

// Colour, style and width appear only when they differ from 1.
void TLine::Print(Option_t*) const
{
    std::printf("%s  X1=%f Y1=%f X2=%f Y2=%f", IsA()->GetName(), fX1, fY1, fX2, fY2);
    if (GetLineColor() != 1)
        std::printf(" Color=%d", GetLineColor());
    if (GetLineStyle() != 1)
        std::printf(" Style=%d", GetLineStyle());
    if (GetLineWidth() != 1)
        std::printf(" Width=%d", GetLineWidth());
    std::printf("\n");
}
