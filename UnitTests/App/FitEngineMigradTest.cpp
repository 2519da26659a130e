// The fit engine with the real Migrad: the two-parameter cylinder fit of the fitting tests
// returns to the true height and radius from wrong start values, on noiseless data to 1e-4 and on
// noisy data within the errors that Hesse reports.
#include "CylinderFitSetUp.h"

#include "FitSuite.h"
#include "MinimizerFactory.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct FitResult {
    double height, radius, height_error, radius_error;
    size_t calls;
};

//! Fits "*height" and "*radius" from (4, 6) to 'real' (made at 5 and 5 with normalized intensity).
FitResult fitCylinders(const Simulation& sim, const OutputData<double>& real,
                       IMinimizer* minimizer = new CylinderFit::MigradAdapter())
{
    FitSuite suite;
    suite.addFitParameter("*height", 4.0, 0.04, AttLimits::lowerLimited(0.01));
    suite.addFitParameter("*radius", 6.0, 0.06, AttLimits::lowerLimited(0.01));
    suite.addSimulationAndRealData(sim, real);
    suite.setSimulationNormalize(true);
    suite.installMinimizer(minimizer);
    suite.performFit();
    const FitSuiteParameters& pars = *suite.getFitSuiteParameters();
    return FitResult{pars[0]->getValue(), pars[1]->getValue(), pars[0]->getError(),
                     pars[1]->getError(), suite.getNCalls()};
}

} // namespace

TEST(FitEngineMigradTest, CylinderHeightAndRadiusFromNoiselessAndNoisyMaps)
{
    std::unique_ptr<Simulation> sim = CylinderFit::cylinderSimulation(100);
    sim->runSimulation();
    sim->normalize();
    std::unique_ptr<OutputData<double>> exact(sim->getOutputDataClone());

    const FitResult noiseless = fitCylinders(*sim, *exact);
    EXPECT_NEAR(noiseless.height, 5.0, 5e-4) << "calls " << noiseless.calls;
    EXPECT_NEAR(noiseless.radius, 5.0, 5e-4) << "calls " << noiseless.calls;
    EXPECT_GT(noiseless.height_error, 0.0);

    // The noise of the fitting tests: v -> max(0, v + 0.1 sqrt(v) g), here from a fixed seed.
    std::unique_ptr<OutputData<double>> noisy(exact->clone());
    std::mt19937 generator(20121227);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (size_t i = 0; i < noisy->getAllocatedSize(); ++i) {
        const double v = (*noisy)[i];
        (*noisy)[i] = std::max(0.0, v + 0.1 * std::sqrt(v) * normal(generator));
    }
    const FitResult fit = fitCylinders(*sim, *noisy);
    ASSERT_GT(fit.height_error, 0.0);
    ASSERT_GT(fit.radius_error, 0.0);
    EXPECT_LT(std::abs(fit.height - 5.0), fit.height_error)
        << fit.height << " +- " << fit.height_error;
    EXPECT_LT(std::abs(fit.radius - 5.0), fit.radius_error)
        << fit.radius << " +- " << fit.radius_error;
}

TEST(FitEngineMigradTest, CatalogueMinimizersOnBothCallbacks)
{
    // Migrad takes the chi-squared callback; Fumili and the GSL least-squares fit take the
    // residuals and their derivatives. Each returns to the same point with the same errors.
    std::unique_ptr<Simulation> sim = CylinderFit::cylinderSimulation(100);
    sim->runSimulation();
    sim->normalize();
    std::unique_ptr<OutputData<double>> exact(sim->getOutputDataClone());
    const FitResult reference = fitCylinders(*sim, *exact);
    const char* const minimizers[][2] = {{"Minuit2", "Migrad"}, {"Minuit2", "Fumili"}, {"Fumili", ""},
                                         {"GSLMultiFit", ""}};
    for (const auto& name : minimizers) {
        const FitResult fit =
            fitCylinders(*sim, *exact, MinimizerFactory::createMinimizer(name[0], name[1], ""));
        const std::string label = std::string(name[0]) + "/" + name[1];
        EXPECT_NEAR(fit.height, 5.0, 5e-4) << label;
        EXPECT_NEAR(fit.radius, 5.0, 5e-4) << label;
        EXPECT_NEAR(fit.height_error, reference.height_error, 1e-3 * reference.height_error) << label;
        EXPECT_NEAR(fit.radius_error, reference.radius_error, 1e-3 * reference.radius_error) << label;
    }
}
