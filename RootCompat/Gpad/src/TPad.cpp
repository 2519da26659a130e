// The pad: geometry, the primitive list and its ownership, sub-pads, ranges and cloning.
#include "TPad.h"
#include "TCanvas.h"
#include "TClass.h"
#include "TError.h"
#include "TH1F.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"

#include "Painting/PadPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Keeps a tree of pads: fMother points up and fPrimitives lists what is drawn, sub-pads among it.
// gPad is the shared current pad; constructors and Draw take their mother from it, so code that
// creates children makes the pad current first and restores the old one after. The kCanDelete bit
// decides whether a list owns an entry. Positions are stored as fractions of the mother and
// multiplied up the chain to give pixels. Changes set fModified, and Update lays the pad out and
// clears it.
RootCompatClassImp(TPad, "TVirtualPad")

namespace {

// The storage most recently handed out by TPad::operator new: a constructor that finds its
// own address here runs on the heap (the technique ROOT's TObject uses for IsOnHeap).
thread_local void* gNewestPad = nullptr;

} // namespace

// Classes derived from TPad inherit this, so a canvas made with new is recorded as well. The
// record lasts until MarkOwned consumes it.
void* TPad::operator new(size_t size)
{
    void* p = ::operator new(size);
    gNewestPad = p;
    return p;
}

void TPad::operator delete(void* p)
{
    ::operator delete(p);
}

// Has to run before a constructor creates any other pad, since each new TPad overwrites
// gNewestPad. Both branches write kCanDelete, so a value brought along by copying the base class
// doesn't survive.
void TPad::MarkOwned()
{
    SetBit(kMustCleanup);
    if (gNewestPad == static_cast<void*>(this)) {
        // Consumed at once, so that a later stack pad at a reused address isn't taken for a heap
        // one.
        gNewestPad = nullptr;
        SetBit(kCanDelete);
    } else {
        ResetBit(kCanDelete); // on the stack or inside another object: never deleted by a pad
    }
}

TPad::TPad() : fPrimitives(new TList)
{
    MarkOwned();
    UseCurrentStyle();
}

// Sets fMother from the current pad but doesn't enter the pad in the mother's list; Draw or Adopt
// does that. The two checks only report, and construction goes on with the values given.
TPad::TPad(const char* name, const char* title, Double_t xlow, Double_t ylow, Double_t xup, Double_t yup,
           Color_t color, Short_t bordersize, Short_t bordermode)
    : fName(name ? name : ""), fTitle(title ? title : ""), fPrimitives(new TList)
{
    MarkOwned();
    UseCurrentStyle();
    fMother = dynamic_cast<TPad*>(gPad);
    if (!fMother)
        ::Error("TPad::TPad", "You must create a TCanvas before creating a TPad");
    if (xlow < 0 || xlow > 1 || ylow < 0 || ylow > 1 || xup < xlow || yup < ylow || xup > 1 || yup > 1)
        ::Error("TPad::TPad", "illegal pad position: (%g, %g) to (%g, %g)", xlow, ylow, xup, yup);
    SetPad(xlow, ylow, xup, yup);
    // The style was applied above, so negative arguments keep its colour and border size. For the
    // border mode -1 is a real value, and only -2 or less means keep the style.
    if (color >= 0)
        SetFillColor(color);
    if (bordersize >= 0)
        fBorderSize = bordersize;
    if (bordermode > -2)
        fBorderMode = bordermode;
}

// Deep copy: sub-pads and other primitives are duplicated and owned by the new pad. It starts
// without a mother, so it belongs to no list until drawn or adopted.
TPad::TPad(const TPad& pad) : TVirtualPad(pad), fPrimitives(new TList)
{
    MarkOwned();
    fName = pad.fName;
    fTitle = pad.fTitle;
    fXlowNDC = pad.fXlowNDC;
    fYlowNDC = pad.fYlowNDC;
    fWNDC = pad.fWNDC;
    fHNDC = pad.fHNDC;
    fNumber = pad.fNumber;
    CopyAttributes(pad);
    fMother = nullptr;
    for (const TList::Entry& e : *pad.fPrimitives) {
        if (!e.obj)
            continue;
        if (auto* sub = dynamic_cast<TPad*>(e.obj)) {
            // Copied through the constructor and Adopt rather than the general path below, so that
            // the sub-pad's fMother points at this copy.
            Adopt(new TPad(*sub), e.option.c_str());
            continue;
        }
        TObject* copy = e.obj->Clone();
        if (!copy)
            continue;
        copy->SetBit(kCanDelete);
        copy->SetBit(kMustCleanup);
        fPrimitives->Add(copy, e.option.c_str());
    }
}

