// Two-dimensional histograms.
#include "TH2.h"
#include "TClass.h"
#include "TH1D.h"
#include "TMath.h"
#include "TRandom.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

// Implements the two-dimensional layer over TH1: a pair of axes mapped onto one flat cell array,
// with x running fastest. A fill goes to the buffer while one is active and otherwise straight to
// a cell, so readers such as the projections and integrals flush the buffer before they touch
// fArray. Projections sum cells along one axis into a new TH1D, while random sampling inverts the
// cumulative table held in fIntegral. GetBin defines the cell numbering that the direct array
// reads here depend on.
RootCompatClassImp(TH2, "TH1")

TH2::TH2() : TH1()
{
    // Build is not called here; a derived default constructor such as TH2F() calls it once the
    // dimension is set.
    fDimension = 2;
}

TH2::TH2(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy, Double_t ylow,
         Double_t yup)
    : TH1()
{
    // The dimension and both axes are in place before Build runs, so it sees the final shape.
    fDimension = 2;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xlow, xup);
    fYaxis.Set(nbinsy, ylow, yup);
    Build();
    SetTitle(title);
    // Limits with low >= high, such as 0 and 0, ask for automatic ranging: fills are buffered
    // until limits can be chosen. One such axis is enough to buffer whole points.
    if (xlow >= xup || ylow >= yup)
        SetBuffer(fgBufferSize);
}

TH2::TH2(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy, Double_t ylow,
         Double_t yup)
    : TH1()
{
    fDimension = 2;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xbins);
    fYaxis.Set(nbinsy, ylow, yup);
    Build();
    SetTitle(title);
    // Only y can lack limits here, because the x edges are explicit.
    if (ylow >= yup)
        SetBuffer(fgBufferSize);
}

TH2::TH2(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
         const Double_t* ybins)
    : TH1()
{
    fDimension = 2;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xlow, xup);
    fYaxis.Set(nbinsy, ybins);
    Build();
    SetTitle(title);
    if (xlow >= xup)
        SetBuffer(fgBufferSize);
}

TH2::TH2(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy, const Double_t* ybins)
    : TH1()
{
    fDimension = 2;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xbins);
    fYaxis.Set(nbinsy, ybins);
    Build();
    SetTitle(title);
}

TH2::TH2(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy, const Float_t* ybins)
    : TH1()
{
    fDimension = 2;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xbins);
    fYaxis.Set(nbinsy, ybins);
    Build();
    SetTitle(title);
}

// A single coordinate cannot select a cell, so the one-dimensional form is refused with -1 and
// nothing is stored.
Int_t TH2::Fill(Double_t)
{
    Error("Fill", "a 2D histogram needs x and y");
    return -1;
}

void TH2::FillN(Int_t, const Double_t*, const Double_t*, Int_t)
{
    Error("FillN", "a 2D histogram needs x and y arrays");
}

// The second argument is a coordinate here, not a weight; the weight is fixed at 1.
Int_t TH2::Fill(Double_t x, Double_t y)
{
    return Fill(x, y, 1.0);
}

Int_t TH2::Fill(Double_t x, Double_t y, Double_t w)
{
    // A non-empty buffer means buffering is active, so the point must join it rather than go to a
    // cell whose limits may still change.
    if (!fBuffer.empty())
        return BufferFill(x, y, w);
    Double_t xyz[3] = {x, y, 0};
    return FillPoint(xyz, w);
}

Int_t TH2::Fill(const char* namex, Double_t)
{
    Error("Fill", "filling by bin label (\"%s\") is not supported", namex ? namex : "");
    return -1;
}

// A null w gives each point weight 1. Points pass through Fill one at a time, so buffering applies
// to them as usual.
void TH2::FillN(Int_t ntimes, const Double_t* x, const Double_t* y, const Double_t* w, Int_t stride)
{
    for (Int_t i = 0; i < ntimes; i += stride)
        Fill(x[i], y[i], w ? w[i] : 1.0);
}

Int_t TH2::BufferFill(Double_t x, Double_t y, Double_t w)
{
    Double_t xyz[3] = {x, y, 0};
    return BufferFillN(xyz, w);
}

// Clamps each index to 0 (underflow) through nbins + 1 (overflow), then flattens with a row length
// of nbinsx + 2. With 10 x bins, binx 3 and biny 2 give 3 + 12 * 2 = 27. The third index is
// ignored.
Int_t TH2::GetBin(Int_t binx, Int_t biny, Int_t) const
{
    Int_t ofx = fXaxis.GetNbins() + 1;
    binx = binx < 0 ? 0 : (binx > ofx ? ofx : binx);
    Int_t ofy = fYaxis.GetNbins() + 1;
    biny = biny < 0 ? 0 : (biny > ofy ? ofy : biny);
    return binx + (fXaxis.GetNbins() + 2) * biny;
}

Int_t TH2::FindBin(Double_t x, Double_t y, Double_t z)
{
    return FindFixBin(x, y, z);
}

Int_t TH2::FindFixBin(Double_t x, Double_t y, Double_t) const
{
    return GetBin(fXaxis.FindBin(x), fYaxis.FindBin(y));
}

