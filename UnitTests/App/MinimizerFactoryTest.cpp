// The minimizer catalogue and the factory: the listing, the refusal of pairs outside the
// catalogue (with the listing in its text), what each name makes, and options at creation.
#include "MinimizerFactory.h"

#include "Exceptions.h"
#include "FitSuite.h"
#include "FitToys.h"
#include "IMinimizer.h"
#include "MinimizerScan.h"
#include "MinimizerTest.h"
#include "ROOTGSLSimAnMinimizer.h"
#include "ROOTMinimizer.h"

#include "Math/Minimizer.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both the listing test and the refusal test compare against this text, so a change to the
// catalogue must be repeated here. Names are padded to 22 columns before the colon, and each
// algorithm is followed by one space. A minimizer without algorithms therefore shows two spaces,
// the second one after an empty algorithm name. Names sort by character code, which puts
// "GSLSimAn" before "Genetic", and a blank line closes the text.
const std::string kListing = "Fumili                :  \n"
                             "GSLMultiFit           :  \n"
                             "GSLMultiMin           : ConjugateFR ConjugatePR BFGS BFGS2 SteepestDescent \n"
                             "GSLSimAn              :  \n"
                             "Genetic               :  \n"
                             "Minuit                : Migrad Simplex Combined Scan \n"
                             "Minuit2               : Migrad Simplex Combined Scan Fumili \n"
                             "Scan                  :  \n"
                             "Test                  :  \n"
                             "\n";

} // namespace

TEST(MinimizerFactoryTest, CatalogueListing)
{
    std::ostringstream os;
    MinimizerFactory::getCatalogue().print(os);
    EXPECT_EQ(os.str(), kListing);
    testing::internal::CaptureStdout();
    // The same text has to come out on standard output, which is captured here because
    // print_catalogue() takes no stream.
    MinimizerFactory::print_catalogue();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kListing);
    // Padding after a name needs left adjustment. That flag must not stay set on std::cout, or
    // everything printed later would be aligned differently.
    EXPECT_FALSE(std::cout.flags() & std::ios::left);
}

TEST(MinimizerFactoryTest, PairsOutsideTheCatalogueAreRefusedWithTheListing)
{
    // Each pair breaks the catalogue in its own way: an algorithm left out where one is needed,
    // one given where there is none, a name in the wrong case, an algorithm that belongs to
    // Minuit2 but not to Minuit, an algorithm used as a minimizer, and two empty names.
    const std::vector<std::pair<std::string, std::string> > pairs = {
        {"Minuit2", ""}, {"Fumili", "Migrad"}, {"minuit2", "Migrad"}, {"Minuit2", "migrad"},
        {"Minuit", "Fumili"}, {"GSLMultiMin", ""}, {"Simplex", ""}, {"", ""}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.first + "/" + p.second);
        EXPECT_FALSE(MinimizerFactory::getCatalogue().isValid(p.first, p.second));
        try {
            // If creation succeeds against expectation, the object is freed and the failure
            // recorded, and the loop goes on with the next pair.
            delete MinimizerFactory::createMinimizer(p.first, p.second, "");
            ADD_FAILURE() << "accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "MinimizerFactory::MinimizerFactory() -> Error! Wrong minimizer name. Possible names are:\n" +
                          kListing);
        }
    }
}

