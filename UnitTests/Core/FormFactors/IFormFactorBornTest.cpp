// The form factor interfaces: the defaults of volume, height and radius, the choice between the
// mid point and the large-bin approximation, and the large-bin amplitude against the bin average.
#include "FormFactorCylinder.h"
#include "IFormFactorBorn.h"

#include "FormFactorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

cvector_t realQ(double x, double y, double z)
{
    return cvector_t(complex_t(x), complex_t(y), complex_t(z));
}

//! A Born shape with only its amplitude: records where it is evaluated, and keeps the defaults
//! of volume, height and radius (volume 8).
class RecordingShape : public IFormFactorBorn {
public:
    RecordingShape() { setName("RecordingShape"); }
    RecordingShape* clone() const override { return new RecordingShape(); }
    complex_t evaluate_for_q(const cvector_t& q) const override
    {
        calls.push_back(q);
        return complex_t(8.0, 0.0) * std::exp(complex_t(0.0, 1.0) * q.x);
    }
    mutable std::vector<cvector_t> calls;
};

//! A shape with a chosen radius and height, for the decision between the two paths.
class SizedShape : public RecordingShape {
public:
    SizedShape(double radius, double height) : m_radius(radius), m_height(height) {}
    double getRadius() const override { return m_radius; }
    double getHeight() const override { return m_height; }
    double getVolume() const override { return 8.0; }

private:
    double m_radius, m_height;
};

//! A plain form factor that records the arguments of evaluate.
class RecordingFormFactor : public IFormFactor {
public:
    RecordingFormFactor* clone() const override { return new RecordingFormFactor(); }
    complex_t evaluate(const cvector_t& k_i, const Bin1DCVector& k_f_bin, double a, double b) const override
    {
        seen_k_i = k_i;
        seen_bin = k_f_bin;
        seen_a = a;
        seen_b = b;
        return complex_t(-27.0, 0.0);
    }
    mutable cvector_t seen_k_i;
    mutable Bin1DCVector seen_bin;
    mutable double seen_a = -1, seen_b = -1;
};

TEST(IFormFactor, DefaultsOfVolumeHeightAndRadius)
{
    RecordingFormFactor plain;
    EXPECT_DOUBLE_EQ(plain.getVolume(), 27.0); // the modulus
    EXPECT_EQ(plain.seen_k_i, cvector_t());
    EXPECT_EQ(plain.seen_bin.m_q_lower, cvector_t());
    EXPECT_EQ(plain.seen_bin.m_q_upper, cvector_t());
    EXPECT_EQ(plain.seen_a, 0.0);
    EXPECT_EQ(plain.seen_b, 0.0);
    EXPECT_DOUBLE_EQ(plain.getHeight(), 3.0); // the real cube root, not pow(V, 0)
    EXPECT_DOUBLE_EQ(plain.getRadius(), std::sqrt(27.0 / 3.0 / M_PI));
    EXPECT_EQ(plain.getNumberOfStochasticParameters(), 0);
    EXPECT_FALSE(plain.isDistributedFormFactor());
    std::vector<IFormFactor*> ffs;
    std::vector<double> weights;
    plain.createDistributedFormFactors(ffs, weights, 5);
    EXPECT_TRUE(ffs.empty() && weights.empty());

    RecordingShape born;
    EXPECT_DOUBLE_EQ(born.getVolume(), 8.0);
    ASSERT_EQ(born.calls.size(), 1u);
    EXPECT_EQ(born.calls[0], cvector_t());
    EXPECT_DOUBLE_EQ(born.getHeight(), 2.0);
    EXPECT_DOUBLE_EQ(born.getRadius(), std::sqrt(8.0 / 2.0 / M_PI));
    // a cylinder that kept the defaults would have its own radius: sqrt(V / (H pi))
    const FormFactorCylinder cylinder(3, 2);
    EXPECT_DOUBLE_EQ(std::sqrt(cylinder.getVolume() / (cylinder.getHeight() * M_PI)), 2.0);
}

