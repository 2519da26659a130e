// A pad: a rectangle of its mother pad (in the mother's normalised coordinates) holding the
// primitives drawn into it, each with its draw option, and sub-pads. This is a retained model:
// nothing is painted when an object is drawn; a pad is painted as a whole, from its primitives,
// whenever a canvas is printed or shown (see Painting/PadPaint.h).
//
// Ownership: a pad owns the primitives that carry kCanDelete (copies from DrawCopy and
// DrawClone, frames from DrawFrame, sub-pads made with new) and deletes them in Clear and in
// its destructor; live objects from Draw, and pads that live on the stack, are only referred
// to and leave the pad when they are destroyed.
// Copies (Clone, the copy constructor) are deep: every primitive and sub-pad is cloned and
// owned by the copy.
#ifndef ROOTCOMPAT_TPAD_H
#define ROOTCOMPAT_TPAD_H

#include "TVirtualPad.h"

#include <string>

class TList;
class TH1F;

class TPad : public TVirtualPad {
public:
    TPad();
    // A pad over (xlow, ylow)-(xup, yup) of the current pad, which becomes its mother. Colour -1,
    // border size -1 and border mode -2 take the style's pad settings.
    TPad(const char* name, const char* title, Double_t xlow, Double_t ylow, Double_t xup, Double_t yup,
         Color_t color = -1, Short_t bordersize = -1, Short_t bordermode = -2);
    TPad(const TPad& pad);
    TPad& operator=(const TPad&) = delete;
    ~TPad() override;

    TObject* Clone(const char* newname = "") const override;

    // Pads made with new are owned by the pad they are drawn in; these note which ones are.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    // --- TVirtualPad
    TVirtualPad* cd(Int_t subpadnumber = 0) override;
    // Deletes the pad-owned primitives and the sub-pads, forgets the others; the pad keeps its
    // attributes (margins, log scales, grid, colours) and its frame range is reset.
    void Clear(Option_t* option = "") override;
    // Clears the pad and takes it out of its mother.
    void Close(Option_t* option = "") override;
    // Splits the pad into nx * ny sub-pads named <name>_1 .. <name>_n, numbered left to right,
    // top row first, with the given margins between them (fractions of this pad) and colour.
    void Divide(Int_t nx = 1, Int_t ny = 1, Float_t xmargin = 0.01, Float_t ymargin = 0.01,
                Int_t color = 0) override;
    TH1F* DrawFrame(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax, const char* title = "") override;
    TCanvas* GetCanvas() const override;
    TVirtualPad* GetMother() const override { return fMother; }
    TVirtualPad* GetPad(Int_t subpadnumber) const override;
    Int_t GetNumber() const override { return fNumber; }
    void SetNumber(Int_t number) { fNumber = number; }
    TList* GetListOfPrimitives() const override { return fPrimitives; }
    TObject* GetPrimitive(const char* name) const override;
    const char* GetName() const override { return fName.c_str(); }
    const char* GetTitle() const override { return fTitle.c_str(); }
    void SetName(const char* name) override { fName = name ? name : ""; }
    void SetTitle(const char* title = "") override { fTitle = title ? title : ""; }

    Int_t GetLogx() const override { return fLogx; }
    Int_t GetLogy() const override { return fLogy; }
    Int_t GetLogz() const override { return fLogz; }
    void SetLogx(Int_t value = 1) override;
    void SetLogy(Int_t value = 1) override;
    void SetLogz(Int_t value = 1) override;
    Int_t GetGridx() const override { return fGridx; }
    Int_t GetGridy() const override { return fGridy; }
    void SetGridx(Int_t value = 1) override;
    void SetGridy(Int_t value = 1) override;
    virtual void SetGrid(Int_t valuex = 1, Int_t valuey = 1);
    Int_t GetTickx() const override { return fTickx; }
    Int_t GetTicky() const override { return fTicky; }
    void SetTickx(Int_t value = 1) override;
    void SetTicky(Int_t value = 1) override;
    virtual void SetTicks(Int_t valuex = 1, Int_t valuey = 1);
    Short_t GetBorderMode() const override { return fBorderMode; }
    Short_t GetBorderSize() const override { return fBorderSize; }
    void SetBorderMode(Short_t bordermode) override;
    void SetBorderSize(Short_t bordersize) override;

