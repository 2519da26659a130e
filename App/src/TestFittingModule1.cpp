// The test fitting1 (see TestFittingModule1.h).
#include "TestFittingModule1.h"

#include "ChiSquaredModule.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObserverFactory.h"
#include "FitSuiteObservers.h"
#include "FittingSamples.h"
#include "IsGISAXSTools.h"
#include "MinimizerFactory.h"
#include "MultiLayer.h"
#include "Simulation.h"

TestFittingModule1::TestFittingModule1()
    : mp_real_data(0), mp_simulation(0), mp_sample(0), mp_fitSuite(new FitSuite())
{
}

// Deleting null is harmless, so this also works if execute() was never called or threw before
// everything was created.
TestFittingModule1::~TestFittingModule1()
{
    // The fit suite too, with the minimizer and observers it holds.
    delete mp_fitSuite;
    delete mp_real_data;
    delete mp_simulation;
    delete mp_sample;
}

// Fits cylinder height and radius to noisy data simulated from known values. The order is fixed:
// the simulation needs the sample, and the data need the simulation. The fit suite is created
// once, in the constructor, and collects whatever is added to it, so this is meant to run once per
// object.
void TestFittingModule1::execute()
{
    initializeSample1();
    initializeSimulation();
    initializeRealData();

    ChiSquaredModule chi_module;
    mp_fitSuite->addSimulationAndRealData(*mp_simulation, *mp_real_data, chi_module);
    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));

    mp_fitSuite->addFitObserver(IObservable::observer_t(new FitSuiteObserverPrint(20)));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createDrawObserver(20));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createTreeObserver());

    mp_fitSuite->performFit();
}

// Creates the sample with the true values, height 5 and radius 5, and registers the fit parameters
// with other starting values. The fit has to find its way from 4 and 6 back to 5 and 5.
void TestFittingModule1::initializeSample1()
{
    delete mp_sample;
    mp_sample = 0;
    mp_sample = FittingSamples::createCylindersInAir(5.0, 5.0);

    if (!mp_fitSuite)
        throw Exceptions::NullPointerException(
            "TestFittingModule::initializeSample() -> Error! No FitSuite is defined");
    // The step is one percent of the starting value. The lower limit of 0.01 keeps the length
    // positive during the search.
    mp_fitSuite->addFitParameter("*height", 4.0, 0.04, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*radius", 6.0, 0.06, AttLimits::lowerLimited(0.01));
}

// Alternative to initializeSample1() with two particle shapes, replacing the same mp_sample. The
// starting values 12 and 2 lie much further from the true 5.
void TestFittingModule1::initializeSample2()
{
    delete mp_sample;
    mp_sample = 0;
    mp_sample = FittingSamples::createCylindersAndPrisms(5.0, 5.0, 5.0, 5.0, 0.2);

    if (!mp_fitSuite)
        throw Exceptions::NullPointerException(
            "TestFittingModule::initializeSample() -> Error! No FitSuite is defined");
    // The patterns name the form factor because both shapes have a height, which a plain "*height"
    // could not tell apart.
    mp_fitSuite->addFitParameter("*FormFactorCylinder/height", 12.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*FormFactorCylinder/radius", 2.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*FormFactorPrism3/half_side", 12.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*FormFactorPrism3/height", 2.0, 1.0, AttLimits::lowerLimited(0.01));
}

void TestFittingModule1::initializeSimulation()
{
    if (!mp_sample)
        throw Exceptions::NullPointerException("TestFittingModule1::initializeSimulation() -> No sample defined");
    delete mp_simulation;
    mp_simulation = 0;
    mp_simulation = new Simulation(m_program_options);
    mp_simulation->setSample(*mp_sample);
    // The angles are in radians: 0.0349 is 2 degrees, and 0.00349 in the beam setting is 0.2
    // degrees.
    mp_simulation->setDetectorParameters(100, 0.0, 0.03490658503988659, 100, 0.0, 0.03490658503988659, false);
    mp_simulation->setBeamParameters(0.1, -0.003490658503988659, 0.0);
    mp_simulation->setBeamIntensity(1e10);
}

void TestFittingModule1::initializeRealData()
{
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestFittingModule1::initializeRealData() -> Error! No simulation of sample defined ");
    // Must run while the sample still has its true values, since this output becomes the data to
    // fit.
    mp_simulation->runSimulation();
    mp_simulation->normalize();
    // Set together with normalize(): the data come from normalized output, and the flag tells the
    // suite so.
    mp_fitSuite->m_is_simulation_normalized = true;
    delete mp_real_data;
    mp_real_data = 0;
    mp_real_data = IsGISAXSTools::createNoisyData(*mp_simulation->getOutputData(), 0.1);
}
