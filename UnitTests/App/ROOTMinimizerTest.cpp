// The adapter between the fit engine and ROOT's minimizers: which objective each minimizer is
// handed, how fit parameters become ROOT variables, the refusals and the result accessors.
#include "ROOTMinimizer.h"

#include "Exceptions.h"
#include "FitParameter.h"
#include "FitSuiteParameters.h"
#include "ROOTMinimizerFunction.h"

#include "Math/Minimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Least squares with residuals (p0 - 1), (p1 + 2) / 0.5 and (p0 + p1 + 1) / 2: minimum at
// (1, -2), chi-squared 0. Counts the calls of each callback.
struct Problem {
    // Only chi2() and element() count. The static residual() doesn't, so chi2() can use it without
    // looking like a request for residuals.
    int chi2Calls = 0;
    int residualCalls = 0;
    // Returns residual i and, if g isn't null, writes its two derivatives; for (p1 + 2) / 0.5 they
    // are 0 and 2. At (2, -1) the residuals are 1, 2 and 1. Being static, it can also serve as a
    // callback without a Problem.
    static double residual(const double* p, unsigned int i, double* g)
    {
        switch (i) {
        case 0:
            if (g) {
                g[0] = 1;
                g[1] = 0;
            }
            return p[0] - 1;
        case 1:
            if (g) {
                g[0] = 0;
                g[1] = 2;
            }
            return (p[1] + 2) / 0.5;
        default:
            if (g) {
                g[0] = 0.5;
                g[1] = 0.5;
            }
            return (p[0] + p[1] + 1) / 2;
        }
    }
    double chi2(const double* p)
    {
        ++chi2Calls;
        double s = 0;
        for (unsigned int i = 0; i < 3; ++i)
            s += std::pow(residual(p, i, 0), 2);
        return s;
    }
    double element(const double* p, unsigned int i, double* g)
    {
        ++residualCalls;
        return residual(p, i, g);
    }
    // Offers both objectives, leaving the choice to the adapter. The lambdas hold this, so the
    // Problem must stay alive and in place while the minimizer runs. They read p[0] and p[1]
    // whatever npars says, so a count of 1 suits only tests that don't minimize. The final 3 is
    // the number of residuals.
    void handTo(IMinimizer& m, size_t npars = 2)
    {
        m.setChiSquaredFunction([this](const double* p) { return chi2(p); }, npars);
        m.setGradientFunction([this](const double* p, unsigned int i, double* g) { return element(p, i, g); },
                              npars, 3);
    }
};

void addParameters(FitSuiteParameters& pars, const AttLimits& first, const AttLimits& second)
{
    // Both parameters start at 0 with step 0.1, away from the minimum at (1, -2), so finding it
    // takes real work.
    pars.push_back(new FitParameter("p0", 0.0, 0.1, first));
    pars.push_back(new FitParameter("p1", 0.0, 0.1, second));
}

} // namespace

TEST(ROOTMinimizerTest, EachMinimizerGetsOneKindOfObjectiveAndFindsTheMinimum)
{
    struct Case {
        std::string minimizer, algorithm;
        bool residuals;
        double tolerance;
    };
    // residuals says which callback the minimizer must use. The two random searches, GSLSimAn and
    // Genetic, get wider tolerances than the others.
    const std::vector<Case> cases = {
        {"Minuit2", "Migrad", false, 1e-2}, {"Minuit2", "Fumili", true, 1e-2},  {"Fumili", "", true, 1e-2},
        {"GSLMultiFit", "", true, 1e-2},     {"GSLSimAn", "", false, 0.2},       {"GSLMultiMin", "BFGS2", false, 1e-2},
        {"Minuit", "Simplex", false, 1e-2},  {"Genetic", "", false, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimizer + "/" + c.algorithm);
        ROOTMinimizer m(c.minimizer, c.algorithm);
        Problem problem;
        // The objective goes in before the parameters, because GSLMultiFit takes its dimension
        // from it.
        problem.handTo(m);
        FitSuiteParameters pars;
        // Limits on both sides are what Genetic insists on, and [-5, 5] contains the minimum, so
        // one set-up serves all rows.
        addParameters(pars, AttLimits::limited(-5, 5), AttLimits::limited(-5, 5));
        m.setParameters(pars);
        m.minimize();
        const std::vector<double> x = m.getValueOfVariablesAtMinimum();
        ASSERT_EQ(x.size(), 2u);
        EXPECT_NEAR(x[0], 1.0, c.tolerance);
        EXPECT_NEAR(x[1], -2.0, c.tolerance);
        EXPECT_EQ(m.getValueOfVariableAtMinimum(1), x[1]);
        // Checking the other counter for 0 proves that the minimizer used one kind of objective
        // throughout, not a mixture.
        if (c.residuals) {
            EXPECT_GT(problem.residualCalls, 0);
            EXPECT_EQ(problem.chi2Calls, 0);
        } else {
            EXPECT_GT(problem.chi2Calls, 0);
            EXPECT_EQ(problem.residualCalls, 0);
        }
        EXPECT_THROW(m.getValueOfVariableAtMinimum(2), Exceptions::OutOfBoundsException);
    }
}

