// The print and draw observers of a running fit.
#include "FitSuiteObservers.h"

#include "Exceptions.h"
#include "FitSuite.h"
#include "IsGISAXSTools.h"
#include "NDetector2d.h"

#include "TCanvas.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TPaveText.h"

#include <cassert>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// The cast gives null both for a null subject and for one that is not a FitSuite, so both end in
// the same exception, with the observer's class name in front of the message.
FitSuite* castSubject(IObservable* subject, const std::string& observer)
{
    FitSuite* fitSuite = dynamic_cast<FitSuite*>(subject);
    if (!fitSuite)
        throw Exceptions::NullPointerException(observer + "::update() -> Error! Can't cast FitSuite");
    return fitSuite;
}

// Runs in the constructors' initializer lists, so a bad interval throws before the observer
// exists. isDue() relies on this: 0 would be a division by zero there, and a negative n would
// become a huge unsigned divisor.
int checkedInterval(int n, const std::string& observer)
{
    if (n <= 0) {
        std::ostringstream os;
        os << observer << "::" << observer << "() -> Error! The call interval must be 1 or more, not " << n;
        throw Exceptions::LogicErrorException(os.str());
    }
    return n;
}

// Call 0 is due whatever the interval. With an interval of 5, calls 0, 5 and 10 are due, while 7
// leaves a remainder of 2 and is skipped.
bool isDue(size_t ncall, int interval)
{
    return ncall % static_cast<size_t>(interval) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// FitSuiteObserverPrint

FitSuiteObserverPrint::FitSuiteObserverPrint(int n)
    : m_call_interval(checkedInterval(n, "FitSuiteObserverPrint")), m_last_clock(clock())
{
    gettimeofday(&m_last_wall_time, 0);
}

// The final iteration is tested before the interval, so the results are printed even if the last
// call number is not a multiple of it. A call that is not due returns without touching the stored
// times.
void FitSuiteObserverPrint::update(IObservable* subject)
{
    FitSuite* fitSuite = castSubject(subject, "FitSuiteObserverPrint");

    if (fitSuite->isFinalIteration()) {
        std::cout << std::endl;
        std::cout << "FitSuiteObserverPrint::update() -> Info. Printing results" << std::endl;
        fitSuite->printResults();
        return;
    }
    const size_t ncall = fitSuite->getNCalls();
    if (!isDue(ncall, m_call_interval))
        return;

    const IMinimizer* minimizer = fitSuite->getFitMinimizer();
    std::cout << "FitSuiteObserverPrint::update() -> Info."
              << " NumberOfVariables:" << (minimizer ? minimizer->getNumberOfVariables() : 0)
              << " NCall:" << ncall << " NStrategy:" << fitSuite->getStrategyIndex() << " Chi2:" << std::scientific
              << std::setprecision(8) << fitSuite->getCurrentChi2() << std::endl;

    struct timeval wall_now;
    gettimeofday(&wall_now, 0);
    const clock_t clock_now = clock();
    const double cpu_seconds = double(clock_now - m_last_clock) / CLOCKS_PER_SEC;
    // The microsecond difference may be negative and still add up correctly: from 10.9 s to 12.1 s
    // gives 2 - 0.8 = 1.2 s.
    const double wall_seconds = double(wall_now.tv_sec - m_last_wall_time.tv_sec) +
                                double(wall_now.tv_usec - m_last_wall_time.tv_usec) / 1000000.0;
    // Format flags stay set on std::cout, so std::fixed is needed to undo the std::scientific of
    // the chi2 output above.
    std::cout << "Time spend since last call, cpu:" << std::fixed << std::setprecision(2) << cpu_seconds << " "
              << "sec, wall time " << wall_seconds << "sec" << std::endl;
    // The times move on only here, so the next output covers the span since the last printed call,
    // skipped calls included; the first one counts from construction.
    m_last_clock = clock_now;
    m_last_wall_time = wall_now;

    fitSuite->getFitSuiteParameters()->printParameters();
}

// ---------------------------------------------------------------------------------------------
// FitSuiteObserverDraw

FitSuiteObserverDraw::FitSuiteObserverDraw(int n, const std::string& canvas_name)
    : m_call_interval(checkedInterval(n, "FitSuiteObserverDraw")), m_base_name(canvas_name), m_status_text(0),
      m_status_canvas(0)
{
}

TCanvas* FitSuiteObserverDraw::makeCanvas(const std::string& name)
{
    TCanvas* canvas = new TCanvas(name.c_str(), name.c_str(), 800, 600);
    canvas->Divide(2, 2, 0.01, 0.01, 0);
    return canvas;
}

// On a due call this creates the canvases still lacking, redraws four maps for each fit object and
// then rewrites the status text. The final iteration draws nothing, so the canvases keep showing
// the last due call.
void FitSuiteObserverDraw::update(IObservable* subject)
{
    FitSuite* fitSuite = castSubject(subject, "FitSuiteObserverDraw");
    if (fitSuite->isFinalIteration())
        return;
    const size_t ncall = fitSuite->getNCalls();
    if (!isDue(ncall, m_call_interval))
        return;

    FitSuiteKit* kit = fitSuite->getFitSuiteKit();
    if (!m_status_canvas)
        m_status_canvas = makeCanvas(m_base_name + "_stat");
    // One map canvas per fit object, those added after the first drawing included.
    while (m_map_canvases.size() < kit->size()) {
        std::ostringstream name;
        name << m_base_name << "_data_" << m_map_canvases.size() << std::endl;
        m_map_canvases.push_back(makeCanvas(name.str()));
    }

    for (size_t i_fit_object = 0; i_fit_object < kit->size(); ++i_fit_object) {
        FitSuiteObject* fitObject = kit->getFitSuiteObject(i_fit_object);
        assert(fitObject);
        const IChiSquaredModule* chi2Module = fitObject->getChiSquaredModule();
        // The chi2 module must already hold both data sets, because they are dereferenced for the
        // clones below.
        assert(chi2Module);
        assert(chi2Module->getRealData());
        assert(chi2Module->getSimulationData());

        const char* titles[4] = {"RealData", "SimulatedData", "RelativeDifference", "Chi2Map"};
        // The four maps are owned here and freed at the end of each pass; the histograms are built
        // from them before that.
        std::unique_ptr<OutputData<double>> maps[4];
        maps[0].reset(chi2Module->getRealData()->clone());
        maps[1].reset(chi2Module->getSimulationData()->clone());
        maps[2].reset(getRelativeDifferenceMap(*chi2Module->getSimulationData(), *fitObject->getRealData()));
        maps[3].reset(chi2Module->createChi2TermMap());

        TCanvas* canvas = m_map_canvases[i_fit_object];
        for (int i_map = 0; i_map < 4; ++i_map) {
            const OutputData<double>& map = *maps[i_map];
            const IAxis* alpha = map.getAxis(NDetector2d::ALPHA_AXIS_NAME);
            const IAxis* phi = map.getAxis(NDetector2d::PHI_AXIS_NAME);
            if (!alpha || !phi)
                throw Exceptions::LogicErrorException("FitSuiteObserverDraw::update() -> Error! Can't handle axis");
            // Sub-pads count from 1, as cd(0) would select the whole canvas.
            TVirtualPad* pad = canvas->cd(i_map + 1);
            pad->SetLogz();
            pad->SetLeftMargin(0.12);
            pad->SetRightMargin(0.12);
            // A colour map needs more than one bin on both axes; a scan with a single alpha or phi
            // value is drawn as a one-dimensional histogram instead.
            if (alpha->getSize() > 1 && phi->getSize() > 1) {
                // DrawCopy leaves a copy in the pad, so the histogram itself can be freed at the
                // end of this block.
                std::unique_ptr<TH2D> hist(IsGISAXSTools::getOutputDataTH2D(map, titles[i_map]));
                hist->DrawCopy("COLZ");
            } else {
                std::unique_ptr<TH1D> hist(IsGISAXSTools::getOutputDataScanHist(map, titles[i_map]));
                hist->DrawCopy("");
            }
        }
        canvas->Update();
    }

    m_status_canvas->cd(1);
    // The previous text is deleted first, which also takes it out of the pad, so texts of
    // successive calls do not pile up. On the first drawing the pointer is null and the delete
    // does nothing.
    delete m_status_text;
    m_status_text = new TPaveText(0.05, 0.1, 0.95, 0.8, "br");
    m_status_text->SetTextAlign(11);
    std::ostringstream iteration;
    iteration << "Iteration " << ncall << " strategy " << fitSuite->getStrategyIndex();
    m_status_text->AddText(iteration.str().c_str());
    std::ostringstream chi2;
    chi2 << "chi2 " << fitSuite->getCurrentChi2() << std::endl;
    m_status_text->AddText(chi2.str().c_str());
    const FitSuiteParameters* parameters = fitSuite->getFitSuiteParameters();
    for (FitSuiteParameters::const_iterator it = parameters->begin(); it != parameters->end(); ++it) {
        std::ostringstream line;
        line << (*it)->getName() << " " << (*it)->getValue();
        if ((*it)->isFixed())
            line << " (F)";
        m_status_text->AddText(line.str().c_str());
    }
    m_status_text->Draw("");
    for (TCanvas* canvas : m_map_canvases)
        canvas->Update();
    m_status_canvas->Update();
}

// Returns a new map of |b - a| / b with the shape of a, which the caller must delete. update()
// passes the simulation as a and the real data as b, so the difference is relative to the measured
// value: 8 against 10 gives 0.2, and so does 12 against 10, since the sign is dropped.
OutputData<double>* FitSuiteObserverDraw::getRelativeDifferenceMap(const OutputData<double>& a,
                                                                   const OutputData<double>& b)
{
    std::unique_ptr<OutputData<double>> result(a.clone());
    // Zeroed because the clone starts with the values of a, which would otherwise remain in cells
    // the loop does not reach.
    result->setAll(0.0);
    OutputData<double>::const_iterator it_a = a.begin();
    OutputData<double>::const_iterator it_b = b.begin();
    OutputData<double>::iterator it_result = result->begin();
    // Cells are paired by position, not by axis value, and the walk ends with the shorter map.
    while (it_a != a.end() && it_b != b.end() && it_result != result->end()) {
        // Where vb is zero or negative the ratio is not formed and the cell is set to 0, which
        // looks the same as perfect agreement.
        const double va = *it_a;
        const double vb = *it_b;
        *it_result = vb > 0 ? std::fabs(vb - va) / vb : 0.0;
        ++it_a;
        ++it_b;
        ++it_result;
    }
    // Until this point the unique_ptr frees the map if something throws; from here on it belongs
    // to the caller.
    return result.release();
}
