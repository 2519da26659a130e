// Beam, detector and detector resolution.
#include "Beam.h"
#include "Detector.h"
#include "Instrument.h"
#include "ResolutionFunction2DSimple.h"

#include "Exceptions.h"
#include "NDetector2d.h"
#include "ParameterPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

TEST(BeamTest, WaveVectorPointsDownForNegativeAlpha)
{
    Beam beam;
    // The wavelength comes first, then the two angles in radians. The wave number is 2 pi / 0.1,
    // about 62.8, so an inclination of -0.2 degrees gives k.z of roughly -62.8 * 0.00349 = -0.22.
    beam.setParameters(0.1, -0.2 * M_PI / 180.0, 0.0);
    const kvector_t k = beam.getCentralK();
    EXPECT_NEAR(std::sqrt(k.mag2()), 2.0 * M_PI / 0.1, 1e-12);
    EXPECT_LT(k.z, 0.0);
    EXPECT_EQ(k.y, 0.0);
    EXPECT_EQ(beam.getIntensity(), 1.0);
}

TEST(BeamTest, BadValuesAreRefusedAndLeaveTheBeam)
{
    Beam beam;
    EXPECT_THROW(beam.checkParameters(), Exceptions::RuntimeErrorException); // no wavelength yet
    beam.setParameters(0.1, -0.01, 0.0);
    // Infinity passes a plain "greater than zero" test and NaN passes a plain "reject if not
    // positive" one, so the setter has to test for finite values as well as for the sign.
    for (double lambda : {0.0, -0.1, double(NAN), double(INFINITY)})
        EXPECT_THROW(beam.setParameters(lambda, -0.01, 0.0), Exceptions::RuntimeErrorException);
    EXPECT_THROW(beam.setParameters(0.1, NAN, 0.0), Exceptions::RuntimeErrorException);
    EXPECT_THROW(beam.setIntensity(-1.0), Exceptions::RuntimeErrorException);
    // The refused calls must leave the earlier wavelength in place, which means validation comes
    // before anything is stored.
    EXPECT_EQ(beam.getWavelength(), 0.1);
    EXPECT_NO_THROW(beam.checkParameters());
    // A wavelength written through the parameter tree is checked before a run.
    beam.getParameterPool()->setParameterValue("wavelength", -1.0);
    EXPECT_THROW(beam.checkParameters(), Exceptions::RuntimeErrorException);
}

TEST(DetectorTest, AxesAndErrors)
{
    Detector detector;
    EXPECT_THROW(detector.checkAxes(), Exceptions::RuntimeErrorException);
    detector.setDetectorParameters(3, 0.0, 0.02, 5, 0.0, 0.04, true);
    EXPECT_EQ(detector.getAxis(0).getName(), NDetector2d::PHI_AXIS_NAME);
    EXPECT_EQ(detector.getAxis(1).getName(), NDetector2d::ALPHA_AXIS_NAME);
    // With the last argument true, the points include both ends of the range: 5 points from 0 to
    // 0.04 are 0.04 / 4 = 0.01 apart.
    EXPECT_EQ(detector.getAxisValues(1), (std::vector<double>{0.0, 0.01, 0.02, 0.03, 0.04}));
    EXPECT_THROW(detector.setDetectorParameters(0, 0.0, 0.02, 5, 0.0, 0.04), Exceptions::RuntimeErrorException);
    EXPECT_THROW(detector.setDetectorParameters(3, 0.0, 0.02, 0, 0.0, 0.04), Exceptions::RuntimeErrorException);
    EXPECT_THROW(detector.setDetectorParameters(3, NAN, 0.02, 5, 0.0, 0.04), Exceptions::RuntimeErrorException);
    // cells beyond any memory: refused up front, with the size named (no allocation is tried)
    for (size_t n : {size_t(1) << 20, size_t(1) << 40}) {
        // Caught by hand instead of with EXPECT_THROW because the message text is examined too.
        try {
            detector.setDetectorParameters(n, 0.0, 0.02, n, 0.0, 0.04);
            ADD_FAILURE() << n << " x " << n << " cells accepted";
        } catch (const Exceptions::RuntimeErrorException& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(n) + " x " + std::to_string(n) + " cells"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(detector.getAxis(0).getSize(), 3u); // unchanged by the failures
    EXPECT_THROW(detector.getAxis(2), Exceptions::OutOfBoundsException);

    OutputData<double> one_axis;
    // A detector map needs two axes, so one with a single axis is refused.
    one_axis.addAxis("x", 4, 0.0, 1.0);
    EXPECT_THROW(detector.setDetectorAxes(one_axis), Exceptions::RuntimeErrorException);
}

TEST(DetectorTest, CopiesOwnTheirResolutionFunction)
{
    Detector a;
    a.setDetectorParameters(2, 0.0, 1.0, 2, 0.0, 1.0);
    // Nothing here deletes the raw pointer; the detector takes ownership of it.
    a.setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.1, 0.2));
    Detector b(a);
    // Dropping the function from a must not touch b, which would fail below if the copy merely
    // shared the pointer.
    a.setDetectorResolutionFunction(nullptr);
    // ASSERT stops the test here on null, since the next check dereferences the pointer.
    ASSERT_TRUE(b.getDetectorResolutionFunction());
    // At the centre each direction contributes one half whatever its width, hence 0.5 * 0.5 =
    // 0.25.
    EXPECT_NEAR(b.getDetectorResolutionFunction()->evaluateCDF(0.0, 0.0), 0.25, 1e-15);
}

