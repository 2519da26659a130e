// MinimizerOptions, GenAlgoOptions and the settings and defaults of the Minimizer base.
#include "Math/GenAlgoOptions.h"
#include "Math/Minimizer.h"
#include "Math/MinimizerOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

using namespace ROOT::Math;

namespace {

// The smallest complete minimizer: it records what the base calls and reports a fixed covariance.
class RecordingMinimizer : public Minimizer {
public:
   // Three entries to match NDim(); this size is also the limit that SetVariableValue checks
   // against.
   std::vector<double> values = std::vector<double>(3, 0.);
   unsigned int valueCalls = 0;
   // Variances 4, 1 and 0 on the diagonal. The pair (0, 1) gives a correlation of 1 / sqrt(4 * 1)
   // = 0.5, and the third variable has no variance at all, which is the case where dividing would
   // give 0/0.
   double cov[3][3] = {{4, 1, 0}, {1, 1, 0}, {0, 0, 0}};

   void SetFunction(const IMultiGenFunction&) {}
   bool SetVariable(unsigned int, const std::string&, double, double) { return true; }
   bool SetVariableValue(unsigned int i, double v)
   {
      // Counted before the range check, so that a call with an index past the end still shows up
      // in the count.
      ++valueCalls;
      if (i >= values.size())
         return false;
      values[i] = v;
      return true;
   }
   bool Minimize() { return true; }
   double MinValue() const { return 0; }
   double Edm() const { return 0; }
   const double* X() const { return values.data(); }
   const double* MinGradient() const { return 0; }
   unsigned int NCalls() const { return 0; }
   unsigned int NDim() const { return 3; }
   unsigned int NFree() const { return 3; }
   bool ProvidesError() const { return false; }
   const double* Errors() const { return 0; }
   // No range check here: both indices must stay below 3.
   double CovMatrix(unsigned int i, unsigned int j) const { return cov[i][j]; }
};

} // namespace

TEST(MinimizerOptions, DefaultsAndStaticSetters)
{
   MinimizerOptions opt;
   EXPECT_EQ(opt.MinimizerType(), "Minuit2");
   EXPECT_EQ(opt.MinimizerAlgorithm(), "Migrad");
   EXPECT_EQ(opt.ErrorDef(), 1.0);
   EXPECT_EQ(opt.Tolerance(), 0.01);
   EXPECT_EQ(opt.Precision(), -1.0);
   EXPECT_EQ(opt.MaxFunctionCalls(), 0u);
   EXPECT_EQ(opt.MaxIterations(), 0u);
   EXPECT_EQ(opt.Strategy(), 1);
   EXPECT_EQ(opt.PrintLevel(), 0);
   EXPECT_EQ(opt.ExtraOptions(), nullptr);

   // The defaults are static and shared by the whole process. A record picks them up when it is
   // constructed, so the temporaries below see the new values.
   MinimizerOptions::SetDefaultTolerance(0.5);
   MinimizerOptions::SetDefaultStrategy(2);
   EXPECT_EQ(MinimizerOptions().Tolerance(), 0.5);
   EXPECT_EQ(MinimizerOptions().Strategy(), 2);
   // Put the old defaults back: a minimizer built in a later test expects a tolerance of 0.01 and
   // strategy 1 and would fail otherwise.
   MinimizerOptions::SetDefaultTolerance(0.01);
   MinimizerOptions::SetDefaultStrategy(1);
}

TEST(MinimizerOptions, ExtraOptionsAreCopiedDeeply)
{
   GenAlgoOptions g;
   g.SetIntValue("PopSize", 50);
   MinimizerOptions a;
   a.SetExtraOptions(g);
   g.SetIntValue("PopSize", 7); // the record keeps its own copy
   MinimizerOptions b(a);
   MinimizerOptions c;
   // Assignment is checked apart from copy construction, because here the target already exists
   // and has to replace its own state.
   c = a;
   int v = 0;
   ASSERT_NE(b.ExtraOptions(), nullptr);
   // Different pointers show that each record holds its own options object. The value read below
   // is 50 and not 7, since the copy was made before g changed.
   EXPECT_NE(b.ExtraOptions(), a.ExtraOptions());
   EXPECT_NE(c.ExtraOptions(), a.ExtraOptions());
   EXPECT_TRUE(c.ExtraOptions()->GetValue("PopSize", v));
   EXPECT_EQ(v, 50);
   // Self-assignment must not lose the extra options, as it would if the old object were released
   // before being copied.
   c = c;
   EXPECT_TRUE(c.ExtraOptions()->GetValue("PopSize", v));
}

