// Fumili on least-squares residuals: the product of two sinc functions fitted to noisy data,
// with correct residual gradients and with gradients of the wrong scale, and its report.
#include "Math/Factory.h"
#include "Math/FitMethodFunction.h"
#include "Math/Functor.h"
#include "Math/Minimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace ROOT::Math;

namespace {

// p0 sinc(x - p1) sinc(y - p2) on a 25 x 25 grid over [-10, 10]^2, true values (1, -2, -2.5),
// noise 0.01; residual (data - model) / 0.01. The gradient of each residual is multiplied by
// gradScale: 1 is right, 0.01 is the gradient of the model alone, off by the noise level.
class SincFit : public FitMethodFunction {
public:
   // The base class is told 3 parameters and 625 = 25 x 25 points, so the loops below must push
   // exactly that many. NPoints() drives DoEval, which indexes the vectors without a check.
   explicit SincFit(double gradScale) : FitMethodFunction(3, 625), fGradScale(gradScale)
   {
      // A fixed seed gives both minimizers and both gradient scales the same noise.
      std::mt19937 rng(11);
      std::normal_distribution<double> g(0, 1);
      const double truth[3] = {1, -2, -2.5};
      for (int i = 0; i < 25; ++i)
         for (int j = 0; j < 25; ++j) {
            // The grid includes both ends: i = 0 gives -10, i = 12 gives 0 and i = 24 gives 10.
            // The factor 20. keeps the division in floating point.
            fX.push_back(-10 + 20. * i / 24);
            fY.push_back(-10 + 20. * j / 24);
            // The coordinates must be pushed first, since back() reads this point's x and y. Point
            // (i, j) ends up at index 25 * i + j in the three vectors.
            fData.push_back(Model(fX.back(), fY.back(), truth) + kSigma * g(rng));
         }
   }
   FitMethodFunction* Clone() const { return new SincFit(*this); }
   // Overrides the base's default kind, kUndefined, to declare that DataElement returns
   // least-squares residuals.
   Type_t Type() const { return kLeastSquare; }
   // Returns residual i and, if g is given, its three derivatives. The residual is data minus
   // model, so the amplitude derivative is negative. For p1 and p2 the inner derivative of x - p1
   // or y - p2 is -1 as well, and the two signs cancel.
   double DataElement(const double* p, unsigned int i, double* g = 0) const
   {
      const double u = fX[i] - p[1], v = fY[i] - p[2];
      const double su = Sinc(u), sv = Sinc(v);
      // DoEval passes no gradient array, so g may be null.
      if (g) {
         g[0] = -su * sv / kSigma * fGradScale;
         g[1] = p[0] * DSinc(u) * sv / kSigma * fGradScale;
         g[2] = p[0] * su * DSinc(v) / kSigma * fGradScale;
      }
      return (fData[i] - p[0] * su * sv) / kSigma;
   }

private:
   static constexpr double kSigma = 0.01;
   static double Sinc(double u) { return u == 0 ? 1 : std::sin(u) / u; }
   // Near zero the quotient would subtract nearly equal numbers, and at zero it would be 0 / 0.
   // The leading series term -u / 3 replaces it there.
   static double DSinc(double u) { return std::abs(u) < 1e-6 ? -u / 3 : (u * std::cos(u) - std::sin(u)) / (u * u); }
   static double Model(double x, double y, const double* p) { return p[0] * Sinc(x - p[1]) * Sinc(y - p[2]); }
   // This is the mean of the squared residuals, about 1 at the true values. The fits below expect
   // a minimum near 622, which is the sum, so that value has to come from the residuals and not
   // from here.
   double DoEval(const double* p) const
   {
      double s = 0;
      for (unsigned int i = 0; i < NPoints(); ++i)
         s += std::pow(DataElement(p, i), 2);
      return s / NPoints();
   }
   double fGradScale;
   std::vector<double> fX, fY, fData;
};

class FumiliScale : public testing::TestWithParam<double> {};

} // namespace

