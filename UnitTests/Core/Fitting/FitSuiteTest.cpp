// The fit engine on a toy simulation (a Gaussian peak over the detector, no scattering physics):
// linking at performFit, the call sequence and the final call, derived simulations inside the fit,
// one-row detectors, the residual callback, the strategies and the refusals of bad input.
#include "FitSuite.h"
#include "MinimizerScan.h"
#include "MinimizerTest.h"

#include "Exceptions.h"
#include "FitToys.h"
#include "FormFactorCylinder.h"
#include "InterferenceFunctionNone.h"
#include "Layer.h"
#include "LayerDecorator.h"
#include "MaterialManager.h"
#include "MultiLayer.h"
#include "NDetector2d.h"
#include "Particle.h"
#include "ParticleDecoration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using FitToys::PeakSimulation;
using FitToys::peakData;

//! Records what the fit engine hands over at each minimization, then evaluates once.
class RecordingMinimizer : public MinimizerTest {
public:
    // One entry for each minimization. ndata is the number of residuals offered, nfree the number
    // of parameters that are not fixed.
    struct Stage {
        size_t ndata;
        size_t nfree;
    };
    // Opens a new stage with nfree still 0. The engine has to call this before setParameters(),
    // which fills in the last entry and would otherwise access the back of an empty vector.
    void setGradientFunction(function_gradient_t fun, size_t npars, size_t ndata) override
    {
        m_gradient = fun;
        m_npars = npars;
        m_stages.push_back(Stage{ndata, 0});
    }
    void setParameters(const FitSuiteParameters& pars) override
    {
        MinimizerTest::setParameters(pars);
        m_stages.back().nfree = pars.getNfreeParameters();
    }
    std::vector<Stage> m_stages;
    function_gradient_t m_gradient;
    // Counts all parameters, fixed ones too, and so gives the length of the gradient array that
    // the callback fills.
    size_t m_npars = 0;
};

//! Keeps a copy of what every update saw.
class StateRecorder : public IObserver {
public:
    struct State {
        size_t ncall;
        bool final_iteration;
        double chi2;
        size_t strategy;
    };
    // The engine passes itself as the subject. The values are copied during the call because they
    // change with the next evaluation, and the final flag is down again once the fit has ended.
    void update(IObservable* subject) override
    {
        FitSuite* suite = dynamic_cast<FitSuite*>(subject);
        ASSERT_TRUE(suite);
        m_states.push_back(State{suite->getNCalls(), suite->isFinalIteration(),
                                 suite->getCurrentChi2(), suite->getStrategyIndex()});
    }
    std::vector<State> m_states;
};

//! Gauss-Newton steps on the residual callback (free parameters only, no limits): enough to
//! show that residuals and derivatives drive a least-squares fit.
class GaussNewton : public RecordingMinimizer {
public:
    // The list is rebuilt at every stage, since a strategy may fix or release parameters in
    // between. It holds positions in the full parameter list, which are also the positions in the
    // gradient.
    void setParameters(const FitSuiteParameters& pars) override
    {
        RecordingMinimizer::setParameters(pars);
        m_free.clear();
        for (size_t i = 0; i < pars.size(); ++i)
            if (!pars[i]->isFixed())
                m_free.push_back(i);
    }
    void minimize() override
    {
        // The steps are run a fixed number of times without a test for convergence. The number of
        // residuals is taken from the stage opened last, so a thinned stage uses its own size.
        const size_t n = m_free.size(), ndata = m_stages.back().ndata;
        std::vector<double> g(m_npars);
        for (int iteration = 0; iteration < 20; ++iteration) {
            // Normal equations (J^T J) dx = -J^T r, solved by elimination.
            std::vector<double> a(n * (n + 1), 0.0);
            // Each row of a has n + 1 entries: n for J^T J and the last for the right side -J^T r.
            // With two free parameters the right sides are a[2] and a[5]. One call of the callback
            // returns the residual and fills g with its derivatives.
            for (unsigned int i = 0; i < ndata; ++i) {
                const double r = m_gradient(m_values.data(), i, g.data());
                for (size_t p = 0; p < n; ++p) {
                    for (size_t q = 0; q < n; ++q)
                        a[p * (n + 1) + q] += g[m_free[p]] * g[m_free[q]];
                    a[p * (n + 1) + n] -= g[m_free[p]] * r;
                }
            }
            // Forward elimination without exchanging rows. It divides by the diagonal, so the
            // derivatives of the free parameters must be linearly independent; a parameter without
            // influence on the data would give a zero there.
            for (size_t p = 0; p < n; ++p)
                for (size_t q = p + 1; q < n; ++q) {
                    const double f = a[q * (n + 1) + p] / a[p * (n + 1) + p];
                    for (size_t c = p; c <= n; ++c)
                        a[q * (n + 1) + c] -= f * a[p * (n + 1) + c];
                }
            // Back substitution from the last row up. The condition tests p before lowering it, so
            // the body runs for n - 1 down to 0 without the unsigned index going below zero. The
            // solution replaces the right side and is added to the value at once.
            for (size_t p = n; p-- > 0;) {
                double x = a[p * (n + 1) + n];
                for (size_t q = p + 1; q < n; ++q)
                    x -= a[p * (n + 1) + q] * a[q * (n + 1) + n];
                a[p * (n + 1) + n] = x / a[p * (n + 1) + p];
                m_values[m_free[p]] += a[p * (n + 1) + n];
            }
        }
        // Counts one per minimization, not one per residual asked for.
        ++m_n_calls;
    }
    std::vector<size_t> m_free;
};

} // namespace

