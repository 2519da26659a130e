// Line attributes.
#include "TAttLine.h"
#include "TStyle.h"

// Takes line attributes from gStyle at construction, or 1 for colour, style and width when there
// is no style. Later style changes do not reach an existing object.
TAttLine::TAttLine()
{
    if (!gStyle) {
        fLineColor = 1;
        fLineStyle = 1;
        fLineWidth = 1;
        return;
    }
    fLineColor = gStyle->GetLineColor();
    fLineStyle = gStyle->GetLineStyle();
    fLineWidth = gStyle->GetLineWidth();
}

TAttLine::TAttLine(Color_t lcolor, Style_t lstyle, Width_t lwidth)
    : fLineColor(lcolor), fLineStyle(lstyle), fLineWidth(lwidth)
{
}

void TAttLine::Copy(TAttLine& attline) const
{
    attline.fLineColor = fLineColor;
    attline.fLineStyle = fLineStyle;
    attline.fLineWidth = fLineWidth;
}

void TAttLine::ResetAttLine(Option_t*)
{
    // Resetting gives these constants even when gStyle is set.
    fLineColor = 1;
    fLineStyle = 1;
    fLineWidth = 1;
}
