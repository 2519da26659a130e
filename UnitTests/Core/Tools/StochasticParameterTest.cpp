// Stochastic parameters: the uniform gate, the Gaussian, and sampled distributions with their
// refused cases (fewer than 2 samples, weights that add up to 0).
#include "StochasticDoubleGate.h"
#include "StochasticGaussian.h"
#include "StochasticSampledParameter.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(StochasticDoubleGateTest, AverageDensityWidthAndDraws)
{
    StochasticDoubleGate gate(0, 2);
    EXPECT_EQ(gate.getAverage(), 1.0);
    // A new gate stands at its average, (0 + 2) / 2 = 1, before anything is drawn.
    EXPECT_EQ(gate.getCurrent(), 1.0);
    EXPECT_EQ(gate.getFWHM(), 2.0);
    // The density is 1 / (2 - 0) = 0.5, and the same value is expected for 5, which lies outside
    // the gate.
    EXPECT_EQ(gate.probabilityDensity(5), 0.5);
    double drawn = gate.getRandom();
    EXPECT_EQ(drawn, gate.getCurrent());
    EXPECT_GE(drawn, 0.0);
    EXPECT_LE(drawn, 2.0);
    gate.setToAverage();
    EXPECT_EQ(gate.getCurrent(), 1.0);
    gate.setToRandom();
    // The gate has just been moved to a random value, so the clone shows that limits are copied
    // but the current value is not. The caller owns the clone.
    StochasticDoubleGate* copy = gate.clone();
    EXPECT_EQ(copy->getCurrent(), 1.0) << "a clone starts at the average";
    delete copy;
    EXPECT_THROW(StochasticDoubleGate(1, 1), Exceptions::LogicErrorException);
}

TEST(StochasticParameterTest, FixedValue)
{
    // The smallest concrete parameter: it overrides just what a test object needs, so current
    // value, average and the width of 0 come from the base class.
    struct Fixed : public StochasticParameter<double> {
        Fixed() : StochasticParameter<double>(4.5) {}
        Fixed* clone() const override { return new Fixed(); }
        void setToRandom() override {}
        double probabilityDensity(double) const override { return 1; }
    } fixed;
    EXPECT_EQ(fixed.getCurrent(), 4.5);
    EXPECT_EQ(fixed.getAverage(), 4.5);
    EXPECT_EQ(fixed.getFWHM(), 0.0);
}

TEST(StochasticSampledParameterTest, GaussianSamplesSpanWidthsOfStandardDeviation)
{
    StochasticDoubleGaussian gauss(5, 1);
    // The full width at half maximum is 2 * sqrt(2 * ln 2) times the standard deviation, here 1.
    EXPECT_NEAR(gauss.getFWHM(), 2.3548200450309493, 1e-12);
    // The last argument counts standard deviations to each side: 5 - 2 * 1 = 3 up to 5 + 2 * 1 =
    // 7. Both ends are samples, so the 100 values are 4 / 99 apart.
    StochasticSampledParameter sampled(gauss, 100, 2);
    EXPECT_EQ(sampled.getNbins(), 100u);
    EXPECT_DOUBLE_EQ(sampled.getBinValue(0), 3.0);
    EXPECT_DOUBLE_EQ(sampled.getBinValue(99), 7.0);
    double total = 0;
    for (size_t i = 0; i < sampled.getNbins(); ++i)
        total += sampled.getNormalizedProbability(i);
    EXPECT_NEAR(total, 1.0, 1e-14);
    // Sample 50 lies at about 5.02, next to the mean, and sample 0 two standard deviations below
    // it.
    EXPECT_GT(sampled.getNormalizedProbability(50), sampled.getNormalizedProbability(0));
    EXPECT_THROW(sampled.getNormalizedProbability(100), Exceptions::OutOfBoundsException);

    // The gate has the same density everywhere, so three samples share the total weight of 1
    // equally.
    StochasticDoubleGate gate(0.0, 240 * M_PI / 180);
    StochasticSampledParameter three(gate, 3, 0.0, 240 * M_PI / 180);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(three.getNormalizedProbability(i), 1.0 / 3);
}

TEST(StochasticSampledParameterTest, RefusesDegenerateSamplings)
{
    StochasticDoubleGaussian gauss(5, 1);
    EXPECT_THROW(StochasticSampledParameter(gauss, 1, 2), Exceptions::LogicErrorException);
    EXPECT_THROW(StochasticSampledParameter(gauss, 0, 2), Exceptions::LogicErrorException);
    // Far in the tails every density underflows to 0: the weights cannot be normalised.
    EXPECT_THROW(StochasticSampledParameter(gauss, 5, 1e4, 2e4), Exceptions::LogicErrorException);
    EXPECT_THROW(StochasticDoubleGaussian(1, 0), Exceptions::LogicErrorException);
    // NaN compares false with every number, so a plain range check would let it through.
    EXPECT_THROW(StochasticDoubleGaussian(std::nan(""), 1), Exceptions::LogicErrorException);
}
