/*
 * Converts data maps of one to three axes into ROOT histograms, draws them and their differences
 * in pads, and makes noisy or plain-vector copies of them. Axis points first become bin edges,
 * then each visited cell is filled at its axis values with its content as the weight. Drawing goes
 * through the current pad, gPad, so a canvas or pad has to be selected first. The scale limits are
 * static and shared by the drawing methods: they must be set before a draw and stay in force for
 * later ones. A comparison page checks both maps first, then fills four pads that depend on this
 * order.
 */
#include "IsGISAXSTools.h"

#include "DrawHelper.h"
#include "Exceptions.h"
#include "MathFunctions.h"
#include "NDetector2d.h"

#include "TCanvas.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TH3D.h"
#include "TLine.h"
#include "TPolyMarker.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

// The scale limits outlive a single draw. A value counts only while its flag is true, so 0 can
// serve as a real limit; whoever wants the automatic range back has to clear the flag, as
// drawComparisonPads does for the maximum before its last pad.
double IsGISAXSTools::m_hist_min = 0;
double IsGISAXSTools::m_hist_max = 0;
bool IsGISAXSTools::m_has_min = false;
bool IsGISAXSTools::m_has_max = false;

namespace {

// References are bound without reading the strings. A copy made here, during static
// initialisation, could be taken before NDetector2d's own strings are constructed.
const std::string& phi_axis_name = NDetector2d::PHI_AXIS_NAME;
const std::string& alpha_axis_name = NDetector2d::ALPHA_AXIS_NAME;

//! The style settings every conversion leaves on ROOT's current style.
void setConversionStyle(TH1* hist, int ncontours)
{
    // The contour count belongs to this histogram, but the gStyle settings are global and affect
    // whatever is drawn afterwards. drawOutputDataInPad raises the count to 99 after the
    // conversion.
    hist->SetContour(ncontours);
    hist->SetStats(false);
    hist->GetYaxis()->SetTitleOffset(1.1);
    gStyle->SetPalette(1);
    gStyle->SetOptStat(0);
}

//! The number the scan titles show: as a standard stream writes a double by default.
std::string defaultFormat(double value)
{
    // A stream writes six significant digits by default, so 0.0034906585 becomes "0.00349066".
    std::ostringstream os;
    os << value;
    return os.str();
}

//! (left - right) / right cell by cell, with the map's guarded division; a new map.
std::unique_ptr<OutputData<double>> relativeDifference(const OutputData<double>& left,
                                                       const OutputData<double>& right)
{
    // Working on a clone leaves both input maps unchanged. A cell with 3 on the left and 2 on the
    // right gives (3 - 2) / 2 = 0.5.
    std::unique_ptr<OutputData<double>> difference(left.clone());
    *difference -= right;
    *difference /= right;
    return difference;
}

} // namespace

// Gives for each axis, in the map's order, its name, its number of points and one edge more than
// points, as ROOT expects for variable bins. The edges are placed around the points, so filling a
// histogram at a point's own value lands in that point's bin.
std::vector<IsGISAXSTools::AxisStructure>
IsGISAXSTools::getAxisStructures(const OutputData<double>& output)
{
    std::vector<AxisStructure> structures;
    for (size_t i_axis = 0; i_axis < output.getRank(); ++i_axis) {
        const IAxis* axis = output.getAxes()[i_axis];
        if (!axis)
            throw "IsGISAXSTools::getOutputDataTH123D() -> Error! Can't cast axis";
        AxisStructure structure;
        structure.nbins = axis->getSize();
        structure.name = axis->getName();
        if (structure.nbins == 0)
            throw Exceptions::LogicErrorException(
                "IsGISAXSTools::getOutputDataTH123D() -> Error! Axis with zero size.");
        if (structure.nbins == 1) {
            // A single point gets a bin reaching 5 percent of its magnitude to either side; a
            // point at 0 (or too small for such a bin to have a width) the bin from -0.05 to
            // 0.05 around it, so that the edges always increase.
            const double value = (*axis)[0];
            // A point at 2 has a half width of 0.1 and the edges 1.9 and 2.1. At 0 the half width
            // is 0, the edges would coincide, and the test below replaces it.
            double half = 0.05 * std::fabs(value);
            if (!(value - half < value + half))
                half = 0.05;
            structure.xbins.push_back(value - half);
            structure.xbins.push_back(value + half);
        } else {
            // Each lower edge lies half a step below its point, the step being the distance to the
            // previous point; the first point borrows the distance to the second. The last step is
            // used once more for the closing edge. Points 1, 2 and 4 have steps 1, 1 and 2 and
            // give the edges 0.5, 1.5, 3 and 5.
            double step = 0;
            for (size_t j = 0; j < structure.nbins; ++j) {
                step = (j == 0) ? (*axis)[1] - (*axis)[0] : (*axis)[j] - (*axis)[j - 1];
                structure.xbins.push_back((*axis)[j] - step / 2.);
            }
            structure.xbins.push_back((*axis)[structure.nbins - 1] + step / 2.);
        }
        structures.push_back(structure);
    }
    return structures;
}

