// The test fitting2 and its sample builder (see TestFittingModule2.h).
#include "TestFittingModule2.h"

#include "ChiSquaredModule.h"
#include "DrawHelper.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "FitSuiteObserverFactory.h"
#include "FittingSamples.h"
#include "IFitSuiteStrategy.h"
#include "IOutputDataNormalizer.h"
#include "ISquaredFunction.h"
#include "IsGISAXSTools.h"
#include "Mask.h"
#include "MinimizerFactory.h"
#include "MultiLayer.h"
#include "OutputDataFunctions.h"
#include "ResolutionFunction2DSimple.h"
#include "Simulation.h"

#include "TCanvas.h"
#include "TH2D.h"
#include "TVirtualPad.h"

#include <iostream>
#include <memory>

// ---------------------------------------------------------------------------------------------
// The sample builder

TestFittingModule2::SampleBuilder::SampleBuilder()
    : m_cylinder_height(5.0), m_cylinder_radius(5.0), m_prism3_half_side(5.0), m_prism3_height(5.0),
      m_cylinder_ratio(0.2)
{
    init_parameters();
}

// Publishes the members under the names that the fit patterns such as
// "*SampleBuilder/m_cylinder_height" refer to. Renaming one here means changing the patterns in
// the fit examples as well.
void TestFittingModule2::SampleBuilder::init_parameters()
{
    // Clearing first lets the method be called again without registering a name twice.
    getParameterPool()->clear();
    // The pool gets the member's address, not its value. A change made through the pool is thus
    // seen by the next buildSample(), and the pool must not be used after this object is gone.
    getParameterPool()->registerParameter("m_cylinder_height", &m_cylinder_height);
    getParameterPool()->registerParameter("m_cylinder_radius", &m_cylinder_radius);
    getParameterPool()->registerParameter("m_prism3_half_side", &m_prism3_half_side);
    getParameterPool()->registerParameter("m_prism3_height", &m_prism3_height);
    getParameterPool()->registerParameter("m_cylinder_ratio", &m_cylinder_ratio);
}

// Builds a new multilayer from the current member values, so successive calls differ once
// parameters have changed. The caller owns the result.
MultiLayer* TestFittingModule2::SampleBuilder::buildSample() const
{
    // The prism's height comes before its half side here, the reverse of the order in which the
    // members are initialised and registered.
    return FittingSamples::createCylindersAndPrisms(m_cylinder_height, m_cylinder_radius, m_prism3_height,
                                                    m_prism3_half_side, m_cylinder_ratio);
}

// ---------------------------------------------------------------------------------------------
// The test

TestFittingModule2::TestFittingModule2()
    : mp_real_data(0), mp_simulation(0), mp_sample_builder(new SampleBuilder()), mp_fitSuite(new FitSuite())
{
    // Installed here so that the examples which do not install a minimizer themselves can go
    // straight to performFit().
    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createPrintObserver(20));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createDrawObserver(20));
    mp_fitSuite->addFitObserver(FitSuiteObserverFactory::createTreeObserver());
}

// The sample builder goes last, because the simulation was given a pointer to it.
TestFittingModule2::~TestFittingModule2()
{
    delete mp_fitSuite;
    delete mp_real_data;
    delete mp_simulation;
    delete mp_sample_builder;
}

// The four fit_example methods are alternatives that share mp_fitSuite. Each sets up the
// simulation and data itself and then adds its own parameters to the suite, so an object should
// run just one of them.
void TestFittingModule2::execute()
{
    fit_example_strategies();
}

void TestFittingModule2::initializeSimulation()
{
    if (!mp_sample_builder)
        throw Exceptions::NullPointerException(
            "TestFittingModule2::initializeSimulation() -> No sample builder defined");
    delete mp_simulation;
    mp_simulation = 0;
    mp_simulation = new Simulation(m_program_options);
    // The simulation gets the builder rather than a finished sample, so that samples can be built
    // from changed parameters during the fit. The builder stays owned by this class and survives
    // the replacement of mp_simulation.
    mp_simulation->setSampleBuilder(mp_sample_builder);
    mp_simulation->setDetectorParameters(100, 0.0, 0.03490658503988659, 100, 0.0, 0.03490658503988659, false);
    mp_simulation->setBeamParameters(0.1, -0.003490658503988659, 0.0);
    mp_simulation->setBeamIntensity(1e10);
}

// Turns a simulation with the builder's initial values (5, 5, 5, 5 and ratio 0.2) into noisy data
// and shows them. It has to run before the fit changes those values, or the data would no longer
// stand for the known answer.
void TestFittingModule2::initializeRealData()
{
    if (!mp_simulation)
        throw Exceptions::NullPointerException(
            "TestFittingModule2::initializeRealData() -> Error! No simulation of sample defined ");
    mp_simulation->runSimulation();
    // Data are taken after normalization and the suite's flag is set to match, so that both sides
    // of the comparison are on the same scale.
    mp_simulation->normalize();
    mp_fitSuite->m_is_simulation_normalized = true;
    delete mp_real_data;
    mp_real_data = 0;
    mp_real_data = IsGISAXSTools::createNoisyData(*mp_simulation->getOutputData(), 0.1);

    TCanvas* canvas = new TCanvas("c1", "c1", 640, 480);
    canvas->cd(0);
    gPad->SetLogz();
    TH2D* hist = IsGISAXSTools::getOutputDataTH2D(*mp_real_data, "real_data");
    hist->SetBit(TObject::kCanDelete); // the canvas deletes it
    hist->Draw("COLZ");
    canvas->Update();
}