TObject* TPad::Clone(const char* newname) const
{
    auto* pad = new TPad(*this);
    if (newname && *newname)
        pad->SetName(newname);
    return pad;
}

// The current pad moves to the mother first, while the chain from gPad up through this pad is
// still intact. Foreign sub-pads are released before the list is cleared, or they would keep a
// pointer to a dead mother.
TPad::~TPad()
{
    if (HoldsCurrentPad())
        gPad = fMother;
    if (fMother && fMother->fPrimitives)
        fMother->fPrimitives->Remove(this);
    if (fPrimitives) {
        TList* primitives = fPrimitives;
        ReleaseForeignPads();
        primitives->Clear(); // deletes what the pad owns
        fPrimitives = nullptr;
        delete primitives;
    }
}

// Leaves out name, title, number, position, mother and primitives, which lets DrawClonePad give
// another pad this look without moving or renaming it.
void TPad::CopyAttributes(const TPad& from)
{
    static_cast<TAttLine&>(*this) = from;
    static_cast<TAttFill&>(*this) = from;
    static_cast<TAttPad&>(*this) = from;
    fX1 = from.fX1;
    fY1 = from.fY1;
    fX2 = from.fX2;
    fY2 = from.fY2;
    fUxmin = from.fUxmin;
    fUymin = from.fUymin;
    fUxmax = from.fUxmax;
    fUymax = from.fUymax;
    fHasFrame = from.fHasFrame;
    fLogx = from.fLogx;
    fLogy = from.fLogy;
    fLogz = from.fLogz;
    fGridx = from.fGridx;
    fGridy = from.fGridy;
    fTickx = from.fTickx;
    fTicky = from.fTicky;
    fBorderMode = from.fBorderMode;
    fBorderSize = from.fBorderSize;
    fEditable = from.fEditable;
    fTheta = from.fTheta;
    fPhi = from.fPhi;
    fModified = kTRUE;
}

// Sets both directions of the link, mother and list entry, which must agree. It doesn't detach the
// pad from an earlier mother, so callers pass newly made pads.
void TPad::Adopt(TPad* pad, Option_t* option)
{
    pad->fMother = this;
    fPrimitives->Add(pad, option ? option : "");
}

void TPad::ReleaseForeignPads()
{
    // Sub-pads the pad does not own outlive its list: they must not point back at it.
    for (const TList::Entry& e : *fPrimitives)
        if (auto* sub = dynamic_cast<TPad*>(e.obj))
            if (sub->fMother == this && !sub->TestBit(kCanDelete))
                sub->fMother = nullptr;
}

// True for this pad itself and for any pad above the current one; false when gPad is null. Used
// before deleting or detaching, to keep gPad from being left on a pad that goes away.
Bool_t TPad::HoldsCurrentPad() const
{
    for (const TVirtualPad* p = gPad; p; p = p->GetMother())
        if (p == this)
            return kTRUE;
    return kFALSE;
}

// --- current pad, sub-pads ------------------------------------------------------------

TVirtualPad* TPad::cd(Int_t subpadnumber)
{
    if (subpadnumber == 0) {
        gPad = this;
        return this;
    }
    if (!fPrimitives)
        return nullptr;
    for (const TList::Entry& e : *fPrimitives)
        if (auto* sub = dynamic_cast<TPad*>(e.obj))
            if (sub->GetNumber() == subpadnumber)
                return sub->cd();
    return nullptr;
}

TVirtualPad* TPad::GetPad(Int_t subpadnumber) const
{
    if (subpadnumber == 0)
        return const_cast<TPad*>(this);
    if (!fPrimitives)
        return nullptr;
    for (const TList::Entry& e : *fPrimitives)
        if (auto* sub = dynamic_cast<TPad*>(e.obj))
            if (sub->GetNumber() == subpadnumber)
                return sub;
    return nullptr;
}

// Null when the topmost pad is not a canvas, as for a fresh copy that hasn't been drawn yet.
TCanvas* TPad::GetCanvas() const
{
    const TPad* top = this;
    while (top->fMother)
        top = top->fMother;
    return dynamic_cast<TCanvas*>(const_cast<TPad*>(top));
}