// The caller owns the histogram. The map's first axis becomes x and its second y; a rank other
// than 2 throws a plain character string, which a handler for std::exception does not catch.
TH2D* IsGISAXSTools::getOutputDataTH2D(const OutputData<double>& output, const std::string& name)
{
    if (output.getRank() != 2)
        throw "IsGISAXSTools::getOutputDataTH2D() -> Warning! Expected number of dimensiobs is 2.";
    const std::vector<AxisStructure> axes = getAxisStructures(output);

    TH2D* hist = new TH2D(name.c_str(), name.c_str(), (int)axes[0].nbins, &axes[0].xbins[0],
                          (int)axes[1].nbins, &axes[1].xbins[0]);
    hist->GetXaxis()->SetTitle(axes[0].name.c_str());
    hist->GetYaxis()->SetTitle(axes[1].name.c_str());

    // A visited cell is filled once, so its value, passed as the weight, becomes the content of
    // its bin. Cells hidden by a mask are not visited and leave their bins at 0.
    for (OutputData<double>::const_iterator it = output.begin(); it != output.end(); ++it) {
        const double x = output.getValueOfAxis(axes[0].name, it.getIndex());
        const double y = output.getValueOfAxis(axes[1].name, it.getIndex());
        hist->Fill(x, y, *it);
    }
    setConversionStyle(hist, 50);
    return hist;
}

// Chooses the histogram type by the rank of the map. Above 3 it prints a warning and returns null,
// which the caller has to test; rank 0 throws. Otherwise the caller owns the new histogram.
TH1* IsGISAXSTools::getOutputDataTH123D(const OutputData<double>& output, const std::string& name)
{
    if (output.getRank() > 3) {
        std::cout << "IsGISAXSTools::getOutputDataTH123D() -> Warning! Expected number of "
                     "dimensions should be not more than 3"
                  << std::endl;
        return 0;
    }
    if (output.getRank() == 0)
        throw Exceptions::LogicErrorException(
            "IsGISAXSTools::getOutputDataTH123D() -> Error! Wrong number of dimensions.");
    const std::vector<AxisStructure> axes = getAxisStructures(output);

    TH1* hist = 0;
    if (axes.size() == 1) {
        hist = new TH1D(name.c_str(), name.c_str(), (int)axes[0].nbins, &axes[0].xbins[0]);
        hist->GetXaxis()->SetTitle(axes[0].name.c_str());
    } else if (axes.size() == 2) {
        hist = new TH2D(name.c_str(), name.c_str(), (int)axes[0].nbins, &axes[0].xbins[0],
                        (int)axes[1].nbins, &axes[1].xbins[0]);
        hist->GetXaxis()->SetTitle(axes[0].name.c_str());
        hist->GetYaxis()->SetTitle(axes[1].name.c_str());
    } else {
        hist = new TH3D(name.c_str(), name.c_str(), (int)axes[0].nbins, &axes[0].xbins[0],
                        (int)axes[1].nbins, &axes[1].xbins[0], (int)axes[2].nbins,
                        &axes[2].xbins[0]);
        hist->GetXaxis()->SetTitle(axes[0].name.c_str());
        hist->GetYaxis()->SetTitle(axes[1].name.c_str());
        hist->GetZaxis()->SetTitle(axes[2].name.c_str());
    }

    // One buffer with a slot per axis is reused for every cell; the coordinates are looked up by
    // axis name from the cell's linear index.
    std::vector<double> xyz(axes.size());
    for (OutputData<double>::const_iterator it = output.begin(); it != output.end(); ++it) {
        for (size_t i = 0; i < axes.size(); ++i)
            xyz[i] = output.getValueOfAxis(axes[i].name, it.getIndex());
        // Filling with more than one coordinate has to go through the derived types, since the
        // call on TH1 takes one coordinate and a weight. The casts hold because the same
        // axes.size() chose the type above.
        if (axes.size() == 1)
            hist->Fill(xyz[0], *it);
        else if (axes.size() == 2)
            static_cast<TH2D*>(hist)->Fill(xyz[0], xyz[1], *it);
        else
            static_cast<TH3D*>(hist)->Fill(xyz[0], xyz[1], xyz[2], *it);
    }
    setConversionStyle(hist, 50);
    return hist;
}

