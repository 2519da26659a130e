// The IsGISAXS fit examples 5, 12 and 13: their sample builders, the fit-results canvas, the tools
// of example 12 that look at IsGISAXS's files, and the three fits run by the program on the
// shipped data, which must give back the true parameters written in the data files' headers.
#include "TestIsGISAXS12.h"
#include "TestIsGISAXS5.h"

#include "AppRun.h"
#include "ChiSquaredModule.h"
#include "DrawHelper.h"
#include "ExampleHome.h"
#include "FitSuite.h"
#include "Exceptions.h"
#include "ISquaredFunction.h"
#include "OutputDataIOFactory.h"
#include "MultiLayer.h"
#include "ParameterPool.h"
#include "Simulation.h"

#include "TCanvas.h"
#include "TH1D.h"
#include "TH2.h"
#include "TLegend.h"
#include "TList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Names come out in the pool's own iteration order. The tests compare the result with a vector, so
// a change of that order fails them just as a missing name does.
std::vector<std::string> poolNames(const ParameterPool& pool)
{
    std::vector<std::string> names;
    for (const auto& entry : pool)
        names.push_back(entry.first);
    return names;
}

//! The values of the sample's parameters matching the pattern, in name order.
std::vector<double> sampleValues(const ISample& sample, const std::string& pattern)
{
    // The tree returned by createParameterTree is owned here. The values are copied out as plain
    // doubles, so nothing refers to the tree once it is freed on return.
    std::unique_ptr<ParameterPool> tree(sample.createParameterTree());
    std::vector<double> values;
    for (const ParameterPool::parameter_t& p : tree->getMatchedParameters(pattern))
        values.push_back(p.getValue());
    return values;
}

// Starting at minus infinity lets negative entries count. An empty vector returns minus infinity,
// which fails a comparison with an expected finite maximum instead of passing unnoticed.
double maxOf(const std::vector<double>& v)
{
    double m = -INFINITY;
    for (double x : v)
        m = std::max(m, x);
    return m;
}

