// The simulated-annealing minimizer: the steps it anneals with, bounded and fixed variables, what
// it does not provide, and its silence at print level 0.
#include "ROOTGSLSimAnMinimizer.h"

#include "Math/Functor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using ROOT::Patch::GSLSimAnMinimizer;

namespace {

// The minimum is 0 at (1, -2), and the bowl is four times steeper in y than in x.
double Bowl(const double* x)
{
    return std::pow(x[0] - 1.0, 2) + 4 * std::pow(x[1] + 2.0, 2);
}

// A short schedule (about 60 temperatures of 10 tries) keeps every run quick.
void shortSchedule(GSLSimAnMinimizer& m)
{
    // A reference to the solver's own parameters, so these assignments take effect in m. They must
    // be made before Minimize(). The count follows from 5 / 1.1^65, which is about 0.01.
    ROOT::Math::GSLSimAnParams& p = m.getSolver().Params();
    p.iters_fixed_T = 10;
    p.step_size = 1.0;
    p.k = 1;
    p.t_initial = 5;
    p.mu = 1.1;
    p.t_min = 0.01;
}

} // namespace

TEST(ROOTGSLSimAnMinimizerTest, StepsGrowTenfoldAtEveryMinimize)
{
    ROOT::Math::Functor f(&Bowl, 2);
    GSLSimAnMinimizer m(0);
    shortSchedule(m);
    m.SetFunction(f);
    m.SetVariable(0, "x", 0.0, 0.5);
    m.SetVariable(1, "y", 0.0, 2.0);
    EXPECT_TRUE(m.Minimize());
    // 0.5 and 2.0 become 5 and 20. The enlarged steps are stored, so the next run multiplies them
    // again, to 50 and 200.
    EXPECT_DOUBLE_EQ(m.getSteps()[0], 5.0);
    EXPECT_DOUBLE_EQ(m.getSteps()[1], 20.0);
    EXPECT_TRUE(m.Minimize());
    EXPECT_DOUBLE_EQ(m.getSteps()[0], 50.0);
    EXPECT_DOUBLE_EQ(m.getSteps()[1], 200.0);
    // Declaring the variables again starts from the declared steps.
    m.SetVariable(0, "x", 0.0, 0.5);
    EXPECT_DOUBLE_EQ(m.getSteps()[0], 0.5);
}

TEST(ROOTGSLSimAnMinimizerTest, FindsTheMinimumWithFreeBoundedAndFixedVariables)
{
    struct Case {
        const char* name;
        int kind; // 0 free, 1 x limited to (1.5, 3), 2 y fixed at -1.5
        double x, y;
        double tolerance;
    };
    // With x limited to 1.5 and above, the free minimum at x = 1 is out of reach and the best
    // point lies on the bound. With y held at -1.5, x still goes to 1.
    const Case cases[] = {{"free", 0, 1.0, -2.0, 0.15}, {"bounded", 1, 1.5, -2.0, 0.15}, {"fixed", 2, 1.0, -1.5, 0.15}};
    ROOT::Math::Functor f(&Bowl, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new minimizer for each case, because steps enlarged by an earlier run would carry
        // over.
        GSLSimAnMinimizer m(0);
        shortSchedule(m);
        m.SetFunction(f);
        if (c.kind == 1)
            m.SetLimitedVariable(0, "x", 2.5, 0.1, 1.5, 3.0);
        else
            m.SetVariable(0, "x", 2.5, 0.1);
        if (c.kind == 2)
            m.SetFixedVariable(1, "y", -1.5);
        else
            m.SetVariable(1, "y", 0.0, 0.1);
        ASSERT_TRUE(m.Minimize());
        EXPECT_NEAR(m.X()[0], c.x, c.tolerance);
        EXPECT_NEAR(m.X()[1], c.y, c.tolerance);
        if (c.kind == 1) {
            // The tolerance alone would accept x = 1.35, so the limits are checked separately.
            EXPECT_GE(m.X()[0], 1.5);
            EXPECT_LE(m.X()[0], 3.0);
        }
        if (c.kind == 2) {
            EXPECT_EQ(m.X()[1], -1.5);
        }
        // The reported value must belong to the reported point, with fixed and bounded variables
        // put back in their places.
        EXPECT_DOUBLE_EQ(m.MinValue(), Bowl(m.X()));
        EXPECT_EQ(m.Edm(), 0.0);
        EXPECT_EQ(m.Errors(), nullptr);
        EXPECT_FALSE(m.ProvidesError());
        EXPECT_EQ(m.MinGradient(), nullptr);
        EXPECT_EQ(m.CovMatrix(0, 0), 0.0);
        // About 65 temperatures with 10 tries each make some 650 evaluations, so 100 is a loose
        // lower limit.
        EXPECT_GT(m.NCalls(), 100u);
    }
}

TEST(ROOTGSLSimAnMinimizerTest, SilentAtPrintLevelZeroAndReportsAtOne)
{
    ROOT::Math::Functor f(&Bowl, 2);
    GSLSimAnMinimizer m(0);
    EXPECT_EQ(m.PrintLevel(), 0);
    EXPECT_EQ(m.MaxIterations(), 100u);
    shortSchedule(m);
    m.SetFunction(f);
    m.SetVariable(0, "x", 0.0, 0.1);
    m.SetVariable(1, "y", 0.0, 0.1);
    testing::internal::CaptureStdout();
    m.Minimize();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The same minimizer runs again with only the print level changed, so the new output comes
    // from that level.
    m.SetPrintLevel(1);
    testing::internal::CaptureStdout();
    m.Minimize();
    const std::string out = testing::internal::GetCapturedStdout();
    // Position 0 is required: the report must begin with these lines, with nothing printed before
    // them.
    EXPECT_EQ(out.find("Minimize using GSLSimAnMinimizer \nGSLSimAnMinimizer: Minimum Found\nFVAL         = "), 0u)
        << out;
    EXPECT_NE(out.find("\nx\t  = "), std::string::npos) << out;
    EXPECT_EQ(std::cout.precision(), 6);
}

TEST(ROOTGSLSimAnMinimizerTest, AnObjectiveThatIsNeverANumberIsAFailure)
{
    ROOT::Math::Functor f([](const double*) { return std::numeric_limits<double>::quiet_NaN(); }, 1);
    GSLSimAnMinimizer m(0);
    shortSchedule(m);
    m.SetFunction(f);
    m.SetVariable(0, "x", 0.0, 0.1);
    // The error text is captured to keep it out of the test output and is not compared.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m.Minimize());
    testing::internal::GetCapturedStderr();

    // This one has a variable but no function, and it needs no short schedule because it fails
    // before annealing.
    GSLSimAnMinimizer none(0);
    none.SetVariable(0, "x", 0.0, 0.1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(none.Minimize());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Function has not been set"), std::string::npos);
}
