// The test mesocrystal2, its sample builder and its fit configurations (see TestMesoCrystal2.h).
#include "TestMesoCrystal2.h"

#include "AttLimits.h"
#include "ChiSquaredModule.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObserverFactory.h"
#include "IFitSuiteStrategy.h"
#include "ISquaredFunction.h"
#include "IsGISAXSTools.h"
#include "Lattice.h"
#include "MesoCrystal.h"
#include "MesoCrystalSamples.h"
#include "MinimizerFactory.h"
#include "MultiLayer.h"
#include "OutputDataFunctions.h"
#include "ParameterPool.h"
#include "ProgramOptions.h"
#include "ResolutionFunction2DSimple.h"
#include "Simulation.h"
#include "TCanvas.h"
#include "TH2D.h"
#include "TVirtualPad.h"
#include "Utils.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// For the parameters that table1 lists, these defaults are its start values too, so a change here
// has to be repeated there.
TestMesoCrystal2::SampleBuilder::SampleBuilder()
    : m_meso_radius(1000.0), m_surface_filling_ratio(0.25), m_meso_height(500.0),
      m_sigma_meso_height(5.0), m_sigma_meso_radius(50.0), m_lattice_length_a(6.2),
      m_lattice_length_c(6.2), m_nanoparticle_radius(5.7), m_sigma_nanoparticle_radius(0.1),
      m_sigma_lattice_length_a(1.5), m_roughness(1.0)
{
    init_parameters();
}

// Registers the eleven members by address, so setting an entry changes the builder itself and the
// next buildSample sees it. Here c has its own name and can differ from a. The names return in the
// patterns of the fit tables and groups, which must follow any renaming.
void TestMesoCrystal2::SampleBuilder::init_parameters()
{
    getParameterPool()->clear();
    getParameterPool()->registerParameter("meso_radius", &m_meso_radius);
    getParameterPool()->registerParameter("surface_filling_ratio", &m_surface_filling_ratio);
    getParameterPool()->registerParameter("meso_height", &m_meso_height);
    getParameterPool()->registerParameter("sigma_meso_height", &m_sigma_meso_height);
    getParameterPool()->registerParameter("sigma_meso_radius", &m_sigma_meso_radius);
    getParameterPool()->registerParameter("lattice_length_a", &m_lattice_length_a);
    getParameterPool()->registerParameter("lattice_length_c", &m_lattice_length_c);
    getParameterPool()->registerParameter("nanoparticle_radius", &m_nanoparticle_radius);
    getParameterPool()->registerParameter("sigma_nanoparticle_radius", &m_sigma_nanoparticle_radius);
    getParameterPool()->registerParameter("sigma_lattice_length_a", &m_sigma_lattice_length_a);
    getParameterPool()->registerParameter("roughness", &m_roughness);
}

