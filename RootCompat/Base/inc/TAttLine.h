// Line attributes (colour, style, width) mixed into every object that draws lines.  A default
// constructed one takes the current style's line attributes.
#ifndef ROOTCOMPAT_TATTLINE_H
#define ROOTCOMPAT_TATTLINE_H

#include "Rtypes.h"

class TAttLine {
public:
    TAttLine();
    TAttLine(Color_t lcolor, Style_t lstyle, Width_t lwidth);
    virtual ~TAttLine() = default;
    TAttLine(const TAttLine&) = default;
    TAttLine& operator=(const TAttLine&) = default;

    void Copy(TAttLine& attline) const;
    virtual Color_t GetLineColor() const { return fLineColor; }
    virtual Style_t GetLineStyle() const { return fLineStyle; }
    virtual Width_t GetLineWidth() const { return fLineWidth; }
    virtual void ResetAttLine(Option_t* option = "");
    virtual void SetLineAttributes() {}
    virtual void SetLineColor(Color_t lcolor) { fLineColor = lcolor; }
    virtual void SetLineStyle(Style_t lstyle) { fLineStyle = lstyle; }
    virtual void SetLineWidth(Width_t lwidth) { fLineWidth = lwidth; }

protected:
    Color_t fLineColor;
    Style_t fLineStyle;
    Width_t fLineWidth;
};

#endif // ROOTCOMPAT_TATTLINE_H