// A pad that isn't editable keeps both its contents and its ranges.
void TPad::Clear(Option_t* option)
{
    if (!IsEditable() || !fPrimitives)
        return;
    // The current pad may be a sub-pad about to be deleted with the list, so it is pulled up to
    // this pad first.
    if (HoldsCurrentPad())
        gPad = this;
    ReleaseForeignPads();
    fPrimitives->Clear(option);
    ResetRange();
    Modified();
}

void TPad::ResetRange()
{
    fX1 = fY1 = 0;
    fX2 = fY2 = 1;
    fUxmin = fUymin = 0;
    fUxmax = fUymax = 1;
    fHasFrame = kFALSE;
}

// Detaches the pad without deleting it. The detaching happens even if Clear did nothing because
// the pad isn't editable. Closing a pad without a mother while it is current leaves gPad null.
void TPad::Close(Option_t* option)
{
    Clear(option);
    if (HoldsCurrentPad())
        gPad = fMother;
    if (fMother && fMother->fPrimitives)
        fMother->fPrimitives->Remove(this);
    fMother = nullptr;
}

// Numbers cells from 1, left to right and from the top row down. With 2 by 2 and margins of 0.01,
// pad 1 spans x 0.01 to 0.49 and y 0.51 to 0.99, and pad 3 lies below it. Existing primitives stay
// in the list.
void TPad::Divide(Int_t nx, Int_t ny, Float_t xmargin, Float_t ymargin, Int_t color)
{
    if (!IsEditable() || !fPrimitives)
        return;
    if (nx <= 0)
        nx = 1;
    if (ny <= 0)
        ny = 1;
    TVirtualPad* saved = gPad;
    // The TPad constructor reads its mother from gPad, so this pad must be current while the cells
    // are made.
    cd();
    const double dx = 1.0 / nx, dy = 1.0 / ny;
    int n = 0;
    for (int iy = 0; iy < ny; ++iy) {
        double y2 = 1.0 - iy * dy - ymargin;
        double y1 = y2 - dy + 2 * ymargin;
        // With a zero margin, rounding can put the lowest edge slightly below 0, which the
        // constructor would report as illegal.
        if (y1 < 0)
            y1 = 0;
        // A margin above half the cell turns it inside out: ny = 2 with ymargin 0.3 gives y2 = 0.7
        // and y1 = 0.8. Such cells are skipped without using up a number.
        if (y1 > y2)
            continue;
        for (int ix = 0; ix < nx; ++ix) {
            double x1 = ix * dx + xmargin;
            double x2 = x1 + dx - 2 * xmargin;
            if (x1 > x2)
                continue;
            ++n;
            std::string name = fName + "_" + std::to_string(n);
            auto* pad = new TPad(name.c_str(), name.c_str(), x1, y1, x2, y2, static_cast<Color_t>(color));
            pad->SetNumber(n);
            Adopt(pad);
        }
    }
    Modified();
    if (saved)
        saved->cd();
}

// The returned histogram belongs to the pad, through kCanDelete, and goes when the pad is cleared;
// the caller must not delete it.
TH1F* TPad::DrawFrame(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax, const char* title)
{
    if (!IsEditable())
        return nullptr;
    TVirtualPad* saved = gPad;
    cd();
    auto* frame = new TH1F("hframe", title ? title : "", 1000, xmin, xmax);
    frame->SetBit(TH1::kNoStats);
    frame->SetBit(kCanDelete);
    frame->SetMinimum(ymin);
    frame->SetMaximum(ymax);
    // Detached from any directory, so that the pad is its only owner.
    frame->SetDirectory(nullptr);
    frame->Draw(" ");
    Update();
    if (saved)
        saved->cd();
    return frame;
}

TObject* TPad::GetPrimitive(const char* name) const
{
    return FindObject(name);
}

// Searches this pad's own entries before descending, so a name at this level wins over the same
// name inside a sub-pad, even one listed earlier.
TObject* TPad::FindObject(const char* name) const
{
    if (!name || !fPrimitives)
        return nullptr;
    for (const TList::Entry& e : *fPrimitives)
        if (e.obj && std::string(e.obj->GetName()) == name)
            return e.obj;
    for (const TList::Entry& e : *fPrimitives)
        if (auto* sub = dynamic_cast<TPad*>(e.obj))
            if (TObject* found = sub->FindObject(name))
                return found;
    return nullptr;
}