TEST(IsGISAXSFitBuilders, Example5BuilderParametersReachTheSample)
{
    TestIsGISAXS5::SampleBuilder builder;
    const std::vector<std::string> five = {"dispersion_radius", "height_aspect_ratio",
                                           "interf_distance", "interf_width", "particle_radius"};
    // The pool is complete right after construction. Calling init_parameters again below must
    // neither add nor drop a name, so both comparisons use the same list, which is in alphabetical
    // order.
    EXPECT_EQ(poolNames(*builder.getParameterPool()), five);
    builder.init_parameters();
    EXPECT_EQ(poolNames(*builder.getParameterPool()), five);
    // The defaults are the start values of the fit.
    const std::map<std::string, double> defaults = {{"particle_radius", 4.0},
                                                    {"dispersion_radius", 0.2},
                                                    {"height_aspect_ratio", 0.8},
                                                    {"interf_distance", 12.0},
                                                    {"interf_width", 6.0}};
    for (const auto& d : defaults)
        EXPECT_EQ(builder.getParameterPool()->getParameter(d.first).getValue(), d.second) << d.first;

    // Values written through the pool are those of the next sample: 20 radii up to mean + 2 sd,
    // each cylinder as high as aspect ratio x mean radius.
    builder.getParameterPool()->setParameterValue("particle_radius", 5.0);
    // The height follows the mean radius and not each cylinder's own one: 1.2 x 5.0 = 6.0 for all
    // 20 cylinders, although their radii differ.
    builder.getParameterPool()->setParameterValue("height_aspect_ratio", 1.2);
    std::unique_ptr<ISample> sample(builder.buildSample());
    // The cast is asserted first because the next line dereferences the same cast.
    ASSERT_NE(dynamic_cast<MultiLayer*>(sample.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MultiLayer*>(sample.get())->getNumberOfLayers(), 2u);
    const std::vector<double> radii = sampleValues(*sample, "*FormFactorCylinder/radius");
    const std::vector<double> heights = sampleValues(*sample, "*FormFactorCylinder/height");
    ASSERT_EQ(radii.size(), 20u);
    // The standard deviation is the dispersion times the mean, 0.2 x 5.0 = 1.0, so the largest
    // radius is 5.0 + 2 x 1.0 = 7.0.
    EXPECT_NEAR(maxOf(radii), 5.0 + 2 * 0.2 * 5.0, 1e-12);
    for (double h : heights)
        EXPECT_NEAR(h, 6.0, 1e-12);
}

TEST(IsGISAXSFitBuilders, RadiusDistributionStopsAtZero)
{
    // The second argument is relative to the mean: 0.2 x 4.0 = 0.8 is the standard deviation, and
    // two of them to either side give the range 2.4 to 5.6.
    const StochasticSampledParameter usual = TestIsGISAXS5::SampleBuilder::sampledRadius(4.0, 0.2);
    EXPECT_EQ(usual.getNbins(), 20u);
    EXPECT_NEAR(usual.getXmin(), 4.0 - 1.6, 1e-12);
    EXPECT_NEAR(usual.getXmax(), 4.0 + 1.6, 1e-12);
    // Here two standard deviations are 2 x 0.8 x 4.0 = 6.4, so the lower end would be -2.4 and is
    // cut to 0. The upper end stays at 10.4: the cut does not shift or shrink the other side.
    const StochasticSampledParameter wide = TestIsGISAXS5::SampleBuilder::sampledRadius(4.0, 0.8);
    EXPECT_EQ(wide.getXmin(), 0.0);
    EXPECT_NEAR(wide.getXmax(), 4.0 + 6.4, 1e-12);
    // A builder at such a dispersion builds, where negative radii would be refused.
    TestIsGISAXS5::SampleBuilder builder;
    // With the default mean radius of 4.0 the uncut lower end would be 4.0 - 7.2 = -3.2.
    builder.getParameterPool()->setParameterValue("dispersion_radius", 0.9);
    std::unique_ptr<ISample> sample(builder.buildSample());
    for (double r : sampleValues(*sample, "*FormFactorCylinder/radius"))
        EXPECT_GE(r, 0.0);
}

TEST(IsGISAXSFitBuilders, Example12BuilderPlantsBothPopulations)
{
    TestIsGISAXS12::TestSampleBuilder builder;
    const std::vector<std::string> names = poolNames(*builder.getParameterPool());
    // Ten parameters, and as for example 5 a second init_parameters must leave the same names in
    // the pool.
    EXPECT_EQ(names.size(), 10u);
    builder.init_parameters();
    EXPECT_EQ(poolNames(*builder.getParameterPool()), names);
    EXPECT_EQ(builder.getParameterPool()->getParameter("particle_probability1").getValue(), 0.534055);
    EXPECT_EQ(builder.getParameterPool()->getParameter("interf_width").getValue(), 3.03315);

    // The four values keep the populations apart: 3.0 with 10 percent dispersion covers 2.4 to
    // 3.6, and 6.0 with 10 percent covers 4.8 to 7.2. A radius can therefore be assigned to its
    // population by size alone.
    builder.getParameterPool()->setParameterValue("particle_radius1", 3.0);
    builder.getParameterPool()->setParameterValue("dispersion_radius1", 0.1);
    builder.getParameterPool()->setParameterValue("particle_radius2", 6.0);
    builder.getParameterPool()->setParameterValue("dispersion_radius2", 0.1);
    std::unique_ptr<ISample> sample(builder.buildSample());
    const std::vector<double> radii = sampleValues(*sample, "*FormFactorCylinder/radius");
    ASSERT_EQ(radii.size(), 40u);
    int small = 0, large = 0;
    for (double r : radii) {
        // Each comparison adds 0 or 1. The margin of 1e-12 keeps the end points 3.6 and 4.8 in
        // their populations when rounding moves them slightly.
        small += r <= 3.6 + 1e-12;
        large += r >= 4.8 - 1e-12;
    }
    EXPECT_EQ(small, 20);
    EXPECT_EQ(large, 20);
}

//! A scan of n points at constant alpha_f or phi_f, with the value v in every cell.
std::unique_ptr<OutputData<double> > scan(bool constant_alpha, size_t n, double v)
{
    std::unique_ptr<OutputData<double> > map(new OutputData<double>());
    // The scanned axis gets n points and the other one a single point with equal minimum and
    // maximum. phi_f is added first in both cases, so the order of the axes does not depend on the
    // direction of the scan.
    if (constant_alpha) {
        map->addAxis("phi_f", n, 0.001, 0.02);
        map->addAxis("alpha_f", 1, 0.005, 0.005);
    } else {
        map->addAxis("phi_f", 1, 0.008, 0.008);
        map->addAxis("alpha_f", n, 0.001, 0.02);
    }
    map->setAll(v);
    return map;
}

// Picks the pad's primitives of type T, or of a type derived from it, in the order they were
// drawn; callers rely on that order when they index the result. The pointers still belong to the
// pad and must not be deleted or used after it is gone.
template <class T> std::vector<T*> primitives(TVirtualPad* pad)
{
    std::vector<T*> found;
    TList* list = pad->GetListOfPrimitives();
    for (Int_t i = 0; i < list->GetSize(); ++i)
        if (T* p = dynamic_cast<T*>(list->At(i)))
            found.push_back(p);
    return found;
}

TEST(IsGISAXSFitResultsCanvas, TwoScansFillFourPadsOfTheReport)
{
    TestIsGISAXS5::SampleBuilder builder;
    Simulation simulation;
    // The simulation is given the builder's address, so the builder is declared first and outlives
    // it.
    simulation.setSampleBuilder(&builder);
    simulation.setBeamParameters(0.1, -0.003490658503988659, 0.0);
    FitSuite fit_suite;
    ChiSquaredModule module;
    fit_suite.addSimulationAndRealData(simulation, *scan(true, 6, 10.0), module);
    fit_suite.addSimulationAndRealData(simulation, *scan(false, 5, 20.0), module);
    // The simulations are run once without a fit, so that there are simulated intensities to draw.
    fit_suite.getFitSuiteKit()->runSimulations(false);

    // DrawHelper is a single shared instance and may already hold canvases of earlier tests, so
    // the test checks the increase and takes the last entry.
    const size_t pages = DrawHelper::instance().getRegisteredCanvases().size();
    TestIsGISAXS5::drawFitResults(&fit_suite);
    const std::vector<TCanvas*>& canvases = DrawHelper::instance().getRegisteredCanvases();
    ASSERT_EQ(canvases.size(), pages + 1);
    TCanvas* c2 = canvases.back();
    EXPECT_STREQ(c2->GetName(), "c2");
    EXPECT_STREQ(c2->GetTitle(), "Korvane fit results");
    // Points of the first and second scan. Pads 1 and 3 show the first scan, pads 2 and 4 the
    // second: for pad 3, (3 - 1) % 2 = 0 selects 6 points.
    const size_t points[] = {6, 5};
    // Pads are numbered from 1 in ROOT; GetPad(0) would return the canvas itself.
    for (int pad = 1; pad <= 4; ++pad) {
        TVirtualPad* p = c2->GetPad(pad);
        ASSERT_NE(p, nullptr) << pad;
        const std::vector<TH1D*> hists = primitives<TH1D>(p);
        const std::vector<TLegend*> legends = primitives<TLegend>(p);
        ASSERT_EQ(legends.size(), 1u) << "pad " << pad;
        // Data and simulation above, their ratio below; each legend names the first scan only.
        ASSERT_EQ(hists.size(), pad <= 2 ? 2u : 1u) << "pad " << pad;
        EXPECT_EQ(legends[0]->GetNRows(), pad <= 2 ? 2 : 1) << "pad " << pad;
        EXPECT_EQ(size_t(hists[0]->GetNbinsX()), points[(pad - 1) % 2]) << "pad " << pad;
        // The intensities have a logarithmic y axis, the ratios a linear one.
        EXPECT_EQ(p->GetLogy(), pad <= 2 ? 1 : 0) << "pad " << pad;
    }
    // The ratio of the first scan: simulated (normalized to its maximum, 1) over real (10).
    const TH1D* ratio = primitives<TH1D>(c2->GetPad(3))[0];
    // Index 1 is the simulation because the data are drawn first in the upper pads. Swapping the
    // two draw calls would break this check.
    const TH1D* simul = primitives<TH1D>(c2->GetPad(1))[1];
    for (int bin = 1; bin <= 6; ++bin)
        EXPECT_NEAR(ratio->GetBinContent(bin), simul->GetBinContent(bin) / 10.0, 1e-12) << bin;
}

//! Example 12's tools on a small output file of two scans in a temporary home.
class IsGISAXS12ToolsTest : public ::testing::Test
{
protected:
    // Writes two scans in rows of ten columns: the two coordinates first, the fit result in the
    // sixth and the data value in the seventh, with zeros elsewhere. The data run 100, 101, ...
    // while the result is constant. Opening the stream truncates the file, so a second call
    // replaces the first content.
    void writeOut(int points, double result)
    {
        std::ofstream out(m_home.exampleDir(12) + "isgi_fitconstraints.out");
        for (int cut = 0; cut < 2; ++cut) {
            out << "# Cut # = " << cut + 1 << "\n";
            for (int k = 0; k < points; ++k) {
                // The first scan varies the first column and holds the second at 0.005; the second
                // scan swaps them. With 50 points the varying coordinate runs from 0.001 to 0.050.
                const double varying = 0.001 * (k + 1), fixed = 0.005;
                out << (cut == 0 ? varying : fixed) << " " << (cut == 0 ? fixed : varying)
                    << " 0 0 0 " << result << " " << 100 + k << " 0 0 0\n";
            }
        }
    }
    // gtest makes a new fixture object for each test, so no test sees a file written by another.
    ExampleHome m_home;
};

TEST_F(IsGISAXS12ToolsTest, ChiSquaredOfIsGISAXSFitResult)
{
    writeOut(50, 110.0);
    TestIsGISAXS12 test;
    testing::internal::CaptureStdout();
    test.run_test_chimodule();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("XXX 110\n"), std::string::npos) << out;
    // Two scans of 50 points: 2 x 50 - 12 degrees of freedom, printed once per scan.
    size_t at = out.find(" AAA 88\n");
    ASSERT_NE(at, std::string::npos) << out;
    // The search restarts one character after the first match, otherwise it would find the same
    // line again.
    EXPECT_NE(out.find(" AAA 88\n", at + 1), std::string::npos) << out;
    // chi = 0.25 sum (110 - d)^2 / (d + (0.08 d)^2) / 88, d = 100 ... 149, per scan.
    SquaredFunctionWithSystematicError squared(0.08);
    double chi = 0;
    for (int k = 0; k < 50; ++k)
        chi += squared.calculateSquaredDifference(100 + k, 110.0);
    chi *= 0.25 / 88;
    std::ostringstream expected;
    // Both scans hold the same data and result, hence twice the value of one. The text goes
    // through a stream with default formatting, so the comparison is made on the six significant
    // digits of the printed number.
    expected << "chi_sum " << 2 * chi << "\n";
    EXPECT_NE(out.find(expected.str()), std::string::npos) << out << "\nexpected " << expected.str();

    // The same object is used again, so run_test_chimodule has to read the file on every call. A
    // result of -3 everywhere must be printed as 0.
    writeOut(5, -3.0);
    testing::internal::CaptureStdout();
    test.run_test_chimodule();
    const std::string negative = testing::internal::GetCapturedStdout();
    EXPECT_NE(negative.find("XXX 0\n"), std::string::npos) << negative;
}