TEST(FitSuiteTest, LinksAtPerformFitAndEndsWithTheFinalCall)
{
    auto real = peakData(20, 10, 3.0, 0.5);
    FitSuite suite;
    // Parameters before any fit object: they are linked when the fit starts.
    // The scan takes the parameters in turn: the peak's position first, then its height.
    suite.addFitParameter("*/centre", 0.0, 0.05, AttLimits::limited(-1.0, 1.0));
    // The 21 points over 0.5 to 5.5 are 0.25 apart, so 3.0 is point 10; those of the centre are
    // 0.1 apart and reach 0.5 at point 15. Scanned first, the height would be matched to a peak in
    // the wrong place.
    suite.addFitParameter("*PeakSimulation/amplitude", 2.0, 0.1, AttLimits::limited(0.5, 5.5));
    PeakSimulation sim;
    int runs = 0;
    // The suite runs its own copy of the simulation. The copy keeps this pointer, so its runs are
    // counted in the local variable, which has to outlive the fit.
    sim.mp_runs = &runs;
    suite.addSimulationAndRealData(sim, *real);
    suite.installMinimizer(new MinimizerScan(21));
    auto recorder = boost::shared_ptr<StateRecorder>(new StateRecorder());
    suite.addFitObserver(recorder);
    suite.performFit();

    // The scan hits the true values on its grid; the derived simulation ran inside the fit.
    EXPECT_NEAR((*suite.getFitSuiteParameters())[0]->getValue(), 0.5, 1e-12);
    EXPECT_NEAR((*suite.getFitSuiteParameters())[1]->getValue(), 3.0, 1e-12);
    EXPECT_EQ(sim.m_amplitude, 1.0); // the caller's simulation is not touched
    // The scan evaluates the start point once and then 21 points for each of the two parameters.
    // The engine adds a last call at the best values, which makes 44.
    const size_t n_evaluations = 1 + 2 * 21 + 1;
    EXPECT_EQ(runs, static_cast<int>(n_evaluations));
    ASSERT_EQ(recorder->m_states.size(), n_evaluations);
    // Calls are numbered from 0 without gaps, and the final flag is raised for the last one alone.
    // An observer can rely on it to write its results once.
    for (size_t i = 0; i < n_evaluations; ++i) {
        EXPECT_EQ(recorder->m_states[i].ncall, i);
        EXPECT_EQ(recorder->m_states[i].final_iteration, i + 1 == n_evaluations);
    }
    EXPECT_NEAR(recorder->m_states.back().chi2, 0.0, 1e-20);
    EXPECT_FALSE(suite.isFinalIteration());
    EXPECT_EQ(suite.getNCalls(), n_evaluations);

    // The fit object's own simulation holds the best values and the simulated map.
    const FitSuiteObject* object = suite.getFitSuiteKit()->getFitSuiteObject(0);
    // The cast succeeds only if the copy kept its derived type. A copy made as a plain Simulation
    // would have lost the peak and its parameters.
    EXPECT_NEAR(dynamic_cast<const PeakSimulation*>(object->getSimulation())->m_centre, 0.5, 1e-12);
    EXPECT_TRUE(object->getChiSquaredModule()->getSimulationData()->hasSameShape(*real));
    try {
        suite.getFitSuiteKit()->getFitSuiteObject(1);
        FAIL() << "no exception";
    } catch (const Exceptions::OutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "FitSuiteKit::check() -> Index outside of range");
    }

    // A second fit starts again from call 0.
    recorder->m_states.clear();
    // Replaces the scan by a minimizer that evaluates once. Together with the final call this
    // makes two states, and the numbering must not go on from the 44 calls of the first fit.
    suite.installMinimizer(new MinimizerTest());
    suite.performFit();
    ASSERT_EQ(recorder->m_states.size(), 2u);
    EXPECT_EQ(recorder->m_states[0].ncall, 0u);
}

