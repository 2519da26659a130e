// The histogram base: storage, filling, statistics, buffer, drawing.
#include "TH1.h"
#include "TClass.h"
#include "TError.h"
#include "TF1.h"
#include "TList.h"
#include "TMath.h"
#include "TROOT.h"
#include "TRandom.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

// Holds bin contents, optional squared-error sums, running statistics and a cumulative table for
// sampling, in flat arrays shared by one-, two- and three-dimensional histograms. A fill goes
// straight to FillPoint, or first into fBuffer when the axis range is still to be found from the
// data; BufferEmpty then chooses the range and replays the entries through FillPoint. Code that
// reads contents first calls EnsureBufferEmptied, since buffered entries are not yet in fArray.
// The statistics come from sums kept at fill time, but GetStats recomputes them from the bins when
// fTsumw is zero with entries present, or when an axis range is set. fIntegral is a cache built on
// demand by ComputeIntegral, and an empty vector means it must be rebuilt.
RootCompatClassImp(TH1, "TNamed", "TAttLine", "TAttFill", "TAttMarker")

Int_t TH1::fgBufferSize = 1000;
Bool_t TH1::fgAddDirectory = kTRUE;
Bool_t TH1::fgDefaultSumw2 = kFALSE;

namespace {

// Lets option checks ignore case and accept a null option, which becomes an empty string. The
// length is unchanged, so a position found in the result is also valid in the original text; Draw
// relies on this.
std::string lower(Option_t* s)
{
    std::string r = s ? s : "";
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and plain char may be signed.
    for (auto& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Limits for an automatic range: the data range widened by 10% on each side (not across 0),
// rounded outward to a multiple of a 1-2-5 step that fits nbins bins.
void findGoodLimits(Double_t xmin, Double_t xmax, Int_t nbins, Double_t& low, Double_t& high)
{
    Double_t umin, umax;
    // A single distinct value has no width to widen, so a margin is made up: 5 gives 4.5 to 5.5,
    // and 0 gives -1 to 1. Without it raw would be 0 and its logarithm minus infinity.
    if (xmin == xmax) {
        Double_t delta = xmin != 0 ? 0.1 * std::fabs(xmin) : 1;
        umin = xmin - delta;
        umax = xmax + delta;
    } else {
        Double_t dx = 0.1 * (xmax - xmin);
        umin = xmin - dx;
        umax = xmax + dx;
        // Data that does not cross zero keeps a limit at zero instead of gaining an empty region
        // of the other sign.
        if (umin < 0 && xmin >= 0)
            umin = 0;
        if (umax > 0 && xmax <= 0)
            umax = 0;
    }
    // Example: data from 2 to 97 with 100 bins widens to -7.5 and 106.5, and the lower end is
    // pulled back to 0. Then raw is 1.065, scale is 1 and the step becomes 2, so the limits are 0
    // and 108.
    Double_t raw = (umax - umin) / std::max(1, nbins);
    Double_t expo = std::floor(std::log10(raw));
    Double_t scale = std::pow(10.0, expo);
    Double_t frac = raw / scale;
    Double_t nice = frac <= 1 ? 1 : (frac <= 2 ? 2 : (frac <= 5 ? 5 : 10));
    Double_t step = nice * scale;
    low = std::floor(umin / step) * step;
    high = std::ceil(umax / step) * step;
    // The upper limit must lie above the largest value (a bin excludes its upper edge).
    if (!(xmax < high))
        high += step;
    // Written as a negated comparison, like the one above, to catch rounding that leaves the limit
    // on the wrong side of the smallest value.
    if (!(low <= xmin))
        low -= step;
}

} // namespace

// Common starting point that the other constructors delegate to. The value -1111 in fMaximum and
// fMinimum means "not set", and GetMaximum and GetMinimum test for it. No cells exist until
// AllocateCells runs.
TH1::TH1()
    : fNcells(0), fBarOffset(0), fBarWidth(1000), fEntries(0), fTsumw(0), fTsumw2(0), fTsumwx(0), fTsumwx2(0),
      fMaximum(-1111), fMinimum(-1111), fNormFactor(0), fFunctions(new TList), fBufferSize(0), fDimension(1),
      fDirectory(nullptr), fTsumwy(0), fTsumwy2(0), fTsumwxy(0), fTsumwz(0), fTsumwz2(0), fTsumwxz(0), fTsumwyz(0)
{
    // The list owns the attached objects, so they are deleted with it; that is why copies must
    // clone them rather than share pointers.
    fFunctions->SetOwner(kTRUE);
    fXaxis.SetName("xaxis");
    fYaxis.SetName("yaxis");
    fZaxis.SetName("zaxis");
    fXaxis.SetParent(this);
    fYaxis.SetParent(this);
    fZaxis.SetParent(this);
}

// Passing xlow >= xup asks for an automatic range: fills are collected in a buffer and the limits
// are chosen from them when the buffer is emptied.
TH1::TH1(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup) : TH1()
{
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xlow, xup);
    Build();
    SetTitle(title);
    // The buffer comes last because its size depends on fDimension and the cells must already be
    // allocated. A default buffer size of 0 leaves the histogram without a buffer.
    if (xlow >= xup)
        SetBuffer(fgBufferSize);
}

TH1::TH1(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins) : TH1()
{
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xbins);
    Build();
    SetTitle(title);
}

TH1::TH1(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins) : TH1()
{
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xbins);
    Build();
    SetTitle(title);
}

// Copies contents, statistics and any buffered entries, so a copy of a histogram with pending
// fills still has them pending. The copy belongs to no directory, whatever the source belongs to.
TH1::TH1(const TH1& h)
    : TNamed(h), TAttLine(h), TAttFill(h), TAttMarker(h), fNcells(h.fNcells), fXaxis(h.fXaxis), fYaxis(h.fYaxis),
      fZaxis(h.fZaxis), fBarOffset(h.fBarOffset), fBarWidth(h.fBarWidth), fEntries(h.fEntries), fTsumw(h.fTsumw),
      fTsumw2(h.fTsumw2), fTsumwx(h.fTsumwx), fTsumwx2(h.fTsumwx2), fMaximum(h.fMaximum), fMinimum(h.fMinimum),
      fNormFactor(h.fNormFactor), fContour(h.fContour), fSumw2(h.fSumw2), fArray(h.fArray), fOption(h.fOption),
      fFunctions(new TList), fBufferSize(h.fBufferSize), fBuffer(h.fBuffer), fDimension(h.fDimension),
      fDirectory(nullptr), fIntegral(h.fIntegral), fTsumwy(h.fTsumwy), fTsumwy2(h.fTsumwy2), fTsumwxy(h.fTsumwxy),
      fTsumwz(h.fTsumwz), fTsumwz2(h.fTsumwz2), fTsumwxz(h.fTsumwxz), fTsumwyz(h.fTsumwyz)
{
    fFunctions->SetOwner(kTRUE);
    // Each attached object is cloned together with its draw option, because both lists own their
    // contents and sharing a pointer would delete it twice.
    for (const auto& e : *h.fFunctions)
        fFunctions->Add(e.obj->Clone(), e.option.c_str());
    // The axes must refer to this histogram and not to the one they were copied from.
    fXaxis.SetParent(this);
    fYaxis.SetParent(this);
    fZaxis.SetParent(this);
}

