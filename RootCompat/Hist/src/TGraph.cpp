// Graphs.
#include "TGraph.h"
#include "TAxis.h"
#include "TClass.h"
#include "TH1F.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

// Holds a series of points with drawing attributes, attached functions and an axis frame. fX and
// fY are parallel arrays, so the methods that resize one resize the other alike. The frame
// fHistogram is made when GetHistogram first needs it and refitted to the points on later calls;
// the setters for title, minimum and maximum pass their value on if it exists. The graph owns the
// frame and the functions: copying clones them, and destruction deletes them.
RootCompatClassImp(TGraph, "TNamed", "TAttLine", "TAttFill", "TAttMarker")

TGraph::TGraph() : TNamed("Graph", "Graph"), fFunctions(new TList), fHistogram(nullptr), fMinimum(-1111), fMaximum(-1111)
{
    fFunctions->SetOwner(kTRUE);
}

// A negative count is reported and treated as 0. The array constructors delegate here and then
// loop up to GetN() instead of n, so they read nothing in that case; a null array gives zeros.
TGraph::TGraph(Int_t n) : TGraph()
{
    if (n < 0) {
        Error("TGraph", "illegal number of points (%d)", n);
        n = 0;
    }
    fX.assign(static_cast<size_t>(n), 0.0);
    fY.assign(static_cast<size_t>(n), 0.0);
}

TGraph::TGraph(Int_t n, const Int_t* x, const Int_t* y) : TGraph(n)
{
    for (Int_t i = 0; i < GetN(); ++i) {
        fX[static_cast<size_t>(i)] = x ? x[i] : 0;
        fY[static_cast<size_t>(i)] = y ? y[i] : 0;
    }
}

TGraph::TGraph(Int_t n, const Float_t* x, const Float_t* y) : TGraph(n)
{
    for (Int_t i = 0; i < GetN(); ++i) {
        fX[static_cast<size_t>(i)] = x ? x[i] : 0;
        fY[static_cast<size_t>(i)] = y ? y[i] : 0;
    }
}

TGraph::TGraph(Int_t n, const Double_t* x, const Double_t* y) : TGraph(n)
{
    for (Int_t i = 0; i < GetN(); ++i) {
        fX[static_cast<size_t>(i)] = x ? x[i] : 0;
        fY[static_cast<size_t>(i)] = y ? y[i] : 0;
    }
}

TGraph::TGraph(const TGraph& gr)
    : TNamed(gr), TAttLine(gr), TAttFill(gr), TAttMarker(gr), fX(gr.fX), fY(gr.fY), fFunctions(new TList),
      fHistogram(gr.fHistogram ? static_cast<TH1F*>(gr.fHistogram->Clone()) : nullptr), fMinimum(gr.fMinimum),
      fMaximum(gr.fMaximum), fOption(gr.fOption)
{
    fFunctions->SetOwner(kTRUE);
    for (const auto& e : *gr.fFunctions)
        fFunctions->Add(e.obj->Clone(), e.option.c_str());
}

TGraph& TGraph::operator=(const TGraph& gr)
{
    // Self-assignment has to stop here, because Delete below would destroy the very functions that
    // are to be cloned.
    if (this == &gr)
        return *this;
    TNamed::operator=(gr);
    TAttLine::operator=(gr);
    TAttFill::operator=(gr);
    TAttMarker::operator=(gr);
    fX = gr.fX;
    fY = gr.fY;
    fFunctions->Delete();
    for (const auto& e : *gr.fFunctions)
        fFunctions->Add(e.obj->Clone(), e.option.c_str());
    delete fHistogram;
    fHistogram = gr.fHistogram ? static_cast<TH1F*>(gr.fHistogram->Clone()) : nullptr;
    fMinimum = gr.fMinimum;
    fMaximum = gr.fMaximum;
    fOption = gr.fOption;
    return *this;
}

TGraph::~TGraph()
{
    delete fFunctions;
    delete fHistogram;
}

TObject* TGraph::Clone(const char* newname) const
{
    TGraph* g = new TGraph(*this);
    if (newname && *newname)
        g->SetName(newname);
    return g;
}

// Returns i, or -1 for an index out of range, with x and y left untouched.
Int_t TGraph::GetPoint(Int_t i, Double_t& x, Double_t& y) const
{
    if (i < 0 || i >= GetN())
        return -1;
    x = fX[static_cast<size_t>(i)];
    y = fY[static_cast<size_t>(i)];
    return i;
}

void TGraph::SetPoint(Int_t i, Double_t x, Double_t y)
{
    if (i < 0) {
        Error("SetPoint", "point index %d of graph '%s' is negative", i, GetName());
        return;
    }
    // Writing past the end grows the graph and fills the gap with points at (0, 0): setting point
    // 5 of a two-point graph creates points 2, 3 and 4 that way.
    if (i >= GetN()) {
        fX.resize(static_cast<size_t>(i) + 1, 0.0);
        fY.resize(static_cast<size_t>(i) + 1, 0.0);
    }
    fX[static_cast<size_t>(i)] = x;
    fY[static_cast<size_t>(i)] = y;
}

