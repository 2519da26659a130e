// The main sequence run as a process, with test doubles in the registry: named tests run once each
// in name order, a test that throws is reported and the run goes on, the report holds one page per
// registered canvas, and the exit status tells whether everything succeeded.
#include "AppRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

class AppMainSequenceTest : public ::testing::Test
{
protected:
    AppRun::Result runApp(const std::vector<std::string>& arguments)
    {
        return AppRun::run(KORVANE_APP_WITH_DOUBLES_BINARY, arguments, m_work.path(),
                           m_home.path() + "/");
    }
    //! The names of the lines that report a benchmark, in order.
    static std::vector<std::string> benchmarked(const std::string& out)
    {
        std::vector<std::string> names;
        const std::regex line(R"((\S+) *: Real Time = +[0-9.]+ seconds Cpu Time = +[0-9.]+ seconds)");
        for (const std::string& text : AppRun::lines(out)) {
            std::smatch match;
            if (std::regex_match(text, match, line))
                names.push_back(match[1]);
        }
        return names;
    }
    std::vector<std::string> pdfs() const
    {
        std::vector<std::string> names;
        for (const std::string& name : m_work.files())
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
                names.push_back(name);
        return names;
    }

    AppRun::TemporaryDirectory m_home;
    AppRun::TemporaryDirectory m_work;
};

TEST_F(AppMainSequenceTest, NamedTestsRunOnceEachInNameOrder)
{
    const AppRun::Result result =
        runApp({"fixture_canvas_b", "batch", "fixture_canvas_a", "fixture_canvas_b"});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(benchmarked(result.out),
              (std::vector<std::string>{"fixture_canvas_a", "fixture_canvas_b"}))
        << result.out;
    // No summary without "all", and no report without "report".
    EXPECT_EQ(result.out.find("print_benchmarks"), std::string::npos);
    EXPECT_TRUE(pdfs().empty());
}

TEST_F(AppMainSequenceTest, AThrowingTestIsReportedTheOthersRunAndTheReportIsWritten)
{
    const AppRun::Result result = runApp(
        {"batch", "report", "fixture_throws", "fixture_canvas_a", "fixture_string", "fixture_canvas_b"});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(benchmarked(result.out),
              (std::vector<std::string>{"fixture_canvas_a", "fixture_canvas_b"}))
        << result.out;
    EXPECT_NE(result.err.find("TestFactory::execute() -> Error! Test 'fixture_throws' failed in "
                              "execute(): fixture_throws ran out of data\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("TestFactory::execute() -> Error! Test 'fixture_string' failed in "
                              "execute(): fixture_string gave up\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("main() -> Error! 2 tests failed: fixture_string fixture_throws\n"),
              std::string::npos)
        << result.err;

    // The canvas the throwing test drew before it failed is kept: three pages.
    const std::vector<std::string> written = pdfs();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(std::regex_match(written[0], std::regex(R"(report_\d{4}-\d\d-\d\d_\d{6}\.pdf)")));
    EXPECT_EQ(AppRun::pdfPages(m_work.path() + "/" + written[0]), 3);
    EXPECT_NE(result.out.find("DrawHelper::saveReport() -> File './" + written[0] + "' is created\n"),
              std::string::npos)
        << result.out;
}

TEST_F(AppMainSequenceTest, AReportThatCannotBeWrittenIsAnErrorNotASuccess)
{
    // No file can be made in /proc, whoever runs the test.
    struct stat info;
    if (stat("/proc", &info) != 0 || !S_ISDIR(info.st_mode))
        GTEST_SKIP() << "no /proc to serve as an unwritable working directory";
    const AppRun::Result result = AppRun::run(KORVANE_APP_WITH_DOUBLES_BINARY,
                                              {"batch", "report", "fixture_canvas_a"}, "/proc",
                                              m_home.path() + "/");
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find("is created"), std::string::npos) << result.out;
    const std::regex error(R"(DrawHelper::saveReport\(\) -> Error! File )"
                           R"('\./report_\d{4}-\d\d-\d\d_\d{6}\.pdf' could not be written(: [^.\n]+)?\.)");
    EXPECT_TRUE(std::regex_search(result.err, error)) << result.err;
    // The tests themselves ran.
    EXPECT_EQ(benchmarked(result.out), std::vector<std::string>{"fixture_canvas_a"});
}

