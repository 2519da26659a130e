// The least-squares minimizer on GSL: a quadratic polynomial fitted to points with known errors,
// whose solution and covariance follow in closed form from the normal equations, with free,
// bounded and fixed variables; the refusals on standard error; the driver and the residual
// adapters on their own.
#include "ROOTGSLNLSMinimizer.h"

#include "Math/Functor.h"

#include <gsl/gsl_errno.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ROOT::Patch::GSLNLSMinimizer;
using ROOT::Patch::LSObjectiveFunction;

namespace {

// Residuals (a + b t + c t^2 - y_i) / sigma at 12 points with a fixed, irregular perturbation.
class Parabola : public LSObjectiveFunction {
public:
    // The base class is told of 3 parameters and 12 points. With an infinite limit the test x[0] >
    // nanAbove is false for every value, so the NaN branch is off until a test lowers it.
    Parabola() : LSObjectiveFunction(3, 12), nanAbove(std::numeric_limits<double>::infinity()), throwing(false)
    {
        // t runs from 0 to 5.5 and must be stored before y, which reads t[i]. The true curve is 1
        // + 3t - 0.2t^2, and the perturbation stays within 0.05, half of sigma. The first point is
        // 1 + 0.05 sin(0.3), about 1.0148.
        for (int i = 0; i < 12; ++i) {
            t.push_back(0.5 * i);
            y.push_back(1.0 + 3.0 * t[i] - 0.2 * t[i] * t[i] + 0.05 * std::sin(1.7 * i + 0.3));
        }
    }
    // The copy carries the current values of nanAbove and throwing; later changes to this object
    // do not reach it. The caller owns it.
    Parabola* Clone() const { return new Parabola(*this); }
    double DataElement(const double* x, unsigned int i, double* g = 0) const
    {
        if (throwing)
            throw std::runtime_error("simulation failed");
        // A null g means that only the residual is wanted. The model is linear in its parameters,
        // so the derivatives do not depend on x, and they are filled in even when the residual
        // itself is NaN.
        if (g) {
            g[0] = 1 / sigma;
            g[1] = t[i] / sigma;
            g[2] = t[i] * t[i] / sigma;
        }
        if (x[0] > nanAbove)
            return std::numeric_limits<double>::quiet_NaN();
        return (x[0] + x[1] * t[i] + x[2] * t[i] * t[i] - y[i]) / sigma;
    }

    // The least-squares solution and its covariance (J^T J)^-1 from the normal equations.
    void exactSolution(double p[3], double cov[3][3]) const
    {
        // A collects J^T J and r collects J^T y, both weighted with 1 / sigma^2, so A p = r is the
        // system to solve.
        double A[3][3] = {{0}}, r[3] = {0};
        for (size_t i = 0; i < t.size(); ++i) {
            const double f[3] = {1, t[i], t[i] * t[i]};
            for (int a = 0; a < 3; ++a) {
                r[a] += f[a] * y[i] / (sigma * sigma);
                for (int b = 0; b < 3; ++b)
                    A[a][b] += f[a] * f[b] / (sigma * sigma);
            }
        }
        // Expansion along the first row. It is not zero, because the 12 values of t are distinct
        // and three suffice to determine a parabola.
        const double det = A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) -
                           A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
                           A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                // Taking the indices cyclically gives each cofactor its sign without a separate
                // factor, and exchanging a and b transposes them as the inverse requires. For a =
                // 0, b = 1 the result is A[2][1] A[0][2] - A[2][2] A[0][1], which is the negative
                // minor.
                const int a1 = (b + 1) % 3, a2 = (b + 2) % 3, b1 = (a + 1) % 3, b2 = (a + 2) % 3;
                cov[a][b] = (A[a1][b1] * A[a2][b2] - A[a1][b2] * A[a2][b1]) / det;
            }
        // The solution is the inverse times the right-hand side, so cov has to be complete before
        // this loop.
        for (int a = 0; a < 3; ++a)
            p[a] = cov[a][0] * r[0] + cov[a][1] * r[1] + cov[a][2] * r[2];
    }

    std::vector<double> t, y;
    static constexpr double sigma = 0.1;
    // Tests change these two switches between construction and a run: one makes residuals NaN
    // above a value of a, the other makes every residual throw.
    double nanAbove;
    bool throwing;

