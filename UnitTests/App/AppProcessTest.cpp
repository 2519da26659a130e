// App run as a program on a temporary home: its banner, its help, the report it writes, and the
// way it refuses a bad command line.
#include "AppRun.h"

#include "TFile.h"
#include "TList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace {

class AppProcessTest : public ::testing::Test
{
protected:
    AppRun::Result runApp(const std::vector<std::string>& arguments)
    {
        return AppRun::run(KORVANE_APP_BINARY, arguments, m_work.path(), m_home.path() + "/");
    }

    AppRun::TemporaryDirectory m_home;
    AppRun::TemporaryDirectory m_work; //!< the working directory of the run
};

TEST_F(AppProcessTest, PrintsTheBannerAndReturnsZero)
{
    const AppRun::Result result = runApp({"batch"});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Korvane Functional tests v0.4\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(m_work.files().empty());
}

TEST_F(AppProcessTest, WithoutArgumentsRunsNothingAndReturnsZero)
{
    const AppRun::Result result = runApp({});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(AppRun::lines(result.out).at(0), "Korvane Functional tests v0.4");
    EXPECT_EQ(result.out.find("Real Time"), std::string::npos) << result.out;
    EXPECT_TRUE(m_work.files().empty());
}

TEST_F(AppProcessTest, HelpListsTheOptionGroupsWithTheirTexts)
{
    const AppRun::Result result = runApp({"--help"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = AppRun::lines(result.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Korvane Functional tests v0.4");
    // Each option of "General options" with its help text, in the table's order.
    const std::vector<std::pair<std::string, std::string>> general = {
        {"-h [ --help ]", "produce help message"},
        {"--batch", "run application in batch mode (no graphics)"},
        {"--report", "write functional tests report in pdf file"},
        {"--all", "run all registered functional test"},
        {"--profile", "profile specified test"},
        {"-c [ --config ] arg (=korvane.cfg)", "config file name"},
        {"--fitconfig arg (=1)", "used in TestMesocrystal2"},
        {"--fitpreserve arg (=1)", "used in TestMesocrystal2"},
    };
    // Long help texts wrap onto the next line: compare with the blanks collapsed.
    const std::string help = std::regex_replace(result.out, std::regex(R"(\s+)"), " ");
    size_t position = help.find("General options: ");
    ASSERT_NE(position, std::string::npos) << result.out;
    for (const auto& option : general) {
        const size_t found = help.find(" " + option.first + " " + option.second + " ", position);
        ASSERT_NE(found, std::string::npos) << option.first << "\n" << result.out;
        position = found + 1;
    }
    EXPECT_NE(result.out.find("Functional tests:"), std::string::npos) << result.out;
    EXPECT_LT(result.out.find("General options:"), result.out.find("Functional tests:"));
}

TEST_F(AppProcessTest, ReportWithoutCanvasWritesNoPdfAndAnEmptyRootFile)
{
    const AppRun::Result result = runApp({"batch", "report"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = AppRun::lines(result.out);
    ASSERT_EQ(lines.size(), 4u) << result.out;
    // The time as ROOT gives it in SQL form, the message naming the PDF not written, and the
    // ROOT file, which holds no object.
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[1], match,
                                 std::regex(R"((\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d))")))
        << lines[1];
    const std::string stamp = match[1].str() + "-" + match[2].str() + "-" + match[3].str() + "_"
                              + match[4].str() + match[5].str() + match[6].str();
    EXPECT_EQ(lines[2], "DrawHelper::saveReport() -> Info. No registered canvas to write, file './report_"
                            + stamp + ".pdf' is not created.");
    const std::string root = "report_" + stamp + ".root";
    EXPECT_EQ(lines[3], "DrawHelper::saveReport() -> File './" + root + "' is created");
    ASSERT_EQ(m_work.files(), std::vector<std::string>{root});
    TFile file((m_work.path() + "/" + root).c_str(), "READ");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetListOfKeys()->GetSize(), 0);
}

// The options the program accepts and no run reads are named in a warning when given, and only
// then; the run goes on as without them.
TEST_F(AppProcessTest, AnAcceptedOptionThatNoRunReadsIsNamedInAWarning)
{
    const std::string no_effect = "' is accepted and has no effect: ";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> warned; // the options named, in the order of the table
    } cases[] = {
        {{"batch"}, {}},
        {{"batch", "profile"}, {"profile"}},
        {{"batch", "--config", "my.cfg"}, {"config"}},
        {{"batch", "-c", "korvane.cfg"}, {"config"}}, // given, even if equal to the default
        {{"batch", "fitconfig", "3", "--fitpreserve=0"}, {"fitconfig", "fitpreserve"}},
        {{"--fitpreserve", "1", "batch", "profile", "--config=a"}, {"profile", "config", "fitpreserve"}},
    };
    for (const auto& c : cases) {
        const AppRun::Result result = runApp(c.arguments);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "Korvane Functional tests v0.4\n");
        std::string expected;
        for (const std::string& name : c.warned)
            expected += "main() -> Warning! Option '" + name + no_effect;
        std::string found;
        for (const std::string& line : AppRun::lines(result.err)) {
            const size_t at = line.find(no_effect);
            found += at == std::string::npos ? line : line.substr(0, at + no_effect.size());
        }
        EXPECT_EQ(found, expected) << result.err;
    }
    const AppRun::Result result = runApp({"batch", "--config", "my.cfg"});
    EXPECT_NE(result.err.find("no configuration file is read"), std::string::npos) << result.err;
}

// A bad command line is refused before any test runs: a clear message on standard error, a
// non-zero exit status, no crash and no file.
struct BadCommandLine {
    std::vector<std::string> arguments;
    std::string message;
};

class AppBadCommandLineTest : public AppProcessTest,
                              public ::testing::WithParamInterface<BadCommandLine>
{
};

TEST_P(AppBadCommandLineTest, IsRefusedWithAMessage)
{
    const AppRun::Result result = runApp(GetParam().arguments);
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "Korvane Functional tests v0.4\n");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("no test is run"), std::string::npos) << result.err;
    EXPECT_TRUE(m_work.files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refused, AppBadCommandLineTest,
    ::testing::Values(
        BadCommandLine{{"nosuchtest", "batch", "report"},
                       "No test with name 'nosuchtest' is registered in this program."},
        BadCommandLine{{"batch", "--nosuchoption"}, "--nosuchoption"},
        BadCommandLine{{"--batch=yes"}, "batch"},
        BadCommandLine{{"batch", "--fitconfig", "many"}, "fitconfig"},
        BadCommandLine{{"batch", "--config"}, "config"},
        BadCommandLine{{"-"}, "A lone '-' (word 1 of the command line)"},
        BadCommandLine{{"batch", "-", "report"}, "A lone '-' (word 2 of the command line)"},
        BadCommandLine{{"nosuchtest", "-"}, "No test with name 'nosuchtest'"},
        BadCommandLine{{"batch", "threads=4", "report"},
                       "to give option 'threads' a value, write '--threads=4' or 'threads 4'"}),
    [](const ::testing::TestParamInfo<BadCommandLine>& info) {
        std::string name;
        for (const std::string& argument : info.param.arguments)
            for (char c : argument)
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + "_" + std::to_string(info.index);
    });

} // namespace
