// Axis attributes.
#include "TAttAxis.h"
#include "TStyle.h"

#include <cctype>
#include <string>

// Sets axis drawing attributes from fixed defaults or from the global style. Construction does not
// consult gStyle; ResetAttAxis does, per axis, and falls back to these constructor values when no
// style exists.
TAttAxis::TAttAxis()
    : fNdivisions(510), fAxisColor(1), fLabelColor(1), fLabelFont(62), fLabelOffset(0.005f), fLabelSize(0.04f),
      fTickLength(0.03f), fTitleOffset(1), fTitleSize(0.04f), fTitleColor(1), fTitleFont(62)
{
}

void TAttAxis::Copy(TAttAxis& attaxis) const
{
    attaxis = *this;
}

void TAttAxis::ResetAttAxis(Option_t* option)
{
    if (gStyle) {
        // A null option reads the style's X axis settings.
        const char* axis = option ? option : "X";
        fNdivisions = gStyle->GetNdivisions(axis);
        fAxisColor = gStyle->GetAxisColor(axis);
        fLabelColor = gStyle->GetLabelColor(axis);
        fLabelFont = gStyle->GetLabelFont(axis);
        fLabelOffset = gStyle->GetLabelOffset(axis);
        fLabelSize = gStyle->GetLabelSize(axis);
        fTickLength = gStyle->GetTickLength(axis);
        fTitleOffset = gStyle->GetTitleOffset(axis);
        fTitleSize = gStyle->GetTitleSize(axis);
        fTitleColor = gStyle->GetTitleColor(axis);
        fTitleFont = gStyle->GetTitleFont(axis);
    } else {
        *this = TAttAxis();
    }
}

void TAttAxis::SetNdivisions(Int_t n, Bool_t optim)
{
    // The sign carries the optimisation choice: 510 with optim false is stored as -510.
    fNdivisions = optim ? n : -n;
}
