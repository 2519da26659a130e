// A canvas: the top pad of a pad tree, with a size in pixels. It is listed in gROOT's list of
// canvases from construction to destruction and becomes the current pad when made. Printing
// writes PDF (also multi-page, with "file.pdf[" to open, "file.pdf" per page, "file.pdf]" to
// close), PNG, SVG, EPS and PS files. On screen a canvas is shown through its TCanvasImp,
// which the window layer provides; in batch mode it has none.
//
// A new canvas named like an existing one does not delete the older canvas (ROOT does, which
// leaves dangling pointers wherever the older one is still held): both stay valid, with a
// warning. Copies are deleted; Clone (of TPad) gives a deep copy of the pad contents.
#ifndef ROOTCOMPAT_TCANVAS_H
#define ROOTCOMPAT_TCANVAS_H

#include "Buttons.h"
#include "TPad.h"
#include "TQObject.h"

class TCanvas;

// The window behind a canvas, implemented by the window layer. The canvas owns it.
class TCanvasImp {
public:
    virtual ~TCanvasImp() = default;
    // The canvas contents changed: repaint.
    virtual void Update(TCanvas* canvas) = 0;
    virtual void RaiseWindow() = 0;
    virtual void Close() = 0;
};

class TCanvas : public TPad, public TQObject {
public:
    // A canvas named "c1" of the style's default size (nothing is made when build is false).
    explicit TCanvas(Bool_t build = kTRUE);
    // ROOT's form numbers: 1 is 700 x 500 at (10, 10), 2 to 5 are 500 x 500 further down.
    TCanvas(const char* name, const char* title = "", Int_t form = 1);
    TCanvas(const char* name, const char* title, Int_t ww, Int_t wh);
    TCanvas(const char* name, const char* title, Int_t wtopx, Int_t wtopy, Int_t ww, Int_t wh);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas() override;

    TVirtualPad* cd(Int_t subpadnumber = 0) override;
    void Clear(Option_t* option = "") override;
    void Close(Option_t* option = "") override;
    void Update() override;
    void Draw(Option_t* option = "") override;
    TCanvas* GetCanvas() const override { return const_cast<TCanvas*>(this); }

    UInt_t GetWw() const override { return fWw; }
    UInt_t GetWh() const override { return fWh; }
    UInt_t GetWindowWidth() const { return fWw; }
    UInt_t GetWindowHeight() const { return fWh; }
    Int_t GetWindowTopX() const { return fWtopx; }
    Int_t GetWindowTopY() const { return fWtopy; }
    void SetWindowSize(UInt_t ww, UInt_t wh);
    void SetWindowPosition(Int_t x, Int_t y);
    void SetCanvasSize(UInt_t ww, UInt_t wh) { SetWindowSize(ww, wh); }
    // Brings the window to the front (nothing in batch mode).
    void RaiseWindow();
    void Flush() { Update(); }

    TCanvasImp* GetCanvasImp() const { return fCanvasImp; }
    // Hands the canvas its window (owned from then on); null detaches it.
    void SetCanvasImp(TCanvasImp* imp);

    // The maker gROOT calls when something is drawn with no canvas: "c1", with an Info line.
    static void MakeDefCanvas();
    // The window layer's maker of canvas windows; outside batch mode every new canvas gets one.
    static void SetImpFactory(TCanvasImp* (*factory)(TCanvas*));

    // Input from the canvas's window (defined by the window layer, RootCompat/Gui): the pad under
    // (px, py) (canvas pixels, y from the top) gets the event, a button press makes that pad the
    // current pad, and ProcessedEvent is emitted with the pad as the selected object.
    virtual void HandleInput(EEventType event, Int_t px, Int_t py);
    // The signal "ProcessedEvent(Int_t,Int_t,Int_t,TObject*)", emitted after every input event.
    void ProcessedEvent(Int_t event, Int_t x, Int_t y, TObject* selected);
    // gTQSender is the canvas itself during its signals.
    void* GetSender() override { return this; }

private:
    void Constructor(const char* name, const char* title, Int_t wtopx, Int_t wtopy, Int_t ww, Int_t wh);

    UInt_t fWw = 700, fWh = 500;
    Int_t fWtopx = 10, fWtopy = 10;
    TCanvasImp* fCanvasImp = nullptr;

    ClassDefOverride(TCanvas, 7)
};

#endif