TEST(MinimizerFactoryTest, EachNameMakesItsMinimizer)
{
    struct Case {
        std::string minimizer, algorithm;
        bool gradientBased;
    };
    // The expected flag is true for three rows only: Minuit2 with Fumili, Fumili itself and
    // GSLMultiFit. "Test" and "Scan" are absent because they are not made as a ROOTMinimizer; they
    // are checked after the loop.
    const std::vector<Case> cases = {
        {"Minuit", "Migrad", false},        {"Minuit", "Simplex", false},       {"Minuit", "Combined", false},
        {"Minuit", "Scan", false},          {"Minuit2", "Migrad", false},       {"Minuit2", "Simplex", false},
        {"Minuit2", "Combined", false},     {"Minuit2", "Scan", false},         {"Minuit2", "Fumili", true},
        {"Fumili", "", true},               {"GSLMultiMin", "ConjugateFR", false},
        {"GSLMultiMin", "ConjugatePR", false}, {"GSLMultiMin", "BFGS", false}, {"GSLMultiMin", "BFGS2", false},
        {"GSLMultiMin", "SteepestDescent", false}, {"GSLMultiFit", "", true}, {"GSLSimAn", "", false},
        {"Genetic", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimizer + "/" + c.algorithm);
        std::unique_ptr<IMinimizer> m(MinimizerFactory::createMinimizer(c.minimizer, c.algorithm, ""));
        ROOTMinimizer* root = dynamic_cast<ROOTMinimizer*>(m.get());
        // A fatal check, since the next lines dereference the pointer. It only borrows the object,
        // which m goes on owning.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->isGradientBasedAgorithm(), c.gradientBased);
        // The factory's products share a limit of 10000, whereas a GSLSimAnMinimizer built
        // directly with print level 0 starts from 100 iterations.
        EXPECT_EQ(root->getROOTMinimizer()->MaxIterations(), 10000u);
        EXPECT_EQ(root->getROOTMinimizer()->MaxFunctionCalls(), 10000u);
    }

    std::unique_ptr<IMinimizer> test(MinimizerFactory::createMinimizer("Test", "", ""));
    EXPECT_NE(dynamic_cast<MinimizerTest*>(test.get()), nullptr);
    std::unique_ptr<IMinimizer> scan(MinimizerFactory::createMinimizer("Scan", "", ""));
    ASSERT_NE(dynamic_cast<MinimizerScan*>(scan.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MinimizerScan*>(scan.get())->getNbins(), 10);
}

TEST(MinimizerFactoryTest, AnnealingMinimizerCarriesItsPresetOptions)
{
    std::unique_ptr<IMinimizer> m(MinimizerFactory::createMinimizer("GSLSimAn", "", ""));
    ROOTMinimizer* root = dynamic_cast<ROOTMinimizer*>(m.get());
    ASSERT_NE(root, nullptr);
    // The annealing class sits inside the ROOTMinimizer wrapper, so two casts are needed: one to
    // the wrapper and one to the minimizer it holds.
    ROOT::Patch::GSLSimAnMinimizer* siman = dynamic_cast<ROOT::Patch::GSLSimAnMinimizer*>(root->getROOTMinimizer());
    ASSERT_NE(siman, nullptr);
    const ROOT::Math::GSLSimAnParams& p = siman->getSolver().Params();
    EXPECT_EQ(p.n_tries, 100);
    EXPECT_EQ(p.iters_fixed_T, 10);
    EXPECT_DOUBLE_EQ(p.step_size, 1.0);
    EXPECT_DOUBLE_EQ(p.k, 1.0);
    // Cooling divides the temperature by mu, so going from 50 to 0.1 takes about ln(500) /
    // ln(1.05), or 127 temperatures.
    EXPECT_DOUBLE_EQ(p.t_initial, 50.0);
    EXPECT_DOUBLE_EQ(p.mu, 1.05);
    EXPECT_DOUBLE_EQ(p.t_min, 0.1);
    EXPECT_EQ(siman->MaxIterations(), 10000u);
    EXPECT_EQ(siman->PrintLevel(), 0);
}

TEST(MinimizerFactoryTest, OptionsAtCreation)
{
    // The option string is a list of name=value pairs separated by colons; both values are read
    // back from the wrapped minimizer to show that they arrived there.
    std::unique_ptr<IMinimizer> m(MinimizerFactory::createMinimizer("Minuit2", "Migrad", "tolerance=0.001:strategy=2"));
    const ROOT::Math::Minimizer* root = dynamic_cast<ROOTMinimizer*>(m.get())->getROOTMinimizer();
    EXPECT_DOUBLE_EQ(root->Tolerance(), 0.001);
    EXPECT_EQ(root->Strategy(), 2);

    // A minimizer without options: a warning, and the minimizer as it is.
    testing::internal::CaptureStdout();
    // Options are applied inside createMinimizer(), so the capture has to start before the call.
    std::unique_ptr<IMinimizer> test(MinimizerFactory::createMinimizer("Test", "", "tolerance=0.1"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "MinimizerFactory::createMinimizer() -> Warning! Minimizer doesn't have method "
              "implementedIMinimizer::setOptions() -> Not implemented.\n");
    EXPECT_NE(test.get(), nullptr);

    // Options that cannot be applied: the error passes to the caller.
    EXPECT_THROW(MinimizerFactory::createMinimizer("Minuit2", "Migrad", "ntries=10"), Exceptions::LogicErrorException);
    // The two failures differ in type: "ntries" is refused for Minuit2 as a logic error, while
    // "mu" gets as far as the conversion to a number, where "fast" fails.
    EXPECT_THROW(MinimizerFactory::createMinimizer("GSLSimAn", "", "mu=fast"), boost::bad_lexical_cast);
}

TEST(MinimizerFactoryTest, AGeneticFitWithAOneSidedParameterIsRefusedAndTheSuiteStaysUsable)
{
    // The last two arguments are the amplitude 3.0 and the centre 0.5 that the second fit has to
    // recover.
    std::unique_ptr<OutputData<double>> real = FitToys::peakData(8, 4, 3.0, 0.5);
    FitSuite suite;
    suite.addSimulationAndRealData(FitToys::PeakSimulation(), *real);
    // Only this parameter is at fault, being free with a lower limit alone. The centre has both
    // limits and the background is fixed, and neither stands in the way of the second fit.
    suite.addFitParameter("*/amplitude", 2.0, 0.1, AttLimits::lowerLimited(0.0));
    suite.addFitParameter("*/centre", 0.0, 0.1, AttLimits::limited(-1.0, 1.0));
    suite.addFitParameter("*/background", 0.0, 0.1, AttLimits::fixed());
    suite.installMinimizer(MinimizerFactory::createMinimizer("Genetic", "", ""));
    try {
        // Creating and installing the minimizer both pass; the refusal comes only when the fit is
        // run.
        suite.performFit();
        ADD_FAILURE() << "accepted";
    } catch (const Exceptions::LogicErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("Parameter name '*/amplitude', isFixed():0 hasLowerandUpperLimits:0"),
                  std::string::npos)
            << e.what();
    }
    // With both limits the same suite fits.
    (*suite.getFitSuiteParameters())[0]->setUpperLimit(5.0);
    // Amplitude now ranges over 0 to 5, which contains the true 3.0. The data, simulation and
    // other parameters are those of the refused fit, so this also shows that the failure left them
    // intact.
    suite.installMinimizer(MinimizerFactory::createMinimizer("Genetic", "", ""));
    suite.performFit();
    // A genetic search is random and does not polish its result, hence the wide tolerance.
    EXPECT_NEAR((*suite.getFitSuiteParameters())[0]->getValue(), 3.0, 1e-2);
    EXPECT_NEAR((*suite.getFitSuiteParameters())[1]->getValue(), 0.5, 1e-2);
}
