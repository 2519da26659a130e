// Fill attributes.
#include "TAttFill.h"
#include "TStyle.h"

TAttFill::TAttFill()
{
    if (!gStyle) {
        fFillColor = 1;
        fFillStyle = 0;
        return;
    }
    fFillColor = gStyle->GetFillColor();
    fFillStyle = gStyle->GetFillStyle();
}

TAttFill::TAttFill(Color_t fcolor, Style_t fstyle) : fFillColor(fcolor), fFillStyle(fstyle) {}

void TAttFill::Copy(TAttFill& attfill) const
{
    attfill.fFillColor = fFillColor;
    attfill.fFillStyle = fFillStyle;
}

void TAttFill::ResetAttFill(Option_t* option)
{
    // Option "s" keeps the style and resets the colour, as ROOT's editor uses it.
    if (option && (option[0] == 's' || option[0] == 'S')) {
        fFillColor = 1;
        return;
    }
    fFillColor = 1;
    fFillStyle = 0;
}