// Turns a scan, a two-dimensional map with a single point on one detector axis, into a histogram
// along the other axis, with the fixed angle in its title. The map is first converted to a
// temporary TH2D and then projected. The caller owns the returned copy.
TH1D* IsGISAXSTools::getOutputDataScanHist(const OutputData<double>& data, const std::string& name)
{
    if (data.getRank() != 2)
        throw Exceptions::LogicErrorException(
            "IsGISAXSTools::getOutputDataScanHist() -> Error! Number of dimensions should be 2");
    const IAxis* alpha_axis = data.getAxis(alpha_axis_name);
    const IAxis* phi_axis = data.getAxis(phi_axis_name);
    // Two axes with several points each form a real map, and a projection would add up different
    // angles; this is refused before any histogram is made.
    if (alpha_axis && alpha_axis->getSize() > 1 && phi_axis && phi_axis->getSize() > 1)
        throw Exceptions::LogicErrorException("IsGISAXSTools::getOutputDataScanHist() -> Info. "
                                              "Can't create 1D histogram from these axes");

    std::unique_ptr<TH2D> hist2(getOutputDataTH2D(data, name));
    std::unique_ptr<TH1D> projection;
    std::string title;
    // A fixed alpha is tested first, so a map with one point on both axes is projected onto x.
    // This projection assumes that phi is the map's first axis, as getOutputDataTH2D puts the
    // first axis on x.
    if (alpha_axis && alpha_axis->getSize() == 1) {
        // The bin range 0 to -1 means all bins to ROOT. As the summed axis has a single filled
        // bin, the sum is just the value of the scan at each point.
        projection.reset(hist2->ProjectionX("_px", 0, -1, ""));
        title = name + ", alpha_f=" + defaultFormat(alpha_axis->getMin());
    } else if (phi_axis && phi_axis->getSize() == 1) {
        projection.reset(hist2->ProjectionY("_py", 0, -1, ""));
        title = name + ", phi_f=" + defaultFormat(phi_axis->getMin());
    } else {
        throw Exceptions::LogicErrorException(
            "IsGISAXSTools::getOutputDataScanHist() -> Error! Unexpected place");
    }
    hist2.reset();
    if (!projection)
        throw Exceptions::LogicErrorException("IsGISAXSTools::getOutputDataScanHist() -> Error! "
                                              "Failed to make projection, existing name?");
    projection->SetTitle(title.c_str());
    // The projection belongs to the unique_ptr and is deleted on return, so the caller receives a
    // clone of it.
    return static_cast<TH1D*>(projection->Clone());
}

// Shows where a scan lies in a map drawn with phi on x and alpha on y: a horizontal line for a
// fixed alpha, a vertical one for a fixed phi. The line is not drawn here; the caller owns it and
// draws it into the pad of the map.
TLine* IsGISAXSTools::getOutputDataScanLine(const OutputData<double>& data)
{
    if (data.getRank() != 2)
        throw Exceptions::LogicErrorException(
            "IsGISAXSTools::getOutputDataScanLine() -> Error! Number of dimensions should be 2");
    const IAxis* alpha_axis = data.getAxis(alpha_axis_name);
    const IAxis* phi_axis = data.getAxis(phi_axis_name);
    // Both detector axes are read by name; a map that lacks one of them cannot be placed.
    if (!alpha_axis || !phi_axis)
        throw Exceptions::LogicErrorException(
            "IsGISAXSTools::getOutputDataScanLine() -> Error! Can't handle these axes.");
    TLine* line = 0;
    if (alpha_axis->getSize() == 1) {
        // The coordinates are x1, y1, x2, y2. With alpha fixed at 0.2 and phi from 0 to 2 the line
        // runs from (0, 0.2) to (2, 0.2).
        line = new TLine(phi_axis->getMin(), alpha_axis->getMin(), phi_axis->getMax(),
                         alpha_axis->getMin());
    } else if (phi_axis->getSize() == 1) {
        line = new TLine(phi_axis->getMin(), alpha_axis->getMin(), phi_axis->getMin(),
                         alpha_axis->getMax());
    } else {
        throw Exceptions::LogicErrorException(
            "IsGISAXSTools::getOutputDataScanLine() -> Error! Can't handle these axes.");
    }
    line->SetLineColor(632);
    line->SetLineStyle(1);
    line->SetLineWidth(2);
    return line;
}

