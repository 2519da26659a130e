/*
 * Fits the cylinder sample of TestIsGISAXS5 to scans read from a file, using simulated annealing.
 * execute builds the simulation around a TestIsGISAXS5::SampleBuilder, then run_isgisaxs_fit pairs
 * that simulation with each scan in a fit suite and runs the fit. The builder's parameter pool
 * links the two steps, because the fit reaches the sample through the names registered there.
 * TestIsGISAXS5::drawFitResults draws the outcome.
 */
#include "TestIsGISAXS13.h"

#include "AttLimits.h"
#include "ChiSquaredModule.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObservers.h"
#include "IOutputDataNormalizer.h"
#include "ISquaredFunction.h"
#include "IsGISAXSData.h"
#include "MinimizerFactory.h"
#include "Simulation.h"
#include "Utils.h"

TestIsGISAXS13::TestIsGISAXS13()
    : IFunctionalTest("TestIsGISAXS13"), mp_simulation(0), mp_sample_builder(0), mp_fitSuite(0)
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-13/";
}

TestIsGISAXS13::~TestIsGISAXS13()
{
    // The simulation holds a raw pointer to the builder, so the builder is deleted after it. If
    // execute never ran, the pointers are still null and delete does nothing.
    delete mp_fitSuite;
    delete mp_simulation;
    delete mp_sample_builder;
}

void TestIsGISAXS13::execute()
{
    initializeSimulation();
    run_isgisaxs_fit();
}

void TestIsGISAXS13::initializeSimulation()
{
    delete mp_sample_builder;
    mp_sample_builder = new TestIsGISAXS5::SampleBuilder();
    delete mp_simulation;
    mp_simulation = new Simulation(m_program_options);
    mp_simulation->setSampleBuilder(mp_sample_builder);
    // Angles are in radians: both axes end at 2 * pi / 180 = 0.0349, and the beam angle below is
    // -0.2 degrees.
    mp_simulation->setDetectorParameters(100, 0.0, 0.03490658503988659, 100, 0.0,
                                         0.03490658503988659, true);
    mp_simulation->setBeamParameters(0.1, -0.003490658503988659, 0.0);
}

void TestIsGISAXS13::run_isgisaxs_fit()
{
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestIsGISAXS13::run_isgisaxs_fit() -> Error! No simulation: initializeSimulation() "
            "has not been run.");
    delete mp_fitSuite;
    mp_fitSuite = new FitSuite();
    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("GSLSimAn", "", ""));
    mp_fitSuite->addFitObserver(IObservable::observer_t(new FitSuiteObserverPrint(10)));
    mp_fitSuite->addFitObserver(
        IObservable::observer_t(new FitSuiteObserverDraw(50, "FitSuiteObserverDraw")));

    // The arguments are start value, step and limits. After the slash, each SampleBuilder pattern
    // must match a name registered in init_parameters. The start values 15 and 3 for the
    // interference terms replace the builder's own 12 and 6.
    mp_fitSuite->addFitParameter("*Normalizer/scale", 1e5, 1e3, AttLimits::limited(1e4, 2e5));
    mp_fitSuite->addFitParameter("*Normalizer/shift", 10, 0.1, AttLimits::limited(0., 20.));
    mp_fitSuite->addFitParameter("*SampleBuilder/particle_radius", 4.0, 0.04,
                                 AttLimits::limited(2., 8.));
    mp_fitSuite->addFitParameter("*SampleBuilder/dispersion_radius", 0.2, 0.002,
                                 AttLimits::limited(0.01, 1.));
    mp_fitSuite->addFitParameter("*SampleBuilder/height_aspect_ratio", 0.8, 0.08,
                                 AttLimits::limited(0.5, 1.5));
    mp_fitSuite->addFitParameter("*SampleBuilder/interf_distance", 15.0, 0.015,
                                 AttLimits::limited(0.01, 50.));
    mp_fitSuite->addFitParameter("*SampleBuilder/interf_width", 3.0, 0.03,
                                 AttLimits::limited(0.01, 10.));

    SafePointerVector<OutputData<double> > isgi_scans;
    IsGISAXSData::read_datfile(m_data_directory + "isgi_simulated_annealing.dat", isgi_scans);
    // This check comes before the loop below, which would add nothing for an empty vector and
    // leave performFit without data.
    IsGISAXSData::requireScans(isgi_scans, m_data_directory + "isgi_simulated_annealing.dat",
                               "TestIsGISAXS13::run_isgisaxs_fit()");

    ChiSquaredModule chiModule;
    chiModule.setChiSquaredFunction(SquaredFunctionWithSystematicError(0.08));
    chiModule.setOutputDataNormalizer(OutputDataNormalizer(1.0, 0.0));
    for (size_t i = 0; i < isgi_scans.size(); ++i)
        mp_fitSuite->addSimulationAndRealData(*mp_simulation, *isgi_scans[i], chiModule);
    mp_fitSuite->performFit();

    TestIsGISAXS5::drawFitResults(mp_fitSuite);
}