TEST_F(IsGISAXS12ToolsTest, PrintAxes)
{
    writeOut(3, 1.0);
    TestIsGISAXS12 test;
    // An empty vector must print nothing at all, not even a heading or a newline.
    SafePointerVector<OutputData<double> > none;
    testing::internal::CaptureStdout();
    test.print_axes(none);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    SafePointerVector<OutputData<double> > maps;
    // release() passes the map to the vector; keeping it in the unique_ptr as well would leave two
    // owners for one object.
    maps.push_back(scan(true, 3, 1.0).release());
    testing::internal::CaptureStdout();
    test.print_axes(maps);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "scan #0  ( phi_f, 3, 0.001, 0.02 )   ( alpha_f, 1, 0.005, 0.005 )   \n");
}

// The source home is joined without a separator, so the macro must end with a slash. Example 12
// gives the folder "ex-12/".
std::string shippedFile(int example, const std::string& name)
{
    return std::string(KORVANE_SOURCE_HOME) + "Examples/IsGISAXS_examples/ex-"
           + std::to_string(example) + "/" + name;
}

// Binary mode keeps the bytes of the compressed maps unchanged. A failed ASSERT returns only from
// this helper and the calling test goes on, although it is then marked as failed.
void copyShipped(const ExampleHome& home, int example, const std::string& name)
{
    std::ifstream in(shippedFile(example, name), std::ios::binary);
    ASSERT_TRUE(in) << shippedFile(example, name);
    // The output stream is a temporary: it is closed at the end of this statement, so the copy is
    // complete before anything reads it.
    std::ofstream(home.exampleDir(example) + name, std::ios::binary) << in.rdbuf();
}