// Draws into the current pad, which must exist. The limits in force when the call is made are
// applied to the histogram, so setMinimum and setMaximum have to come first. If the map has a
// mask, markers go on top of the histogram.
void IsGISAXSTools::drawOutputDataInPad(const OutputData<double>& output,
                                        const std::string& draw_options,
                                        const std::string& histo_title)
{
    if (!gPad)
        throw Exceptions::NullPointerException(
            "IsGISAXSTools::drawOutputDataInPad() -> Error! No canvas exists.");
    std::unique_ptr<TH1> hist(output.getRank() == 2 ? getOutputDataTH2D(output, "p_hist1D")
                                                    : getOutputDataTH123D(output, "p_hist1D"));
    // A map of rank above 3 has no histogram: nothing to draw after the converter's warning.
    if (!hist)
        return;
    // Has to follow the conversion, which sets 50 contour levels itself.
    hist->SetContour(99);
    gStyle->SetPalette(1);
    gStyle->SetOptStat(0);
    if (m_has_min)
        hist->SetMinimum(m_hist_min);
    if (m_has_max)
        hist->SetMaximum(m_hist_max);
    hist->SetTitle(histo_title.c_str());
    // DrawCopy gives the pad a histogram of its own. Drawing the original instead would leave the
    // pad with a deleted object as soon as the unique_ptr goes out of scope.
    hist->DrawCopy(draw_options.c_str());

    if (output.getMask()) {
        // One marker per cell the mask lets through, at the cell's values on the first two axes
        // (a one-dimensional map puts its markers on the line y = 0).
        TPolyMarker* markers = new TPolyMarker();
        // Rank 0 has already thrown in the converter, so the first axis exists here; the second
        // has to be checked.
        const IAxis* axis0 = output.getAxes()[0];
        const IAxis* axis1 = output.getRank() > 1 ? output.getAxes()[1] : 0;
        for (OutputData<double>::const_iterator it = output.begin(); it != output.end(); ++it) {
            const double x = (*axis0)[output.toCoordinate(it.getIndex(), 0)];
            const double y = axis1 ? (*axis1)[output.toCoordinate(it.getIndex(), 1)] : 0.;
            markers->SetNextPoint(x, y);
        }
        // Hands the markers over to the pad: with this bit set ROOT deletes them when the pad is
        // cleared, so nothing here deletes them.
        markers->SetBit(TObject::kCanDelete);
        markers->Draw("same");
    }
}

// The canvas stays open after the call, registered with ROOT, so the drawing remains visible.
// Making it current first is what gives drawOutputDataInPad its gPad.
void IsGISAXSTools::drawOutputData(const OutputData<double>& output, const std::string& canvas_name,
                                   const std::string& canvas_title,
                                   const std::string& draw_options, const std::string& histo_title)
{
    TCanvas* canvas = new TCanvas(canvas_name.c_str(), canvas_title.c_str(), 0, 0, 1024, 768);
    canvas->cd();
    drawOutputDataInPad(output, draw_options, histo_title);
}

void IsGISAXSTools::drawLogOutputData(const OutputData<double>& output,
                                      const std::string& canvas_name,
                                      const std::string& canvas_title,
                                      const std::string& draw_options,
                                      const std::string& histo_title)
{
    TCanvas* canvas = new TCanvas(canvas_name.c_str(), canvas_title.c_str(), 0, 0, 1024, 768);
    // A logarithmic scale needs a positive lower end. The limit is the shared one, so later draws
    // start at 1 too until somebody sets another.
    setMinimum(1);
    canvas->cd();
    // SetLogz acts on whichever pad is current, hence the cd() before it.
    gPad->SetLogz();
    drawOutputDataInPad(output, draw_options, histo_title);
}

