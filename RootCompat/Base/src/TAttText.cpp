// Text attributes.
#include "TAttText.h"
#include "TStyle.h"

// Takes text attributes from gStyle at construction, or from fixed values when there is no style.
// ResetAttText uses the same fixed values but does not look at the style.
TAttText::TAttText()
{
    if (!gStyle) {
        fTextAlign = 11;
        fTextAngle = 0;
        fTextColor = 1;
        fTextFont = 62;
        fTextSize = 0.05f;
        return;
    }
    fTextAlign = gStyle->GetTextAlign();
    fTextAngle = gStyle->GetTextAngle();
    fTextColor = gStyle->GetTextColor();
    fTextFont = gStyle->GetTextFont();
    fTextSize = gStyle->GetTextSize();
}

// The alignment arrives as an Int_t but is stored as a Short_t, so it must fit that range.
TAttText::TAttText(Int_t align, Float_t angle, Color_t color, Style_t font, Float_t tsize)
    : fTextAngle(angle), fTextSize(tsize), fTextAlign(static_cast<Short_t>(align)), fTextColor(color), fTextFont(font)
{
}

void TAttText::Copy(TAttText& atttext) const
{
    atttext.fTextAlign = fTextAlign;
    atttext.fTextAngle = fTextAngle;
    atttext.fTextColor = fTextColor;
    atttext.fTextFont = fTextFont;
    atttext.fTextSize = fTextSize;
}

void TAttText::ResetAttText(Option_t*)
{
    fTextAlign = 11;
    fTextAngle = 0;
    fTextColor = 1;
    fTextFont = 62;
    fTextSize = 0.05f;
}
