/*
 * Checks convolution, the Fourier transform and the normal density against slow but simple
 * references. For convolution, seeded random tables go through a direct sum written for each mode
 * and through the FFT-based class, and the two results are compared cell by cell. Further tests
 * reuse one convolution object across shapes and modes, and check that bad input throws without
 * altering the result. The transform is compared with its defining sum and then inverted, and the
 * density is compared with GSL.
 */
#include "MathFunctions.h"

#include <gsl/gsl_randist.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

using MathFunctions::Convolve;
using Table = std::vector<std::vector<double>>;

namespace
{

// The same seed gives the same table, so a failing case can be repeated.
Table randomTable(size_t rows, size_t columns, unsigned seed)
{
    // Positive values, so that every convolution value is positive and a relative comparison is
    // meaningful cell by cell.
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(0.5, 1.5);
    Table table(rows, std::vector<double>(columns));
    for (auto& row : table)
        for (double& v : row)
            v = uniform(engine);
    return table;
}

//! The full linear convolution, summed directly.
Table directFull(const Table& s, const Table& k)
{
    // Each direction grows to signal + kernel - 1, the number of offsets at which the two overlap.
    // The first rows supply the column counts, so both tables must be non-empty and rectangular.
    const size_t rows = s.size() + k.size() - 1, columns = s[0].size() + k[0].size() - 1;
    Table full(rows, std::vector<double>(columns, 0.0));
    for (size_t m = 0; m < s.size(); ++m)
        for (size_t n = 0; n < s[0].size(); ++n)
            for (size_t a = 0; a < k.size(); ++a)
                for (size_t b = 0; b < k[0].size(); ++b)
                    full[m + a][n + b] += s[m][n] * k[a][b];
    return full;
}

// Copies a window without bounds checks, so the caller must make sure that it lies inside the full
// table.
Table part(const Table& full, size_t first_row, size_t first_column, size_t rows, size_t columns)
{
    Table result(rows, std::vector<double>(columns));
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns; ++c)
            result[r][c] = full[first_row + r][first_column + c];
    return result;
}

//! The cyclic convolution of period the signal's size, summed directly, with the kernel's origin
//! moved by (shift_rows, shift_columns).
Table directCircular(const Table& s, const Table& k, size_t shift_rows, size_t shift_columns)
{
    const size_t rows = s.size(), columns = s[0].size();
    Table result(rows, std::vector<double>(columns, 0.0));
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < columns; ++j)
            for (size_t a = 0; a < k.size(); ++a)
                for (size_t b = 0; b < k[0].size(); ++b) {
                    // Adding rows * k.size() before subtracting keeps the unsigned value from
                    // going below zero, since a is less than k.size(). The remainder then folds a
                    // long kernel onto the period: with 5 rows, a kernel of 7, no shift, i = 0 and
                    // a = 6, it is (35 - 6) % 5 = 4, which is -6 modulo 5.
                    const size_t m = (i + rows * k.size() + shift_rows - a) % rows;
                    const size_t n = (j + columns * k[0].size() + shift_columns - b) % columns;
                    result[i][j] += k[a][b] * s[m][n];
                }
    return result;
}

Table directConvolution(Convolve::Mode mode, const Table& s, const Table& k)
{
    // Sizes of signal and kernel, rows before columns. The integer halves kr / 2 and kc / 2 below
    // mark the kernel's centre for odd and even sizes alike.
    const size_t sr = s.size(), sc = s[0].size(), kr = k.size(), kc = k[0].size();
    switch (mode) {
    case Convolve::LINEAR_FULL: return directFull(s, k);
    // Both modes must give the same cells, the middle of the full result. A signal of 17 with a
    // kernel of 5 has a full length of 21, of which columns 2 to 18 are kept.
    case Convolve::LINEAR_SAME_UNPADDED:
    case Convolve::LINEAR_SAME: return part(directFull(s, k), kr / 2, kc / 2, sr, sc);
    case Convolve::LINEAR_VALID:
        // Keeps only the cells where the kernel lies wholly inside the signal: 9 rows with a
        // kernel of 3 leave rows 2 to 8 of 11. The sizes are unsigned, so a kernel larger than the
        // signal would wrap around and must be excluded by the caller.
        return part(directFull(s, k), kr - 1, kc - 1, sr - kr + 1, sc - kc + 1);
    case Convolve::CIRCULAR_SAME: return directCircular(s, k, 0, 0);
    // Moving the origin to the kernel's centre lines the result up with the signal, as in the
    // linear same-size modes, but with wrapped edges.
    case Convolve::CIRCULAR_SAME_SHIFTED: return directCircular(s, k, kr / 2, kc / 2);
    }
    return {};
}

