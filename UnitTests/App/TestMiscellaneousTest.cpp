// The checks of the miscellaneous test that nothing in the program calls, run here: what each
// prints, the growth of the vector buffer, and the interpolated reflection coefficient.
#include "TestMiscellaneous.h"

#include "AppRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> printedLines(void (TestMiscellaneous::*check)())
{
    TestMiscellaneous test;
    testing::internal::CaptureStdout();
    (test.*check)();
    return AppRun::lines(testing::internal::GetCapturedStdout());
}

//! A complex number as the standard stream writes it, "(re,im)".
std::complex<double> parseComplex(const std::string& text)
{
    std::istringstream in(text);
    std::complex<double> z;
    in >> z;
    return z;
}

} // namespace

TEST(KVectorContainer, DoublesItsBufferWhenFull)
{
    KVectorContainer container;
    EXPECT_EQ(0u, container.size());
    EXPECT_EQ(3u, container.bufferSize());
    testing::internal::CaptureStdout();
    for (int n = 0; n < 4; ++n)
        container.push_back(Geometry::BasicVector3D<double>(n, 0, 0));
    EXPECT_EQ("KVectorContainer::push_back() -> Info. Increasing size of the buffer from 3 to 6\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(4u, container.size());
    EXPECT_EQ(6u, container.bufferSize());
    EXPECT_EQ(3.0, container[3].x);
    EXPECT_EQ(Geometry::BasicVector3D<double>(), container[5]);
}

TEST(TestMiscellaneous, KVectorContainerCheckGrowsSixTimes)
{
    const std::vector<std::string> lines = printedLines(&TestMiscellaneous::test_KVectorContainer);
    std::vector<std::string> growth, sizes;
    for (const std::string& line : lines) {
        if (line.compare(0, 16, "KVectorContainer") == 0)
            growth.push_back(line.substr(line.rfind("from ")));
        else if (line.compare(0, 5, "size:") == 0)
            sizes.push_back(line);
    }
    EXPECT_EQ((std::vector<std::string>{"from 3 to 6", "from 6 to 12", "from 12 to 24",
                                        "from 24 to 48", "from 48 to 96", "from 96 to 192"}),
              growth);
    ASSERT_EQ(100u, sizes.size());
    EXPECT_EQ("size:100", sizes.back());
    // After the last vector: 192 places, the last ones zero vectors.
    EXPECT_EQ("191 (0, 0, 0)", lines[lines.size() - 2]);
    EXPECT_EQ("99 (99, 0, 0)", lines[lines.size() - 2 - 92]);
}

TEST(TestMiscellaneous, PrintingChecks)
{
    // The complex sine against its real-valued formula, on 100 points from -2 pi - pi i.
    const std::vector<std::string> sine = printedLines(&TestMiscellaneous::test_FastSin);
    ASSERT_EQ(100u, sine.size());
    const std::regex sine_line(R"(xx:(\(\S+\)) std::sin \(\S+\) sine:\(\S+\) diff:(\(\S+\)))");
    for (size_t k = 0; k < sine.size(); ++k) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(sine[k], match, sine_line)) << sine[k];
        EXPECT_LE(std::abs(parseComplex(match[2])), 1e-13) << sine[k];
        if (k == 0) {
            EXPECT_LE(std::abs(parseComplex(match[1]) - std::complex<double>(-2 * M_PI, -M_PI)),
                      1e-5); // as printed, with six digits
        }
    }

    EXPECT_EQ(
        (std::vector<std::string>{" index0:0 index1:0", " index0:0 index1:1", " index0:0 index1:2",
                                  " index0:0 index1:3", " index0:1 index1:0", " index0:1 index1:1",
                                  " index0:1 index1:2", " index0:1 index1:3"}),
        printedLines(&TestMiscellaneous::test_OutputDataTo2DArray));

    EXPECT_EQ((std::vector<std::string>{"0", "5", "10", "15", "20", "25", "30", "35", "40"}),
              printedLines(&TestMiscellaneous::test_FormFactor));
}

TEST(TestMiscellaneous, InterpolatedReflectionFollowsTheExactOne)
{
    const std::vector<std::string> lines =
        printedLines(&TestMiscellaneous::test_DoubleToComplexInterpolatingFunction);
    ASSERT_EQ(400u, lines.size());
    const std::regex line(R"((\d+) (\S+) true R:(\(\S+\)) interp:(\(\S+\)) (\S+))");
    for (size_t j = 0; j < lines.size(); ++j) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[j], match, line)) << lines[j];
        EXPECT_EQ(std::to_string(j), match[1].str());
        const double difference = std::abs(parseComplex(match[3]) - parseComplex(match[4]));
        EXPECT_NEAR(difference, std::atof(match[5].str().c_str()), 1e-5 * (1 + difference));
        // Exact at the ends of the table, 0 and 2 degrees. Where R varies slowly against the
        // table's step of 0.01 degree (total reflection at the top below 0.15 degree, the tail
        // above 1 degree) the interpolation follows it; between the critical angles of the
        // layers and the substrate R turns through a fringe per step, and only |R| <= 1 holds.
        const double degrees = std::atof(match[2].str().c_str()) * 180.0 / M_PI;
        if (j == 0 || j == 399)
            EXPECT_LE(difference, 1e-12) << lines[j];
        else if (degrees < 0.15 || degrees > 1.0)
            EXPECT_LE(difference, 5e-3) << lines[j];
        else
            EXPECT_LE(difference, 2.0) << lines[j];
    }
}

TEST(TestMiscellaneous, TheMeasuredMapIsReadFromTheHomePath)
{
    AppRun::TemporaryDirectory home;
    const char* previous = std::getenv("KORVANE_HOME");
    const std::string saved = previous ? previous : "";
    setenv("KORVANE_HOME", (home.path() + "/").c_str(), 1);
    TestMiscellaneous test;
    std::string message;
    try {
        test.test_OutputDataIOFactory();
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (previous)
        setenv("KORVANE_HOME", saved.c_str(), 1);
    else
        unsetenv("KORVANE_HOME");
    EXPECT_NE(
        std::string::npos,
        message.find(home.path()
                     + "/Examples/MesoCrystals/ex02_fitspheres/004_230_P144_im_full_qyqz.txt.gz"))
        << message;
}