TObject* TPad::FindObject(const TObject* obj) const
{
    if (!obj || !fPrimitives)
        return nullptr;
    for (const TList::Entry& e : *fPrimitives) {
        if (e.obj == obj)
            return e.obj;
        if (auto* sub = dynamic_cast<TPad*>(e.obj))
            if (TObject* found = sub->FindObject(obj))
                return found;
    }
    return nullptr;
}

// Drops references to an object that is going away, including the mother pointer, then passes the
// request on to the list.
void TPad::RecursiveRemove(TObject* obj)
{
    if (!fPrimitives || !obj || obj == this)
        return;
    if (obj == fMother)
        fMother = nullptr;
    fPrimitives->RecursiveRemove(obj);
}

// --- attributes -------------------------------------------------------------------------

void TPad::UseCurrentStyle()
{
    if (!gStyle)
        return;
    SetFillColor(gStyle->GetPadColor());
    SetFillStyle(1001);
    fBorderSize = gStyle->GetPadBorderSize();
    fBorderMode = gStyle->GetPadBorderMode();
    fLeftMargin = gStyle->GetPadLeftMargin();
    fRightMargin = gStyle->GetPadRightMargin();
    fBottomMargin = gStyle->GetPadBottomMargin();
    fTopMargin = gStyle->GetPadTopMargin();
    fGridx = gStyle->GetPadGridX();
    fGridy = gStyle->GetPadGridY();
    fTickx = gStyle->GetPadTickX();
    fTicky = gStyle->GetPadTickY();
    fLogx = gStyle->GetOptLogx();
    fLogy = gStyle->GetOptLogy();
    fLogz = gStyle->GetOptLogz();
    SetFrameFillColor(gStyle->GetFrameFillColor());
    SetFrameFillStyle(gStyle->GetFrameFillStyle());
    SetFrameLineColor(gStyle->GetFrameLineColor());
    SetFrameLineStyle(gStyle->GetFrameLineStyle());
    SetFrameLineWidth(gStyle->GetFrameLineWidth());
    SetFrameBorderSize(gStyle->GetFrameBorderSize());
    SetFrameBorderMode(gStyle->GetFrameBorderMode());
    Modified();
}

void TPad::SetLogx(Int_t value)
{
    fLogx = value;
    Modified();
}
void TPad::SetLogy(Int_t value)
{
    fLogy = value;
    Modified();
}
void TPad::SetLogz(Int_t value)
{
    fLogz = value;
    Modified();
}
void TPad::SetGridx(Int_t value)
{
    fGridx = value;
    Modified();
}
void TPad::SetGridy(Int_t value)
{
    fGridy = value;
    Modified();
}
void TPad::SetGrid(Int_t valuex, Int_t valuey)
{
    SetGridx(valuex);
    SetGridy(valuey);
}
void TPad::SetTickx(Int_t value)
{
    fTickx = value;
    Modified();
}
void TPad::SetTicky(Int_t value)
{
    fTicky = value;
    Modified();
}
void TPad::SetTicks(Int_t valuex, Int_t valuey)
{
    SetTickx(valuex);
    SetTicky(valuey);
}
void TPad::SetBorderMode(Short_t bordermode)
{
    fBorderMode = bordermode;
    Modified();
}
void TPad::SetBorderSize(Short_t bordersize)
{
    fBorderSize = bordersize;
    Modified();
}

// --- geometry ---------------------------------------------------------------------------

void TPad::SetPad(Double_t xlow, Double_t ylow, Double_t xup, Double_t yup)
{
    fXlowNDC = xlow;
    fYlowNDC = ylow;
    fWNDC = xup - xlow;
    fHNDC = yup - ylow;
    Modified();
}

// A pad at 0.5 with width 0.5, inside a mother that also has 0.5 and 0.5, starts at 0.5 + 0.5 *
// 0.5 = 0.75 of the canvas and is 0.25 wide. A pad without a mother counts as the full unit
// square, whatever its own position.
Double_t TPad::GetAbsXlowNDC() const
{
    return fMother ? fMother->GetAbsXlowNDC() + fXlowNDC * fMother->GetAbsWNDC() : 0.0;
}
Double_t TPad::GetAbsYlowNDC() const
{
    return fMother ? fMother->GetAbsYlowNDC() + fYlowNDC * fMother->GetAbsHNDC() : 0.0;
}
Double_t TPad::GetAbsWNDC() const
{
    return fMother ? fWNDC * fMother->GetAbsWNDC() : 1.0;
}
Double_t TPad::GetAbsHNDC() const
{
    return fMother ? fHNDC * fMother->GetAbsHNDC() : 1.0;
}