TEST(FitSuiteTest, OneRowAndOneColumnScans)
{
    // A scan along phi_f at one alpha_f, and one along alpha_f at one phi_f, in one fit.
    auto row = peakData(30, 1, 2.0, -0.4);
    auto column = peakData(1, 25, 2.0, -0.4);
    FitSuite suite;
    PeakSimulation sim;
    suite.addSimulationAndRealData(sim, *row);
    suite.addSimulationAndRealData(sim, *column);
    // Eleven points over -1 to 1 are 0.2 apart, so -0.4 is point 3. The amplitude is fixed at its
    // true value and takes no part in the scan.
    suite.addFitParameter("*/centre", 0.0, 0.1, AttLimits::limited(-1.0, 1.0));
    suite.addFitParameter("*/amplitude", 2.0, 0.1, AttLimits::fixed());
    suite.installMinimizer(new MinimizerScan(11));
    suite.performFit();
    EXPECT_NEAR((*suite.getFitSuiteParameters())[0]->getValue(), -0.4, 1e-12);
    EXPECT_EQ(suite.getFitSuiteKit()->getSizeOfData(), 30u + 25u);
    // The detector of each copied simulation takes the shape of its own real data. Both objects
    // were added from the same sim, yet the second ends with 1 x 25 cells.
    EXPECT_EQ(suite.getFitSuiteKit()->getFitSuiteObject(1)->getSimulation()->getOutputData()->getAllocatedSize(),
              25u);
}

TEST(FitSuiteTest, ResidualsAndTheirGradientsMatchTheChiSquared)
{
    auto real = peakData(12, 6, 3.0, 0.5);
    FitSuite suite;
    PeakSimulation sim;
    suite.addSimulationAndRealData(sim, *real, ChiSquaredModule());
    suite.addFitParameter("*/amplitude", 2.0, 0.1);
    suite.addFitParameter("*/centre", 0.2, 0.05);
    suite.addFitParameter("*/background", 0.0, 0.1, AttLimits::fixed());
    RecordingMinimizer* minimizer = new RecordingMinimizer();
    suite.installMinimizer(minimizer);
    suite.performFit();
    ASSERT_EQ(minimizer->m_npars, 3u);
    const size_t ndata = minimizer->m_stages.back().ndata;
    ASSERT_EQ(ndata, 72u);

    const double point[3] = {2.5, 0.3, 0.0};
    // The counter is read before the chi-squared call, so the comparison further down covers both
    // that call and the whole loop over the residuals.
    const size_t calls_before = suite.getNCalls();
    const double chi2 = suite.functionToMinimize(point);
    double sum = 0;
    std::vector<double> gradient(3);
    std::vector<double> residuals(ndata);
    for (unsigned int i = 0; i < ndata; ++i) {
        // The loop asks for all 72 residuals at one point. The engine must keep the result for
        // that point: a new evaluation for each index would add 72 calls instead of one.
        residuals[i] = minimizer->m_gradient(point, i, gradient.data());
        sum += residuals[i] * residuals[i];
    }
    // The default module is not given any degrees of freedom here, and the squared residuals add
    // up to the chi-squared itself.
    EXPECT_NEAR(sum, chi2, 1e-12 * chi2);
    // One evaluation for the chi-squared, one for the residual point (the derivatives' extra
    // runs are not evaluations the observers see).
    EXPECT_EQ(suite.getNCalls(), calls_before + 2);

    // d r_i / d amplitude against a central difference of the residual itself.
    const unsigned int i = 40;
    minimizer->m_gradient(point, i, gradient.data());
    const double h = 1e-6;
    const double up[3] = {2.5 + h, 0.3, 0.0}, down[3] = {2.5 - h, 0.3, 0.0};
    // A null gradient asks for the residual alone. The step is small against the amplitude 2.5,
    // and the tolerance is relative, with a small absolute part for a derivative close to zero.
    const double numeric = (minimizer->m_gradient(up, i, nullptr) - minimizer->m_gradient(down, i, nullptr)) / (2 * h);
    EXPECT_NEAR(gradient[0], numeric, 1e-4 * std::abs(numeric) + 1e-9);
    // A fixed parameter keeps its place in the gradient and gets 0, so the positions of the others
    // do not shift.
    EXPECT_EQ(gradient[2], 0.0); // fixed
}