TEST(InstrumentTest, ParameterTreeHoldsBeamIntensity)
{
    Instrument instrument;
    instrument.getBeam().setIntensity(5.0);
    instrument.getDetector().setDetectorResolutionFunction(new ResolutionFunction2DSimple(0.1, 0.2));
    // The caller owns the returned pool. It is declared after the instrument and so destroyed
    // before it.
    std::unique_ptr<ParameterPool> pool(instrument.createParameterTree());
    EXPECT_EQ(pool->getParameter("/Instrument/Beam/intensity").getValue(), 5.0);
    // The return value is the number of parameters matched. The write goes through to the live
    // beam, as the next check shows, so the pool refers to the instrument's values and does not
    // copy them.
    EXPECT_EQ(pool->setMatchedParametersValue("*Beam/intensity", 7.0), 1);
    EXPECT_EQ(instrument.getBeam().getIntensity(), 7.0);
    EXPECT_EQ(pool->getMatchedNames("*sigma_x").size(), 1u);
}

namespace {
// Each point is computed as index times step, so rounding errors do not build up along the axis;
// grid(4, 1.0) gives 0, 1, 2, 3.
std::vector<double> grid(size_t n, double step)
{
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<double>(i) * step;
    return v;
}
} // namespace

TEST(ResolutionFunctionTest, SpreadsAPointLikeAGaussian)
{
    const std::vector<double> x = grid(61, 1e-4), y = grid(41, 2e-4);
    std::vector<double> map(x.size() * y.size(), 0.0);
    // The map is stored with y running fastest: cell (i, j) is at i * y.size() + j. The source at
    // (30, 20) is index 30 * 41 + 20 = 1250, the exact middle of both axes.
    map[30 * y.size() + 20] = 1.0;
    ResolutionFunction2DSimple resolution(5e-4, 8e-4);
    resolution.applyTo(map, x, y);
    const double total = std::accumulate(map.begin(), map.end(), 0.0);
    EXPECT_NEAR(total, 1.0, 1e-6); // five widths from the borders: almost nothing is lost
    double var_x = 0.0, var_y = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
        for (size_t j = 0; j < y.size(); ++j) {
            var_x += map[i * y.size() + j] * (x[i] - x[30]) * (x[i] - x[30]);
            var_y += map[i * y.size() + j] * (y[j] - y[20]) * (y[j] - y[20]);
        }
    // Binning adds a twelfth of the squared cell width to the variance.
    EXPECT_NEAR(var_x, 5e-4 * 5e-4 + 1e-8 / 12.0, 1e-9);
    // The binning term here is 4e-8 / 12, about 3.3e-9, which exceeds the tolerance, so this check
    // would fail without it.
    EXPECT_NEAR(var_y, 8e-4 * 8e-4 + 4e-8 / 12.0, 1e-9);
    // Symmetric about the source.
    EXPECT_NEAR(map[27 * y.size() + 20], map[33 * y.size() + 20], 1e-15);
}

