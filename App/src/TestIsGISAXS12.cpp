/*
 * Fits a model of two cylinder populations on a substrate to scans read from IsGISAXS files, and
 * offers further checks against the same files. The sample builder holds the ten model values and
 * exposes them by name; the fit changes them through those names, and each new sample is built
 * from the current values. execute() sets up the simulation and runs the fit. The methods that
 * simulate need initializeSimulation() first and throw without it, while the chi-squared check and
 * the plot of the IsGISAXS results work from the files alone.
 */
#include "TestIsGISAXS12.h"

#include "AttLimits.h"
#include "ChiSquaredModule.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObserverFactory.h"
#include "FitSuiteObservers.h"
#include "FormFactorCylinder.h"
#include "IOutputDataNormalizer.h"
#include "ISquaredFunction.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "IsGISAXSData.h"
#include "IsGISAXSFitDrawing.h"
#include "IsGISAXSTools.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MinimizerFactory.h"
#include "MinimizerTest.h"
#include "MultiLayer.h"
#include "OutputDataIOFactory.h"
#include "Particle.h"
#include "ParticleBuilder.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"
#include "TestIsGISAXS5.h"
#include "Utils.h"

#include "TCanvas.h"
#include "TH1D.h"
#include "TLegend.h"
#include "TVirtualPad.h"

#include <iostream>
#include <memory>

namespace {

// Angles are given in radians, the unit the simulation is set up with.
const double kDetectorMax = 0.03490658503988659; // 2 degrees
const double kAlphaI = -0.003490658503988659;     // -0.2 degrees

//! One fit parameter: pattern, start, step and the two limits.
struct ParameterRow {
    const char* pattern;
    double start;
    double step;
    double lower;
    double upper;
};

// Adds the rows in the order given, each one bounded on both sides. A pattern that starts with "*"
// matches by the end of the parameter's path, so its tail has to agree with the registered name.
void addParameters(FitSuite& fit_suite, const std::vector<ParameterRow>& rows)
{
    for (const ParameterRow& row : rows)
        fit_suite.addFitParameter(row.pattern, row.start, row.step,
                                  AttLimits::limited(row.lower, row.upper));
}

} // namespace

// The sample builder.

TestIsGISAXS12::TestSampleBuilder::TestSampleBuilder()
    : m_particle_probability1(0.534055), m_particle_radius1(4.90801),
      m_dispersion_radius1(0.190651), m_height_aspect_ratio1(1.00193),
      m_particle_probability2(0.470783), m_particle_radius2(5.16801),
      m_dispersion_radius2(0.203908), m_height_aspect_ratio2(0.977402),
      m_interf_distance(14.9681), m_interf_width(3.03315)
{
    // Registration comes after the initializer list, so the pool refers to members that already
    // hold their defaults.
    init_parameters();
}

void TestIsGISAXS12::TestSampleBuilder::init_parameters()
{
    // The pool stores the addresses of the members, so writing a parameter changes the builder
    // directly, and the builder must outlive whatever uses the pool. The names are the ones the
    // fit patterns end in: renaming one here means changing the rows in both fit methods.
    ParameterPool* pool = getParameterPool();
    // Emptying the pool first lets this method run again without registering a name twice.
    pool->clear();
    pool->registerParameter("particle_probability1", &m_particle_probability1);
    pool->registerParameter("particle_radius1", &m_particle_radius1);
    pool->registerParameter("dispersion_radius1", &m_dispersion_radius1);
    pool->registerParameter("height_aspect_ratio1", &m_height_aspect_ratio1);
    pool->registerParameter("particle_probability2", &m_particle_probability2);
    pool->registerParameter("particle_radius2", &m_particle_radius2);
    pool->registerParameter("dispersion_radius2", &m_dispersion_radius2);
    pool->registerParameter("height_aspect_ratio2", &m_height_aspect_ratio2);
    pool->registerParameter("interf_distance", &m_interf_distance);
    pool->registerParameter("interf_width", &m_interf_width);
}

