// The assembly strategies against each other where they must agree.
#include "IInterferenceFunctionStrategy.h"
#include "InterferenceFunction1DParaCrystal.h"
#include "SafePointerVector.h"

#include <gtest/gtest.h>

#include <cmath>

// With one particle size the size-spacing correlation approximation is the decoupling
// approximation with the paracrystal's structure factor, on its peaks too: at q_par = 0 an
// undamped paracrystal has no finite sum, and both give the same capped value there instead of
// the bare |F|^2.
TEST(InterferenceFunctionStrategyTest, OneSizeSpacingCorrelationIsTheDecouplingOnPeaksToo)
{
    SafePointerVector<FormFactorInfo> infos;
    FormFactorInfo* info = new FormFactorInfo();
    info->m_abundance = 1.0;
    info->m_radius = 5.0;
    infos.push_back(info);
    SafePointerVector<IInterferenceFunction> ifs;
    ifs.push_back(new InterferenceFunction1DParaCrystal(20.0, 7.0));
    DecouplingApproximationStrategy da;
    SizeSpacingCorrelationApproximationStrategy ssca;
    da.init(infos, ifs);
    ssca.init(infos, ifs);
    const complex_t amplitude(3.0, -4.0);
    for (double qx : {0.0, 0.05, 0.3141592653589793}) {
        const cvector_t q(qx, 0.0, 0.0);
        const double expected = da.evaluate(&amplitude, q);
        EXPECT_TRUE(std::isfinite(expected)) << qx;
        EXPECT_NEAR(ssca.evaluate(&amplitude, q), expected, 1e-9 * expected) << qx;
    }
    EXPECT_GT(ssca.evaluate(&amplitude, cvector_t(0.0, 0.0, 0.0)), 1e10 * std::norm(amplitude));
}
