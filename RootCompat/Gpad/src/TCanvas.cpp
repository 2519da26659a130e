// The canvas: the top pad, its pixel size, its place in gROOT's list of canvases.
#include "TCanvas.h"
#include "TClass.h"
#include "TError.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"

#include "Painting/PadPaint.h"

#include <cstdlib>
#include <string>

RootCompatClassImp(TCanvas, "TPad")

namespace {

TCanvasImp* (*gImpFactory)(TCanvas*) = nullptr;

// Lets gROOT make "c1" when something is drawn before any canvas exists.
const bool kDefCanvasMakerRegistered = [] {
    if (gROOT)
        gROOT->SetDefCanvasMaker(&TCanvas::MakeDefCanvas);
    return true;
}();

} // namespace

void TCanvas::SetImpFactory(TCanvasImp* (*factory)(TCanvas*))
{
    gImpFactory = factory;
}

TCanvas::TCanvas(Bool_t build)
{
    if (!build)
        return;
    Int_t ww = gStyle ? gStyle->GetCanvasDefW() : 700;
    Int_t wh = gStyle ? gStyle->GetCanvasDefH() : 500;
    Constructor("c1", "c1", 10, 10, ww, wh);
}

TCanvas::TCanvas(const char* name, const char* title, Int_t form)
{
    Int_t f = std::abs(form);
    Int_t ww = gStyle ? gStyle->GetCanvasDefW() : 700;
    Int_t wh = gStyle ? gStyle->GetCanvasDefH() : 500;
    Int_t top = gStyle ? gStyle->GetCanvasDefX() : 10;
    if (f >= 2 && f <= 5) {
        ww = wh = 500;
        top = 10 * f;
    }
    Constructor(name, title, top, top, ww, wh);
}

TCanvas::TCanvas(const char* name, const char* title, Int_t ww, Int_t wh)
{
    Constructor(name, title, gStyle ? gStyle->GetCanvasDefX() : 10, gStyle ? gStyle->GetCanvasDefY() : 10, ww, wh);
}

TCanvas::TCanvas(const char* name, const char* title, Int_t wtopx, Int_t wtopy, Int_t ww, Int_t wh)
{
    Constructor(name, title, wtopx, wtopy, ww, wh);
}

void TCanvas::Constructor(const char* name, const char* title, Int_t wtopx, Int_t wtopy, Int_t ww, Int_t wh)
{
    fName = name ? name : "";
    fTitle = title ? title : "";
    // A negative size asks ROOT for a window without menu bar; the size is the same.
    fWw = static_cast<UInt_t>(std::max(1, std::abs(ww)));
    fWh = static_cast<UInt_t>(std::max(1, std::abs(wh)));
    fWtopx = wtopx;
    fWtopy = wtopy;
    if (gStyle) {
        SetFillColor(gStyle->GetCanvasColor());
        fBorderMode = gStyle->GetCanvasBorderMode();
        fBorderSize = gStyle->GetCanvasBorderSize();
    }
    ResetBit(kCanDelete); // a canvas belongs to no pad; the program or ROOT's list holds it
    SetBit(kMustCleanup);
    if (gROOT) {
        // ROOT deletes an older canvas of the same name here. Its pointer may still be held
        // (a report's list of canvases, a legend's pad), so it stays alive and valid instead.
        if (TList* canvases = gROOT->GetCanvasList()) {
            for (const TList::Entry& e : *canvases)
                if (e.obj && fName == e.obj->GetName()) {
                    Warning("Constructor", "A canvas with same name exists already: %s; both are kept",
                            fName.c_str());
                    break;
                }
            canvases->Add(this);
        }
    }
    if (gImpFactory && gROOT && !gROOT->IsBatch())
        fCanvasImp = gImpFactory(this);
    cd();
}

TCanvas::~TCanvas()
{
    if (gROOT && gROOT->GetCanvasList())
        gROOT->GetCanvasList()->Remove(this);
    if (HoldsCurrentPad()) {
        gPad = nullptr;
        if (gROOT && gROOT->GetCanvasList() && gROOT->GetCanvasList()->GetSize() > 0)
            gPad = dynamic_cast<TVirtualPad*>(gROOT->GetCanvasList()->Last());
    }
    if (fCanvasImp) {
        fCanvasImp->Close();
        delete fCanvasImp;
        fCanvasImp = nullptr;
    }
}

TVirtualPad* TCanvas::cd(Int_t subpadnumber)
{
    return TPad::cd(subpadnumber);
}

void TCanvas::Clear(Option_t* option)
{
    TPad::Clear(option);
}

void TCanvas::Close(Option_t* option)
{
    if (fCanvasImp) {
        fCanvasImp->Close();
        delete fCanvasImp;
        fCanvasImp = nullptr;
    }
    TPad::Clear(option);
    if (gROOT && gROOT->GetCanvasList())
        gROOT->GetCanvasList()->Remove(this);
    if (HoldsCurrentPad()) {
        gPad = nullptr;
        if (gROOT && gROOT->GetCanvasList() && gROOT->GetCanvasList()->GetSize() > 0)
            gPad = dynamic_cast<TVirtualPad*>(gROOT->GetCanvasList()->Last());
    }
}

void TCanvas::Update()
{
    Painting::LayoutPad(this);
    fModified = kFALSE;
    if (fCanvasImp)
        fCanvasImp->Update(this);
}

void TCanvas::Draw(Option_t*)
{
    // A canvas is drawn by being shown: bring it up to date.
    Update();
}

void TCanvas::SetWindowSize(UInt_t ww, UInt_t wh)
{
    fWw = std::max(1u, ww);
    fWh = std::max(1u, wh);
    Modified();
}

void TCanvas::SetWindowPosition(Int_t x, Int_t y)
{
    fWtopx = x;
    fWtopy = y;
}

void TCanvas::RaiseWindow()
{
    if (fCanvasImp)
        fCanvasImp->RaiseWindow();
}

void TCanvas::SetCanvasImp(TCanvasImp* imp)
{
    if (fCanvasImp && fCanvasImp != imp)
        delete fCanvasImp;
    fCanvasImp = imp;
}

void TCanvas::MakeDefCanvas()
{
    std::string name = "c1";
    TList* canvases = gROOT ? gROOT->GetCanvasList() : nullptr;
    if (canvases && canvases->FindObject(name.c_str())) {
        int n = canvases->GetSize() + 1;
        do
            name = "c1_n" + std::to_string(n++);
        while (canvases->FindObject(name.c_str()));
    }
    auto* c = new TCanvas(name.c_str(), name.c_str(), 1);
    c->Info("MakeDefCanvas", " created default TCanvas with name %s", name.c_str());
}
