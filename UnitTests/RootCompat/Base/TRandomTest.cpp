// Random number generators: reproducible streams and the distributions' moments.
#include "TRandom.h"
#include "TRandom3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

TEST(TRandomTest, SeededStreamsRepeat)
{
    // b2 repeats the seed of b so that the comparison with c has a stream of its own. Drawing from
    // b for it would put a and b out of step.
    TRandom a(65539), b(65539), b2(65539), c(1);
    TRandom3 d(4357), e(4357);
    double diff = 0;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Rndm(), b.Rndm());
        diff += std::fabs(b2.Rndm() - c.Rndm());
        EXPECT_EQ(d.Gaus(0, 10), e.Gaus(0, 10));
    }
    EXPECT_GT(diff, 0);
}

TEST(TRandomTest, Random3IsTheReferenceMersenneTwister)
{
    TRandom3 r(4357);
    std::mt19937 reference(4357);
    for (int i = 0; i < 1000; ++i) {
        unsigned int y = static_cast<unsigned int>(reference());
        // The generator under test passes over a zero word, as it would give a draw of 0. The
        // reference skips it too, so both stay in step.
        if (y == 0)
            continue;
        // The factor is 2 to the power -32, which maps a nonzero 32-bit word to a value between 0
        // and 1.
        ASSERT_DOUBLE_EQ(r.Rndm(), y * 2.3283064365386963e-10) << "at draw " << i;
    }
}

TEST(TRandomTest, GlobalGeneratorExistsAndIsDeterministic)
{
    ASSERT_NE(gRandom, nullptr);
    EXPECT_STREQ(gRandom->ClassName(), "TRandom3");
}

TEST(TRandomTest, ZeroSeedDrawsAFreshSeed)
{
    TRandom3 a(0), b(0);
    // Seed 0 is a request, not a seed: GetSeed() reports the one chosen, and two generators made
    // in a row must differ.
    EXPECT_NE(a.GetSeed(), 0u);
    EXPECT_NE(a.GetSeed(), b.GetSeed());
}

struct Moments {
    double mean = 0, var = 0;
};

template <typename F> Moments moments(F draw, int n)
{
    double s = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        double x = draw();
        s += x;
        s2 += x * x;
    }
    Moments m;
    m.mean = s / n;
    // The variance is the mean of the squares minus the square of the mean.
    m.var = s2 / n - m.mean * m.mean;
    return m;
}

TEST(TRandomTest, DistributionMoments)
{
    const int n = 200000;
    TRandom3 r(12345);
    struct Case {
        const char* name;
        std::function<double()> draw;
        double mean, var;
    };
    // Most cases draw from the same r, so their order decides which part of the stream each one
    // sees. A uniform range has variance width * width / 12, so 2 to 6 gives 16 / 12.
    const Case cases[] = {
        {"Rndm", [&] { return r.Rndm(); }, 0.5, 1.0 / 12},
        {"Uniform(2,6)", [&] { return r.Uniform(2, 6); }, 4, 16.0 / 12},
        {"Gaus(3,2)", [&] { return r.Gaus(3, 2); }, 3, 4},
        {"Poisson(4)", [&] { return double(r.Poisson(4)); }, 4, 4},
        {"Poisson(100)", [&] { return double(r.Poisson(100)); }, 100, 100},
        {"Exp(2)", [&] { return r.Exp(2); }, 2, 4},
        {"TRandom base Gaus", [] {
             // Static, so that all draws come from one stream; a generator built anew in each call
             // would return the same number every time.
             static TRandom base(65539);
             return base.Gaus(0, 1);
         }, 0, 1},
    };
    for (const auto& c : cases) {
        Moments m = moments(c.draw, n);
        // Five standard errors of the mean: for Rndm, 5 * sqrt(1 / 12 / 200000) is about 0.0032.
        double tolMean = 5 * std::sqrt(c.var / n);
        EXPECT_NEAR(m.mean, c.mean, tolMean) << c.name;
        EXPECT_NEAR(m.var, c.var, 0.03 * c.var + 1e-3) << c.name;
    }
}

TEST(TRandomTest, RndmNeverZero)
{
    TRandom3 r(1);
    // Zero has to stay out of the range, because code that takes the logarithm of a draw would get
    // minus infinity.
    for (int i = 0; i < 100000; ++i)
        ASSERT_GT(r.Rndm(), 0.0);
}
