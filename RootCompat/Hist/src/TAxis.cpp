// Histogram axes.
#include "TAxis.h"
#include "TClass.h"
#include "TH1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

// Maps coordinates to histogram bin numbers and back, for bins of equal width or bins given by a
// list of edges. The Set overloads choose the mode: an empty fXbins means equal widths computed
// from fXmin, fXmax and fNbins, otherwise fXbins holds fNbins + 1 increasing edges. Bins 1 to
// fNbins are the real ones, 0 is the underflow and fNbins + 1 the overflow. A selected sub-range
// lives in fFirst and fLast, which count only while the kAxisRange bit is set; a successful Set
// call drops it.
RootCompatClassImp(TAxis, "TNamed", "TAttAxis")

TAxis::TAxis()
    : fNbins(1), fXmin(0), fXmax(1), fFirst(0), fLast(0), fTimeDisplay(kFALSE), fParent(nullptr)
{
}

TAxis::TAxis(Int_t nbins, Double_t xlow, Double_t xup) : TAxis()
{
    Set(nbins, xlow, xup);
}

TAxis::TAxis(Int_t nbins, const Double_t* xbins) : TAxis()
{
    Set(nbins, xbins);
}

// The copy gets no parent, so SetRangeUser on it selects bins even when the source sits on a
// histogram.
TAxis::TAxis(const TAxis& axis)
    : TNamed(axis), TAttAxis(axis), fNbins(axis.fNbins), fXmin(axis.fXmin), fXmax(axis.fXmax), fXbins(axis.fXbins),
      fFirst(axis.fFirst), fLast(axis.fLast), fTimeDisplay(axis.fTimeDisplay), fTimeFormat(axis.fTimeFormat),
      fParent(nullptr)
{
}

TAxis& TAxis::operator=(const TAxis& axis)
{
    if (this != &axis) {
        // The parent stays: an axis belongs to the object that holds it.
        TObject* parent = fParent;
        TNamed::operator=(axis);
        TAttAxis::operator=(axis);
        fNbins = axis.fNbins;
        fXmin = axis.fXmin;
        fXmax = axis.fXmax;
        fXbins = axis.fXbins;
        fFirst = axis.fFirst;
        fLast = axis.fLast;
        fTimeDisplay = axis.fTimeDisplay;
        fTimeFormat = axis.fTimeFormat;
        fParent = parent;
    }
    return *this;
}

TObject* TAxis::Clone(const char* newname) const
{
    TAxis* a = new TAxis(*this);
    if (newname && *newname)
        a->SetName(newname);
    return a;
}

void TAxis::Copy(TObject& obj) const
{
    if (TAxis* a = dynamic_cast<TAxis*>(&obj))
        *a = *this;
}

std::string TAxis::Describe() const
{
    std::string d = "axis '" + std::string(GetName()) + "'";
    if (fParent)
        d += " of '" + std::string(fParent->GetName()) + "'";
    return d;
}

// Keeps fNbins at 1 or more after any Set, so the width formulas can divide by it.
void TAxis::CheckNbins(Int_t nbins) const
{
    if (nbins < 1) {
        std::ostringstream msg;
        msg << "TAxis::Set: " << Describe() << " needs at least one bin, got " << nbins;
        throw std::invalid_argument(msg.str());
    }
}

void TAxis::Set(Int_t nbins, Double_t xmin, Double_t xmax)
{
    CheckNbins(nbins);
    if (!std::isfinite(xmin) || !std::isfinite(xmax)) {
        std::ostringstream msg;
        msg << "TAxis::Set: " << Describe() << " has a limit that is not finite: [" << xmin << ", " << xmax << "]";
        throw std::invalid_argument(msg.str());
    }
    // Members change only after the checks have passed, so a call that throws leaves the old
    // binning intact.
    fNbins = nbins;
    fXmin = xmin;
    fXmax = xmax;
    fXbins.clear();
    fFirst = fLast = 0;
    ResetBit(kAxisRange);
}

void TAxis::Set(Int_t nbins, const Double_t* xbins)
{
    CheckNbins(nbins);
    if (!xbins)
        throw std::invalid_argument("TAxis::Set: " + Describe() + " was given no bin edges");
    // Reads nbins + 1 values. The binary search in FindBin needs them in order, and strictness
    // rules out bins of zero width: edges 0, 1, 1 fail at edge 2.
    for (Int_t i = 0; i <= nbins; ++i) {
        if (!std::isfinite(xbins[i])) {
            std::ostringstream msg;
            msg << "TAxis::Set: bin edge " << i << " of " << Describe() << " is not finite (" << xbins[i] << ")";
            throw std::invalid_argument(msg.str());
        }
        if (i > 0 && !(xbins[i] > xbins[i - 1])) {
            std::ostringstream msg;
            msg.precision(17);
            msg << "TAxis::Set: bin edges of " << Describe() << " must increase strictly, but edge " << i
                << " (" << xbins[i] << ") is not above edge " << i - 1 << " (" << xbins[i - 1] << ")";
            throw std::invalid_argument(msg.str());
        }
    }
    fNbins = nbins;
    fXbins.assign(xbins, xbins + nbins + 1);
    fXmin = fXbins.front();
    fXmax = fXbins.back();
    fFirst = fLast = 0;
    ResetBit(kAxisRange);
}

// Widens the edges to double and leaves the finite and order checks to the double overload. The
// null test must come first because building the vector reads the array.
void TAxis::Set(Int_t nbins, const Float_t* xbins)
{
    CheckNbins(nbins);
    if (!xbins)
        throw std::invalid_argument("TAxis::Set: " + Describe() + " was given no bin edges");
    std::vector<Double_t> edges(xbins, xbins + nbins + 1);
    Set(nbins, edges.data());
}

