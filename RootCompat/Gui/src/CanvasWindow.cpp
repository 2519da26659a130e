// A canvas on screen: its window, painted by the pad painters, and the canvas's input handling.
#include "Buttons.h"
#include "TCanvas.h"
#include "TROOT.h"

#include "Gui/Window.h"
#include "Painting/PadPaint.h"

namespace Gui {

namespace {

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

protected:
    void Paint(cairo_t* cr, int, int) override { Painting::PaintPad(cr, fCanvas); }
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
    if (!IsDisplayOpen())
        return nullptr;
    auto* w = new CanvasWindow(canvas);
    w->Repaint();
    return w;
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
