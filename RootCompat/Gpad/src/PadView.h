// Internal to the pad painters: where a pad lies on the context, its coordinate maps, the
// attribute helpers shared by all painters, and the painters of each primitive type.
#ifndef ROOTCOMPAT_GPAD_PADVIEW_H
#define ROOTCOMPAT_GPAD_PADVIEW_H

#include "Painting/Axis.h"
#include "Painting/Color.h"
#include "Painting/Palette.h"
#include "Painting/Text.h"

#include "TPad.h"

#include <cairo.h>
#include <string>

class TAttFill;
class TAttLine;
class TAttMarker;
class TAttText;
class TAxis;
class TBox;
class TF1;
class TGraph;
class TH1;
class TLegend;
class TLine;
class TPave;
class TPolyMarker;
class TText;

namespace Painting {

// A pad as painted: its device rectangle (canvas pixels, top-left origin) and its ranges.
struct PadView {
    cairo_t* cr = nullptr;
    TPad* pad = nullptr;
    double x = 0, y = 0, w = 1, h = 1;

    // Axis units (log10 on log axes) to device coordinates.
    double X(double ux) const { return x + (ux - pad->GetX1()) / (pad->GetX2() - pad->GetX1()) * w; }
    double Y(double uy) const { return y + h - (uy - pad->GetY1()) / (pad->GetY2() - pad->GetY1()) * h; }
    // Values (what the user passes) to device coordinates.
    double XV(double v) const { return X(pad->XtoPad(v)); }
    double YV(double v) const { return Y(pad->YtoPad(v)); }
    // Normalised pad coordinates to device coordinates.
    double NX(double u) const { return x + u * w; }
    double NY(double v) const { return y + (1.0 - v) * h; }
    double MinSide() const { return w < h ? w : h; }

    double FX1() const { return X(pad->GetUxmin()); }
    double FX2() const { return X(pad->GetUxmax()); }
    double FYTop() const { return Y(pad->GetUymax()); }
    double FYBottom() const { return Y(pad->GetUymin()); }
    AxisMap XMap() const;
    AxisMap YMap() const;
};

// ---- attributes
Rgba ColorOf(int color);
Rgba FillRgba(const TAttFill& fill);
// Sets the line attributes on the context; false when the line is not drawn (width 0).
bool ApplyLine(cairo_t* cr, const TAttLine& line);
// Sets the fill colour; false for a hollow fill (style 0).
bool ApplyFill(cairo_t* cr, const TAttFill& fill);
// A text size in device units for a ROOT size and font (precision 3: pixels; else pad fraction).
double TextPixels(const PadView& view, double size, int font);
TextStyle TextStyleOf(const PadView& view, const TAttText& text);
// The palette of gStyle as colours.
std::vector<Rgba> CurrentPalette();

void ClipToPad(const PadView& view);
void ClipToFrame(const PadView& view);

// ---- option strings
// Upper-cases the option; Take removes a token and reports whether it was there.
std::string UpperOption(const std::string& option);
bool Take(std::string& option, const std::string& token);

// ---- frames and their decorations
void PaintFrameBox(const PadView& view);
// The x and y axes of the frame (ticks also on the opposite sides where the pad asks for them).
void PaintFrameAxes(const PadView& view, const TAxis* xaxis, const TAxis* yaxis, bool no_ticks_outside = false);
void PaintGrid(const PadView& view, const TAxis* xaxis, const TAxis* yaxis);
// The title box of a histogram or graph, from the style's title settings.
void PaintTitle(const PadView& view, const std::string& title);
// The colour bar with its axis in the right margin.
void PaintPalette(const PadView& view, const ColorScale& scale, const TAxis* zaxis);
// A pave's box with its border and shadow; sets the device corners.
void PaintPaveBox(const PadView& view, const TPave& pave, double& x1, double& y1, double& x2, double& y2);

// ---- primitives
// The frame a primitive drawn with this option asks for (values, not logs); false when it
// draws on the existing frame.
bool FrameOf(TObject* obj, const std::string& option, const TPad* pad, double& xmin, double& ymin,
             double& xmax, double& ymax);
void PaintPrimitive(const PadView& view, TObject* obj, const std::string& option);

void PaintHistogram(const PadView& view, TH1* h, const std::string& option);
bool HistogramFrame(TH1* h, const std::string& option, const TPad* pad, double& xmin, double& ymin,
                    double& xmax, double& ymax);
void PaintGraph(const PadView& view, TGraph* g, const std::string& option);
bool GraphFrame(TGraph* g, const std::string& option, const TPad* pad, double& xmin, double& ymin,
                double& xmax, double& ymax);
void PaintFunction(const PadView& view, TF1* f, const std::string& option);
bool FunctionFrame(TF1* f, const std::string& option, const TPad* pad, double& xmin, double& ymin,
                   double& xmax, double& ymax);
void PaintLinePrimitive(const PadView& view, TLine* line);
void PaintBoxPrimitive(const PadView& view, TBox* box);
void PaintTextPrimitive(const PadView& view, TText* text);
void PaintPave(const PadView& view, TPave* pave);
void PaintLegend(const PadView& view, TLegend* legend);
void PaintPolyMarker(const PadView& view, TPolyMarker* pm);

} // namespace Painting

#endif