    void SetPad(Double_t xlow, Double_t ylow, Double_t xup, Double_t yup) override;
    Double_t GetXlowNDC() const override { return fXlowNDC; }
    Double_t GetYlowNDC() const override { return fYlowNDC; }
    Double_t GetWNDC() const override { return fWNDC; }
    Double_t GetHNDC() const override { return fHNDC; }
    // Position and size in the canvas's normalised coordinates.
    Double_t GetAbsXlowNDC() const;
    Double_t GetAbsYlowNDC() const;
    Double_t GetAbsWNDC() const;
    Double_t GetAbsHNDC() const;
    // The user coordinates of the pad's corners (log10 of the values on log axes).
    void Range(Double_t x1, Double_t y1, Double_t x2, Double_t y2) override;
    // Sets the frame to (xmin, ymin)-(xmax, ymax) in axis units and the pad range around it
    // from the margins, as a painted frame does.
    virtual void RangeAxis(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax);
    Double_t GetX1() const override { return fX1; }
    Double_t GetX2() const override { return fX2; }
    Double_t GetY1() const override { return fY1; }
    Double_t GetY2() const override { return fY2; }
    Double_t GetUxmin() const override { return fUxmin; }
    Double_t GetUxmax() const override { return fUxmax; }
    Double_t GetUymin() const override { return fUymin; }
    Double_t GetUymax() const override { return fUymax; }
    // Axis units of a value (log10 on a log axis) and back.
    Double_t XtoPad(Double_t x) const;
    Double_t YtoPad(Double_t y) const;
    Double_t PadtoX(Double_t x) const;
    Double_t PadtoY(Double_t y) const;
    // Whether a frame (a histogram, graph or function with axes) has set the range.
    Bool_t HasFrame() const { return fHasFrame; }
    UInt_t GetWw() const override;
    UInt_t GetWh() const override;
    // The viewing angles of the 3D drawings (degrees), 30 and 30 by default.
    Double_t GetTheta() const { return fTheta; }
    Double_t GetPhi() const { return fPhi; }
    void SetTheta(Double_t theta = 30) { fTheta = theta; }
    void SetPhi(Double_t phi = 30) { fPhi = phi; }

    Bool_t IsBatch() const override;
    Bool_t IsEditable() const override { return fEditable; }
    void SetEditable(Bool_t mode = kTRUE) override { fEditable = mode; }
    Bool_t IsModified() const override { return fModified; }
    void Modified(Bool_t flag = 1) override;
    // Brings the pad's frame ranges up to date (as painting would) and, on screen, repaints.
    void Update() override;
    void RedrawAxis(Option_t* option = "") override;

    void Print(Option_t* filename = "") const override;
    void Print(const char* filename, Option_t* option) override;
    void SaveAs(const char* filename = "", Option_t* option = "") const override;

    // --- TObject
    // Draws the pad into the current pad, which becomes its mother.
    void Draw(Option_t* option = "") override;
    void Paint(Option_t* option = "") override;
    void RecursiveRemove(TObject* obj) override;
    using TObject::FindObject;
    // The primitive of that name in this pad or, failing that, in its sub-pads.
    TObject* FindObject(const char* name) const override;
    TObject* FindObject(const TObject* obj) const override;
    void UseCurrentStyle() override;
    void ls(Option_t* option = "") const override;

    // Draws a deep copy of this pad's contents and attributes into the current pad, replacing
    // what that pad held; sub-pads are copied with their positions. Returns the current pad.
    virtual TPad* DrawClonePad();
    // The deepest pad under the canvas pixel (px, py) (y from the top): a sub-pad, or this pad
    // when no sub-pad holds the point; null outside this pad.
    virtual TPad* Pick(Int_t px, Int_t py);

    // The pad's rectangle in canvas pixels, top-left origin.
    void GetPixelRect(Double_t& x, Double_t& y, Double_t& w, Double_t& h) const;

protected:
    // Marks the pad for clean-up and, when it was made with new, as owned by its mother.
    void MarkOwned();
    // Copies the attributes (not the primitives) of another pad.
    void CopyAttributes(const TPad& from);
    // Makes `pad` a sub-pad of this one (mother link, primitive list).
    void Adopt(TPad* pad, Option_t* option = "");
    // Unlinks the sub-pads this pad does not own before its list lets go of them.
    void ReleaseForeignPads();
    // True when gPad is this pad or one inside it.
    Bool_t HoldsCurrentPad() const;
    void ResetRange();

    std::string fName;
    std::string fTitle;
    Double_t fXlowNDC = 0, fYlowNDC = 0, fWNDC = 1, fHNDC = 1; // in the mother
    Double_t fX1 = 0, fY1 = 0, fX2 = 1, fY2 = 1;               // user range of the whole pad
    Double_t fUxmin = 0, fUymin = 0, fUxmax = 1, fUymax = 1;   // the frame, in axis units
    Bool_t fHasFrame = kFALSE;
    Int_t fLogx = 0, fLogy = 0, fLogz = 0;
    Int_t fGridx = 0, fGridy = 0;
    Int_t fTickx = 0, fTicky = 0;
    Short_t fBorderMode = 0;
    Short_t fBorderSize = 0;
    Int_t fNumber = 0;
    Bool_t fEditable = kTRUE;
    Bool_t fModified = kTRUE;
    Double_t fTheta = 30, fPhi = 30;
    TPad* fMother = nullptr;  // not owned
    TList* fPrimitives;       // see the ownership note above

    ClassDefOverride(TPad, 12)
};

#endif
