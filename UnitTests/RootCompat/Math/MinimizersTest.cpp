// Every minimizer of the factory on the standard problems, Migrad's error analysis, the variable
// declarations, and what bad input does.
#include "Math/Factory.h"
#include "Math/Functor.h"
#include "Math/Minimizer.h"

#include "StandardProblems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ROOT::Math;
namespace sp = StandardProblems;

namespace {

// Creates a minimizer or throws, so the tests can use the result without a null check. A wrong
// name in a table then fails that test with a message instead of crashing the program.
std::unique_ptr<Minimizer> Make(const std::string& type, const std::string& algo)
{
   std::unique_ptr<Minimizer> m(Factory::CreateMinimizer(type, algo));
   if (!m)
      throw std::runtime_error("no minimizer " + type + "/" + algo);
   return m;
}

// A test problem with its known answer. The length of start sets the dimension, so xmin needs as
// many entries.
struct Problem {
   const char* name;
   double (*f)(const double*);
   std::vector<double> start;
   std::vector<double> xmin;
   double fmin;
   double xtol; // how close the variables must come (the flat Powell minimum allows more)
};

const Problem kRosenbrock{"Rosenbrock", &sp::Rosenbrock, {-1.2, 1}, {1, 1}, 0, 0.03};
const Problem kWood{"Wood", &sp::Wood, {-3, -1, -3, -1}, {1, 1, 1, 1}, 0, 0.05};
const Problem kPowell{"Powell", &sp::PowellSingular, {3, -1, 0, 1}, {0, 0, 0, 0}, 0, 0.2};
// The minimum lies exactly on the limit that Declare puts on the first variable, so this problem
// tests convergence at a bound. Its lowest value is 1, not 0.
const Problem kOnBound{"OnBound", &sp::OnBound, {0, 0}, {1, 1}, 1, 0.01};

// One run: which minimizer on which problem, and how far above the known minimum it may stop. The
// problem is held by pointer, which stays valid because the problems are constants at namespace
// scope.
struct Case {
   const char* type;
   const char* algo;
   const Problem* problem;
   double fexcess; // allowed MinValue() - fmin
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.type << "/" << c.algo << " on " << c.problem->name; }

// Joins the three parts into a test name, such as Minuit2Migrad_Rosenbrock, or GSLSimAn_Rosenbrock
// when the algorithm is empty. Names must be unique, so the same combination may not be listed
// twice.
std::string CaseName(const testing::TestParamInfo<Case>& i)
{
   return std::string(i.param.type) + i.param.algo + "_" + i.param.problem->name;
}

// Declares the problem's variables: x of OnBound has the upper limit 1; the genetic search gets
// two-sided ranges for all.
void Declare(Minimizer& m, const Problem& p, bool genetic)
{
   // Indices are declared in ascending order because a declaration that skips an index is refused.
   for (unsigned int i = 0; i < p.start.size(); ++i) {
      const std::string name = "x" + std::to_string(i);
      // The problem is recognised by its function pointer, so a wrapper around OnBound would not
      // get the limit.
      const bool onBound = p.f == &sp::OnBound && i == 0;
      bool ok = false;
      if (genetic)
         ok = m.SetLimitedVariable(i, name, p.start[i], 0.1, -5, onBound ? 1 : 5);
      else if (onBound)
         ok = m.SetUpperLimitedVariable(i, name, p.start[i], 0.1, 1.0);
      else
         ok = m.SetVariable(i, name, p.start[i], 0.1);
      // A failed ASSERT leaves this helper but not the calling test, which would then go on and
      // report further failures.
      ASSERT_TRUE(ok) << name;
   }
}

class StandardProblem : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(StandardProblem, FindsTheMinimum)
{
   const Case& c = GetParam();
   const Problem& p = *c.problem;
   std::unique_ptr<Minimizer> m = Make(c.type, c.algo);
   Functor f(p.f, p.start.size());
   m->SetFunction(f);
   // The limits are set far above what the runs should need, so that a method stops on its own
   // convergence criterion and not on a budget.
   m->SetMaxFunctionCalls(100000);
   m->SetMaxIterations(100000);
   Declare(*m, p, std::string(c.type) == "Genetic");
   const bool ok = m->Minimize();
   EXPECT_TRUE(ok) << "status " << m->Status();
   EXPECT_EQ(m->Status(), 0);
   // The difference is signed, so this bounds only how far the value may lie above the known
   // minimum.
   EXPECT_LT(m->MinValue() - p.fmin, c.fexcess) << m->NCalls() << " calls";
   ASSERT_NE(m->X(), nullptr);
   for (unsigned int i = 0; i < p.start.size(); ++i)
      EXPECT_NEAR(m->X()[i], p.xmin[i], p.xtol) << "variable " << i;
   if (p.f == &sp::OnBound) {
      // There is no tolerance here: a variable may approach its limit or reach it, but not pass it
      // by even a rounding error.
      EXPECT_LE(m->X()[0], 1.0) << "the bound holds";
   }
   EXPECT_GT(m->NCalls(), 0u);
   EXPECT_EQ(m->NDim(), p.start.size());
   // No variable is fixed, so the free count equals the dimension even when one ends on its bound.
   EXPECT_EQ(m->NFree(), p.start.size());
}

// Migrad, Simplex and Combined converge to EDM < 0.002 x 0.01: the value is within a few 1e-5.
// The GSL gradient methods stop on a gradient norm below 0.01, annealing and the genetic search
// on their own criteria; their allowances are correspondingly wider.
INSTANTIATE_TEST_SUITE_P(
    Minimizers, StandardProblem,
    testing::Values(Case{"Minuit2", "Migrad", &kRosenbrock, 2e-4}, Case{"Minuit2", "Migrad", &kWood, 2e-4},
                    Case{"Minuit2", "Migrad", &kPowell, 2e-4}, Case{"Minuit2", "Migrad", &kOnBound, 2e-4},
                    Case{"Minuit", "Migrad", &kRosenbrock, 2e-4}, Case{"Minuit2", "Combined", &kWood, 2e-4},
                    Case{"Minuit2", "Combined", &kOnBound, 2e-4}, Case{"Minuit2", "Simplex", &kRosenbrock, 2e-4},
                    Case{"Minuit2", "Simplex", &kWood, 2e-4}, Case{"Minuit2", "Simplex", &kPowell, 2e-4},
                    Case{"Minuit2", "Simplex", &kOnBound, 2e-4}, Case{"GSLMultiMin", "BFGS2", &kRosenbrock, 1e-3},
                    Case{"GSLMultiMin", "BFGS2", &kWood, 1e-3}, Case{"GSLMultiMin", "BFGS2", &kPowell, 1e-3},
                    Case{"GSLMultiMin", "BFGS2", &kOnBound, 1e-3}, Case{"GSLMultiMin", "BFGS", &kRosenbrock, 1e-3},
                    Case{"GSLMultiMin", "ConjugateFR", &kRosenbrock, 1e-3},
                    Case{"GSLMultiMin", "ConjugatePR", &kWood, 1e-3},
                    Case{"GSLMultiMin", "SteepestDescent", &kOnBound, 1e-3},
                    Case{"GSLSimAn", "", &kRosenbrock, 2e-3}, Case{"GSLSimAn", "", &kOnBound, 2e-3},
                    Case{"Genetic", "", &kRosenbrock, 2e-3}, Case{"Genetic", "", &kPowell, 2e-3},
                    Case{"Genetic", "", &kOnBound, 2e-3}),
    CaseName);

TEST(Migrad, RosenbrockInAFewHundredCalls)
{
   std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
   Functor f(&sp::Rosenbrock, 2);
   m->SetFunction(f);
   m->SetVariable(0, "x", -1.2, 0.1);
   m->SetVariable(1, "y", 1.0, 0.1);
   ASSERT_TRUE(m->Minimize());
   // The usual limits do not matter here; this guards the efficiency of the search, which a
   // correct but wasteful change would otherwise leave unnoticed.
   EXPECT_LT(m->NCalls(), 400u);
}

TEST(Migrad, ErrorsAndCorrelationsOfAKnownCovariance)
{
   const sp::Quadratic q;
   // The function and the error definition are scaled by the same factor, so the contour one error
   // definition above the minimum stays where it was. Errors and correlations must therefore agree
   // in both passes.
   for (double up : {1.0, 0.5}) {
      // with ErrorDef 0.5 the same errors belong to half the chi-squared (a log-likelihood)
      Functor f([&q, up](const double* x) { return up * q(x); }, 3);
      std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
      m->SetFunction(f);
      m->SetErrorDef(up);
      for (int i = 0; i < 3; ++i)
         m->SetVariable(i, "p" + std::to_string(i), 0., 0.1);
      ASSERT_TRUE(m->Minimize());
      EXPECT_EQ(m->Status(), 0);
      EXPECT_EQ(m->CovMatrixStatus(), 3);
      EXPECT_TRUE(m->IsValidError());
      ASSERT_NE(m->Errors(), nullptr);
      // Receives the 3 x 3 matrix row by row: element (i, j) is at i * 3 + j, so cov[5] is element
      // (1, 2).
      double cov[9];
      ASSERT_TRUE(m->GetCovMatrix(cov));
      for (int i = 0; i < 3; ++i) {
         EXPECT_NEAR(m->X()[i], q.mu[i], 0.01 * std::sqrt(q.C[i][i])) << "up " << up;
         EXPECT_NEAR(m->Errors()[i], std::sqrt(q.C[i][i]), 0.005 * std::sqrt(q.C[i][i])) << "up " << up;
         // The global correlation follows from the covariance and its inverse. For an uncorrelated
         // variable the product of the two diagonal elements is 1 and the result 0; it approaches
         // 1 as the others determine the variable.
         const double gcc = std::sqrt(1 - 1 / (q.C[i][i] * q.Cinv[i][i]));
         EXPECT_NEAR(m->GlobalCC(i), gcc, 0.005) << "variable " << i;
         for (int j = 0; j < 3; ++j) {
            // On the diagonal this is 1, so the loop also checks that a variable is fully
            // correlated with itself.
            const double rho = q.C[i][j] / std::sqrt(q.C[i][i] * q.C[j][j]);
            EXPECT_NEAR(m->Correlation(i, j), rho, 0.005) << i << "," << j;
            // The two ways to read the matrix must agree almost to the last digit, which ties the
            // array layout to the element access.
            EXPECT_NEAR(cov[i * 3 + j], m->CovMatrix(i, j), 1e-15);
         }
      }
   }
}

TEST(Migrad, StrategiesAndTwoSidedLimits)
{
   const sp::Quadratic q;
   Functor f([&q](const double* x) { return q(x); }, 3);
   // A new minimizer for each strategy keeps the result of one from becoming the start of the
   // next.
   for (int strategy : {0, 1, 2}) {
      std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
      m->SetFunction(f);
      m->SetStrategy(strategy);
      // limits far (several errors) from the minimum barely change the errors
      m->SetLimitedVariable(0, "a", 0., 0.1, -4, 6);
      m->SetLimitedVariable(1, "b", 0., 0.1, -20, 15);
      m->SetLimitedVariable(2, "c", 0., 0.1, -5, 10);
      ASSERT_TRUE(m->Minimize()) << "strategy " << strategy;
      // Status 1 marks an approximate matrix and 3 an accurate one.
      EXPECT_EQ(m->CovMatrixStatus(), strategy == 0 ? 1 : 3) << "strategy 0 has no final Hesse";
      for (int i = 0; i < 3; ++i) {
         EXPECT_NEAR(m->X()[i], q.mu[i], 0.02 * std::sqrt(q.C[i][i])) << "strategy " << strategy;
         // The approximate matrix of strategy 0 gets a 30 percent allowance on the errors, the
         // computed ones 5 percent.
         const double rel = strategy == 0 ? 0.3 : 0.05;
         EXPECT_NEAR(m->Errors()[i], std::sqrt(q.C[i][i]), rel * std::sqrt(q.C[i][i])) << "strategy " << strategy;
      }
   }
}

TEST(Migrad, FixedVariablesAndARestartFromTheMinimum)
{
   const sp::Quadratic q;
   Functor f([&q](const double* x) { return q(x); }, 3);
   std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
   m->SetFunction(f);
   m->SetVariable(0, "a", 0., 0.1);
   // The fixed value equals the minimum's own coordinate. Had it been another value, the
   // correlations would have shifted the best values of a and c as well.
   m->SetFixedVariable(1, "b", -2.);
   m->SetVariable(2, "c", 0., 0.1);
   ASSERT_TRUE(m->Minimize());
   // Fixing removes a variable from the fit but not from the numbering: three values remain in
   // X(), and b keeps index 1.
   EXPECT_EQ(m->NFree(), 2u);
   EXPECT_EQ(m->NDim(), 3u);
   EXPECT_EQ(m->X()[1], -2.0);
   // A fixed variable has no uncertainty, so its error and its covariance entries read exactly 0
   // instead of being left out.
   EXPECT_EQ(m->Errors()[1], 0.0);
   EXPECT_EQ(m->CovMatrix(1, 0), 0.0);
   EXPECT_EQ(m->CovMatrix(1, 1), 0.0);
   // with b fixed at its best value the others reach their best values as well
   EXPECT_NEAR(m->X()[0], 1.0, 0.01);
   EXPECT_NEAR(m->X()[2], 3.0, 0.01);
   // Kept before the next call, because the second run replaces the count.
   const unsigned int first = m->NCalls();

   // a second minimization starts at the minimum, with the errors as steps
   ASSERT_TRUE(m->Minimize());
   EXPECT_LT(m->NCalls(), first);
   EXPECT_NEAR(m->X()[0], 1.0, 0.01);

   // re-declaring a name at its index updates it (here: releases b)
   EXPECT_TRUE(m->SetVariable(1, "b", 0., 0.5));
   // The new start value is visible at once, before a minimization, and replaces the -2 of the
   // last result.
   EXPECT_EQ(m->X()[1], 0.0);
   ASSERT_TRUE(m->Minimize());
   EXPECT_EQ(m->NFree(), 3u);
   EXPECT_NEAR(m->X()[1], -2.0, 0.02);
   EXPECT_EQ(m->VariableName(2), "c");
   EXPECT_EQ(m->VariableIndex("b"), 1);
   EXPECT_EQ(m->VariableIndex("nope"), -1);

   // After Clear the minimizer must refuse to run, not repeat the previous problem.
   m->Clear();
   EXPECT_FALSE(m->Minimize()) << "no variables after Clear";
}

TEST(Variables, DeclarationsThatAreRefused)
{
   std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
   // One capture covers the refused calls, and their messages are then searched together.
   testing::internal::CaptureStderr();
   EXPECT_TRUE(m->SetVariable(0, "a", 1., 0.1));
   EXPECT_FALSE(m->SetVariable(0, "other", 1., 0.1)) << "index taken by another name";
   // Only index 0 is in use at this point, so the next new variable must take index 1.
   EXPECT_FALSE(m->SetVariable(2, "c", 1., 0.1)) << "index skips 1";
   EXPECT_FALSE(m->SetVariable(1, "a", 1., 0.1)) << "name taken by index 0";
   // The attempts for b fail one after another and must leave nothing behind: further down, b is
   // declared at index 1 as a new variable.
   EXPECT_FALSE(m->SetLimitedVariable(1, "b", 1., 0.1, 3., 2.)) << "lower limit above upper";
   EXPECT_FALSE(m->SetLimitedVariable(1, "b", 1., 0.1, 2., 2.)) << "empty range";
   EXPECT_FALSE(m->SetLimitedVariable(1, "b", 1., 0.1, std::nan(""), 2.));
   EXPECT_FALSE(m->SetVariable(1, "b", std::nan(""), 0.1)) << "start value not a number";
   // Index 5 has not been declared, so there is no variable whose value could be set.
   EXPECT_FALSE(m->SetVariableValue(5, 1.));
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_NE(err.find("lower limit 3 is not below upper limit 2"), std::string::npos) << err;
   EXPECT_NE(err.find("'b'"), std::string::npos) << err;
   EXPECT_NE(err.find("index 0 is already used by variable 'a'"), std::string::npos) << err;

   // a start outside the limits is moved onto the nearest limit; a step of 0 fixes the variable
   testing::internal::CaptureStderr();
   EXPECT_TRUE(m->SetLimitedVariable(1, "b", 5., 0.1, 10., 200.));
   EXPECT_TRUE(m->SetVariable(2, "c", 4., 0.));
   const std::string warn = testing::internal::GetCapturedStderr();
   EXPECT_NE(warn.find("outside [10, 200]"), std::string::npos) << warn;
   // The start 5 lies below [10, 200] and moves to 10. The call still returned true, so this case
   // is a warning and not a refusal.
   EXPECT_EQ(m->X()[1], 10.0);
   // a and b are free; c counts as fixed because of its zero step.
   EXPECT_EQ(m->NFree(), 2u);
}

namespace {

struct Nan {
   // Static, so its address is an ordinary function pointer that Functor can wrap without an
   // object.
   static double Always(const double*) { return std::numeric_limits<double>::quiet_NaN(); }
};

// The residual counterpart of Nan, for the methods that need a fit-method function. The gradient
// is filled with finite zeros, so the values alone carry the NaN.
class NanResiduals : public FitMethodFunction {
public:
   NanResiduals() : FitMethodFunction(2, 10) {}
   FitMethodFunction* Clone() const { return new NanResiduals(*this); }
   Type_t Type() const { return kLeastSquare; }
   double DataElement(const double*, unsigned int, double* g) const
   {
      // The gradient array may be null when only the value is wanted.
      if (g)
         g[0] = g[1] = 0;
      return std::numeric_limits<double>::quiet_NaN();
   }

private:
   double DoEval(const double*) const { return std::numeric_limits<double>::quiet_NaN(); }
};

} // namespace

TEST(BadInput, AnObjectiveThatIsNeverFiniteFailsQuickly)
{
   const std::vector<std::pair<std::string, std::string>> algos = {
       {"Minuit2", "Migrad"}, {"Minuit2", "Simplex"},     {"Minuit2", "Combined"}, {"Minuit2", "Scan"},
       {"Minuit2", "Fumili"}, {"Fumili", ""},             {"GSLMultiMin", "BFGS2"}, {"GSLMultiFit", ""},
       {"GSLSimAn", ""},      {"Genetic", ""}};
   for (const auto& a : algos) {
      std::unique_ptr<Minimizer> m = Make(a.first, a.second);
      Functor nan(&Nan::Always, 2);
      NanResiduals res;
      // Picks the algorithms that work on residuals. Given the plain function they would be
      // refused for its kind, and the message about values that are not finite would not be
      // tested.
      const bool ls = a.second == "Fumili" || a.first == "Fumili" || a.first == "GSLMultiFit";
      if (ls)
         m->SetFunction(res);
      else
         m->SetFunction(nan);
      m->SetLimitedVariable(0, "x", 0.5, 0.1, -1, 1);
      m->SetLimitedVariable(1, "y", 0.5, 0.1, -1, 1);
      // Both streams are captured before the run, since a method may print on either. The standard
      // output is discarded; only the error text is checked.
      testing::internal::CaptureStderr();
      testing::internal::CaptureStdout();
      const bool ok = m->Minimize();
      testing::internal::GetCapturedStdout();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_FALSE(ok) << a.first << "/" << a.second;
      // The status must be 5, the same code for each method, so that callers can recognise the
      // failure without knowing which method ran.
      EXPECT_EQ(m->Status(), 5) << a.first << "/" << a.second;
      EXPECT_NE(err.find("not finite"), std::string::npos) << a.first << "/" << a.second << ": " << err;
      // annealing runs its schedule; everything else gives up at once
      EXPECT_LT(m->NCalls(), a.first == "GSLSimAn" ? 20000u : 400u) << a.first << "/" << a.second;
   }
}

TEST(BadInput, AWallOfNaNNextToTheMinimum)
{
   // (x - 1.5)^2 + y^2, not a number for x >= 2
   Functor f([](const double* x) { return x[0] >= 2 ? std::nan("") : std::pow(x[0] - 1.5, 2) + x[1] * x[1]; }, 2);
   // From x = 0 with a step of 1, a second step in the same direction lands on 2, where the wall
   // begins. The minimum at 1.5 is only half a step away from it.
   for (const char* algo : {"Migrad", "Simplex"}) {
      std::unique_ptr<Minimizer> m = Make("Minuit2", algo);
      m->SetFunction(f);
      m->SetVariable(0, "x", 0., 1.);
      m->SetVariable(1, "y", 1., 1.);
      EXPECT_TRUE(m->Minimize()) << algo;
      EXPECT_NEAR(m->X()[0], 1.5, 0.01) << algo;
      EXPECT_NEAR(m->X()[1], 0.0, 0.01) << algo;
   }
}

TEST(BadInput, CallLimitMissingFunctionAndWrongDimension)
{
   std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
   m->SetVariable(0, "x", -1.2, 0.1);
   m->SetVariable(1, "y", 1., 0.1);
   testing::internal::CaptureStderr();
   // The variables are declared but no function is set, so the first refusal concerns the function
   // alone. The same minimizer is then given a wrong function and finally a right one, which shows
   // that a refused run does not block later ones.
   EXPECT_FALSE(m->Minimize());
   EXPECT_EQ(m->Status(), 5);
   Functor f3(&sp::Wood, 4);
   m->SetFunction(f3);
   EXPECT_FALSE(m->Minimize()) << "4 function variables, 2 declared";
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_NE(err.find("no function has been set"), std::string::npos) << err;
   EXPECT_NE(err.find("the function has 4 variables but 2 are declared"), std::string::npos) << err;

   Functor f(&sp::Rosenbrock, 2);
   m->SetFunction(f);
   m->SetMaxFunctionCalls(30);
   EXPECT_FALSE(m->Minimize());
   EXPECT_EQ(m->Status(), 4);
   // The limit of 30 is not exact: the test accepts up to 59 calls, which leaves room to finish
   // work already begun.
   EXPECT_LT(m->NCalls(), 60u);
   // A run stopped early still reports a matrix, but as an approximation.
   EXPECT_EQ(m->CovMatrixStatus(), 1);
}

TEST(BadInput, ExceptionsOfTheObjectiveReachTheCaller)
{
   // Not derived from std::exception, so code that catches and translates standard exceptions
   // would not intercept it. The caller must receive exactly this type.
   struct Boom {};
   Functor f([](const double* x) -> double {
      // The threshold lies between the start at 0.5 and the minimum at 0, so the first evaluations
      // succeed and the exception comes in the middle of a run.
      if (x[0] < 0.1) // on the way to the minimum at 0
         throw Boom();
      return x[0] * x[0] + x[1] * x[1];
   }, 2);
   for (const auto& a : std::vector<std::pair<std::string, std::string>>{
            {"Minuit2", "Migrad"}, {"GSLMultiMin", "BFGS2"}, {"GSLSimAn", ""}, {"Genetic", ""}}) {
      std::unique_ptr<Minimizer> m = Make(a.first, a.second);
      m->SetFunction(f);
      m->SetLimitedVariable(0, "x", 0.5, 0.1, -1, 1);
      m->SetLimitedVariable(1, "y", 0.5, 0.1, -1, 1);
      EXPECT_THROW(m->Minimize(), Boom) << a.first;
   }
}

TEST(NoisyLineFit, ValuesErrorsAndCorrelationMatchTheClosedForm)
{
   const sp::LineFit data;
   double a, b, ea, eb, rho;
   // Fills the five variables with the fit's exact values, errors and correlation. They serve as
   // the reference for each method below.
   data.Exact(a, b, ea, eb, rho);
   // The two tolerances have different units: the first is multiplied by the parameter's error,
   // the second is a fraction of that error.
   struct Run {
      const char* type;
      const char* algo;
      double valueTol; // in units of the error
      double errorTol; // relative
   };
   // The last three methods use the residuals. For a straight line these are linear in the
   // parameters, so a least-squares step can reach the solution almost exactly, and the tolerances
   // are much tighter than for the first two.
   for (const Run& r : {Run{"Minuit2", "Migrad", 0.02, 0.01}, Run{"Minuit", "Combined", 0.02, 0.01},
                        Run{"Minuit2", "Fumili", 1e-4, 1e-6}, Run{"Fumili", "", 1e-4, 1e-6},
                        Run{"GSLMultiFit", "", 1e-4, 1e-6}}) {
      std::unique_ptr<Minimizer> m = Make(r.type, r.algo);
      m->SetFunction(data);
      m->SetVariable(0, "a", 0., 0.1);
      m->SetVariable(1, "b", 0., 0.1);
      ASSERT_TRUE(m->Minimize()) << r.type << "/" << r.algo;
      EXPECT_NEAR(m->X()[0], a, r.valueTol * ea) << r.type << "/" << r.algo;
      EXPECT_NEAR(m->X()[1], b, r.valueTol * eb) << r.type << "/" << r.algo;
      ASSERT_NE(m->Errors(), nullptr) << r.type;
      EXPECT_NEAR(m->Errors()[0], ea, r.errorTol * ea) << r.type << "/" << r.algo;
      EXPECT_NEAR(m->Errors()[1], eb, r.errorTol * eb) << r.type << "/" << r.algo;
      EXPECT_NEAR(m->Correlation(0, 1), rho, 0.01) << r.type << "/" << r.algo;
      // the true values (1.5, -0.7) are within a few errors of the fit
      EXPECT_NEAR(m->X()[0], 1.5, 4 * ea);
      // The noise moves the fitted values away from the true ones, so this check is as wide as
      // four errors, while the checks against the exact fit are narrow.
      EXPECT_NEAR(m->X()[1], -0.7, 4 * eb);
   }
}

TEST(Variables, AStartOnABoundDoesNotFreezeTheVariable)
{
   // on a bound the variable transformations are stationary: a gradient method started there
   // would report the start as the minimum
   Functor f([](const double* x) { return std::pow((x[0] - 50) / 2, 2) + std::pow(x[1] - 1, 2); }, 2);
   for (const auto& a : std::vector<std::pair<std::string, std::string>>{
            {"Minuit2", "Migrad"}, {"Minuit2", "Combined"}, {"GSLMultiMin", "BFGS2"}}) {
      // Both ends of [10, 200] are tried, since the variable has to be moved inwards in opposite
      // directions.
      for (double start : {10., 200.}) {
         std::unique_ptr<Minimizer> m = Make(a.first, a.second);
         m->SetFunction(f);
         m->SetLimitedVariable(0, "x", start, 1, 10, 200);
         // Starts on its only bound with a step of 0.1, so the new start is 0 + 0.1 = 0.1, the
         // number expected in the message.
         m->SetLowerLimitedVariable(1, "y", 0, 0.1, 0);
         testing::internal::CaptureStderr();
         testing::internal::CaptureStdout();
         EXPECT_TRUE(m->Minimize()) << a.first << "/" << a.second;
         testing::internal::GetCapturedStdout();
         const std::string info = testing::internal::GetCapturedStderr();
         EXPECT_NE(info.find("variable 1 'y' starts on its bound 0; it starts at 0.1 instead"), std::string::npos)
             << info;
         EXPECT_NEAR(m->X()[0], 50, 0.05) << a.first << "/" << a.second << " from " << start;
         EXPECT_NEAR(m->X()[1], 1, 0.01) << a.first << "/" << a.second << " from " << start;
      }
   }
}

TEST(Migrad, HesseAndScanAtTheMinimum)
{
   const sp::Quadratic q;
   Functor f([&q](const double* x) { return q(x); }, 3);
   std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
   m->SetFunction(f);
   // Strategy 0 leaves the approximate matrix in place, which gives the explicit Hesse call
   // something to improve.
   m->SetStrategy(0);
   for (int i = 0; i < 3; ++i)
      m->SetVariable(i, "p" + std::to_string(i), 0., 0.1);
   ASSERT_TRUE(m->Minimize());
   EXPECT_EQ(m->CovMatrixStatus(), 1) << "strategy 0: Migrad's own approximation";
   // Must follow a successful minimization, as it computes the matrix at the point found. The
   // status rises from 1 to 3 and the errors become accurate to half a percent.
   ASSERT_TRUE(m->Hesse());
   EXPECT_EQ(m->CovMatrixStatus(), 3);
   for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(m->Errors()[i], std::sqrt(q.C[i][i]), 0.005 * std::sqrt(q.C[i][i]));

   // Passed in as the number of points wanted and checked again after the call; it must not exceed
   // the size of the two arrays.
   unsigned int n = 11;
   double x[11], y[11];
   ASSERT_TRUE(m->Scan(1, n, x, y, -4, 0));
   EXPECT_EQ(n, 11u);
   EXPECT_DOUBLE_EQ(x[0], -4.0);
   EXPECT_DOUBLE_EQ(x[10], 0.0);
   // the profile along p1 with the others at their minimum is lowest at p1 = -2
   int best = 0;
   // The 11 points are 0.4 apart, so index 5 is -4 + 5 * 0.4 = -2. The strict comparison keeps the
   // first of equal values.
   for (int k = 1; k < 11; ++k)
      if (y[k] < y[best])
         best = k;
   EXPECT_DOUBLE_EQ(x[best], -2.0);
}

// Every GSL descent method stopped by its call limit, or by values that stop being numbers on the
// way to the minimum, says it failed. (Annealing runs its own schedule to the end.)
TEST(BadInput, GslMethodsNeverReportSuccessWhenStoppedEarly)
{
   // The minimum at x = 3 lies behind the wall at 2, so no method can reach it and success would
   // be a false report.
   struct NanPastTwo {
      static double f(const double* x) { return x[0] >= 2 ? std::nan("") : std::pow(x[0] - 3, 2) + x[1] * x[1]; }
   };
   Functor rosenbrock(&sp::Rosenbrock, 2);
   Functor nan_wall(&NanPastTwo::f, 2);
   const std::vector<std::pair<std::string, std::string>> algos = {
       {"GSLMultiMin", "ConjugateFR"}, {"GSLMultiMin", "ConjugatePR"}, {"GSLMultiMin", "BFGS"},
       {"GSLMultiMin", "BFGS2"},       {"GSLMultiMin", "SteepestDescent"}};
   for (const auto& a : algos)
      for (int limited = 0; limited < 2; ++limited) {
         std::unique_ptr<Minimizer> m = Make(a.first, a.second);
         // Both operands are Functor objects, so the expression selects one of them without a copy
         // or a conversion.
         m->SetFunction(limited ? rosenbrock : nan_wall);
         m->SetVariable(0, "x", limited ? -1.2 : 0.0, 0.1);
         m->SetVariable(1, "y", 1.0, 0.1);
         // Only the Rosenbrock pass gets a call limit. The other pass must fail because of the
         // values it meets.
         if (limited)
            m->SetMaxFunctionCalls(20);
         testing::internal::CaptureStdout();
         testing::internal::CaptureStderr();
         const bool ok = m->Minimize();
         testing::internal::GetCapturedStdout();
         testing::internal::GetCapturedStderr();
         const std::string label = a.first + "/" + a.second + (limited ? " at its call limit" : " at a NaN wall");
         EXPECT_FALSE(ok) << label;
         EXPECT_NE(m->Status(), 0) << label;
         if (limited) {
            // Twice the limit is allowed, since a step in progress may make further calls.
            EXPECT_LE(m->NCalls(), 40u) << label;
         }
      }
}

TEST(BadInput, NoVariablesRefusedRunsAndSimplexErrors)
{
   struct Constant {
      static double f(const double*) { return 1.0; }
   };
   // The function's dimension, 0, matches the number of declared variables. The run is thus
   // refused for having nothing to vary and not for a mismatch.
   Functor none(&Constant::f, 0);
   std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
   m->SetFunction(none);
   testing::internal::CaptureStderr();
   EXPECT_FALSE(m->Minimize());
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_EQ(m->Status(), 5);
   EXPECT_NE(err.find("no variables are declared"), std::string::npos) << err;
   // A refused run must leave NaN: a 0 or an old value could be taken for a result.
   EXPECT_TRUE(std::isnan(m->MinValue()));

   // A run refused for a wrong dimension leaves no value that reads as a minimum.
   Functor wood(&sp::Wood, 4);
   std::unique_ptr<Minimizer> wrong = Make("Minuit2", "Migrad");
   wrong->SetFunction(wood);
   wrong->SetVariable(0, "x", 1., 0.1);
   testing::internal::CaptureStderr();
   EXPECT_FALSE(wrong->Minimize());
   testing::internal::GetCapturedStderr();
   EXPECT_TRUE(std::isnan(wrong->MinValue()));

   Functor rosenbrock(&sp::Rosenbrock, 2);
   std::unique_ptr<Minimizer> simplex = Make("Minuit2", "Simplex");
   simplex->SetFunction(rosenbrock);
   simplex->SetVariable(0, "x", -1.2, 0.1);
   simplex->SetFixedVariable(1, "y", 1.);
   testing::internal::CaptureStdout();
   // The return value is ignored because this part is about the errors, which Simplex must provide
   // for the free variable and set to 0 for the fixed one.
   simplex->Minimize();
   testing::internal::GetCapturedStdout();
   ASSERT_NE(simplex->Errors(), nullptr);
   EXPECT_GT(simplex->Errors()[0], 0.);
   EXPECT_EQ(simplex->Errors()[1], 0.);
}

// The steps given with the variables only seed the derivative steps and the line search: steps
// a hundred times too large or ten thousand times too small must still reach the minimum.
TEST(Migrad, StepsFarTooLargeOrTooSmall)
{
   const sp::Quadratic q;
   // Uses std::function instead of a function pointer because the Quadratic entry is a lambda that
   // captures q.
   struct P {
      const char* name;
      std::function<double(const double*)> f;
      std::vector<double> start, xmin;
   };
   const std::vector<P> problems = {
       {"Rosenbrock", &sp::Rosenbrock, {-1.2, 1}, {1, 1}},
       {"Wood", &sp::Wood, {-3, -1, -3, -1}, {1, 1, 1, 1}},
       {"Quadratic", [&q](const double* x) { return q(x); }, {0, 0, 0}, {q.mu[0], q.mu[1], q.mu[2]}},
   };
   // Three problems, two steps and three strategies make 18 combinations. Two of them, Wood with
   // strategy 0, are skipped.
   for (const P& p : problems)
      for (double step : {10.0, 1e-5})
         for (int strategy : {0, 1, 2}) {
            // the cheapest strategy, without second derivatives, takes Wood's saddle near
            // (-1, 1, -1, 1) for its minimum whatever the steps
            if (strategy == 0 && std::string(p.name) == "Wood")
               continue;
            // std::to_string prints six decimals, so the small step appears as 0.000010 in a
            // failure message.
            const std::string what = std::string(p.name) + " step " + std::to_string(step) + " strategy " +
                                     std::to_string(strategy);
            std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
            Functor f(p.f, p.start.size());
            m->SetFunction(f);
            m->SetStrategy(strategy);
            m->SetMaxFunctionCalls(10000);
            for (size_t i = 0; i < p.start.size(); ++i)
               m->SetVariable(i, "x" + std::to_string(i), p.start[i], step);
            EXPECT_TRUE(m->Minimize()) << what;
            for (size_t i = 0; i < p.start.size(); ++i)
               EXPECT_NEAR(m->X()[i], p.xmin[i], 0.01) << what << " variable " << i;
         }
}

// A model fitted to a map normalized to a large intensity: the chi-squared (s - r)^2 / r is ~1e11
// at the start and the final errors are ~1e5 times smaller than the steps of 1 given with the
// lower-bounded variables.
TEST(Migrad, NormalizedMapFromFarStartWithLargeSteps)
{
   // The abscissas run from 0.02 to 2.01 in steps of 0.01.
   std::vector<double> qs;
   for (int i = 0; i < 200; ++i)
      qs.push_back(0.02 + 0.01 * i);
   // The first parameter enters as a square and the others through exponentials or as a factor, so
   // their effects on the curve differ widely. The added 1 keeps the data above zero, which
   // matters because the chi-squared divides by them.
   auto model = [](double q, const double* x) {
      const double i0 = 1e8;
      const double u = q * x[1];
      return i0 * (x[0] * x[0] * std::exp(-u * u / 5) + 0.2 * x[2] * std::exp(-q * x[3])) + 1;
   };
   const double truth[4] = {5, 5, 5, 5};
   std::vector<double> data;
   // The data are the model itself without noise, so the chi-squared is exactly 0 at (5, 5, 5, 5)
   // and the fit can be checked against these values closely.
   for (double qv : qs)
      data.push_back(model(qv, truth));
   Functor f(
       [&](const double* x) {
          double chi2 = 0;
          for (size_t i = 0; i < qs.size(); ++i) {
             const double s = model(qs[i], x);
             // At the first point the data are about 2.6e9 and the start gives about 1.46e10, so
             // that point alone adds roughly 5.6e10.
             chi2 += (s - data[i]) * (s - data[i]) / data[i];
          }
          return chi2;
       },
       4);
   std::unique_ptr<Minimizer> m = Make("Minuit2", "Migrad");
   m->SetFunction(f);
   m->SetMaxFunctionCalls(10000);
   // The amplitudes start too high and the decay parameters too low, so the four have to move in
   // different directions.
   const double start[4] = {12, 2, 12, 2};
   for (int i = 0; i < 4; ++i)
      m->SetLowerLimitedVariable(i, "p" + std::to_string(i), start[i], 1., 0.01);
   EXPECT_TRUE(m->Minimize());
   for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(m->X()[i], 5., 1e-3) << "variable " << i;
}