UInt_t TPad::GetWw() const
{
    const TCanvas* c = GetCanvas();
    return c ? c->GetWw() : 700;
}
UInt_t TPad::GetWh() const
{
    const TCanvas* c = GetCanvas();
    return c ? c->GetWh() : 500;
}

void TPad::GetPixelRect(Double_t& x, Double_t& y, Double_t& w, Double_t& h) const
{
    double cw = GetWw(), ch = GetWh();
    w = GetAbsWNDC() * cw;
    h = GetAbsHNDC() * ch;
    x = GetAbsXlowNDC() * cw;
    // Pixel y runs downwards while pad y runs upwards, so the top edge is measured from 1. The
    // lower half of a canvas 500 high gets y = (1 - 0 - 0.5) * 500 = 250.
    y = (1.0 - GetAbsYlowNDC() - GetAbsHNDC()) * ch;
}

// Takes the range of the whole pad and derives the frame inside the margins: 0 to 10 with both
// side margins 0.1 gives a frame from 1 to 9.
void TPad::Range(Double_t x1, Double_t y1, Double_t x2, Double_t y2)
{
    // Written as negated comparisons so that NaN is rejected too; the old range then stays.
    if (!(x2 > x1) || !(y2 > y1)) {
        ::Error("TPad::Range", "illegal world coordinates range: x1=%f, y1=%f, x2=%f, y2=%f", x1, y1, x2, y2);
        return;
    }
    fX1 = x1;
    fY1 = y1;
    fX2 = x2;
    fY2 = y2;
    fUxmin = x1 + fLeftMargin * (x2 - x1);
    fUxmax = x2 - fRightMargin * (x2 - x1);
    fUymin = y1 + fBottomMargin * (y2 - y1);
    fUymax = y2 - fTopMargin * (y2 - y1);
    Modified();
}

// The reverse of Range: takes the frame's range and widens it by the margins. For 0 to 8 with side
// margins of 0.1, fx is 0.8 and the pad runs from -1 to 9, so each margin is a tenth of the width.
// Unlike Range, it sets fHasFrame and leaves fModified alone.
void TPad::RangeAxis(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax)
{
    if (!(xmax > xmin))
        xmax = xmin + 1;
    if (!(ymax > ymin))
        ymax = ymin + 1;
    // The floor keeps the divisions below finite and positive when the margins add up to 1 or
    // more.
    double fx = std::max(1e-3, 1.0 - fLeftMargin - fRightMargin);
    double fy = std::max(1e-3, 1.0 - fBottomMargin - fTopMargin);
    double dx = xmax - xmin, dy = ymax - ymin;
    fUxmin = xmin;
    fUxmax = xmax;
    fUymin = ymin;
    fUymax = ymax;
    fX1 = xmin - dx * fLeftMargin / fx;
    fX2 = xmax + dx * fRightMargin / fx;
    fY1 = ymin - dy * fBottomMargin / fy;
    fY2 = ymax + dy * fTopMargin / fy;
    fHasFrame = kTRUE;
}

Double_t TPad::XtoPad(Double_t x) const
{
    if (!fLogx)
        return x;
    // Zero and negative values have no logarithm; they go a thousand frame widths below the axis,
    // a finite point far outside. With a frame from 0 to 3, x = 100 gives 2 and x = 0 gives -3000.
    return x > 0 ? std::log10(x) : fUxmin - 1e3 * (fUxmax - fUxmin);
}
Double_t TPad::YtoPad(Double_t y) const
{
    if (!fLogy)
        return y;
    return y > 0 ? std::log10(y) : fUymin - 1e3 * (fUymax - fUymin);
}
Double_t TPad::PadtoX(Double_t x) const
{
    return fLogx ? std::pow(10.0, x) : x;
}
Double_t TPad::PadtoY(Double_t y) const
{
    return fLogy ? std::pow(10.0, y) : y;
}

