// The test toyexp and its toy simulation (see TestToySimulation.h).
#include "TestToySimulation.h"

#include "ChiSquaredModule.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObservers.h"
#include "ISquaredFunction.h"
#include "IsGISAXSTools.h"
#include "MinimizerFactory.h"
#include "NDetector2d.h"
#include "TestFumiliLMA.h"

#include "TF2.h"

#include <iostream>
#include <sstream>

// ---------------------------------------------------------------------------------------------
// ToySimulation

ToySimulation::ToySimulation(TF2* function) : Simulation(), mp_function(function)
{
    // A null function leaves the vector empty, so construction still succeeds with no parameters;
    // the null pointer is reported only when runSimulation() is called.
    m_pars.resize(function ? size_t(function->GetNpar()) : 0, 0.0);
    setName("ToySimulation");
    init_parameters();
}

// The copy shares the TF2, which neither object deletes, but holds its own parameter values. They
// are registered again because the pool has to point into this object's m_pars, not into that of
// the original.
ToySimulation::ToySimulation(const ToySimulation& other)
    : Simulation(other), mp_function(other.mp_function), m_pars(other.m_pars)
{
    setName("ToySimulation");
    init_parameters();
}

ToySimulation* ToySimulation::clone() const
{
    return new ToySimulation(*this);
}

void ToySimulation::init_parameters()
{
    // Starting from an empty pool keeps out entries from an earlier registration. The pool
    // receives the addresses of the vector's elements, so m_pars must not be resized afterwards
    // without calling this method again.
    getParameterPool()->clear();
    for (size_t i = 0; i < m_pars.size(); ++i) {
        std::ostringstream name;
        name << "par" << i;
        getParameterPool()->registerParameter(name.str(), &m_pars[i]);
    }
}

void ToySimulation::runSimulation()
{
    if (!mp_function)
        throw Exceptions::NullPointerException("ToySimulation::runSimulation() -> Error! No function is defined.");
    // Clones use the same TF2, so it may still carry another object's values; each run therefore
    // loads its own before evaluating.
    mp_function->SetParameters(m_pars.data());
    OutputData<double>* map = getOutputData();
    map->setAll(0.0);
    for (OutputData<double>::iterator it = map->begin(); it != map->end(); ++it) {
        const size_t index = it.getIndex();
        // Coordinates are looked up by axis name, so the output map needs both detector axes
        // before a run.
        const double x = map->getValueOfAxis(NDetector2d::PHI_AXIS_NAME, index);
        const double y = map->getValueOfAxis(NDetector2d::ALPHA_AXIS_NAME, index);
        *it = mp_function->Eval(x, y, 0, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// TestToySimulation

const double TestToySimulation::parameter_upper_limit = 10.0;

TestToySimulation::TestToySimulation()
    : mp_function_object(0), mp_function(0), m_sigma(0.01), mp_simulation(0), mp_real_data(0), mp_fitSuite(0)
{
    mp_function_object = new SincXSincYFunctionObject();
    mp_function = new TF2("sincxy", mp_function_object, -10., 10., -10., 10., 3);
}

TestToySimulation::~TestToySimulation()
{
    // Users go before what they use: the suite before the simulation and data handed to it, the
    // TF2 before its function object.
    delete mp_fitSuite;
    delete mp_simulation;
    delete mp_real_data;
    delete mp_function;
    delete mp_function_object;
}

void TestToySimulation::initializeSimulationAndRealData()
{
    delete mp_simulation;
    // Nulling the pointer first means that a throwing constructor leaves nothing for the
    // destructor to delete twice.
    mp_simulation = 0;
    mp_simulation = new ToySimulation(mp_function);

    OutputData<double> detector_map;
    detector_map.addAxis(NDetector2d::PHI_AXIS_NAME, 100, mp_function->GetXmin(), mp_function->GetXmax());
    detector_map.addAxis(NDetector2d::ALPHA_AXIS_NAME, 100, mp_function->GetYmin(), mp_function->GetYmax());
    mp_simulation->setDetectorParameters(detector_map);

    delete mp_real_data;
    mp_real_data = 0;

    // The indices 0 to 2 rely on the TF2 having been created with three parameters.
    std::vector<double>& pars = mp_simulation->getParameterValues();
    pars[0] = 1.0;
    pars[1] = 2.0;
    pars[2] = 2.5;
    mp_simulation->runSimulation();

    // The noise is added to the map just computed, so the run with the true values must come
    // first.
    mp_real_data = IsGISAXSTools::createDataWithGaussianNoise(*mp_simulation->getOutputData(), m_sigma);
}

void TestToySimulation::execute()
{
    std::cout << "TestToySimulation()::execute() -> Hello World!" << std::endl;

    initializeSimulationAndRealData();

    delete mp_fitSuite;
    mp_fitSuite = 0;
    mp_fitSuite = new FitSuite();
    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Genetic", "", ""));
    mp_fitSuite->addFitObserver(IObservable::observer_t(new FitSuiteObserverPrint(20)));

    // The patterns end in the names built by init_parameters(). The true values 1, 2 and 2.5 lie
    // inside the limits 0 to 10; par0 starts at its true value, while par1 and par2 start at 0.
    mp_fitSuite->addFitParameter("*/par0", 1.0, 0.01, AttLimits::limited(0.0, parameter_upper_limit));
    mp_fitSuite->addFitParameter("*/par1", 0.0, 0.01, AttLimits::limited(0.0, parameter_upper_limit));
    mp_fitSuite->addFitParameter("*/par2", 0.0, 0.01, AttLimits::limited(0.0, parameter_upper_limit));

    ChiSquaredModule chi_module;
    // The same sigma generated the noise, so the error assumed in the fit matches the spread of
    // the data.
    chi_module.setChiSquaredFunction(SquaredFunctionWithGaussianError(m_sigma));
    mp_fitSuite->addSimulationAndRealData(*mp_simulation, *mp_real_data, chi_module);

    mp_fitSuite->performFit();
}