TEST(FitSuiteTest, LeastSquaresOnTheResidualsFindsTheTruePeak)
{
    auto real = peakData(24, 12, 3.0, 0.5);
    // The real data now have a level of 0.25 in every cell, which the simulation can only reach
    // through its background parameter. That one starts at 0 and has to move together with the
    // other two.
    for (size_t i = 0; i < real->getAllocatedSize(); ++i)
        (*real)[i] += 0.25; // a flat background to be found as well
    FitSuite suite;
    PeakSimulation sim;
    suite.addSimulationAndRealData(sim, *real, ChiSquaredModule());
    suite.addFitParameter("*/amplitude", 2.0, 0.1);
    suite.addFitParameter("*/centre", 0.2, 0.05);
    suite.addFitParameter("*/background", 0.0, 0.1);
    // The residual callback is the only thing this minimizer uses, so a wrong sign or a gradient
    // in the wrong order would keep it from reaching the true values.
    suite.installMinimizer(new GaussNewton());
    suite.performFit();
    const FitSuiteParameters& pars = *suite.getFitSuiteParameters();
    EXPECT_NEAR(pars[0]->getValue(), 3.0, 1e-6);
    EXPECT_NEAR(pars[1]->getValue(), 0.5, 1e-6);
    EXPECT_NEAR(pars[2]->getValue(), 0.25, 1e-6);
    EXPECT_LT(suite.getCurrentChi2(), 1e-10);
}

