/*
 * Fits a layer of cylinders with a spread of radii and a one-dimensional paracrystal interference
 * function to measured scans, and draws the outcome. The fit varies the members of SampleBuilder
 * through its parameter pool, and buildSample turns their current values into a new multilayer.
 * execute covers only the setup and the fit. The comparison of maps is a separate entry that also
 * needs initializeSimulation first, while plot_isgisaxs_fit_results works from a stored output
 * file alone.
 */
#include "TestIsGISAXS5.h"

#include "AttLimits.h"
#include "ChiSquaredModule.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObserverFactory.h"
#include "FitSuiteObservers.h"
#include "FormFactorCylinder.h"
#include "IIntensityFunction.h"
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
#include "MultiLayer.h"
#include "OutputDataIOFactory.h"
#include "Particle.h"
#include "ParticleBuilder.h"
#include "ParticleDecoration.h"
#include "Simulation.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"
#include "Utils.h"

#include "TCanvas.h"
#include "TH1D.h"
#include "TLegend.h"
#include "TVirtualPad.h"

#include <algorithm>
#include <memory>

namespace {

const double kDetectorMax = 0.03490658503988659; // 2 degrees
const double kAlphaI = -0.003490658503988659;     // -0.2 degrees

} // namespace

// The sample builder.

TestIsGISAXS5::SampleBuilder::SampleBuilder()
    : m_particle_radius(4.0), m_dispersion_radius(0.2), m_height_aspect_ratio(0.8),
      m_interf_distance(12.0), m_interf_width(6.0)
{
    init_parameters();
}

// Registers the members by address, so a value set through the pool changes the member itself and
// the next buildSample call uses it. The names are part of the contract with the fits here and in
// TestIsGISAXS13, which look them up by pattern. Clearing first keeps a repeated call from
// registering a name twice.
void TestIsGISAXS5::SampleBuilder::init_parameters()
{
    getParameterPool()->clear();
    getParameterPool()->registerParameter("particle_radius", &m_particle_radius);
    getParameterPool()->registerParameter("dispersion_radius", &m_dispersion_radius);
    getParameterPool()->registerParameter("height_aspect_ratio", &m_height_aspect_ratio);
    getParameterPool()->registerParameter("interf_distance", &m_interf_distance);
    getParameterPool()->registerParameter("interf_width", &m_interf_width);
}

// The dispersion is relative to the mean, and the range covers two sigma on either side. A mean of
// 4.0 with dispersion 0.2 gives sigma 0.8 and a range of 2.4 to 5.6. Above a dispersion of 0.5 the
// lower end would be negative, so it is cut at zero: mean 4.0 with dispersion 1.0 gives 0 to 12.
StochasticSampledParameter TestIsGISAXS5::SampleBuilder::sampledRadius(double mean,
                                                                      double dispersion)
{
    const double sigma = dispersion * mean;
    return StochasticSampledParameter(StochasticDoubleGaussian(mean, sigma), 20,
                                      std::max(mean - 2.0 * sigma, 0.0), mean + 2.0 * sigma);
}