TEST(GenAlgoOptions, TypedValuesAndGeneticDefaults)
{
   GenAlgoOptions o;
   // The type of the argument decides the kind under which a value is stored, and a lookup has to
   // ask for that same kind.
   o.SetValue("r", 2.5);
   o.SetValue("i", 3);
   o.SetValue("s", "text");
   double r = 0;
   int i = 0;
   std::string s;
   EXPECT_TRUE(o.GetValue("r", r));
   EXPECT_TRUE(o.GetValue("i", i));
   EXPECT_TRUE(o.GetValue("s", s));
   EXPECT_EQ(r, 2.5);
   EXPECT_EQ(i, 3);
   EXPECT_EQ(s, "text");
   EXPECT_FALSE(o.GetValue("i", r)) << "an integer is not found as a real";
   EXPECT_FALSE(o.GetValue("missing", i));
   EXPECT_EQ(o.IValue("i"), 3);

   IOptions* gen = GenAlgoOptions::FindDefault("genetic");
   ASSERT_NE(gen, nullptr);
   // Both spellings and both classes lead to the same object, so a change made through one pointer
   // would be seen through the other. The test does not delete it.
   EXPECT_EQ(gen, MinimizerOptions::FindDefault("Genetic"));
   int pop = 0, steps = 0, cycles = 0, scSteps = 0, scRate = 0;
   double scFactor = 0, conv = 0;
   EXPECT_TRUE(gen->GetValue("PopSize", pop));
   EXPECT_TRUE(gen->GetValue("Steps", steps));
   EXPECT_TRUE(gen->GetValue("Cycles", cycles));
   EXPECT_TRUE(gen->GetValue("SC_steps", scSteps));
   EXPECT_TRUE(gen->GetValue("SC_rate", scRate));
   // These two are stored as reals and must be read into a double; the counts above are integers.
   EXPECT_TRUE(gen->GetValue("SC_factor", scFactor));
   EXPECT_TRUE(gen->GetValue("ConvCrit", conv));
   EXPECT_EQ(pop, 300);
   EXPECT_EQ(steps, 40);
   EXPECT_EQ(cycles, 3);
   EXPECT_EQ(scSteps, 10);
   EXPECT_EQ(scRate, 5);
   EXPECT_DOUBLE_EQ(scFactor, 0.95);
   EXPECT_DOUBLE_EQ(conv, 0.1);
   // Looking up an unknown name returns null and does not create an entry, so callers have to
   // check the pointer.
   EXPECT_EQ(GenAlgoOptions::FindDefault("NoSuchAlgorithm"), nullptr);

   std::ostringstream os;
   o.Print(os);
   EXPECT_NE(os.str().find("text"), std::string::npos);
}

TEST(MinimizerBase, StartsFromTheDefaultsAndIgnoresZeroLimits)
{
   RecordingMinimizer m;
   EXPECT_EQ(m.Status(), -1);
   EXPECT_EQ(m.Strategy(), 1);
   EXPECT_EQ(m.Tolerance(), 0.01);
   EXPECT_EQ(m.ErrorDef(), 1.0);
   EXPECT_EQ(m.Precision(), -1.0);
   EXPECT_FALSE(m.IsValidError());
   // Set nonzero limits first: only then can the following calls with 0 be seen to leave them
   // unchanged.
   m.SetMaxIterations(10000);
   m.SetMaxFunctionCalls(10000);
   m.SetMaxIterations(0);
   m.SetMaxFunctionCalls(0);
   EXPECT_EQ(m.MaxIterations(), 10000u);
   EXPECT_EQ(m.MaxFunctionCalls(), 10000u);

   m.SetTolerance(0.001);
   m.SetPrintLevel(2);
   // Taken before the reset below, so it has to carry the tolerance, print level and limit set on
   // this minimizer and not the defaults.
   const MinimizerOptions opt = m.Options();
   EXPECT_EQ(opt.Tolerance(), 0.001);
   EXPECT_EQ(opt.PrintLevel(), 2);
   EXPECT_EQ(opt.MaxIterations(), 10000u);
   // The reset does bring the iteration limit back to 0, which SetMaxIterations(0) above could not
   // do.
   m.SetDefaultOptions();
   EXPECT_EQ(m.Tolerance(), 0.01);
   EXPECT_EQ(m.MaxIterations(), 0u);

   EXPECT_EQ(m.CovMatrixStatus(), 0);
   EXPECT_EQ(m.GlobalCC(0), -1.0);
   EXPECT_EQ(m.VariableName(0), "");
   EXPECT_EQ(m.VariableIndex("x"), -1);
   // Both start at 1, so that reading 0 afterwards proves the call wrote to its output even though
   // it returned false.
   double lo = 1, up = 1;
   EXPECT_FALSE(m.GetMinosError(0, lo, up));
   EXPECT_EQ(lo, 0.0);
   EXPECT_FALSE(m.Hesse());
}

TEST(MinimizerBase, CorrelationAndValueDefaults)
{
   RecordingMinimizer m;
   // Covariance over the root of both variances: 1 / sqrt(4 * 1) = 0.5, and 4 / sqrt(4 * 4) = 1 on
   // the diagonal.
   EXPECT_DOUBLE_EQ(m.Correlation(0, 1), 0.5);
   EXPECT_DOUBLE_EQ(m.Correlation(0, 0), 1.0);
   // no variance: a correlation of 0, not 0/0
   EXPECT_EQ(m.Correlation(0, 2), 0.0);
   EXPECT_EQ(m.Correlation(2, 2), 0.0);

   const double x[3] = {1, 2, 3};
   EXPECT_TRUE(m.SetVariableValues(x));
   EXPECT_EQ(m.valueCalls, 3u) << "one call per variable, none past the end";
   EXPECT_EQ(m.values[2], 3.0);
   // A null array is refused with false instead of being read.
   EXPECT_FALSE(m.SetVariableValues(0));

   // RecordingMinimizer does not override these three setters, so the base versions run: they
   // return false, and the first one's message is checked in the captured text.
   testing::internal::CaptureStderr();
   EXPECT_FALSE(m.SetFixedVariable(0, "x", 1));
   EXPECT_FALSE(m.SetLimitedVariable(0, "x", 1, 0.1, 0, 2));
   EXPECT_FALSE(m.SetLowerLimitedVariable(0, "x", 1, 0.1, 0));
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_NE(err.find("Error in ROOT::Math::Minimizer::SetFixedVariable>: "), std::string::npos) << err;
}
