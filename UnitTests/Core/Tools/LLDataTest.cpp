/*
 * Checks a multi-dimensional array: its allocation, deep copying, element-wise arithmetic and
 * refusal of bad or mismatched shapes. Arrays are mostly filled with one value, so the total sum
 * tells whether the contents changed. Division has its own parameterised test, because divisors
 * near zero follow a special rule.
 */
#include "LLData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

TEST(LLData, RankZeroHoldsOneValue)
{
    // Rank zero has no extents to read, so a null pointer is accepted, and the empty product of
    // extents gives one element. The value then runs 3 * 2 + 4 = 10.
    LLData<double> a(0, nullptr), b(0, nullptr);
    EXPECT_EQ(1u, a.getTotalSize());
    a.setAll(3.0);
    a.scaleAll(2.0);
    b.setAll(4.0);
    a += b;
    EXPECT_EQ(10.0, a[0]);
    EXPECT_TRUE(a.hasSameDimensions(b));
}

TEST(LLData, AllocationChecksEveryExtentAndKeepsTheStoreOnFailure)
{
    const int good[] = {3, 4};
    LLData<double> data(2, good);
    EXPECT_EQ(12u, data.getTotalSize());
    EXPECT_EQ(0.0, data[11]);
    data.setAll(1.5);

    // Only the second extent is bad, so a check of the first one alone would miss it.
    const int bad[] = {3, 0};
    try {
        data.allocate(2, bad);
        FAIL() << "no exception";
    } catch (const Exceptions::OutOfBoundsException& e) {
        EXPECT_STREQ("Dimension must be bigger than zero.", e.what());
    }
    // still usable and unchanged
    EXPECT_EQ(12u, data.getTotalSize());
    EXPECT_EQ(1.5, data.getTotalSum() / 12);

    const int negative[] = {-1};
    EXPECT_THROW(LLData<double>(1, negative), Exceptions::OutOfBoundsException);
    // Each extent is a valid int, but the product is 2^90, which wraps to 0 in 64 bits. It has to
    // be refused instead of giving a tiny store.
    const int huge[] = {1 << 30, 1 << 30, 1 << 30};
    EXPECT_THROW(LLData<double>(3, huge), Exceptions::OutOfBoundsException);

    LLData<std::complex<double>> c(2, good);
    EXPECT_EQ(std::complex<double>(0, 0), c[5]);
}

TEST(LLData, CopiesAreDeep)
{
    const int dims[] = {2, 2};
    LLData<double> a(2, dims);
    a.setAll(1.0);
    LLData<double> b(a);
    LLData<double> c(0, nullptr);
    // Assignment goes from rank 0 to rank 2, so the target has to take over the shape as well as
    // the values.
    c = a;
    a.setAll(5.0);
    EXPECT_EQ(4.0, b.getTotalSum());
    EXPECT_EQ(4.0, c.getTotalSum());
    EXPECT_EQ(2u, c.getRank());
    // Self-assignment must not release the store before reading from it.
    c = c;
    EXPECT_EQ(4.0, c.getTotalSum());
}

TEST(LLData, ShapeMismatchThrowsAndChangesNothing)
{
    const int d34[] = {3, 4}, d43[] = {4, 3};
    // Both shapes hold 12 elements, so comparing total sizes would not reveal the mismatch.
    LLData<double> a(2, d34), b(2, d43);
    a.setAll(1.0);
    b.setAll(2.0);
    const struct {
        const char* text;
        // Lambdas without captures convert to plain function pointers, which lets one loop run all
        // four operators.
        void (*op)(LLData<double>&, const LLData<double>&);
    } cases[] = {
        {"Operation += on LLData requires both operands to have the same dimensions",
         [](LLData<double>& x, const LLData<double>& y) { x += y; }},
        {"Operation -= on LLData requires both operands to have the same dimensions",
         [](LLData<double>& x, const LLData<double>& y) { x -= y; }},
        {"Operation *= on LLData requires both operands to have the same dimensions",
         [](LLData<double>& x, const LLData<double>& y) { x *= y; }},
        {"Operation /= on LLData requires both operands to have the same dimensions",
         [](LLData<double>& x, const LLData<double>& y) { x /= y; }},
    };
    for (const auto& c : cases) {
        try {
            c.op(a, b);
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const Exceptions::RuntimeErrorException& e) {
            EXPECT_STREQ(c.text, e.what());
        }
    }
    EXPECT_EQ(12.0, a.getTotalSum());
}

struct DivisionCase {
    double a, b, expected;
};
std::ostream& operator<<(std::ostream& os, const DivisionCase& c)
{
    return os << c.a << " / " << c.b;
}

class LLDataDivision : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(LLDataDivision, GuardedNearZero)
{
    const DivisionCase c = GetParam();
    LLData<double> x(0, nullptr), y(0, nullptr);
    x[0] = c.a;
    y[0] = c.b;
    x /= y;
    EXPECT_EQ(c.expected, x[0]) << c.a << " / " << c.b;
}

// A zero divisor is replaced by the double epsilon 2^-52, so 1 / 0 gives 2^52 with the sign of the
// numerator. If the numerator is tiny too, the result is 0, yet 1e-17 / 1 stays untouched.
INSTANTIATE_TEST_SUITE_P(Cases, LLDataDivision,
                         ::testing::Values(DivisionCase{1, 2, 0.5},
                                           DivisionCase{1, 0, std::ldexp(1.0, 52)},
                                           DivisionCase{-1, 0, -std::ldexp(1.0, 52)},
                                           DivisionCase{1e-17, 0, 0.0},
                                           DivisionCase{1e-17, 1, 1e-17},
                                           DivisionCase{0, 0, 0.0}));

TEST(LLData, SumAndElementWise)
{
    const int dims[] = {4};
    LLData<double> a(1, dims), b(1, dims);
    for (int i = 0; i < 4; ++i) {
        a[i] = i + 1;
        b[i] = 2;
    }
    EXPECT_EQ(10.0, a.getTotalSum());
    a *= b;
    // The products 2, 4, 6 and 8 sum to 20, and taking 2 from each of the four leaves 12.
    EXPECT_EQ(20.0, a.getTotalSum());
    a -= b;
    EXPECT_EQ(12.0, a.getTotalSum());
}
