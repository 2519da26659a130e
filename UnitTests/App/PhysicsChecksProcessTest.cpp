// Runs of the program naming the form-factor, Fourier, resolution, miscellaneous, performance and
// convolution tests, on a temporary home with their data directories: each ends well, writes its
// files, and prints what it times in its order.
#include "AppRun.h"

#include "OutputDataIOFactory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// GoogleTest builds a new fixture for each test, so every test gets its own pair of temporary
// directories and finds no files of another run. The program works in one of them and takes the
// other as its home.
class PhysicsChecksProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Parents come before their children because mkdir() creates one level at a time. A
        // failure here is fatal, and the test body is then skipped.
        for (const char* dir :
             {"Examples", "Examples/FormFactors", "Examples/MesoCrystals", "Examples/Performance"})
            ASSERT_EQ(mkdir((home() + dir).c_str(), 0755), 0) << dir;
    }
    // The trailing slash lets callers append a relative path directly.
    std::string home() const { return m_home.path() + "/"; }
    AppRun::Result runApp(const std::vector<std::string>& arguments)
    {
        return AppRun::run(KORVANE_APP_BINARY, arguments, m_work.path(), home());
    }
    static std::string readFile(const std::string& path)
    {
        // A file that cannot be opened gives an empty string rather than an error, so callers must
        // check the content.
        std::ifstream in(path.c_str());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    AppRun::TemporaryDirectory m_home;
    AppRun::TemporaryDirectory m_work;
};

const char* const form_factor_files[] = {
    "this_Box.ima",          "this_Cone.ima",         "this_Ellipsoid.ima", "this_Sphere.ima",
    "this_FullSpheroid.ima", "this_HemiSpheroid.ima", "this_Pyramid.ima",   "this_Cylinder.ima",
    "this_FullSphere.ima",   "this_Prism3.ima"};

} // namespace

TEST_F(PhysicsChecksProcessTest, FormFactorsFourierResolutionMiscAndPerformanceRunAndWrite)
{
    const std::string history = home() + "./Examples/Performance/perf_history.txt";
    const std::string earlier = "an earlier run | keep me |\n";
    // The temporary stream is closed at the end of this statement, which puts the line on disk
    // before the program starts.
    std::ofstream(history.c_str()) << earlier;

    // A single run produces everything examined below: the maps, the report, the spectrum, the
    // timings and the history line.
    const AppRun::Result result = runApp({"performance", "testmisc", "detectorresolution",
                                          "fourier", "FormFactors", "batch", "report"});
    // The exit status means something only when the process ended by itself, so a signal is ruled
    // out first.
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    ASSERT_EQ(result.status, 0) << result.err;

    // Ten maps over the detector, 0 to 2 degrees on both axes; one report page, "Form Factors".
    const double two_degrees = 2.0 * M_PI / 180.0;
    for (const char* file : form_factor_files) {
        std::unique_ptr<OutputData<double>> map(
            OutputDataIOFactory::getOutputData(home() + "./Examples/FormFactors/" + file));
        ASSERT_EQ(2u, map->getRank()) << file;
        EXPECT_EQ("phi_f", map->getAxes()[0]->getName()) << file;
        EXPECT_EQ("alpha_f", map->getAxes()[1]->getName()) << file;
        for (const IAxis* axis : map->getAxes()) {
            EXPECT_EQ(100u, axis->getSize()) << file;
            // The lower edge must be exactly zero, while the upper one comes from a conversion to
            // radians (about 0.0349) and may differ by rounding.
            EXPECT_EQ(0.0, axis->getMin()) << file;
            EXPECT_DOUBLE_EQ(two_degrees, axis->getMax()) << file;
        }
        // This fails for a map of zeros and also for one containing a NaN, because a comparison
        // with NaN is false.
        EXPECT_GT(map->totalSum(), 0.0) << file;
    }
    // The report is found by its ending, since its full name is not fixed here. The length test
    // keeps size() - 4 from wrapping around for short names.
    std::vector<std::string> pdfs;
    for (const std::string& name : m_work.files())
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
            pdfs.push_back(name);
    ASSERT_EQ(1u, pdfs.size());
    EXPECT_EQ(1, AppRun::pdfPages(m_work.path() + "/" + pdfs[0]));

    // The modulus of the spectrum of the 256 x 256 map: largest at the zero frequency, which
    // sits at the centre.
    std::unique_ptr<OutputData<double>> modulus(
        OutputDataIOFactory::getOutputData(home() + "./Examples/MesoCrystals/fourier.ima"));
    ASSERT_EQ(2u, modulus->getRank());
    EXPECT_EQ(256u, modulus->getAxes()[0]->getSize());
    EXPECT_EQ(256u, modulus->getAxes()[1]->getSize());
    // Bin 128 on both axes in the flat array, index 32896. The axes have equal length, so the
    // index is the same whichever of them runs fastest.
    const size_t centre = 128 * 256 + 128;
    // The checks are fatal so that a wrong map stops at its first bad bin instead of reporting up
    // to 65536 of them.
    for (size_t i = 0; i < modulus->getAllocatedSize(); ++i) {
        ASSERT_GE((*modulus)[i], 0.0) << i;
        ASSERT_LE((*modulus)[i], (*modulus)[centre]) << i;
    }

    // The four tasks in order, then one more history line after the earlier one.
    const std::regex task(R"(Running test: (\S+) +\.\.\. \S+ +sec, \S+ +Hz \(\S+ +repetitions \))");
    std::vector<std::string> tasks;
    for (const std::string& line : AppRun::lines(result.out)) {
        std::smatch match;
        // "Running test: " takes 14 characters and the padded name 20, so the five characters "
        // ... " must start at position 34. For "Fresnel" that means 13 spaces of padding.
        if (std::regex_match(line, match, task)) {
            // The name padded to 20 characters.
            EXPECT_EQ(" ... ", line.substr(34, 5)) << line;
            tasks.push_back(match[1]);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"Fresnel", "Pyramid", "RotatedPyramid", "MesoCrystal"}),
              tasks)
        << result.out;
    const std::string text = readFile(history);
    // The earlier text must still open the file: the program has to append to the history and not
    // rewrite it.
    ASSERT_EQ(0u, text.find(earlier));
    const std::vector<std::string> lines = AppRun::lines(text);
    ASSERT_EQ(2u, lines.size()) << text;
    // The number columns accept any amount of padding in this pattern, so their width is left to
    // the length check below.
    const std::regex layout(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \| .{10} \| .{23} \| )"
                            R"([0-9.e+-]+ * \| [0-9.e+-]+ * \| [0-9.e+-]+ * \| [0-9.e+-]+ * \| )");
    EXPECT_TRUE(std::regex_match(lines[1], layout)) << lines[1];
    // The date and time take 19 characters and a separator 3, giving 22. Then follow 10 + 3, 23 +
    // 3 and four number columns of 7 + 3, 101 characters in all.
    EXPECT_EQ(22u + 13 + 26 + 4 * 10, lines[1].size()) << lines[1];
}

