// The fitting tests and demonstrations: fitting1, fitting3 and fumili run as the program runs
// them and recover their true parameters within the errors they report, fitting1 records every
// call in "fitsuite.root"; the builder fit of fitting2 and the toy fit of toyexp run at reduced
// size (their full runs are timed App runs); the pieces the fits stand on are checked one by one.
#include "AppRun.h"
#include "JsrootCheck.h"

#include "ChiSquaredModule.h"
#include "Exceptions.h"
#include "FitSuite.h"
#include "IFitSuiteStrategy.h"
#include "ISquaredFunction.h"
#include "IsGISAXSTools.h"
#include "MinimizerFactory.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "ParameterPool.h"
#include "Simulation.h"
#include "TestFittingModule1.h"
#include "TestFittingModule2.h"
#include "TestFittingModule3.h"
#include "TestFumiliLMA.h"
#include "TestToySimulation.h"
#include "TreeEventStructure.h"

#include "TF2.h"
#include "TFile.h"
#include "TTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Fitted {
    double value;
    double error;
};

//! The parameter table of the last result block that follows a line containing 'header': one
//! row per line "<index> <name> <value> <error> ...", up to the first line of another form.
std::map<std::string, Fitted> resultTable(const std::string& out, const std::string& header)
{
    std::map<std::string, Fitted> table;
    const size_t at = out.rfind(header);
    if (at == std::string::npos)
        return table;
    const std::regex row(R"(^\s+\d+\s+(\S+)\s+([-+0-9.eE]+)\s+([-+0-9.eE]+).*$)");
    std::vector<std::string> lines = AppRun::lines(out.substr(at));
    for (size_t i = 1; i < lines.size(); ++i) {
        std::smatch match;
        if (!std::regex_match(lines[i], match, row))
            break;
        table[match[1]] = Fitted{std::stod(match[2]), std::stod(match[3])};
    }
    return table;
}

//! The number of calls of the last result block of the suite's print observer.
long suiteCalls(const std::string& out)
{
    const std::regex calls(R"(FitSuite::printResults\(\) -> Info\. Number of calls (\d+),)");
    long n = -1;
    for (std::sregex_iterator it(out.begin(), out.end(), calls), end; it != end; ++it)
        n = std::stol((*it)[1]);
    return n;
}

//! Every true value is met within four of the reported errors (plus the resolution of the
//! printed values, 7 digits), each error a fraction below 'max_relative_error' of its value.
void expectRecovered(const std::map<std::string, Fitted>& table, const std::map<std::string, double>& truth,
                     double max_relative_error)
{
    ASSERT_EQ(table.size(), truth.size());
    for (const auto& entry : truth) {
        SCOPED_TRACE(entry.first);
        ASSERT_EQ(table.count(entry.first), 1u);
        const Fitted& fit = table.at(entry.first);
        EXPECT_GT(fit.error, 0.0);
        EXPECT_LT(fit.error, max_relative_error * std::abs(entry.second));
        EXPECT_LE(std::abs(fit.value - entry.second), 4.0 * fit.error + 1e-6 * std::abs(entry.second));
    }
}

class FittingProcessTest : public ::testing::Test
{
protected:
    AppRun::Result runApp(const std::string& key)
    {
        return AppRun::run(KORVANE_APP_BINARY, {key, "batch"}, m_work.path(), m_home.path() + "/");
    }
    AppRun::TemporaryDirectory m_home;
    AppRun::TemporaryDirectory m_work;
};

