/*
 * Checks linear interpolation in a table of complex values, the treatment of arguments at and
 * beyond its ends, and the tables and modes that the constructor refuses with std::logic_error.
 */
#include "DoubleToComplexInterpolatingFunction.h"

#include <gtest/gtest.h>

#include <complex>
#include <map>

TEST(DoubleToComplexInterpolatingFunction, InterpolatesLinearlyInsideTheTable)
{
    // Piecewise linear data is reproduced exactly between the points, on uneven spacing.
    std::map<double, std::complex<double>> table;
    // The imaginary part has its kink at 0.25, where both pieces give 0.75; that is why the limits
    // 0.3 here and 0.25 in the check below describe the same function.
    for (double x : {0.0, 0.1, 0.25, 1.0})
        table[x] = std::complex<double>(2.0 * x - 1.0, x < 0.3 ? 3.0 * x : 0.75 - 0.5 * (x - 0.25));
    DoubleToComplexInterpolatingFunction f(table, 0);
    EXPECT_EQ(0.0, f.getLowerLimit());
    EXPECT_EQ(1.0, f.getUpperLimit());
    for (double x : {0.0, 0.05, 0.1, 0.2, 0.25, 0.6, 1.0}) {
        const std::complex<double> want(2.0 * x - 1.0,
                                        x < 0.25 ? 3.0 * x : 0.75 - 0.5 * (x - 0.25));
        EXPECT_NEAR(want.real(), f.evaluate(x).real(), 1e-15) << x;
        EXPECT_NEAR(want.imag(), f.evaluate(x).imag(), 1e-15) << x;
    }
    // A rounding error beyond an end takes the end's value; a real excursion is refused.
    EXPECT_EQ(table[1.0], f.evaluate(1.0 + 1e-15));
    EXPECT_THROW(f.evaluate(1.01), std::logic_error);
    EXPECT_THROW(f.evaluate(-0.01), std::logic_error);
}

TEST(DoubleToComplexInterpolatingFunction, RefusesTablesItCannotUse)
{
    using Table = std::map<double, std::complex<double>>;
    EXPECT_THROW(DoubleToComplexInterpolatingFunction(Table{{0.0, 1.0}}), std::logic_error);
    // Two points make a usable table, so it is the second argument, 1, that is refused here; the
    // line above fails for having a single point.
    EXPECT_THROW(DoubleToComplexInterpolatingFunction(Table{{0.0, 1.0}, {1.0, 2.0}}, 1),
                 std::logic_error);
}
