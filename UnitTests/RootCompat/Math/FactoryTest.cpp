// The minimizer factory and the result report.
#include "Math/Factory.h"
#include "Math/Functor.h"
#include "Math/Minimizer.h"
#include "Math/MinimizerOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ROOT::Math;

namespace {
// A factory request as passed to CreateMinimizer: the type, then the algorithm. Both pointers
// refer to string literals in the table below, so they stay valid after a Name is copied into the
// test parameters.
struct Name {
   const char* type;
   const char* algo;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as Name. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Name& n, std::ostream* os) { *os << "'" << n.type << "'/'" << n.algo << "'"; }
class KnownName : public testing::TestWithParam<Name> {};
} // namespace

// A new minimizer must be distinguishable from one that has run: status -1 rather than 0, and
// dimension 0 until variables are declared.
TEST_P(KnownName, IsCreated)
{
   std::unique_ptr<Minimizer> m(Factory::CreateMinimizer(GetParam().type, GetParam().algo));
   // This is an ASSERT because the next two checks dereference m.
   ASSERT_NE(m, nullptr) << GetParam().type << "/" << GetParam().algo;
   EXPECT_EQ(m->Status(), -1);
   EXPECT_EQ(m->NDim(), 0u);
}

// Besides the plain names, the table holds an empty algorithm, both names empty, other letter case
// (minuit2/MIGRAD) and an arbitrary algorithm for Fumili. Each must still yield an object.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, KnownName,
    testing::Values(Name{"Minuit2", "Migrad"}, Name{"Minuit2", "Simplex"}, Name{"Minuit2", "Combined"},
                    Name{"Minuit2", "Scan"}, Name{"Minuit2", "Fumili"}, Name{"Minuit2", ""}, Name{"Minuit2", "Minimize"},
                    Name{"Minuit", "Migrad"}, Name{"Minuit", "Simplex"}, Name{"Minuit", "Combined"}, Name{"Minuit", "Scan"},
                    Name{"TMinuit", ""}, Name{"Fumili", ""}, Name{"Fumili", "anything"}, Name{"GSLMultiMin", "ConjugateFR"},
                    Name{"GSLMultiMin", "ConjugatePR"}, Name{"GSLMultiMin", "BFGS"}, Name{"GSLMultiMin", "BFGS2"},
                    Name{"GSLMultiMin", "SteepestDescent"}, Name{"GSLMultiFit", ""}, Name{"GSLSimAn", ""},
                    Name{"Genetic", ""}, Name{"minuit2", "MIGRAD"}, Name{"", ""}));

TEST(Factory, UnknownNamesGiveNoMinimizerAndSaySo)
{
   testing::internal::CaptureStderr();
   // The returned raw pointer is expected to be null, so it is compared directly and nothing is
   // left to delete.
   EXPECT_EQ(Factory::CreateMinimizer("Minuit3", "Migrad"), nullptr);
   EXPECT_EQ(Factory::CreateMinimizer("Minuit2", "Newton"), nullptr);
   EXPECT_EQ(Factory::CreateMinimizer("Minuit", "Fumili"), nullptr) << "Fumili is Minuit2's only";
   EXPECT_EQ(Factory::CreateMinimizer("GSLMultiMin", "Migrad"), nullptr);
   const std::string err = testing::internal::GetCapturedStderr();
   EXPECT_NE(err.find("Error in ROOT::Math::Factory::CreateMinimizer>: unknown minimizer 'Minuit3'"), std::string::npos)
       << err;
   EXPECT_NE(err.find("minimizer Minuit2 has no algorithm 'Newton'"), std::string::npos) << err;
   EXPECT_NE(err.find("GSLMultiMin (ConjugateFR"), std::string::npos) << "the known names are listed";
}

TEST(Report, PrintResultsOfMigrad)
{
   std::unique_ptr<Minimizer> m(Factory::CreateMinimizer("Minuit2", "Migrad"));
   // With beta fixed at 2, the lowest value is at alpha = 1 and gamma = 0: 0 + 4 + 0 = 4, the FVAL
   // expected below. Moving alpha by 0.2 adds 0.04 / 0.04 = 1, hence its error of 0.2.
   Functor f([](const double* x) { return (x[0] - 1) * (x[0] - 1) / 0.04 + x[1] * x[1] + x[2] * x[2]; }, 3);
   m->SetFunction(f);
   m->SetVariable(0, "alpha", 0, 0.1);
   m->SetFixedVariable(1, "beta", 2);
   m->SetLimitedVariable(2, "gamma", 1, 0.1, -1, 3);
   testing::internal::CaptureStdout();
   m->PrintResults();
   EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing before a minimization";
   ASSERT_TRUE(m->Minimize());
   testing::internal::CaptureStdout();
   m->PrintResults();
   const std::string out = testing::internal::GetCapturedStdout();
   // Position 0 is required, not mere presence, so the report must open with the status line.
   EXPECT_EQ(out.find("Minuit2Minimizer : Valid minimum - status = 0\nFVAL  = 4."), 0u) << out;
   EXPECT_NE(out.find("\nEdm   = "), std::string::npos) << out;
   EXPECT_NE(out.find("\nNfcn  = " + std::to_string(m->NCalls()) + "\n"), std::string::npos) << out;
   EXPECT_NE(out.find("\nalpha\t  = 1"), std::string::npos) << out;
   EXPECT_NE(out.find("\t +/-  0.2"), std::string::npos) << out;
   EXPECT_NE(out.find("\nbeta\t  = 2\t (fixed)\n"), std::string::npos) << out;
   EXPECT_NE(out.find("\t(limited)\n"), std::string::npos) << out;

   // print level 1: a summary after the minimization
   m->SetPrintLevel(1);
   // A fresh capture separates this summary from the report text already read into out.
   testing::internal::CaptureStdout();
   m->Minimize();
   const std::string summary = testing::internal::GetCapturedStdout();
   EXPECT_NE(summary.find("Minuit2Minimizer: Migrad converged - status 0"), std::string::npos) << summary;
}
