// TMath functions the program and the layer use.
#include "TMath.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TMathTest, GausIsUnnormalisedByDefault)
{
    // The value at the mean is 1 whatever the width, since nothing is divided by the area.
    EXPECT_DOUBLE_EQ(TMath::Gaus(50, 50, 1), 1.0);
    // One unit is half a sigma here: 0.5 * 0.5 / 2 = 0.125.
    EXPECT_NEAR(TMath::Gaus(51, 50, 2), std::exp(-0.125), 1e-15);
    EXPECT_NEAR(TMath::Gaus(0, 0, 2, kTRUE), 1 / (2 * std::sqrt(2 * M_PI)), 1e-15);
    EXPECT_DOUBLE_EQ(TMath::Gaus(100, 0, 1), 0.0) << "beyond 39 sigma";
}

TEST(TMathTest, BinarySearchGivesLastElementNotAbove)
{
    // The array must be in ascending order. A value below the first element gives -1, so check the
    // result before using it as an index.
    const double a[] = {0.0, 0.25, 0.5, 1.0};
    EXPECT_EQ(TMath::BinarySearch(4, a, -1.0), -1);
    EXPECT_EQ(TMath::BinarySearch(4, a, 0.0), 0);
    EXPECT_EQ(TMath::BinarySearch(4, a, 0.3), 1);
    EXPECT_EQ(TMath::BinarySearch(4, a, 0.5), 2);
    EXPECT_EQ(TMath::BinarySearch(4, a, 2.0), 3);
}

TEST(TMathTest, NintRoundsHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4.
    EXPECT_EQ(TMath::Nint(2.5), 2);
    EXPECT_EQ(TMath::Nint(3.5), 4);
    EXPECT_EQ(TMath::Nint(-2.5), -2);
    EXPECT_EQ(TMath::Nint(2.4999), 2);
    EXPECT_EQ(TMath::Nint(-2.6), -3);
}

TEST(TMathTest, ConstantsAndHelpers)
{
    EXPECT_DOUBLE_EQ(TMath::Pi(), M_PI);
    EXPECT_DOUBLE_EQ(TMath::DegToRad() * 180, M_PI);
    EXPECT_EQ(TMath::Max(2, 3), 3);
    EXPECT_DOUBLE_EQ(TMath::Min(2.0, -3.0), -3.0);
    const double v[] = {3, 1, 2};
    EXPECT_EQ(TMath::LocMax(3, v), 0);
    EXPECT_EQ(TMath::LocMin(3, v), 1);
    int idx[3];
    // Sort() leaves the values alone and fills idx with positions. Here kFALSE means ascending, so
    // 1, 2, 3 at positions 1, 2, 0 give idx = {1, 2, 0}.
    TMath::Sort(3, v, idx, kFALSE);
    EXPECT_EQ(idx[0], 1);
    EXPECT_EQ(idx[2], 0);
}