void IsGISAXSTools::drawOutputDataRelativeDifference2D(const OutputData<double>& left,
                                                       const OutputData<double>& right,
                                                       const std::string& draw_options,
                                                       const std::string& histo_title)
{
    if (!gPad)
        throw Exceptions::NullPointerException(
            "IsGISAXSTools::drawOutputDataDifference2D -> Error! No canvas exists.");
    std::unique_ptr<OutputData<double>> difference = relativeDifference(left, right);
    // From here on the values are percent, so any limits set by the caller must be percent too: 3
    // against 2 is shown as 50.
    difference->scaleAll(100.0);
    drawOutputDataInPad(*difference, draw_options, histo_title);
}

void IsGISAXSTools::drawOutputDataChi2Difference2D(const OutputData<double>& left,
                                                   const OutputData<double>& right,
                                                   const std::string& draw_options,
                                                   const std::string& histo_title)
{
    if (!gPad)
        throw Exceptions::NullPointerException(
            "IsGISAXSTools::drawOutputDataDifference2D -> Error! No canvas exists.");
    // Each cell ends up with its share of the total squared difference. Differences of 1 and -2
    // become 1 and 4, their sum is 5, and the map shows 0.2 and 0.8. Working on a clone leaves the
    // input maps unchanged.
    std::unique_ptr<OutputData<double>> difference(left.clone());
    *difference -= right;
    *difference *= *difference; // element-wise square
    // Two equal maps have a sum of 0: the normalised values are then not numbers.
    const double sum = difference->totalSum();
    difference->scaleAll(1. / sum);
    drawOutputDataInPad(*difference, draw_options, histo_title);
}

// Counts the cells by the order of magnitude of their relative difference. The forty bins from -20
// to 20 are one decade wide: a relative difference of 0.05 has the logarithm -1.3 and falls into
// the bin from -2 to -1. The sign is lost through fabs, so only the size of a deviation shows.
void IsGISAXSTools::drawOutputDataDifference1D(const OutputData<double>& left,
                                               const OutputData<double>& right,
                                               const std::string& draw_options,
                                               const std::string& histo_title)
{
    if (!gPad)
        throw Exceptions::NullPointerException(
            "IsGISAXSTools::drawOutputDataDifference1D() -> Error! No canvas exists.");
    std::unique_ptr<OutputData<double>> relative = relativeDifference(left, right);

    const std::string title = histo_title.empty() ? std::string(gPad->GetTitle()) : histo_title;
    TH1D hist("difference", title.c_str(), 40, -20., 20.);
    hist.GetXaxis()->SetTitle("log10( (we-isgi)/isgi )");
    for (OutputData<double>::const_iterator it = relative->begin(); it != relative->end(); ++it) {
        const double value = *it;
        // An exact match lies below the range, in the underflow.
        hist.Fill(value == 0 ? -21. : std::log10(std::fabs(value)));
    }
    gPad->SetRightMargin(0.115);
    gPad->SetLeftMargin(0.115);
    hist.SetStats(true);
    // Six ones turn on the underflow and overflow counts as well, so the number of exact matches
    // can be read from the statistics box. The setting is global until the next conversion sets it
    // back to 0.
    gStyle->SetOptStat(111111);
    // The limits apply to the vertical axis, which here shows numbers of cells; limits left over
    // from a map would be on the wrong scale.
    if (m_has_min)
        hist.SetMinimum(m_hist_min);
    if (m_has_max)
        hist.SetMaximum(m_hist_max);
    hist.DrawCopy(draw_options.c_str());
}

void IsGISAXSTools::drawOutputDataDistribution1D(const OutputData<double>& output,
                                                 const std::string& draw_options,
                                                 const std::string& histo_title)
{
    if (!gPad)
        throw Exceptions::NullPointerException(
            "IsGISAXSTools::drawOutputDataDistribution1D() -> Error! No canvas exists.");
    const std::string title = histo_title.empty() ? std::string(gPad->GetTitle()) : histo_title;
    // A lower limit above the upper one lets the histogram take its range from its buffer.
    TH1::SetDefaultBufferSize(5000);
    // The constructor takes up the buffer size just set, so that call must stay ahead of it. The
    // histogram lives on the stack, and the pad keeps the copy made by DrawCopy.
    TH1D hist("h1_spect", title.c_str(), 200, 1., -1.);
    for (OutputData<double>::const_iterator it = output.begin(); it != output.end(); ++it)
        hist.Fill(*it);
    hist.DrawCopy(draw_options.c_str());
}

