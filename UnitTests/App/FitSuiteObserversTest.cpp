// The print and draw observers on small fits whose points are fixed: the lines the print
// observer writes and when, the canvases of the draw observer (pads present and painted, on a
// PNG), the relative-difference map, and the refusals.
#include "FitSuiteObserverFactory.h"
#include "FitSuiteObservers.h"

#include "Exceptions.h"
#include "FitToys.h"

#include "TCanvas.h"
#include "TH1.h"
#include "TList.h"
#include "TPaveText.h"
#include "TText.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

using FitToys::PointsMinimizer;

namespace {

// Standard output's format as a fresh stream has it, restored at the end of each test.
class StreamState {
public:
    // The old format is saved in the initializers, before the body changes it.
    StreamState() : m_flags(std::cout.flags()), m_precision(std::cout.precision())
    {
        // Replaces the whole set of flags, so a fixed notation left by an earlier print observer
        // is cleared too.
        std::cout.flags(std::ios::skipws | std::ios::dec);
        std::cout.precision(6);
    }
    // Runs as well when a fatal assertion returns early from the test, so the changed format
    // doesn't reach later tests.
    ~StreamState()
    {
        std::cout.flags(m_flags);
        std::cout.precision(m_precision);
    }

private:
    std::ios::fmtflags m_flags;
    std::streamsize m_precision;
};

// A fit of the peak's amplitude and centre (background fixed at 0) over a 12 x 8 map,
// evaluated at the given points.
struct PeakFit {
    explicit PeakFit(const std::vector<std::vector<double>>& points, size_t n_alpha = 8)
    {
        // The true values are amplitude 3 and centre 0.5, so a point {3.0, 0.5, 0.0} reproduces
        // the data.
        real = FitToys::peakData(12, n_alpha, 3.0, 0.5);
        FitToys::PeakSimulation sim;
        suite.addSimulationAndRealData(sim, *real);
        // The order of these three calls sets the parameter indices, and with them the meaning of
        // the columns in each point: amplitude, centre, background.
        suite.addFitParameter("*/amplitude", 2.0, 0.1, AttLimits::limited(0.5, 5.5));
        suite.addFitParameter("*/centre", 0.0, 0.1);
        suite.addFitParameter("*/background", 0.0, 0.1, AttLimits::fixed());
        // The suite gets the same pointer and nothing here deletes it; the member is kept so that
        // the tests can read the chi-squared values of the calls.
        minimizer = new PointsMinimizer(points);
        suite.installMinimizer(minimizer);
    }
    // Declared before the suite and therefore destroyed after it.
    std::unique_ptr<OutputData<double>> real;
    FitSuite suite;
    PointsMinimizer* minimizer;
};

// Writes a number the way the print observer writes its chi-squared, for example 0.25 as
// 2.50000000e-01.
std::string scientific8(double v)
{
    std::ostringstream os;
    os << std::scientific << std::setprecision(8) << v;
    return os.str();
}

// A text matched literally in a regular expression.
std::string escaped(const std::string& text)
{
    // Puts a backslash before characters that have a meaning in a pattern: 2.50000000e-01 becomes
    // 2\.50000000e\-01. Without it the dot would match any character.
    std::string result;
    for (const char c : text) {
        if (std::string(".+-()[]{}*?^$|\\").find(c) != std::string::npos)
            result += '\\';
        result += c;
    }
    return result;
}

// A temporary working directory for the files a test writes.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/fitobserversXXXXXX";
        m_path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The number of distinct colours in a rectangle of a PNG image.
size_t coloursIn(cairo_surface_t* image, int x0, int y0, int x1, int y1)
{
    // Reads each pixel as one 32-bit value. Rows are found by the stride, since a row in memory
    // may be longer than its pixels. The right and lower bounds are exclusive, and an area of one
    // flat colour gives 1.
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::set<uint32_t> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            colours.insert(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x));
    return colours.size();
}

// Returns null for a pad without a list or with an empty one, so the tests can report a blank pad
// instead of reading from it. The object still belongs to the pad.
const TObject* firstPrimitive(TVirtualPad* pad)
{
    TList* primitives = pad->GetListOfPrimitives();
    return primitives && primitives->GetSize() > 0 ? primitives->At(0) : nullptr;
}

} // namespace

