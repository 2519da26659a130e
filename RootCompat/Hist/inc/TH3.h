// Three-dimensional histograms: cell (bx, by, bz) is global bin bx + (nx+2)*(by + (ny+2)*bz).
// Construction, filling, contents and statistics; nothing draws them.
#ifndef ROOTCOMPAT_TH3_H
#define ROOTCOMPAT_TH3_H

#include "TH1.h"

// Base of TH3D and TH3F: it maps three coordinates to one global bin number, so the contents stay
// in the flat cell array of TH1. Filling, bin search, statistics and sampling are overridden here
// for three axes. The constructors are protected, so objects are made through the derived classes.
class TH3 : public TH1 {
public:
    TH3(const TH3& h) = default;
    TH3& operator=(const TH3& h) = default;
    ~TH3() override = default;

    Int_t Fill(Double_t x) override;
    Int_t Fill(Double_t x, Double_t w) override;
    virtual Int_t Fill(Double_t x, Double_t y, Double_t z);
    // Three doubles are a point here, whereas TH2 takes its third double as the weight, so a
    // weighted 3D fill needs this fourth argument.
    virtual Int_t Fill(Double_t x, Double_t y, Double_t z, Double_t w);
    using TH1::Fill;
    using TH1::GetBinContent;
    using TH1::GetBinError;
    using TH1::SetBinContent;
    // With nx = 10 and ny = 5, cell (1, 2, 3) is 1 + 12*(2 + 7*3) = 277.
    Int_t GetBin(Int_t binx, Int_t biny = 0, Int_t binz = 0) const override;
    Int_t FindBin(Double_t x, Double_t y = 0, Double_t z = 0) override;
    Int_t FindFixBin(Double_t x, Double_t y = 0, Double_t z = 0) const override;
    Double_t Integral(Option_t* option = "") const override;
    using TH1::Integral;
    void GetStats(Double_t* stats) const override;
    void PutStats(Double_t* stats) override;
    virtual void GetRandom3(Double_t& x, Double_t& y, Double_t& z);
    Int_t ComputeIntegral() override;

protected:
    TH3();
    TH3(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
        Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup);
    TH3(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
        const Double_t* ybins, Int_t nbinsz, const Double_t* zbins);
    TH3(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins, Int_t nbinsy,
        const Float_t* ybins, Int_t nbinsz, const Float_t* zbins);

    ClassDefOverride(TH3, 5)
};

#endif // ROOTCOMPAT_TH3_H