namespace {

// All eleven arguments are doubles, so a swapped pair in a call would compile silently; the calls
// below have to keep this order.
MesoCrystalSamples::Parameters sampleParameters(double meso_radius, double surface_filling_ratio,
                                                double meso_height, double sigma_meso_height,
                                                double sigma_meso_radius, double lattice_length_a,
                                                double lattice_length_c, double nanoparticle_radius,
                                                double sigma_nanoparticle_radius,
                                                double sigma_lattice_length_a, double roughness)
{
    MesoCrystalSamples::Parameters p;
    p.meso_radius = meso_radius;
    p.surface_filling_ratio = surface_filling_ratio;
    p.meso_height = meso_height;
    p.sigma_meso_height = sigma_meso_height;
    p.sigma_meso_radius = sigma_meso_radius;
    p.lattice_length_a = lattice_length_a;
    p.lattice_length_c = lattice_length_c;
    p.nanoparticle_radius = nanoparticle_radius;
    p.sigma_nanoparticle_radius = sigma_nanoparticle_radius;
    p.sigma_lattice_length_a = sigma_lattice_length_a;
    p.roughness = roughness;
    return p;
}

//! A fit parameter's row: pattern, start value, step (0: none, the suite's relative step), limits.
struct ParameterRow {
    const char* pattern;
    double start;
    double step;
    double lower, upper;
};

// Enters the rows in table order. A row with a step, such as nanoparticle_radius in table1 with
// 1.0, goes to the overload that takes one; a row with step 0 goes to the overload without it.
void addParameters(FitSuite& fit_suite, const std::vector<ParameterRow>& rows)
{
    for (const ParameterRow& row : rows) {
        const AttLimits limits = AttLimits::limited(row.lower, row.upper);
        if (row.step > 0.0)
            fit_suite.addFitParameter(row.pattern, row.start, row.step, limits, 0.0);
        else
            fit_suite.addFitParameter(row.pattern, row.start, limits, 0.0);
    }
}

//! One strategy per group, each fitting its group alone, then one fitting all parameters.
void addStrategies(FitSuite& fit_suite, const std::vector<std::vector<const char*>>& groups)
{
    // The seven groups of seven_groups give strategy0 to strategy6 and then strategy_all, eight in
    // total; four_groups gives five. The joint fit is added last.
    for (size_t g = 0; g < groups.size(); ++g) {
        FitSuiteStrategyAdjustParameters* p_strategy =
            new FitSuiteStrategyAdjustParameters("strategy" + std::to_string(g));
        // Fixing everything has to come before the releases, or it would undo them. The first of
        // seven_groups thus frees the lattice length and the nanoparticle radius and holds the
        // other nine parameters of table1.
        p_strategy->fix_all();
        for (const char* pattern : groups[g])
            p_strategy->release(pattern);
        fit_suite.addFitStrategy(p_strategy);
    }
    FitSuiteStrategyAdjustParameters* p_all = new FitSuiteStrategyAdjustParameters("strategy_all");
    p_all->release_all();
    fit_suite.addFitStrategy(p_all);
}

const std::vector<std::vector<const char*>> seven_groups = {
    {"*/lattice_length_a", "*/nanoparticle_radius"},
    {"*/meso_height", "*/meso_radius"},
    {"*Beam/intensity"},
    {"*/surface_filling_ratio"},
    {"*/roughness"},
    {"*/sigma_lattice_length_a", "*/sigma_nanoparticle_radius"},
    {"*/sigma_meso_height", "*/sigma_meso_radius"},
};

// Covers the twelve parameters of table2. The beam intensity is free in all four groups, so the
// overall scale can follow while the others move; the remaining eleven appear once each.
const std::vector<std::vector<const char*>> four_groups = {
    {"*Beam/intensity", "*/lattice_length_a", "*/lattice_length_c", "*/nanoparticle_radius"},
    {"*Beam/intensity", "*/meso_height", "*/meso_radius"},
    {"*Beam/intensity", "*/surface_filling_ratio", "*/roughness"},
    {"*Beam/intensity", "*/sigma_lattice_length_a", "*/sigma_nanoparticle_radius",
     "*/sigma_meso_height", "*/sigma_meso_radius"},
};

// The parameters of configurations 1 and 2 (the builder's defaults and the simulation's beam
// intensity), with the steps of configuration 1. The start of sigma_meso_height, the builder's
// default 5, lies below the lower limit 10 a first reading gives it; the limit is moved to 1, the
// lower limit configurations 3 and 4 give the same parameter, which also holds their found value
// 1.331.
const std::vector<ParameterRow> table1 = {
    {"*/lattice_length_a", 6.2, 0.0, 4.0, 8.0},
    {"*/nanoparticle_radius", 5.7, 1.0, 2.0, 8.0},
    {"*/sigma_nanoparticle_radius", 0.1, 0.05, 0.01, 2.0},
    {"*/meso_height", 500.0, 100.0, 100.0, 2000.0},
    {"*/meso_radius", 1000.0, 100.0, 100.0, 5000.0},
    {"*/sigma_meso_height", 5.0, 1.0, 1.0, 200.0},
    {"*/sigma_meso_radius", 50.0, 10.0, 10.0, 500.0},
    {"*/sigma_lattice_length_a", 1.5, 0.5, 0.01, 4.0},
    {"*/surface_filling_ratio", 0.25, 0.1, 0.1, 0.4},
    {"*/roughness", 1.0, 0.1, 0.01, 50.0},
    {"*Beam/intensity", 8e12, 100.0, 8e11, 8e13},
};

//! Table 1 without steps.
std::vector<ParameterRow> withoutSteps(std::vector<ParameterRow> rows)
{
    // The argument is a copy, so table1 keeps its steps for configuration 1.
    for (ParameterRow& row : rows)
        row.step = 0.0;
    return rows;
}

//! The parameters of configurations 3 and 4, all without a step.
std::vector<ParameterRow> table2(bool found_values)
{
    // The flag picks the start values only; the limits are shared. The found values are also
    // written out in draw_results, so the two lists have to be kept alike. They need the wider
    // limits of this table: sigma_meso_radius starts at 1.3863, which the lower limit 10 of table1
    // would exclude.
    const bool f = found_values;
    return {
        {"*/lattice_length_a", f ? 6.2091 : 6.2, 0.0, 4.0, 8.0},
        {"*/lattice_length_c", f ? 6.5677 : 6.2, 0.0, 4.0, 8.0},
        {"*/nanoparticle_radius", f ? 4.6976 : 5.7, 0.0, 4.0, 8.0},
        {"*/sigma_nanoparticle_radius", f ? 0.3672 : 0.1, 0.0, 0.01, 2.0},
        {"*/meso_height", f ? 112.21 : 200.0, 0.0, 10.0, 2000.0},
        {"*/meso_radius", f ? 945.67 : 1000.0, 0.0, 10.0, 5000.0},
        {"*/sigma_meso_height", f ? 1.331 : 20.0, 0.0, 1.0, 200.0},
        {"*/sigma_meso_radius", f ? 1.3863 : 100.0, 0.0, 1.0, 500.0},
        {"*/sigma_lattice_length_a", f ? 1.1601 : 1.0, 0.0, 0.01, 4.0},
        {"*/surface_filling_ratio", f ? 0.17286 : 0.2, 0.0, 0.05, 0.5},
        {"*/roughness", f ? 28.746 : 1.0, 0.0, 0.01, 50.0},
        {"*Beam/intensity", f ? 5.009e12 : 8e12, 0.0, 8e11, 8e13},
    };
}

enum SquaredFunctionChoice { module_default, systematic_error, which_only_works };

// Handed on by index to CreateRectangularMask in this order. The array is passed as a bare
// pointer, so nothing checks that a mask has its four entries.
const double mask_config2[4] = {0.041, 0.003, 0.051, 0.03};
const double mask_config34[4] = {0.025, 0.003, 0.051, 0.0375};

} // namespace

