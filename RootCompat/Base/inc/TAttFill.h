// Fill attributes (colour and style: 0 hollow, 1001 solid, 4000-4100 transparent) mixed into every
// object that fills areas.  A default constructed one takes the current style's fill attributes.
#ifndef ROOTCOMPAT_TATTFILL_H
#define ROOTCOMPAT_TATTFILL_H

#include "Rtypes.h"

class TAttFill {
public:
    TAttFill();
    TAttFill(Color_t fcolor, Style_t fstyle);
    virtual ~TAttFill() = default;
    TAttFill(const TAttFill&) = default;
    TAttFill& operator=(const TAttFill&) = default;

    void Copy(TAttFill& attfill) const;
    virtual Color_t GetFillColor() const { return fFillColor; }
    virtual Style_t GetFillStyle() const { return fFillStyle; }
    // Hollow (style 0) or fully transparent (4000).
    virtual Bool_t IsTransparent() const { return fFillStyle == 0 || fFillStyle == 4000; }
    virtual void ResetAttFill(Option_t* option = "");
    virtual void SetFillAttributes() {}
    virtual void SetFillColor(Color_t fcolor) { fFillColor = fcolor; }
    virtual void SetFillStyle(Style_t fstyle) { fFillStyle = fstyle; }

protected:
    Color_t fFillColor;
    Style_t fFillStyle;
};

#endif // ROOTCOMPAT_TATTFILL_H
