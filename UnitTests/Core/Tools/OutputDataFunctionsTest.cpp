/*
 * Checks Fourier transforms of maps together with their axes, and the masking and cutting of maps
 * by axis ranges. Random maps go through the transform and back, while a sampled Gaussian is
 * compared with its known transform, which fixes the scale and the frequency axes. The mask and
 * range tests fill each cell with its own index, so the surviving values show directly which cells
 * were kept. Bad input must throw, and several tests look for the axis name or the shapes in the
 * message.
 */
#include "OutputDataFunctions.h"
#include "AxisDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

// Returns an empty string if nothing is thrown, so a search for an axis name in it fails too.
std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

//! A map of the given extents over evenly spaced axes, filled with positive random values.
std::unique_ptr<OutputData<double>> randomMap(const std::vector<size_t>& sizes, unsigned seed)
{
    std::unique_ptr<OutputData<double>> map(new OutputData<double>());
    // Each axis gets its own range, so mixed-up axes are noticed: the first runs from -0.3 to 1.4,
    // the second from -0.6 to 2.1.
    for (size_t d = 0; d < sizes.size(); ++d)
        map->addAxis("axis" + std::to_string(d), sizes[d], -0.3 * double(d + 1),
                     0.7 * double(d + 2));
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(0.5, 1.5);
    for (size_t i = 0; i < map->getAllocatedSize(); ++i)
        (*map)[i] = uniform(engine);
    return map;
}

// Divides by the expected value, which must not be zero; the random maps start at 0.5. Both maps
// need the same number of cells.
double worstRelativeDifference(const OutputData<double>& want, const OutputData<double>& got)
{
    double worst = 0.0;
    for (size_t i = 0; i < want.getAllocatedSize(); ++i)
        worst = std::max(worst, std::fabs(got[i] - want[i]) / std::fabs(want[i]));
    return worst;
}

} // namespace

TEST(FourierTransformOfMaps, InverseGivesTheMapBack)
{
    // One spectrum for all shapes: each transform replaces what it held.
    OutputData<std::complex<double>> spectrum;
    // Odd and even extents, a shape and its transpose, and one to three dimensions. The transposed
    // pair has equal cell counts, so a spectrum keeping its old shape would be caught.
    for (const std::vector<size_t>& sizes :
         std::vector<std::vector<size_t>>{{17}, {16}, {9, 12}, {12, 9}, {256, 256}, {4, 5, 6}}) {
        const auto original = randomMap(sizes, static_cast<unsigned>(sizes.size() * 31 + sizes[0]));
        OutputDataFunctions::fourierTransform(*original, &spectrum);
        ASSERT_EQ(sizes.size(), spectrum.getRank());
        ASSERT_EQ(original->getAllocatedSize(), spectrum.getAllocatedSize());

        // Into the map itself: the axes stay, the values come back.
        std::unique_ptr<OutputData<double>> target(original->clone());
        // Zeroing the clone makes sure that matching values can only come from the inverse
        // transform.
        target->setAll(0.0);
        OutputDataFunctions::fourierTransformR(spectrum, target.get());
        EXPECT_LE(worstRelativeDifference(*original, *target), 1e-12)
            << sizes.size() << "-d, first extent " << sizes[0];
        for (size_t d = 0; d < sizes.size(); ++d)
            EXPECT_EQ((*original->getAxes()[d])[1], (*target->getAxes()[d])[1]);

        // Into an empty map: the sampling positions come back from 0 with the original step.
        OutputData<double> fresh;
        OutputDataFunctions::fourierTransformR(spectrum, &fresh);
        ASSERT_EQ(sizes.size(), fresh.getRank());
        EXPECT_LE(worstRelativeDifference(*original, fresh), 1e-12);
        for (size_t d = 0; d < sizes.size(); ++d) {
            const IAxis& axis = *original->getAxes()[d];
            const IAxis& back = *fresh.getAxes()[d];
            EXPECT_EQ(axis.getName(), back.getName());
            EXPECT_EQ(0.0, back[0]);
            EXPECT_NEAR(axis[1] - axis[0], back[1] - back[0], 1e-12 * std::fabs(axis[1] - axis[0]));
        }
    }
}

