// The performance history: one line per run in the fixed layout, appended after the lines already
// there; rates too long for their field keep their magnitude; a history that cannot be opened is
// an error naming the path, after which nothing is written.
#include "TestPerformance.h"

#include "AppRun.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace
{

//! The performance test with its history texts set by hand.
class HistoryOnly : public TestPerformance
{
public:
    void set(const std::string& key, const std::string& text) { m_performance_info[key] = text; }
    void forget(const std::string& key) { m_performance_info.erase(key); }
    const std::map<std::string, std::string>& info() const { return m_performance_info; }
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path.c_str());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

//! A temporary home, made the program's home while the object lives.
class PerformanceHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("KORVANE_HOME");
        m_had_home = previous != nullptr;
        if (previous)
            m_previous_home = previous;
        setenv("KORVANE_HOME", (m_home.path() + "/").c_str(), 1);
        m_history = m_home.path() + "/./Examples/Performance/perf_history.txt";
    }
    void TearDown() override
    {
        if (m_had_home)
            setenv("KORVANE_HOME", m_previous_home.c_str(), 1);
        else
            unsetenv("KORVANE_HOME");
    }
    void makeDirectory()
    {
        ASSERT_EQ(mkdir((m_home.path() + "/Examples").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((m_home.path() + "/Examples/Performance").c_str(), 0755), 0);
    }

    AppRun::TemporaryDirectory m_home;
    std::string m_history;
    bool m_had_home = false;
    std::string m_previous_home;
};

} // namespace

TEST_F(PerformanceHistoryTest, AppendsOneLineInTheFixedLayout)
{
    makeDirectory();
    const std::string earlier = "2012-11-05 10:00:00 | oldhost    | x | 1 | 2 | 3 | 4 | \n"
                                "a line of another make\n";
    std::ofstream(m_history.c_str()) << earlier;

    HistoryOnly test;
    test.set("datime", "2026-12-27 01:02:03");
    test.set("hostname", "averyveryverylonghost");
    test.set("sysinfo", "failed");
    test.set("Fresnel", "1.53846e+06"); // too long: written without decimals
    test.set("Pyramid", "12.5");        // short: padded
    test.set("RotatedPyramid", "1.23457e+07");
    // no rate for "MesoCrystal": an empty field
    test.write_performance();

    EXPECT_EQ(earlier
                  + "2026-12-27 01:02:03 | averyveryv | failed                  | 1538460 | "
                    "12.5    | 1.2e+07 |         | \n",
              readFile(m_history));

    // A second run adds a second line and leaves the first.
    test.set("MesoCrystal", "0.000123457");
    test.set("hostname", "vm");
    test.write_performance();
    const std::vector<std::string> lines = AppRun::lines(readFile(m_history));
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("2026-12-27 01:02:03 | vm         | failed                  | 1538460 | 12.5    | "
              "1.2e+07 | 0.00012 | ",
              lines[3]);
}

TEST_F(PerformanceHistoryTest, AMissingDirectoryIsAnErrorNamingThePath)
{
    HistoryOnly test;
    try {
        test.write_performance();
        ADD_FAILURE() << "the history was written without its directory";
    } catch (const Exceptions::FileNotIsOpenException& e) {
        EXPECT_EQ("TestPerformance::execute() -> Error. Can't open file '" + m_history
                      + "' for writing: No such file or directory.",
                  e.what());
    }
    struct stat info;
    EXPECT_NE(0, stat(m_history.c_str(), &info));
}

TEST_F(PerformanceHistoryTest, SystemInformationHasTheFieldsOfTheLine)
{
    HistoryOnly test;
    test.get_sysinfo();
    ASSERT_EQ(3u, test.info().size());
    EXPECT_TRUE(std::regex_match(test.info().at("datime"),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    EXPECT_FALSE(test.info().at("hostname").empty());
    EXPECT_EQ(std::string::npos, test.info().at("hostname").find('.'));
    const std::string& sysinfo = test.info().at("sysinfo");
    EXPECT_TRUE(sysinfo == "failed" || std::regex_match(sysinfo, std::regex(R"(.+, -?\d+ MHz)")))
        << sysinfo;
}