void TGraph::Set(Int_t n)
{
    if (n < 0)
        n = 0;
    fX.resize(static_cast<size_t>(n), 0.0);
    fY.resize(static_cast<size_t>(n), 0.0);
}

// Later points move down by one index, so a loop removing several points should run from the end.
Int_t TGraph::RemovePoint(Int_t ipoint)
{
    if (ipoint < 0 || ipoint >= GetN())
        return -1;
    fX.erase(fX.begin() + ipoint);
    fY.erase(fY.begin() + ipoint);
    return ipoint;
}

Double_t TGraph::Eval(Double_t x) const
{
    // Linear interpolation between the neighbouring points (sorted by x), extrapolation outside.
    Int_t n = GetN();
    if (n == 0)
        return 0;
    if (n == 1)
        return fY[0];
    std::vector<Int_t> idx(static_cast<size_t>(n));
    for (Int_t i = 0; i < n; ++i)
        idx[static_cast<size_t>(i)] = i;
    // Sorting indices leaves the stored point order alone; the stable sort keeps points with equal
    // x in that order.
    std::stable_sort(idx.begin(), idx.end(), [this](Int_t a, Int_t b) { return fX[static_cast<size_t>(a)] < fX[static_cast<size_t>(b)]; });
    // Finds the segment from k - 1 to k. Stopping at the last point makes the end segments serve
    // for extrapolation. With (0,0), (1,10), (3,20), x = 2 uses the last segment and gives 10 + 1
    // * 10 / 2 = 15, and x = 4 gives 25 from the same one.
    size_t k = 1;
    while (k + 1 < idx.size() && fX[static_cast<size_t>(idx[k])] < x)
        ++k;
    Double_t x0 = fX[static_cast<size_t>(idx[k - 1])], x1 = fX[static_cast<size_t>(idx[k])];
    Double_t y0 = fY[static_cast<size_t>(idx[k - 1])], y1 = fY[static_cast<size_t>(idx[k])];
    if (x1 == x0)
        return 0.5 * (y0 + y1);
    return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

Double_t TGraph::GetMean(Int_t axis) const
{
    if (GetN() == 0 || axis < 1 || axis > 2)
        return 0;
    const auto& v = axis == 1 ? fX : fY;
    Double_t s = 0;
    for (Double_t a : v)
        s += a;
    return s / v.size();
}

// The spread around the mean, divided by n: the values 1 and 3 have mean 2 and give 1.
Double_t TGraph::GetRMS(Int_t axis) const
{
    if (GetN() == 0 || axis < 1 || axis > 2)
        return 0;
    const auto& v = axis == 1 ? fX : fY;
    Double_t m = GetMean(axis), s = 0;
    for (Double_t a : v)
        s += (a - m) * (a - m);
    return std::sqrt(s / v.size());
}

void TGraph::ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const
{
    if (GetN() == 0) {
        xmin = ymin = 0;
        xmax = ymax = 1;
        return;
    }
    xmin = *std::min_element(fX.begin(), fX.end());
    xmax = *std::max_element(fX.begin(), fX.end());
    ymin = *std::min_element(fY.begin(), fY.end());
    ymax = *std::max_element(fY.begin(), fY.end());
}

void TGraph::SetMinimum(Double_t minimum)
{
    fMinimum = minimum;
    if (fHistogram)
        fHistogram->SetMinimum(minimum);
}

void TGraph::SetMaximum(Double_t maximum)
{
    fMaximum = maximum;
    if (fHistogram)
        fHistogram->SetMaximum(maximum);
}

void TGraph::SetTitle(const char* title)
{
    TNamed::SetTitle(title);
    if (fHistogram)
        fHistogram->SetTitle(title);
}

TH1F* TGraph::GetHistogram() const
{
    // ROOT's frame: the points' range widened by 10%, not across 0, honouring log axes and the
    // stored minimum/maximum.
    Double_t rwxmin, rwymin, rwxmax, rwymax;
    ComputeRange(rwxmin, rwymin, rwxmax, rwymax);
    // A range without width would give no margin and an empty axis. With x = 5 throughout, the
    // range becomes 5 to 6 and, with the margins, 4.9 to 6.1.
    if (rwxmin == rwxmax)
        rwxmax += 1.;
    if (rwymin == rwymax)
        rwymax += 1.;
    Double_t dx = 0.1 * (rwxmax - rwxmin);
    Double_t dy = 0.1 * (rwymax - rwymin);
    Double_t uxmin = rwxmin - dx, uxmax = rwxmax + dx;
    Double_t minimum = rwymin - dy, maximum = rwymax + dy;
    if (fMinimum != -1111)
        minimum = fMinimum;
    if (fMaximum != -1111)
        maximum = fMaximum;
    bool logx = gPad && gPad->GetLogx(), logy = gPad && gPad->GetLogy();
    // The margin must not carry the axis across 0 when the points do not cross it: x from 0 to 10
    // has a margin of 1, so uxmin goes from -1 back to 0 while uxmax is 11.
    if (uxmin < 0 && rwxmin >= 0)
        uxmin = logx ? 0.9 * rwxmin : 0;
    if (uxmax > 0 && rwxmax <= 0)
        uxmax = logx ? 1.1 * rwxmax : 0;
    if (minimum < 0 && rwymin >= 0)
        minimum = logy ? 0.9 * rwymin : 0;
    if (minimum <= 0 && logy)
        minimum = 0.001 * maximum;
    // A log axis needs a lower edge above 0, and the clipping above can leave exactly 0, so this
    // comes after it. An upper edge of 11 gives 0.011.
    if (uxmin <= 0 && logx)
        uxmin = uxmax > 1000 ? 1 : 0.001 * uxmax;
    Int_t npt = std::max(100, GetN());
    if (!fHistogram) {
        const char* gname = GetName()[0] ? GetName() : "Graph";
        fHistogram = new TH1F(gname, GetTitle(), npt, uxmin, uxmax);
        // The graph deletes the frame itself, so no directory may own it as well.
        fHistogram->SetDirectory(nullptr);
        fHistogram->SetBit(TH1::kNoStats);
    } else {
        // Keep the object (and the axis titles set through it); follow the points' range.
        fHistogram->SetBins(npt, uxmin, uxmax);
        fHistogram->SetTitle(GetTitle());
    }
    fHistogram->SetMinimum(minimum);
    fHistogram->SetMaximum(maximum);
    return fHistogram;
}

TAxis* TGraph::GetXaxis() const
{
    return GetHistogram()->GetXaxis();
}

TAxis* TGraph::GetYaxis() const
{
    return GetHistogram()->GetYaxis();
}

void TGraph::Draw(Option_t* chopt)
{
    std::string opt = chopt ? chopt : "";
    for (auto& c : opt)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t pos;
    // The word has to go before the search for 'a' further down, since the a in "same" would
    // otherwise clear the pad. Lower-casing first lets "SAME" match too.
    while ((pos = opt.find("same")) != std::string::npos)
        opt.erase(pos, 4);
    // "*" means star markers, drawn as "p".
    if ((pos = opt.find('*')) != std::string::npos) {
        SetMarkerStyle(3);
        opt[pos] = 'p';
    }
    if (gPad) {
        if (!gPad->IsEditable() && gROOT)
            gROOT->MakeDefCanvas();
        if (opt.find('a') != std::string::npos) {
            // Clearing the pad deletes objects marked kCanDelete, so the graph leaves the list
            // first and still exists for AppendPad below.
            if (TestBit(kCanDelete))
                gPad->GetListOfPrimitives()->Remove(this);
            gPad->Clear();
        }
    }
    AppendPad(opt.c_str());
}

// Draws a new graph with this one's line, fill and marker attributes and marks it for the pad to
// delete. The option goes straight to AppendPad, without the handling of "same", '*' and 'a' in
// Draw.
TGraph* TGraph::DrawGraph(Int_t n, const Double_t* x, const Double_t* y, Option_t* option)
{
    TGraph* newgraph = new TGraph(n, x, y);
    TAttLine::Copy(*newgraph);
    TAttFill::Copy(*newgraph);
    TAttMarker::Copy(*newgraph);
    newgraph->SetBit(kCanDelete);
    newgraph->AppendPad(option);
    return newgraph;
}

void TGraph::Print(Option_t*) const
{
    for (Int_t i = 0; i < GetN(); ++i)
        std::printf("x[%d]=%g, y[%d]=%g\n", i, fX[static_cast<size_t>(i)], i, fY[static_cast<size_t>(i)]);
}

// Called for an object that is going away. The frame pointer is just forgotten, not deleted, so
// that the destructor does not delete the frame a second time.
void TGraph::RecursiveRemove(TObject* obj)
{
    fFunctions->RecursiveRemove(obj);
    if (obj == fHistogram)
        fHistogram = nullptr;
}

// Line and fill follow the histogram settings of the style, the marker its general ones. Without a
// current style nothing changes.
void TGraph::UseCurrentStyle()
{
    if (!gStyle)
        return;
    SetFillColor(gStyle->GetHistFillColor());
    SetFillStyle(gStyle->GetHistFillStyle());
    SetLineColor(gStyle->GetHistLineColor());
    SetLineStyle(gStyle->GetHistLineStyle());
    SetLineWidth(gStyle->GetHistLineWidth());
    SetMarkerColor(gStyle->GetMarkerColor());
    SetMarkerStyle(gStyle->GetMarkerStyle());
    SetMarkerSize(gStyle->GetMarkerSize());
}