TEST(FitSuiteObserverPrintTest, ReportsOnDueCallsAndTheResultsAtTheFinalCall)
{
    // Must come before the fit: the last checks look at the format the observer leaves behind,
    // which means something only from a known start.
    StreamState state;
    // Five points make calls 0 to 4, and the fit's closing call is number 5.
    PeakFit fit({{2.0, 0.0, 0.0}, {2.5, 0.2, 0.0}, {2.8, 0.4, 0.0}, {3.0, 0.5, 0.0}, {3.1, 0.45, 0.0}});
    fit.suite.addFitObserver(FitSuiteObserverFactory::createPrintObserver(2));
    testing::internal::CaptureStdout();
    fit.suite.performFit();
    const std::string out = testing::internal::GetCapturedStdout();

    // Calls 0, 2 and 4 of the five are due; the final call (5) prints the results.
    std::string expected;
    // Chi-squared is compared to the digit, taken from the minimizer's record of the same call.
    // The times vary from run to run, so only their form with two decimals is matched.
    for (size_t call : {0, 2, 4})
        expected += "FitSuiteObserverPrint::update\\(\\) -> Info\\. NumberOfVariables:3 NCall:" +
                    std::to_string(call) + " NStrategy:0 Chi2:" + escaped(scientific8(fit.minimizer->m_chi2[call])) +
                    "\n" + "Time spend since last call, cpu:[0-9]+\\.[0-9]{2} sec, wall time [0-9]+\\.[0-9]{2}sec\n" +
                    "   # 0 [^\n]*amplitude[^\n]*\n   # 1 [^\n]*centre[^\n]*\n   # 2 [^\n]*background[^\n]*\n";
    // The closing call prints the results without the report of a due call, since 5 isn't a
    // multiple of 2.
    expected += "\nFitSuiteObserverPrint::update\\(\\) -> Info\\. Printing results\n"
                "FitSuite::printResults\\(\\) -> Info\\. Number of calls 5, [^\n]*\nPointsMinimizer results\n"
                "   # 0 [^\n]*\n   # 1 [^\n]*\n   # 2 [^\n]*\n";
    const std::string pattern = expected;
    // regex_match needs the pattern to cover the entire output, so an extra report from call 1 or
    // 3 would fail as surely as an absent one.
    EXPECT_TRUE(std::regex_match(out, std::regex(pattern))) << out;
    // Standard output is left in fixed notation with 2 digits.
    EXPECT_TRUE(std::cout.flags() & std::ios::fixed);
    EXPECT_EQ(std::cout.precision(), 2);
}