void TH2::SetBins(Int_t nx, Double_t xmin, Double_t xmax, Int_t ny, Double_t ymin, Double_t ymax)
{
    fXaxis.Set(nx, xmin, xmax);
    fYaxis.Set(ny, ymin, ymax);
    // Cells are allocated after both axes are set, as their number depends on the two bin counts.
    AllocateCells();
    ResetStats();
    fEntries = 0;
}

void TH2::SetBins(Int_t nx, const Double_t* xBins, Int_t ny, const Double_t* yBins)
{
    fXaxis.Set(nx, xBins);
    fYaxis.Set(ny, yBins);
    AllocateCells();
    ResetStats();
    fEntries = 0;
}

TH1D* TH2::ProjectionX(const char* name, Int_t firstybin, Int_t lastybin, Option_t* option) const
{
    return DoProjection(true, name, firstybin, lastybin, option);
}

TH1D* TH2::ProjectionY(const char* name, Int_t firstxbin, Int_t lastxbin, Option_t* option) const
{
    return DoProjection(false, name, firstxbin, lastxbin, option);
}

// Keeps one axis and sums over the other: onX keeps x and adds up the y bins from firstbin to
// lastbin, both included. Each call allocates a new histogram.
TH1D* TH2::DoProjection(bool onX, const char* name, Int_t firstbin, Int_t lastbin, Option_t* option) const
{
    EnsureBufferEmptied();
    const TAxis* inAxis = onX ? &fXaxis : &fYaxis;
    const TAxis* outAxis = onX ? &fYaxis : &fXaxis;
    Int_t inNbin = inAxis->GetNbins();
    Int_t outNbin = outAxis->GetNbins();
    // A reversed range such as 0, -1 means no explicit choice, so a range set on the summed axis
    // is used; if that reads 0, 0 it becomes 1 to outNbin.
    if (lastbin < firstbin && outAxis->TestBit(TAxis::kAxisRange)) {
        firstbin = outAxis->GetFirst();
        lastbin = outAxis->GetLast();
        if (firstbin == 0 && lastbin == 0) {
            firstbin = 1;
            lastbin = outNbin;
        }
    }
    // Still reversed means no axis range either, so everything is summed, underflow and overflow
    // included.
    if (lastbin < firstbin) {
        firstbin = 0;
        lastbin = outNbin + 1;
    }
    if (firstbin < 0)
        firstbin = 0;
    if (lastbin < 0 || lastbin > outNbin + 1)
        lastbin = outNbin + 1;

    std::string pname = name ? name : "";
    const char* suffix = onX ? "_px" : "_py";
    // An empty name or the bare suffix is prefixed with this histogram's name, so "h" yields
    // "h_px" and projections of different histograms stay distinct.
    if (pname.empty() || pname == suffix)
        pname = std::string(GetName()) + suffix;

    TH1D* h1;
    if (inAxis->IsVariableBinSize())
        h1 = new TH1D(pname.c_str(), GetTitle(), inNbin, inAxis->GetXbinsVector().data());
    else
        h1 = new TH1D(pname.c_str(), GetTitle(), inNbin, inAxis->GetXmin(), inAxis->GetXmax());
    // The kept axis travels with its attributes and title.
    TAxis* hx = h1->GetXaxis();
    // Assigning through the TAttAxis base copies only the drawing attributes and leaves the
    // binning just built untouched.
    static_cast<TAttAxis&>(*hx) = static_cast<const TAttAxis&>(*inAxis);
    hx->SetTitle(inAxis->GetTitle());
    if (inAxis->TestBit(TAxis::kAxisRange))
        hx->SetRange(inAxis->GetFirst(), inAxis->GetLast());
    h1->SetLineColor(GetLineColor());
    h1->SetFillColor(GetFillColor());
    h1->SetMarkerColor(GetMarkerColor());
    h1->SetMarkerStyle(GetMarkerStyle());

    std::string opt = option ? option : "";
    for (auto& c : opt)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Errors are computed if this histogram stores squared weights or the option contains an "e"
    // in either case.
    bool computeErrors = GetSumw2N() > 0 || opt.find('e') != std::string::npos;
    if (computeErrors)
        h1->Sumw2();
    // Underflow and overflow of the kept axis are projected too. Errors add in quadrature: cells
    // with errors 3 and 4 give 5.
    for (Int_t binIn = 0; binIn <= inNbin + 1; ++binIn) {
        Double_t cont = 0, err2 = 0;
        for (Int_t binOut = firstbin; binOut <= lastbin; ++binOut) {
            Int_t bin = onX ? GetBin(binIn, binOut) : GetBin(binOut, binIn);
            cont += fArray[static_cast<size_t>(bin)];
            if (computeErrors) {
                Double_t e = GetBinError(bin);
                err2 += e * e;
            }
        }
        h1->SetBinContent(binIn, cont);
        if (computeErrors)
            h1->SetBinError(binIn, std::sqrt(err2));
    }
    // Statistics are rebuilt from the projected bins before the entry count is set. The full sum
    // keeps fEntries; a partial slice has no recorded count of its own, so effective entries stand
    // in.
    h1->ResetStats();
    if (firstbin == 0 && lastbin == outNbin + 1)
        h1->SetEntries(fEntries);
    else
        h1->SetEntries(h1->GetEffectiveEntries());
    return h1;
}