namespace {

//! Throws, naming the canvas and the first difference, unless the two maps lie on the same axes
//! (names, sizes and values) and hold numbers only.
void checkComparable(const OutputData<double>& data, const OutputData<double>& reference,
                     const std::string& name)
{
    // An empty stream means that no difference has been found so far. The loops test it before
    // going on, which keeps the message to the first problem and skips the value check once the
    // axes differ.
    std::ostringstream why;
    if (data.getRank() != reference.getRank()) {
        why << "the map has " << data.getRank() << " axes, the reference " << reference.getRank();
    } else {
        for (size_t k = 0; k < data.getRank() && why.str().empty(); ++k) {
            const IAxis& a = *data.getAxes()[k];
            const IAxis& b = *reference.getAxes()[k];
            if (a.getName() != b.getName()) {
                why << "axis " << k << " is '" << a.getName() << "' in the map but '"
                    << b.getName() << "' in the reference";
            } else if (a.getSize() != b.getSize()) {
                why << "axis '" << a.getName() << "' has " << a.getSize()
                    << " points in the map but " << b.getSize() << " in the reference";
            } else {
                for (size_t i = 0; i < a.getSize(); ++i) {
                    const double x = a[i], y = b[i];
                    // The tolerance is relative, so it suits small angles as well as large
                    // numbers: for points near 0.02 a distance of 2e-11 is allowed, and
                    // 0.0200000001 is refused. The floor keeps the scale above zero when both
                    // points are 0. Writing the test as a negated <= makes a NaN count as a
                    // difference.
                    const double scale = std::max({std::fabs(x), std::fabs(y), 1e-300});
                    if (!(std::fabs(x - y) <= 1e-9 * scale)) {
                        why << "point " << i << " of axis '" << a.getName() << "' is " << x
                            << " in the map but " << y << " in the reference";
                        break;
                    }
                }
            }
        }
    }
    for (const OutputData<double>* map : {&data, &reference}) {
        // Goes through the storage by index rather than by iterator, so cells hidden by a mask
        // must hold finite numbers too.
        for (size_t i = 0; why.str().empty() && i < map->getAllocatedSize(); ++i)
            if (!std::isfinite((*map)[i]))
                why << "value " << i << " of the " << (map == &data ? "map" : "reference")
                    << " is " << (*map)[i];
    }
    if (!why.str().empty())
        throw Exceptions::RuntimeErrorException(
            "IsGISAXSTools::drawOutputDataComparisonResults() -> Error! The comparison '" + name
            + "' is not drawn: " + why.str() + ".");
}

} // namespace

void IsGISAXSTools::drawOutputDataComparisonResults(const OutputData<double>& data,
                                                    const OutputData<double>& reference,
                                                    const std::string& name,
                                                    const std::string& title, double hmin,
                                                    double hmax, double hdiff)
{
    // Checked before the canvas is created, so a refused comparison adds no page.
    checkComparable(data, reference, name);
    TCanvas* canvas = DrawHelper::instance().createAndRegisterCanvas(name, title);
    // A failure while drawing leaves no half-drawn page in the report.
    try {
        drawComparisonPads(canvas, data, reference, hmin, hmax, hdiff);
    } catch (...) {
        DrawHelper::instance().deleteRegisteredCanvas(canvas);
        // Passes on the exception as it was thrown, whatever its type, including the plain
        // character strings of the converters.
        throw;
    }
}