// A sampled Gaussian of widths sigma_x, sigma_y transforms into the Gaussian of the reciprocal
// widths 1/(2 pi sigma) over the frequency axes, of height (2 pi sigma_x sigma_y) / (dx dy), the
// continuous transform divided by the cell area. The tails are cut far below 1e-12.
TEST(FourierTransformOfMaps, GaussianGoesToTheGaussianOfReciprocalWidth)
{
    const size_t nx = 96, ny = 81;
    // The widths are 3 and 4 cells. The map reaches more than 15 widths from the centre in x and
    // almost 10 in y, where the Gaussian is below 1e-21.
    const double dx = 0.5, dy = 0.02, sigma_x = 3 * dx, sigma_y = 4 * dy;
    OutputData<double> map;
    map.addAxis("phi_f", nx, -0.5 * dx * (nx - 1) + 0.1, 0.5 * dx * (nx - 1) + 0.1);
    map.addAxis("alpha_f", ny, 1.0, 1.0 + dy * (ny - 1));
    const double cx = 0.3, cy = 1.0 + 0.5 * dy * (ny - 1) + 0.004; // off the grid on purpose
    for (size_t i = 0; i < map.getAllocatedSize(); ++i) {
        const double x = map.getValueOfAxis("phi_f", i) - cx;
        const double y = map.getValueOfAxis("alpha_f", i) - cy;
        map[i] = std::exp(-x * x / (2 * sigma_x * sigma_x) - y * y / (2 * sigma_y * sigma_y));
    }
    OutputData<std::complex<double>> spectrum;
    OutputDataFunctions::fourierTransform(map, &spectrum);
    // Moving the Gaussian's centre changes only the phase of its transform, so the modulus can be
    // compared without knowing the offset.
    std::unique_ptr<OutputData<double>> modulus(OutputDataFunctions::getModulusPart(spectrum));
    ASSERT_EQ(2u, modulus->getRank());
    EXPECT_EQ("phi_f", modulus->getAxes()[0]->getName());
    EXPECT_EQ("alpha_f", modulus->getAxes()[1]->getName());

    // The cell sizes cancel, leaving 2 pi * 3 * 4, about 75.4.
    const double height = 2 * M_PI * sigma_x * sigma_y / (dx * dy);
    const double width_u = 1 / (2 * M_PI * sigma_x), width_v = 1 / (2 * M_PI * sigma_y);
    double worst = 0.0;
    for (size_t i = 0; i < modulus->getAllocatedSize(); ++i) {
        const double u = modulus->getValueOfAxis("phi_f", i);
        const double v = modulus->getValueOfAxis("alpha_f", i);
        const double want =
            height * std::exp(-u * u / (2 * width_u * width_u) - v * v / (2 * width_v * width_v));
        // The error is absolute and later judged against the height, because most of the spectrum
        // is close to zero.
        worst = std::max(worst, std::fabs((*modulus)[i] - want));
    }
    EXPECT_LE(worst, 1e-12 * height);

    // The zero frequency sits at index N/2, the frequency step is 1/(N step).
    const IAxis& u_axis = *spectrum.getAxes()[0];
    const IAxis& v_axis = *spectrum.getAxes()[1];
    // Integer division gives index 48 of 96 and index 40 of 81, so the zero frequency falls
    // exactly on a grid value for even and odd sizes.
    EXPECT_EQ(0.0, u_axis[nx / 2]);
    EXPECT_EQ(0.0, v_axis[ny / 2]);
    // The steps are 1 / (96 * 0.5) = 1/48 and 1 / (81 * 0.02), about 0.617.
    EXPECT_NEAR(1 / (nx * dx), u_axis[1] - u_axis[0], 1e-12);
    EXPECT_NEAR(1 / (ny * dy), v_axis[1] - v_axis[0], 1e-9);
}

TEST(FourierTransformOfMaps, BadInputIsNamed)
{
    OutputData<double> map;
    map.addAxis("phi_f", 4, 0.0, 1.0);
    map.addAxis("alpha_f", 3, 0.0, 1.0);
    EXPECT_THROW(OutputDataFunctions::fourierTransform(map, nullptr), std::logic_error);

    OutputData<double> uneven;
    AxisDouble axis("alpha_f");
    // The steps are 0.1 and then 0.2; an uneven axis has no single frequency step, so it is
    // refused by name.
    for (double v : {0.0, 0.1, 0.3})
        axis.push_back(v);
    uneven.addAxis(axis);
    OutputData<std::complex<double>> spectrum;
    EXPECT_NE(std::string::npos, messageOf([&] {
                                     OutputDataFunctions::fourierTransform(uneven, &spectrum);
                                 }).find("'alpha_f'"));

    OutputDataFunctions::fourierTransform(map, &spectrum);
    OutputData<double> other;
    // The target has 12 cells like the spectrum but in a 3 x 4 shape, so only a check of each
    // extent finds the mismatch.
    other.addAxis("phi_f", 3, 0.0, 1.0);
    other.addAxis("alpha_f", 4, 0.0, 1.0);
    const std::string message =
        messageOf([&] { OutputDataFunctions::fourierTransformR(spectrum, &other); });
    EXPECT_NE(std::string::npos, message.find("3 x 4")) << message;
    EXPECT_NE(std::string::npos, message.find("4 x 3")) << message;
}

