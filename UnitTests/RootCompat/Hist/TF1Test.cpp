// Functions from code (free functions, callables, member functions, pointers to function
// objects), parameters, sampling, gradients, integrals and drawing.
#include "FakePad.h"

#include "TF1.h"
#include "TF2.h"
#include "TMath.h"
#include "TRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Functions are built from each supported kind of callable or from a formula string, then
// evaluated, sampled, differentiated, integrated and drawn. Callables share one convention: the
// first array holds the coordinates, the second the parameters. Expected values come from closed
// forms, or from sample means and ratios with tolerances well above the statistical scatter.
// Sampling draws on the global gRandom, so the statistical tests set its seed first to be
// repeatable.
double line(double* x, double* p)
{
    return p[0] + p[1] * x[0];
}

// Same formula with const pointers, so that both callable signatures are tried against the TF1
// constructor.
double constLine(const double* x, const double* p)
{
    return p[0] + p[1] * x[0];
}

// A sum of Gaussian peaks on a sloping background, as a member function.
class Peaks {
public:
    double fpeaks(double* x, double* par)
    {
        double result = par[0] + par[1] * x[0];
        for (int p = 0; p < 2; ++p) {
            // Each peak takes three parameters after the two of the background: peak 0 reads
            // par[2] to par[4], peak 1 par[5] to par[7]. The array therefore needs eight entries.
            double norm = par[3 * p + 2], mean = par[3 * p + 3], sigma = par[3 * p + 4];
            result += norm * TMath::Gaus(x[0], mean, sigma);
        }
        return result;
    }
};

// A two-dimensional function object as the minimizer tests make it: value from (x, p).
struct SincXSincY {
    double operator()(const double* x, const double* p) const
    {
        // At v = 0 the quotient would be 0/0, so the limit 1 is returned instead.
        auto sinc = [](double v) { return v == 0 ? 1.0 : std::sin(v) / v; };
        return p[0] * sinc(x[0] - p[1]) * sinc(x[1] - p[2]);
    }
};

} // namespace

TEST(TF1Test, FromFreeFunctionsAndLambdas)
{
    TF1 a("a", line, 0, 10, 2);
    TF1 b("b", constLine, 0, 10, 2);
    // After the range -1 to 1, the last argument is the number of parameters, which cannot be
    // deduced from a callable.
    TF1 c("c", [](double* x, double* p) { return p[0] * x[0] * x[0]; }, -1, 1, 1);
    a.SetParameters(1, 2);
    b.SetParameters(1, 2);
    c.SetParameter(0, 3);
    EXPECT_DOUBLE_EQ(a.Eval(2), 5);
    EXPECT_DOUBLE_EQ(b(2), 5);
    EXPECT_DOUBLE_EQ(c.Eval(0.5), 0.75);
    EXPECT_EQ(a.GetNpar(), 2);
    EXPECT_DOUBLE_EQ(a.GetXmin(), 0);
    EXPECT_DOUBLE_EQ(a.GetXmax(), 10);
    // With two parameters the valid indices are 0 and 1; others throw instead of being ignored.
    EXPECT_THROW(a.SetParameter(2, 1), std::out_of_range);
    EXPECT_THROW(a.GetParameter(-1), std::out_of_range);
}

TEST(TF1Test, FromMemberFunctionWithParameterArray)
{
    Peaks peaks;
    TF1 f("f", &peaks, &Peaks::fpeaks, 0, 1000, 8, "Peaks", "fpeaks");
    const double par[8] = {1, 0.001, 10, 300, 5, 20, 700, 10};
    f.SetNpx(10000);
    f.SetParameters(par);
    EXPECT_EQ(f.GetNpx(), 10000);
    // TMath::Gaus is 1 at its mean by default, so the norm is the peak height: background 1 +
    // 0.001*300 plus 10. The other peak is 40 sigma away and adds nothing at this tolerance.
    EXPECT_NEAR(f.Eval(300), 1 + 0.3 + 10, 1e-12);
    EXPECT_NEAR(f(700), 1 + 0.7 + 20, 1e-12);
    f.SetTitle("signal");
    EXPECT_STREQ(f.GetTitle(), "signal");
}

