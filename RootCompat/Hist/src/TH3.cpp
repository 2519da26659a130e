// Three-dimensional histograms.
#include "TH3.h"
#include "TClass.h"
#include "TMath.h"
#include "TRandom.h"

#include <string>

// Extends the flat-array scheme of TH1 to three axes, with x running fastest and z slowest. Fills
// take three coordinates and go to the buffer while it is active, or else directly to a cell.
// Integration flushes that buffer first, and sampling draws from the cumulative table in
// fIntegral.
RootCompatClassImp(TH3, "TH1")

TH3::TH3() : TH1()
{
    // Build is left to the derived default constructor.
    fDimension = 3;
}

TH3::TH3(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy, Double_t ylow,
         Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup)
    : TH1()
{
    fDimension = 3;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xlow, xup);
    fYaxis.Set(nbinsy, ylow, yup);
    fZaxis.Set(nbinsz, zlow, zup);
    Build();
    SetTitle(title);
    // One axis with low >= high is enough to buffer whole points until limits are chosen.
    if (xlow >= xup || ylow >= yup || zlow >= zup)
        SetBuffer(fgBufferSize);
}

TH3::TH3(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy, const Double_t* ybins,
         Int_t nbinsz, const Double_t* zbins)
    : TH1()
{
    fDimension = 3;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xbins);
    fYaxis.Set(nbinsy, ybins);
    fZaxis.Set(nbinsz, zbins);
    Build();
    SetTitle(title);
}

TH3::TH3(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy, const Float_t* ybins,
         Int_t nbinsz, const Float_t* zbins)
    : TH1()
{
    fDimension = 3;
    fName = name ? name : "";
    fXaxis.Set(nbinsx, xbins);
    fYaxis.Set(nbinsy, ybins);
    fZaxis.Set(nbinsz, zbins);
    Build();
    SetTitle(title);
}

Int_t TH3::Fill(Double_t)
{
    Error("Fill", "a 3D histogram needs x, y and z");
    return -1;
}

// Two values are refused, as they could not be told from a point lacking z.
Int_t TH3::Fill(Double_t, Double_t)
{
    Error("Fill", "a 3D histogram needs x, y and z");
    return -1;
}

// The third argument is z, whereas in TH2 the three-argument form takes a weight there.
Int_t TH3::Fill(Double_t x, Double_t y, Double_t z)
{
    return Fill(x, y, z, 1.0);
}

Int_t TH3::Fill(Double_t x, Double_t y, Double_t z, Double_t w)
{
    Double_t xyz[3] = {x, y, z};
    if (!fBuffer.empty())
        return BufferFillN(xyz, w);
    return FillPoint(xyz, w);
}

// Out-of-range indices are clamped to underflow or overflow. With 10 x and 5 y bins, cell (3, 2,
// 1) is 3 + 12 * (2 + 7 * 1) = 111.
Int_t TH3::GetBin(Int_t binx, Int_t biny, Int_t binz) const
{
    Int_t ofx = fXaxis.GetNbins() + 1;
    binx = binx < 0 ? 0 : (binx > ofx ? ofx : binx);
    Int_t ofy = fYaxis.GetNbins() + 1;
    biny = biny < 0 ? 0 : (biny > ofy ? ofy : biny);
    Int_t ofz = fZaxis.GetNbins() + 1;
    binz = binz < 0 ? 0 : (binz > ofz ? ofz : binz);
    return binx + (fXaxis.GetNbins() + 2) * (biny + (fYaxis.GetNbins() + 2) * binz);
}

Int_t TH3::FindBin(Double_t x, Double_t y, Double_t z)
{
    return FindFixBin(x, y, z);
}

Int_t TH3::FindFixBin(Double_t x, Double_t y, Double_t z) const
{
    return GetBin(fXaxis.FindBin(x), fYaxis.FindBin(y), fZaxis.FindBin(z));
}

// Sums over the current range of each axis; "width" turns the sum of contents into one weighted by
// cell volume.
Double_t TH3::Integral(Option_t* option) const
{
    EnsureBufferEmptied();
    std::string opt = option ? option : "";
    bool width = opt.find("width") != std::string::npos;
    Double_t sum = 0;
    for (Int_t bz = fZaxis.GetFirst(); bz <= fZaxis.GetLast(); ++bz)
        for (Int_t by = fYaxis.GetFirst(); by <= fYaxis.GetLast(); ++by)
            for (Int_t bx = fXaxis.GetFirst(); bx <= fXaxis.GetLast(); ++bx)
                sum += fArray[static_cast<size_t>(GetBin(bx, by, bz))]
                       * (width ? fXaxis.GetBinWidth(bx) * fYaxis.GetBinWidth(by) * fZaxis.GetBinWidth(bz) : 1.0);
    return sum;
}

void TH3::GetStats(Double_t* stats) const
{
    TH1::GetStats(stats);
}

void TH3::PutStats(Double_t* stats)
{
    TH1::PutStats(stats);
}

Int_t TH3::ComputeIntegral()
{
    return TH1::ComputeIntegral();
}

void TH3::GetRandom3(Double_t& x, Double_t& y, Double_t& z)
{
    // The cumulative table is built on first use and reused while it is non-empty.
    if (fIntegral.empty())
        ComputeIntegral();
    Int_t nx = GetNbinsX(), ny = GetNbinsY();
    Int_t nbins = nx * ny * GetNbinsZ();
    Double_t r1 = gRandom->Rndm();
    Int_t ibin = static_cast<Int_t>(TMath::BinarySearch(nbins, fIntegral.data(), r1));
    // Peels off z, then y, then x from an index without underflow or overflow. With nx 4 and ny 3,
    // ibin 18 gives binz 1, biny 1, binx 2.
    Int_t binz = ibin / (nx * ny);
    Int_t biny = (ibin - nx * ny * binz) / nx;
    Int_t binx = ibin - nx * (biny + ny * binz);
    // r1 only picks the cell; each coordinate then gets its own uniform draw inside it.
    x = fXaxis.GetBinLowEdge(binx + 1) + fXaxis.GetBinWidth(binx + 1) * gRandom->Rndm();
    y = fYaxis.GetBinLowEdge(biny + 1) + fYaxis.GetBinWidth(biny + 1) * gRandom->Rndm();
    z = fZaxis.GetBinLowEdge(binz + 1) + fZaxis.GetBinWidth(binz + 1) * gRandom->Rndm();
}