TEST(FitSuiteTest, AdjustDataAndAdjustParametersChangeWhatTheNextStageFits)
{
    auto real = peakData(100, 40, 3.0, 0.5);
    FitSuite suite;
    PeakSimulation sim;
    suite.addSimulationAndRealData(sim, *real);
    suite.addFitParameter("*/amplitude", 2.0, 0.1);
    suite.addFitParameter("*/centre", 0.2, 0.05);
    suite.addFitParameter("*/background", 0.0, 0.1);
    // The number is a power of two: 3 keeps every 8th value along an axis and 1 every 2nd. Of 100
    // values the indices 0, 8, ..., 96 remain, which are 13. The third stage sees all 4000 cells
    // again, so these two stages give the full data back.
    suite.addFitStrategy(new FitSuiteStrategyAdjustData(3, true, true));
    suite.addFitStrategy(new FitSuiteStrategyAdjustData(1, true, true));
    FitSuiteStrategyAdjustParameters* only_centre = new FitSuiteStrategyAdjustParameters("centre");
    // The order of the two calls counts: everything is fixed first and then the centre is
    // released. Turned round, the centre would be fixed again.
    only_centre->fix_all().release("*/centre");
    suite.addFitStrategy(only_centre);
    FitSuiteStrategyAdjustParameters* two = new FitSuiteStrategyAdjustParameters("two");
    two->fix_all().release("*/centre").release("*/amplitude");
    // Affects only what happens after this stage. The states put back are those found at its
    // start, with just the centre free, and not those of the first stage.
    two->setPreserveOriginalValues(true);
    suite.addFitStrategy(two);
    suite.addFitStrategy(new FitSuiteStrategyDefault());
    suite.addFitStrategy(new FitSuiteStrategyAdjustData(2, false, false)); // thins, no minimization
    RecordingMinimizer* minimizer = new RecordingMinimizer();
    suite.installMinimizer(minimizer);
    auto recorder = boost::shared_ptr<StateRecorder>(new StateRecorder());
    suite.addFitObserver(recorder);
    suite.performFit();

    // Every 8th and every 2nd value along each axis (first kept): 13 x 5, then 50 x 20.
    ASSERT_EQ(minimizer->m_stages.size(), 5u);
    // Six strategies make only five entries, because the last one thins the data without
    // minimizing.
    EXPECT_EQ(minimizer->m_stages[0].ndata, 13u * 5u);
    EXPECT_EQ(minimizer->m_stages[1].ndata, 50u * 20u);
    EXPECT_EQ(minimizer->m_stages[2].ndata, 4000u);
    EXPECT_EQ(minimizer->m_stages[0].nfree, 3u);
    EXPECT_EQ(minimizer->m_stages[2].nfree, 1u);
    EXPECT_EQ(minimizer->m_stages[3].nfree, 2u);
    // Without preserve the states stay for the next stage ("centre" left only the centre
    // free); with it they come back after the stage.
    EXPECT_EQ(minimizer->m_stages[4].nfree, 1u);
    // The minimizer evaluates once per stage, so state 3 belongs to the fourth strategy, whose
    // index is 3.
    EXPECT_EQ(recorder->m_states[3].strategy, 3u);
    // The last stage kept its thinned data, 25 x 10.
    EXPECT_EQ(suite.getFitSuiteKit()->getFitSuiteObject(0)->getRealData()->getAllocatedSize(), 250u);
    // After the fit the index stays at the last strategy and is not set back to 0.
    EXPECT_EQ(suite.getStrategyIndex(), 5u);

    FitSuiteStrategyAdjustParameters lost("lost");
    // The pattern is only stored here. It is compared with the parameters of the suite in
    // execute(), so a name that matches nothing is reported when the stage runs.
    lost.release("*/width");
    lost.init(&suite);
    try {
        lost.execute();
        FAIL() << "no exception";
    } catch (const Exceptions::LogicErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("'*/width'"), std::string::npos) << e.what();
    }
    // Without init() a strategy has no suite to work on, and execute() reports this with an
    // exception.
    FitSuiteStrategyDefault orphan;
    EXPECT_THROW(orphan.execute(), Exceptions::NullPointerException);
}