private:
    // The plain sum of squares, without a factor of one half. The tests reach it through f(x) and
    // compare it with MinValue().
    double DoEval(const double* x) const
    {
        double s = 0;
        for (unsigned int i = 0; i < NPoints(); ++i)
            s += std::pow(DataElement(x, i), 2);
        return s;
    }
};

// Variables are declared in the order 0, 1, 2, since an index that leaves a gap is refused. The
// bounds 1 to 5 on b contain its solution near 3, so they do not move the minimum. A kind other
// than "bounded" or "fixed" leaves all three free.
void declare(GSLNLSMinimizer& m, const std::string& kind)
{
    m.SetVariable(0, "a", 0.5, 0.1);
    if (kind == "bounded")
        m.SetLimitedVariable(1, "b", 2.0, 0.1, 1.0, 5.0);
    else
        m.SetVariable(1, "b", 2.0, 0.1);
    if (kind == "fixed")
        m.SetFixedVariable(2, "c", -0.25);
    else
        m.SetVariable(2, "c", 0.0, 0.1);
}

} // namespace

TEST(ROOTGSLNLSMinimizerTest, FreeAndBoundedVariablesGiveTheExactSolutionAndCovariance)
{
    const Parabola f;
    double p[3], cov[3][3];
    f.exactSolution(p, cov);
    // Both kinds are held to the same numbers: the bound changes the path through the variable
    // transformation but must not change the result or its covariance.
    for (const char* kind : {"free", "bounded"}) {
        SCOPED_TRACE(kind);
        GSLNLSMinimizer m(2);
        m.SetFunction(f);
        declare(m, kind);
        ASSERT_TRUE(m.Minimize());
        // A linear problem is solved in one step, after which lmder cannot improve (GSL_ETOLX):
        // a found minimum with a status other than success has an approximate covariance.
        EXPECT_EQ(m.CovMatrixStatus(), m.Status() == GSL_SUCCESS ? 3 : 1);
        EXPECT_EQ(m.NFree(), 3u);
        ASSERT_NE(m.Errors(), nullptr);
        for (unsigned int i = 0; i < 3; ++i) {
            // The term 1 + |p| keeps the tolerance from vanishing for a parameter close to zero.
            EXPECT_NEAR(m.X()[i], p[i], 1e-6 * (1 + std::fabs(p[i]))) << "variable " << i;
            EXPECT_NEAR(m.Errors()[i], std::sqrt(cov[i][i]), 1e-5 * std::sqrt(cov[i][i])) << "variable " << i;
            // The tolerance is scaled by the two standard deviations and not by the element
            // itself, which may be small or negative off the diagonal.
            for (unsigned int j = 0; j < 3; ++j)
                EXPECT_NEAR(m.CovMatrix(i, j), cov[i][j], 1e-5 * std::sqrt(cov[i][i] * cov[j][j]));
        }
        EXPECT_NEAR(m.MinValue(), f(m.X()), 1e-12);
        // Before a run Edm() is -1, so a value of zero or more shows that it was computed.
        EXPECT_GE(m.Edm(), 0.0);
        EXPECT_LT(m.Edm(), m.Tolerance());
        EXPECT_GT(m.NCalls(), 0u);
        // An index past the last variable gives 0 and no error.
        EXPECT_EQ(m.CovMatrix(3, 0), 0.0);
    }
}