// Builds the sample from the present member values and passes ownership of it to the caller. Until
// the release at the end, the unique_ptr frees the multilayer if a step throws.
ISample* TestIsGISAXS5::SampleBuilder::buildSample() const
{
    std::unique_ptr<MultiLayer> p_multi_layer(new MultiLayer());
    MaterialManager& materials = MaterialManager::instance();
    const IMaterial* p_air_material = materials.addHomogeneousMaterial("Air", 1.0, 0.0);
    const IMaterial* p_substrate_material =
        materials.addHomogeneousMaterial("Substrate", 0.999994, 2e-8);
    Layer air_layer;
    air_layer.setMaterial(p_air_material);
    air_layer.setThickness(0.0);

    const complex_t n_particle(0.9994, 2e-8);
    // The height is computed here from the mean radius, 0.8 * 4.0 = 3.2 with the default values. A
    // fit that changes the radius therefore changes the height too, even at a fixed ratio.
    const Particle cylinder(n_particle, new FormFactorCylinder(
                                            m_height_aspect_ratio * m_particle_radius,
                                            m_particle_radius));
    const StochasticSampledParameter sampled_radius =
        sampledRadius(m_particle_radius, m_dispersion_radius);

    ParticleDecoration particle_decoration;
    particle_decoration.addInterferenceFunction(
        new InterferenceFunction1DParaCrystal(m_interf_distance, m_interf_width, 1e7));
    ParticleBuilder particle_builder;
    // The path selects the radius as the one quantity to be sampled. It must match the parameter
    // name of the prototype's form factor, so another shape would need another path.
    particle_builder.setPrototype(cylinder, "/Particle/FormFactorCylinder/radius", sampled_radius,
                                  1.0);
    particle_builder.plantParticles(particle_decoration);

    // The decoration already has its interference function and its planted particles when it goes
    // into the layer. Layers are added from the top down, so the air layer comes before the
    // substrate.
    p_multi_layer->addLayer(LayerDecorator(air_layer, particle_decoration));
    Layer substrate_layer;
    substrate_layer.setMaterial(p_substrate_material);
    p_multi_layer->addLayer(substrate_layer);
    return p_multi_layer.release();
}

// The test.

TestIsGISAXS5::TestIsGISAXS5()
    : IFunctionalTest("TestIsGISAXS5"), mp_simulation(0), mp_sample_builder(0), mp_fitSuite(0)
{
    m_data_directory = Utils::FileSystem::GetHomePath() + "./Examples/IsGISAXS_examples/ex-5/";
}

TestIsGISAXS5::~TestIsGISAXS5()
{
    // Users are deleted before what they use: the simulation was given the builder as a raw
    // pointer, so the builder goes last.
    delete mp_fitSuite;
    delete mp_simulation;
    delete mp_sample_builder;
}

void TestIsGISAXS5::execute()
{
    initializeSimulation();
    run_isgisaxs_fit();
}

// Creates a new builder and simulation in place of earlier ones. The builder stays owned by this
// class, and the sample itself is made later through buildSample.
void TestIsGISAXS5::initializeSimulation()
{
    delete mp_sample_builder;
    mp_sample_builder = new SampleBuilder();
    delete mp_simulation;
    mp_simulation = new Simulation(m_program_options);
    mp_simulation->setSampleBuilder(mp_sample_builder);
    mp_simulation->setDetectorParameters(100, 0.0, kDetectorMax, 100, 0.0, kDetectorMax, true);
    mp_simulation->setBeamParameters(0.1, kAlphaI, 0.0);
}