Bool_t TPad::IsBatch() const
{
    return gROOT ? gROOT->IsBatch() : kTRUE;
}

void TPad::Modified(Bool_t flag)
{
    fModified = flag;
}

void TPad::Update()
{
    Painting::LayoutPad(this);
    // Cleared after the layout, because range setters such as Range set the flag again.
    fModified = kFALSE;
    if (TCanvas* c = GetCanvas())
        if (c != this && c->GetCanvasImp())
            c->GetCanvasImp()->Update(c);
}

void TPad::RedrawAxis(Option_t*)
{
    // Axes are painted after the contents of the frame in every paint.
    Modified();
}

// --- drawing ----------------------------------------------------------------------------

void TPad::Draw(Option_t* option)
{
    auto* mother = dynamic_cast<TPad*>(gPad);
    if (!mother) {
        // The TCanvas constructor makes itself current, so gPad can be read again afterwards.
        if (gROOT)
            gROOT->MakeDefCanvas();
        mother = dynamic_cast<TPad*>(gPad);
    }
    if (!mother || mother == this || !mother->fPrimitives)
        return;
    if (!mother->IsEditable())
        return;
    // A pad sits in one mother's list at a time, so drawing it elsewhere moves it.
    if (fMother && fMother != mother && fMother->fPrimitives)
        fMother->fPrimitives->Remove(this);
    fMother = mother;
    // The constructor may have set fMother already, so only the list tells whether the pad was
    // drawn. Drawing it again adds no second entry and keeps the first option.
    if (!mother->fPrimitives->FindObject(static_cast<TObject*>(this)))
        mother->fPrimitives->Add(this, option ? option : "");
    mother->Modified();
}

void TPad::Paint(Option_t*)
{
    // Painting needs a drawing surface; it happens in Print and on screen (Painting::PaintPad).
    Painting::LayoutPad(this);
}

// Replaces the contents of the current pad with copies of this pad's and returns that pad. The
// target keeps its own name and place.
TPad* TPad::DrawClonePad()
{
    auto* target = dynamic_cast<TPad*>(gPad);
    // A current pad inside this one is refused as well, since clearing and filling it would alter
    // the tree being copied.
    if (!target || target == this || HoldsCurrentPad()) {
        ::Error("TPad::DrawClonePad", "the current pad must be a pad outside %s", GetName());
        return nullptr;
    }
    target->Clear();
    // Has to follow Clear, which resets the ranges to 0 to 1.
    target->CopyAttributes(*this);
    for (const TList::Entry& e : *fPrimitives) {
        if (!e.obj)
            continue;
        if (auto* sub = dynamic_cast<TPad*>(e.obj)) {
            target->Adopt(new TPad(*sub), e.option.c_str());
            continue;
        }
        TObject* copy = e.obj->Clone();
        if (!copy)
            continue;
        copy->SetBit(kCanDelete);
        copy->SetBit(kMustCleanup);
        target->fPrimitives->Add(copy, e.option.c_str());
    }
    target->Modified();
    target->Update();
    return target;
}

// Returns the deepest pad under a pixel, or null when the pixel is outside this pad.
TPad* TPad::Pick(Int_t px, Int_t py)
{
    double x, y, w, h;
    GetPixelRect(x, y, w, h);
    // The right and lower edges are excluded, so a pixel on the border of two touching pads
    // belongs to just one.
    if (px < x || px >= x + w || py < y || py >= y + h)
        return nullptr;
    if (fPrimitives) {
        const auto& entries = fPrimitives->GetEntriesList();
        // Walks backwards because later entries are drawn over earlier ones, so the topmost of
        // overlapping sub-pads wins.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (auto* sub = dynamic_cast<TPad*>(it->obj))
                if (TPad* hit = sub->Pick(px, py))
                    return hit;
    }
    return this;
}

// Lists direct entries only; a sub-pad gets one line and its contents aren't printed.
void TPad::ls(Option_t*) const
{
    std::printf("%s Name=%s Title=%s Option=\n", ClassName(), GetName(), GetTitle());
    if (!fPrimitives)
        return;
    for (const TList::Entry& e : *fPrimitives)
        if (e.obj)
            std::printf(" %s Name=%s Title=%s Option=%s\n", e.obj->ClassName(), e.obj->GetName(),
                        e.obj->GetTitle(), e.option.c_str());
}