const char* modeName(Convolve::Mode mode)
{
    switch (mode) {
    case Convolve::LINEAR_FULL: return "LINEAR_FULL";
    case Convolve::LINEAR_SAME_UNPADDED: return "LINEAR_SAME_UNPADDED";
    case Convolve::LINEAR_SAME: return "LINEAR_SAME";
    case Convolve::LINEAR_VALID: return "LINEAR_VALID";
    case Convolve::CIRCULAR_SAME: return "CIRCULAR_SAME";
    case Convolve::CIRCULAR_SAME_SHIFTED: return "CIRCULAR_SAME_SHIFTED";
    }
    return "?";
}

// Compares relative errors, so the expected values must not be zero. A failed ASSERT leaves only
// this helper, and the calling test goes on with its next case.
void expectTablesAgree(const Table& want, const Table& got, const std::string& what)
{
    ASSERT_EQ(want.size(), got.size()) << what;
    double worst = 0.0;
    for (size_t r = 0; r < want.size(); ++r) {
        ASSERT_EQ(want[r].size(), got[r].size()) << what << ", row " << r;
        for (size_t c = 0; c < want[r].size(); ++c)
            worst = std::max(worst, std::fabs(got[r][c] - want[r][c]) / std::fabs(want[r][c]));
    }
    EXPECT_LE(worst, 1e-12) << what;
}

struct ConvolutionCase {
    size_t signal_rows, signal_columns, kernel_rows, kernel_columns;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as the struct.
void PrintTo(const ConvolutionCase& c, std::ostream* os)
{
    *os << "signal " << c.signal_rows << " x " << c.signal_columns << ", kernel " << c.kernel_rows
        << " x " << c.kernel_columns;
}

const Convolve::Mode all_modes[] = {Convolve::LINEAR_FULL,   Convolve::LINEAR_SAME_UNPADDED,
                                    Convolve::LINEAR_SAME,   Convolve::LINEAR_VALID,
                                    Convolve::CIRCULAR_SAME, Convolve::CIRCULAR_SAME_SHIFTED};

class ConvolutionAgainstDirectSum : public ::testing::TestWithParam<ConvolutionCase>
{
};

} // namespace

// Every mode against the direct sum, on odd and even sizes, kernels smaller and larger than the
// signal (folded onto the period in the cyclic modes), one row (the vector form) and tables.
TEST_P(ConvolutionAgainstDirectSum, EveryModeAgrees)
{
    const ConvolutionCase c = GetParam();
    // Different seeds keep the kernel from equalling the signal where the shapes match, as in the
    // 100 x 40 case.
    const Table s = randomTable(c.signal_rows, c.signal_columns, 11);
    const Table k = randomTable(c.kernel_rows, c.kernel_columns, 12);
    for (Convolve::Mode mode : all_modes) {
        const std::string what =
            std::string(modeName(mode)) + ", signal " + std::to_string(c.signal_rows) + " x "
            + std::to_string(c.signal_columns) + ", kernel " + std::to_string(c.kernel_rows) + " x "
            + std::to_string(c.kernel_columns);
        // The kernel does not fit in at least one direction, so there is no valid region to
        // compare and the reference sizes would wrap.
        if (mode == Convolve::LINEAR_VALID
            && (c.kernel_rows > c.signal_rows || c.kernel_columns > c.signal_columns))
            continue;
        const Table want = directConvolution(mode, s, k);
        // A fresh object for each mode keeps state from an earlier mode out of this comparison;
        // reuse has its own test.
        Convolve convolve;
        convolve.setMode(mode);
        // One-row cases also run through the vector overload, whose result is wrapped as a one-row
        // table for the comparison.
        if (c.signal_rows == 1 && c.kernel_rows == 1) {
            std::vector<double> got;
            convolve.fftconvolve(s[0], k[0], got);
            expectTablesAgree(want, Table{got}, what + " (vector form)");
        }
        Table got;
        convolve.fftconvolve(s, k, got);
        expectTablesAgree(want, got, what);
    }
}