TEST(IFormFactorBorn, ABinOfOnePointIsEvaluatedAtThatPoint)
{
    RecordingShape shape;
    const cvector_t k_i = realQ(10, 0, -0.1), k_f = realQ(9.5, 0.3, 0.4);
    const complex_t f = shape.evaluate(k_i, Bin1DCVector(k_f, k_f), -0.01, 0.04);
    ASSERT_EQ(shape.calls.size(), 1u);
    EXPECT_EQ(shape.calls[0], k_i - k_f);
    EXPECT_EQ(f, shape.evaluate_for_q(k_i - k_f));
}

TEST(IFormFactorBorn, ChoiceBetweenMidPointAndLargeBin)
{
    // radius 2, height 1: the limits are pi/4 in the plane and pi/2 along z
    const SizedShape shape(2.0, 1.0);
    const double radial = M_PI / 4, vertical = M_PI / 2;
    const cvector_t origin = realQ(0.3, 0.1, 0.2);
    auto bin = [&](double dx, double dy, double dz) {
        return Bin1DCVector(origin, origin + realQ(dx, dy, dz));
    };
    EXPECT_FALSE(shape.useLargeBinApproximation(bin(0, 0, 0)));
    EXPECT_FALSE(shape.useLargeBinApproximation(bin(100, 100, 0))); // no vertical extent
    EXPECT_FALSE(shape.useLargeBinApproximation(bin(0, 0, 100)));   // no extent in the plane
    EXPECT_FALSE(shape.useLargeBinApproximation(bin(radial, 0, 1e-6))); // equal: strict
    EXPECT_TRUE(shape.useLargeBinApproximation(bin(radial * (1 + 1e-12), 0, 1e-6)));
    EXPECT_TRUE(shape.useLargeBinApproximation(bin(0.6 * radial, 0.8 * radial * 1.001, 1e-6)));
    // the radial test fails, the vertical one decides
    EXPECT_FALSE(shape.useLargeBinApproximation(bin(1e-6, 0, vertical)));
    EXPECT_TRUE(shape.useLargeBinApproximation(bin(1e-6, 0, vertical * 1.001)));
    // complex components enter through their moduli (dqr is the root of |dqx^2 + dqy^2|)
    const Bin1DCVector complex_bin(cvector_t(), cvector_t(complex_t(0, 1.001 * radial), 0, complex_t(0, 1e-3)));
    EXPECT_TRUE(shape.useLargeBinApproximation(complex_bin));
    // both paths through evaluate: a large bin does not call the amplitude at all
    const cvector_t k_i = realQ(5, 0, 0);
    const Bin1DCVector k_f_big(k_i - origin, k_i - origin - realQ(1.001 * radial, 0, 1e-3));
    shape.calls.clear();
    const complex_t big = shape.evaluate(k_i, k_f_big, 0, 0);
    EXPECT_TRUE(shape.calls.empty());
    EXPECT_TRUE(std::isfinite(big.real()) && std::isfinite(big.imag()));
    const Bin1DCVector k_f_small(k_i - origin, k_i - origin - realQ(0.999 * radial, 0, 1e-3));
    shape.evaluate(k_i, k_f_small, 0, 0);
    ASSERT_EQ(shape.calls.size(), 1u);
    const cvector_t mid = origin + realQ(0.999 * radial / 2, 0, 0.5e-3);
    EXPECT_NEAR(std::abs(shape.calls[0].x - mid.x), 0.0, 1e-14);
    EXPECT_NEAR(std::abs(shape.calls[0].y - mid.y), 0.0, 1e-14);
    EXPECT_NEAR(std::abs(shape.calls[0].z - mid.z), 0.0, 1e-14);
}

