// Painting a pad tree onto any cairo context: the same code serves PDF pages, PNG, SVG and
// EPS files and (through the window layer) the screen. Each primitive is painted by the
// painter of its type (histograms with their draw options, graphs, functions, lines, boxes,
// texts, legends, paves, poly-markers); sub-pads are painted in place.
#ifndef ROOTCOMPAT_PAINTING_PADPAINT_H
#define ROOTCOMPAT_PAINTING_PADPAINT_H

#include "Painting/Color.h"

#include <cairo.h>
#include <string>

class TPad;

namespace Painting {

// Paints `pad` and everything in it onto cr. The context's user units must be the canvas's
// pixels; the pad is painted at its place in its canvas (a canvas fills (0,0)-(ww,wh)).
void PaintPad(cairo_t* cr, TPad* pad);

// Paints `pad` as if it were a whole canvas: at (0,0), width x height pixels. Used to print a
// single pad of a canvas.
void PaintPadAlone(cairo_t* cr, TPad* pad, double width, double height);

// Sets the frame ranges of the pad and its sub-pads as painting would, without painting, so
// that user coordinates are known after Update() also in batch mode.
void LayoutPad(TPad* pad);

// The colour of a ROOT colour number (black when the table has no such colour).
Rgba ColorOf(int color);

// Writes the pad to `file` in the format of its extension (or of `format` when not empty:
// "pdf", "png", "svg", "eps", "ps"). Handles the "[" and "]" suffixes of multi-page PDF
// documents. Prints ROOT's Info lines on success and its Error lines on failure; returns
// whether the file was written.
bool PrintPad(TPad* pad, const std::string& file, const std::string& format);

// Closes every PDF document still open (also done at exit); returns how many were open.
int CloseOpenDocuments();

} // namespace Painting

#endif
