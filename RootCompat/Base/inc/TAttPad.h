// Pad attributes: margins (fractions of the pad), the frame's fill and line attributes and the
// positions of the stats and title boxes.  A default constructed one takes the current style's.
#ifndef ROOTCOMPAT_TATTPAD_H
#define ROOTCOMPAT_TATTPAD_H

#include "Rtypes.h"

// Stores a pad's layout numbers and the look of its frame as one block that can be copied or reset
// as a whole. The margin setters are defined out of line, while the position and frame setters are
// inline, store what they get without a range check and cause no redraw themselves. Copies made
// through this type carry only these attributes, not the rest of a derived object.
class TAttPad {
public:
    TAttPad();
    virtual ~TAttPad() = default;
    TAttPad(const TAttPad&) = default;
    TAttPad& operator=(const TAttPad&) = default;

    // Virtual here, so a derived class can extend what is copied into attpad.
    virtual void Copy(TAttPad& attpad) const;
    Float_t GetBottomMargin() const { return fBottomMargin; }
    Float_t GetLeftMargin() const { return fLeftMargin; }
    Float_t GetRightMargin() const { return fRightMargin; }
    Float_t GetTopMargin() const { return fTopMargin; }
    Float_t GetAfile() const { return fAfile; }
    Float_t GetXfile() const { return fXfile; }
    Float_t GetYfile() const { return fYfile; }
    Float_t GetAstat() const { return fAstat; }
    Float_t GetXstat() const { return fXstat; }
    Float_t GetYstat() const { return fYstat; }
    Color_t GetFrameFillColor() const { return fFrameFillColor; }
    Color_t GetFrameLineColor() const { return fFrameLineColor; }
    Style_t GetFrameFillStyle() const { return fFrameFillStyle; }
    Style_t GetFrameLineStyle() const { return fFrameLineStyle; }
    Width_t GetFrameLineWidth() const { return fFrameLineWidth; }
    Width_t GetFrameBorderSize() const { return fFrameBorderSize; }
    Int_t GetFrameBorderMode() const { return fFrameBorderMode; }
    virtual void ResetAttPad(Option_t* option = "");
    virtual void SetBottomMargin(Float_t bottommargin);
    virtual void SetLeftMargin(Float_t leftmargin);
    virtual void SetRightMargin(Float_t rightmargin);
    virtual void SetTopMargin(Float_t topmargin);
    // All four parameters are Float_t, so a wrong order compiles silently: it is left, right,
    // bottom, top. As fractions of the pad, left 0.1 and right 0.1 leave 0.8 of the width between
    // them.
    virtual void SetMargin(Float_t left, Float_t right, Float_t bottom, Float_t top);
    virtual void SetAfile(Float_t afile) { fAfile = afile; }
    virtual void SetXfile(Float_t xfile) { fXfile = xfile; }
    virtual void SetYfile(Float_t yfile) { fYfile = yfile; }
    virtual void SetAstat(Float_t astat) { fAstat = astat; }
    virtual void SetXstat(Float_t xstat) { fXstat = xstat; }
    virtual void SetYstat(Float_t ystat) { fYstat = ystat; }
    // The frame setters are not virtual, unlike those above: one redeclared in a derived class
    // only hides this one, and calls through a TAttPad reference still land here.
    void SetFrameFillColor(Color_t color = 1) { fFrameFillColor = color; }
    void SetFrameLineColor(Color_t color = 1) { fFrameLineColor = color; }
    void SetFrameFillStyle(Style_t styl = 0) { fFrameFillStyle = styl; }
    void SetFrameLineStyle(Style_t styl = 0) { fFrameLineStyle = styl; }
    void SetFrameLineWidth(Width_t width = 1) { fFrameLineWidth = width; }
    void SetFrameBorderSize(Width_t size = 1) { fFrameBorderSize = size; }
    void SetFrameBorderMode(Int_t mode = 1) { fFrameBorderMode = mode; }

protected:
    Float_t fLeftMargin;
    Float_t fRightMargin;
    Float_t fBottomMargin;
    Float_t fTopMargin;
    Float_t fXfile;
    Float_t fYfile;
    Float_t fAfile;
    Float_t fXstat;
    Float_t fYstat;
    Float_t fAstat;
    // Color_t, Style_t and Width_t are all short, so the compiler accepts a colour where a style
    // is meant, and an int such as 40000 is narrowed to -25536.
    Color_t fFrameFillColor;
    Color_t fFrameLineColor;
    Style_t fFrameFillStyle;
    Style_t fFrameLineStyle;
    Width_t fFrameLineWidth;
    Width_t fFrameBorderSize;
    Int_t fFrameBorderMode;
};

#endif // ROOTCOMPAT_TATTPAD_H