void TestIsGISAXS5::run_isgisaxs_fit()
{
    // Guards the dereference of mp_simulation in the loop below, as the method can be called
    // without execute.
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestIsGISAXS5::run_isgisaxs_fit() -> Error! No simulation: initializeSimulation() "
            "has not been run.");
    delete mp_fitSuite;
    mp_fitSuite = new FitSuite();
    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    mp_fitSuite->addFitObserver(IObservable::observer_t(new FitSuiteObserverPrint(10)));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createDrawObserver(10));

    // The start values of the sample parameters equal the defaults of SampleBuilder, so the fit
    // begins at the sample an unfitted simulation would use. Each start value has to lie within
    // its limits.
    mp_fitSuite->addFitParameter("*Normalizer/scale", 1e5, 1, AttLimits::limited(1e4, 2e5));
    mp_fitSuite->addFitParameter("*Normalizer/shift", 10, 0.01, AttLimits::limited(1., 20.));
    mp_fitSuite->addFitParameter("*SampleBuilder/particle_radius", 4.0, 0.01,
                                 AttLimits::limited(1., 10.));
    mp_fitSuite->addFitParameter("*SampleBuilder/dispersion_radius", 0.2, 0.01,
                                 AttLimits::limited(0.01, 1.));
    mp_fitSuite->addFitParameter("*SampleBuilder/height_aspect_ratio", 0.8, 0.01,
                                 AttLimits::limited(0.01, 10.));
    mp_fitSuite->addFitParameter("*SampleBuilder/interf_distance", 12.0, 0.01,
                                 AttLimits::limited(0.01, 50.));
    mp_fitSuite->addFitParameter("*SampleBuilder/interf_width", 6.0, 0.01,
                                 AttLimits::limited(0.01, 10.));

    SafePointerVector<OutputData<double> > isgi_scans;
    IsGISAXSData::read_datfile(m_data_directory + "isgi_fitexample.dat", isgi_scans);
    IsGISAXSData::requireScans(isgi_scans, m_data_directory + "isgi_fitexample.dat",
                               "TestIsGISAXS5::run_isgisaxs_fit()");

    ChiSquaredModule chiModule;
    chiModule.setChiSquaredFunction(SquaredFunctionDefault());
    chiModule.setOutputDataNormalizer(OutputDataNormalizer(1.0, 0.0));
    // The square root brings strong and weak intensities closer together: 10000 and 100 become 100
    // and 10, so the peaks dominate the fit less.
    chiModule.setIntensityFunction(IntensityFunctionSqrt());
    // Every scan is paired with the same simulation and the same chi-squared settings, so one set
    // of parameters has to describe them all.
    for (size_t i = 0; i < isgi_scans.size(); ++i)
        mp_fitSuite->addSimulationAndRealData(*mp_simulation, *isgi_scans[i], chiModule);
    mp_fitSuite->performFit();

    drawFitResults(mp_fitSuite);
}

// Draws data and simulation in the upper row and their ratio in the lower row. It reads the
// simulated data held by the chi-squared modules, so it must be called after performFit. The suite
// stays with the caller, which lets TestIsGISAXS13 use the method as well.
void TestIsGISAXS5::drawFitResults(FitSuite* fit_suite)
{
    TCanvas* c2 = DrawHelper::instance().createAndRegisterCanvas("c2", "Korvane fit results", 800,
                                                                 600);
    c2->Divide(2, 2, 0.01, 0.01, 0);
    FitSuiteKit* kit = fit_suite->getFitSuiteKit();

    TLegend* leg1 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < kit->size(); ++i) {
        const IChiSquaredModule* module = kit->getFitSuiteObject(i)->getChiSquaredModule();
        // Pads count from 1 and the grid has two columns, so index 0 uses pads 1 and 3 and index 1
        // uses pads 2 and 4. The layout is meant for two scans.
        c2->cd(int(i) + 1);
        TH1D* hreal = IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*module->getRealData(), "Korvane_real"));
        TH1D* hsimul =
            IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*module->getSimulationData(), "Korvane_simul"));
        hreal->SetLineColor(600);
        // gPad is the pad chosen by the cd call above, so the logarithmic scale applies to this
        // plot only.
        gPad->SetLogy(1);
        hreal->DrawCopy("");
        hsimul->DrawCopy("same");
        if (i == 0) {
            // The legend entries refer to these histograms and not to the copies that were drawn,
            // so both must outlive this method.
            leg1->AddEntry(hreal, "Korvane data", "lp");
            leg1->AddEntry(hsimul, "Korvane simul", "lp");
        }
    }
    for (int pad = 1; pad <= 2; ++pad) {
        c2->cd(pad);
        leg1->Draw("");
    }

    TLegend* leg2 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < kit->size(); ++i) {
        const IChiSquaredModule* module = kit->getFitSuiteObject(i)->getChiSquaredModule();
        // The division below works in place, so it is done on clones to leave the data inside the
        // fit suite unchanged.
        std::unique_ptr<OutputData<double> > real(module->getRealData()->clone());
        std::unique_ptr<OutputData<double> > simul(module->getSimulationData()->clone());
        c2->cd(int(i) + 3);
        *simul /= *real;
        TH1D* hratio = IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*simul, "Korvane_real_simul_ratio"));
        hratio->DrawCopy("");
        if (i == 0)
            leg2->AddEntry(hratio, "Korvane simul/real", "lp");
    }
    for (int pad = 3; pad <= 4; ++pad) {
        c2->cd(pad);
        leg2->Draw("");
    }
    c2->Update();
}