TEST_F(FittingProcessTest, Fitting1RecoversHeightAndRadiusAndRecordsEveryCall)
{
    const AppRun::Result result = runApp("fitting1");
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    ASSERT_EQ(result.status, 0) << result.err;
    expectRecovered(resultTable(result.out, "Npar  Name"), {{"*height", 5.0}, {"*radius", 5.0}}, 1e-3);

    // One record per evaluation, the final one included, in call order.
    const long calls = suiteCalls(result.out);
    ASSERT_GT(calls, 2);
    TFile file((m_work.path() + "/fitsuite.root").c_str(), "READ");
    ASSERT_TRUE(file.IsOpen());
    TTree* tree = dynamic_cast<TTree*>(file.Get("FitSuiteTree"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->GetEntries(), calls + 1);
    TreeEventFitData* event = 0;
    ASSERT_EQ(tree->SetBranchAddress("Event", &event), 0);
    std::vector<std::string> samples;
    for (Long64_t i : {Long64_t(0), Long64_t(calls / 2), Long64_t(calls)}) {
        ASSERT_GT(tree->GetEntry(i), 0);
        EXPECT_EQ(event->niter, i);
        EXPECT_EQ(event->real_data.size(), 100u);
        EXPECT_EQ(event->parnames, (std::vector<std::string>{"*height", "*radius"}));
        samples.push_back(JsrootCheck::Object()
                              .Add("entry", std::to_string(i))
                              .Add("values", JsrootCheck::Object()
                                                 .Add("Event.niter", std::to_string(i))
                                                 .Add("Event.chi2", JsrootCheck::Number(event->chi2))
                                                 .Add("Event.parvalues", JsrootCheck::Array(event->parvalues))
                                                 .Add("Event.fit_data", JsrootCheck::Table(event->fit_data))
                                                 .Json())
                              .Json());
    }
    EXPECT_NEAR(event->parvalues[0], 5.0, 1e-4);
    const long entries = calls + 1;
    file.Close();

    // ROOT's own reader sees the same records.
    JsrootCheck::Run(m_work.path(),
                     {JsrootCheck::TreeFile(m_work.path() + "/fitsuite.root",
                             "", "FitSuiteTree", entries, "[\"Event\"]", samples)});
}

TEST_F(FittingProcessTest, Fitting3RecoversTheFourSizesFromTwoScans)
{
    const AppRun::Result result = runApp("fitting3");
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    ASSERT_EQ(result.status, 0) << result.err;
    expectRecovered(resultTable(result.out, "Npar  Name"),
                    {{"*FormFactorCylinder/height", 5.0},
                     {"*FormFactorCylinder/radius", 5.0},
                     {"*FormFactorPrism3/half_side", 5.0},
                     {"*FormFactorPrism3/height", 5.0}},
                    1e-3);
    // No tree observer here.
    for (const std::string& name : m_work.files())
        EXPECT_NE(name, "fitsuite.root");
}

TEST_F(FittingProcessTest, FumiliRecoversTheSincProduct)
{
    const AppRun::Result result = runApp("fumili");
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    ASSERT_EQ(result.status, 0) << result.err;
    const std::map<std::string, Fitted> table = resultTable(result.out, "NO.   NAME         VALUE            ERROR");
    expectRecovered(table, {{"p0", 1.0}, {"p1", -2.0}, {"p2", -2.5}}, 1e-2);
    // The errors are those of the noise: sigma over the root of the summed squared derivatives,
    // 0.01 / sqrt(242) for the amplitude on this grid (the sinc squared integrates to pi).
    EXPECT_NEAR(table.at("p0").error, 0.01 / std::sqrt(std::pow(M_PI / (20.0 / 99.0), 2)), 1e-4);

    // The closing lines: the minimum (about one per data point), then the three values.
    const std::regex results(R"(MyResults: (\S+)\n i (\S+)\n i (\S+)\n i (\S+)\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(result.out, match, results));
    EXPECT_NEAR(std::stod(match[1]), 10000.0, 300.0);
    EXPECT_NEAR(std::stod(match[2]), table.at("p0").value, 1e-4);
    EXPECT_NEAR(std::stod(match[4]), table.at("p2").value, 1e-4);
}

// ---------------------------------------------------------------------------------------------
// fitting1 and fitting3: the steps

TEST(FittingModuleStepsTest, StepsOutOfOrderNameWhatIsMissing)
{
    struct Case {
        const char* what;
        std::function<void()> step;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"fitting1 simulation", [] { TestFittingModule1().initializeSimulation(); },
         "TestFittingModule1::initializeSimulation() -> No sample defined"},
        {"fitting1 real data", [] { TestFittingModule1().initializeRealData(); },
         "TestFittingModule1::initializeRealData() -> Error! No simulation of sample defined "},
        {"fitting2 real data", [] { TestFittingModule2().initializeRealData(); },
         "TestFittingModule2::initializeRealData() -> Error! No simulation of sample defined "},
        {"fitting3 simulation", [] { TestFittingModule3().initializeSimulation(); },
         "TestFittingModule3::initializeSimulation() -> No sample defined"},
        {"fitting3 real data", [] { TestFittingModule3().initializeRealData(); },
         "TestFittingModule3::initializeRealData() -> Error! No simulation of sample defined "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.step();
            ADD_FAILURE() << "no exception";
        } catch (const Exceptions::NullPointerException& ex) {
            EXPECT_STREQ(ex.what(), c.message);
        }
    }
}

TEST(FittingModuleStepsTest, Fitting1DataAreNeverNegativeAndStepsReplaceTheirObjects)
{
    TestFittingModule1 test;
    test.initializeSample1();
    test.initializeSimulation();
    test.initializeRealData();
    const OutputData<double>& data = *test.getRealData();
    ASSERT_EQ(data.getAllocatedSize(), 10000u);
    double minimum = data[0], maximum = data[0];
    for (size_t i = 0; i < data.getAllocatedSize(); ++i) {
        minimum = std::min(minimum, data[i]);
        maximum = std::max(maximum, data[i]);
    }
    EXPECT_GE(minimum, 0.0);
    // The normalized simulation (counts per cell) with noise of 0.1 sqrt(v) added.
    const OutputData<double>& exact = *test.getSimulation()->getOutputData();
    ASSERT_EQ(exact.getAllocatedSize(), data.getAllocatedSize());
    for (size_t i = 0; i < data.getAllocatedSize(); ++i)
        EXPECT_LE(std::abs(data[i] - exact[i]), 0.1 * 6.0 * std::sqrt(exact[i]) + 1e-300) << "cell " << i;
    EXPECT_LT(maximum, 1e10); // the beam intensity spread over the detector, not its maximum
    EXPECT_TRUE(test.getFitSuite()->m_is_simulation_normalized);
}

TEST(FittingModuleStepsTest, Fitting3CutsOneScanAlongEachAxisAndRebuildsThem)
{
    TestFittingModule3 test;
    test.initializeSample();
    test.initializeSimulation();
    test.initializeRealData();
    test.initializeRealData();
    const TestFittingModule3::DataScan_t& scans = test.getDataScans();
    ASSERT_EQ(scans.size(), 2u);
    // The alpha_f slice first: the bin of alpha_f holding 0.012 rad (index 34 of 100 over 2
    // degrees), all of phi_f; then the phi_f slice at index 31.
    const double step = 0.03490658503988659 / 99;
    const IAxis* alpha = scans[0]->getAxis(NDetector2d::ALPHA_AXIS_NAME);
    const IAxis* phi = scans[1]->getAxis(NDetector2d::PHI_AXIS_NAME);
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(phi, nullptr);
    ASSERT_EQ(alpha->getSize(), 1u);
    ASSERT_EQ(phi->getSize(), 1u);
    EXPECT_NEAR((*alpha)[0], 34 * step, 1e-12);
    EXPECT_NEAR((*phi)[0], 31 * step, 1e-12);
    EXPECT_EQ(scans[0]->getAxis(NDetector2d::PHI_AXIS_NAME)->getSize(), 100u);
    EXPECT_EQ(scans[1]->getAxis(NDetector2d::ALPHA_AXIS_NAME)->getSize(), 100u);
    // Cut out of the noisy map, which keeps the simulation's scale (no normalization).
    const OutputData<double>& data = *test.getRealData();
    EXPECT_EQ((*scans[0])[7], data[7 * 100 + 34]);
    EXPECT_EQ((*scans[1])[7], data[31 * 100 + 7]);
    EXPECT_FALSE(test.getFitSuite()->m_is_simulation_normalized);
}

// ---------------------------------------------------------------------------------------------
// fitting2: the builder, and its fit through the four strategies on a reduced detector

TEST(FittingModule2Test, TheBuilderBuildsFromItsPoolAndTheAbundancesAddUpToOne)
{
    TestFittingModule2::SampleBuilder builder;
    std::unique_ptr<ParameterPool> pool(builder.createParameterTree());
    EXPECT_EQ(pool->size(), 5u);
    pool->setParameterValue("/SampleBuilder/m_cylinder_ratio", 0.35);
    pool->setParameterValue("/SampleBuilder/m_prism3_half_side", 7.0);
    std::unique_ptr<MultiLayer> sample(builder.buildSample());
    std::unique_ptr<ParameterPool> sample_pool(sample->createParameterTree());
    std::vector<double> abundances;
    double half_side = 0;
    for (const auto& entry : *sample_pool) {
        if (entry.first.find("abundance") != std::string::npos)
            abundances.push_back(entry.second.getValue());
        if (entry.first.find("FormFactorPrism3/half_side") != std::string::npos)
            half_side = entry.second.getValue();
    }
    ASSERT_EQ(abundances.size(), 2u);
    EXPECT_DOUBLE_EQ(abundances[0], 0.35);
    EXPECT_DOUBLE_EQ(abundances[0] + abundances[1], 1.0);
    EXPECT_EQ(half_side, 7.0);
}

TEST(FittingModule2Test, StrategiesFitTheBuilderBackOnAReducedDetector)
{
    // The fit of fitting2 on a 48 x 48 detector (6 x 6 cells in the coarsest stage) from starts
    // within reach of the truth.
    TestFittingModule2::SampleBuilder builder;
    Simulation simulation;
    simulation.setSampleBuilder(&builder);
    simulation.setDetectorParameters(48, 0.0, 0.03490658503988659, 48, 0.0, 0.03490658503988659, false);
    simulation.setBeamParameters(0.1, -0.003490658503988659, 0.0);
    simulation.setBeamIntensity(1e10);
    simulation.runSimulation();
    simulation.normalize();
    std::unique_ptr<OutputData<double>> real(IsGISAXSTools::createNoisyData(*simulation.getOutputData(), 0.1));

    FitSuite suite;
    suite.m_is_simulation_normalized = true;
    suite.addFitParameter("*SampleBuilder/m_cylinder_height", 5.2, 0.1, AttLimits::lowerLimited(0.01));
    suite.addFitParameter("*SampleBuilder/m_cylinder_radius", 4.8, 0.1, AttLimits::lowerLimited(0.01));
    suite.addFitParameter("*SampleBuilder/m_prism3_half_side", 5.2, 0.1, AttLimits::lowerLimited(0.01));
    suite.addFitParameter("*SampleBuilder/m_prism3_height", 4.8, 0.1, AttLimits::lowerLimited(0.01));
    suite.addFitParameter("*SampleBuilder/m_cylinder_ratio", 0.2, 0.1, AttLimits::fixed());
    suite.addFitStrategy(new FitSuiteStrategyAdjustData(3, true, true));
    suite.addFitStrategy(new FitSuiteStrategyAdjustData(2, true, true));
    suite.addFitStrategy(new FitSuiteStrategyAdjustData(1, true, true));
    suite.addFitStrategy(new FitSuiteStrategyDefault());
    suite.addSimulationAndRealData(simulation, *real, ChiSquaredModule());
    suite.installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    suite.performFit();
    std::cout.rdbuf(old);

    const FitSuiteParameters& pars = *suite.getFitSuiteParameters();
    ASSERT_EQ(pars.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(pars[i]->getName());
        EXPECT_GT(pars[i]->getError(), 0.0);
        EXPECT_LE(std::abs(pars[i]->getValue() - 5.0), 4.0 * pars[i]->getError() + 1e-9);
    }
    EXPECT_EQ(pars[4]->getValue(), 0.2);
    // The full data are back after the thinned stages.
    EXPECT_EQ(suite.getFitSuiteKit()->getFitSuiteObject(0)->getRealData()->getAllocatedSize(), 48u * 48u);
}

// ---------------------------------------------------------------------------------------------
// fumili and toyexp: the sinc product, the objective, the toy

TEST(SincFunctionTest, ValuesAtTheCentreAndOffIt)
{
    SincXSincYFunctionObject f;
    const double p[3] = {2.0, -2.0, -2.5};
    const double centre[2] = {-2.0, -2.5};
    EXPECT_DOUBLE_EQ(f(centre, p), 2.0);
    const double off[2] = {1.0, -1.0};
    EXPECT_NEAR(f(off, p), 2.0 * std::sin(3.0) / 3.0 * std::sin(1.5) / 1.5, 1e-15);
}

TEST(FumiliObjectiveTest, ResidualsTheirDerivativesAndTheMean)
{
    TestFumiliLMA test;
    const OutputData<double>& data = *test.getRealData();
    ASSERT_EQ(data.getAllocatedSize(), 10000u);
    MyChi2Function chi2(3, 10000, &test);
    std::unique_ptr<ROOT::Math::IBaseFunctionMultiDim> clone(chi2.Clone());
    EXPECT_EQ(clone->NDim(), 3u);
    EXPECT_EQ(static_cast<MyChi2Function*>(clone.get())->NPoints(), 10000u);
    EXPECT_EQ(chi2.Type(), MyChi2Function::kLeastSquare);

    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    const double p[3] = {0.9, -1.5, -2.0};
    const unsigned int i = 4321; // x index 43, y index 21
    double g[3];
    const double r = chi2.DataElement(p, i, g);
    const double mean = chi2(p);
    std::cout.rdbuf(old);

    const double x = -10.0 + 43 * 20.0 / 99, y = -10.0 + 21 * 20.0 / 99;
    const double u = x - p[1], v = y - p[2];
    const double f = p[0] * std::sin(u) / u * std::sin(v) / v;
    EXPECT_NEAR(r, (data[i] - f) / 0.01, 1e-9);
    // d r / d p = -(d f / d p) / sigma.
    const double dsinc_u = (u * std::cos(u) - std::sin(u)) / (u * u);
    const double dsinc_v = (v * std::cos(v) - std::sin(v)) / (v * v);
    EXPECT_NEAR(g[0], -(std::sin(u) / u * std::sin(v) / v) / 0.01, 1e-4);
    EXPECT_NEAR(g[1], p[0] * dsinc_u * std::sin(v) / v / 0.01, 1e-4);
    EXPECT_NEAR(g[2], p[0] * std::sin(u) / u * dsinc_v / 0.01, 1e-4);

    double sum = 0;
    for (unsigned int k = 0; k < 10000; ++k) {
        const double rk = (data[k] - test.getFunction()->Eval(data.getValueOfAxis("x", k),
                                                               data.getValueOfAxis("y", k))) / 0.01;
        sum += rk * rk;
    }
    EXPECT_NEAR(mean, sum / 10000, 1e-9 * sum);
    EXPECT_NE(captured.str().find("DoEval: 10000\n"), std::string::npos);
    EXPECT_NE(captured.str().find(" gradient ! \n"), std::string::npos);
}

TEST(ToySimulationTest, ParametersNamesCloneAndAxes)
{
    // Eleven parameters: "par0" to "par10", in decimal order.
    SincXSincYFunctionObject sinc;
    TF2 wide("wide", &sinc, -1, 1, -1, 1, 11);
    ToySimulation many(&wide);
    std::unique_ptr<ParameterPool> tree(many.createParameterTree());
    std::vector<std::string> names = tree->getMatchedNames("/ToySimulation/par*");
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[2], "/ToySimulation/par10"); // name order
    EXPECT_EQ(tree->getParameter("/ToySimulation/par10").getPointer(), &many.getParameterValues()[10]);

    // The cell's phi_f value is x, its alpha_f value y.
    TF2 function("xy", [](const double* x, const double* p) { return p[0] * x[0] + p[1] * x[1]; }, -1, 1, -1, 1, 2);
    ToySimulation toy(&function);
    OutputData<double> detector;
    detector.addAxis(NDetector2d::PHI_AXIS_NAME, 3, -1.0, 1.0);
    detector.addAxis(NDetector2d::ALPHA_AXIS_NAME, 5, 0.0, 1.0);
    toy.setDetectorParameters(detector);
    toy.getParameterValues() = {10.0, 1.0};
    toy.runSimulation();
    const OutputData<double>& map = *toy.getOutputData();
    ASSERT_EQ(map.getAllocatedSize(), 15u);
    EXPECT_DOUBLE_EQ(map[2 * 5 + 3], 10.0 * 1.0 + 0.75);

    // A clone's pool drives the clone only.
    std::unique_ptr<ToySimulation> clone(toy.clone());
    EXPECT_EQ(clone->getName(), "ToySimulation");
    std::unique_ptr<ParameterPool> clone_tree(clone->createParameterTree());
    clone_tree->setParameterValue("/ToySimulation/par0", -3.0);
    EXPECT_EQ(clone->getParameterValues()[0], -3.0);
    EXPECT_EQ(toy.getParameterValues()[0], 10.0);
    clone->runSimulation();
    EXPECT_DOUBLE_EQ((*clone->getOutputData())[2 * 5 + 3], -3.0 + 0.75);

    ToySimulation empty(nullptr);
    try {
        empty.runSimulation();
        ADD_FAILURE() << "no exception";
    } catch (const Exceptions::NullPointerException& ex) {
        EXPECT_STREQ(ex.what(), "ToySimulation::runSimulation() -> Error! No function is defined.");
    }
}