Lattice* TestMesoCrystal2::SampleBuilder::createLattice(double length_a, double length_c) const
{
    return MesoCrystalSamples::createLattice(length_a, length_c);
}

// The two length arguments travel beside the parameter set, which carries the members for a and c;
// nothing here makes them agree.
MesoCrystal* TestMesoCrystal2::SampleBuilder::createMesoCrystal(double length_a, double length_c,
                                                                complex_t particle_index,
                                                                const IFormFactor* meso_form_factor) const
{
    return MesoCrystalSamples::createMesoCrystal(
        sampleParameters(m_meso_radius, m_surface_filling_ratio, m_meso_height, m_sigma_meso_height,
                         m_sigma_meso_radius, m_lattice_length_a, m_lattice_length_c,
                         m_nanoparticle_radius, m_sigma_nanoparticle_radius,
                         m_sigma_lattice_length_a, m_roughness),
        length_a, length_c, particle_index, meso_form_factor);
}

// Reads the members at the time of the call, so values set after initializeSimulation still reach
// a sample built later.
ISample* TestMesoCrystal2::SampleBuilder::buildSample() const
{
    return MesoCrystalSamples::buildSample(
        sampleParameters(m_meso_radius, m_surface_filling_ratio, m_meso_height, m_sigma_meso_height,
                         m_sigma_meso_radius, m_lattice_length_a, m_lattice_length_c,
                         m_nanoparticle_radius, m_sigma_nanoparticle_radius,
                         m_sigma_lattice_length_a, m_roughness));
}

// ---------------------------------------------------------------------------------------------

TestMesoCrystal2::TestMesoCrystal2()
    : mp_real_data(0), mp_sample_builder(new SampleBuilder()), mp_simulation(0), mp_fit_suite(0)
{
}

TestMesoCrystal2::~TestMesoCrystal2()
{
    // the fit suite's copies of the simulation share the builder: it goes before the builder
    delete mp_fit_suite;
    delete mp_real_data;
    // The simulation was given the builder's address in initializeSimulation, so it too goes
    // before the builder.
    delete mp_simulation;
    delete mp_sample_builder;
}

// Draws the simulation at the found parameters; the fit has its own entry, run_fit, and is not
// started from here.
void TestMesoCrystal2::execute()
{
    draw_results();
}