// The last argument builds the test names, such as signal9x7_kernel3x5. GoogleTest requires them
// to be unique and to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    OddAndEvenSizes, ConvolutionAgainstDirectSum,
    ::testing::Values(ConvolutionCase{1, 1, 1, 1}, ConvolutionCase{1, 17, 1, 5},
                      ConvolutionCase{1, 16, 1, 6}, ConvolutionCase{1, 7, 1, 12},
                      ConvolutionCase{1, 501, 1, 501}, ConvolutionCase{9, 7, 3, 5},
                      ConvolutionCase{8, 10, 4, 6}, ConvolutionCase{5, 4, 7, 6},
                      ConvolutionCase{100, 40, 100, 40}),
    [](const ::testing::TestParamInfo<ConvolutionCase>& info) {
        const ConvolutionCase& c = info.param;
        return "signal" + std::to_string(c.signal_rows) + "x" + std::to_string(c.signal_columns)
               + "_kernel" + std::to_string(c.kernel_rows) + "x" + std::to_string(c.kernel_columns);
    });

TEST(Convolve, OneObjectFollowsChangingShapesAndModes)
{
    Convolve convolve;
    const Table s1 = randomTable(6, 9, 1), k1 = randomTable(3, 2, 2);
    const Table s2 = randomTable(11, 4, 3), k2 = randomTable(5, 5, 4);
    // The second round comes back to shapes and modes used before, so anything kept from another
    // shape or mode would show up as wrong values.
    for (int round = 0; round < 2; ++round)
        for (Convolve::Mode mode : {Convolve::LINEAR_SAME, Convolve::CIRCULAR_SAME_SHIFTED}) {
            convolve.setMode(mode);
            EXPECT_EQ(mode, convolve.getMode());
            Table got;
            convolve.fftconvolve(s1, k1, got);
            expectTablesAgree(directConvolution(mode, s1, k1), got, modeName(mode));
            convolve.fftconvolve(s2, k2, got);
            expectTablesAgree(directConvolution(mode, s2, k2), got, modeName(mode));
        }
}

TEST(Convolve, FastLengthsHaveOnlySmallPrimeFactors)
{
    EXPECT_EQ(1u, Convolve::fastLength(1));
    // 11 is prime, so the next usable length is 12. Likewise 1001 = 7 * 11 * 13 moves up to 1008 =
    // 2^4 * 3^2 * 7, and 209 = 11 * 19 to 210 = 2 * 3 * 5 * 7.
    EXPECT_EQ(12u, Convolve::fastLength(11));
    EXPECT_EQ(1008u, Convolve::fastLength(1001));
    EXPECT_EQ(210u, Convolve::fastLength(209));
    EXPECT_EQ(80u, Convolve::fastLength(79));
}

TEST(Convolve, BadInputIsRefusedAndLeavesTheResult)
{
    Convolve convolve;
    // The preset 7 acts as a marker: it must still be there after the exception.
    std::vector<double> result{7.0};
    EXPECT_THROW(convolve.fftconvolve(std::vector<double>{}, std::vector<double>{1.0}, result),
                 std::logic_error);
    EXPECT_EQ(std::vector<double>{7.0}, result);

    Table table_result{{7.0}};
    const Table ragged{{1.0, 2.0}, {3.0}};
    try {
        convolve.fftconvolve(ragged, Table{{1.0}}, table_result);
        ADD_FAILURE() << "a ragged signal was accepted";
    } catch (const std::logic_error& e) {
        // The message counts rows from zero, so the short second row is row 1.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Row 1 of the signal has 1 values"))
            << e.what();
    }
    EXPECT_THROW(convolve.fftconvolve(Table{{1.0}}, Table{}, table_result), std::logic_error);
    EXPECT_EQ((Table{{7.0}}), table_result);

    convolve.setMode(Convolve::LINEAR_VALID);
    // The kernel is narrower than the signal but one row taller, and a misfit in one direction is
    // enough for refusal.
    EXPECT_THROW(convolve.fftconvolve(randomTable(3, 3, 1), randomTable(4, 2, 1), table_result),
                 std::logic_error);
    EXPECT_THROW(convolve.setMode(static_cast<Convolve::Mode>(6)), std::logic_error);
    // The refused mode must not replace the one set before.
    EXPECT_EQ(Convolve::LINEAR_VALID, convolve.getMode());
}