// Declared ahead because the next test needs it before its definition further down.
std::map<std::string, double> trueParameters(const std::string& path);

// The shipped optimum maps are the reference's sample at the true parameters; our simulation of
// the builders at those parameters on the same detector must agree with them.
TEST(IsGISAXSFitData, OptimumMapsAgreeWithOurSimulation)
{
    // One comparison: the reference map, the data file whose header holds the true parameters, and
    // the builder to set. The builder is not owned; it points to a local object of the test that
    // outlives the loop.
    struct Case {
        int example;
        const char* map;
        const char* data;
        ISampleBuilder* builder;
    };
    TestIsGISAXS5::SampleBuilder builder5;
    TestIsGISAXS12::TestSampleBuilder builder12;
    for (const Case& c : {Case{5, "isgi_fitexample.ima.gz", "isgi_fitexample.dat", &builder5},
                          Case{12, "isgi_fitconstraints_optimal.ima.gz",
                               "isgi_fitconstraints.out", &builder12}}) {
        // Only the builder's entries are applied; scale and shift have the prefix "*Normalizer/"
        // and do not belong to the sample. "*SampleBuilder/" has 15 characters, so substr(15)
        // leaves the bare name, such as "particle_radius".
        for (const auto& t : trueParameters(shippedFile(c.example, c.data)))
            if (t.first.rfind("*SampleBuilder/", 0) == 0)
                c.builder->getParameterPool()->setParameterValue(t.first.substr(15), t.second);
        std::unique_ptr<OutputData<double> > reference(
            OutputDataIOFactory::getOutputData(shippedFile(c.example, c.map)));
        Simulation simulation;
        simulation.setSampleBuilder(c.builder);
        // Taking the detector from the reference map gives both maps the same axes, so equal
        // indices mean the same cell. This has to happen before the run.
        simulation.setDetectorParameters(*reference);
        simulation.setBeamParameters(0.1, -0.003490658503988659, 0.0);
        simulation.runSimulation();
        const OutputData<double>& ours = *simulation.getOutputData();
        ASSERT_EQ(ours.getAllocatedSize(), reference->getAllocatedSize());
        // The peak needs a loop of its own, since the error of every cell depends on it.
        double worst = 0, peak = 0;
        for (size_t i = 0; i < ours.getAllocatedSize(); ++i)
            peak = std::max(peak, (*reference)[i]);
        // every cell, the horizon row (alpha_f = 0, where both give ~0) included
        for (size_t i = 0; i < ours.getAllocatedSize(); ++i)
            worst = std::max(worst, std::fabs(ours[i] - (*reference)[i])
                                        / std::max((*reference)[i], 1e-9 * peak));
        EXPECT_LT(worst, 1e-5) << "example " << c.example;
    }
}