// Builds a new multilayer from the current member values, so a parameter change shows up only in
// samples built after it. The caller owns the returned sample.
ISample* TestIsGISAXS12::TestSampleBuilder::buildSample() const
{
    // The smart pointer frees the half-built sample if a later step throws; release() at the end
    // hands it over.
    std::unique_ptr<MultiLayer> p_multi_layer(new MultiLayer());
    MaterialManager& materials = MaterialManager::instance();
    const IMaterial* p_air_material = materials.addHomogeneousMaterial("Air", 1.0, 0.0);
    const IMaterial* p_substrate_material =
        materials.addHomogeneousMaterial("Substrate", 0.999994, 2e-8);
    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    air_layer.setThickness(0.0);

    // Both populations have the same refractive index and differ only in size, size spread and
    // weight.
    const complex_t n_particle(0.9994, 2e-8);
    // The form factor takes the height first, then the radius. The height is stored as a ratio to
    // the radius: 1.00193 * 4.90801 = 4.917 for the first population and 0.977402 * 5.16801 =
    // 5.051 for the second. Changing a radius parameter therefore changes the height too.
    const Particle cylinder1(n_particle,
                             new FormFactorCylinder(m_height_aspect_ratio1 * m_particle_radius1,
                                                    m_particle_radius1));
    const Particle cylinder2(n_particle,
                             new FormFactorCylinder(m_height_aspect_ratio2 * m_particle_radius2,
                                                    m_particle_radius2));
    // The sampling of the radius distribution is shared with TestIsGISAXS5, so a change there also
    // changes this fit.
    const StochasticSampledParameter sampled_radius1 =
        TestIsGISAXS5::SampleBuilder::sampledRadius(m_particle_radius1, m_dispersion_radius1);
    const StochasticSampledParameter sampled_radius2 =
        TestIsGISAXS5::SampleBuilder::sampledRadius(m_particle_radius2, m_dispersion_radius2);

    ParticleDecoration particle_decoration;
    // Both populations go into one decoration and so share a single interference function.
    particle_decoration.addInterferenceFunction(
        new InterferenceFunction1DParaCrystal(m_interf_distance, m_interf_width, 1e7));
    ParticleBuilder particle_builder;
    // The path selects the radius as the parameter to be varied over the sampled distribution.
    particle_builder.setPrototype(cylinder1, "/Particle/FormFactorCylinder/radius",
                                  sampled_radius1, m_particle_probability1);
    // The builder holds one prototype at a time, so the first population must be planted before
    // setPrototype() is called for the second.
    particle_builder.plantParticles(particle_decoration);
    // The two weights are independent parameters and are not forced to add up to 1: the defaults
    // give 0.534055 + 0.470783 = 1.004838.
    particle_builder.setPrototype(cylinder2, "/Particle/FormFactorCylinder/radius",
                                  sampled_radius2, m_particle_probability2);
    particle_builder.plantParticles(particle_decoration);

    // Layers are added from top to bottom: the air layer with the particles first, the substrate
    // last.
    p_multi_layer->addLayer(LayerDecorator(air_layer, particle_decoration));
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);
    p_multi_layer->addLayer(substrate_layer);
    return p_multi_layer.release();
}

// The test.

TestIsGISAXS12::TestIsGISAXS12()
    : IFunctionalTest("TestIsGISAXS12"), mp_simulation(0), mp_sample_builder(0), mp_fitSuite(0)
{
    std::cout << "TestIsGISAXS12::TestIsGISAXS12() -> Info" << std::endl;
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-12/";
}

TestIsGISAXS12::~TestIsGISAXS12()
{
    // The fit suite goes first: its parameters point into the builder.
    delete mp_fitSuite;
    delete mp_simulation;
    delete mp_sample_builder;
}