// Reads the measured map afresh, which also drops a mask that an earlier fit configuration set on
// the old one.
void TestMesoCrystal2::initializeRealData()
{
    delete mp_real_data;
    // Null until the read succeeds: if it throws, the destructor finds no pointer to the freed
    // map.
    mp_real_data = 0;
    mp_real_data = MesoCrystalSamples::readMeasuredMap(
        Utils::FileSystem::GetHomePath() + MesoCrystalSamples::measured_map_file,
        "TestMesoCrystal2::initializeRealData()");
}

// Builds the simulation with the detector of the given map, or with fixed detector values if the
// pointer is null. Both draw_results and prepareFit read the data first for this reason. The map
// needs at least two axes, as the first two are printed.
void TestMesoCrystal2::initializeSimulation(const OutputData<double>* p_real_data)
{
    delete mp_simulation;
    mp_simulation = 0;
    // A local owner holds it until it is fully set up; an exception on the way frees it and leaves
    // mp_simulation null, never half configured.
    std::unique_ptr<Simulation> p_simulation(new Simulation(m_program_options));
    p_simulation->setSampleBuilder(mp_sample_builder);
    p_simulation->setBeamParameters(0.17700000000000002, -0.006981317007977318, 0.0);
    p_simulation->setBeamIntensity(8e12);
    p_simulation->setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.0002, 0.0002));
    if (p_real_data) {
        const IAxis* p_axis0 = p_real_data->getAxes()[0];
        const IAxis* p_axis1 = p_real_data->getAxes()[1];
        std::cout << "Axis!!! " << p_axis0->getSize() << " " << p_axis0->getMin() << " "
                  << p_axis0->getMax() << " " << p_axis1->getSize() << " " << p_axis1->getMin()
                  << " " << p_axis1->getMax() << std::endl;
        // With the detector taken from the measured map, simulated and measured values can be
        // compared point by point.
        p_simulation->setDetectorParameters(*p_real_data);
    } else {
        p_simulation->setDetectorParameters(200, 0.005235987755982988, 0.073, 200,
                                            -0.006981317007977318, 0.066, false);
    }
    p_simulation->printParameters();
    mp_simulation = p_simulation.release();
}

namespace {
//! A plain canvas (not in the report) with a copy of the map's histogram.
void drawAlone(const OutputData<double>& map, const char* canvas_name, const char* hist_name)
{
    TCanvas* p_canvas = new TCanvas(canvas_name, canvas_name, 1024, 768);
    p_canvas->cd(0);
    gPad->SetLogz(1);
    gPad->SetRightMargin(0.12);
    gPad->SetLeftMargin(0.125);
    // The local owner frees this histogram at the end of the function, so the pad needs its own
    // copy from DrawCopy; with Draw it would refer to a deleted object.
    const std::unique_ptr<TH2D> p_hist(IsGISAXSTools::getOutputDataTH2D(map, hist_name));
    p_hist->SetMinimum(100.);
    p_hist->SetMaximum(1e6);
    p_hist->GetYaxis()->SetTitleOffset(1.35);
    p_hist->DrawCopy("CONT4 Z");
}
} // namespace

// Loads the data, builds the simulation, moves the builder to the found parameters, runs, and
// draws the result beside the data. The changed values stay in the builder afterwards, so a later
// simulation made by this object starts from them.
void TestMesoCrystal2::draw_results()
{
    initializeRealData();
    initializeSimulation(mp_real_data);

    const std::unique_ptr<ParameterPool> p_pool(mp_sample_builder->createParameterTree());
    p_pool->print(std::cout);
    std::cout << std::endl;
    // The entries write through to the builder that the simulation uses, so they have to be set
    // before runSimulation. The printout above still shows the values before this change.
    p_pool->setMatchedParametersValue("*/lattice_length_a", 6.2091);
    p_pool->setMatchedParametersValue("*/lattice_length_c", 6.5677);
    p_pool->setMatchedParametersValue("*/nanoparticle_radius", 4.6976);
    p_pool->setMatchedParametersValue("*/sigma_nanoparticle_radius", 0.3672);
    p_pool->setMatchedParametersValue("*/meso_height", 112.21);
    p_pool->setMatchedParametersValue("*/meso_radius", 945.67);
    p_pool->setMatchedParametersValue("*/sigma_meso_height", 1.331);
    p_pool->setMatchedParametersValue("*/sigma_meso_radius", 1.3863);
    p_pool->setMatchedParametersValue("*/sigma_lattice_length_a", 1.1601);
    p_pool->setMatchedParametersValue("*/surface_filling_ratio", 0.17286);
    p_pool->setMatchedParametersValue("*/roughness", 28.746);

    // The beam intensity is no builder parameter: it belongs to the simulation, where this
    // replaces the 8e12 of initializeSimulation, again before the run.
    mp_simulation->setBeamIntensity(5.009e12);
    mp_simulation->runSimulation();
    mp_simulation->normalize();

    IsGISAXSTools::drawOutputDataComparisonResults(*mp_simulation->getOutputData(), *mp_real_data,
                                                   "found", "founf params", 100, 1e6, 100);
    drawAlone(*mp_real_data, "meso_real_data", "real_data");
    drawAlone(*mp_simulation->getOutputData(), "meso_simul_data", "simul_data");
}