//! The tools that nothing in the program calls, on the shipped files: the IsGISAXS files drawn on
//! registered canvases, and the full maps compared with the optimum maps.
TEST(IsGISAXSFitData, ToolsOnTheShippedFiles)
{
    // The tools work in a temporary home on copies of the data, so the maps they write do not end
    // up among the shipped files.
    ExampleHome home;
    for (const char* name : {"isgi_fitexample.out", "isgi_fitexample.ima.gz"})
        copyShipped(home, 5, name);
    for (const char* name : {"isgi_fitconstraints.out", "isgi_fitconstraints.dat",
                             "isgi_fitconstraints_optimal.ima.gz"})
        copyShipped(home, 12, name);
    // This is a reference to the registry and not a copy, so its size grows as the tools register
    // canvases.
    const std::vector<TCanvas*>& canvases = DrawHelper::instance().getRegisteredCanvases();
    const size_t before = canvases.size();
    testing::internal::CaptureStdout();
    TestIsGISAXS5 test5;
    // Without initializeSimulation there is no simulation to compare, and the call must throw. The
    // count of exactly four new canvases below also shows that this failed call registers none.
    EXPECT_THROW(test5.run_isgisaxs_comparison(), Exceptions::NullPointerException);
    test5.plot_isgisaxs_fit_results();
    test5.initializeSimulation();
    test5.run_isgisaxs_comparison();
    TestIsGISAXS12 test12;
    test12.plot_isgisaxs_fit_results();
    test12.initializeSimulation();
    test12.run_isgisaxs_comparison();
    test12.run_test_minimizer();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(canvases.size(), before + 4);
    // The names are in the order of the calls above. Both fit-result plots use the same canvas
    // name, so a canvas is identified by its position and not by its name.
    const char* names[] = {"c1_isgisaxs_data", "TestIsGISAXS5_c1", "c1_isgisaxs_data",
                           "TestIsGISAXS12_c1"};
    const int pads[] = {4, 4, 6, 4};
    for (size_t k = 0; k < 4; ++k) {
        TCanvas* canvas = canvases[before + k];
        EXPECT_STREQ(canvas->GetName(), names[k]);
        for (int pad = 1; pad <= pads[k]; ++pad)
            EXPECT_FALSE(primitives<TH1>(canvas->GetPad(pad)).empty() && primitives<TH2>(canvas->GetPad(pad)).empty())
                << names[k] << " pad " << pad;
    }
    // print_axes of the fine data, the data and the results: two scans each.
    EXPECT_NE(out.find("scan #1  ( phi_f, 1, "), std::string::npos) << out;
    EXPECT_TRUE(std::ifstream(home.exampleDir(5) + "this_fitexample.ima").good());
    EXPECT_TRUE(std::ifstream(home.exampleDir(12) + "this_fitconstraints.ima").good());
}