TEST(ROOTMinimizerTest, ParameterKindsBecomeTheirRootVariables)
{
    // Fixed wins over limits; one-sided limits keep the minimum on their side.
    ROOTMinimizer m("Minuit2", "Migrad");
    Problem problem;
    problem.handTo(m);
    FitSuiteParameters pars;
    AttLimits fixedWithLimits = AttLimits::limited(-1, 1);
    fixedWithLimits.setFixed(true);
    // Starting at 0.5 rather than at the free optimum 1 lets the exact comparison below show that
    // the value was not moved.
    pars.push_back(new FitParameter("p0", 0.5, 0.1, fixedWithLimits));
    // With p0 held at 0.5 the free optimum of p1 is -16.75 / 8.5, about -1.97, so the limit -1
    // really bars the way.
    pars.push_back(new FitParameter("p1", 0.0, 0.1, AttLimits::lowerLimited(-1.0)));
    m.setParameters(pars);
    m.minimize();
    EXPECT_EQ(m.getValueOfVariableAtMinimum(0), 0.5);
    EXPECT_GE(m.getValueOfVariableAtMinimum(1), -1.0);
    EXPECT_EQ(m.getROOTMinimizer()->NFree(), 1u);
    EXPECT_GT(m.getErrorOfVariable(1), 0.0);
    EXPECT_THROW(m.getErrorOfVariable(2), Exceptions::OutOfBoundsException);
}

TEST(ROOTMinimizerTest, GeneticAcceptsOnlyFixedOrTwoSidedParameters)
{
    struct Case {
        const char* name;
        AttLimits limits;
        bool accepted;
    };
    AttLimits upper;
    upper.setUpperLimit(3.0);
    // One limit alone is not enough for this minimizer, whichever side it is on; a fixed parameter
    // needs no limits.
    const Case cases[] = {{"free", AttLimits(), false},
                          {"lower", AttLimits::lowerLimited(0.0), false},
                          {"upper", upper, false},
                          {"fixed", AttLimits::fixed(), true},
                          {"two-sided", AttLimits::limited(-5, 5), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ROOTMinimizer m("Genetic", "");
        Problem problem;
        // One variable is declared and no minimization follows, so the callbacks aren't run with a
        // single parameter.
        problem.handTo(m, 1);
        FitParameter par("height", 1.0, 0.1, c.limits);
        if (c.accepted) {
            EXPECT_NO_THROW(m.setParameter(0, &par));
            continue;
        }
        try {
            m.setParameter(0, &par);
            ADD_FAILURE() << "accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            // The refused rows share this text: none is fixed and none has both limits, so both
            // flags print as 0.
            EXPECT_EQ(std::string(e.what()),
                      "ROOTMinimizdr::setParameter() -> Error! Genetic minimizer requires either fixed or limited "
                      "AttLimits::limited(left,right) parameter.  Parameter name 'height', isFixed():0 "
                      "hasLowerandUpperLimits:0");
        }
    }
}

TEST(ROOTMinimizerTest, VariableAndCountRefusals)
{
    {
        // An index reused for another name.
        ROOTMinimizer m("Minuit2", "Migrad");
        Problem problem;
        problem.handTo(m);
        // The parameters differ only in name, so the second call is refused for reusing index 0
        // and not for its value.
        FitParameter a("a", 1.0, 0.1), b("b", 1.0, 0.1);
        m.setParameter(0, &a);
        try {
            m.setParameter(0, &b);
            ADD_FAILURE() << "accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "ROOTMinimizer::setVariable() -> Error! Minimizer returned false while setting the variable.\n"
                      "                                Probably given index has been already used for another "
                      "variable name.\n"
                      "                                Index:0 name 'b'\n");
        }
    }
    {
        // The least-squares minimizer takes its dimension from the objective: three there, two
        // fit parameters here.
        ROOTMinimizer m("GSLMultiFit", "");
        Problem problem;
        // The mismatch is found while the parameters are being set, before any callback is run.
        problem.handTo(m, 3);
        FitSuiteParameters pars;
        addParameters(pars, AttLimits(), AttLimits());
        try {
            m.setParameters(pars);
            ADD_FAILURE() << "accepted";
        } catch (const Exceptions::LogicErrorException& e) {
            EXPECT_EQ(std::string(e.what()), "ROOTMinimizer::setParameters() -> Error! Number of variables defined in "
                                             "minimizer (3) doesn't coincide with number of FitSuite's parameters (2)");
        }
    }
    {
        // No fit parameters and no variables: nothing to declare.
        ROOTMinimizer m("Minuit2", "Migrad");
        // Zero variables against zero parameters passes the count check, even with no objective
        // handed over.
        FitSuiteParameters none;
        EXPECT_NO_THROW(m.setParameters(none));
        EXPECT_EQ(m.getNumberOfVariables(), 0u);
    }
    EXPECT_THROW(ROOTMinimizer("NoSuchMinimizer", ""), Exceptions::LogicErrorException);
}