TEST(TF1Test, GetRandomFollowsTheFunction)
{
    Peaks peaks;
    TF1 f("f", &peaks, &Peaks::fpeaks, 0, 1000, 8);
    const double par[8] = {0, 0, 1, 300, 5, 3, 700, 10};
    // 10000 points over a range of 1000 give steps of 0.1, fine enough to resolve the narrower
    // peak with sigma 5.
    f.SetNpx(10000);
    f.SetParameters(par);
    gRandom->SetSeed(4357);
    int nearFirst = 0, nearSecond = 0, n = 40000;
    double sumFirst = 0;
    for (int i = 0; i < n; ++i) {
        double x = f.GetRandom(0, 1000);
        ASSERT_TRUE(x >= 0 && x <= 1000);
        // Both windows reach six sigma from their mean, and the background is zero, so practically
        // every draw lands in one of them. That is what allows the exact count check below.
        if (std::fabs(x - 300) < 30) {
            ++nearFirst;
            sumFirst += x;
        } else if (std::fabs(x - 700) < 60) {
            ++nearSecond;
        }
    }
    // Weights 1*5 and 3*10: the second peak carries 6 times the first.
    EXPECT_EQ(nearFirst + nearSecond, n);
    EXPECT_NEAR(nearSecond / double(nearFirst), 6.0, 0.4);
    EXPECT_NEAR(sumFirst / nearFirst, 300, 0.3);
    // Changing the parameters rebuilds the table.
    const double moved[8] = {0, 0, 1, 100, 5, 0, 700, 10};
    f.SetParameters(moved);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(f.GetRandom(), 100, 40);
}

TEST(TF1Test, GetRandomRefusesNegativeOrEmptyFunctions)
{
    // The function is negative on half of its range and cannot serve as a probability density; the
    // next one has no area to normalise by.
    TF1 neg("neg", "x", -1, 1);
    EXPECT_THROW(neg.GetRandom(), std::runtime_error);
    TF1 zero("zero", "0*x", 0, 1);
    EXPECT_THROW(zero.GetRandom(), std::runtime_error);
}

TEST(TF1Test, GradientParMatchesAnalyticDerivatives)
{
    TF2 fres("fres", "[0]*TMath::Gaus(x,[1],[2])*TMath::Gaus(y,[3],[4])", 0, 100, 0, 40);
    fres.SetParameters(1.3, 50, 1, 20, 0.4);
    const double x[2] = {50.6, 20.3};
    double g[5];
    fres.GradientPar(x, g, 1e-4);
    double gx = TMath::Gaus(x[0], 50, 1), gy = TMath::Gaus(x[1], 20, 0.4);
    double f = 1.3 * gx * gy;
    // In order: amplitude, then mean and sigma in x, then in y. The mean's derivative is
    // f*(x-mean)/sigma^2 and sigma's is f*(x-mean)^2/sigma^3; sigma is 1 in x, so its powers
    // vanish there.
    const double expected[5] = {gx * gy, f * (x[0] - 50) / 1, f * (x[0] - 50) * (x[0] - 50) / 1,
                                f * (x[1] - 20) / (0.4 * 0.4), f * (x[1] - 20) * (x[1] - 20) / (0.4 * 0.4 * 0.4)};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(g[k], expected[k], 1e-6 * std::max(1.0, std::fabs(expected[k]))) << "parameter " << k;
    // The step the program asks for (1e-9) is accepted and still close.
    fres.GradientPar(x, g, 1e-9);
    // A smaller step magnifies rounding error in the difference quotient, so the tolerance is
    // looser than for 1e-4.
    EXPECT_NEAR(g[0], expected[0], 1e-5);
    EXPECT_DOUBLE_EQ(fres.GetParameter(1), 50) << "the parameters are restored";
}