TH1& TH1::operator=(const TH1& h)
{
    // Self-assignment has to stop here: deleting the functions below would otherwise destroy the
    // source list before it is cloned.
    if (this == &h)
        return *this;
    TNamed::operator=(h);
    TAttLine::operator=(h);
    TAttFill::operator=(h);
    TAttMarker::operator=(h);
    fNcells = h.fNcells;
    fXaxis = h.fXaxis;
    fYaxis = h.fYaxis;
    fZaxis = h.fZaxis;
    fBarOffset = h.fBarOffset;
    fBarWidth = h.fBarWidth;
    fEntries = h.fEntries;
    fTsumw = h.fTsumw;
    fTsumw2 = h.fTsumw2;
    fTsumwx = h.fTsumwx;
    fTsumwx2 = h.fTsumwx2;
    fTsumwy = h.fTsumwy;
    fTsumwy2 = h.fTsumwy2;
    fTsumwxy = h.fTsumwxy;
    fTsumwz = h.fTsumwz;
    fTsumwz2 = h.fTsumwz2;
    fTsumwxz = h.fTsumwxz;
    fTsumwyz = h.fTsumwyz;
    fMaximum = h.fMaximum;
    fMinimum = h.fMinimum;
    fNormFactor = h.fNormFactor;
    fContour = h.fContour;
    fSumw2 = h.fSumw2;
    fArray = h.fArray;
    fOption = h.fOption;
    // The old functions are owned by this list, so they are deleted before the clones take their
    // place. fDirectory is left as it was, since assignment changes the data and not where the
    // histogram lives.
    fFunctions->Delete();
    for (const auto& e : *h.fFunctions)
        fFunctions->Add(e.obj->Clone(), e.option.c_str());
    fBufferSize = h.fBufferSize;
    fBuffer = h.fBuffer;
    fDimension = h.fDimension;
    fIntegral = h.fIntegral;
    return *this;
}

TH1::~TH1()
{
    delete fFunctions;
    fFunctions = nullptr;
}

// Finishes construction once the x axis is set: allocates cells, clears the sums, and applies the
// current style. Called from the constructors here, where fDimension is still 1, so one row of
// cells is made.
void TH1::Build()
{
    AllocateCells();
    fEntries = 0;
    fTsumw = fTsumw2 = fTsumwx = fTsumwx2 = 0;
    fTsumwy = fTsumwy2 = fTsumwxy = fTsumwz = fTsumwz2 = fTsumwxz = fTsumwyz = 0;
    fMaximum = -1111;
    fMinimum = -1111;
    UseCurrentStyle();
    // Must follow AllocateCells, because Sumw2 sizes its array from fNcells.
    if (fgDefaultSumw2)
        Sumw2();
}

// Sizes the arrays from the axes and zeroes them, dropping earlier contents. Each axis in use gets
// two extra cells, one for underflow and one for overflow: 100 bins need 102 cells, and 10 by 5
// bins need 12 * 7 = 84.
void TH1::AllocateCells()
{
    Int_t nx = fXaxis.GetNbins() + 2;
    Int_t ny = fDimension > 1 ? fYaxis.GetNbins() + 2 : 1;
    Int_t nz = fDimension > 2 ? fZaxis.GetNbins() + 2 : 1;
    // The product is formed in 64 bits so that large axes cannot overflow it before the limit is
    // tested. The limit also guarantees that the later cast to Int_t fits.
    Long64_t n = Long64_t(nx) * ny * nz;
    if (n > 500000000) {
        std::ostringstream msg;
        msg << "TH1: histogram '" << GetName() << "' would need " << n << " cells, more than this layer allows";
        throw std::invalid_argument(msg.str());
    }
    fNcells = static_cast<Int_t>(n);
    fArray.assign(static_cast<size_t>(fNcells), 0.0);
    // The error array is resized only when it is in use; its being empty is what says that errors
    // follow from the contents.
    if (!fSumw2.empty())
        fSumw2.assign(static_cast<size_t>(fNcells), 0.0);
    fIntegral.clear();
}

void TH1::AddDirectory(Bool_t add)
{
    fgAddDirectory = add;
}

Bool_t TH1::AddDirectoryStatus()
{
    return fgAddDirectory;
}

void TH1::SetDefaultBufferSize(Int_t buffersize)
{
    // Zero and negative sizes both mean no buffer, which SetBuffer treats as switching buffering
    // off.
    fgBufferSize = buffersize > 0 ? buffersize : 0;
}

Int_t TH1::GetDefaultBufferSize()
{
    return fgBufferSize;
}

void TH1::SetDefaultSumw2(Bool_t sumw2)
{
    fgDefaultSumw2 = sumw2;
}

Bool_t TH1::GetDefaultSumw2()
{
    return fgDefaultSumw2;
}

// Accepts the underflow and overflow cells as well as the ordinary bins, and throws instead of
// clamping. Callers pass their own name so that the message tells which access failed.
void TH1::CheckBinIndex(Int_t bin, const char* method) const
{
    if (bin < 0 || bin >= fNcells) {
        std::ostringstream msg;
        msg << "TH1::" << method << ": bin " << bin << " is outside histogram '" << GetName() << "' (cells 0.."
            << fNcells - 1 << ")";
        throw std::out_of_range(msg.str());
    }
}

// ---- filling --------------------------------------------------------------------------------

Int_t TH1::FillPoint(const Double_t* xyz, Double_t w)
{
    // Axes beyond fDimension are given index 0, matching the single layer that AllocateCells makes
    // for them. The coordinates for those axes are not read.
    Int_t binx = fXaxis.FindBin(xyz[0]);
    Int_t biny = fDimension > 1 ? fYaxis.FindBin(xyz[1]) : 0;
    Int_t binz = fDimension > 2 ? fZaxis.FindBin(xyz[2]) : 0;
    Int_t bin = GetBin(binx, biny, binz);
    // Must run before the entry count and the content change, because Sumw2 seeds the squares from
    // the present contents. Example: three fills of weight 1 and then one of weight 2 in the same
    // bin give content 5 and squares 3 + 4 = 7, so the error is about 2.65 and not the square root
    // of 5. Setting kIsNotW prevents the switch.
    if (fSumw2.empty() && w != 1.0 && !TestBit(kIsNotW))
        Sumw2();
    fEntries++;
    fArray[static_cast<size_t>(bin)] = StoreValue(fArray[static_cast<size_t>(bin)] + w);
    if (!fSumw2.empty())
        fSumw2[static_cast<size_t>(bin)] += w * w;
    fIntegral.clear();
    // A point outside any axis has already been counted as an entry and added to its cell, but it
    // returns -1 and is left out of the running sums. Mean and RMS therefore describe in-range
    // points.
    if (binx == 0 || binx > fXaxis.GetNbins())
        return -1;
    if (fDimension > 1 && (biny == 0 || biny > fYaxis.GetNbins()))
        return -1;
    if (fDimension > 2 && (binz == 0 || binz > fZaxis.GetNbins()))
        return -1;
    // These sums use the exact coordinates rather than bin centres, so the mean and RMS are not
    // affected by the bin width. Their order in GetStats and PutStats must stay the same.
    Double_t x = xyz[0];
    fTsumw += w;
    fTsumw2 += w * w;
    fTsumwx += w * x;
    fTsumwx2 += w * x * x;
    if (fDimension > 1) {
        Double_t y = xyz[1];
        fTsumwy += w * y;
        fTsumwy2 += w * y * y;
        fTsumwxy += w * x * y;
    }
    if (fDimension > 2) {
        Double_t y = xyz[1], z = xyz[2];
        fTsumwz += w * z;
        fTsumwz2 += w * z * z;
        fTsumwxz += w * x * z;
        fTsumwyz += w * y * z;
    }
    return bin;
}

Int_t TH1::Fill(Double_t x)
{
    return Fill(x, 1.0);
}

Int_t TH1::Fill(Double_t x, Double_t w)
{
    // A non-empty vector means buffering is on, even when no entry has been stored yet, because
    // slot 0 holds the count. BufferEmpty swaps the vector out while replaying, so those fills do
    // not return here.
    if (!fBuffer.empty())
        return BufferFill(x, w);
    Double_t xyz[3] = {x, 0, 0};
    return FillPoint(xyz, w);
}

// Label filling reports an error and leaves the contents alone; the weight is ignored.
Int_t TH1::Fill(const char* name, Double_t)
{
    Error("Fill", "filling by bin label (\"%s\") is not supported", name ? name : "");
    return -1;
}

void TH1::FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride)
{
    for (Int_t i = 0; i < ntimes; i += stride)
        Fill(x[i], w ? w[i] : 1.0);
}

// One-dimensional numbering: the y and z indexes are ignored, and an x index beyond the ends is
// clamped to the underflow cell 0 or the overflow cell nbins + 1.
Int_t TH1::GetBin(Int_t binx, Int_t, Int_t) const
{
    Int_t ofx = fXaxis.GetNbins() + 1;
    if (binx < 0)
        binx = 0;
    if (binx > ofx)
        binx = ofx;
    return binx;
}

