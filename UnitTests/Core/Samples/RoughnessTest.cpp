// Interface roughness: the correlation function must give positive definite matrices (the rough
// profile generator decomposes them), and its spectrum must carry sigma^2.
#include "LayerRoughness.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <vector>

namespace {
//! Cholesky decomposition in place; false if the matrix is not positive definite.
bool cholesky(std::vector<std::vector<double>>& a)
{
    const size_t n = a.size();
    for (size_t j = 0; j < n; ++j) {
        double d = a[j][j];
        for (size_t k = 0; k < j; ++k)
            d -= a[j][k] * a[j][k];
        if (!(d > 0))
            return false;
        a[j][j] = std::sqrt(d);
        for (size_t i = j + 1; i < n; ++i) {
            double s = a[i][j];
            for (size_t k = 0; k < j; ++k)
                s -= a[i][k] * a[j][k];
            a[i][j] = s / a[j][j];
        }
    }
    return true;
}
} // namespace

struct RoughnessCase {
    double sigma, hurst, corr_length;
};

void PrintTo(const RoughnessCase& c, std::ostream* os)
{
    *os << "sigma " << c.sigma << " H " << c.hurst << " L_c " << c.corr_length;
}

class RoughnessCorrelationTest : public ::testing::TestWithParam<RoughnessCase> {};

TEST_P(RoughnessCorrelationTest, MatrixOfProfilePositionsIsPositiveDefinite)
{
    const RoughnessCase& c = GetParam();
    LayerRoughness roughness;
    roughness.m_sigma = c.sigma;
    roughness.m_hurstParameter = c.hurst;
    roughness.m_latteralCorrLength = c.corr_length;
    // 201 positions from -500 to 500 in steps of 5, as the profile generator uses.
    const int n = 201;
    std::vector<std::vector<double>> m(n, std::vector<double>(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = roughness.getCorrFun(kvector_t(5.0 * (j - i), 0, 0));
    EXPECT_DOUBLE_EQ(m[0][0], c.sigma * c.sigma);
    EXPECT_TRUE(cholesky(m)) << "H " << c.hurst << " L_c " << c.corr_length;
}

INSTANTIATE_TEST_SUITE_P(ProfileSets, RoughnessCorrelationTest,
                         ::testing::Values(RoughnessCase{1.0, 0.2, 100}, RoughnessCase{1.0, 0.5, 100},
                                           RoughnessCase{1.0, 0.8, 100}, RoughnessCase{1.0, 0.8, 25},
                                           RoughnessCase{1.0, 0.8, 500}));

TEST(LayerRoughnessTest, SpectrumIntegratesToSigmaSquared)
{
    LayerRoughness roughness(1.5, 0.3, 50);
    // Integral over d^2q / (2 pi)^2 = integral q dq / (2 pi), in u = ln q for the long tail.
    double sum = 0;
    const int n = 200000;
    const double u_min = std::log(1e-7), u_max = std::log(1e7);
    for (int i = 0; i < n; ++i) {
        double u = u_min + (u_max - u_min) * (i + 0.5) / n;
        double q = std::exp(u);
        sum += roughness.getSpectralFun(kvector_t(q, 0, 0)) * q * q / (2 * M_PI);
    }
    sum *= (u_max - u_min) / n;
    EXPECT_NEAR(sum, 1.5 * 1.5, 0.01);
}

TEST(LayerRoughnessTest, ValuesWrittenDirectlyAreCheckedWhenUsed)
{
    LayerRoughness roughness(1.0, 0.3, 500);
    std::unique_ptr<ParameterPool> tree(roughness.createParameterTree());
    EXPECT_TRUE(tree->hasParameter("/LayerRoughness/sigma"));
    roughness.m_hurstParameter = 1.5;
    try {
        roughness.getCorrFun(kvector_t(1, 0, 0));
        FAIL() << "no exception";
    } catch (const Exceptions::LogicErrorException& e) {
        EXPECT_NE(std::string(e.what()).find("1.5"), std::string::npos) << e.what();
    }
}
