#include "IsGISAXSFitDrawing.h"

#include "TH1D.h"
#include "TLegend.h"

#include <vector>

namespace {

//! At exit the legends go first; each deleted object takes itself out of the pads and legend
//! entries that still show it.
class KeptForTheRun
{
public:
    ~KeptForTheRun()
    {
        for (TLegend* legend : m_legends)
            delete legend;
        for (TH1D* hist : m_hists)
            delete hist;
    }
    static KeptForTheRun& instance()
    {
        static KeptForTheRun kept;
        return kept;
    }
    std::vector<TH1D*> m_hists;
    std::vector<TLegend*> m_legends;
};

} // namespace

TH1D* IsGISAXSFitDrawing::keep(TH1D* hist)
{
    KeptForTheRun::instance().m_hists.push_back(hist);
    return hist;
}

TLegend* IsGISAXSFitDrawing::legend()
{
    TLegend* legend = new TLegend(0.5, 0.6, 0.85, 0.85, "", "brNDC");
    legend->SetBorderSize(1);
    legend->SetFillStyle(0);
    KeptForTheRun::instance().m_legends.push_back(legend);
    return legend;
}