// Inverts the numbering bin = x + nx * (y + ny * z), where nx and ny include the two outer cells.
// With 10 by 5 bins, nx is 12 and ny is 7, so bin 100 gives x = 4, y = 8 % 7 = 1 and z = (8 - 1) /
// 7 = 1. The bin number is not range-checked.
void TH1::GetBinXYZ(Int_t binglobal, Int_t& binx, Int_t& biny, Int_t& binz) const
{
    Int_t nx = fXaxis.GetNbins() + 2;
    Int_t ny = fYaxis.GetNbins() + 2;
    if (fDimension == 1) {
        binx = binglobal;
        biny = 0;
        binz = 0;
        return;
    }
    if (fDimension == 2) {
        binx = binglobal % nx;
        biny = binglobal / nx;
        binz = 0;
        return;
    }
    binx = binglobal % nx;
    biny = ((binglobal - binx) / nx) % ny;
    binz = ((binglobal - binx) / nx - biny) / ny;
}

Int_t TH1::FindBin(Double_t x, Double_t y, Double_t z)
{
    return FindFixBin(x, y, z);
}

Int_t TH1::FindFixBin(Double_t x, Double_t, Double_t) const
{
    return fXaxis.FindBin(x);
}

// Empties the buffer first so that pending fills are visible. The reference is to the live
// storage, so its values and layout change with later fills or a new allocation.
const std::vector<Double_t>& TH1::GetArrayVector() const
{
    EnsureBufferEmptied();
    return fArray;
}

Double_t TH1::GetBinContent(Int_t bin) const
{
    EnsureBufferEmptied();
    CheckBinIndex(bin, "GetBinContent");
    return fArray[static_cast<size_t>(bin)];
}

void TH1::SetBinContent(Int_t bin, Double_t content)
{
    CheckBinIndex(bin, "SetBinContent");
    // As in ROOT: each call counts as an entry, and the statistics are recomputed from the bins.
    fEntries++;
    // A zero sum with a nonzero entry count is the signal that makes GetStats recompute from the
    // bins, since the sums kept from fills no longer describe the contents.
    fTsumw = 0;
    fArray[static_cast<size_t>(bin)] = StoreValue(content);
    fIntegral.clear();
}

void TH1::AddBinContent(Int_t bin)
{
    AddBinContent(bin, 1.0);
}

// Changes the content alone: the entry count, the running sums and the squared errors keep their
// values, unlike in Fill.
void TH1::AddBinContent(Int_t bin, Double_t w)
{
    CheckBinIndex(bin, "AddBinContent");
    fArray[static_cast<size_t>(bin)] = StoreValue(fArray[static_cast<size_t>(bin)] + w);
    fIntegral.clear();
}

// With explicit squares the error is their square root; without them the content is taken as a
// count, so 25 gives an error of 5. The absolute value keeps the root defined for negative
// contents.
Double_t TH1::GetBinError(Int_t bin) const
{
    EnsureBufferEmptied();
    CheckBinIndex(bin, "GetBinError");
    if (!fSumw2.empty())
        return std::sqrt(fSumw2[static_cast<size_t>(bin)]);
    return std::sqrt(std::fabs(fArray[static_cast<size_t>(bin)]));
}

// Setting one error switches the whole histogram to explicit errors. Sumw2 fills the other bins
// from their contents first, so their errors do not change.
void TH1::SetBinError(Int_t bin, Double_t error)
{
    CheckBinIndex(bin, "SetBinError");
    if (fSumw2.empty())
        Sumw2();
    fSumw2[static_cast<size_t>(bin)] = error * error;
}

void TH1::Sumw2(Bool_t flag)
{
    if (!flag) {
        fSumw2.clear();
        return;
    }
    // An array of the right size is kept, since seeding it again would overwrite errors already
    // collected. The warning is dropped when explicit errors are the default, because a repeated
    // call is then expected.
    if (static_cast<Int_t>(fSumw2.size()) == fNcells) {
        if (!fgDefaultSumw2)
            Warning("Sumw2", "Sum of squares of weights structure already created");
        return;
    }
    // Pending entries must be in the bins before these are used as starting values.
    EnsureBufferEmptied();
    fSumw2.assign(static_cast<size_t>(fNcells), 0.0);
    // For unit weights the sum of squares equals the content, so errors stay the same at the
    // moment of the switch. A histogram with no entries keeps the zeros.
    if (fEntries > 0 || fTsumw > 0)
        for (Int_t bin = 0; bin < fNcells; ++bin)
            fSumw2[static_cast<size_t>(bin)] = std::fabs(fArray[static_cast<size_t>(bin)]);
}

// ---- statistics -------------------------------------------------------------------------------

Double_t TH1::GetEntries() const
{
    // A positive count means entries not yet moved into the bins, and it is returned without
    // emptying the buffer, so asking for the number does not fix an automatic range. A negative
    // count means they are in the bins already and fEntries is right.
    if (!fBuffer.empty()) {
        Int_t n = static_cast<Int_t>(fBuffer[0]);
        if (n > 0)
            return n;
    }
    return fEntries;
}

// Squared sum of weights over sum of squared weights: weights 1 and 3 give 4 * 4 / 10 = 1.6, while
// equal weights give the plain count. Without squares it falls back to the absolute sum.
Double_t TH1::GetEffectiveEntries() const
{
    Double_t s[kNstat] = {0};
    GetStats(s);
    return s[1] ? s[0] * s[0] / s[1] : std::fabs(s[0]);
}

// Adds the bins inside the axes, leaving out underflow and overflow. Unused axes are walked once
// with index 0, the layer in which their cells lie.
Double_t TH1::GetSumOfWeights() const
{
    EnsureBufferEmptied();
    Double_t sum = 0;
    Int_t nx = fXaxis.GetNbins();
    Int_t ny = fDimension > 1 ? fYaxis.GetNbins() : 1;
    Int_t nz = fDimension > 2 ? fZaxis.GetNbins() : 1;
    for (Int_t bz = (fDimension > 2 ? 1 : 0); bz <= (fDimension > 2 ? nz : 0); ++bz)
        for (Int_t by = (fDimension > 1 ? 1 : 0); by <= (fDimension > 1 ? ny : 0); ++by)
            for (Int_t bx = 1; bx <= nx; ++bx)
                sum += fArray[static_cast<size_t>(GetBin(bx, by, bz))];
    return sum;
}

Double_t TH1::Integral(Option_t* option) const
{
    return Integral(fXaxis.GetFirst(), fXaxis.GetLast(), option);
}

// Sums along x with both ends included. A lower end below 0 starts at underflow, and an upper end
// that is too large or below the lower one means up to overflow, so Integral(0, -1) covers every
// cell of a one-dimensional histogram. The "width" option multiplies each content by its bin
// width.
Double_t TH1::Integral(Int_t binx1, Int_t binx2, Option_t* option) const
{
    EnsureBufferEmptied();
    Int_t nx = fXaxis.GetNbins();
    if (binx1 < 0)
        binx1 = 0;
    if (binx2 > nx + 1 || binx2 < binx1)
        binx2 = nx + 1;
    bool width = lower(option).find("width") != std::string::npos;
    Double_t sum = 0;
    for (Int_t bx = binx1; bx <= binx2; ++bx)
        sum += fArray[static_cast<size_t>(bx)] * (width ? fXaxis.GetBinWidth(bx) : 1.0);
    return sum;
}