// The order is fixed: the fit throws if the simulation has not been created.
void TestIsGISAXS12::execute()
{
    initializeSimulation();
    run_isgisaxs_fit();
}

// Creates the builder and the simulation that uses it. The simulation is given a plain pointer,
// and this class keeps ownership of both, so the builder must stay alive as long as the simulation
// is used.
void TestIsGISAXS12::initializeSimulation()
{
    delete mp_sample_builder;
    mp_sample_builder = new TestSampleBuilder();
    delete mp_simulation;
    mp_simulation = new Simulation(m_program_options);
    mp_simulation->setSampleBuilder(mp_sample_builder);
    // Both detector axes have 100 bins from 0 to 2 degrees, and the beam comes in at -0.2 degrees.
    mp_simulation->setDetectorParameters(100, 0.0, kDetectorMax, 100, 0.0, kDetectorMax, true);
    mp_simulation->setBeamParameters(0.1, kAlphaI, 0.0);
}

// Fits the twelve parameters to the measured scans with Minuit2. The steps are to read the scans,
// set up the suite, add the parameters, pair each scan with the simulation, fit and draw.
void TestIsGISAXS12::run_isgisaxs_fit()
{
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestIsGISAXS12::run_isgisaxs_fit() -> Error! No simulation: initializeSimulation() "
            "has not been run.");
    // The vector owns the scans it is filled with and frees them on return.
    SafePointerVector<OutputData<double> > isgi_scans;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitconstraints.out", isgi_scans,
                               IsGISAXSData::DATA_TO_FIT);
    // Checked before the suite is built, so that a problem with the input is reported with the
    // file and method name rather than surfacing in the fit.
    IsGISAXSData::requireScans(isgi_scans, m_data_directory + "isgi_fitconstraints.out",
                               "TestIsGISAXS12::run_isgisaxs_fit()");

    // A new suite for each run keeps parameters, observers and scans from an earlier fit out of
    // this one.
    delete mp_fitSuite;
    mp_fitSuite = new FitSuite();
    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    // Observers have to be attached before performFit() to follow the iterations.
    mp_fitSuite->addFitObserver(IObservable::observer_t(new FitSuiteObserverPrint(10)));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createDrawObserver(10));

    // Two rows address the normalizer and ten the sample builder. The start values differ on
    // purpose from the builder's defaults, for example a radius of 4 against 4.90801, so the
    // minimizer has a way to go. No simulation has been added yet, so the patterns can only be
    // matched to parameters later.
    addParameters(*mp_fitSuite,
                  {{"*Normalizer/scale", 1e5, 1, 1e4, 2e5},
                   {"*Normalizer/shift", 10, 0.01, 1, 20},
                   {"*SampleBuilder/particle_probability1", 0.4, 0.01, 0.01, 1},
                   {"*SampleBuilder/particle_radius1", 4, 0.01, 1, 10},
                   {"*SampleBuilder/dispersion_radius1", 0.2, 0.01, 0.01, 1},
                   {"*SampleBuilder/height_aspect_ratio1", 0.8, 0.01, 0.01, 10},
                   {"*SampleBuilder/particle_probability2", 0.6, 0.01, 0.01, 1},
                   {"*SampleBuilder/particle_radius2", 4, 0.01, 1, 10},
                   {"*SampleBuilder/dispersion_radius2", 0.2, 0.01, 0.01, 1},
                   {"*SampleBuilder/height_aspect_ratio2", 0.8, 0.01, 0.01, 10},
                   {"*SampleBuilder/interf_distance", 12, 0.01, 0.01, 50},
                   {"*SampleBuilder/interf_width", 6, 0.01, 0.01, 10}});

    ChiSquaredModule chiModule;
    chiModule.setChiSquaredFunction(SquaredFunctionWithSystematicError(0.08));
    // The neutral scale 1 and shift 0 are only placeholders: the "*Normalizer" parameters start at
    // 1e5 and 10 and take over in the fit.
    chiModule.setOutputDataNormalizer(OutputDataNormalizer(1.0, 0.0));
    // The same simulation and module settings are used for each scan, so the scans are fitted
    // together with one common set of parameters.
    for (size_t i = 0; i < isgi_scans.size(); ++i)
        mp_fitSuite->addSimulationAndRealData(*mp_simulation, *isgi_scans[i], chiModule);
    mp_fitSuite->performFit();

    TestIsGISAXS5::drawFitResults(mp_fitSuite);
}