TEST(FitSuiteTest, BadInputIsNamedAndLeavesTheSuiteUsable)
{
    auto real = peakData(8, 4, 3.0, 0.5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One way to spoil a suite that would otherwise fit. The setup gets the finished suite, and
    // expected_text is the part of the message that must name the cause.
    struct Case {
        const char* label;
        std::function<void(FitSuite&)> setup;
        const char* expected_text;
    };
    // The last two rows set the bad value through setValue() after adding a good one, because
    // addFitParameter() already refuses a value that is not a number. The parameter is fixed, so
    // its value reaches the simulation unchanged.
    const Case cases[] = {
        {"no fit objects", [&](FitSuite& s) { s.getFitSuiteKit()->clear(); }, "No fit objects"},
        {"no minimizer", [&](FitSuite& s) { s.installMinimizer(nullptr); }, "No minimizer"},
        {"pattern matching nothing", [&](FitSuite& s) { s.addFitParameter("*/width", 1.0, 0.1); },
         "'*/width'"},
        {"simulated value not finite",
         [&](FitSuite& s) { s.addFitParameter("*/background", 0.0, 0.1, AttLimits::fixed()); s.getFitSuiteParameters()->getParameter("*/background")->setValue(nan); },
         "simulated value of cell 0"},
        {"simulated value infinite",
         [&](FitSuite& s) { s.addFitParameter("*/background", 0.0, 0.1, AttLimits::fixed()); s.getFitSuiteParameters()->getParameter("*/background")->setValue(inf); },
         "not finite"},
    };
    // Every row starts from a new suite, so the damage done by one setup cannot hide or cause the
    // failure of the next.
    for (const Case& c : cases) {
        FitSuite suite;
        PeakSimulation sim;
        suite.addSimulationAndRealData(sim, *real);
        suite.addFitParameter("*/amplitude", 2.0, 0.1, AttLimits::limited(0.5, 5.0));
        suite.installMinimizer(new MinimizerTest());
        c.setup(suite);
        try {
            suite.performFit();
            ADD_FAILURE() << c.label << ": no exception";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected_text), std::string::npos)
                << c.label << ": " << e.what();
        }
        // The final flag must also be down after a fit that ended with an exception, or an
        // observer of a later fit could take its first call for the last.
        EXPECT_FALSE(suite.isFinalIteration()) << c.label;
    }

    // Refused at once, and nothing is added.
    FitSuite suite;
    PeakSimulation sim;
    // All four calls go to the same suite, so the size checked after the loop shows that none of
    // them left a parameter behind.
    const std::pair<const char*, std::function<void()>> refusals[] = {
        {"start value outside its limits", [&] { suite.addFitParameter("*/amplitude", 7.0, 0.1, AttLimits::limited(0.5, 5.0)); }},
        {"lower limit above the upper", [&] { suite.addFitParameter("*/amplitude", 1.0, 0.1, AttLimits::limited(5.0, 0.5)); }},
        {"value not a number", [&] { suite.addFitParameter("*/amplitude", nan, 0.1); }},
        {"step 0", [&] { suite.addFitParameter("*/amplitude", 1.0, 0.0); }},
    };
    for (const auto& r : refusals) {
        try {
            r.second();
            ADD_FAILURE() << r.first << ": no exception";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_NE(std::string(e.what()).find("'*/amplitude'"), std::string::npos)
                << r.first << ": " << e.what();
        }
    }
    EXPECT_EQ(suite.getFitSuiteParameters()->size(), 0u);

    // The same 32 cells as the 8 x 4 data, with the axes exchanged. It is kept for the two
    // simulations further down that fill their maps wrongly.
    auto other_shape = peakData(4, 8, 3.0, 0.5);
    auto bad_real = peakData(8, 4, 3.0, 0.5);
    (*bad_real)[5] = inf;
    try {
        suite.addSimulationAndRealData(sim, *bad_real);
        FAIL() << "no exception";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("real value of cell 5"), std::string::npos) << e.what();
    }
    // Real data need both detector axes. One axis is refused even though a detector with a single
    // row is allowed, since that one still has two axes, one of them with length 1.
    OutputData<double> one_axis;
    one_axis.addAxis("phi_f", 5, 0.0, 1.0);
    EXPECT_THROW(suite.addSimulationAndRealData(sim, one_axis), Exceptions::RuntimeErrorException);
    EXPECT_EQ(suite.getFitSuiteKit()->size(), 0u);

    // A simulation that fills a map of another shape than the real data.
    class WrongShape : public PeakSimulation {
    public:
        // The suite runs a clone. Without this override the clone would be a PeakSimulation and
        // fill its map correctly, and the test would not reach the bad case.
        WrongShape* clone() const override { return new WrongShape(*this); }
        void runSimulation() override
        {
            // The old axes go first, then two of length 3 are added. The map has 9 cells against
            // 32 real ones, and the message has to give the 9.
            getOutputData()->clear();
            getOutputData()->addAxis("phi_f", 3, 0.0, 1.0);
            getOutputData()->addAxis("alpha_f", 3, 0.0, 1.0);
        }
    };
    suite.addSimulationAndRealData(WrongShape(), *other_shape);
    suite.addFitParameter("*/amplitude", 2.0, 0.1);
    suite.installMinimizer(new MinimizerTest());
    try {
        suite.performFit();
        FAIL() << "no exception";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("9 cells"), std::string::npos) << e.what();
    }

    // One that leaves its map without any values.
    class EmptyMap : public PeakSimulation {
    public:
        EmptyMap* clone() const override { return new EmptyMap(*this); }
        // Clears the axes as well as the values, so the map reports 0 cells. The check on the size
        // must come before any cell is read.
        void runSimulation() override { getOutputData()->clear(); }
    };
    // Clearing removes the fit objects only. The parameter and the minimizer stay in the suite and
    // are used by both of the following fits.
    suite.getFitSuiteKit()->clear();
    suite.addSimulationAndRealData(EmptyMap(), *other_shape);
    try {
        suite.performFit();
        FAIL() << "no exception";
    } catch (const Exceptions::RuntimeErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("0 cells"), std::string::npos) << e.what();
    }

    // The suite is still usable: with a proper fit object it fits.
    suite.getFitSuiteKit()->clear();
    suite.addSimulationAndRealData(sim, *real);
    suite.performFit();
    // One evaluation by the minimizer and the final call. The failed fits before must not have
    // added to the count.
    EXPECT_EQ(suite.getNCalls(), 2u);
}