// Fills kNstat slots in a fixed order: sums of w, w squared, wx, wxx, wy, wyy, wxy, wz, wzz, wxz
// and wyz. PutStats, GetMean and GetRMS depend on these positions, and slots of unused axes stay
// zero when computed from bins.
void TH1::GetStats(Double_t* stats) const
{
    EnsureBufferEmptied();
    for (Int_t i = 0; i < kNstat; ++i)
        stats[i] = 0;
    bool ranged = fXaxis.TestBit(TAxis::kAxisRange) || (fDimension > 1 && fYaxis.TestBit(TAxis::kAxisRange))
                  || (fDimension > 2 && fZaxis.TestBit(TAxis::kAxisRange));
    // An axis range forces the slow path because the running sums cover the full axes and cannot
    // be restricted afterwards. The price is precision: each entry then counts at its bin centre.
    if ((fTsumw == 0 && fEntries > 0) || ranged) {
        // From the bins inside the ranges, at the bin centres.
        Int_t x1 = fXaxis.GetFirst(), x2 = fXaxis.GetLast();
        Int_t y1 = fDimension > 1 ? fYaxis.GetFirst() : 0, y2 = fDimension > 1 ? fYaxis.GetLast() : 0;
        Int_t z1 = fDimension > 2 ? fZaxis.GetFirst() : 0, z2 = fDimension > 2 ? fZaxis.GetLast() : 0;
        for (Int_t bz = z1; bz <= z2; ++bz) {
            Double_t z = fZaxis.GetBinCenter(bz);
            for (Int_t by = y1; by <= y2; ++by) {
                Double_t y = fYaxis.GetBinCenter(by);
                for (Int_t bx = x1; bx <= x2; ++bx) {
                    Int_t bin = GetBin(bx, by, bz);
                    Double_t x = fXaxis.GetBinCenter(bx);
                    Double_t w = fArray[static_cast<size_t>(bin)];
                    Double_t err2 = fSumw2.empty() ? std::fabs(w) : fSumw2[static_cast<size_t>(bin)];
                    stats[0] += w;
                    stats[1] += err2;
                    stats[2] += w * x;
                    stats[3] += w * x * x;
                    if (fDimension > 1) {
                        stats[4] += w * y;
                        stats[5] += w * y * y;
                        stats[6] += w * x * y;
                    }
                    if (fDimension > 2) {
                        stats[7] += w * z;
                        stats[8] += w * z * z;
                        stats[9] += w * x * z;
                        stats[10] += w * y * z;
                    }
                }
            }
        }
        return;
    }
    stats[0] = fTsumw;
    stats[1] = fTsumw2;
    stats[2] = fTsumwx;
    stats[3] = fTsumwx2;
    stats[4] = fTsumwy;
    stats[5] = fTsumwy2;
    stats[6] = fTsumwxy;
    stats[7] = fTsumwz;
    stats[8] = fTsumwz2;
    stats[9] = fTsumwxz;
    stats[10] = fTsumwyz;
}

// Takes the slot order of GetStats and stores just the slots that fDimension uses. The entry count
// is not touched, so callers set it themselves.
void TH1::PutStats(Double_t* stats)
{
    fTsumw = stats[0];
    fTsumw2 = stats[1];
    fTsumwx = stats[2];
    fTsumwx2 = stats[3];
    if (fDimension > 1) {
        fTsumwy = stats[4];
        fTsumwy2 = stats[5];
        fTsumwxy = stats[6];
    }
    if (fDimension > 2) {
        fTsumwz = stats[7];
        fTsumwz2 = stats[8];
        fTsumwxz = stats[9];
        fTsumwyz = stats[10];
    }
}

// Rebuilds the sums from the bins after an operation that changed them in ways the running sums
// cannot follow. The true number of entries is unknown then, so it is replaced by the sum of
// weights, or by the effective entries when explicit squares exist.
void TH1::ResetStats()
{
    Double_t stats[kNstat] = {0};
    fTsumw = 0;
    fEntries = 1; // makes GetStats compute from the bins
    GetStats(stats);
    PutStats(stats);
    fEntries = std::fabs(fTsumw);
    if (!fSumw2.empty() && fTsumw > 0 && stats[1] > 0)
        fEntries = stats[0] * stats[0] / stats[1];
}

Double_t TH1::GetMean(Int_t axis) const
{
    if (axis < 1 || axis > fDimension)
        return 0;
    Double_t s[kNstat];
    GetStats(s);
    if (s[0] == 0)
        return 0;
    // Maps the axis number to its slot in GetStats. Axes count from 1, so slot 0 of the table is a
    // filler.
    static const int index[4] = {0, 2, 4, 7};
    return s[index[axis]] / s[0];
}

Double_t TH1::GetRMS(Int_t axis) const
{
    if (axis < 1 || axis > fDimension)
        return 0;
    Double_t s[kNstat];
    GetStats(s);
    if (s[0] == 0)
        return 0;
    static const int mean[4] = {0, 2, 4, 7};
    static const int sq[4] = {0, 3, 5, 8};
    Double_t x = s[mean[axis]] / s[0];
    // Mean square minus squared mean: values 1 and 3 give 5 - 4 = 1. The absolute value guards
    // against a tiny negative result from rounding, which would make the root NaN.
    Double_t rms2 = std::fabs(s[sq[axis]] / s[0] - x * x);
    return std::sqrt(rms2);
}

// Uses effective rather than plain entries so that uneven weights enlarge the error. A histogram
// with no effective entries gives 0 instead of dividing by zero.
Double_t TH1::GetMeanError(Int_t axis) const
{
    Double_t neff = GetEffectiveEntries();
    return neff > 0 ? GetRMS(axis) / std::sqrt(neff) : 0;
}

Double_t TH1::GetRMSError(Int_t axis) const
{
    Double_t neff = GetEffectiveEntries();
    return neff > 0 ? GetRMS(axis) / std::sqrt(2 * neff) : 0;
}

// Clears contents, errors, sums and pending entries but keeps the axes and the buffer's storage.
// With "ICE" in the option, in any case, the attached functions and contour levels survive, which
// the buffer code needs when it refills the same histogram.
void TH1::Reset(Option_t* option)
{
    std::string opt = lower(option);
    std::fill(fArray.begin(), fArray.end(), 0.0);
    if (!fSumw2.empty())
        std::fill(fSumw2.begin(), fSumw2.end(), 0.0);
    fIntegral.clear();
    fEntries = 0;
    fTsumw = fTsumw2 = fTsumwx = fTsumwx2 = 0;
    fTsumwy = fTsumwy2 = fTsumwxy = fTsumwz = fTsumwz2 = fTsumwxz = fTsumwyz = 0;
    // Slot 0 is the count, so zeroing it forgets the buffered entries. BufferFillN swaps the
    // buffer out before calling Reset to avoid exactly this.
    if (!fBuffer.empty())
        fBuffer[0] = 0;
    if (opt.find("ice") != std::string::npos)
        return;
    fFunctions->Delete();
    fContour.clear();
    ResetBit(kUserContour);
}

// ---- arithmetic -------------------------------------------------------------------------------

Bool_t TH1::CheckConsistency(const TH1* h, const char* method) const
{
    if (!h) {
        Error(method, "no histogram given");
        return kFALSE;
    }
    if (h->fDimension != fDimension || h->GetNbinsX() != GetNbinsX()
        || (fDimension > 1 && h->GetNbinsY() != GetNbinsY()) || (fDimension > 2 && h->GetNbinsZ() != GetNbinsZ())) {
        Error(method, "histograms '%s' and '%s' have different numbers of bins", GetName(), h->GetName());
        return kFALSE;
    }
    return kTRUE;
}

void TH1::Scale(Double_t c1, Option_t* option)
{
    std::string opt = lower(option);
    EnsureBufferEmptied();
    // Errors can no longer be sqrt(content) after scaling: keep them explicitly.
    if (opt.find("nosw2") == std::string::npos && fSumw2.empty())
        Sumw2();
    // Scaling does not change how many entries were filled, but ResetStats overwrites the count,
    // so it is saved here and restored at the end.
    Double_t ent = fEntries;
    bool width = opt.find("width") != std::string::npos;
    for (Int_t bin = 0; bin < fNcells; ++bin) {
        Double_t factor = c1;
        if (width) {
            Int_t bx, by, bz;
            GetBinXYZ(bin, bx, by, bz);
            Double_t w = fXaxis.GetBinWidth(bx);
            if (fDimension > 1)
                w *= fYaxis.GetBinWidth(by);
            if (fDimension > 2)
                w *= fZaxis.GetBinWidth(bz);
            // Divides by the bin width, or by area or volume in more dimensions, giving a density.
            // A zero-width cell gets 0 instead of an infinite value.
            factor = w != 0 ? c1 / w : 0;
        }
        fArray[static_cast<size_t>(bin)] = StoreValue(factor * fArray[static_cast<size_t>(bin)]);
        if (!fSumw2.empty())
            fSumw2[static_cast<size_t>(bin)] *= factor * factor;
    }
    fIntegral.clear();
    if (width) {
        ResetStats();
    } else {
        Double_t s[kNstat];
        GetStats(s);
        // Slot 1 holds squared weights and so scales with the square of c1; the other slots are
        // linear in the weight.
        for (Int_t i = 0; i < kNstat; ++i)
            s[i] *= (i == 1 ? c1 * c1 : c1);
        PutStats(s);
    }
    fEntries = ent;
    for (auto& level : fContour)
        level *= c1;
}