// ---------------------------------------------------------------------------------------------
// The fit

int TestMesoCrystal2::integerOption(const std::string& name) const
{
    // Absent options, an undefined name and a value that is no int all end in the same exception
    // type. The pointer is tested first because the lookup dereferences it.
    if (!m_program_options || !m_program_options->find(name))
        throw Exceptions::LogicErrorException("TestMesoCrystal2 -> Error! The program option '" + name
                                              + "' is not defined: the fit needs it.");
    // The conversion throws bad_any_cast when the stored value has another type or the option
    // carries no value.
    try {
        return (*m_program_options)[name].as<int>();
    } catch (const boost::bad_any_cast&) {
        throw Exceptions::LogicErrorException("TestMesoCrystal2 -> Error! The program option '" + name
                                              + "' is not an integer.");
    }
}

// Makes data, simulation and an empty suite, applies the chosen configuration, attaches the
// observers and only then fits, so that the observers can follow it. The option is read after
// prepareFit: a missing fitconfig is reported only once the measured map has been loaded and
// drawn.
void TestMesoCrystal2::run_fit()
{
    prepareFit();
    fitsuite_setup(integerOption("fitconfig"));

    mp_fit_suite->addFitObserver(FitSuiteObserverFactory::createPrintObserver(20));
    mp_fit_suite->addFitObserver(FitSuiteObserverFactory::createDrawObserver(20));
    mp_fit_suite->addFitObserver(FitSuiteObserverFactory::createTreeObserver());

    mp_fit_suite->performFit();

    for (const FitParameter* p_parameter : *mp_fit_suite->getFitSuiteParameters())
        std::cout << *p_parameter << std::endl;
}

void TestMesoCrystal2::prepareFit()
{
    initializeRealData();

    TCanvas* p_canvas =
        DrawHelper::instance().createAndRegisterCanvas("c1_test_meso_crystal", "mesocrystal", 0, 0);
    p_canvas->cd(0);
    gPad->SetLogz(1);
    gPad->SetRightMargin(0.115);
    gPad->SetLeftMargin(0.115);
    // These limits are set on IsGISAXSTools, not on a histogram, so they have to come before the
    // drawing call.
    IsGISAXSTools::setMinimum(100.);
    IsGISAXSTools::setMaximum(1e7);
    IsGISAXSTools::drawOutputDataInPad(*mp_real_data, "CONT4 Z", "experiment");
    // Paints the measured map now; without it the canvas might stay blank while the fit runs.
    p_canvas->Update();

    initializeSimulation(mp_real_data);

    delete mp_fit_suite;
    mp_fit_suite = 0;
    // A new suite for each fit keeps the parameters and strategies of an earlier run from piling
    // up.
    mp_fit_suite = new FitSuite();
    mp_fit_suite->m_is_simulation_normalized = true;
}

// Accepts 1 to 4; 0 or 5, for example, throws before anything is added to the suite.
void TestMesoCrystal2::fitsuite_setup(int config)
{
    switch (config) {
    case 1:
        fitsuite_config1();
        break;
    case 2:
        fitsuite_config2();
        break;
    case 3:
        fitsuite_config3();
        break;
    case 4:
        fitsuite_config4();
        break;
    default:
        throw Exceptions::LogicErrorException(
            "TestMesoCrystal2::fitsuite_setup() -> Error! Can't setup FitSuite");
    }
}

namespace {
// Puts the caller's name into the message, so "fitsuite_config2" gives
// "TestMesoCrystal2::fitsuite_config2() -> Error!". Being noreturn, it lets the guards go without
// a return after the call.
[[noreturn]] void failNoSuite(const char* where)
{
    throw Exceptions::NullPointerException(std::string("TestMesoCrystal2::") + where
                                           + "() -> Error! No fit suite, real data or simulation: "
                                             "run_fit makes them before the configuration.");
}
} // namespace