// Evaluates chi squared between the data and fit-result columns of the IsGISAXS output file. No
// simulation is run, so the number depends only on the file and the module.
void TestIsGISAXS12::run_test_chimodule()
{
    SafePointerVector<OutputData<double> > isgi_data;
    // The same file is read twice, once for each column, so scan i of one vector belongs to scan i
    // of the other.
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitconstraints.out", isgi_data,
                               IsGISAXSData::DATA_TO_FIT);
    SafePointerVector<OutputData<double> > isgi_results;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitconstraints.out", isgi_results,
                               IsGISAXSData::FIT_RESULT);

    ChiSquaredModule chi;
    chi.setChiSquaredFunction(SquaredFunctionWithSystematicError(0.08));

    // Finds the largest intensity over all result scans, not one maximum per scan. Starting from 0
    // means that the outcome is never negative.
    double max_intensity = 0.0;
    for (size_t i = 0; i < isgi_results.size(); ++i)
        for (size_t k = 0; k < isgi_results[i]->getAllocatedSize(); ++k)
            if ((*isgi_results[i])[k] > max_intensity)
                max_intensity = (*isgi_results[i])[k];
    std::cout << "XXX " << max_intensity << std::endl;
    // Prepared as IsGISAXS would normalize, but the module evaluated below compares the two
    // columns as read.
    OutputDataNormalizer normalizer(131159, -0.0810009);
    normalizer.setMaximumIntensity(max_intensity);

    double chi_sum = 0.0;
    for (size_t i = 0; i < isgi_data.size(); ++i) {
        // Guards the index below. Extra result scans are allowed and ignored, since the loop
        // follows the data scans.
        if (i >= isgi_results.size())
            throw Exceptions::OutOfBoundsException(
                "TestIsGISAXS12::run_test_chimodule() -> Error! The fit-result column has fewer "
                "scans than the data column.");
        chi.setRealAndSimulatedData(*isgi_data[i], *isgi_results[i]);
        // Number of points minus the 12 fit parameters. The product takes this scan's size for all
        // scans, so it equals the total only when they have the same length: two scans of 100
        // points give 2 * 100 - 12 = 188.
        const int ndof = int(isgi_data.size() * isgi_results[i]->getAllocatedSize()) - 12;
        std::cout << " AAA " << ndof << std::endl;
        // Has to be set before calculateChiSquared(), and is set again for each scan because the
        // sizes may differ.
        chi.m_ndegree_of_freedom = ndof;
        const double chi_value = 0.25 * chi.calculateChiSquared();
        chi_sum += chi_value;
        std::cout << "chi : " << chi_value << " chi_sum:" << chi_sum << std::endl;
    }
    std::cout << "chi_sum " << chi_sum << std::endl;
}