Int_t TH2::ComputeIntegral()
{
    return TH1::ComputeIntegral();
}

// Draws a point distributed like the bin contents. fIntegral covers only in-range cells, x
// fastest, unlike the numbering of GetBin.
void TH2::GetRandom2(Double_t& x, Double_t& y)
{
    if (fIntegral.empty())
        ComputeIntegral();
    Int_t nbinsx = GetNbinsX();
    Int_t nbins = nbinsx * GetNbinsY();
    Double_t r1 = gRandom->Rndm();
    Int_t ibin = static_cast<Int_t>(TMath::BinarySearch(nbins, fIntegral.data(), r1));
    // Undoes the flattening: with 4 x bins, ibin 6 gives biny 1 and binx 2, which are axis bins 2
    // and 3 after adding 1.
    Int_t biny = ibin / nbinsx;
    Int_t binx = ibin - nbinsx * biny;
    x = fXaxis.GetBinLowEdge(binx + 1);
    Double_t d = fIntegral[static_cast<size_t>(ibin) + 1] - fIntegral[static_cast<size_t>(ibin)];
    // The position of r1 inside its cumulative step is itself uniform, so it is reused to place x
    // within the bin; y needs a fresh number.
    if (r1 > fIntegral[static_cast<size_t>(ibin)] && d > 0)
        x += fXaxis.GetBinWidth(binx + 1) * (r1 - fIntegral[static_cast<size_t>(ibin)]) / d;
    y = fYaxis.GetBinLowEdge(biny + 1) + fYaxis.GetBinWidth(biny + 1) * gRandom->Rndm();
}

Double_t TH2::Integral(Option_t* option) const
{
    return Integral(fXaxis.GetFirst(), fXaxis.GetLast(), fYaxis.GetFirst(), fYaxis.GetLast(), option);
}

Double_t TH2::Integral(Int_t binx1, Int_t binx2, Int_t biny1, Int_t biny2, Option_t* option) const
{
    EnsureBufferEmptied();
    Int_t nx = GetNbinsX(), ny = GetNbinsY();
    // Negative lower bounds become 0, and an upper bound that is too large or below its lower
    // bound becomes the overflow bin. Thus 0, -1 covers the whole axis.
    if (binx1 < 0)
        binx1 = 0;
    if (binx2 > nx + 1 || binx2 < binx1)
        binx2 = nx + 1;
    if (biny1 < 0)
        biny1 = 0;
    if (biny2 > ny + 1 || biny2 < biny1)
        biny2 = ny + 1;
    std::string opt = option ? option : "";
    // The match is case-sensitive; "width" multiplies each content by its cell area.
    bool width = opt.find("width") != std::string::npos;
    Double_t sum = 0;
    for (Int_t by = biny1; by <= biny2; ++by)
        for (Int_t bx = binx1; bx <= binx2; ++bx)
            sum += fArray[static_cast<size_t>(GetBin(bx, by))]
                   * (width ? fXaxis.GetBinWidth(bx) * fYaxis.GetBinWidth(by) : 1.0);
    return sum;
}

void TH2::GetStats(Double_t* stats) const
{
    TH1::GetStats(stats);
}

void TH2::PutStats(Double_t* stats)
{
    TH1::PutStats(stats);
}

// Works from the weighted sums: s[0] of w, s[2] and s[3] of x and x squared, s[4] and s[5]
// likewise for y, s[6] of xy. Unit-weight points (1,2) and (3,6) give 20/2 - (4/2)(8/2) = 2.
// Invalid axes or zero total weight return 0.
Double_t TH2::GetCovariance(Int_t axis1, Int_t axis2) const
{
    if (axis1 < 1 || axis2 < 1 || axis1 > 2 || axis2 > 2)
        return 0;
    Double_t s[kNstat];
    GetStats(s);
    if (s[0] == 0)
        return 0;
    // Equal axes give a variance; fabs keeps rounding from making it slightly negative.
    if (axis1 == 1 && axis2 == 1)
        return std::fabs(s[3] / s[0] - s[2] * s[2] / (s[0] * s[0]));
    if (axis1 == 2 && axis2 == 2)
        return std::fabs(s[5] / s[0] - s[4] * s[4] / (s[0] * s[0]));
    return s[6] / s[0] - s[2] / s[0] * s[4] / s[0];
}

Double_t TH2::GetCorrelationFactor(Int_t axis1, Int_t axis2) const
{
    Double_t rms1 = GetRMS(axis1), rms2 = GetRMS(axis2);
    // An axis without spread would cause a division by zero, so the result is 0.
    if (rms1 == 0 || rms2 == 0)
        return 0;
    return GetCovariance(axis1, axis2) / rms1 / rms2;
}
