// Two-dimensional histograms: cell (binx, biny) is global bin binx + (nx+2)*biny.  Adds the y axis
// statistics, projections on x and y, and sampling of a point from the contents.
#ifndef ROOTCOMPAT_TH2_H
#define ROOTCOMPAT_TH2_H

#include "TH1.h"

class TH1D;

class TH2 : public TH1 {
public:
    TH2(const TH2& h) = default;
    TH2& operator=(const TH2& h) = default;
    ~TH2() override = default;

    // Fills (x, y) with weight 1 or w; returns the global bin, -1 while buffering.  The
    // one-coordinate forms of TH1 report an error and fill nothing.
    Int_t Fill(Double_t x) override;
    Int_t Fill(Double_t x, Double_t y) override;
    virtual Int_t Fill(Double_t x, Double_t y, Double_t w);
    Int_t Fill(const char* namex, Double_t w) override;
    void FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride = 1) override;
    virtual void FillN(Int_t ntimes, const Double_t* x, const Double_t* y, const Double_t* w, Int_t stride = 1);
    using TH1::GetBinContent;
    using TH1::GetBinError;
    using TH1::SetBinContent;
    Int_t GetBin(Int_t binx, Int_t biny = 0, Int_t binz = 0) const override;
    Int_t FindBin(Double_t x, Double_t y = 0, Double_t z = 0) override;
    Int_t FindFixBin(Double_t x, Double_t y = 0, Double_t z = 0) const override;
    virtual void SetBins(Int_t nx, Double_t xmin, Double_t xmax, Int_t ny, Double_t ymin, Double_t ymax);
    virtual void SetBins(Int_t nx, const Double_t* xBins, Int_t ny, const Double_t* yBins);
    using TH1::SetBins;

    // Sum over the y bins firstybin..lastybin (0, -1: all, under- and overflow included) as a new
    // TH1D with this histogram's x axis, owned by the caller.  The name "_px" gives
    // "<name>_px".  Errors are propagated when this histogram has Sumw2 or option holds "e".
    virtual TH1D* ProjectionX(const char* name = "_px", Int_t firstybin = 0, Int_t lastybin = -1,
                              Option_t* option = "") const;
    virtual TH1D* ProjectionY(const char* name = "_py", Int_t firstxbin = 0, Int_t lastxbin = -1,
                              Option_t* option = "") const;
    // A point drawn from the contents with gRandom: a cell by its content, uniform inside it.
    // Throws std::runtime_error when the contents are empty or negative.
    virtual void GetRandom2(Double_t& x, Double_t& y);
    Int_t ComputeIntegral() override;
    Double_t Integral(Option_t* option = "") const override;
    virtual Double_t Integral(Int_t binx1, Int_t binx2, Int_t biny1, Int_t biny2, Option_t* option = "") const;
    using TH1::Integral;
    void GetStats(Double_t* stats) const override;
    void PutStats(Double_t* stats) override;
    Double_t GetCorrelationFactor(Int_t axis1 = 1, Int_t axis2 = 2) const;
    Double_t GetCovariance(Int_t axis1 = 1, Int_t axis2 = 2) const;

protected:
    TH2();
    TH2(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
        Double_t ylow, Double_t yup);
    TH2(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
        Double_t ylow, Double_t yup);
    TH2(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
        const Double_t* ybins);
    TH2(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
        const Double_t* ybins);
    TH2(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
        const Float_t* ybins);
    Int_t BufferFill(Double_t x, Double_t y, Double_t w);
    using TH1::BufferFill;
    TH1D* DoProjection(bool onX, const char* name, Int_t firstbin, Int_t lastbin, Option_t* option) const;

    ClassDefOverride(TH2, 4)
};

#endif // ROOTCOMPAT_TH2_H