// Runs the fit chain with MinimizerTest in place of a real fitting algorithm, starting from the
// builder's default values, and then plots the module's simulation against the IsGISAXS results.
// This tests the chain of suite, simulation and normalizer more than the search for a minimum.
void TestIsGISAXS12::run_test_minimizer()
{
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestIsGISAXS12::run_test_minimizer() -> Error! No simulation: "
            "initializeSimulation() has not been run.");
    SafePointerVector<OutputData<double> > isgi_data;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitconstraints.out", isgi_data,
                               IsGISAXSData::DATA_TO_FIT);
    SafePointerVector<OutputData<double> > isgi_results;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitconstraints.out", isgi_results,
                               IsGISAXSData::FIT_RESULT);
    IsGISAXSData::requireScans(isgi_data, m_data_directory + "isgi_fitconstraints.out",
                               "TestIsGISAXS12::run_test_minimizer()");

    delete mp_fitSuite;
    mp_fitSuite = new FitSuite();
    mp_fitSuite->installMinimizer(new MinimizerTest());
    // The ten model values repeat the defaults in the builder's constructor, so both lists should
    // be changed together. The shift starts at -0.0810009 and needs a negative lower limit; the
    // range 1 to 20 of run_isgisaxs_fit() would exclude it.
    addParameters(*mp_fitSuite,
                  {{"*Normalizer/scale", 131159, 100, 1e4, 2e5},
                   {"*Normalizer/shift", -0.0810009, 1, -10, 20},
                   {"*SampleBuilder/particle_probability1", 0.534055, 0.1, 0.01, 1},
                   {"*SampleBuilder/particle_radius1", 4.90801, 1, 1, 10},
                   {"*SampleBuilder/dispersion_radius1", 0.190651, 0.1, 0.01, 1},
                   {"*SampleBuilder/height_aspect_ratio1", 1.00193, 0.1, 0.01, 10},
                   {"*SampleBuilder/particle_probability2", 0.470783, 0.1, 0.01, 1},
                   {"*SampleBuilder/particle_radius2", 5.16801, 1, 1, 10},
                   {"*SampleBuilder/dispersion_radius2", 0.203908, 0.1, 0.01, 1},
                   {"*SampleBuilder/height_aspect_ratio2", 0.977402, 0.1, 0.01, 10},
                   {"*SampleBuilder/interf_distance", 14.9681, 1, 0.01, 50},
                   {"*SampleBuilder/interf_width", 3.03315, 1, 0.01, 10}});

    ChiSquaredModule chiModule;
    chiModule.setChiSquaredFunction(SquaredFunctionWithSystematicError(0.08));
    chiModule.setOutputDataNormalizer(OutputDataNormalizer(1.0, 0.0));
    for (size_t i = 0; i < isgi_data.size(); ++i)
        mp_fitSuite->addSimulationAndRealData(*mp_simulation, *isgi_data[i], chiModule);
    mp_fitSuite->performFit();

    // Pads 1 and 2 take the overlaid curves, pads 3 and 4 the ratios, so the layout has room for
    // two scans. The canvas is not deleted here, so the plot stays on screen.
    TCanvas* c1 = new TCanvas("c1_test_minimizer", "TestMinimizer", 800, 600);
    c1->Divide(2, 2, 0.01, 0.01, 0);
    FitSuiteKit* kit = mp_fitSuite->getFitSuiteKit();

    TLegend* leg1 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < isgi_results.size(); ++i) {
        c1->cd(int(i) + 1);
        gPad->SetLogy(1);
        // The legend refers to this histogram and not to the copy drawn in the pad, so the
        // histogram has to outlive the method.
        TH1D* hresult = IsGISAXSFitDrawing::keep(
            IsGISAXSTools::getOutputDataScanHist(*isgi_results[i], "data"));
        hresult->SetLineColor(632);
        hresult->DrawCopy("");
        // Object i of the suite belongs to scan i because the scans were added in that order. Its
        // module holds the simulated data of the fit, so this must come after performFit().
        const IChiSquaredModule* module = kit->getFitSuiteObject(i)->getChiSquaredModule();
        TH1D* hsimul = IsGISAXSFitDrawing::keep(
            IsGISAXSTools::getOutputDataScanHist(*module->getSimulationData(), "data_from_module"));
        hsimul->SetLineColor(600);
        hsimul->DrawCopy("same");
        // One legend serves both pads, so entries are added for the first scan only; otherwise
        // each would appear twice.
        if (i == 0) {
            leg1->AddEntry(hresult, "isgisaxs results", "lp");
            leg1->AddEntry(hsimul, "Korvane simul", "lp");
        }
    }
    for (int pad = 1; pad <= 2; ++pad) {
        c1->cd(pad);
        leg1->Draw("");
    }

    TLegend* leg2 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < isgi_results.size(); ++i) {
        // Shifted by two pads: scan 0 goes into pad 3 and scan 1 into pad 4, each below its
        // curves.
        c1->cd(int(i) + 3);
        const IChiSquaredModule* module = kit->getFitSuiteObject(i)->getChiSquaredModule();
        // The division works in place, so it is done on a copy and the module's own data stay
        // unchanged. Equal values give 1; 2.0 against 1.6 gives 1.25.
        std::unique_ptr<OutputData<double> > simul(module->getSimulationData()->clone());
        *simul /= *isgi_results[i];
        TH1D* hratio = IsGISAXSFitDrawing::keep(
            IsGISAXSTools::getOutputDataScanHist(*simul, "Korvane_isgisaxs_simul"));
        hratio->SetLineColor(632);
        hratio->DrawCopy("");
        if (i == 0)
            leg2->AddEntry(hratio, "Korvane/isgisaxs simul", "lp");
    }
    for (int pad = 3; pad <= 4; ++pad) {
        c1->cd(pad);
        leg2->Draw("");
    }
}