TEST(ResolutionFunctionTest, SeparablePassesEqualTheGeneralSpreading)
{
    // The x spacing is deliberately uneven (1, 1.5, 0.5 and 2 times 1e-3), so an implementation
    // that assumed equal cells would show up.
    const std::vector<double> x = {0.0, 1e-3, 2.5e-3, 3e-3, 5e-3}, y = {0.0, 2e-3, 4e-3, 6e-3};
    std::vector<double> map(x.size() * y.size());
    // The values cycle through 1, 3, 5, 2, 4, so neighbouring cells differ and a mix-up of indices
    // cannot cancel out.
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = 1.0 + static_cast<double>((i * 7) % 5);
    std::vector<double> fast = map, general = map;
    ResolutionFunction2DSimple resolution(1e-3, 1.5e-3);
    resolution.applyTo(fast, x, y);
    // The qualified name bypasses virtual dispatch and runs the base class algorithm on the same
    // object, which serves as the reference for the override called above.
    resolution.IResolutionFunction2D::applyTo(general, x, y);
    for (size_t i = 0; i < map.size(); ++i)
        EXPECT_NEAR(fast[i], general[i], 1e-12) << i;
    // Intensity leaks out at the borders, never in.
    EXPECT_LT(std::accumulate(fast.begin(), fast.end(), 0.0), std::accumulate(map.begin(), map.end(), 0.0));
}

TEST(ResolutionFunctionTest, ZeroWidthAndZeroMap)
{
    const std::vector<double> x = grid(4, 1.0), y = grid(3, 1.0);
    std::vector<double> map = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<double> original = map;
    // Zero widths must return the map exactly, without a division by zero; hence the comparison
    // without tolerance.
    ResolutionFunction2DSimple(0.0, 0.0).applyTo(map, x, y);
    EXPECT_EQ(map, original);
    std::vector<double> zero(12, 0.0);
    ResolutionFunction2DSimple(0.3, 0.3).applyTo(zero, x, y);
    EXPECT_EQ(zero, std::vector<double>(12, 0.0));
    EXPECT_THROW(ResolutionFunction2DSimple(-1.0, 0.1), Exceptions::LogicErrorException);
    // The grid has 4 * 3 = 12 cells, so a map of 5 values does not fit it.
    std::vector<double> wrong(5, 0.0);
    EXPECT_THROW(ResolutionFunction2DSimple(0.1, 0.1).applyTo(wrong, x, y), Exceptions::LogicErrorException);
}

// A detector axis may run from a larger to a smaller angle (setDetectorParameters with
// phi_min > phi_max, or a descending scan taken as the detector's map): the cells are the same,
// so the spread map is the mirror image of the ascending one and no value turns negative.
TEST(ResolutionFunctionTest, DescendingAxesSpreadLikeAscendingOnes)
{
    const std::vector<double> up = grid(9, 1e-3), y = grid(7, 1e-3);
    const std::vector<double> down(up.rbegin(), up.rend());
    std::vector<double> map(up.size() * y.size(), 0.0);
    map[3 * y.size() + 2] = 1.0;
    std::vector<double> mirrored(map.size(), 0.0);
    // Reversing 9 points moves index 3 to 8 - 3 = 5, and down[5] is again 3e-3: the source keeps
    // its angle and only its storage position changes.
    mirrored[(up.size() - 1 - 3) * y.size() + 2] = 1.0;
    const ResolutionFunction2DSimple resolution(1e-3, 1e-3);
    std::vector<double> ascending = map;
    resolution.applyTo(ascending, up, y);
    // applyTo works in place, so each variant gets its own copy of the source map.
    std::vector<double> fast = mirrored, general = mirrored;
    resolution.applyTo(fast, down, y);
    resolution.IResolutionFunction2D::applyTo(general, down, y);
    for (size_t i = 0; i < up.size(); ++i)
        for (size_t j = 0; j < y.size(); ++j) {
            const double expected = ascending[i * y.size() + j];
            // Only the x index is mirrored, because y ascends in both cases.
            const size_t k = (up.size() - 1 - i) * y.size() + j;
            EXPECT_NEAR(fast[k], expected, 1e-15) << i << " " << j;
            EXPECT_NEAR(general[k], expected, 1e-15) << i << " " << j;
        }
    // The source is at least two widths from the ends of both axes, so most of the intensity stays
    // on the map. This also rules out agreement between maps that are all zero or negative.
    EXPECT_GT(std::accumulate(fast.begin(), fast.end(), 0.0), 0.9);
}