Bool_t TH1::Add(const TH1* h1, Double_t c1)
{
    if (!CheckConsistency(h1, "Add"))
        return kFALSE;
    EnsureBufferEmptied();
    h1->EnsureBufferEmptied();
    if (fSumw2.empty() && h1->GetSumw2N())
        Sumw2();
    // Both sets of statistics are taken before the loop, because GetStats may compute them from
    // the very bins that are about to change.
    Double_t s1[kNstat], s2[kNstat];
    GetStats(s1);
    h1->GetStats(s2);
    for (Int_t bin = 0; bin < fNcells; ++bin) {
        Double_t e1 = h1->GetBinError(bin);
        fArray[static_cast<size_t>(bin)] = StoreValue(fArray[static_cast<size_t>(bin)] + c1 * h1->fArray[static_cast<size_t>(bin)]);
        // Errors are combined as independent, with the factor squared, so subtracting with c1 = -1
        // still increases the error.
        if (!fSumw2.empty())
            fSumw2[static_cast<size_t>(bin)] += c1 * c1 * e1 * e1;
    }
    for (Int_t i = 0; i < kNstat; ++i)
        s1[i] += (i == 1 ? c1 * c1 : c1) * s2[i];
    PutStats(s1);
    fEntries += std::fabs(c1 * h1->GetEntries());
    fIntegral.clear();
    return kTRUE;
}

Bool_t TH1::Add(const TH1* h1, const TH1* h2, Double_t c1, Double_t c2)
{
    if (!CheckConsistency(h1, "Add") || !CheckConsistency(h2, "Add"))
        return kFALSE;
    h1->EnsureBufferEmptied();
    h2->EnsureBufferEmptied();
    if (fSumw2.empty() && (h1->GetSumw2N() || h2->GetSumw2N()))
        Sumw2();
    Double_t s1[kNstat], s2[kNstat];
    h1->GetStats(s1);
    h2->GetStats(s2);
    Double_t entries = std::fabs(c1 * h1->GetEntries() + c2 * h2->GetEntries());
    // Results are collected in temporary arrays before any cell is written, so h1 or h2 may be
    // this same histogram without being read half updated.
    std::vector<Double_t> cont(static_cast<size_t>(fNcells)), err2(static_cast<size_t>(fNcells));
    for (Int_t bin = 0; bin < fNcells; ++bin) {
        Double_t e1 = h1->GetBinError(bin), e2 = h2->GetBinError(bin);
        cont[static_cast<size_t>(bin)] = c1 * h1->fArray[static_cast<size_t>(bin)] + c2 * h2->fArray[static_cast<size_t>(bin)];
        err2[static_cast<size_t>(bin)] = c1 * c1 * e1 * e1 + c2 * c2 * e2 * e2;
    }
    for (Int_t bin = 0; bin < fNcells; ++bin) {
        fArray[static_cast<size_t>(bin)] = StoreValue(cont[static_cast<size_t>(bin)]);
        if (!fSumw2.empty())
            fSumw2[static_cast<size_t>(bin)] = err2[static_cast<size_t>(bin)];
    }
    for (Int_t i = 0; i < kNstat; ++i)
        s1[i] = (i == 1 ? c1 * c1 : c1) * s1[i] + (i == 1 ? c2 * c2 : c2) * s2[i];
    PutStats(s1);
    fEntries = entries;
    fIntegral.clear();
    return kTRUE;
}

Bool_t TH1::Divide(const TH1* h1)
{
    if (!CheckConsistency(h1, "Divide"))
        return kFALSE;
    EnsureBufferEmptied();
    if (fSumw2.empty())
        Sumw2();
    for (Int_t bin = 0; bin < fNcells; ++bin) {
        Double_t c0 = fArray[static_cast<size_t>(bin)], c1 = h1->GetBinContent(bin);
        Double_t e0 = GetBinError(bin), e1 = h1->GetBinError(bin);
        // A zero denominator gives content 0 and error 0 rather than an infinite or undefined
        // ratio.
        if (c1 == 0) {
            fArray[static_cast<size_t>(bin)] = 0;
            fSumw2[static_cast<size_t>(bin)] = 0;
            continue;
        }
        fArray[static_cast<size_t>(bin)] = StoreValue(c0 / c1);
        // Error of a ratio of independent values: 8 with error 2 over 4 with error 1 gives content
        // 2 and squared error (4 * 16 + 1 * 64) / 256 = 0.5.
        fSumw2[static_cast<size_t>(bin)] = (e0 * e0 * c1 * c1 + e1 * e1 * c0 * c0) / (c1 * c1 * c1 * c1);
    }
    // A ratio has no per-entry sums to carry over, so the statistics and the entry count are
    // derived again from the new bins.
    ResetStats();
    return kTRUE;
}

Bool_t TH1::Multiply(const TH1* h1)
{
    if (!CheckConsistency(h1, "Multiply"))
        return kFALSE;
    EnsureBufferEmptied();
    if (fSumw2.empty())
        Sumw2();
    for (Int_t bin = 0; bin < fNcells; ++bin) {
        Double_t c0 = fArray[static_cast<size_t>(bin)], c1 = h1->GetBinContent(bin);
        // Both errors are read before the cell is written, as they belong to the old contents. For
        // 4 with error 2 times 3 with error 1, the product is 12 and its squared error 4 * 9 + 1 *
        // 16 = 52.
        Double_t e0 = GetBinError(bin), e1 = h1->GetBinError(bin);
        fArray[static_cast<size_t>(bin)] = StoreValue(c0 * c1);
        fSumw2[static_cast<size_t>(bin)] = e0 * e0 * c1 * c1 + e1 * e1 * c0 * c0;
    }
    ResetStats();
    return kTRUE;
}

// ---- minimum, maximum, contours ----------------------------------------------------------------

Double_t TH1::GetMaximum(Double_t maxval) const
{
    if (fMaximum != -1111)
        return fMaximum;
    EnsureBufferEmptied();
    Int_t x1 = fXaxis.GetFirst(), x2 = fXaxis.GetLast();
    Int_t y1 = fDimension > 1 ? fYaxis.GetFirst() : 0, y2 = fDimension > 1 ? fYaxis.GetLast() : 0;
    Int_t z1 = fDimension > 2 ? fZaxis.GetFirst() : 0, z2 = fDimension > 2 ? fZaxis.GetLast() : 0;
    Double_t maximum = -FLT_MAX;
    for (Int_t bz = z1; bz <= z2; ++bz)
        for (Int_t by = y1; by <= y2; ++by)
            for (Int_t bx = x1; bx <= x2; ++bx) {
                Double_t value = fArray[static_cast<size_t>(GetBin(bx, by, bz))];
                if (value > maximum && value < maxval)
                    maximum = value;
            }
    return maximum;
}

// Mirror of GetMaximum: the comparison with minval is strict, so a minval of 0 finds the smallest
// positive content, as is useful for a logarithmic scale. If no bin qualifies it returns FLT_MAX.
Double_t TH1::GetMinimum(Double_t minval) const
{
    if (fMinimum != -1111)
        return fMinimum;
    EnsureBufferEmptied();
    Int_t x1 = fXaxis.GetFirst(), x2 = fXaxis.GetLast();
    Int_t y1 = fDimension > 1 ? fYaxis.GetFirst() : 0, y2 = fDimension > 1 ? fYaxis.GetLast() : 0;
    Int_t z1 = fDimension > 2 ? fZaxis.GetFirst() : 0, z2 = fDimension > 2 ? fZaxis.GetLast() : 0;
    Double_t minimum = FLT_MAX;
    for (Int_t bz = z1; bz <= z2; ++bz)
        for (Int_t by = y1; by <= y2; ++by)
            for (Int_t bx = x1; bx <= x2; ++bx) {
                Double_t value = fArray[static_cast<size_t>(GetBin(bx, by, bz))];
                if (value < minimum && value > minval)
                    minimum = value;
            }
    return minimum;
}