// Fits the map without setting a mask, with the steps of table1. lattice_length_a has step 0 there
// and takes the suite's relative step, which this method leaves as it is. c has no row, so it
// keeps the builder's value while a varies.
void TestMesoCrystal2::fitsuite_config1()
{
    if (!mp_fit_suite || !mp_real_data || !mp_simulation)
        failNoSuite("fitsuite_config1");
    mp_fit_suite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Combined", ""));
    addParameters(*mp_fit_suite, table1);
    addStrategies(*mp_fit_suite, seven_groups);
    finishConfiguration(0, module_default);
}

void TestMesoCrystal2::fitsuite_config2()
{
    if (!mp_fit_suite || !mp_real_data || !mp_simulation)
        failNoSuite("fitsuite_config2");
    mp_fit_suite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Combined", ""));
    // Stands in for the steps that withoutSteps removes: relative to the start 500 of meso_height,
    // 0.01 means a step of 5 where configuration 1 uses 100.
    mp_fit_suite->m_default_relative_step = 0.01;
    addParameters(*mp_fit_suite, withoutSteps(table1));
    addStrategies(*mp_fit_suite, seven_groups);
    finishConfiguration(mask_config2, module_default);
}

// Frees c beside a, which makes twelve parameters, and fits them in four groups with a squared
// function that takes a systematic error.
void TestMesoCrystal2::fitsuite_config3()
{
    if (!mp_fit_suite || !mp_real_data || !mp_simulation)
        failNoSuite("fitsuite_config3");
    mp_fit_suite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Combined", ""));
    mp_fit_suite->m_default_relative_step = 0.01;
    addParameters(*mp_fit_suite, table2(false));
    addStrategies(*mp_fit_suite, four_groups);
    finishConfiguration(mask_config34, systematic_error);
}

// Differs from configuration 3 in two points: it starts from the found values and installs the
// other squared function.
void TestMesoCrystal2::fitsuite_config4()
{
    if (!mp_fit_suite || !mp_real_data || !mp_simulation)
        failNoSuite("fitsuite_config4");
    mp_fit_suite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Combined", ""));
    mp_fit_suite->m_default_relative_step = 0.01;
    addParameters(*mp_fit_suite, table2(true));
    addStrategies(*mp_fit_suite, four_groups);
    finishConfiguration(mask_config34, which_only_works);
}

// Has to come last in a configuration: it visits the strategies already in the suite, so one added
// later would miss the preserve setting. The mask is set before the data are handed to the suite,
// so that it is in place by then; a null mask skips that step.
void TestMesoCrystal2::finishConfiguration(const double* mask, int squared_function)
{
    // Any value other than 0 switches this on, so 2 does the same as 1.
    const bool preserve = integerOption("fitpreserve") != 0;
    for (IFitSuiteStrategy* p_strategy : mp_fit_suite->getFitStrategies()) {
        // The cast gives null both for a null entry and for a strategy of another class; the
        // message tells them apart by testing p_strategy before asking for its name.
        FitSuiteStrategyAdjustParameters* p_adjust =
            dynamic_cast<FitSuiteStrategyAdjustParameters*>(p_strategy);
        if (!p_adjust)
            throw Exceptions::LogicErrorException(
                "TestMesoCrystal2::finishConfiguration() -> Error! The strategy '"
                + (p_strategy ? p_strategy->getName() : std::string("(null)"))
                + "' is not a FitSuiteStrategyAdjustParameters.");
        p_adjust->setPreserveOriginalValues(preserve);
    }

    if (mask) {
        const std::unique_ptr<Mask> p_mask(
            OutputDataFunctions::CreateRectangularMask(*mp_real_data, mask[0], mask[1], mask[2], mask[3]));
        mp_real_data->setMask(*p_mask);
    }

    ChiSquaredModule chi_module;
    // With module_default neither branch is taken, and the module keeps the squared function it
    // was built with.
    if (squared_function == systematic_error)
        chi_module.setChiSquaredFunction(SquaredFunctionWithSystematicError(0.08));
    else if (squared_function == which_only_works)
        chi_module.setChiSquaredFunction(SquaredFunctionWhichOnlyWorks());
    mp_fit_suite->addSimulationAndRealData(*mp_simulation, *mp_real_data, chi_module);
}