TEST_F(AppMainSequenceTest, AllRunsEveryTestOnceAndPrintsTheSummary)
{
    const AppRun::Result result = runApp({"all", "fixture_canvas_a", "batch"});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 1);
    const size_t summary = result.out.find("--- TestFactory::print_benchmarks() ---\n");
    ASSERT_NE(summary, std::string::npos) << result.out;
    // Of the timings before the summary (the program's own tests print theirs too), the
    // fixtures' come once each, in name order.
    std::vector<std::string> timed_fixtures;
    for (const std::string& name : benchmarked(result.out.substr(0, summary)))
        if (name.compare(0, 8, "fixture_") == 0)
            timed_fixtures.push_back(name);
    EXPECT_EQ(timed_fixtures, (std::vector<std::string>{"fixture_canvas_a", "fixture_canvas_b",
                                                         "fixture_threads"}));
    // The summary lists every test that was timed, the failing ones included, then the total.
    // The program's own tests run as well (on a home without data directories they fail); of
    // them only the order is checked here.
    std::vector<std::string> summarised = benchmarked(result.out.substr(summary));
    ASSERT_FALSE(summarised.empty()) << result.out;
    EXPECT_EQ(summarised.back(), "TOTAL");
    EXPECT_TRUE(std::is_sorted(summarised.begin(), summarised.end() - 1)) << result.out;
    std::vector<std::string> fixtures;
    for (const std::string& name : summarised)
        if (name.compare(0, 8, "fixture_") == 0)
            fixtures.push_back(name);
    EXPECT_EQ(fixtures, (std::vector<std::string>{"fixture_canvas_a", "fixture_canvas_b",
                                                  "fixture_string", "fixture_threads",
                                                  "fixture_throws"}))
        << result.out;
    // The slowest tests are out of this program's registry; quick fits are in.
    for (const char* heavy : {"fitting1", "fitting2", "fumili", "toyexp", "mesocrystal1"})
        EXPECT_EQ(std::count(summarised.begin(), summarised.end(), heavy), 0) << heavy;
    EXPECT_EQ(std::count(summarised.begin(), summarised.end(), "fitting3"), 1) << result.out;
}

// Runs started together in one directory write one whole report each: none replaces or mixes
// with another, whichever second each one finds.
TEST_F(AppMainSequenceTest, ReportsOfRunsAtTheSameTimeAreAllKeptWhole)
{
    const int runs = 4;
    std::vector<AppRun::Result> results(runs);
    std::vector<std::thread> threads;
    for (int i = 0; i < runs; ++i)
        threads.emplace_back([&, i] {
            results[i] = runApp({"batch", "report", "fixture_canvas_a", "fixture_canvas_b"});
        });
    for (std::thread& t : threads)
        t.join();
    for (const AppRun::Result& result : results) {
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
    }
    const std::vector<std::string> written = pdfs();
    ASSERT_EQ(written.size(), size_t(runs)) << AppRun::lines(results[0].out).back();
    for (const std::string& pdf : written) {
        EXPECT_EQ(AppRun::pdfPages(m_work.path() + "/" + pdf), 2) << pdf;
        struct stat info;
        const std::string root = pdf.substr(0, pdf.size() - 4) + ".root";
        EXPECT_EQ(stat((m_work.path() + "/" + root).c_str(), &info), 0) << root;
    }
    EXPECT_EQ(m_work.files().size(), size_t(2 * runs)); // nothing left aside
}

// --threads holds for every simulation of the run, whichever test makes it and whatever it asks.
TEST_F(AppMainSequenceTest, ThreadsLimitEverySimulationOfTheRun)
{
    const std::string told = "fixture_threads: a simulation asking for 8 threads runs on ";
    for (const auto& [arguments, threads] :
         {std::pair<std::vector<std::string>, std::string>{{"batch", "--threads", "3", "fixture_threads"}, "3"},
          {{"fixture_threads", "threads", "1", "batch"}, "1"},
          {{"batch", "--threads=0", "fixture_threads"}, "8"},
          {{"batch", "fixture_threads"}, "8"}}) {
        const AppRun::Result result = runApp(arguments);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(told + threads + "\n"), std::string::npos) << result.out;
    }
}

TEST_F(AppMainSequenceTest, HelpOffersEveryRegisteredTestAsASwitch)
{
    const AppRun::Result result = runApp({"-h"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    const size_t group = result.out.find("Functional tests:\n");
    ASSERT_NE(group, std::string::npos) << result.out;
    const std::string tests = result.out.substr(group);
    size_t previous = 0;
    for (const char* line : {"--fixture_canvas_a", "--fixture_canvas_b", "--fixture_string",
                             "--fixture_throws"}) {
        const size_t at = tests.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << result.out;
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    EXPECT_NE(tests.find("functional test: draws, then throws"), std::string::npos);
}

} // namespace