TEST(FitSuiteObserverDrawTest, CanvasesHoldTheFourMapsAndTheStatusOfTheLastDueCall)
{
    TempDir dir;
    // Three points make calls 0, 1 and 2, followed by the closing call 3.
    PeakFit fit({{2.0, 0.0, 0.0}, {2.5, 0.2, 0.0}, {2.8, 0.4, 0.0}});
    // The test shares ownership of the observer, so its canvases can be examined after the fit.
    boost::shared_ptr<FitSuiteObserverDraw> draw(new FitSuiteObserverDraw(2, "DrawTestPeak"));
    fit.suite.addFitObserver(draw);
    fit.suite.performFit();

    // Due calls 0 and 2; the final call (3) leaves the drawing of call 2.
    ASSERT_NE(draw->getStatusCanvas(), nullptr);
    EXPECT_STREQ(draw->getStatusCanvas()->GetName(), "DrawTestPeak_stat");
    ASSERT_EQ(draw->getMapCanvases().size(), 1u);
    TCanvas* maps = draw->getMapCanvases()[0];
    EXPECT_STREQ(maps->GetName(), "DrawTestPeak_data_0\n");
    const char* titles[4] = {"RealData", "SimulatedData", "RelativeDifference", "Chi2Map"};
    for (int i = 0; i < 4; ++i) {
        // Sub-pads are numbered from 1; number 0 would give the canvas itself.
        TVirtualPad* pad = maps->GetPad(i + 1);
        ASSERT_NE(pad, nullptr) << titles[i];
        const TObject* hist = firstPrimitive(pad);
        ASSERT_NE(hist, nullptr) << titles[i];
        EXPECT_STREQ(hist->GetTitle(), titles[i]);
        // The map has 12 x 8 cells, more than one along both axes, so it is drawn as a
        // two-dimensional histogram.
        EXPECT_TRUE(hist->InheritsFrom("TH2D")) << titles[i];
        EXPECT_TRUE(pad->GetLogz());
    }
    const TPaveText* status = dynamic_cast<const TPaveText*>(firstPrimitive(draw->getStatusCanvas()->GetPad(1)));
    ASSERT_NE(status, nullptr);
    // One line for the iteration, one for chi-squared and three for the parameters.
    ASSERT_EQ(status->GetSize(), 5);
    // A fresh stream gives the default six significant digits, and the newline is part of the
    // line's text. Index 2 is the last due call.
    std::ostringstream chi2;
    chi2 << "chi2 " << fit.minimizer->m_chi2[2] << "\n";
    EXPECT_STREQ(status->GetLine(0)->GetTitle(), "Iteration 2 strategy 0");
    EXPECT_EQ(std::string(status->GetLine(1)->GetTitle()), chi2.str());
    // The values are those of the third point, and (F) marks the fixed parameter.
    EXPECT_STREQ(status->GetLine(2)->GetTitle(), "*/amplitude 2.8");
    EXPECT_STREQ(status->GetLine(3)->GetTitle(), "*/centre 0.4");
    EXPECT_STREQ(status->GetLine(4)->GetTitle(), "*/background 0 (F)");

    // On a PNG every pad of the map canvas is painted (a colour map, not a blank pad), and
    // the status canvas shows text.
    const std::string png = dir.file("maps.png");
    maps->SaveAs(png.c_str());
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    for (int i = 0; i < 4; ++i) {
        // Picks the pad's quarter of the image and looks at its inner part, away from titles and
        // borders. For i = 3 the quarter starts at (400, 300), and the area checked runs from 500
        // to 700 across and from 375 to 525 down.
        const int x0 = (i % 2) * w / 2, y0 = (i / 2) * h / 2;
        EXPECT_GT(coloursIn(image, x0 + w / 8, y0 + h / 8, x0 + 3 * w / 8, y0 + 3 * h / 8), 8u) << titles[i];
    }
    cairo_surface_destroy(image);
    const std::string statusPng = dir.file("status.png");
    draw->getStatusCanvas()->SaveAs(statusPng.c_str());
    // The variable is used again for the second picture; the first surface was released above, and
    // this one is released at the end.
    image = cairo_image_surface_create_from_png(statusPng.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(coloursIn(image, 0, 0, w / 2, h / 2), 2u);
    cairo_surface_destroy(image);
}

TEST(FitSuiteObserverDrawTest, ScansAndASecondFitObject)
{
    PeakFit fit({{2.0, 0.0, 0.0}});
    // A scan along phi_f at alpha_f = 0.5.
    FitToys::PeakSimulation scanSim;
    // A single alpha_f bin with equal limits turns the map into a scan of 12 points.
    scanSim.setDetectorParameters(12, -3.0, 3.0, 1, 0.5, 0.5);
    scanSim.m_amplitude = 3.0;
    // The simulation has to run before its output is cloned, or the clone would lack the peak.
    scanSim.runSimulation();
    std::unique_ptr<OutputData<double>> scan(scanSim.getOutputDataClone());
    // This simulation is passed in without the scan's detector settings, unlike the one that made
    // the data.
    fit.suite.addSimulationAndRealData(FitToys::PeakSimulation(), *scan);
    boost::shared_ptr<FitSuiteObserverDraw> draw(new FitSuiteObserverDraw(1, "DrawTestScan"));
    fit.suite.addFitObserver(draw);
    fit.suite.performFit();
    // One canvas for each pair of simulation and data, in the order they were added, so index 1 is
    // the scan.
    ASSERT_EQ(draw->getMapCanvases().size(), 2u);
    EXPECT_STREQ(draw->getMapCanvases()[1]->GetName(), "DrawTestScan_data_1\n");
    // Pad 2 holds the simulated data, so a one-dimensional histogram here shows that the
    // simulation was evaluated on the scan's shape too.
    const TObject* hist = firstPrimitive(draw->getMapCanvases()[1]->GetPad(2));
    ASSERT_NE(hist, nullptr);
    EXPECT_TRUE(hist->InheritsFrom("TH1D"));
    EXPECT_FALSE(hist->InheritsFrom("TH2D"));
}

TEST(FitSuiteObserverDrawTest, RelativeDifferenceMap)
{
    OutputData<double> real, sim;
    for (OutputData<double>* map : {&real, &sim}) {
        map->addAxis("phi_f", 5, 0, 1);
        map->addAxis("alpha_f", 1, 0, 1);
    }
    // Cells 0 and 1 differ by 10 from a real value of 100, below and above, and both give 10 / 100
    // = 0.1, so the sign is dropped. Cells 2 and 3 have a real value of zero or less and give 0
    // instead of a quotient. Cell 4 is equal in both maps.
    const double r[5] = {100, 100, 0, -5, 50};
    const double s[5] = {90, 110, 7, 3, 50};
    for (size_t i = 0; i < 5; ++i) {
        real[i] = r[i];
        sim[i] = s[i];
    }
    // The simulated map comes first and the real one second; the caller owns the result.
    std::unique_ptr<OutputData<double>> diff(FitSuiteObserverDraw::getRelativeDifferenceMap(sim, real));
    ASSERT_TRUE(diff->hasSameShape(sim));
    const double expected[5] = {0.1, 0.1, 0, 0, 0};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR((*diff)[i], expected[i], 1e-15) << "cell " << i;

    // A real map with fewer cells ends the walk early instead of reading past its end.
    OutputData<double> shorter;
    shorter.addAxis("phi_f", 3, 0, 1);
    shorter.addAxis("alpha_f", 1, 0, 1);
    shorter.setAll(100);
    // The result still has the five cells of the simulated map. Cell 1 is compared as before, |110
    // - 100| / 100 = 0.1, while cell 4 lies beyond the three real cells and stays 0.
    diff.reset(FitSuiteObserverDraw::getRelativeDifferenceMap(sim, shorter));
    EXPECT_NEAR((*diff)[1], 0.1, 1e-15);
    EXPECT_EQ((*diff)[4], 0.0);
}

TEST(FitSuiteObserversTest, RefuseSubjectsThatAreNotFitSuitesAndIntervalsBelowOne)
{
    // A plain subject, so the cast to a fit suite gives null, just as it does for a null pointer.
    // Both therefore lead to the same message.
    IObservable notASuite;
    FitSuiteObserverPrint print(1);
    FitSuiteObserverDraw draw(1, "DrawTestRefusals");
    // Holds plain pointers to the observers and the subject above, which outlive the table.
    struct Case {
        IObserver* observer;
        IObservable* subject;
        const char* message;
    };
    const Case cases[] = {
        {&print, nullptr, "FitSuiteObserverPrint::update() -> Error! Can't cast FitSuite"},
        {&print, &notASuite, "FitSuiteObserverPrint::update() -> Error! Can't cast FitSuite"},
        {&draw, nullptr, "FitSuiteObserverDraw::update() -> Error! Can't cast FitSuite"},
        {&draw, &notASuite, "FitSuiteObserverDraw::update() -> Error! Can't cast FitSuite"},
    };
    for (const Case& c : cases) {
        try {
            c.observer->update(c.subject);
            // Reached when update returns without an error; the expected message tells which case
            // it was.
            ADD_FAILURE() << c.message;
        } catch (const Exceptions::NullPointerException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The constructor itself refuses the interval, so the mistake shows before the observer is
    // attached to a fit. Zero and a negative number are both tried.
    EXPECT_THROW(FitSuiteObserverPrint(0), Exceptions::LogicErrorException);
    EXPECT_THROW(FitSuiteObserverDraw(-3, "x"), Exceptions::LogicErrorException);
}