TEST(ROOTGSLNLSMinimizerTest, FixedVariableKeepsItsValueAndLeavesTheSolverOneLess)
{
    const Parabola f;
    GSLNLSMinimizer m(2);
    m.SetFunction(f);
    declare(m, "fixed");
    ASSERT_TRUE(m.Minimize());
    // NDim() counts the fixed variable and NFree() does not. Results keep the full numbering, so
    // index 2 still means c.
    EXPECT_EQ(m.NDim(), 3u);
    EXPECT_EQ(m.NFree(), 2u);
    // Exact comparison is right here, because a fixed value is not changed by the solver.
    EXPECT_EQ(m.X()[2], -0.25);
    EXPECT_EQ(m.Errors()[2], 0.0);
    EXPECT_EQ(m.CovMatrix(2, 2), 0.0);
    EXPECT_GT(m.Errors()[0], 0.0);
}

TEST(ROOTGSLNLSMinimizerTest, ALaterRunWithoutBoundsUsesTheObjectiveAgain)
{
    // A run with a bound, then the same minimizer without any: the residuals must refer to the
    // objective again, not to the transformed one of the first run.
    const Parabola f;
    GSLNLSMinimizer m;
    m.SetFunction(f);
    declare(m, "bounded");
    ASSERT_TRUE(m.Minimize());
    // Declaring index 1 again without limits replaces the bounded variable; the minimizer and its
    // function stay the same.
    declare(m, "free");
    ASSERT_TRUE(m.Minimize());
    double p[3], cov[3][3];
    f.exactSolution(p, cov);
    EXPECT_NEAR(m.X()[1], p[1], 1e-6);
}

TEST(ROOTGSLNLSMinimizerTest, StateBeforeAnyMinimization)
{
    GSLNLSMinimizer m;
    EXPECT_EQ(m.Errors(), nullptr);
    EXPECT_EQ(m.Edm(), -1.0);
    EXPECT_EQ(m.CovMatrixStatus(), 0);
    EXPECT_EQ(m.MinGradient(), nullptr);
    EXPECT_EQ(m.NCalls(), 0u);
    EXPECT_EQ(m.MaxIterations(), 100u);
    // Nothing has been declared yet, so there is no variable 0 to change, and index 1 would leave
    // index 0 empty.
    EXPECT_FALSE(m.SetVariableValue(0, 1.0));
    EXPECT_FALSE(m.SetVariable(1, "gap", 1.0, 0.1));
}