TEST(FitSuiteTest, ParametersWithoutStepGetTheDefaultRelativeStep)
{
    FitSuite suite;
    // The step is this fraction of the start value: 0.05 * 2.0 = 0.1. For a start value of 0 that
    // would give a step of 0, so the fraction itself is used as the step.
    suite.m_default_relative_step = 0.05;
    suite.addFitParameter("*/amplitude", 2.0, AttLimits::lowerLimited(0.0));
    suite.addFitParameter("*/centre", 0.0);
    PeakSimulation sim;
    suite.addSimulationAndRealData(sim, *peakData(4, 4, 3.0, 0.5));
    suite.installMinimizer(new MinimizerTest());
    suite.performFit();
    EXPECT_DOUBLE_EQ((*suite.getFitSuiteParameters())[0]->getStep(), 0.1);
    EXPECT_DOUBLE_EQ((*suite.getFitSuiteParameters())[1]->getStep(), 0.05);
}

TEST(FitSuiteTest, ScanRangesWithoutTwoLimits)
{
    // No limits: start +- 5 steps; one limit: the same width, moved inside the limit.
    auto real = peakData(30, 10, 3.0, 0.5);
    FitSuite suite;
    PeakSimulation sim;
    suite.addSimulationAndRealData(sim, *real);
    // The range is 0.2 - 0.5 to 0.2 + 0.5. Its 11 points are 0.1 apart, and the true centre 0.5 is
    // point 8.
    suite.addFitParameter("*/centre", 0.2, 0.1);
    // Five steps to each side would give 2.1 to 3.1, which crosses the limit. The range is moved
    // up to 2.5 to 3.5 with its width kept, so the true height 3.0 is point 5. Cutting it off at
    // 2.5 would leave 3.0 off the grid.
    suite.addFitParameter("*/amplitude", 2.6, 0.1, AttLimits::lowerLimited(2.5));
    MinimizerScan* scan = new MinimizerScan(11);
    suite.installMinimizer(scan);
    suite.performFit();
    EXPECT_NEAR((*suite.getFitSuiteParameters())[0]->getValue(), 0.5, 1e-12);
    EXPECT_NEAR((*suite.getFitSuiteParameters())[1]->getValue(), 3.0, 1e-12);
    // The scan counts its start point and 11 points per parameter. The final call is made by the
    // suite and is not included.
    EXPECT_EQ(scan->getNCalls(), 1u + 2u * 11u);
    EXPECT_THROW(MinimizerScan(1), Exceptions::LogicErrorException);
}