// Plots only what IsGISAXS itself produced: the fine data from the .dat file and the data and
// result columns from the .out file. It can be called without initializeSimulation().
void TestIsGISAXS12::plot_isgisaxs_fit_results()
{
    SafePointerVector<OutputData<double> > isgi_fine;
    IsGISAXSData::read_datfile(m_data_directory + "isgi_fitconstraints.dat", isgi_fine);
    SafePointerVector<OutputData<double> > isgi_data;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitconstraints.out", isgi_data,
                               IsGISAXSData::DATA_TO_FIT);
    SafePointerVector<OutputData<double> > isgi_results;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitconstraints.out", isgi_results,
                               IsGISAXSData::FIT_RESULT);
    print_axes(isgi_fine);
    print_axes(isgi_data);
    print_axes(isgi_results);
    // The loops below run over the fine scans and use the same index for the other two vectors, so
    // these must be at least as long. Surplus scans are not drawn.
    if (isgi_data.size() < isgi_fine.size() || isgi_results.size() < isgi_fine.size())
        throw Exceptions::OutOfBoundsException(
            "TestIsGISAXS12::plot_isgisaxs_fit_results() -> Error! The output file has fewer "
            "scans than the fit-data file.");

    TCanvas* c1 = DrawHelper::instance().createAndRegisterCanvas(
        "c1_isgisaxs_data", "Looking on IsGISAXS data and fit results", 768, 1024);
    // Three rows of two pads: data in pads 1 and 2, results over data in 3 and 4, their ratio in 5
    // and 6. Each column is one scan.
    c1->Divide(2, 3, 0.01, 0.01, 0);

    TLegend* leg1 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < isgi_fine.size(); ++i) {
        c1->cd(int(i) + 1);
        gPad->SetLogy(1);
        TH1D* hfine =
            IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*isgi_fine[i], "data"));
        // The first histogram in a pad is drawn without "same" and sets the axes; the second is
        // laid over it.
        hfine->DrawCopy("");
        if (i == 0)
            leg1->AddEntry(hfine, "isgisaxs data fine", "lp");
        TH1D* hdata = IsGISAXSFitDrawing::keep(
            IsGISAXSTools::getOutputDataScanHist(*isgi_data[i], "data_smoothed"));
        hdata->SetLineColor(600);
        hdata->DrawCopy("same");
        if (i == 0)
            leg1->AddEntry(hdata, "isgisaxs data", "lp");
    }
    for (int pad = 1; pad <= 2; ++pad) {
        c1->cd(pad);
        leg1->Draw("");
    }

    TLegend* leg2 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < isgi_fine.size(); ++i) {
        // The second row repeats the data curve, this time over the fit result, as a reference for
        // the eye.
        c1->cd(int(i) + 3);
        gPad->SetLogy(1);
        TH1D* hresult =
            IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*isgi_results[i], "data"));
        hresult->SetLineColor(632);
        hresult->DrawCopy("");
        if (i == 0)
            leg2->AddEntry(hresult, "isgisaxs results", "lp");
        TH1D* hdata = IsGISAXSFitDrawing::keep(
            IsGISAXSTools::getOutputDataScanHist(*isgi_data[i], "data_smoothed"));
        hdata->SetLineColor(600);
        hdata->DrawCopy("same");
        if (i == 0)
            leg2->AddEntry(hdata, "isgisaxs data", "lp");
    }
    for (int pad = 3; pad <= 4; ++pad) {
        c1->cd(pad);
        leg2->Draw("");
    }

    TLegend* leg3 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < isgi_fine.size(); ++i) {
        // The next statement overwrites the result scan with the ratio result / data, so this loop
        // has to stay after the one that draws the results themselves.
        c1->cd(int(i) + 5);
        *isgi_results[i] /= *isgi_data[i];
        TH1D* hratio = IsGISAXSFitDrawing::keep(
            IsGISAXSTools::getOutputDataScanHist(*isgi_results[i], "isgisaxs_results_data"));
        hratio->SetLineColor(632);
        hratio->DrawCopy("");
        if (i == 0)
            leg3->AddEntry(hratio, "isgisaxs results/data", "lp");
    }
    for (int pad = 5; pad <= 6; ++pad) {
        c1->cd(pad);
        leg3->Draw("");
    }
    // Brings the finished pads to the screen at once instead of waiting for ROOT's next event.
    c1->Update();
}