// For a cylinder the amplitude factorises into the disc and the z factor, so the mean of |F|^2
// over a bin spanning [qr0, qr1] x [qz0, qz1] is V^2 <disc^2> <sinc^2>: exactly what the
// large-bin amplitude squares to. Compared here with a brute-force average.
TEST(IFormFactorBorn, LargeBinAmplitudeSquaresToTheBinAverageOfACylinder)
{
    const double H = 200, R = 300;
    const FormFactorCylinder cylinder(H, R);
    struct Range {
        double qr0, qr1, qz0, qz1;
    };
    const Range ranges[] = {{0.0, 0.03, 0.0, 0.05}, {0.011, 0.05, -0.02, 0.04}, {0.2, 0.26, 0.5, 0.6},
                            {1.5, 2.0, 0.01, 0.3}, {0.001, 0.009, 0.0003, 0.1}};
    for (const Range& r : ranges) {
        const Bin1DCVector q_bin(realQ(r.qr0, 0, r.qz0), realQ(r.qr1, 0, r.qz1));
        ASSERT_TRUE(cylinder.useLargeBinApproximation(q_bin));
        const complex_t z = cylinder.bigZPart(q_bin);
        const double radial = cylinder.bigRadialPart(q_bin);
        // brute force: midpoint sums over fine grids
        const int n = 50000;
        double disc2 = 0, sinc2 = 0;
        for (int i = 0; i < n; ++i) {
            const double qr = r.qr0 + (i + 0.5) / n * (r.qr1 - r.qr0);
            const double qz = r.qz0 + (i + 0.5) / n * (r.qz1 - r.qz0);
            const double d = FormFactorMath::DiscFactor(qr * qr * R * R);
            const double s = FormFactorMath::Sinc(0.5 * qz * H);
            disc2 += d * d / n;
            sinc2 += s * s / n;
        }
        EXPECT_NEAR(radial * radial, disc2, 1e-6 * disc2 + 1e-12) << r.qr0 << " " << r.qr1;
        EXPECT_NEAR(std::norm(z), sinc2, 1e-6 * sinc2 + 1e-12) << r.qz0 << " " << r.qz1;
        // the phase is that of the bin's mid point, exp(i q_z H / 2)
        EXPECT_NEAR(std::arg(z), std::arg(std::exp(complex_t(0, 0.25 * (r.qz0 + r.qz1) * H))), 1e-12);
        // and evaluate returns volume x z x radial for such a bin of scattering vectors
        const cvector_t k_i = realQ(10, 0, 0);
        const Bin1DCVector k_f_bin(k_i - q_bin.m_q_lower, k_i - q_bin.m_q_upper);
        const complex_t f = cylinder.evaluate(k_i, k_f_bin, 0, 0);
        EXPECT_LT(std::abs(f - cylinder.getVolume() * z * radial), 1e-9 * cylinder.getVolume());
    }
}

TEST(IFormFactorBorn, LargeBinPartsAtNarrowRangesAreTheMidPointValues)
{
    // ranges too short for a difference of integrals fall back on the mid point, continuously
    const FormFactorCylinder cylinder(200, 300);
    const double qz = 0.3, qr = 0.05;
    const Bin1DCVector narrow(realQ(qr, 0, qz), realQ(qr + 1e-7, 0, qz + 1e-7));
    const double s = FormFactorMath::Sinc(0.5 * 200 * qz);
    EXPECT_NEAR(std::abs(cylinder.bigZPart(narrow)), std::abs(s), 1e-6);
    EXPECT_NEAR(cylinder.bigRadialPart(narrow), std::abs(FormFactorMath::DiscFactor(qr * qr * 9e4)), 1e-6);
    // just above the fall-back range the mean is close to the mid-point value
    const Bin1DCVector wider(realQ(qr, 0, qz), realQ(qr + 1.01e-1 / 300, 0, qz + 1.01e-1 / 100));
    EXPECT_NEAR(std::abs(cylinder.bigZPart(wider)), std::abs(FormFactorMath::Sinc(0.5 * 200 * (qz + 0.505e-3))),
                2e-3);
    // a bin whose corners lie on either side of the axis spans the radial range from 0
    const Bin1DCVector across(realQ(-0.01, -0.01, 0.1), realQ(0.01, 0.012, 0.2));
    EXPECT_GT(cylinder.bigRadialPart(across), 0.1);
    EXPECT_LE(cylinder.bigRadialPart(across), 1.0);
}

} // namespace