// Bins include their low edge and exclude their upper one, so x == fXmax is overflow. The negated
// comparison also sends NaN to the overflow, before it could reach the integer cast.
Int_t TAxis::FindBin(Double_t x) const
{
    if (x < fXmin)
        return 0;
    if (!(x < fXmax))
        return fNbins + 1;
    if (fXbins.empty()) {
        // With 10 bins on [0, 1], x = 0.25 gives 1 + int(2.5) = 3.
        Int_t bin = 1 + static_cast<Int_t>(fNbins * (x - fXmin) / (fXmax - fXmin));
        // Rounding can put a value just below the upper edge into the overflow.
        return bin > fNbins ? fNbins : bin;
    }
    // For edges 0, 1, 3 and x = 1, the first edge above x is at index 2, which is the bin number.
    auto it = std::upper_bound(fXbins.begin(), fXbins.end(), x);
    return static_cast<Int_t>(it - fXbins.begin());
}

Double_t TAxis::GetBinLowEdge(Int_t bin) const
{
    if (!fXbins.empty() && bin > 0 && bin <= fNbins + 1)
        return fXbins[static_cast<size_t>(bin - 1)];
    // Bins outside the edge list are extrapolated with the average width: edges 0, 1, 3 give 1.5,
    // so bin 0 starts at -1.5.
    Double_t binwidth = (fXmax - fXmin) / Double_t(fNbins);
    return fXmin + (bin - 1) * binwidth;
}

Double_t TAxis::GetBinUpEdge(Int_t bin) const
{
    if (!fXbins.empty() && bin > 0 && bin <= fNbins)
        return fXbins[static_cast<size_t>(bin)];
    Double_t binwidth = (fXmax - fXmin) / Double_t(fNbins);
    return fXmin + bin * binwidth;
}

Double_t TAxis::GetBinCenter(Int_t bin) const
{
    if (fXbins.empty() || bin < 1 || bin > fNbins) {
        Double_t binwidth = (fXmax - fXmin) / Double_t(fNbins);
        return fXmin + (bin - 1) * binwidth + 0.5 * binwidth;
    }
    return 0.5 * (fXbins[static_cast<size_t>(bin - 1)] + fXbins[static_cast<size_t>(bin)]);
}

// Geometric mean of the edges, the midpoint on a log scale: edges 1 and 100 give 10. The
// arithmetic centre is used when an edge is not positive.
Double_t TAxis::GetBinCenterLog(Int_t bin) const
{
    Double_t low = GetBinLowEdge(bin), up = GetBinUpEdge(bin);
    if (low <= 0 || up <= 0)
        return GetBinCenter(bin);
    return std::sqrt(low * up);
}

Double_t TAxis::GetBinWidth(Int_t bin) const
{
    if (fNbins <= 0)
        return 0;
    if (fXbins.empty())
        return (fXmax - fXmin) / Double_t(fNbins);
    // Underflow and overflow take the width of the nearest real bin here, not the average.
    if (bin > fNbins)
        bin = fNbins;
    if (bin < 1)
        bin = 1;
    return fXbins[static_cast<size_t>(bin)] - fXbins[static_cast<size_t>(bin - 1)];
}

void TAxis::GetCenter(Double_t* center) const
{
    for (Int_t bin = 1; bin <= fNbins; ++bin)
        center[bin - 1] = GetBinCenter(bin);
}

void TAxis::GetLowEdge(Double_t* edge) const
{
    for (Int_t bin = 1; bin <= fNbins; ++bin)
        edge[bin - 1] = GetBinLowEdge(bin);
}

// last is settled before first is compared with it, so an inverted pair keeps last and restarts at
// bin 1: with 10 bins, (8, 5) becomes 1 to 5 and (3, 0) becomes 3 to 10. The full range is stored
// as no range at all.
void TAxis::SetRange(Int_t first, Int_t last)
{
    if (last <= 0)
        last = fNbins;
    if (last > fNbins)
        last = fNbins;
    if (last < first)
        first = 1;
    if (first < 1)
        first = 1;
    if (first == 1 && last == fNbins) {
        ResetBit(kAxisRange);
        fFirst = 0;
        fLast = 0;
    } else {
        SetBit(kAxisRange);
        fFirst = first;
        fLast = last;
    }
}

void TAxis::SetRangeUser(Double_t ufirst, Double_t ulast)
{
    // On the value axis the "range" is the histogram's minimum and maximum.
    if (TH1* h = dynamic_cast<TH1*>(fParent)) {
        const bool valueAxis = (h->GetDimension() == 1 && std::strstr(GetName(), "yaxis"))
                               || (h->GetDimension() == 2 && std::strstr(GetName(), "zaxis"));
        if (valueAxis) {
            h->SetMinimum(ufirst);
            h->SetMaximum(ulast);
            return;
        }
    }
    Int_t ifirst = FindFixBin(ufirst);
    Int_t ilast = FindFixBin(ulast);
    // A limit on a bin edge selects the bin above it, not the one it closes.
    if (GetBinUpEdge(ifirst) <= ufirst)
        ifirst += 1;
    // With unit bins from 0, an upper limit of 5 falling in bin 6, whose low edge is 5, steps back
    // to bin 5.
    if (GetBinLowEdge(ilast) >= ulast)
        ilast -= 1;
    SetRange(ifirst, ilast);
}

Int_t TAxis::GetFirst() const
{
    if (!TestBit(kAxisRange))
        return 1;
    return fFirst;
}

Int_t TAxis::GetLast() const
{
    if (!TestBit(kAxisRange))
        return fNbins;
    return fLast;
}
