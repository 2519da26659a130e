// The genetic minimizer: a multimodal three-parameter fit, reproducibility, the generation budget
// and the options it reports.
#include "Math/Factory.h"
#include "Math/Functor.h"
#include "Math/GenAlgoOptions.h"
#include "Math/Minimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace ROOT::Math;

namespace {

// chi2 of p0 sinc(x - p1) sinc(y - p2) against noisy data with true values (1, 2, 2.5) on a
// 15 x 15 grid over [-10, 10]^2: a landscape with many local minima.
struct SincChi2 {
   // Parallel arrays: index k in the three vectors describes one grid point, and the constructor
   // must fill them in step.
   std::vector<double> x, y, data;
   SincChi2()
   {
      // The fixed seed makes the landscape the same each time the object is built.
      std::mt19937 rng(3);
      std::normal_distribution<double> g(0, 1);
      const double p[3] = {1, 2, 2.5};
      for (int i = 0; i < 15; ++i)
         for (int j = 0; j < 15; ++j) {
            // Both ends are included: i = 0 gives -10, i = 7 gives 0 and i = 14 gives 10.
            x.push_back(-10 + 20. * i / 14);
            y.push_back(-10 + 20. * j / 14);
            data.push_back(Model(x.back(), y.back(), p) + 0.01 * g(rng));
         }
   }
   static double Sinc(double u) { return u == 0 ? 1 : std::sin(u) / u; }
   static double Model(double xx, double yy, const double* p) { return p[0] * Sinc(xx - p[1]) * Sinc(yy - p[2]); }
   // The sum is not divided by the number of points. With 225 points and noise 0.01 it is about
   // 225 near the true values, which is why the fit below must end under 300.
   double operator()(const double* p) const
   {
      double s = 0;
      for (size_t i = 0; i < data.size(); ++i)
         s += std::pow((data[i] - Model(x[i], y[i], p)) / 0.01, 2);
      return s;
   }
};

// Builds a genetic minimizer with a chosen population and seed and declares three variables on [0,
// 10]. The minima used in these tests, (1, 2, 2.5) and (3, 4, 5), lie inside that range.
std::unique_ptr<Minimizer> MakeGenetic(const Functor& f, int popSize, int seed)
{
   std::unique_ptr<Minimizer> m(Factory::CreateMinimizer("Genetic", ""));
   GenAlgoOptions extra;
   extra.SetIntValue("PopSize", popSize);
   extra.SetIntValue("Seed", seed);
   // The options are edited in a local object, so the population and seed take effect only once
   // SetOptions hands it back.
   MinimizerOptions opt = m->Options();
   opt.SetExtraOptions(extra);
   m->SetOptions(opt);
   m->SetFunction(f);
   m->SetLimitedVariable(0, "par0", 1, 0.01, 0, 10);
   m->SetLimitedVariable(1, "par1", 0, 0.01, 0, 10);
   m->SetLimitedVariable(2, "par2", 0, 0.01, 0, 10);
   return m;
}

} // namespace

TEST(Genetic, FindsTheGlobalMinimumOfTheSincFit)
{
   const SincChi2 chi2;
   // The lambda refers to chi2 instead of copying its vectors, so chi2 has to outlive the
   // minimizer's run.
   Functor f([&chi2](const double* p) { return chi2(p); }, 3);
   std::unique_ptr<Minimizer> m = MakeGenetic(f, 100, 0);
   m->SetTolerance(0.01);
   ASSERT_TRUE(m->Minimize()) << "status " << m->Status();
   EXPECT_NEAR(m->X()[0], 1.0, 0.01);
   EXPECT_NEAR(m->X()[1], 2.0, 0.01);
   EXPECT_NEAR(m->X()[2], 2.5, 0.01);
   EXPECT_LT(m->MinValue(), 300.);
   // The search makes no error estimate, and it must say so: a zero distance, a null error array
   // and covariance status -1.
   EXPECT_EQ(m->Edm(), 0.0);
   EXPECT_EQ(m->Errors(), nullptr);
   EXPECT_EQ(m->CovMatrixStatus(), -1);
   // The budget is the first population of 100 plus at most 500 generations of 50 children, 25100
   // calls.
   EXPECT_LE(m->NCalls(), 100u + 500u * 50u);
}

