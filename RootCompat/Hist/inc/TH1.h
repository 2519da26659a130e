// The histogram base shared by 1D, 2D and 3D histograms: bins numbered as ROOT numbers them
// (global bin = binx + (nx+2)*(biny + (ny+2)*binz), 0 underflow, n+1 overflow per axis), contents,
// sums of squared weights (Sumw2), entries and statistics, minimum/maximum, contour levels, the
// statistics and title flags, the fill buffer for automatic ranges, and drawing into pads.
// Copies are deep (contents, errors, axes, min/max, contours, bits); functions attached to a
// histogram are owned and cloned with it.
#ifndef ROOTCOMPAT_TH1_H
#define ROOTCOMPAT_TH1_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TAxis.h"
#include "TNamed.h"

#include <vector>

class TDirectory;
class TF1;
class TList;

class TH1 : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
public:
    enum {
        kNoStats = BIT(9),      // no statistics box
        kUserContour = BIT(10), // contour levels set by the user, not recomputed at painting
        kCanRebin = BIT(11),
        kLogX = BIT(15),
        kIsZoomed = BIT(16),
        kNoTitle = BIT(17), // no title box
        kIsAverage = BIT(18),
        kIsNotW = BIT(19) // filled with weights 1 only, even if Sumw2 exists
    };
    // Number of statistics GetStats fills for 1D/2D/3D histograms.
    enum { kNstat = 13 };

    TH1(const TH1& h);
    TH1& operator=(const TH1& h);
    ~TH1() override;

    // Histograms register nowhere: a new histogram never replaces or deletes another of the same
    // name, and every one belongs to whoever made it.  These exist for ROOT's API only.
    static void AddDirectory(Bool_t add = kTRUE);
    static Bool_t AddDirectoryStatus();
    virtual void SetDirectory(TDirectory* dir) { fDirectory = dir; }
    TDirectory* GetDirectory() const { return fDirectory; }

    // Buffer size (entries) of histograms made later with an automatic range (low >= high).
    static void SetDefaultBufferSize(Int_t buffersize = 1000);
    static Int_t GetDefaultBufferSize();
    // Sumw2 for every histogram made later.
    static void SetDefaultSumw2(Bool_t sumw2 = kTRUE);
    static Bool_t GetDefaultSumw2();

    // Fills x (1D) with weight 1 or w and returns the bin, -1 when the histogram is buffering.
    // A first weight other than 1 creates the Sumw2 array.  Entries count every fill; the
    // statistics (sum of weights, mean, RMS) only fills inside the axis range.
    virtual Int_t Fill(Double_t x);
    virtual Int_t Fill(Double_t x, Double_t w);
    virtual Int_t Fill(const char* name, Double_t w);
    virtual void FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride = 1);

    virtual Int_t GetBin(Int_t binx, Int_t biny = 0, Int_t binz = 0) const;
    virtual void GetBinXYZ(Int_t binglobal, Int_t& binx, Int_t& biny, Int_t& binz) const;
    virtual Int_t FindBin(Double_t x, Double_t y = 0, Double_t z = 0);
    virtual Int_t FindFixBin(Double_t x, Double_t y = 0, Double_t z = 0) const;
    virtual Double_t GetBinContent(Int_t bin) const;
    virtual Double_t GetBinContent(Int_t binx, Int_t biny) const { return GetBinContent(GetBin(binx, biny)); }
    virtual Double_t GetBinContent(Int_t binx, Int_t biny, Int_t binz) const
    {
        return GetBinContent(GetBin(binx, biny, binz));
    }
    virtual void SetBinContent(Int_t bin, Double_t content);
    virtual void SetBinContent(Int_t binx, Int_t biny, Double_t content) { SetBinContent(GetBin(binx, biny), content); }
    virtual void SetBinContent(Int_t binx, Int_t biny, Int_t binz, Double_t content)
    {
        SetBinContent(GetBin(binx, biny, binz), content);
    }
    virtual void AddBinContent(Int_t bin);
    virtual void AddBinContent(Int_t bin, Double_t w);
    // sqrt(sum of w^2) with Sumw2, else sqrt(|content|).
    virtual Double_t GetBinError(Int_t bin) const;
    virtual Double_t GetBinError(Int_t binx, Int_t biny) const { return GetBinError(GetBin(binx, biny)); }
    virtual Double_t GetBinError(Int_t binx, Int_t biny, Int_t binz) const
    {
        return GetBinError(GetBin(binx, biny, binz));
    }
    // Creates Sumw2 if needed.
    virtual void SetBinError(Int_t bin, Double_t error);
    virtual void SetBinError(Int_t binx, Int_t biny, Double_t error) { SetBinError(GetBin(binx, biny), error); }
    virtual void SetBinError(Int_t binx, Int_t biny, Int_t binz, Double_t error)
    {
        SetBinError(GetBin(binx, biny, binz), error);
    }
    virtual Double_t GetBinCenter(Int_t bin) const { return fXaxis.GetBinCenter(bin); }
    virtual Double_t GetBinLowEdge(Int_t bin) const { return fXaxis.GetBinLowEdge(bin); }
    virtual Double_t GetBinWidth(Int_t bin) const { return fXaxis.GetBinWidth(bin); }

    // Creates the array of sums of squared weights from the current contents (|content| per bin).
    // A second call warns and changes nothing.
    virtual void Sumw2(Bool_t flag = kTRUE);
    virtual Int_t GetSumw2N() const { return static_cast<Int_t>(fSumw2.size()); }
    const std::vector<Double_t>& GetSumw2Vector() const { return fSumw2; }

    virtual Double_t GetEntries() const;
    virtual void SetEntries(Double_t n) { fEntries = n; }
    virtual Double_t GetEffectiveEntries() const;
    virtual Double_t GetSumOfWeights() const;
    // Sum of the contents of the bins inside the axis ranges.
    virtual Double_t Integral(Option_t* option = "") const;
    virtual Double_t Integral(Int_t binx1, Int_t binx2, Option_t* option = "") const;
    virtual Double_t GetMean(Int_t axis = 1) const;
    virtual Double_t GetRMS(Int_t axis = 1) const;
    virtual Double_t GetStdDev(Int_t axis = 1) const { return GetRMS(axis); }
    virtual Double_t GetMeanError(Int_t axis = 1) const;
    virtual Double_t GetRMSError(Int_t axis = 1) const;
    // stats[0] sum w, [1] sum w^2, [2] sum w x, [3] sum w x^2, then y: [4] sum w y, [5] sum w y^2,
    // [6] sum w x y, then z: [7] sum w z, [8] sum w z^2, [9] sum w x z, [10] sum w y z.
    virtual void GetStats(Double_t* stats) const;
    virtual void PutStats(Double_t* stats);
    // Recomputes the statistics from the bin contents.
    virtual void ResetStats();
    virtual void Reset(Option_t* option = "");

    // Multiplies contents by c1 (errors by |c1|; Sumw2 is created first so errors stay right)
    // and the contour levels with it; entries are kept.  Option "width" also divides by bin width.
    virtual void Scale(Double_t c1 = 1, Option_t* option = "");
    virtual Bool_t Add(const TH1* h1, Double_t c1 = 1);
    virtual Bool_t Add(const TH1* h1, const TH1* h2, Double_t c1 = 1, Double_t c2 = 1);
    virtual Bool_t Divide(const TH1* h1);
    virtual Bool_t Multiply(const TH1* h1);

    // -1111 (the default) means "not set": the painter then uses the contents' range.
    virtual void SetMinimum(Double_t minimum = -1111) { fMinimum = minimum; }
    virtual void SetMaximum(Double_t maximum = -1111) { fMaximum = maximum; }
    Double_t GetMinimumStored() const { return fMinimum; }
    Double_t GetMaximumStored() const { return fMaximum; }
    // The stored minimum/maximum if set, else the extreme content over the bins in range (above
    // minval / below maxval).
    virtual Double_t GetMinimum(Double_t minval = -1.7976931348623157e308) const;
    virtual Double_t GetMaximum(Double_t maxval = 1.7976931348623157e308) const;
    virtual Int_t GetMinimumBin() const;
    virtual Int_t GetMaximumBin() const;
    virtual Double_t GetNormFactor() const { return fNormFactor; }
    virtual void SetNormFactor(Double_t factor = 1) { fNormFactor = factor; }

    // nlevels contour levels: the given ones (kUserContour) or equidistant between the current
    // minimum and maximum (logarithmic when gPad has log z); nlevels <= 0 removes them.
    virtual void SetContour(Int_t nlevels, const Double_t* levels = nullptr);
    virtual void SetContourLevel(Int_t level, Double_t value);
    // Number of levels; copies them into levels when not null.
    virtual Int_t GetContour(Double_t* levels = nullptr);
    virtual Double_t GetContourLevel(Int_t level) const;
    virtual Double_t GetContourLevelPad(Int_t level) const;
    const std::vector<Double_t>& GetContourVector() const { return fContour; }

    // kNoStats set when false.
    virtual void SetStats(Bool_t stats = kTRUE);
    Bool_t GetStats() const { return !TestBit(kNoStats); }
    // "title;x title;y title;z title" also sets the axis titles.
    void SetTitle(const char* title = "") override;

    TAxis* GetXaxis() { return &fXaxis; }
    TAxis* GetYaxis() { return &fYaxis; }
    TAxis* GetZaxis() { return &fZaxis; }
    const TAxis* GetXaxis() const { return &fXaxis; }
    const TAxis* GetYaxis() const { return &fYaxis; }
    const TAxis* GetZaxis() const { return &fZaxis; }
    virtual Int_t GetNbinsX() const { return fXaxis.GetNbins(); }
    virtual Int_t GetNbinsY() const { return fYaxis.GetNbins(); }
    virtual Int_t GetNbinsZ() const { return fZaxis.GetNbins(); }
    // Number of cells including under- and overflow.
    Int_t GetNcells() const { return fNcells; }
    virtual Int_t GetDimension() const { return fDimension; }
    virtual void SetBins(Int_t nx, Double_t xmin, Double_t xmax);
    virtual void SetBins(Int_t nx, const Double_t* xBins);

    virtual Float_t GetBarOffset() const { return fBarOffset; }
    virtual Float_t GetBarWidth() const { return fBarWidth; }
    virtual void SetBarOffset(Float_t offset = 0.25) { fBarOffset = offset; }
    virtual void SetBarWidth(Float_t width = 0.5) { fBarWidth = width; }
    virtual void SetXTitle(const char* title) { fXaxis.SetTitle(title); }
    virtual void SetYTitle(const char* title) { fYaxis.SetTitle(title); }
    virtual void SetZTitle(const char* title) { fZaxis.SetTitle(title); }
    virtual void SetLabelSize(Float_t size = 0.02, Option_t* axis = "X");
    virtual void SetTitleSize(Float_t size = 0.02, Option_t* axis = "X");
    virtual void SetTitleOffset(Float_t offset = 1, Option_t* axis = "X");
    virtual void SetLabelFont(Style_t font = 62, Option_t* axis = "X");
    virtual void SetTitleFont(Style_t font = 62, Option_t* axis = "X");
    virtual void SetNdivisions(Int_t n = 510, Option_t* axis = "X");

    // Sampling from the contents (bins 1..n) with gRandom; throws std::runtime_error when the
    // contents are empty or negative.
    virtual Double_t GetRandom() const;
    virtual Int_t ComputeIntegral();
    const std::vector<Double_t>& GetIntegralVector() const { return fIntegral; }

    // Buffered entries of a histogram with an automatic range: (w, x[, y[, z]]) per entry.
    virtual Int_t BufferEmpty(Int_t action = 0);
    virtual Int_t GetBufferSize() const;
    virtual Int_t GetBufferLength() const;
    virtual void SetBuffer(Int_t buffersize, Option_t* option = "");

    // Functions attached to the histogram (owned); the painter draws them with it.
    TList* GetListOfFunctions() const { return fFunctions; }
    virtual TF1* GetFunction(const char* name) const;

    // Draws the live histogram in gPad; without "same" the pad is cleared first.
    void Draw(Option_t* option = "") override;
    // Draws a snapshot owned by the pad (contents, min/max, title, bits) and returns it; without
    // "same" the pad is cleared first.
    // The copy keeps the name unless name_postfix is given (then name + postfix).
    virtual TH1* DrawCopy(Option_t* option = "", const char* name_postfix = "") const;
    virtual TH1* DrawNormalized(Option_t* option = "", Double_t norm = 1) const;
    // The histogram's default draw option (SetOption); the option of a drawing is kept by the pad.
    Option_t* GetOption() const override { return fOption.c_str(); }
    virtual void SetOption(Option_t* option = " ") { fOption = option ? option : ""; }
    Option_t* GetDrawOption() const override { return fOption.c_str(); }
    void SetDrawOption(Option_t* option = "") override { SetOption(option); }

    // Takes the current style's line, fill, marker, axis and stats settings.
    void UseCurrentStyle() override;
    void Print(Option_t* option = "") const override;
    void RecursiveRemove(TObject* obj) override;
    void Copy(TObject& hnew) const override;

    // Raw access used by the painters: contents of every cell (fNcells values).
    const std::vector<Double_t>& GetArrayVector() const;