TEST_P(FumiliScale, FitsTheSincProductFromAFarStart)
{
   SincFit fit(GetParam());
   for (const char* type : {"Fumili", "Minuit2"}) {
      // Fumili is reached by two routes: as a type of its own with an empty algorithm, and as an
      // algorithm of Minuit2. Comparing with a std::string compares the text, not the pointers.
      std::unique_ptr<Minimizer> m(Factory::CreateMinimizer(type, type == std::string("Fumili") ? "" : "Fumili"));
      ASSERT_NE(m, nullptr);
      m->SetVariable(0, "p0", 1, 0.01);
      // The positions start 2 and 2.5 away from the true values with steps of only 0.01, so the
      // fit has to travel far beyond its initial step.
      m->SetVariable(1, "p1", 0, 0.01);
      m->SetVariable(2, "p2", 0, 0.01);
      m->SetFunction(fit);
      ASSERT_TRUE(m->Minimize()) << type << " status " << m->Status();
      EXPECT_NEAR(m->X()[0], 1.0, 0.02) << type;
      EXPECT_NEAR(m->X()[1], -2.0, 0.02) << type;
      EXPECT_NEAR(m->X()[2], -2.5, 0.02) << type;
      // chi2 of 625 points with 3 parameters
      EXPECT_NEAR(m->MinValue(), 622, 150) << type;
      EXPECT_LT(m->NCalls(), 80u) << type << ": passes over the data";
      EXPECT_EQ(m->NFree(), 3u);
   }
}

// The generator's names become part of the test names, so they must be distinct and free of
// punctuation. The exact comparison holds because 1.0 is passed through unchanged.
INSTANTIATE_TEST_SUITE_P(Fumili, FumiliScale, testing::Values(1.0, 0.01), [](const testing::TestParamInfo<double>& i) {
   return i.param == 1.0 ? std::string("RightGradients") : std::string("GradientsOffByTheNoise");
});

TEST(Fumili, ReportsAndRefusesAPlainFunction)
{
   SincFit fit(1.0);
   std::unique_ptr<Minimizer> m(Factory::CreateMinimizer("Fumili", ""));
   m->SetVariable(0, "p0", 1, 0.01);
   m->SetVariable(1, "p1", -1.8, 0.01);
   m->SetVariable(2, "p2", -2.3, 0.01);
   m->SetFunction(fit);
   m->SetPrintLevel(1);
   testing::internal::CaptureStdout();
   ASSERT_TRUE(m->Minimize());
   m->PrintResults();
   const std::string out = testing::internal::GetCapturedStdout();
   // No call limit was set, which the header shows as 0. Position 0 means that nothing may be
   // printed before it.
   EXPECT_EQ(out.find("Minimize using TFumili with tolerance = 0.01 max calls 0\n"), 0u) << out;
   EXPECT_NE(out.find(" FCN="), std::string::npos) << out;
   EXPECT_NE(out.find("FROM FUMILI     STATUS=CONVERGED"), std::string::npos) << out;
   EXPECT_NE(out.find("ERROR MATRIX ACCURATE"), std::string::npos) << out;
   EXPECT_NE(out.find("    2   p1         "), std::string::npos) << out;

   Functor plain([](const double* x) { return x[0] * x[0] + x[1] * x[1] + x[2] * x[2]; }, 3);
   // The same minimizer and variables are kept and the new function also has three dimensions, so
   // the refusal is due to the kind of function, not to a mismatch in size.
   m->SetFunction(plain);
   testing::internal::CaptureStderr();
   EXPECT_FALSE(m->Minimize());
   const std::string err = testing::internal::GetCapturedStderr();
   // The failed run must replace the status of the successful one before it.
   EXPECT_EQ(m->Status(), 5);
   EXPECT_NE(err.find("Fumili needs a least-squares fit-method function"), std::string::npos) << err;
}