// Draws stored fit results without running a simulation or a fit. The same file is read twice,
// once for the data and once for the fitted curves, and entries with equal index belong together.
void TestIsGISAXS5::plot_isgisaxs_fit_results()
{
    SafePointerVector<OutputData<double> > isgi_data;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitexample.out", isgi_data,
                               IsGISAXSData::DATA_TO_FIT);
    SafePointerVector<OutputData<double> > isgi_results;
    IsGISAXSData::read_outfile(m_data_directory + "isgi_fitexample.out", isgi_results,
                               IsGISAXSData::FIT_RESULT);

    TCanvas* c1 = DrawHelper::instance().createAndRegisterCanvas(
        "c1_isgisaxs_data", "Looking on IsGISAXS data and fit results", 800, 500);
    c1->Divide(2, 2, 0.01, 0.01, 0);

    TLegend* leg1 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < isgi_data.size(); ++i) {
        c1->cd(int(i) + 1);
        gPad->SetLogy(1);
        TH1D* hresult = IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*isgi_results[i], "data"));
        hresult->SetLineColor(632);
        hresult->DrawCopy("");
        if (i == 0)
            leg1->AddEntry(hresult, "isgisaxs results", "lp");
        TH1D* hdata = IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*isgi_data[i], "data_smoothed"));
        hdata->SetLineColor(600);
        hdata->DrawCopy("same");
        if (i == 0)
            leg1->AddEntry(hdata, "isgisaxs data", "lp");
    }
    for (int pad = 1; pad <= 2; ++pad) {
        c1->cd(pad);
        leg1->Draw("");
    }

    // This loop must follow the overlay loop, because it overwrites the results with their ratio
    // to the data. Clones are not needed here, as the vectors are local and the overlays were
    // drawn as copies.
    TLegend* leg2 = IsGISAXSFitDrawing::legend();
    for (size_t i = 0; i < isgi_data.size(); ++i) {
        c1->cd(int(i) + 3);
        *isgi_results[i] /= *isgi_data[i];
        TH1D* hratio = IsGISAXSFitDrawing::keep(IsGISAXSTools::getOutputDataScanHist(*isgi_results[i], "isgisaxs_results_data"));
        hratio->SetLineColor(632);
        hratio->DrawCopy("");
        if (i == 0)
            leg2->AddEntry(hratio, "isgisaxs results/data", "lp");
    }
    for (int pad = 3; pad <= 4; ++pad) {
        c1->cd(pad);
        leg2->Draw("");
    }
    c1->Update();
}

// Simulates the map with the builder's current values and compares it with the reference map.
// After a fit in the same object these need not be the defaults.
void TestIsGISAXS5::run_isgisaxs_comparison()
{
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestIsGISAXS5::run_isgisaxs_comparison() -> Error! No simulation: "
            "initializeSimulation() has not been run.");
    mp_simulation->runSimulation();
    OutputDataIOFactory::writeOutputData(*mp_simulation->getOutputData(),
                                         m_data_directory + "this_fitexample.ima");
    std::unique_ptr<OutputData<double> > isgi_data(
        OutputDataIOFactory::getOutputData(m_data_directory + "isgi_fitexample.ima.gz"));
    // The result is read back from the file just written, so both maps reach the comparison
    // through the same reader.
    std::unique_ptr<OutputData<double> > our_data(
        OutputDataIOFactory::getOutputData(m_data_directory + "this_fitexample.ima"));
    IsGISAXSTools::drawOutputDataComparisonResults(
        *our_data, *isgi_data, "TestIsGISAXS5_c1",
        "ex-5: cylinders with size distribution and 1D paracrystal inderference function", 1, -1,
        1e-4);
}