//! The true parameters written in a shipped data file's header ("true parameters: name value,
//! ..."), by fit-parameter pattern.
std::map<std::string, double> trueParameters(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::map<std::string, double> truth;
    while (std::getline(in, line)) {
        // Only the first line with this text is used. A file that cannot be opened or has no such
        // line gives an empty map, which the fit test catches by checking the number of entries.
        const size_t at = line.find("true parameters: ");
        if (at == std::string::npos)
            continue;
        // The searched text has 17 characters including the final space. From "true parameters:
        // particle_radius 5, scale 2" the items "particle_radius 5" and " scale 2" remain; the
        // extraction skips the leading space of the second.
        std::istringstream items(line.substr(at + 17));
        std::string item;
        while (std::getline(items, item, ',')) {
            std::istringstream pair(item);
            std::string name;
            double value;
            pair >> name >> value;
            // The prefix makes the key equal to the name the fit prints: "scale" becomes
            // "*Normalizer/scale", "particle_radius" becomes "*SampleBuilder/particle_radius". The
            // fit test looks the values up by this key.
            const bool normalizer = name == "scale" || name == "shift";
            truth[(normalizer ? "*Normalizer/" : "*SampleBuilder/") + name] = value;
        }
        break;
    }
    return truth;
}

// One fitted parameter. The error sets the tolerance of the Migrad fits, the two limits that of
// annealing.
struct Fitted {
    double value;
    double error;
    double lower;
    double upper;
};

//! The fit parameters as the last report of the fit prints them ("# i name value:v step:s
//! error:e lower:l upper:u ...").
std::map<std::string, Fitted> fittedParameters(const std::string& out)
{
    std::map<std::string, Fitted> fitted;
    for (const std::string& line : AppRun::lines(out)) {
        std::istringstream words(line);
        std::string hash, index, name, value, step, error, lower, upper;
        // A line counts only if it has all nine words and the labels are in place, which filters
        // out the rest of the program's output. A label and its number must form one word: a space
        // after the colon would shift the words and the line would be skipped.
        if (!(words >> hash >> index >> name >> value >> step >> error >> lower >> upper)
            || hash != "#" || value.rfind("value:", 0) != 0 || error.rfind("error:", 0) != 0
            || lower.rfind("lower:", 0) != 0 || upper.rfind("upper:", 0) != 0)
            continue;
        // All four labels have six characters, so "value:4.02" gives 4.02. A parameter printed
        // again overwrites its earlier entry, which is why the last report is the one returned.
        fitted[name] = {std::stod(value.substr(6)), std::stod(error.substr(6)),
                        std::stod(lower.substr(6)), std::stod(upper.substr(6))};
    }
    return fitted;
}

