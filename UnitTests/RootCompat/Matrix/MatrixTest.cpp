// Dense matrices, vectors and the Cholesky decomposition.
#include "TDecompChol.h"
#include "TMatrixD.h"
#include "TRandom3.h"
#include "TVectorD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// A Gaussian correlation matrix of n points at spacing dx, correlation length lc: symmetric and
// positive definite for short lc; a small diagonal term keeps it well conditioned.
TMatrixD correlation(int n, double dx, double lc)
{
    TMatrixD m(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Only the distance between the points counts, so the matrix is symmetric. With dx = 1
            // and lc = 20, neighbours get exp(-0.05), about 0.951, and the diagonal 1 + 1e-9.
            double d = (j - i) * dx;
            m(i, j) = std::exp(-std::fabs(d) / lc) + (i == j ? 1e-9 : 0);
        }
    return m;
}

} // namespace

TEST(MatrixTest, CholeskyFactorReproducesTheMatrix)
{
    const int n = 201;
    TMatrixD m = correlation(n, 1.0, 20);
    TDecompChol chol(m, 0.0);
    ASSERT_TRUE(chol.Decompose());
    const TMatrixD& u = chol.GetU();
    ASSERT_EQ(u.GetNrows(), n);
    double worst = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i > j) {
                ASSERT_EQ(u(i, j), 0.0) << "U is upper triangular";
            }
            double s = 0;
            // Element (i, j) of U^T U. Terms with k above the smaller of i and j are zero because
            // U is upper triangular.
            for (int k = 0; k < n; ++k)
                s += u(k, i) * u(k, j);
            worst = std::max(worst, std::fabs(s - m(i, j)));
        }
    // Tighter than the 1e-9 added to the diagonal, so losing that term would be noticed.
    EXPECT_LT(worst, 1e-10);
}

TEST(MatrixTest, CorrelatedNoiseFromTheFactor)
{
    const int n = 50;
    TMatrixD m = correlation(n, 1.0, 5);
    TDecompChol chol(m, 0.0);
    ASSERT_TRUE(chol.Decompose());
    // A fixed seed makes the noise the same in each run.
    TRandom3 r(1);
    TVectorD noise(n);
    for (int i = 0; i < n; ++i)
        noise(i) = r.Gaus(0, 1);
    // Independent unit noise multiplied by U^T has the covariance U^T U, which is the matrix m.
    // Using U itself would give a different covariance.
    TMatrixD ut(TMatrixD::kTransposed, chol.GetU());
    TVectorD profile = ut * noise;
    ASSERT_EQ(profile.GetNrows(), n);
    double manual = 0;
    // Row 3 of U^T is column 3 of U, which is zero below the diagonal, so k = 0 to 3 covers the
    // whole sum.
    for (int k = 0; k <= 3; ++k)
        manual += chol.GetU()(k, 3) * noise[k];
    EXPECT_NEAR(profile[3], manual, 1e-12);
    TVectorD b(n);
    for (int i = 0; i < n; ++i)
        b(i) = 1;
    TVectorD x = b;
    // Solve works in place: x goes in as the right-hand side and comes out as the solution, and m
    // * x must then give the ones back.
    ASSERT_TRUE(chol.Solve(x));
    TVectorD back = m * x;
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(back(i), 1, 1e-8);
}

TEST(MatrixTest, DecomposeFailsForBadMatrices)
{
    TMatrixD indefinite(2, 2);
    indefinite(0, 0) = 1;
    // Symmetric but indefinite: after the first pivot 1 the second would be 1 - 2 * 2 = -3, which
    // has no real root.
    indefinite(0, 1) = indefinite(1, 0) = 2;
    indefinite(1, 1) = 1;
    testing::internal::CaptureStderr();
    TDecompChol a(indefinite, 0.0);
    EXPECT_FALSE(a.Decompose());
    TDecompChol b(TMatrixD(2, 3), 0.0);
    EXPECT_FALSE(b.Decompose());
    TDecompChol c(TMatrixD(3, 3), 0.0);
    EXPECT_FALSE(c.Decompose()) << "the zero matrix is not positive definite";
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error in <TDecompChol::Decompose>: matrix not positive definite"), std::string::npos) << err;
    EXPECT_NE(err.find("matrix should be square"), std::string::npos) << err;
}

TEST(MatrixTest, IndicesAndShapesAreChecked)
{
    TMatrixD m(2, 3);
    // The only element set; the product at the end relies on the others being zero.
    m(1, 2) = 5;
    EXPECT_DOUBLE_EQ(m[1][2], 5);
    EXPECT_THROW(m(2, 0), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    TVectorD v(2);
    EXPECT_THROW(v(2), std::out_of_range);
    // Three columns cannot be multiplied by a vector of two elements.
    EXPECT_THROW(m * v, std::invalid_argument);
    EXPECT_THROW(TMatrixD(-1, 2), std::invalid_argument);
    TMatrixD p = m * TMatrixD(TMatrixD::kTransposed, m);
    EXPECT_EQ(p.GetNrows(), 2);
    EXPECT_EQ(p.GetNcols(), 2);
    // Row 1 is (0, 0, 5), and its product with itself is 25.
    EXPECT_DOUBLE_EQ(p(1, 1), 25);
}