// Looks at real contents and ignores a maximum set by the user. The comparison is strict, so among
// equal bins the one with the lowest index wins; -1 means no bin was chosen.
Int_t TH1::GetMaximumBin() const
{
    EnsureBufferEmptied();
    Int_t best = -1;
    Double_t maximum = -DBL_MAX;
    Int_t x1 = fXaxis.GetFirst(), x2 = fXaxis.GetLast();
    Int_t y1 = fDimension > 1 ? fYaxis.GetFirst() : 0, y2 = fDimension > 1 ? fYaxis.GetLast() : 0;
    Int_t z1 = fDimension > 2 ? fZaxis.GetFirst() : 0, z2 = fDimension > 2 ? fZaxis.GetLast() : 0;
    for (Int_t bz = z1; bz <= z2; ++bz)
        for (Int_t by = y1; by <= y2; ++by)
            for (Int_t bx = x1; bx <= x2; ++bx) {
                Int_t bin = GetBin(bx, by, bz);
                if (fArray[static_cast<size_t>(bin)] > maximum) {
                    maximum = fArray[static_cast<size_t>(bin)];
                    best = bin;
                }
            }
    return best;
}

Int_t TH1::GetMinimumBin() const
{
    EnsureBufferEmptied();
    Int_t best = -1;
    Double_t minimum = DBL_MAX;
    Int_t x1 = fXaxis.GetFirst(), x2 = fXaxis.GetLast();
    Int_t y1 = fDimension > 1 ? fYaxis.GetFirst() : 0, y2 = fDimension > 1 ? fYaxis.GetLast() : 0;
    Int_t z1 = fDimension > 2 ? fZaxis.GetFirst() : 0, z2 = fDimension > 2 ? fZaxis.GetLast() : 0;
    for (Int_t bz = z1; bz <= z2; ++bz)
        for (Int_t by = y1; by <= y2; ++by)
            for (Int_t bx = x1; bx <= x2; ++bx) {
                Int_t bin = GetBin(bx, by, bz);
                if (fArray[static_cast<size_t>(bin)] < minimum) {
                    minimum = fArray[static_cast<size_t>(bin)];
                    best = bin;
                }
            }
    return best;
}

// With levels given, copies them and marks them as user levels; without them, computes equidistant
// ones. A count of zero or less removes the contours.
void TH1::SetContour(Int_t nlevels, const Double_t* levels)
{
    ResetBit(kUserContour);
    if (nlevels <= 0) {
        fContour.clear();
        return;
    }
    fContour.assign(static_cast<size_t>(nlevels), 0.0);
    if (levels) {
        SetBit(kUserContour);
        for (Int_t level = 0; level < nlevels; ++level)
            fContour[static_cast<size_t>(level)] = levels[level];
        return;
    }
    // Equidistant levels between the current minimum and maximum.
    Double_t zmin = GetMinimum();
    Double_t zmax = GetMaximum();
    // A flat histogram would give a spacing of zero, so the range is opened by 1% on each side.
    if (zmin == zmax && zmin != 0) {
        zmax += 0.01 * std::fabs(zmax);
        zmin -= 0.01 * std::fabs(zmin);
    }
    Double_t dz = (zmax - zmin) / Double_t(nlevels);
    if (gPad && gPad->GetLogz()) {
        // No logarithm exists when even the maximum is not positive, so the levels stay at the
        // zeros assigned above.
        if (zmax <= 0)
            return;
        // A non-positive minimum is replaced by a thousandth of the maximum: with a maximum of 100
        // the range becomes 0.1 to 100, or -1 to 2 in logarithms, and three levels lie at -1, 0
        // and 1.
        if (zmin <= 0)
            zmin = 0.001 * zmax;
        zmin = std::log10(zmin);
        zmax = std::log10(zmax);
        dz = (zmax - zmin) / Double_t(nlevels);
    }
    // Levels start at the minimum and stop one step short of the maximum: four levels between 0
    // and 8 are 0, 2, 4 and 6.
    for (Int_t level = 0; level < nlevels; ++level)
        fContour[static_cast<size_t>(level)] = zmin + dz * Double_t(level);
}

void TH1::SetContourLevel(Int_t level, Double_t value)
{
    if (level < 0 || level >= static_cast<Int_t>(fContour.size())) {
        Error("SetContourLevel", "level %d is outside 0..%d", level, static_cast<Int_t>(fContour.size()) - 1);
        return;
    }
    SetBit(kUserContour);
    fContour[static_cast<size_t>(level)] = value;
}

// With a null pointer it just reports the count. Otherwise computed levels are refreshed first so
// that they follow the current contents, while user levels are returned unchanged. When none exist
// yet 20 are created, so the caller's array must have room for them.
Int_t TH1::GetContour(Double_t* levels)
{
    Int_t nlevels = static_cast<Int_t>(fContour.size());
    if (levels) {
        if (nlevels == 0) {
            nlevels = 20;
            SetContour(nlevels);
        } else if (!TestBit(kUserContour)) {
            SetContour(nlevels);
        }
        for (Int_t level = 0; level < nlevels; ++level)
            levels[level] = fContour[static_cast<size_t>(level)];
    }
    return nlevels;
}

Double_t TH1::GetContourLevel(Int_t level) const
{
    if (level < 0 || level >= static_cast<Int_t>(fContour.size()))
        return 0;
    return fContour[static_cast<size_t>(level)];
}

Double_t TH1::GetContourLevelPad(Int_t level) const
{
    if (level < 0 || level >= static_cast<Int_t>(fContour.size()))
        return 0;
    Double_t zlevel = fContour[static_cast<size_t>(level)];
    // User levels are kept linear; equidistant ones on a log pad are already logarithms.
    if (gPad && gPad->GetLogz() && TestBit(kUserContour)) {
        if (zlevel <= 0)
            return 0;
        zlevel = std::log10(zlevel);
    }
    return zlevel;
}

void TH1::SetStats(Bool_t stats)
{
    ResetBit(kNoStats);
    if (!stats) {
        SetBit(kNoStats);
        // The box is taken out of the list before it is deleted, so that the list does not keep a
        // dangling pointer.
        if (TObject* obj = fFunctions->FindObject("stats")) {
            fFunctions->Remove(obj);
            delete obj;
        }
    }
}

void TH1::SetTitle(const char* title)
{
    std::string t = title ? title : "";
    // "title;x;y;z": the parts after ';' are the axis titles ("#;" stands for a literal ';').
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < t.size(); ++i) {
        // The escape is handled before the plain separator and skips both characters: "a#;b;x"
        // gives the title "a;b" and the x-axis title "x".
        if (t[i] == '#' && i + 1 < t.size() && t[i + 1] == ';') {
            parts.back() += ';';
            ++i;
        } else if (t[i] == ';') {
            parts.emplace_back();
        } else {
            parts.back() += t[i];
        }
    }
    fTitle = parts[0];
    // Axis titles change only for parts that are present, so setting a plain title later keeps the
    // earlier axis titles.
    if (parts.size() > 1)
        fXaxis.SetTitle(parts[1].c_str());
    if (parts.size() > 2)
        fYaxis.SetTitle(parts[2].c_str());
    if (parts.size() > 3)
        fZaxis.SetTitle(parts[3].c_str());
}

// Gives the x axis new bins and discards the old contents; nothing is redistributed into the new
// binning.
void TH1::SetBins(Int_t nx, Double_t xmin, Double_t xmax)
{
    fXaxis.Set(nx, xmin, xmax);
    AllocateCells();
    fEntries = 0;
    fTsumw = fTsumw2 = fTsumwx = fTsumwx2 = 0;
}