TEST(ToySimulationTest, GeneticFitThroughTheEngineOnAReducedGrid)
{
    // The fit of toyexp on a 24 x 24 grid: Genetic from (1, 0, 0) within (0, 10).
    TestToySimulation test;
    TF2* function = test.getFunction();
    ToySimulation toy(function);
    OutputData<double> detector;
    detector.addAxis(NDetector2d::PHI_AXIS_NAME, 24, -10.0, 10.0);
    detector.addAxis(NDetector2d::ALPHA_AXIS_NAME, 24, -10.0, 10.0);
    toy.setDetectorParameters(detector);
    toy.getParameterValues() = {1.0, 2.0, 2.5};
    toy.runSimulation();
    std::unique_ptr<OutputData<double>> real(IsGISAXSTools::createDataWithGaussianNoise(*toy.getOutputData(), 0.01));

    FitSuite suite;
    suite.installMinimizer(MinimizerFactory::createMinimizer("Genetic", "", ""));
    const double upper = TestToySimulation::parameter_upper_limit;
    suite.addFitParameter("*/par0", 1.0, 0.01, AttLimits::limited(0.0, upper));
    suite.addFitParameter("*/par1", 0.0, 0.01, AttLimits::limited(0.0, upper));
    suite.addFitParameter("*/par2", 0.0, 0.01, AttLimits::limited(0.0, upper));
    ChiSquaredModule module;
    module.setChiSquaredFunction(SquaredFunctionWithGaussianError(0.01));
    suite.addSimulationAndRealData(toy, *real, module);
    suite.performFit();

    // Genetic reports no errors: the noise's are sigma over the root of the summed squared
    // derivatives of the model (grid step h: the sums approach integrals over 1/h^2).
    const double h = 20.0 / 23;
    const double s0 = M_PI / h, s1 = M_PI / 3 / h; // sum of sinc^2, of sinc'^2 along one axis
    const double expected[3] = {1.0, 2.0, 2.5};
    const double noise[3] = {0.01 / std::sqrt(s0 * s0), 0.01 / std::sqrt(s1 * s0), 0.01 / std::sqrt(s1 * s0)};
    const FitSuiteParameters& pars = *suite.getFitSuiteParameters();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(pars[i]->getName());
        EXPECT_LE(std::abs(pars[i]->getValue() - expected[i]), 4.0 * noise[i]);
    }
}

} // namespace