TEST(FastFourierTransform, AgreesWithTheDirectSumAndInvertsItself)
{
    // Covers the trivial length, powers of two and primes, so the transform cannot depend on
    // lengths that factor well.
    for (size_t n : {1u, 2u, 7u, 16u, 101u}) {
        std::mt19937 engine(static_cast<unsigned>(n));
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        std::vector<std::complex<double>> data(n);
        for (auto& z : data)
            z = {uniform(engine), uniform(engine)};
        const auto spectrum = MathFunctions::FastFourierTransform(data, MathFunctions::ForwardFFT);
        ASSERT_EQ(n, spectrum.size());
        for (size_t k = 0; k < n; ++k) {
            std::complex<double> sum = 0.0;
            // The phase repeats after n, so j * k is reduced first and the angle stays below one
            // full turn, which limits rounding. For n = 7 and j = k = 6 it uses 36 % 7 = 1.
            for (size_t j = 0; j < n; ++j)
                sum += data[j] * std::polar(1.0, -2.0 * M_PI * double(j * k % n) / double(n));
            EXPECT_LE(std::abs(spectrum[k] - sum), 1e-12 * double(n)) << "n " << n << ", k " << k;
        }
        // The backward transform has to include the division by n, since the data are compared
        // without any scaling.
        const auto back = MathFunctions::FastFourierTransform(spectrum, MathFunctions::BackwardFFT);
        for (size_t j = 0; j < n; ++j)
            EXPECT_LE(std::abs(back[j] - data[j]), 1e-13) << "n " << n << ", j " << j;
    }
    const auto real_case = MathFunctions::FastFourierTransform(std::vector<double>{1.0, 2.0, 3.0},
                                                               MathFunctions::ForwardFFT);
    EXPECT_NEAR(6.0, real_case[0].real(), 1e-14);
    // By hand, 1 + 2 * (-1/2) + 3 * (-1/2) = -1.5, and the imaginary part is (-2 + 3) * sqrt(3) /
    // 2, which also fixes the sign of the forward exponent.
    EXPECT_NEAR(-1.5, real_case[1].real(), 1e-14);
    EXPECT_NEAR(std::sqrt(3.0) / 2.0, real_case[1].imag(), 1e-14);
    EXPECT_THROW(
        MathFunctions::FastFourierTransform(std::vector<double>{}, MathFunctions::ForwardFFT),
        std::logic_error);
}

TEST(Gaussian, IsTheNormalDensity)
{
    // GSL's density is centred on zero, so the mean 0.25 is subtracted first. The tolerance scales
    // with the peak height, because values far out in the tail are too close to zero for a
    // relative test.
    for (double sigma : {0.01, 1.0, 3.5})
        for (double x : {-7.0, -0.2, 0.0, 0.3, 2.0, 10.0})
            EXPECT_NEAR(gsl_ran_gaussian_pdf(x - 0.25, sigma),
                        MathFunctions::Gaussian(x, 0.25, sigma),
                        1e-14 * gsl_ran_gaussian_pdf(0.0, sigma))
                << "x " << x << ", sigma " << sigma;
    EXPECT_THROW(MathFunctions::Gaussian(0.0, 0.0, 0.0), std::logic_error);
    EXPECT_THROW(MathFunctions::Gaussian(0.0, 0.0, -1.0), std::logic_error);
    // NaN compares false with everything, so a plain test for sigma <= 0 would let it pass.
    EXPECT_THROW(MathFunctions::Gaussian(0.0, 0.0, std::nan("")), std::logic_error);
}
