// The test fitting3 (see TestFittingModule3.h).
#include "TestFittingModule3.h"

#include "ChiSquaredModule.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObserverFactory.h"
#include "FitSuiteObservers.h"
#include "FittingSamples.h"
#include "IsGISAXSTools.h"
#include "MinimizerFactory.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "OutputDataFunctions.h"
#include "Simulation.h"

#include "TCanvas.h"
#include "TH1.h"
#include "TH1D.h"
#include "TLine.h"
#include "TVirtualPad.h"

#include <memory>

TestFittingModule3::TestFittingModule3()
    : mp_simulation(0), mp_sample(0), mp_fitSuite(new FitSuite()), mp_real_data(0)
{
}

// The simulation is deleted before the sample it was set up with.
TestFittingModule3::~TestFittingModule3()
{
    delete mp_fitSuite;
    delete mp_simulation;
    delete mp_sample;
    delete mp_real_data;
}

// Fits four lengths to two one-dimensional scans of the same noisy map instead of to the whole
// map. The three initialize calls must keep their order, since each uses what the one before it
// made, and the last one fills m_data_scans for the loop below.
void TestFittingModule3::execute()
{
    initializeSample();
    initializeSimulation();
    initializeRealData();

    // All four lengths start at 4 against a true 5, with a step of one percent.
    mp_fitSuite->addFitParameter("*FormFactorCylinder/height", 4.0, 0.04, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*FormFactorCylinder/radius", 4.0, 0.04, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*FormFactorPrism3/half_side", 4.0, 0.04, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*FormFactorPrism3/height", 4.0, 0.04, AttLimits::lowerLimited(0.01));

    for (const OutputData<double>* scan : m_data_scans) {
        ChiSquaredModule chi_module;
        // Each scan is paired with the same simulation, so a single set of parameters has to
        // describe both. The chi-squared module is a local of the loop body and is gone before
        // performFit() starts.
        mp_fitSuite->addSimulationAndRealData(*mp_simulation, *scan, chi_module);
    }

    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    mp_fitSuite->addFitObserver(IObservable::observer_t(new FitSuiteObserverPrint(20)));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createDrawObserver(20));

    mp_fitSuite->performFit();
}

void TestFittingModule3::initializeSample()
{
    delete mp_sample;
    mp_sample = 0;
    mp_sample = FittingSamples::createCylindersAndPrisms(5.0, 5.0, 5.0, 5.0, 0.2);
}

void TestFittingModule3::initializeSimulation()
{
    // Checked here because the sample is dereferenced below.
    if (!mp_sample)
        throw Exceptions::NullPointerException("TestFittingModule3::initializeSimulation() -> No sample defined");
    delete mp_simulation;
    mp_simulation = 0;
    mp_simulation = new Simulation(m_program_options);
    mp_simulation->setSample(*mp_sample);
    mp_simulation->setDetectorParameters(100, 0.0, 0.03490658503988659, 100, 0.0, 0.03490658503988659, false);
    mp_simulation->setBeamParameters(0.1, -0.003490658503988659, 0.0);
    mp_simulation->setBeamIntensity(1e10);
}

// Simulates with the true values, adds noise, cuts the two scans out of the map and draws
// everything.
void TestFittingModule3::initializeRealData()
{
    if (!mp_simulation || !mp_sample)
        throw Exceptions::NullPointerException(
            "TestFittingModule3::initializeRealData() -> Error! No simulation of sample defined ");
    mp_simulation->runSimulation();
    delete mp_real_data;
    mp_real_data = 0;
    // The simulation output is used without normalize(), and accordingly the suite's normalization
    // flag is not touched in this class.
    mp_real_data = IsGISAXSTools::createNoisyData(*mp_simulation->getOutputData(), 0.1);

    // Empties the list so that a repeated call does not leave scans of an earlier map in the fit.
    m_data_scans.clear();
    // Equal lower and upper bounds reduce the range to a single line: this scan holds alpha at
    // 0.012 radians and the next one holds phi at 0.011.
    m_data_scans.push_back(
        OutputDataFunctions::selectRangeOnOneAxis(*mp_real_data, NDetector2d::ALPHA_AXIS_NAME, 0.012, 0.012));
    m_data_scans.push_back(
        OutputDataFunctions::selectRangeOnOneAxis(*mp_real_data, NDetector2d::PHI_AXIS_NAME, 0.011, 0.011));

    TCanvas* canvas = new TCanvas("c1", "c1", 1024, 768);
    canvas->Divide(2, 2, 0.01, 0.01, 0);
    canvas->cd(1);
    gPad->SetLogz();
    TH1* hist = IsGISAXSTools::getOutputDataTH123D(*mp_real_data, "real_data");
    hist->SetBit(TObject::kCanDelete); // the canvas deletes it
    hist->Draw("COLZ");
    // Must come while pad 1 is still current, so that the lines marking the scans land on the map.
    for (const OutputData<double>* scan : m_data_scans) {
        std::unique_ptr<TLine> line(IsGISAXSTools::getOutputDataScanLine(*scan));
        // The clone stays on the pad, while the original line is freed at the end of the
        // iteration.
        line->DrawClone("");
    }
    for (size_t i = 0; i < m_data_scans.size(); ++i) {
        // Pad 1 holds the map, so scan 0 goes to pad 2 and scan 1 to pad 3. The 2 by 2 grid has
        // room for one more scan.
        canvas->cd(int(2 + i));
        std::unique_ptr<TH1D> scan_hist(IsGISAXSTools::getOutputDataScanHist(*m_data_scans[i], "scan_hist"));
        // Drawing a copy lets scan_hist be freed before the next pass creates another histogram of
        // the same name.
        scan_hist->DrawCopy("");
    }
    canvas->Update();
}