// Prints one line per scan with the name, size and range of each axis, which shows whether the
// scans read from the two files cover the same range. An empty vector prints nothing.
void TestIsGISAXS12::print_axes(SafePointerVector<OutputData<double> >& output)
{
    for (size_t i = 0; i < output.size(); ++i) {
        std::cout << "scan #" << i << "  ";
        const OutputData<double>* map = output[i];
        for (size_t k = 0; k < map->getRank(); ++k) {
            const IAxis* axis = map->getAxes()[k];
            std::cout << "( " << axis->getName() << ", " << axis->getSize() << ", "
                      << axis->getMin() << ", " << axis->getMax() << " )   ";
        }
        std::cout << std::endl;
    }
}

// Simulates the full detector image with the values the builder holds at the time of the call,
// writes it to disk and compares it with the IsGISAXS image of the optimal fit. After a fit in the
// same session those values need not be the constructor's defaults.
void TestIsGISAXS12::run_isgisaxs_comparison()
{
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestIsGISAXS12::run_isgisaxs_comparison() -> Error! No simulation: "
            "initializeSimulation() has not been run.");
    mp_simulation->runSimulation();
    OutputDataIOFactory::writeOutputData(*mp_simulation->getOutputData(),
                                         m_data_directory + "this_fitconstraints.ima");
    std::unique_ptr<OutputData<double> > isgi_data(
        OutputDataIOFactory::getOutputData(m_data_directory + "isgi_fitconstraints_optimal.ima.gz"));
    // The image just written is read back instead of being used from memory, so both maps go
    // through the same file format and the same rounding. The write above must therefore come
    // first.
    std::unique_ptr<OutputData<double> > our_data(
        OutputDataIOFactory::getOutputData(m_data_directory + "this_fitconstraints.ima"));
    IsGISAXSTools::drawOutputDataComparisonResults(
        *our_data, *isgi_data, "TestIsGISAXS12_c1",
        "ex-12: Mixture of cylindrical particles with different size distribution", 1, -1, 1e-4);
}
