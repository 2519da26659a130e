// Simulated annealing through GSL: GSLSimAnnealing itself and the "GSLSimAn" minimizer.
#include "Math/Factory.h"
#include "Math/Functor.h"
#include "Math/GSLSimAnnealing.h"
#include "Math/Minimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace ROOT::Math;

namespace {
// Smallest at (1, -2), where it is 0, and four times as steep in the second coordinate as in the
// first. The tests compare their results with this known point.
double Bowl(const double* x) { return std::pow(x[0] - 1, 2) + 4 * std::pow(x[1] + 2, 2); }
} // namespace

TEST(GSLSimAnnealing, DefaultsAndAReproducibleRun)
{
   GSLSimAnnealing sa;
   const GSLSimAnParams& p = sa.Params();
   EXPECT_EQ(p.n_tries, 200);
   EXPECT_EQ(p.iters_fixed_T, 10);
   EXPECT_EQ(p.step_size, 10);
   EXPECT_EQ(p.k, 1.0);
   EXPECT_EQ(p.t_initial, 0.002);
   EXPECT_EQ(p.mu, 1.005);
   EXPECT_EQ(p.t_min, 2e-6);

   // the schedule of the program's annealing options: 50 down to 0.1 by 1.05
   sa.Params().t_initial = 50;
   // Each temperature is the previous one divided by mu, until it falls below t_min.
   sa.Params().mu = 1.05;
   sa.Params().t_min = 0.1;
   sa.Params().step_size = 1;
   unsigned int calls = 0;
   Functor f([&calls](const double* x) {
      ++calls;
      return Bowl(x);
   }, 2);
   const double x0[2] = {5, 5}, scale[2] = {1, 1};
   double a[2], b[2];
   ASSERT_EQ(sa.Solve(f, x0, scale, a), 0);
   // 50 / 1.05^127 is about 0.102 and 50 / 1.05^128 about 0.097, so 128 temperatures are used
   // before the value drops below 0.1. The count must be checked before the second run, which adds
   // to the same counter.
   EXPECT_EQ(calls, 1u + 128u * 10u) << "one start, 128 temperatures of 10 steps";
   ASSERT_EQ(sa.Solve(f, x0, scale, b), 0);
   // Exact equality is intended: a second run on the same object has to repeat the same random
   // steps.
   EXPECT_EQ(a[0], b[0]);
   EXPECT_EQ(a[1], b[1]);
   // Both tolerances allow the same rise of the function: 0.2^2 = 0.04 and 4 * 0.1^2 = 0.04.
   EXPECT_NEAR(a[0], 1, 0.2);
   EXPECT_NEAR(a[1], -2, 0.1);
}

TEST(GSLSimAnnealing, DebugTableAndRefusedSettings)
{
   GSLSimAnnealing sa;
   // Only the temperatures 1 and 0.5 are used, since 0.25 is already below 0.3; this keeps the
   // printed table short.
   sa.Params().t_initial = 1;
   sa.Params().mu = 2;
   sa.Params().t_min = 0.3;
   Functor f(&Bowl, 2);
   const double x0[2] = {0, 0}, scale[2] = {0.1, 0.1};
   double x[2];
   testing::internal::CaptureStdout();
   EXPECT_EQ(sa.Solve(f, x0, scale, x, true), 0);
   const std::string out = testing::internal::GetCapturedStdout();
   EXPECT_NE(out.find("#-iter  #-evals   temperature     position   energy"), std::string::npos) << out;
   EXPECT_NE(out.find("x = ( "), std::string::npos) << out;

   // a cooling factor of 1 would never reach t_min
   sa.Params().mu = 1.0;
   testing::internal::CaptureStderr();
   EXPECT_EQ(sa.Solve(f, x0, scale, x), -1);
   // A valid mu again, so that t_min = 0 is the only reason left to refuse: dividing a positive
   // temperature never takes it below 0.
   sa.Params().mu = 1.05;
   sa.Params().t_min = 0;
   EXPECT_EQ(sa.Solve(f, x0, scale, x), -1);
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_NE(err.find("unusable annealing parameters"), std::string::npos) << err;
   EXPECT_EQ(x[0], 0.0);
}

TEST(GSLSimAnnealing, ExceptionsAndValuesThatAreNeverFinite)
{
   GSLSimAnnealing sa;
   // Faster cooling than the default 1.005: from 0.002 to 2e-6 takes 18 temperatures.
   sa.Params().mu = 1.5;
   const double x0[1] = {0}, scale[1] = {1};
   double x[1];
   Functor thrower([](const double* v) -> double {
      if (v[0] > 0.5)
         throw std::domain_error("outside");
      return v[0] * v[0];
   }, 1);
   // The exception has to pass through the annealing run and reach the caller with its type
   // unchanged.
   EXPECT_THROW(sa.Solve(thrower, x0, scale, x), std::domain_error);
   // With no finite value anywhere there is no best point to report, so the run must fail with -1.
   Functor nan([](const double*) { return std::nan(""); }, 1);
   testing::internal::CaptureStderr();
   EXPECT_EQ(sa.Solve(nan, x0, scale, x), -1);
   testing::internal::GetCapturedStderr();
}

TEST(GSLSimAnMinimizer, MinimizesWithinLimits)
{
   std::unique_ptr<Minimizer> m(Factory::CreateMinimizer("GSLSimAn", ""));
   Functor f(&Bowl, 2);
   m->SetFunction(f);
   // The free minimum at x = 1 lies outside 1.5 to 3, so the best allowed x is the lower limit
   // itself. The start value 0 is outside the limits too.
   m->SetLimitedVariable(0, "x", 0, 0.1, 1.5, 3);
   m->SetVariable(1, "y", 0, 0.1);
   ASSERT_TRUE(m->Minimize());
   EXPECT_GE(m->X()[0], 1.5);
   EXPECT_NEAR(m->X()[0], 1.5, 0.02) << "the minimum within the limits";
   EXPECT_NEAR(m->X()[1], -2, 0.05);
   EXPECT_EQ(m->Errors(), nullptr);
   EXPECT_FALSE(m->ProvidesError());
   EXPECT_EQ(m->Edm(), 0.0);
   EXPECT_GT(m->NCalls(), 1000u);
}