// One run of the program. The key is both its first argument and the suffix of the test's name;
// the example number selects the folder of the data file.
struct FitCase {
    const char* key;
    int example;
    const char* data_file;
    bool migrad; //!< else annealing, checked against a tolerance
};

class IsGISAXSFitRunTest : public ::testing::TestWithParam<FitCase>
{
};

// Each fit on the shipped data, as the program runs it: Migrad gives every true value back
// within two of its errors; annealing within a tenth of the parameter's range (its limits).
TEST_P(IsGISAXSFitRunTest, RecoversTheTrueParameters)
{
    const FitCase& c = GetParam();
    // The home holds the input and the separate working directory receives the output, so the
    // files counted below are only those written by the run.
    ExampleHome home;
    AppRun::TemporaryDirectory work;
    const std::string shipped = std::string(KORVANE_SOURCE_HOME) + "Examples/IsGISAXS_examples/ex-"
                                + std::to_string(c.example) + "/" + c.data_file;
    {
        // The copy is made in the test body, where a failed ASSERT ends the whole test before the
        // program is started without its data.
        std::ifstream in(shipped, std::ios::binary);
        ASSERT_TRUE(in) << shipped;
        std::ofstream(home.exampleDir(c.example) + c.data_file, std::ios::binary) << in.rdbuf();
    }
    const std::map<std::string, double> truth = trueParameters(shipped);
    // Example 12 has the ten parameters of its builder plus scale and shift; the other two have
    // five plus the same two.
    ASSERT_EQ(truth.size(), c.example == 12 ? 12u : 7u) << shipped;

    const AppRun::Result result =
        AppRun::run(KORVANE_APP_BINARY, {c.key, "batch", "report"}, work.path(), home.path());
    ASSERT_TRUE(result.exited && result.status == 0) << result.err;
    std::vector<std::string> files = work.files();
    // Sorting makes the positions independent of the directory listing: the PDF is expected first
    // and the ROOT file second.
    std::sort(files.begin(), files.end());
    // The report: its PDF and its ROOT file.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(AppRun::pdfPages(work.path() + "/" + files[0]), 1) << files[0];
    EXPECT_EQ(files[1].substr(files[1].size() - 5), ".root") << files[1];

    const std::map<std::string, Fitted> fitted = fittedParameters(result.out);
    for (const auto& t : truth) {
        ASSERT_EQ(fitted.count(t.first), 1u) << t.first;
        const Fitted& f = fitted.at(t.first);
        // An error of 0.05 allows a deviation of 0.1 with Migrad. For annealing the errors are not
        // used: limits of 1 and 11 allow a deviation of 1.0.
        const double tolerance = c.migrad ? 2 * f.error : 0.1 * (f.upper - f.lower);
        // A zero error would mean that the fit gave no usable uncertainty, and the tolerance
        // derived from it would be meaningless.
        if (c.migrad) {
            EXPECT_GT(f.error, 0.0) << t.first;
        }
        EXPECT_LE(std::fabs(f.value - t.second), tolerance)
            << c.key << " " << t.first << ": fitted " << f.value << ", true " << t.second;
    }
}

// The last argument names each test after its key. gtest needs these names to be unique and made
// of letters, digits or underscores, so a new key has to keep to that.
INSTANTIATE_TEST_SUITE_P(
    Examples, IsGISAXSFitRunTest,
    ::testing::Values(FitCase{"isgisaxs05", 5, "isgi_fitexample.dat", true},
                      FitCase{"isgisaxs12", 12, "isgi_fitconstraints.out", true},
                      FitCase{"isgisaxs13", 13, "isgi_simulated_annealing.dat", false}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.key); });

} // namespace