// Fills a page of two by two pads: the map, the reference, their relative difference and the
// spectrum of the differences. The pads are drawn in this order because the shared limits carry
// over from one to the next. hdiff is in percent, and hmin has to be positive for the logarithmic
// scales. Afterwards the lower limit is 1 and no upper limit is set.
void IsGISAXSTools::drawComparisonPads(TCanvas* canvas, const OutputData<double>& data,
                                       const OutputData<double>& reference, double hmin,
                                       double hmax, double hdiff)
{
    canvas->Divide(2, 2, 0.01, 0.01, 0);

    // The two maps.
    canvas->cd(1);
    gPad->SetLogz();
    gPad->SetRightMargin(0.12);
    setMinimum(hmin);
    // Zero or a negative hmax leaves the upper limit as it stands.
    if (hmax > 0)
        setMaximum(hmax);
    drawOutputDataInPad(data, "CONT4 Z", "this");

    canvas->cd(2);
    gPad->SetLogz();
    gPad->SetRightMargin(0.12);
    // No limits are set for this pad: it takes those of the first, so equal colours mean equal
    // values in both maps.
    drawOutputDataInPad(reference, "CONT4 Z", "isgi");

    // Their relative difference in percent.
    canvas->cd(3);
    gPad->SetRightMargin(0.12);
    // A range symmetric about zero puts agreement in the middle of the palette. With hdiff = 1e-4
    // the ends are relative differences of -1e-6 and 1e-6.
    setMinimum(-hdiff);
    setMaximum(hdiff);
    drawOutputDataRelativeDifference2D(data, reference, "CONT4 Z", "2D Difference map");

    // The spectrum of the differences.
    canvas->cd(4);
    gPad->SetRightMargin(0.12);
    setMinimum(1);
    // The upper limit still holds hdiff, meant for percent, and would cut off a histogram of cell
    // counts. Clearing the flag lets ROOT choose the top of the axis.
    m_hist_max = 0;
    m_has_max = false;
    drawOutputDataDifference1D(data, reference, "", "Difference spectra");
}

// Adds normal noise whose width grows with the square root of the value, as for counts. With
// noise_factor 0.1 a value of 100 has a sigma of 1, and a random number of 1.5 gives 101.5. The
// exact values must not be negative, since their square root is NaN. The caller owns the new map.
OutputData<double>* IsGISAXSTools::createNoisyData(const OutputData<double>& exact_data,
                                                   double noise_factor)
{
    OutputData<double>* result = exact_data.clone();
    for (OutputData<double>::iterator it = result->begin(); it != result->end(); ++it) {
        const double value = *it;
        const double sigma = std::sqrt(value) * noise_factor;
        const double random = MathFunctions::GenerateStandardNormalRandom();
        double noisy = value + sigma * random;
        // Noise may not push a value below zero: 4 with factor 1 and a random number of -2.5 gives
        // 4 - 5 = -1 and is stored as 0.
        if (noisy < 0)
            noisy = 0;
        *it = noisy;
    }
    return result;
}

OutputData<double>* IsGISAXSTools::createDataWithGaussianNoise(const OutputData<double>& exact_data,
                                                               double sigma)
{
    OutputData<double>* result = exact_data.clone();
    for (OutputData<double>::iterator it = result->begin(); it != result->end(); ++it) {
        const double random = MathFunctions::GenerateStandardNormalRandom();
        *it = *it + sigma * random;
    }
    return result;
}

// Writes the map as three tables of equal shape, indexed first by axis 0 and then by axis 1: the
// values and the two coordinates of each cell. Earlier contents are replaced. A map of another
// rank returns without a message and leaves the vectors as they were.
void IsGISAXSTools::exportOutputDataInVectors2D(const OutputData<double>& input_data,
                                                std::vector<std::vector<double>>& v_data,
                                                std::vector<std::vector<double>>& v_axis0,
                                                std::vector<std::vector<double>>& v_axis1)
{
    if (input_data.getRank() != 2)
        return;
    const IAxis* axis0 = input_data.getAxes()[0];
    const IAxis* axis1 = input_data.getAxes()[1];
    const size_t n0 = axis0->getSize();
    const size_t n1 = axis1->getSize();

    // The zeros matter for a masked map: cells the iterator skips keep 0 in v_data, while their
    // coordinates are still filled in below.
    v_data.assign(n0, std::vector<double>(n1, 0.));
    v_axis0.assign(n0, std::vector<double>(n1, 0.));
    v_axis1.assign(n0, std::vector<double>(n1, 0.));

    for (OutputData<double>::const_iterator it = input_data.begin(); it != input_data.end();
         ++it) {
        // Splits the linear index into one position per axis, so the tables do not depend on how
        // the map orders its storage.
        const std::vector<int> coordinates = input_data.toCoordinates(it.getIndex());
        v_data[coordinates[0]][coordinates[1]] = *it;
    }
    // With points 1, 2 on axis 0 and 5, 6, 7 on axis 1, v_axis0 becomes {1, 1, 1}, {2, 2, 2} and
    // v_axis1 becomes {5, 6, 7} twice.
    for (size_t i0 = 0; i0 < n0; ++i0)
        for (size_t i1 = 0; i1 < n1; ++i1) {
            v_axis0[i0][i1] = (*axis0)[i0];
            v_axis1[i0][i1] = (*axis1)[i1];
        }
}
