// App with graphics, run as a process: without a display it warns and keeps to batch mode (no
// holding); in batch mode it makes no application, so it neither warns nor holds even with a
// display; with a display (a private Xvfb) it shows the canvases, a double click on one opens its
// magnified copy, and it holds them until ctrl-C, after which it returns 0. The windows of a real
// example show their drawing when the program starts holding, with no event from outside.
#include "AppRun.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string holding = "main() -> Info. Holding graphics, press ctrl-C to exit...";

//! What a command printed on standard output.
std::string output(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe))
        text += buffer;
    pclose(pipe);
    return text;
}

class AppGraphicsTest : public ::testing::Test
{
protected:
    //! Starts the program with test doubles on the display; its standard output and error go to
    //! the child's pipe.
    std::unique_ptr<GuiTest::Child> start(const std::string& display,
                                          const std::vector<std::string>& arguments,
                                          const char* program = KORVANE_APP_WITH_DOUBLES_BINARY)
    {
        const std::string work = m_work.path();
        const std::string home = m_home.path() + "/";
        return std::make_unique<GuiTest::Child>([=](int fd) {
            if (chdir(work.c_str()) != 0)
                return 127;
            dup2(fd, 1);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("KORVANE_HOME", home.c_str(), 1);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program));
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            return 127;
        });
    }
    //! Starts an Xvfb of its own, or says why the test cannot run.
    bool startServer(std::string& why, const std::vector<std::string>& screen_options = {})
    {
        if (!GuiTest::HaveProgram("Xvfb") || !GuiTest::HaveProgram("xdotool")) {
            why = "Xvfb or xdotool is missing (scripts/setup installs them)";
            return false;
        }
        m_server = std::make_unique<GuiTest::Xvfb>(screen_options);
        if (!m_server->Running()) {
            why = "Xvfb did not start";
            return false;
        }
        return true;
    }
    //! The windows whose name matches the pattern, waiting up to timeout_ms for one.
    std::string findWindows(const std::string& pattern, int timeout_ms) const
    {
        std::string ids;
        for (long long end = GuiTest::NowMs() + timeout_ms; ids.empty() && GuiTest::NowMs() < end;
             usleep(50000))
            ids = output("DISPLAY=" + m_server->Display() + " xdotool search --name '" + pattern
                         + "' 2>/dev/null");
        return ids;
    }

    AppRun::TemporaryDirectory m_home;
    AppRun::TemporaryDirectory m_work;
    std::unique_ptr<GuiTest::Xvfb> m_server;
};

TEST_F(AppGraphicsTest, WithoutADisplayItWarnsKeepsToBatchModeAndDoesNotHold)
{
    const AppRun::Result result = AppRun::run(KORVANE_APP_WITH_DOUBLES_BINARY,
                                              {"fixture_canvas_a", "report"}, m_work.path(),
                                              m_home.path() + "/");
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal_number;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("Warning in <TApplication::TApplication>: cannot open display"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out.find(holding), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("' is created"), std::string::npos) << result.out;
}

TEST_F(AppGraphicsTest, InBatchModeThereIsNoApplicationEvenWithADisplay)
{
    std::string why;
    if (!startServer(why))
        GTEST_SKIP() << why;
    std::unique_ptr<GuiTest::Child> app = start(m_server->Display(), {"batch", "fixture_canvas_a"});
    EXPECT_EQ(app->Wait(20000), 0) << "the run did not end by itself";
    std::string printed, line;
    while (app->ReadLine(line, 1000))
        printed += line + "\n";
    EXPECT_EQ(printed.find(holding), std::string::npos) << printed;
    EXPECT_EQ(printed.find("TApplication"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Warning"), std::string::npos) << printed;
}

TEST_F(AppGraphicsTest, WithADisplayItShowsMagnifiesAndHoldsUntilCtrlC)
{
    std::string why;
    if (!startServer(why))
        GTEST_SKIP() << why;
    std::unique_ptr<GuiTest::Child> app = start(m_server->Display(), {"fixture_canvas_a"});
    std::string line;
    ASSERT_TRUE(app->WaitFor(holding, line, 20000)) << "no holding message";

    const std::string window = findWindows("^canvas of fixture_canvas_a$", 5000);
    ASSERT_FALSE(window.empty()) << "the registered canvas has no window";
    const std::string id = window.substr(0, window.find('\n'));
    ASSERT_TRUE(GuiTest::DoubleClick(m_server->Display(), std::stoul(id), 500, 380));
    EXPECT_FALSE(findWindows("^canvas of fixture_canvas_a_[0-9]+$", 5000).empty())
        << "no magnified copy after a double click";

    ASSERT_EQ(kill(app->Pid(), SIGINT), 0);
    EXPECT_EQ(app->Wait(10000), 0) << "ctrl-C did not end the run";
}

TEST_F(AppGraphicsTest, TheExampleWindowsShowTheirDrawingWhenTheProgramHolds)
{
    if (!GuiTest::HaveProgram("import"))
        GTEST_SKIP() << "ImageMagick's import is missing (scripts/setup installs it)";
    std::string why;
    // The three canvases lie on top of each other: the server keeps each window's picture
    // (backing store), so that a screenshot shows that window's own content even where another
    // covers it.
    if (!startServer(why, {"+bs"}))
        GTEST_SKIP() << why;
    const std::string ex3 = "Examples/IsGISAXS_examples/ex-3/";
    const std::string home = m_home.path() + "/";
    ASSERT_EQ(GuiTest::Run("mkdir -p '" + home + ex3 + "' '" + home
                           + "Tests/FunctionalTests/TestCore/IsGISAXS03' && cp '" + KORVANE_SOURCE_HOME
                           + ex3 + "'isgi_cylinder_*.ima.gz '" + home + ex3 + "'"),
              0);
    std::unique_ptr<GuiTest::Child> app =
        start(m_server->Display(), {"isgisaxs03"}, KORVANE_APP_BINARY);
    std::string line;
    ASSERT_TRUE(app->WaitFor(holding, line, 60000)) << "no holding message";
    for (const char* title : {"Cylinder BA Formfactor", "Cylinder BA Formfactor with size distribution",
                              "Cylinder DWBA Formfactor"}) {
        SCOPED_TRACE(title);
        const std::string ids = findWindows(std::string("^") + title + "$", 5000);
        ASSERT_FALSE(ids.empty()) << "no window";
        const std::string id = ids.substr(0, ids.find('\n'));
        const std::string png = m_work.path() + "/window_" + id + ".png";
        // Four pads of maps, colour bars and text: far more than a blank window's colour.
        EXPECT_GT(GuiTest::WaitForColours(m_server->Display(), id, png, 16, 5000), 16u);
    }
    ASSERT_EQ(kill(app->Pid(), SIGINT), 0);
    EXPECT_EQ(app->Wait(10000), 0) << "ctrl-C did not end the run";
}

} // namespace
