// Pad attributes.
#include "TAttPad.h"
#include "TStyle.h"

// Keeps a pad's margins, frame look and file and statistics positions. Construction is a reset,
// which reads gStyle when it exists and uses constants otherwise. The margin setters then keep
// each opposite pair summing to less than 1, so some drawing area remains.
TAttPad::TAttPad()
{
    ResetAttPad();
}

void TAttPad::Copy(TAttPad& attpad) const
{
    attpad = *this;
}

void TAttPad::ResetAttPad(Option_t*)
{
    if (gStyle) {
        fLeftMargin = gStyle->GetPadLeftMargin();
        fRightMargin = gStyle->GetPadRightMargin();
        fBottomMargin = gStyle->GetPadBottomMargin();
        fTopMargin = gStyle->GetPadTopMargin();
        fFrameFillColor = gStyle->GetFrameFillColor();
        fFrameLineColor = gStyle->GetFrameLineColor();
        fFrameFillStyle = gStyle->GetFrameFillStyle();
        fFrameLineStyle = gStyle->GetFrameLineStyle();
        fFrameLineWidth = gStyle->GetFrameLineWidth();
        fFrameBorderSize = gStyle->GetFrameBorderSize();
        fFrameBorderMode = gStyle->GetFrameBorderMode();
    } else {
        fLeftMargin = fRightMargin = fBottomMargin = fTopMargin = 0.1f;
        fFrameFillColor = 0;
        fFrameLineColor = 1;
        fFrameFillStyle = 1001;
        fFrameLineStyle = 1;
        fFrameLineWidth = 1;
        fFrameBorderSize = 1;
        fFrameBorderMode = 1;
    }
    // These six values do not depend on the style, so both branches share them.
    fXfile = 2;
    fYfile = 2;
    fAfile = 1;
    fXstat = 0.99f;
    fYstat = 0.99f;
    fAstat = 2;
}

// A margin outside [0, 1) becomes 0.1; one that would make a pair cover the whole pad is ignored.
void TAttPad::SetBottomMargin(Float_t margin)
{
    if (margin < 0 || margin >= 1)
        margin = 0.1f;
    // The replacement value is tested too: with a top margin of 0.95, a bottom of -1 becomes 0.1,
    // the sum passes 1, and the old bottom margin stays.
    if (margin + fTopMargin >= 1)
        return;
    fBottomMargin = margin;
}

void TAttPad::SetLeftMargin(Float_t margin)
{
    if (margin < 0 || margin >= 1)
        margin = 0.1f;
    if (margin + fRightMargin >= 1)
        return;
    fLeftMargin = margin;
}

void TAttPad::SetRightMargin(Float_t margin)
{
    if (margin < 0 || margin >= 1)
        margin = 0.1f;
    if (margin + fLeftMargin >= 1)
        return;
    fRightMargin = margin;
}

void TAttPad::SetTopMargin(Float_t margin)
{
    if (margin < 0 || margin >= 1)
        margin = 0.1f;
    if (margin + fBottomMargin >= 1)
        return;
    fTopMargin = margin;
}

void TAttPad::SetMargin(Float_t left, Float_t right, Float_t bottom, Float_t top)
{
    // Each setter tests against the opposite margin stored at that moment: left meets the previous
    // right margin, then right meets the resulting left one.
    SetLeftMargin(left);
    SetRightMargin(right);
    SetBottomMargin(bottom);
    SetTopMargin(top);
}