void TH1::SetBins(Int_t nx, const Double_t* xBins)
{
    fXaxis.Set(nx, xBins);
    AllocateCells();
    fEntries = 0;
    fTsumw = fTsumw2 = fTsumwx = fTsumwx2 = 0;
}

// Generates one setter per axis attribute. Each letter found in the option selects its axis, so
// "xz" changes two axes and an empty option changes none.
#define RC_TH1_AXIS_SETTER(Method, Type)                                                           \
    void TH1::Method(Type value, Option_t* axis)                                                   \
    {                                                                                              \
        std::string opt = lower(axis);                                                             \
        if (opt.find('x') != std::string::npos)                                                    \
            fXaxis.Method(value);                                                                  \
        if (opt.find('y') != std::string::npos)                                                    \
            fYaxis.Method(value);                                                                  \
        if (opt.find('z') != std::string::npos)                                                    \
            fZaxis.Method(value);                                                                  \
    }

RC_TH1_AXIS_SETTER(SetLabelSize, Float_t)
RC_TH1_AXIS_SETTER(SetTitleSize, Float_t)
RC_TH1_AXIS_SETTER(SetTitleOffset, Float_t)
RC_TH1_AXIS_SETTER(SetLabelFont, Style_t)
RC_TH1_AXIS_SETTER(SetTitleFont, Style_t)

#undef RC_TH1_AXIS_SETTER

void TH1::SetNdivisions(Int_t n, Option_t* axis)
{
    std::string opt = lower(axis);
    if (opt.find('x') != std::string::npos)
        fXaxis.SetNdivisions(n);
    if (opt.find('y') != std::string::npos)
        fYaxis.SetNdivisions(n);
    if (opt.find('z') != std::string::npos)
        fZaxis.SetNdivisions(n);
}

// ---- random numbers ---------------------------------------------------------------------------

Int_t TH1::ComputeIntegral()
{
    EnsureBufferEmptied();
    Int_t nx = fXaxis.GetNbins();
    Int_t ny = fDimension > 1 ? fYaxis.GetNbins() : 1;
    Int_t nz = fDimension > 2 ? fZaxis.GetNbins() : 1;
    Int_t nbins = nx * ny * nz;
    fIntegral.assign(static_cast<size_t>(nbins) + 1, 0.0);
    Int_t ibin = 0;
    for (Int_t bz = 1; bz <= nz; ++bz)
        for (Int_t by = 1; by <= ny; ++by)
            for (Int_t bx = 1; bx <= nx; ++bx) {
                Int_t bin = GetBin(bx, fDimension > 1 ? by : 0, fDimension > 2 ? bz : 0);
                Double_t y = fArray[static_cast<size_t>(bin)];
                if (y < 0) {
                    // The half-built table is dropped before throwing, because a non-empty vector
                    // would be taken for a valid one on the next call.
                    fIntegral.clear();
                    std::ostringstream msg;
                    msg << "TH1::GetRandom: histogram '" << GetName() << "' has a negative bin content (" << y
                        << " in bin " << bin << "); it cannot be sampled";
                    throw std::runtime_error(msg.str());
                }
                fIntegral[static_cast<size_t>(ibin) + 1] = fIntegral[static_cast<size_t>(ibin)] + y;
                ++ibin;
            }
    Double_t total = fIntegral[static_cast<size_t>(nbins)];
    // An all-empty histogram defines no distribution, and dividing by the total would give NaN.
    if (total == 0) {
        fIntegral.clear();
        throw std::runtime_error("TH1::GetRandom: histogram '" + std::string(GetName())
                                 + "' has no content inside its axes; it cannot be sampled");
    }
    for (auto& v : fIntegral)
        v /= total;
    return nbins;
}

Double_t TH1::GetRandom() const
{
    // The cast lets a const call build the cached table; the contents themselves stay the same
    // apart from emptying a pending buffer.
    TH1* self = const_cast<TH1*>(this);
    if (fIntegral.empty())
        self->ComputeIntegral();
    Int_t nbinsx = GetNbinsX();
    Double_t r1 = gRandom->Rndm();
    // Finds the last table entry not above r1, which is the zero-based bin to draw from. With the
    // table 0, 0.125, 0.5, 1 and r1 = 0.3 this is index 1, so bin 2.
    Int_t ibin = static_cast<Int_t>(TMath::BinarySearch(nbinsx, fIntegral.data(), r1));
    Double_t x = fXaxis.GetBinLowEdge(ibin + 1);
    Double_t d = fIntegral[static_cast<size_t>(ibin) + 1] - fIntegral[static_cast<size_t>(ibin)];
    // Places the value inside the bin by linear interpolation: r1 = 0.3 lies 0.175 / 0.375, or
    // about 47%, of the way across. The test on d avoids dividing by zero in an empty bin.
    if (r1 > fIntegral[static_cast<size_t>(ibin)] && d > 0)
        x += fXaxis.GetBinWidth(ibin + 1) * (r1 - fIntegral[static_cast<size_t>(ibin)]) / d;
    return x;
}

// ---- the buffer of automatic ranges ------------------------------------------------------------

Int_t TH1::GetBufferSize() const
{
    // Converts the array length back into entries, undoing the formula in SetBuffer: a length of
    // 2001 in one dimension gives 2000 / 2 = 1000.
    return fBuffer.empty() ? 0 : (fBufferSize - 1) / (fDimension + 1);
}

Int_t TH1::GetBufferLength() const
{
    // The sign of slot 0 tells whether the entries are in the bins already, so the number held is
    // its absolute value.
    return fBuffer.empty() ? 0 : static_cast<Int_t>(std::fabs(fBuffer[0]));
}

void TH1::SetBuffer(Int_t buffersize, Option_t*)
{
    // Entries still waiting are moved into the bins before their storage is released.
    if (!fBuffer.empty()) {
        BufferEmpty();
        fBuffer.clear();
    }
    if (buffersize <= 0) {
        fBufferSize = 0;
        return;
    }
    // An automatic range needs a reasonable sample, so small requests are raised to 100 entries.
    if (buffersize < 100)
        buffersize = 100;
    // Slot 0 holds the count, and each entry takes its weight followed by one coordinate per
    // dimension. For 1000 entries in one dimension that is 1 + 1000 * 2 = 2001 slots.
    fBufferSize = 1 + buffersize * (fDimension + 1);
    fBuffer.assign(static_cast<size_t>(fBufferSize), 0.0);
}

// Moves pending entries into the bins but keeps the buffer. A negative count means this has been
// done and needs no work, so calling it in front of every read is cheap. The cast is needed
// because const getters use it.
void TH1::EnsureBufferEmptied() const
{
    if (!fBuffer.empty() && fBuffer[0] > 0)
        const_cast<TH1*>(this)->BufferEmpty(0);
}

Int_t TH1::BufferFill(Double_t x, Double_t w)
{
    Double_t xyz[3] = {x, 0, 0};
    return BufferFillN(xyz, w);
}

Int_t TH1::BufferFillN(const Double_t* xyz, Double_t w)
{
    if (fBuffer.empty())
        return -2;
    Int_t stride = fDimension + 1;
    Int_t nbentries = static_cast<Int_t>(fBuffer[0]);
    if (nbentries < 0) {
        // The contents hold the buffered entries already; start them again from the buffer.
        nbentries = -nbentries;
        fBuffer[0] = nbentries;
        if (fEntries > 0) {
            // Reset would zero the count in slot 0, so the buffer is moved aside while the
            // contents are cleared and then put back.
            std::vector<Double_t> keep;
            keep.swap(fBuffer);
            Reset("ICES");
            keep.swap(fBuffer);
        }
    }
    // Tests for room for one more entry. With 2001 slots and two per entry, the 1000th entry still
    // fits and the 1001st ends buffering: the stored entries go into the bins and this one is
    // filled directly.
    if (stride * nbentries + stride >= fBufferSize) {
        BufferEmpty(1);
        return FillPoint(xyz, w);
    }
    fBuffer[static_cast<size_t>(stride * nbentries + 1)] = w;
    for (Int_t k = 0; k < fDimension; ++k)
        fBuffer[static_cast<size_t>(stride * nbentries + 2 + k)] = xyz[k];
    fBuffer[0] += 1;
    // A buffered point has no bin yet, so -2 tells it apart from -1, which means outside the axes.
    return -2;
}

