// A canvas on screen: its window, painted by the pad painters, the painting of modified canvases
// when the event loop is idle, and the canvas's input handling.
#include "Buttons.h"
#include "TCanvas.h"
#include "TList.h"
#include "TROOT.h"
#include "TSeqCollection.h"

#include "Gui/Window.h"
#include "Painting/PadPaint.h"

namespace Gui {

namespace {

// Whether the pad or one of its sub-pads was modified since its last paint on screen.
bool TreeModified(TPad* pad)
{
    if (pad->IsModified())
        return true;
    if (TList* primitives = pad->GetListOfPrimitives())
        for (const TList::Entry& e : *primitives)
            if (auto* sub = dynamic_cast<TPad*>(e.obj))
                if (TreeModified(sub))
                    return true;
    return false;
}

void ClearModified(TPad* pad)
{
    pad->Modified(kFALSE);
    if (TList* primitives = pad->GetListOfPrimitives())
        for (const TList::Entry& e : *primitives)
            if (auto* sub = dynamic_cast<TPad*>(e.obj))
                ClearModified(sub);
}

class CanvasWindow : public Window, public TCanvasImp {
public:
    explicit CanvasWindow(TCanvas* canvas)
        : Window(canvas->GetTitle(), canvas->GetWindowTopX(), canvas->GetWindowTopY(), canvas->GetWw(),
                 canvas->GetWh()),
          fCanvas(canvas)
    {
    }

    void Update(TCanvas*) override { Repaint(); }
    void RaiseWindow() override { Raise(); }
    void Close() override { Window::Close(); }

    // Whether the picture on screen is older than the canvas.
    bool Stale() const { return !HasPicture() || TreeModified(fCanvas); }

protected:
    // After a paint the window shows the canvas as it is: nothing is left modified (flags set by
    // the painters themselves included).
    void Paint(cairo_t* cr, int, int) override
    {
        Painting::PaintPad(cr, fCanvas);
        ClearModified(fCanvas);
    }
    // A canvas drawn into since the last paint (drawing marks pads modified, ROOT code need not
    // call Update) is brought up to date before it is shown, whatever came first, the window's
    // mapping or the drawing.
    void Exposed() override
    {
        if (Stale())
            fCanvas->Update();
        else
            Show();
    }
    // The canvas takes the window's size, as a resized ROOT canvas does.
    void Resized(int width, int height) override
    {
        fCanvas->SetWindowSize(static_cast<UInt_t>(width), static_cast<UInt_t>(height));
    }
    void Input(int event, int px, int py) override { fCanvas->HandleInput(static_cast<EEventType>(event), px, py); }
    // Closing the window leaves the canvas alive (without a window): pointers to it held elsewhere
    // (the report's list of canvases) stay valid, and it can still be printed.

private:
    TCanvas* fCanvas;
};

} // namespace

TCanvasImp* MakeCanvasWindow(TCanvas* canvas)
{
    // The first picture is painted when the window is first exposed or the canvas updated.
    return IsDisplayOpen() ? new CanvasWindow(canvas) : nullptr;
}

void PaintModifiedCanvases()
{
    const TSeqCollection* canvases = gROOT ? gROOT->GetListOfCanvases() : nullptr;
    for (Int_t i = 0; canvases && i < canvases->GetSize(); ++i) {
        auto* canvas = dynamic_cast<TCanvas*>(canvases->At(i));
        if (!canvas)
            continue;
        auto* window = dynamic_cast<CanvasWindow*>(canvas->GetCanvasImp());
        if (window && window->IsOpen() && window->Stale())
            canvas->Update();
    }
}

} // namespace Gui

void TCanvas::HandleInput(EEventType event, Int_t px, Int_t py)
{
    TPad* pad = Pick(px, py);
    if (!pad)
        pad = this;
    switch (event) {
    case kButton1Down:
    case kButton2Down:
    case kButton3Down:
    case kButton1Double:
    case kButton2Double:
    case kButton3Double:
        // Clicking a pad selects it: later drawing goes there.
        gPad = pad;
        break;
    default:
        break;
    }
    pad->ExecuteEvent(event, px, py);
    ProcessedEvent(event, px, py, pad);
}

void TCanvas::ProcessedEvent(Int_t event, Int_t x, Int_t y, TObject* selected)
{
    EmitVA("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)", event, x, y, selected);
}