TEST(ROOTGSLNLSMinimizerTest, RefusalsAreReportedOnStandardError)
{
    struct Case {
        const char* name;
        bool setFunction;
        bool declareVariables;
        std::string message;
    };
    // Each case leaves out one of the two things Minimize() needs, and the text is compared in
    // full, including its double space.
    const std::vector<Case> cases = {
        {"no function", false, true, "Error in ROOT::Math::GSLNLSMinimizer::Minimize>: Function has not been  set\n"},
        {"no variables", true, false,
         "Error in ROOT::Math::GSLNLSMinimizer::Minimize>: Wrong number of parameters; npar = 0\n"},
    };
    const Parabola f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSLNLSMinimizer m;
        if (c.setFunction)
            m.SetFunction(f);
        if (c.declareVariables)
            declare(m, "free");
        // Capture starts after the setup, so only output from Minimize() is compared.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m.Minimize());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST(ROOTGSLNLSMinimizerTest, AFunctionThatIsNotLeastSquaresIsIgnored)
{
    // This is an ordinary function of one variable that offers no separate residuals.
    ROOT::Math::Functor plain([](const double* x) { return x[0] * x[0]; }, 1);
    GSLNLSMinimizer m;
    m.SetPrintLevel(1);
    testing::internal::CaptureStdout();
    m.SetFunction(plain);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GSLNLSMinimizer: Invalid function set - only Chi2Func supported\n");
    EXPECT_EQ(m.NDim(), 0u);
    // With a variable declared, the failure can only come from the missing function and not from a
    // parameter count of zero.
    m.SetVariable(0, "x", 1, 0.1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m.Minimize());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Function has not been  set"), std::string::npos);
}

TEST(ROOTGSLNLSMinimizerTest, IterationLimitAndNotANumberAreNeverASuccess)
{
    Parabola f;
    {
        // One iteration of Levenberg-Marquardt from far away does not satisfy the delta test.
        GSLNLSMinimizer m(2);
        m.SetFunction(f);
        m.SetVariable(0, "a", 100.0, 0.1);
        // The bound matters: it makes the problem nonlinear in the solver's own variable. Without
        // it a single step would land on the solution.
        m.SetLimitedVariable(1, "b", 1.2, 0.1, 1.0, 5.0);
        m.SetVariable(2, "c", 5.0, 0.1);
        m.SetMaxIterations(1);
        EXPECT_FALSE(m.Minimize());
        // GSL_CONTINUE says that the convergence test is not yet met, which must not be reported
        // as a minimum.
        EXPECT_EQ(m.Status(), GSL_CONTINUE);
        EXPECT_NE(m.CovMatrixStatus(), 3);
    }
    {
        // Residuals that are not numbers beyond a = 0.9: the solver may not step there, and the
        // run that hits them fails at a finite point.
        f.nanAbove = 0.9;
        GSLNLSMinimizer m(2);
        m.SetFunction(f);
        // The start a = 0.5 gives finite residuals, but the solution lies near a = 1, so the first
        // full step towards it runs into NaN.
        declare(m, "free");
        EXPECT_FALSE(m.Minimize());
        // The result must be the last accepted point. A NaN in X() would fail this comparison too.
        EXPECT_LE(m.X()[0], 0.9);
        EXPECT_TRUE(std::isfinite(m.MinValue()));
    }
}

TEST(ROOTGSLNLSMinimizerTest, AnExceptionOfTheObjectivePassesToTheCaller)
{
    Parabola f;
    f.throwing = true;
    GSLNLSMinimizer m;
    m.SetFunction(f);
    // The bounded kind puts the variable transformation between the solver and the objective, so
    // the exception has to pass through that layer as well.
    declare(m, "bounded");
    EXPECT_THROW(m.Minimize(), std::runtime_error);
    // The minimizer is usable again afterwards.
    f.throwing = false;
    // The flag was cleared on f after SetFunction(), so success also shows that the minimizer
    // reads f itself and not a copy taken earlier. f must therefore outlive it.
    EXPECT_TRUE(m.Minimize());
}

TEST(ROOTGSLNLSMinimizerTest, PrintLevelOneTracesTheRun)
{
    const Parabola f;
    GSLNLSMinimizer m(2);
    m.SetFunction(f);
    declare(m, "free");
    m.SetPrintLevel(1);
    // The result lines are right-aligned even after a report has left standard output
    // left-adjusted.
    const std::ios::fmtflags flags = std::cout.flags();
    // std::cout is shared by all tests in the process, so its flags are put back after the run;
    // otherwise later output would be left-adjusted.
    std::cout << std::left;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(m.Minimize());
    const std::string out = testing::internal::GetCapturedStdout();
    // The minimizer may align its own lines but has to leave the caller's setting as it found it.
    EXPECT_TRUE(std::cout.flags() & std::ios::left);
    std::cout.flags(flags);
    // The spaces stand before the name. If the caller's left adjustment were still in force, they
    // would follow it.
    EXPECT_NE(out.find("\n           a = "), std::string::npos) << out;
    for (const char* line : {"Minimize using GSLNLSMinimizer \n", "GSLNLSMinimizer: lmder - start iterating......... \n",
                             "----------> Iteration 0 / 100 status success\n", "            X Values :  a = ",
                             "GSLNLSMinimizer: Minimum Found\n", "NFuncCalls   = "})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nin\n" << out;
    // Printing the result must not leave another precision behind; 6 is the default of a stream.
    EXPECT_EQ(std::cout.precision(), 6);
}

TEST(ROOTGSLNLSMinimizerTest, DriverAndResidualAdaptersOnTheirOwn)
{
    ROOT::Patch::GSLMultiFit fit;
    // With no residuals there is nothing to set up, so the null start point is harmless and the
    // driver remains without a solver. The accessors below then give -1, null or "undefined".
    EXPECT_EQ(fit.Set(std::vector<ROOT::Patch::LSResidualFunc>(), 0), -1);
    EXPECT_EQ(fit.Edm(), -1.0);
    EXPECT_EQ(fit.CovarMatrix(), nullptr);
    EXPECT_EQ(fit.Gradient(), nullptr);
    EXPECT_EQ(fit.Position(), nullptr);
    EXPECT_EQ(fit.Iterate(), -1);
    EXPECT_EQ(fit.SolverName(), "undefined");

    // Fewer residuals than parameters cannot be solved.
    const Parabola f;
    std::vector<ROOT::Patch::LSResidualFunc> two = {ROOT::Patch::LSResidualFunc(f, 0),
                                                    ROOT::Patch::LSResidualFunc(f, 1)};
    const double x0[3] = {0, 0, 0};
    // Two residuals cannot determine three parameters, and GSL's solvers need at least as many
    // residuals as parameters.
    EXPECT_EQ(fit.Set(two, x0), GSL_EINVAL);

    // The Jacobian callbacks refuse empty matrices.
    typedef ROOT::Patch::GSLMultiFitFunctionAdapter<std::vector<ROOT::Patch::LSResidualFunc> > Adapter;
    // The vectors and matrices are views built by hand on this one array, with the owner flag 0,
    // so nothing is allocated or freed. Sharing is harmless because the calls return before
    // writing.
    double storage[3] = {0, 0, 0};
    gsl_vector x = {3, 1, storage, 0, 0};
    gsl_matrix noRows = {0, 3, 3, storage, 0, 0};
    gsl_matrix noColumns = {2, 0, 1, storage, 0, 0};
    gsl_vector f2 = {2, 1, storage, 0, 0};
    Adapter::Data data;
    // Rows are told apart from columns by the return value: -1 for no rows and -2 for no columns.
    EXPECT_EQ(Adapter::Df(&x, &data, &noRows), -1);
    EXPECT_EQ(Adapter::Df(&x, &data, &noColumns), -2);
    EXPECT_EQ(Adapter::FDf(&x, &data, &f2, &noRows), -1);
    EXPECT_EQ(Adapter::FDf(&x, &data, &f2, &noColumns), -2);

    // FdF fills exactly NDim() derivatives; a single derivative is refused with an int.
    const ROOT::Patch::LSResidualFunc r(f, 4);
    // The value 7 marks untouched entries. At index 4, t is 2, so g[1] becomes 2 / 0.1 = 20, while
    // g[3] must still be 7 after the call.
    double g[5] = {7, 7, 7, 7, 7};
    double value = 0;
    const double p[3] = {1, 2, 3};
    r.FdF(p, value, g);
    EXPECT_DOUBLE_EQ(value, f.DataElement(p, 4));
    EXPECT_DOUBLE_EQ(g[1], f.t[4] / Parabola::sigma);
    EXPECT_EQ(g[3], 7.0);
    EXPECT_EQ(r.NDim(), 3u);
    // The clone is a new object that the caller has to delete, and it must refer to the same
    // point.
    std::unique_ptr<ROOT::Patch::LSResidualFunc> copy(r.Clone());
    EXPECT_EQ(copy->getIndex(), 4u);
    testing::internal::CaptureStdout();
    // The exception is a plain int, so a handler for std::exception would not catch it. The
    // message is printed before the throw.
    EXPECT_THROW(r.Derivative(p, 0), int);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " LSResidual::DoDerivative:\n");
}
