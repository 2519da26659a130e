// Named timers and their report lines.
#include "TBenchmark.h"
#include "TStopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A newline at the end of the text adds no empty element, and empty text gives an empty vector, so
// the size is the number of printed lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

// A name without a colon, then two times with at least one space before each and exactly two
// decimals.
const std::regex kLine(R"(^[^:]+: Real Time = +[0-9]+\.[0-9]{2} seconds Cpu Time = +[0-9]+\.[0-9]{2} seconds$)");

// Spins until the CPU clock has advanced by the given seconds; sleeping would use up almost no CPU
// time. The volatile variable keeps the compiler from dropping the additions.
void burnCpu(double seconds)
{
    double t0 = TStopwatch::GetCPUTime();
    volatile double x = 0;
    while (TStopwatch::GetCPUTime() - t0 < seconds)
        x = x + 1;
}

} // namespace

TEST(TBenchmarkTest, ShowPrintsOneLineInRootFormat)
{
    TBenchmark b;
    b.Start("isgisaxs01");
    testing::internal::CaptureStdout();
    // The timer has not been stopped: Show() has to report a running timer as well.
    b.Show("isgisaxs01");
    std::string out = testing::internal::GetCapturedStdout();
    auto l = lines(out);
    ASSERT_EQ(l.size(), 1u) << out;
    EXPECT_TRUE(std::regex_match(l[0], kLine)) << l[0];
    // This name has exactly ten characters, so the colon follows without padding.
    EXPECT_EQ(l[0].substr(0, 12), "isgisaxs01: ");
    // The real time is a %6.2f field: a loaded machine may show 0.01 or more, never another width.
    EXPECT_TRUE(std::regex_search(l[0], std::regex("^isgisaxs01: Real Time = [ 0-9]{3}\\.[0-9]{2} ")))
        << "%6.2f field: " << l[0];
}

TEST(TBenchmarkTest, ShortNamesArePaddedToTen)
{
    TBenchmark b;
    b.Start("ff");
    testing::internal::CaptureStdout();
    b.Show("ff");
    std::string out = testing::internal::GetCapturedStdout();
    // Two letters and eight spaces make ten, then come the colon and a space: 12 characters.
    EXPECT_EQ(out.substr(0, 12), "ff        : ");
}

TEST(TBenchmarkTest, SummaryListsEveryTimerInStartOrderWithoutCap)
{
    TBenchmark b;
    std::vector<std::string> names;
    for (int i = 0; i < 35; ++i) {
        // The names run from test100 down to test66, so sorting by name would change their order.
        names.push_back("test" + std::to_string(100 - i)); // not in alphabetical order
        b.Start(names.back().c_str());
        b.Stop(names.back().c_str());
    }
    EXPECT_EQ(b.GetNbench(), 35);
    // Starting from -1 shows that Summary() wrote both totals, since no measured time is negative.
    Float_t rt = -1, cp = -1;
    testing::internal::CaptureStdout();
    b.Summary(rt, cp);
    auto l = lines(testing::internal::GetCapturedStdout());
    // One line for each of the 35 timers and one for the total.
    ASSERT_EQ(l.size(), 36u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(l[i].substr(0, names[i].size()), names[i]) << "line " << i;
        EXPECT_TRUE(std::regex_match(l[i], kLine)) << l[i];
    }
    EXPECT_EQ(l.back().substr(0, 12), "TOTAL     : ");
    EXPECT_GE(rt, 0);
    EXPECT_GE(cp, 0);
}

TEST(TBenchmarkTest, CpuTimeIsMeasuredAndRestartAccumulatesRunningTimeOnly)
{
    // The running intervals are timed from outside as well, so a loaded machine shifts both
    // measurements alike; only the 200 ms spent stopped must be missing from the timer.
    using clock = std::chrono::steady_clock;
    auto seconds = [](clock::duration d) { return std::chrono::duration<double>(d).count(); };
    TBenchmark b;
    auto t0 = clock::now();
    b.Start("work");
    burnCpu(0.05);
    b.Stop("work");
    // The outside clock is read before Start() and after Stop(), so it covers slightly more than
    // the timer does and serves as an upper bound.
    double running = seconds(clock::now() - t0);
    Float_t first = b.GetCpuTime("work");
    // The bound lies a little below the 0.05 s burnt, to allow for the different moments at which
    // the clocks are read.
    EXPECT_GE(first, 0.045f);
    EXPECT_LT(first, 1.0f);
    EXPECT_GE(b.GetRealTime("work"), first * 0.5f);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // stopped: must not count
    auto t1 = clock::now();
    b.Start("work");
    burnCpu(0.05);
    b.Stop("work");
    running += seconds(clock::now() - t1);
    // A second Start() adds to the earlier time. Had it begun again from zero, about 0.05 s would
    // stand here instead of about 0.10 s.
    EXPECT_GE(b.GetCpuTime("work"), first + 0.045f);
    // Counting the pause would add 0.2 s, far more than the margin of 0.01 s.
    EXPECT_LE(b.GetRealTime("work"), running + 0.01)
        << "the real time spent stopped is not counted";
    // An unknown name gives 0, not an error.
    EXPECT_EQ(b.GetCpuTime("unknown"), 0.0f);
}

TEST(TBenchmarkTest, UnknownNamesPrintNothing)
{
    TBenchmark b;
    testing::internal::CaptureStdout();
    b.Show("never-started");
    // Stopping an unknown timer is silent too and throws nothing.
    b.Stop("never-started");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(TBenchmarkTest, GlobalBenchmarkExists)
{
    ASSERT_NE(gBenchmark, nullptr);
}