TEST_F(PhysicsChecksProcessTest, ConvolutionTimesEveryModeInOneAndTwoDimensions)
{
    const AppRun::Result result = runApp({"convolution", "batch"});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = AppRun::lines(result.out);
    const std::vector<std::string> modes = {"LINEAR_FULL",   "LINEAR_SAME_UNPADDED",  "LINEAR_SAME",
                                            "CIRCULAR_SAME", "CIRCULAR_SAME_SHIFTED", "TOTAL"};
    // The constructor's line, then for each dimension its line and a summary of the five modes.
    std::vector<std::string> expected = {"TestConvolution::TestConvolution() -> Info."};
    // Each dimension adds one heading and six names, the last being TOTAL, so 15 entries are
    // expected with the constructor's line.
    for (const char* dimension : {"1d", "2d"}) {
        expected.push_back(std::string("--- TestConvolution::test_convolve_") + dimension
                           + "() -> Peformance.");
        for (const std::string& mode : modes)
            expected.push_back(mode);
    }
    // Headings are kept whole and timer lines are cut down to their name, because the times change
    // from run to run. The timer named "convolution" belongs to the test as a whole and is left
    // out.
    std::vector<std::string> seen;
    const std::regex timer(R"((\S+) *: Real Time = .*)");
    for (const std::string& line : lines) {
        std::smatch match;
        if (line.compare(0, 4, "--- ") == 0 || line.compare(0, 16, "TestConvolution:") == 0)
            seen.push_back(line);
        else if (std::regex_match(line, match, timer) && match[1] != "convolution")
            seen.push_back(match[1]);
    }
    EXPECT_EQ(expected, seen) << result.out;
}

TEST_F(PhysicsChecksProcessTest, OpticsRoughnessAndFormFactorChecksRun)
{
    // The names are given out of alphabetical order on purpose of the comparison below: "fresnel"
    // comes first here, yet "diffuse" must be timed first.
    const AppRun::Result result =
        runApp({"fresnel", "roughdwba", "diffuse", "roughness", "formfactor", "batch", "report"});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    ASSERT_EQ(result.status, 0) << result.err;
    // Each ran to the end of its execute(), in the registry's order of names.
    std::vector<std::string> timed;
    // The first group takes the name without its padding, and the measured times are ignored.
    const std::regex timer(R"((\S+) *: Real Time = .*)");
    for (const std::string& line : AppRun::lines(result.out)) {
        std::smatch match;
        if (std::regex_match(line, match, timer))
            timed.push_back(match[1]);
    }
    EXPECT_EQ((std::vector<std::string>{"diffuse", "formfactor", "fresnel", "roughdwba", "roughness"}),
              timed)
        << result.out;
    // Their canvases are drawn directly, not registered for the report: it has no page.
    EXPECT_NE(std::string::npos, result.out.find("No registered canvas to write")) << result.out;
    // A name with ".pdf" anywhere in it fails, which is stricter than the check of the ending in
    // the first test.
    for (const std::string& name : m_work.files())
        EXPECT_EQ(std::string::npos, name.find(".pdf")) << name;
}