TEST(RectangularMask, LetsThroughTheCellsInsideTheRange)
{
    OutputData<double> map;
    map.addAxis("phi_f", 5, 0.0, 0.04);   // 0, 0.01, ..., 0.04
    map.addAxis("alpha_f", 4, 0.0, 0.03); // 0, 0.01, 0.02, 0.03
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        map[i] = double(i);
    // The bounds are given as both lower limits, then both upper limits, with phi_f before
    // alpha_f. Cells lying on a limit count as inside, as 0.01 and 0.03 on alpha_f show.
    std::unique_ptr<Mask> mask(
        OutputDataFunctions::CreateRectangularMask(map, 0.005, 0.01, 0.025, 0.03));
    map.setMask(*mask);
    // Iteration skips masked cells. The last axis runs fastest, so a cell's value is 4 * phi index
    // + alpha index, and the first one kept is 4 * 1 + 1 = 5.
    std::vector<double> visited(map.begin(), map.end());
    // phi_f indices 1, 2 and alpha_f indices 1, 2, 3.
    EXPECT_EQ((std::vector<double>{5, 6, 7, 9, 10, 11}), visited);

    EXPECT_NE(std::string::npos,
              messageOf([&] {
                  // The range lies between the grid values 0.01 and 0.02 and would let no cell
                  // through. The delete only matters if the expected exception fails to come.
                  delete OutputDataFunctions::CreateRectangularMask(map, 0.011, 0.0, 0.019, 0.03);
              }).find("'phi_f'"));
    EXPECT_NE(std::string::npos,
              messageOf([&] {
                  // Here the alpha_f limits are reversed, so that axis must be the one named.
                  delete OutputDataFunctions::CreateRectangularMask(map, 0.0, 0.02, 0.04, 0.01);
              }).find("'alpha_f'"));
    OutputData<double> line;
    line.addAxis("phi_f", 5, 0.0, 0.04);
    EXPECT_THROW(delete OutputDataFunctions::CreateRectangularMask(line, 0, 0, 1, 1),
                 std::logic_error);
}

TEST(SelectRangeOnOneAxis, KeepsTheBinsOfTheRange)
{
    OutputData<double> map;
    map.addAxis("phi_f", 3, 0.0, 0.02);
    map.addAxis("alpha_f", 5, 0.0, 0.04);
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        map[i] = double(i);

    // A point between two grid values keeps the one bin it falls in.
    std::unique_ptr<OutputData<double>> scan(
        OutputDataFunctions::selectRangeOnOneAxis(map, "alpha_f", 0.012, 0.012));
    ASSERT_EQ(2u, scan->getRank());
    EXPECT_EQ(3u, scan->getAxes()[0]->getSize());
    ASSERT_EQ(1u, scan->getAxes()[1]->getSize());
    EXPECT_DOUBLE_EQ(0.01, (*scan->getAxes()[1])[0]);
    // A value is 5 * phi index + alpha index, so alpha bin 1 gives 1, 6 and 11 for the three phi_f
    // bins.
    EXPECT_EQ((std::vector<double>{1, 6, 11}), std::vector<double>(scan->begin(), scan->end()));

    // The lower limit 0.006 falls in the bin around 0.01, and the upper one is cut at the last
    // bin. Bins 1 and 2 remain, so the values run from 5 to 14.
    scan.reset(OutputDataFunctions::selectRangeOnOneAxis(map, "phi_f", 0.006, 0.03));
    EXPECT_EQ(2u, scan->getAxes()[0]->getSize());
    EXPECT_EQ(5u, scan->getAxes()[1]->getSize());
    EXPECT_EQ(5.0, (*scan)[0]);
    EXPECT_EQ(14.0, (*scan)[9]);

    EXPECT_NE(std::string::npos, messageOf([&] {
                                     delete OutputDataFunctions::selectRangeOnOneAxis(map, "theta",
                                                                                      0, 1);
                                 }).find("'theta'"));
    // A range wholly beyond the axis is refused, unlike the one above that only sticks out at its
    // end.
    EXPECT_THROW(delete OutputDataFunctions::selectRangeOnOneAxis(map, "phi_f", 0.5, 0.6),
                 std::logic_error);
    EXPECT_THROW(delete OutputDataFunctions::selectRangeOnOneAxis(map, "phi_f", 0.02, 0.01),
                 std::logic_error);
}
