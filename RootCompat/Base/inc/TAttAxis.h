// Axis attributes: divisions, colours, label and title fonts, sizes and offsets, tick length.
// A default constructed one holds ROOT's defaults; ResetAttAxis("x"/"y"/"z") takes the current
// style's settings for that axis.
#ifndef ROOTCOMPAT_TATTAXIS_H
#define ROOTCOMPAT_TATTAXIS_H

#include "Rtypes.h"

// Keeps the look of one axis as plain numbers behind virtual getters and setters, so a derived
// class can intercept each access. The inline setters store their argument unchecked and trigger
// nothing else. Whole sets move by copy construction, assignment or Copy, while ResetAttAxis
// refills them from the style.
class TAttAxis {
public:
    TAttAxis();
    virtual ~TAttAxis() = default;
    TAttAxis(const TAttAxis&) = default;
    TAttAxis& operator=(const TAttAxis&) = default;

    // The argument is the destination: a.Copy(b) changes b, the reverse direction of a = b.
    void Copy(TAttAxis& attaxis) const;
    virtual Int_t GetNdivisions() const { return fNdivisions; }
    virtual Color_t GetAxisColor() const { return fAxisColor; }
    virtual Color_t GetLabelColor() const { return fLabelColor; }
    virtual Style_t GetLabelFont() const { return fLabelFont; }
    virtual Float_t GetLabelOffset() const { return fLabelOffset; }
    virtual Float_t GetLabelSize() const { return fLabelSize; }
    virtual Float_t GetTitleOffset() const { return fTitleOffset; }
    virtual Float_t GetTitleSize() const { return fTitleSize; }
    virtual Float_t GetTickLength() const { return fTickLength; }
    virtual Color_t GetTitleColor() const { return fTitleColor; }
    virtual Style_t GetTitleFont() const { return fTitleFont; }
    virtual void ResetAttAxis(Option_t* option = "");
    virtual void SetNdivisions(Int_t n = 510, Bool_t optim = kTRUE);
    // Called with no argument, a setter stores the default written here, not the current style's
    // value. Defaults of virtual functions follow the static type at the call, so an override with
    // another default behaves differently through a base reference.
    virtual void SetAxisColor(Color_t color = 1) { fAxisColor = color; }
    virtual void SetLabelColor(Color_t color = 1) { fLabelColor = color; }
    virtual void SetLabelFont(Style_t font = 62) { fLabelFont = font; }
    virtual void SetLabelOffset(Float_t offset = 0.005) { fLabelOffset = offset; }
    virtual void SetLabelSize(Float_t size = 0.04) { fLabelSize = size; }
    virtual void SetTickLength(Float_t length = 0.03) { fTickLength = length; }
    virtual void SetTitleOffset(Float_t offset = 1) { fTitleOffset = offset; }
    virtual void SetTitleSize(Float_t size = 0.04) { fTitleSize = size; }
    virtual void SetTitleColor(Color_t color = 1) { fTitleColor = color; }
    virtual void SetTitleFont(Style_t font = 62) { fTitleFont = font; }

protected:
    // No field has an initialiser here, so a field added to this list also needs a value in the
    // constructor.
    Int_t fNdivisions;
    Color_t fAxisColor;
    Color_t fLabelColor;
    Style_t fLabelFont;
    Float_t fLabelOffset;
    Float_t fLabelSize;
    Float_t fTickLength;
    Float_t fTitleOffset;
    Float_t fTitleSize;
    Color_t fTitleColor;
    Style_t fTitleFont;
};

#endif // ROOTCOMPAT_TATTAXIS_H
