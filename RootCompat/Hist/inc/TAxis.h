// A histogram axis: n bins with fixed or variable edges, numbered 1..n, bin 0 the underflow and
// bin n+1 the overflow; a bin holds its lower edge and not its upper one.  Also the shown range
// (SetRange/SetRangeUser) and the axis title and attributes.
#ifndef ROOTCOMPAT_TAXIS_H
#define ROOTCOMPAT_TAXIS_H

#include "TAttAxis.h"
#include "TNamed.h"

#include <vector>

class TAxis : public TNamed, public TAttAxis {
public:
    enum {
        kTickPlus = BIT(9),
        kTickMinus = BIT(10),
        kAxisRange = BIT(11), // a sub-range is selected
        kCenterTitle = BIT(12),
        kCenterLabels = BIT(14),
        kRotateTitle = BIT(15),
        kPalette = BIT(16),
        kNoExponent = BIT(17),
        kLabelsHori = BIT(18),
        kLabelsVert = BIT(19),
        kLabelsDown = BIT(20),
        kLabelsUp = BIT(21),
        kIsInteger = BIT(22),
        kMoreLogLabels = BIT(23),
        kDecimals = BIT(11)
    };

    TAxis();
    // Fixed bins; xlow >= xup leaves the axis without a range (histograms then take it from
    // their buffer).  nbins < 1 throws std::invalid_argument.
    TAxis(Int_t nbins, Double_t xlow, Double_t xup);
    // Variable bins from nbins+1 edges, which must increase strictly (std::invalid_argument
    // naming the offending edges otherwise).
    TAxis(Int_t nbins, const Double_t* xbins);
    TAxis(const TAxis& axis);
    TAxis& operator=(const TAxis& axis);
    ~TAxis() override = default;

    TObject* Clone(const char* newname = "") const override;
    void Copy(TObject& axis) const override;

    virtual void Set(Int_t nbins, Double_t xmin, Double_t xmax);
    virtual void Set(Int_t nbins, const Double_t* xbins);
    virtual void Set(Int_t nbins, const Float_t* xbins);

    // Bin of x: 0 below the first edge, n+1 at or above the last (and for NaN).
    virtual Int_t FindBin(Double_t x) const;
    virtual Int_t FindFixBin(Double_t x) const { return FindBin(x); }
    virtual Double_t GetBinCenter(Int_t bin) const;
    virtual Double_t GetBinCenterLog(Int_t bin) const;
    virtual Double_t GetBinLowEdge(Int_t bin) const;
    virtual Double_t GetBinUpEdge(Int_t bin) const;
    virtual Double_t GetBinWidth(Int_t bin) const;
    virtual void GetCenter(Double_t* center) const;
    virtual void GetLowEdge(Double_t* edge) const;
    Int_t GetNbins() const { return fNbins; }
    Double_t GetXmin() const { return fXmin; }
    Double_t GetXmax() const { return fXmax; }
    // The edges of a variable axis (nbins+1 of them), empty for fixed bins.
    const std::vector<Double_t>& GetXbinsVector() const { return fXbins; }
    Bool_t IsVariableBinSize() const { return !fXbins.empty(); }

    // Shown range: bins first..last (clamped; the whole axis clears the range bit).
    virtual void SetRange(Int_t first = 0, Int_t last = 0);
    // Shown range in axis units.  On the value axis of a histogram (y of a 1D, z of a 2D one) it
    // sets the histogram's minimum and maximum instead, as ROOT does.
    virtual void SetRangeUser(Double_t ufirst, Double_t ulast);
    virtual void UnZoom() { SetRange(0, 0); }
    Int_t GetFirst() const;
    Int_t GetLast() const;

    virtual void CenterTitle(Bool_t center = kTRUE) { SetBit(kCenterTitle, center); }
    virtual void CenterLabels(Bool_t center = kTRUE) { SetBit(kCenterLabels, center); }
    virtual void RotateTitle(Bool_t rotate = kTRUE) { SetBit(kRotateTitle, rotate); }
    virtual void SetNoExponent(Bool_t noExponent = kTRUE) { SetBit(kNoExponent, noExponent); }
    virtual void SetMoreLogLabels(Bool_t more = kTRUE) { SetBit(kMoreLogLabels, more); }
    virtual Bool_t GetCenterTitle() const { return TestBit(kCenterTitle); }
    virtual Bool_t GetRotateTitle() const { return TestBit(kRotateTitle); }
    virtual Bool_t GetNoExponent() const { return TestBit(kNoExponent); }
    virtual Bool_t GetMoreLogLabels() const { return TestBit(kMoreLogLabels); }
    virtual void SetTimeDisplay(Int_t value) { fTimeDisplay = value != 0; }
    virtual Bool_t GetTimeDisplay() const { return fTimeDisplay; }
    virtual void SetTimeFormat(const char* format = "") { fTimeFormat = format ? format : ""; }
    virtual const char* GetTimeFormat() const { return fTimeFormat.c_str(); }
    // The histogram (or other object) this axis belongs to.
    void SetParent(TObject* obj) { fParent = obj; }
    TObject* GetParent() const { return fParent; }

private:
    void CheckNbins(Int_t nbins) const;
    // "axis 'xaxis' of 'h1'" for messages.
    std::string Describe() const;

    Int_t fNbins;
    Double_t fXmin;
    Double_t fXmax;
    std::vector<Double_t> fXbins; // edges of a variable axis, empty for fixed bins
    Int_t fFirst;
    Int_t fLast;
    Bool_t fTimeDisplay;
    std::string fTimeFormat;
    TObject* fParent; // not owned

    ClassDefOverride(TAxis, 9)
};

#endif // ROOTCOMPAT_TAXIS_H
