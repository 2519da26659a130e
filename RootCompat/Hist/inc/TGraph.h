// A graph: n points (x[i], y[i]) drawn as a polyline ("l"), markers ("p"), with axes ("a").
// SetPoint beyond the end grows the graph.  Copies are deep.
#ifndef ROOTCOMPAT_TGRAPH_H
#define ROOTCOMPAT_TGRAPH_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TNamed.h"

#include <vector>

class TH1F;
class TAxis;
class TList;

class TGraph : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
public:
    TGraph();
    // n points at (0, 0).
    explicit TGraph(Int_t n);
    TGraph(Int_t n, const Int_t* x, const Int_t* y);
    TGraph(Int_t n, const Float_t* x, const Float_t* y);
    TGraph(Int_t n, const Double_t* x, const Double_t* y);
    TGraph(const TGraph& gr);
    TGraph& operator=(const TGraph& gr);
    ~TGraph() override;

    TObject* Clone(const char* newname = "") const override;

    Int_t GetN() const { return static_cast<Int_t>(fX.size()); }
    Double_t* GetX() const { return const_cast<Double_t*>(fX.data()); }
    Double_t* GetY() const { return const_cast<Double_t*>(fY.data()); }
    // Point i; out of range gives -1 and leaves x, y unchanged.
    virtual Int_t GetPoint(Int_t i, Double_t& x, Double_t& y) const;
    // Sets point i (i >= 0), growing the graph to i+1 points when needed; i < 0 is refused with
    // an error message.
    virtual void SetPoint(Int_t i, Double_t x, Double_t y);
    virtual void Set(Int_t n);
    virtual Int_t RemovePoint(Int_t ipoint);
    virtual Double_t Eval(Double_t x) const;
    virtual Double_t GetMean(Int_t axis = 1) const;
    virtual Double_t GetRMS(Int_t axis = 1) const;
    // Extremes of the points, or the stored minimum/maximum when set (-1111: not set).
    virtual void ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const;
    virtual void SetMinimum(Double_t minimum = -1111);
    virtual void SetMaximum(Double_t maximum = -1111);
    Double_t GetMinimum() const { return fMinimum; }
    Double_t GetMaximum() const { return fMaximum; }
    void SetTitle(const char* title = "") override;
    // The frame histogram of "a" drawing (made on demand, owned by the graph): its axes carry
    // the titles and ranges.
    virtual TH1F* GetHistogram() const;
    TAxis* GetXaxis() const;
    TAxis* GetYaxis() const;
    TList* GetListOfFunctions() const { return fFunctions; }

    // "a" clears the pad and draws axes (the graph's title on top), "l" a polyline, "p" markers,
    // "c" a smooth curve, "*" star markers; "same" means nothing for a graph.
    void Draw(Option_t* option = "") override;
    virtual TGraph* DrawGraph(Int_t n, const Double_t* x, const Double_t* y, Option_t* option = "");
    Option_t* GetDrawOption() const override { return fOption.c_str(); }
    void Print(Option_t* option = "") const override;
    void RecursiveRemove(TObject* obj) override;
    void UseCurrentStyle() override;

protected:
    std::vector<Double_t> fX;
    std::vector<Double_t> fY;
    TList* fFunctions;         // owned
    mutable TH1F* fHistogram;  // owned
    Double_t fMinimum;
    Double_t fMaximum;
    std::string fOption;

    ClassDefOverride(TGraph, 4)
};

#endif // ROOTCOMPAT_TGRAPH_H
