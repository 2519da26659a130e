// Marker attributes.
#include "TAttMarker.h"
#include "TStyle.h"

// Takes marker attributes from gStyle at construction, or 1 for colour, style and size when no
// style exists. Copy overwrites the target's three values.
TAttMarker::TAttMarker()
{
    if (!gStyle) {
        fMarkerColor = 1;
        fMarkerStyle = 1;
        fMarkerSize = 1;
        return;
    }
    fMarkerColor = gStyle->GetMarkerColor();
    fMarkerStyle = gStyle->GetMarkerStyle();
    fMarkerSize = gStyle->GetMarkerSize();
}

TAttMarker::TAttMarker(Color_t color, Style_t style, Size_t msize)
    : fMarkerColor(color), fMarkerStyle(style), fMarkerSize(msize)
{
}

void TAttMarker::Copy(TAttMarker& attmarker) const
{
    attmarker.fMarkerColor = fMarkerColor;
    attmarker.fMarkerStyle = fMarkerStyle;
    attmarker.fMarkerSize = fMarkerSize;
}

void TAttMarker::ResetAttMarker(Option_t*)
{
    // Unlike the default constructor, a reset ignores gStyle and restores the constants.
    fMarkerColor = 1;
    fMarkerStyle = 1;
    fMarkerSize = 1;
}