// Fits from distant starting values, 12 or 2 against a true 5, with several strategies added to
// the suite.
void TestFittingModule2::fit_example_strategies()
{
    initializeSimulation();
    initializeRealData();

    // No simulation has been registered with the suite yet, so a pattern that matches nothing
    // cannot be noticed at this point.
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_height", 12.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_radius", 2.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_half_side", 12.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_height", 2.0, 1.0, AttLimits::lowerLimited(0.01));
    // Fixed at 0.2, the value used to make the data, so the four lengths are what the fit varies.
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_ratio", 0.2, 0.1, AttLimits::fixed());

    // The strategies must be in place before performFit(). The first argument falls from 3 to 1,
    // and the default strategy is added last.
    mp_fitSuite->addFitStrategy(new FitSuiteStrategyAdjustData(3, true, true));
    mp_fitSuite->addFitStrategy(new FitSuiteStrategyAdjustData(2, true, true));
    mp_fitSuite->addFitStrategy(new FitSuiteStrategyAdjustData(1, true, true));
    mp_fitSuite->addFitStrategy(new FitSuiteStrategyDefault());

    ChiSquaredModule chi_module;
    mp_fitSuite->addSimulationAndRealData(*mp_simulation, *mp_real_data, chi_module);

    mp_fitSuite->installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    mp_fitSuite->performFit();
}

// Fits with part of the detector masked, drawing the data without the mask in pad 1 and with it in
// pad 2.
void TestFittingModule2::fit_example_mask()
{
    initializeSimulation();
    initializeRealData();

    mp_simulation->setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.0002, 0.0002));

    TCanvas* canvas = DrawHelper::instance().createAndRegisterCanvas("c1_test_meso_crystal", "mesocrystal", 0, 0);
    canvas->cd(0);
    gPad->SetLogz();
    canvas->Divide(2, 2, 0.01, 0.01, 0);
    canvas->cd(1);
    gPad->SetLogz();
    gPad->SetRightMargin(0.115);
    gPad->SetLeftMargin(0.115);
    // These are static settings shared by all drawing through IsGISAXSTools, and they stay in
    // force after this method. Here they give both pads the same range, 1 to 1e10, so the pictures
    // can be compared.
    IsGISAXSTools::m_hist_min = 1;
    IsGISAXSTools::m_hist_max = 1e10;
    IsGISAXSTools::m_has_min = true;
    IsGISAXSTools::m_has_max = true;
    IsGISAXSTools::drawOutputDataInPad(*mp_real_data, "COLZ", "real_data");
    canvas->Update();

    // The rectangle runs from 0.003 to 0.03 radians on both axes, inside a detector that covers 0
    // to 0.0349. The unique_ptr keeps the mask alive until after performFit().
    std::unique_ptr<Mask> mask(OutputDataFunctions::CreateRectangularMask(*mp_real_data, 0.003, 0.003, 0.03, 0.03));
    // Applied before the data go to the suite below, so that the fit is given the masked data.
    mp_real_data->setMask(*mask);

    canvas->cd(2);
    gPad->SetLogz();
    gPad->SetRightMargin(0.115);
    gPad->SetLeftMargin(0.115);
    IsGISAXSTools::drawOutputDataInPad(*mp_real_data, "COLZ", "real_data");
    canvas->Update();

    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_height", 4.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_radius", 4.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_half_side", 4.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_height", 4.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_ratio", 0.2, 0.1, AttLimits::fixed());

    ChiSquaredModule chi_module;
    chi_module.setOutputDataNormalizer(OutputDataSimpleNormalizer(1.0, 0.0));
    mp_fitSuite->addSimulationAndRealData(*mp_simulation, *mp_real_data, chi_module);

    mp_fitSuite->performFit();
}

// Fits with a customised chi-squared module, whose normalizer scale is itself a fit parameter.
void TestFittingModule2::fit_example_chimodule()
{
    initializeSimulation();
    initializeRealData();

    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_height", 5.0, 0.01, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_radius", 6.0, 0.01, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_half_side", 5.0, 0.01, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_height", 6.0, 0.01, AttLimits::lowerLimited(0.01));
    // This parameter belongs to the normalizer set on chi_module below, not to the sample, and it
    // starts at the same scale of 1. The limits let it move by at most 10 percent either way. The
    // cylinder ratio is not registered here and keeps the builder's 0.2.
    mp_fitSuite->addFitParameter("*Normalizer/scale", 1.0, 0.01, AttLimits::limited(0.9, 1.1));

    ChiSquaredModule chi_module;
    // Takes a systematic error of 0.08 into account in the squared differences. Both settings are
    // made before the module is passed to the suite.
    chi_module.setChiSquaredFunction(SquaredFunctionWithSystematicError(0.08));
    chi_module.setOutputDataNormalizer(OutputDataSimpleNormalizer(1.0, 0.0));
    mp_fitSuite->addSimulationAndRealData(*mp_simulation, *mp_real_data, chi_module);

    // Printed before the fit, so the list shows starting values, steps and limits as registered.
    for (const FitParameter* parameter : *mp_fitSuite->getFitSuiteParameters())
        std::cout << *parameter << std::endl;

    mp_fitSuite->performFit();
}

// The plainest variant: default chi-squared module and no added strategies. Cylinder height and
// prism half side start at the true 5, while cylinder radius and prism height start at 6.
void TestFittingModule2::fit_example_basics()
{
    initializeSimulation();
    initializeRealData();

    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_height", 5.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_radius", 6.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_half_side", 5.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_prism3_height", 6.0, 1.0, AttLimits::lowerLimited(0.01));
    mp_fitSuite->addFitParameter("*SampleBuilder/m_cylinder_ratio", 0.2, 0.1, AttLimits::fixed());

    ChiSquaredModule chi_module;
    mp_fitSuite->addSimulationAndRealData(*mp_simulation, *mp_real_data, chi_module);
    mp_fitSuite->performFit();
}