TEST(Genetic, SameSeedSameRunAndABoundedBudget)
{
   Functor f([](const double* p) { return std::pow(p[0] - 3, 2) + std::pow(p[1] - 4, 2) + std::pow(p[2] - 5, 2); }, 3);
   // a and b share a seed and c differs from them in nothing else, so any difference in c's result
   // comes from the seed.
   std::unique_ptr<Minimizer> a = MakeGenetic(f, 60, 17), b = MakeGenetic(f, 60, 17), c = MakeGenetic(f, 60, 18);
   a->Minimize();
   b->Minimize();
   c->Minimize();
   // Results are compared exactly, without a tolerance, because equal seeds must repeat the run
   // step for step.
   EXPECT_EQ(a->NCalls(), b->NCalls());
   for (int i = 0; i < 3; ++i)
      EXPECT_EQ(a->X()[i], b->X()[i]);
   EXPECT_NE(a->X()[0], c->X()[0]) << "another seed, another run";

   // five generations: the first one and 5 x 30 children
   std::unique_ptr<Minimizer> d = MakeGenetic(f, 60, 1);
   d->SetMaxIterations(5);
   EXPECT_FALSE(d->Minimize());
   // Status 4 reports a run that used up its budget, here after 60 + 150 = 210 calls.
   EXPECT_EQ(d->Status(), 4);
   EXPECT_EQ(d->NCalls(), 60u + 5u * 30u);

   // the adapter's 10000 iterations do not lift the budget of its own
   std::unique_ptr<Minimizer> e = MakeGenetic(f, 10, 1);
   e->SetMaxIterations(10000);
   GenAlgoOptions never; // a convergence criterion that is never met

   // This set holds the criterion but no population size. The expected count, 10 + 500 * 5 = 2510,
   // still belongs to a population of 10, so applying it must not reset the earlier settings.
   never.SetRealValue("ConvCrit", -1.);
   MinimizerOptions opt = e->Options();
   opt.SetExtraOptions(never);
   e->SetOptions(opt);
   e->Minimize();
   EXPECT_EQ(e->Status(), 4);
   EXPECT_EQ(e->NCalls(), 10u + 500u * 5u);
}

TEST(Genetic, NeedsTwoSidedRangesAndReportsItsOptions)
{
   Functor f([](const double* p) { return p[0] * p[0] + p[1] * p[1]; }, 2);
   std::unique_ptr<Minimizer> m(Factory::CreateMinimizer("Genetic", ""));
   m->SetFunction(f);
   m->SetVariable(0, "x", 1, 0.1);
   // One limit is not a range either, but the message checked below names variable 0, which has no
   // limits at all and comes first.
   m->SetLowerLimitedVariable(1, "y", 1, 0.1, 0);
   testing::internal::CaptureStderr();
   EXPECT_FALSE(m->Minimize());
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_EQ(m->Status(), 5);
   EXPECT_NE(err.find("variable 0 'x' needs a lower and an upper limit"), std::string::npos) << err;

   // a fixed variable needs no range
   std::unique_ptr<Minimizer> g(Factory::CreateMinimizer("Genetic", ""));
   g->SetFunction(f);
   g->SetFixedVariable(0, "x", 0.5);
   g->SetLimitedVariable(1, "y", 1, 0.1, -1, 2);
   EXPECT_TRUE(g->Minimize());
   // A fixed value must come back unchanged, so the comparison is exact; the fitted one has a
   // tolerance.
   EXPECT_EQ(g->X()[0], 0.5);
   EXPECT_NEAR(g->X()[1], 0.0, 0.05);
   EXPECT_EQ(g->NFree(), 1u);

   const MinimizerOptions opt = g->Options();
   // This stops the test before the null pointer would be used below.
   ASSERT_NE(opt.ExtraOptions(), nullptr);
   int pop = 0, steps = 0;
   EXPECT_TRUE(opt.ExtraOptions()->GetValue("PopSize", pop));
   EXPECT_TRUE(opt.ExtraOptions()->GetValue("Steps", steps));
   // No extra options were given to g, so 300 and 40 are the defaults it reports.
   EXPECT_EQ(pop, 300);
   EXPECT_EQ(steps, 40);
   EXPECT_EQ(opt.MinimizerType(), "Genetic");
}