protected:
    TH1();
    TH1(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
    TH1(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
    TH1(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);

    // Sets up the storage after the axes are set: fNcells cells, statistics reset.
    void Build();
    void AllocateCells();
    // Rounds a stored value the way the class stores it (float for the *F classes).
    virtual Double_t StoreValue(Double_t v) const { return v; }
    virtual Int_t BufferFill(Double_t x, Double_t w);
    // Buffer entry (w, x, y, z) of a higher dimension; the 1D form ignores y and z.
    Int_t BufferFillN(const Double_t* xyz, Double_t w);
    // Fills one point of the histogram's dimension, bypassing the buffer.
    Int_t FillPoint(const Double_t* xyz, Double_t w);
    void EnsureBufferEmptied() const;
    void CheckBinIndex(Int_t bin, const char* method) const;
    Bool_t CheckConsistency(const TH1* h, const char* method) const;
    void InvalidateIntegral() { fIntegral.clear(); }

    Int_t fNcells;
    TAxis fXaxis;
    TAxis fYaxis;
    TAxis fZaxis;
    Short_t fBarOffset;
    Short_t fBarWidth;
    Double_t fEntries;
    Double_t fTsumw;
    Double_t fTsumw2;
    Double_t fTsumwx;
    Double_t fTsumwx2;
    Double_t fMaximum;
    Double_t fMinimum;
    Double_t fNormFactor;
    std::vector<Double_t> fContour;
    std::vector<Double_t> fSumw2;
    std::vector<Double_t> fArray;    // contents of all cells
    std::string fOption;
    TList* fFunctions;               // owned
    Int_t fBufferSize;               // capacity in doubles: 1 + entries*(dimension+1)
    std::vector<Double_t> fBuffer;   // [0] entry count (negative: already in the contents)
    Int_t fDimension;
    TDirectory* fDirectory;          // not owned, never registered with
    std::vector<Double_t> fIntegral; // normalised cumulative contents for GetRandom

    // Statistics of higher dimensions (sums with y and z), kept here so GetStats is uniform.
    Double_t fTsumwy;
    Double_t fTsumwy2;
    Double_t fTsumwxy;
    Double_t fTsumwz;
    Double_t fTsumwz2;
    Double_t fTsumwxz;
    Double_t fTsumwyz;

    static Int_t fgBufferSize;
    static Bool_t fgAddDirectory;
    static Bool_t fgDefaultSumw2;

    ClassDefOverride(TH1, 6)
};

#endif // ROOTCOMPAT_TH1_H
