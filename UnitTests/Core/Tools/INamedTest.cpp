/*
 * Checks that a name is empty by default and can be set or passed on construction, and that header
 * constants keep exact values.
 */
#include "INamed.h"
#include "NDetector2d.h"
#include "Numeric.h"

#include <gtest/gtest.h>

TEST(INamed, NameIsEmptyUntilSet)
{
    INamed named;
    EXPECT_EQ("", named.getName());
    named.setName("x");
    EXPECT_EQ("x", named.getName());
    EXPECT_EQ("SampleBuilder", INamed("SampleBuilder").getName());
}

TEST(HeaderConstants, Values)
{
    EXPECT_EQ(2.220446049250313e-16, Numeric::double_epsilon);
    EXPECT_EQ("phi_f", NDetector2d::PHI_AXIS_NAME);
    EXPECT_EQ("alpha_f", NDetector2d::ALPHA_AXIS_NAME);
}
