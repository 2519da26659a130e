// The abstract pad: what objects need to draw themselves into "the current pad" (gPad) and what the
// program calls on gPad.  The pad layer (TPad, TCanvas) implements it.  Drawing an object appends
// it, with its draw option, to GetListOfPrimitives() of the current pad and marks the pad modified.
#ifndef ROOTCOMPAT_TVIRTUALPAD_H
#define ROOTCOMPAT_TVIRTUALPAD_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttPad.h"
#include "TObject.h"

class TCanvas;
class TH1F;
class TList;

class TVirtualPad : public TObject, public TAttLine, public TAttFill, public TAttPad {
public:
    TVirtualPad();
    TVirtualPad(const TVirtualPad&) = default;
    TVirtualPad& operator=(const TVirtualPad&) = default;
    ~TVirtualPad() override;

    // Makes this pad (subpadnumber 0) or its sub-pad number n current and returns it; null when
    // the sub-pad does not exist.
    virtual TVirtualPad* cd(Int_t subpadnumber = 0) = 0;
    // Removes the primitives (deleting those the pad owns, kCanDelete) and the sub-pads; keeps the
    // pad's own attributes (log scales, margins).
    void Clear(Option_t* option = "") override = 0;
    virtual void Close(Option_t* option = "") = 0;
    virtual void Divide(Int_t nx = 1, Int_t ny = 1, Float_t xmargin = 0.01, Float_t ymargin = 0.01,
                        Int_t color = 0) = 0;
    // Draws an empty frame histogram with the given ranges and returns it (owned by the pad).
    virtual TH1F* DrawFrame(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax,
                            const char* title = "") = 0;
    virtual TCanvas* GetCanvas() const = 0;
    virtual TVirtualPad* GetMother() const = 0;
    // Sub-pad number n (1-based), null when absent.
    virtual TVirtualPad* GetPad(Int_t subpadnumber) const = 0;
    virtual Int_t GetNumber() const = 0;
    // The primitives in drawing order, each with the option it was drawn with.
    virtual TList* GetListOfPrimitives() const = 0;
    virtual TObject* GetPrimitive(const char* name) const = 0;
    const char* GetName() const override = 0;
    const char* GetTitle() const override = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetTitle(const char* title = "") = 0;

    virtual Int_t GetLogx() const = 0;
    virtual Int_t GetLogy() const = 0;
    virtual Int_t GetLogz() const = 0;
    virtual void SetLogx(Int_t value = 1) = 0;
    virtual void SetLogy(Int_t value = 1) = 0;
    virtual void SetLogz(Int_t value = 1) = 0;
    virtual Int_t GetGridx() const = 0;
    virtual Int_t GetGridy() const = 0;
    virtual void SetGridx(Int_t value = 1) = 0;
    virtual void SetGridy(Int_t value = 1) = 0;
    virtual Int_t GetTickx() const = 0;
    virtual Int_t GetTicky() const = 0;
    virtual void SetTickx(Int_t value = 1) = 0;
    virtual void SetTicky(Int_t value = 1) = 0;
    virtual Short_t GetBorderMode() const = 0;
    virtual Short_t GetBorderSize() const = 0;
    virtual void SetBorderMode(Short_t bordermode) = 0;
    virtual void SetBorderSize(Short_t bordersize) = 0;

    // Position in the mother pad (NDC) and user coordinate range.
    virtual void SetPad(Double_t xlow, Double_t ylow, Double_t xup, Double_t yup) = 0;
    virtual Double_t GetXlowNDC() const = 0;
    virtual Double_t GetYlowNDC() const = 0;
    virtual Double_t GetWNDC() const = 0;
    virtual Double_t GetHNDC() const = 0;
    virtual void Range(Double_t x1, Double_t y1, Double_t x2, Double_t y2) = 0;
    virtual Double_t GetX1() const = 0;
    virtual Double_t GetX2() const = 0;
    virtual Double_t GetY1() const = 0;
    virtual Double_t GetY2() const = 0;
    virtual Double_t GetUxmin() const = 0;
    virtual Double_t GetUxmax() const = 0;
    virtual Double_t GetUymin() const = 0;
    virtual Double_t GetUymax() const = 0;
    // Canvas window size in pixels.
    virtual UInt_t GetWw() const = 0;
    virtual UInt_t GetWh() const = 0;

    virtual Bool_t IsBatch() const = 0;
    virtual Bool_t IsEditable() const = 0;
    virtual void SetEditable(Bool_t mode = kTRUE) = 0;
    virtual Bool_t IsModified() const = 0;
    virtual void Modified(Bool_t flag = 1) = 0;
    virtual void Update() = 0;
    virtual void RedrawAxis(Option_t* option = "") = 0;

    // Writes the pad to a file; the type follows the extension, "[" and "]" open and close a
    // multi-page document.
    void Print(Option_t* option = "") const override = 0;
    virtual void Print(const char* filename, Option_t* option) = 0;
    virtual void SaveAs(const char* filename = "", Option_t* option = "") const = 0;

    // The pad under the current pointer position and the selected object (GUI layer).
    virtual TObject* GetSelected() const { return nullptr; }

    // The current pad, as gPad reads it.
    static TVirtualPad*& Pad();

    ClassDefOverride(TVirtualPad, 12)
};

// The current pad: null until the first canvas exists; cd() on a pad makes it current.
R__EXTERN TVirtualPad* gPad;

#endif // ROOTCOMPAT_TVIRTUALPAD_H