TEST(ROOTMinimizerTest, ResultsOfAMinimizerWithoutErrors)
{
    ROOTMinimizer m("GSLSimAn", "");
    Problem problem;
    problem.handTo(m);
    FitSuiteParameters pars;
    addParameters(pars, AttLimits::limited(-5, 5), AttLimits::limited(-5, 5));
    m.setParameters(pars);
    m.minimize();
    // Without error estimates the accessor returns 0 for whatever index it gets, even 99; with
    // Minuit2 an index past the end throws.
    EXPECT_EQ(m.getErrorOfVariable(0), 0.0);
    EXPECT_EQ(m.getErrorOfVariable(99), 0.0);
    EXPECT_GT(m.getNCalls(), 1000u);
    EXPECT_NEAR(m.getMinValue(), 0.0, 0.05);
    testing::internal::CaptureStdout();
    m.printResults();
    const std::string report = testing::internal::GetCapturedStdout();
    // Position 0 means the report starts with this header. The empty algorithm name leaves its
    // line ending right after the colon and blank.
    EXPECT_EQ(report.find("-----------------------------------------------------\n"
                          "  MinimizerType          : GSLSimAn\n"
                          "  MinimizerAlgorithm     : \n"),
              0u)
        << report;
    EXPECT_NE(report.find("  Errors                 : no access\n"), std::string::npos) << report;
}

TEST(ROOTMinimizerTest, LeastSquaresAdapter)
{
    const IMinimizer::function_gradient_t residual(&Problem::residual);
    ROOTMinimizerGradientFunction f(residual, 2, 3);
    const double p[2] = {2.0, -1.0};
    // Mean of the squared residuals: (1 + 4 + 1) / 3.
    EXPECT_DOUBLE_EQ(f(p), 2.0);
    // Element 1 at (2, -1) is (-1 + 2) / 0.5 = 2, and its derivative by p1 is 2 as well.
    double g[2];
    EXPECT_DOUBLE_EQ(f.DataElement(p, 1, g), 2.0);
    EXPECT_EQ(g[1], 2.0);
    EXPECT_EQ(f.Type(), ROOTMinimizerGradientFunction::FitMethodFunction::kLeastSquare);
    // Neither the evaluation nor the DataElement() call above has moved this counter.
    EXPECT_EQ(f.NCalls(), 0u);
    // The caller owns the clone. It must carry the residual callback along with both sizes, since
    // it gives the same mean on its own.
    std::unique_ptr<ROOTMinimizerGradientFunction> copy(f.Clone());
    EXPECT_EQ(copy->NPoints(), 3u);
    EXPECT_EQ(copy->NDim(), 2u);
    EXPECT_DOUBLE_EQ((*copy)(p), 2.0);

    // A mean over zero points is 0 / 0, which comes out as NaN instead of an exception.
    ROOTMinimizerGradientFunction empty(residual, 2, 0);
    EXPECT_TRUE(std::isnan(empty(p)));
}