// With normalized simulations a thinned stage fits counts per thinned cell: the thinned data
// are what the normalized simulation computes on the thinned detector.
TEST(FitSuiteTest, ThinnedDataOfANormalizedFitAreCountsPerThinnedCell)
{
    MaterialManager& mm = MaterialManager::instance();
    ParticleDecoration decoration(new Particle(std::complex<double>(1.0 - 6e-4, 2e-8), new FormFactorCylinder(5.0, 5.0)));
    decoration.addInterferenceFunction(new InterferenceFunctionNone());
    MultiLayer sample;
    sample.addLayer(LayerDecorator(Layer(mm.addHomogeneousMaterial("FitSuiteTestAir", 1.0)), decoration));
    sample.addLayer(Layer(mm.addHomogeneousMaterial("FitSuiteTestSubstrate", std::complex<double>(1.0 - 6e-6, 2e-8))));
    const double deg = M_PI / 180.0;
    Simulation sim;
    sim.setSample(sample);
    sim.setDetectorParameters(17, 0.1 * deg, 2.0 * deg, 12, 0.1 * deg, 2.0 * deg, true);
    sim.setBeamParameters(0.1, -0.2 * deg, 0.0);
    sim.setBeamIntensity(1e10);
    sim.runSimulation();
    // The reference must be normalized like the simulations in the fit, and this has to follow the
    // run, since it works on the computed map. The beam intensity is set before both.
    sim.normalize();
    const std::unique_ptr<OutputData<double>> real(sim.getOutputDataClone());

    FitSuite suite;
    suite.m_is_simulation_normalized = true;
    suite.addSimulationAndRealData(sim, *real);
    // The start value equals the radius in the sample, and the minimizer does not search for
    // another. The simulation therefore describes the same particle as the reference, and a
    // difference can only come from the thinning or the normalization.
    suite.addFitParameter("*/radius", 5.0, 0.1);
    suite.addFitStrategy(new FitSuiteStrategyAdjustData(2, false, false)); // thins and keeps
    suite.installMinimizer(new MinimizerTest());
    suite.performFit();
    FitSuiteObject* object = suite.getFitSuiteKit()->getFitSuiteObject(0);
    // A copy is taken before the simulation runs again, so the comparison does not depend on what
    // the fit object does with its data later.
    const std::unique_ptr<OutputData<double>> p_thin(object->getRealData()->clone());
    const OutputData<double>& thin = *p_thin;
    // Without this check the test would also pass if nothing had been thinned, because the full
    // data agree with the full simulation anyway.
    ASSERT_LT(thin.getAllocatedSize(), real->getAllocatedSize());
    // Runs on the detector that the fit object now has, with normalization switched on by the
    // argument, as it was during the fit.
    object->runSimulation(true);
    const OutputData<double>& simulated = *object->getSimulation()->getOutputData();
    ASSERT_EQ(simulated.getAllocatedSize(), thin.getAllocatedSize());
    double max_value = 0.0;
    for (size_t i = 0; i < thin.getAllocatedSize(); ++i)
        max_value = std::max(max_value, thin[i]);
    // A map of zeros would make the tolerance 0 and the comparison meaningless. The tolerance is
    // taken from the largest value because the cells differ widely in size, and weak ones would
    // fail a purely relative test through rounding.
    ASSERT_GT(max_value, 0.0);
    for (size_t i = 0; i < thin.getAllocatedSize(); ++i)
        EXPECT_NEAR(simulated[i], thin[i], 1e-9 * max_value) << "cell " << i;
}

namespace {
//! A stage that refuses the suite it is given, and counts its living instances.
struct RefusingStrategy : public IFitSuiteStrategy {
    // Goes up in the constructor and down in the destructor. Since init() throws after
    // construction is complete, the count stays at 1 if nobody deletes the object.
    static int live;
    RefusingStrategy() : IFitSuiteStrategy("RefusingStrategy") { ++live; }
    ~RefusingStrategy() override { --live; }
    void init(FitSuite*) override { throw Exceptions::LogicErrorException("refused"); }
    void execute() override {}
};
int RefusingStrategy::live = 0;
} // namespace

TEST(FitSuiteTest, AStrategyThatRefusesTheSuiteIsDeletedAndNotAdded)
{
    FitSuite suite;
    // The suite takes ownership as soon as the pointer is passed, even when the call ends with an
    // exception. The caller must not delete the strategy, and the list must not keep a pointer to
    // it.
    EXPECT_THROW(suite.addFitStrategy(new RefusingStrategy()), Exceptions::LogicErrorException);
    EXPECT_EQ(RefusingStrategy::live, 0);
    EXPECT_TRUE(suite.getFitStrategies().empty());
}
