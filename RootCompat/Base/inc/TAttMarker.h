// Marker attributes (colour, style with ROOT's marker codes, size) mixed into every object that
// draws markers.  A default constructed one takes the current style's marker attributes.
#ifndef ROOTCOMPAT_TATTMARKER_H
#define ROOTCOMPAT_TATTMARKER_H

#include "Rtypes.h"

class TAttMarker {
public:
    TAttMarker();
    TAttMarker(Color_t color, Style_t style, Size_t msize);
    virtual ~TAttMarker() = default;
    TAttMarker(const TAttMarker&) = default;
    TAttMarker& operator=(const TAttMarker&) = default;

    void Copy(TAttMarker& attmarker) const;
    virtual Color_t GetMarkerColor() const { return fMarkerColor; }
    virtual Style_t GetMarkerStyle() const { return fMarkerStyle; }
    virtual Size_t GetMarkerSize() const { return fMarkerSize; }
    virtual void ResetAttMarker(Option_t* toption = "");
    virtual void SetMarkerAttributes() {}
    virtual void SetMarkerColor(Color_t tcolor = 1) { fMarkerColor = tcolor; }
    virtual void SetMarkerStyle(Style_t mstyle = 1) { fMarkerStyle = mstyle; }
    virtual void SetMarkerSize(Size_t msize = 1) { fMarkerSize = msize; }

protected:
    Color_t fMarkerColor;
    Style_t fMarkerStyle;
    Size_t fMarkerSize;
};

#endif // ROOTCOMPAT_TATTMARKER_H