TEST(TF2Test, FromPointerToFunctionObject)
{
    SincXSincY object;
    TF2 f("sincxy", &object, -10, 10, -10, 10, 3);
    f.SetParameters(1, -2, -2.5);
    EXPECT_EQ(f.GetNpar(), 3);
    EXPECT_DOUBLE_EQ(f.GetXmin(), -10);
    EXPECT_DOUBLE_EQ(f.GetYmax(), 10);
    EXPECT_EQ(f.GetNpx(), 30);
    EXPECT_EQ(f.GetNpy(), 30);
    // The parameters shift the centre to (-2, -2.5), where both sinc factors are 1. In the next
    // check x is one unit off, which leaves sin(1)/1 times 1.
    EXPECT_DOUBLE_EQ(f.Eval(-2, -2.5, 0, 0), 1);
    EXPECT_NEAR(f.Eval(-1, -2.5), std::sin(1.0), 1e-15);
    double g[3];
    const double x[2] = {-1, -2};
    f.GradientPar(x, g, 1e-9);
    // The function is linear in p[0], which is 1, so the derivative equals the function value
    // itself.
    EXPECT_NEAR(g[0], f.Eval(-1, -2), 1e-5);
}

TEST(TF2Test, GetRandom2AndIntegral)
{
    TF2 f("fres", "[0]*TMath::Gaus(x,[1],[2])*TMath::Gaus(y,[3],[4])", 0, 100, 0, 40);
    f.SetParameters(1, 50, 1, 20, 0.4);
    // A 2D Gaussian of height 1 integrates to 2*pi*sigmaX*sigmaY, and the range extends many sigma
    // past the peak on all sides.
    EXPECT_NEAR(f.Integral(0, 100, 0, 40), 2 * M_PI * 1 * 0.4, 1e-6);
    // The grid cells measure 1 by 1, wider than sigma in y. The means 50 and 20 lie on cell
    // borders, so the coarse grid stays symmetric about them and does not shift the averages.
    f.SetNpx(100);
    f.SetNpy(40);
    gRandom->SetSeed(4357);
    double sx = 0, sy = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double x, y;
        f.GetRandom2(x, y);
        sx += x;
        sy += y;
    }
    EXPECT_NEAR(sx / n, 50, 0.05);
    EXPECT_NEAR(sy / n, 20, 0.05);
}

TEST(TF1Test, IntegralExtremesAndDerivative)
{
    TF1 f("f", "exp(-x*x*[0])", -10, 10);
    f.SetParameter(0, 1);
    EXPECT_NEAR(f.Integral(-10, 10), std::sqrt(M_PI), 1e-10);
    EXPECT_NEAR(f.GetMaximumX(), 0, 1e-6);
    EXPECT_NEAR(f.GetMaximum(), 1, 1e-10);
    // The derivative of exp(-x*x) is -2x*exp(-x*x), taken here at x = 0.5.
    EXPECT_NEAR(f.Derivative(0.5), -2 * 0.5 * std::exp(-0.25), 1e-6);
}

TEST(TF1Test, DrawLiveAndDrawCopy)
{
    FakePad pad;
    TF2 f("fres", "[0]*x*y", 0, 1, 0, 1);
    f.SetParameter(0, 1);
    TF1* copy = f.DrawCopy("SURF");
    ASSERT_NE(copy, &f);
    EXPECT_NE(dynamic_cast<TF2*>(copy), nullptr) << "the copy is a TF2";
    EXPECT_TRUE(copy->TestBit(TObject::kCanDelete));
    EXPECT_EQ(pad.OptionOf(copy), "SURF");
    f.SetParameter(0, 5);
    EXPECT_DOUBLE_EQ(copy->Eval(1, 1), 1) << "the copy keeps the parameters it was drawn with";
    // Drawing without "same" clears the pad, and kCanDelete allows the pad to delete the copy
    // then. From here on the copy is used only as an address to look up.
    f.Draw("SURF");
    EXPECT_EQ(pad.OptionOf(&f), "SURF");
    EXPECT_EQ(pad.OptionOf(copy), "<absent>") << "Draw without same clears the pad";
    TF1 g("g", "x", 0, 1);
    // "same" keeps what is already drawn, so f stays in the pad; the option is stored in full,
    // including that word.
    g.Draw("pl same");
    EXPECT_EQ(pad.OptionOf(&f), "SURF");
    EXPECT_EQ(pad.OptionOf(&g), "pl same");
}