// Replays the buffered entries into the bins and returns how many there were. With action 0 the
// buffer is kept for further entries; with a positive action buffering ends for good.
Int_t TH1::BufferEmpty(Int_t action)
{
    if (fBuffer.empty())
        return 0;
    Int_t nbentries = static_cast<Int_t>(fBuffer[0]);
    if (!nbentries)
        return 0;
    std::vector<Double_t> buffer;
    buffer.swap(fBuffer); // the fills below must not come back to the buffer
    if (nbentries < 0) {
        // The entries are in the bins already and the buffer is staying, so there is nothing to do
        // but put it back.
        if (action == 0) {
            buffer.swap(fBuffer);
            return 0;
        }
        nbentries = -nbentries;
        // The bins hold these same entries, so they are cleared before the replay to avoid
        // counting them twice.
        Reset("ICES");
    }
    Int_t stride = fDimension + 1;
    TAxis* axes[3] = {&fXaxis, &fYaxis, &fZaxis};
    bool rebuilt = false;
    for (Int_t k = 0; k < fDimension; ++k) {
        TAxis* axis = axes[k];
        // An axis that already has limits keeps them, so the range is fixed by the first emptying.
        // Entries buffered later that lie outside it go to underflow or overflow.
        if (axis->GetXmax() > axis->GetXmin())
            continue;
        Double_t vmin = buffer[2 + static_cast<size_t>(k)], vmax = vmin;
        for (Int_t i = 1; i < nbentries; ++i) {
            Double_t v = buffer[static_cast<size_t>(stride * i + 2 + k)];
            vmin = std::min(vmin, v);
            vmax = std::max(vmax, v);
        }
        Double_t low, high;
        findGoodLimits(vmin, vmax, axis->GetNbins(), low, high);
        axis->Set(axis->GetNbins(), low, high);
        rebuilt = true;
    }
    if (rebuilt) {
        Double_t entries = fEntries;
        // The new limits give the old cells a different meaning, so they are zeroed before the
        // replay.
        AllocateCells();
        fEntries = entries;
    }
    for (Int_t i = 0; i < nbentries; ++i) {
        Double_t xyz[3] = {0, 0, 0};
        for (Int_t k = 0; k < fDimension; ++k)
            xyz[k] = buffer[static_cast<size_t>(stride * i + 2 + k)];
        FillPoint(xyz, buffer[static_cast<size_t>(stride * i + 1)]);
    }
    if (action > 0) {
        // The local vector holds the data and fBuffer is empty after the swap, so leaving here
        // ends buffering and later fills go straight to the bins.
        fBufferSize = 0;
        return nbentries;
    }
    buffer.swap(fBuffer);
    // The contents now match the buffer: mark it so that it is not filled in twice.
    if (nbentries == static_cast<Int_t>(fEntries))
        fBuffer[0] = -nbentries;
    else
        fBuffer[0] = 0;
    return nbentries;
}

// ---- functions, drawing, style ------------------------------------------------------------------

TF1* TH1::GetFunction(const char* name) const
{
    // Gives null both when the name is unknown and when the object of that name is not a TF1.
    return dynamic_cast<TF1*>(fFunctions->FindObject(name));
}

void TH1::Draw(Option_t* option)
{
    std::string opt2 = option ? option : "";
    std::string opt1 = lower(option);
    size_t index = opt1.find("same");
    if (gPad) {
        // A pad that cannot be edited must not be drawn on, so a default canvas is made.
        if (!gPad->IsEditable() && gROOT)
            gROOT->MakeDefCanvas();
        if (index != std::string::npos) {
            // "same" on an empty pad has nothing to be the same as.
            if (gPad->GetListOfPrimitives()->GetSize() == 0)
                opt2.erase(index, 4);
        } else {
            // The pad may own this very histogram; take it out before the pad deletes what it owns.
            if (TestBit(kCanDelete))
                gPad->GetListOfPrimitives()->Remove(this);
            gPad->Clear();
        }
    }
    // Adds this histogram itself to the pad, not a copy, so later fills show up when the pad is
    // painted again. DrawCopy is the way to keep a snapshot.
    AppendPad(opt2.c_str());
}

TH1* TH1::DrawCopy(Option_t* option, const char* name_postfix) const
{
    std::string opt = lower(option);
    if (gPad && opt.find("same") == std::string::npos)
        gPad->Clear();
    std::string newName = GetName();
    if (name_postfix)
        newName += name_postfix;
    TH1* newth1 = static_cast<TH1*>(Clone(newName.c_str()));
    // The copy is detached from any directory and marked with kCanDelete so that the pad can
    // delete it; the returned pointer must not be deleted by the caller as well.
    newth1->SetDirectory(nullptr);
    newth1->SetBit(kCanDelete);
    newth1->AppendPad(option);
    return newth1;
}

TH1* TH1::DrawNormalized(Option_t* option, Double_t norm) const
{
    // The sum covers bins inside the axes, so after scaling by norm / sum the visible bins add up
    // to norm. A zero sum cannot be normalized and returns null before the pad is cleared.
    Double_t sum = GetSumOfWeights();
    if (sum == 0) {
        Error("DrawNormalized", "sum of weights is null; the histogram '%s' is not drawn", GetName());
        return nullptr;
    }
    std::string opt = lower(option);
    if (gPad && opt.find("same") == std::string::npos)
        gPad->Clear();
    TH1* h1 = static_cast<TH1*>(Clone());
    h1->SetBit(kCanDelete);
    h1->Scale(norm / sum);
    h1->AppendPad(option);
    return h1;
}

void TH1::UseCurrentStyle()
{
    if (!gStyle)
        return;
    fXaxis.ResetAttAxis("X");
    fYaxis.ResetAttAxis("Y");
    fZaxis.ResetAttAxis("Z");
    SetBarOffset(gStyle->GetBarOffset());
    SetBarWidth(gStyle->GetBarWidth());
    SetFillColor(gStyle->GetHistFillColor());
    SetFillStyle(gStyle->GetHistFillStyle());
    SetLineColor(gStyle->GetHistLineColor());
    SetLineStyle(gStyle->GetHistLineStyle());
    SetLineWidth(gStyle->GetHistLineWidth());
    SetMarkerColor(gStyle->GetMarkerColor());
    SetMarkerStyle(gStyle->GetMarkerStyle());
    SetMarkerSize(gStyle->GetMarkerSize());
    Int_t dostat = gStyle->GetOptStat();
    // A request to show fit results keeps the statistics box on even when the statistics
    // themselves are off. The value is just tested against zero below.
    if (gStyle->GetOptFit() && !dostat)
        dostat = 1000000001;
    SetStats(dostat != 0);
    for (const auto& e : *fFunctions)
        e.obj->UseCurrentStyle();
}

void TH1::Print(Option_t* option) const
{
    std::printf("TH1.Print Name  = %s, Entries= %d, Total sum= %g\n", GetName(), static_cast<Int_t>(GetEntries()),
                GetSumOfWeights());
    std::string opt = lower(option);
    if (opt.find("all") == std::string::npos)
        return;
    // Lists every cell with underflow and overflow. Reading fArray directly works here because
    // GetSumOfWeights above has already emptied the buffer.
    for (Int_t bin = 0; bin < fNcells; ++bin)
        std::printf(" fSumw[%d]=%g, error=%g\n", bin, fArray[static_cast<size_t>(bin)], GetBinError(bin));
}

// Drops references to an object that is going away from the list of attached functions, so that no
// dangling pointer is left there.
void TH1::RecursiveRemove(TObject* obj)
{
    if (fFunctions)
        fFunctions->RecursiveRemove(obj);
}

void TH1::Copy(TObject& obj) const
{
    // Does nothing when the target is not a histogram. Otherwise it goes through operator=, so the
    // target's own functions are deleted and its directory is kept.
    if (TH1* h = dynamic_cast<TH1*>(&obj))
        *h = *this;
}
