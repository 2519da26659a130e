// What the canvases of the IsGISAXS fit examples share: their histograms and legends stay alive
// for the rest of the run, since the legend entries refer to the histograms and the pads show
// the legends.
#ifndef ISGISAXSFITDRAWING_H
#define ISGISAXSFITDRAWING_H

class TH1D;
class TLegend;

namespace IsGISAXSFitDrawing {

//! Keeps the histogram until the program ends, when it is deleted (after the legends); returns it.
TH1D* keep(TH1D* hist);

//! A new legend from (0.5, 0.6) to (0.85, 0.85) in the pad's fractions, without header, with a
//! border of 1 and hollow, kept until the program ends.
TLegend* legend();

} // namespace IsGISAXSFitDrawing

#endif // ISGISAXSFITDRAWING_H
