// The form-factor test's map against the cylinder's closed form: |F(q)|^2 at q = k_i - k_f for
// every exit direction of its grid.
#include "TestFormFactor.h"

#include "IAxis.h"

#include <gtest/gtest.h>

#include <cmath>

// F(q) = 2 pi R^2 H J1(q_r R) / (q_r R) sinc(q_z H / 2) exp(i q_z H / 2) for the cylinder of
// radius R and height H standing on z = 0; the wave of 1 nm comes in 0.2 degree below the
// surface and leaves at (phi_f, alpha_f) in degrees from the axes "detector y-axis" and
// "detector z-axis".
TEST(TestFormFactor, MapIsTheCylinderFormFactorOverTheExitDirections)
{
    TestFormFactor test;
    test.execute();
    const OutputData<double>& map = *test.getData();
    const IAxis* y_axis = map.getAxis("detector y-axis");
    const IAxis* z_axis = map.getAxis("detector z-axis");
    ASSERT_TRUE(y_axis && z_axis);
    ASSERT_EQ(200u, y_axis->getSize());
    ASSERT_EQ(200u, z_axis->getSize());
    EXPECT_EQ(-4.0, (*y_axis)[0]);
    EXPECT_EQ(4.0, (*y_axis)[199]);
    EXPECT_EQ(0.0, (*z_axis)[0]);
    EXPECT_EQ(4.0, (*z_axis)[199]);

    const double R = 50.0, H = 50.0, k = 2.0 * M_PI, deg = M_PI / 180.0;
    const double volume = M_PI * R * R * H;
    const double ai = 0.2 * deg;
    double largest = 0.0;
    for (size_t i = 0; i < map.getAllocatedSize(); ++i) {
        const double phi = (*y_axis)[map.getIndexOfAxis("detector y-axis", i)] * deg;
        const double alpha = (*z_axis)[map.getIndexOfAxis("detector z-axis", i)] * deg;
        const double qx = k * (std::cos(ai) - std::cos(alpha) * std::cos(phi));
        const double qy = -k * std::cos(alpha) * std::sin(phi);
        const double qz = -k * (std::sin(ai) + std::sin(alpha));
        const double x = std::hypot(qx, qy) * R;
        const double radial = x == 0.0 ? 0.5 : std::cyl_bessel_j(1.0, x) / x;
        const double vertical = std::sin(qz * H / 2) / (qz * H / 2);
        const double expected = std::pow(2.0 * volume * radial * vertical, 2);
        ASSERT_GE(map[i], 0.0) << i;
        EXPECT_NEAR(expected, map[i], 1e-9 * expected + 1e-12 * volume * volume)
            << "phi_f " << phi / deg << ", alpha_f " << alpha / deg;
        largest = std::max(largest, map[i]);
    }
    // Largest in the specular direction's neighbourhood, below the volume's square.
    EXPECT_LT(largest, volume * volume);
    EXPECT_GT(largest, 0.5 * volume * volume);
}
