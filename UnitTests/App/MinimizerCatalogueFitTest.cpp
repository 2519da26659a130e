// Every pair of the minimizer catalogue fits the cylinder's height and radius (true 5 and 5 nm,
// start 4 and 6, both limited to 2..8 nm) to a noiseless distorted-wave map on a coarse 10 x 10
// grid, each to the accuracy its method promises: the gradient, simplex, least-squares and
// genetic minimizers find the truth, annealing comes close, the scans improve on the start and
// the test minimizer stays at the start. (The benchmark FitCatalogueSweep reports the calls and
// final chi-squared of every pair on a finer grid.)
#include "ChiSquaredModule.h"
#include "FitSuite.h"
#include "FitToys.h"
#include "MinimizerFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Pair {
    std::string minimizer, algorithm;
};

void PrintTo(const Pair& p, std::ostream* os)
{
    *os << p.minimizer << "/" << p.algorithm;
}

std::vector<Pair> CataloguePairs()
{
    std::vector<Pair> pairs;
    const MinimizerFactory::Catalogue catalogue;
    for (MinimizerFactory::Catalogue::const_iterator it = catalogue.begin(); it != catalogue.end(); ++it)
        for (const std::string& algorithm : it->second)
            pairs.push_back(Pair{it->first, algorithm});
    return pairs;
}

// The accuracy each method promises on this smooth two-parameter problem: 0 for the pairs
// that only have to improve on the start (the scans), -1 for the one that evaluates the start.
double RelativeAccuracy(const Pair& p)
{
    if (p.minimizer == "Test")
        return -1;
    if (p.minimizer == "Scan" || p.algorithm == "Scan")
        return 0;
    if (p.minimizer == "GSLSimAn")
        return 2e-2;
    if (p.minimizer == "Genetic")
        return 1e-3;
    return 1e-4;
}

class MinimizerCatalogueFitTest : public ::testing::TestWithParam<Pair> {};

} // namespace

TEST_P(MinimizerCatalogueFitTest, FitsTheCylinderToItsAccuracy)
{
    const Pair& p = GetParam();
    static std::unique_ptr<OutputData<double>> real;
    if (!real) {
        std::unique_ptr<Simulation> truth(FitToys::cylinderSimulation(10, 5.0, 5.0));
        truth->runSimulation();
        real.reset(truth->getOutputDataClone());
    }
    std::unique_ptr<Simulation> sim(FitToys::cylinderSimulation(10, 4.0, 6.0));
    FitSuite suite;
    suite.addSimulationAndRealData(*sim, *real);
    suite.addFitParameter("*FormFactorCylinder/height", 4.0, 0.04, AttLimits::limited(2.0, 8.0));
    suite.addFitParameter("*FormFactorCylinder/radius", 6.0, 0.06, AttLimits::limited(2.0, 8.0));
    suite.installMinimizer(MinimizerFactory::createMinimizer(p.minimizer, p.algorithm, ""));
    const double start[2] = {4.0, 6.0};
    const double startChi2 = suite.functionToMinimize(start);
    testing::internal::CaptureStdout(); // the minimizers' own messages
    suite.performFit();
    testing::internal::GetCapturedStdout();

    const double height = (*suite.getFitSuiteParameters())[0]->getValue();
    const double radius = (*suite.getFitSuiteParameters())[1]->getValue();
    const double chi2 = suite.getCurrentChi2();
    const double accuracy = RelativeAccuracy(p);
    if (accuracy < 0) {
        EXPECT_EQ(height, 4.0);
        EXPECT_EQ(radius, 6.0);
        EXPECT_DOUBLE_EQ(chi2, startChi2);
    } else if (accuracy == 0) {
        EXPECT_LT(chi2, startChi2);
    } else {
        EXPECT_NEAR(height, 5.0, 5.0 * accuracy);
        EXPECT_NEAR(radius, 5.0, 5.0 * accuracy);
        EXPECT_LT(chi2, (accuracy < 1e-2 ? 1e-6 : 1e-2) * startChi2);
    }
    for (double v : {height, radius}) {
        EXPECT_GE(v, 2.0);
        EXPECT_LE(v, 8.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MinimizerCatalogueFitTest, ::testing::ValuesIn(CataloguePairs()),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                             return info.param.minimizer + (info.param.algorithm.empty() ? "" : "_") +
                                    info.param.algorithm;
                         });

TEST(MinimizerCatalogueFitTest, MigradKeepsTheAngleOfABoundedVariableResolved)
{
    // With the real values as errors (SquaredFunctionDefault) the first step of Migrad on this
    // 40 x 40 map carries the radius' internal angle thousands of periods away. There its
    // digits could not resolve the steps the gradient needs, and Migrad crawled to its call
    // limit; brought back to the principal branch, it converges in well under a hundred calls.
    std::unique_ptr<Simulation> truth(FitToys::cylinderSimulation(40, 5.0, 5.0));
    truth->runSimulation();
    std::unique_ptr<OutputData<double>> real(truth->getOutputDataClone());
    std::unique_ptr<Simulation> sim(FitToys::cylinderSimulation(40, 4.0, 6.0));
    ChiSquaredModule module;
    module.setChiSquaredFunction(SquaredFunctionDefault());
    FitSuite suite;
    suite.addSimulationAndRealData(*sim, *real, module);
    suite.addFitParameter("*FormFactorCylinder/height", 4.0, 0.04, AttLimits::limited(2.0, 8.0));
    suite.addFitParameter("*FormFactorCylinder/radius", 6.0, 0.06, AttLimits::limited(2.0, 8.0));
    suite.installMinimizer(MinimizerFactory::createMinimizer("Minuit2", "Migrad", ""));
    suite.performFit();
    EXPECT_LT(suite.getNCalls(), 300u);
    EXPECT_NEAR((*suite.getFitSuiteParameters())[0]->getValue(), 5.0, 5e-4);
    EXPECT_NEAR((*suite.getFitSuiteParameters())[1]->getValue(), 5.0, 5e-4);
}
