// Poly-markers.
#include "TPolyMarker.h"
#include "TClass.h"

#include <algorithm>
#include <cstdio>

// Keeps marker positions in two parallel arrays, fX and fY, with fLastPoint as the index of the
// last point set, or -1 for none. The arrays can be longer than fLastPoint + 1, because SetPoint
// grows them ahead of need. SetNextPoint appends through SetPoint, so growth happens in one place.
RootCompatClassImp(TPolyMarker, "TObject", "TAttMarker")

TPolyMarker::TPolyMarker() : fLastPoint(-1) {}

// A negative n counts as 0. The n points start at the origin but do not count as set, so
// SetNextPoint begins at index 0.
TPolyMarker::TPolyMarker(Int_t n, Option_t* option)
    : fLastPoint(-1), fX(static_cast<size_t>(std::max(n, 0)), 0.0), fY(static_cast<size_t>(std::max(n, 0)), 0.0),
      fOption(option ? option : "")
{
}

TPolyMarker::TPolyMarker(Int_t n, const Double_t* x, const Double_t* y, Option_t* option) : TPolyMarker(n, option)
{
    for (Int_t i = 0; i < Size(); ++i) {
        fX[static_cast<size_t>(i)] = x ? x[i] : 0;
        fY[static_cast<size_t>(i)] = y ? y[i] : 0;
    }
    fLastPoint = Size() - 1;
}

TPolyMarker::TPolyMarker(Int_t n, const Float_t* x, const Float_t* y, Option_t* option) : TPolyMarker(n, option)
{
    for (Int_t i = 0; i < Size(); ++i) {
        fX[static_cast<size_t>(i)] = x ? x[i] : 0;
        fY[static_cast<size_t>(i)] = y ? y[i] : 0;
    }
    fLastPoint = Size() - 1;
}

TObject* TPolyMarker::Clone(const char*) const
{
    return new TPolyMarker(*this);
}

void TPolyMarker::SetPoint(Int_t n, Double_t x, Double_t y)
{
    if (n < 0) {
        Error("SetPoint", "point index %d is negative", n);
        return;
    }
    if (n >= Size()) {
        // Doubling keeps repeated appends cheap, and n + 1 covers an empty array or a far index:
        // from size 4, n = 4 gives 8 and n = 20 gives 21.
        size_t newN = std::max(2 * fX.size(), static_cast<size_t>(n) + 1);
        fX.resize(newN, 0.0);
        fY.resize(newN, 0.0);
    }
    fX[static_cast<size_t>(n)] = x;
    fY[static_cast<size_t>(n)] = y;
    fLastPoint = std::max(fLastPoint, n);
}

Int_t TPolyMarker::SetNextPoint(Double_t x, Double_t y)
{
    SetPoint(fLastPoint + 1, x, y);
    return fLastPoint;
}

void TPolyMarker::SetPolyMarker(Int_t n)
{
    if (n <= 0) {
        fX.clear();
        fY.clear();
        fLastPoint = -1;
        return;
    }
    fX.resize(static_cast<size_t>(n), 0.0);
    fY.resize(static_cast<size_t>(n), 0.0);
    // Shrinking pulls the last point back inside; growing leaves it, so added zeros do not count
    // as set.
    fLastPoint = std::min(fLastPoint, n - 1);
}

void TPolyMarker::SetPolyMarker(Int_t n, const Double_t* x, const Double_t* y, Option_t* option)
{
    SetPolyMarker(n);
    for (Int_t i = 0; i < n; ++i) {
        fX[static_cast<size_t>(i)] = x ? x[i] : 0;
        fY[static_cast<size_t>(i)] = y ? y[i] : 0;
    }
    fLastPoint = n - 1;
    SetOption(option);
}

void TPolyMarker::DrawPolyMarker(Int_t n, const Double_t* x, const Double_t* y, Option_t* option)
{
    TPolyMarker* newpolymarker = new TPolyMarker(n, x, y, option);
    TAttMarker::Copy(*newpolymarker);
    // Lets the pad delete the marker, since no pointer to it is kept here.
    newpolymarker->SetBit(kCanDelete);
    newpolymarker->AppendPad(option);
}

void TPolyMarker::Print(Option_t*) const
{
    std::printf("TPolyMarker  N=%d\n", GetN());
}
