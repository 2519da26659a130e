/*
 * Tests how command-line words become option values. A fixture declares two groups of options,
 * lets AddCoreOptions() add its own, and offers parse(), which turns a list of words into argc and
 * argv. The tests then read the outcome through find(), operator[] and m_options_are_consistent, a
 * flag that is false before parsing and true after a normal parse. GoogleTest builds a new fixture
 * for each test, so no parsed value passes from one test to the next.
 */
#include "Exceptions.h"
#include "ProgramOptions.h"

#include <gtest/gtest.h>

namespace po = boost::program_options;

namespace {

//! The options as the application and the core add them, parsed from a list of words.
class Parsing : public ::testing::Test {
protected:
    Parsing()
    {
        po::options_description general("General options");
        general.add_options()("help,h", "produce help message")("batch", "batch mode")(
            "report", "report")("config,c", po::value<std::string>()->default_value("korvane.cfg"),
                                "config file name")("fitconfig", po::value<int>()->default_value(1),
                                                    "fit configuration");
        po::options_description tests("Functional tests");
        tests.add_options()("isgisaxs03", "example 3")("fresnel", "Fresnel coefficients");
        options.add(general);
        options.add(tests);
        AddCoreOptions(&options);
    }
    void parse(std::vector<std::string> words)
    {
        // The parser gets argv as main() does, so a program name has to stand in front of the real
        // words. Inserting it can move the strings, so it comes before their addresses are taken.
        words.insert(words.begin(), "App");
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        options.parseCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    ProgramOptions options;
};

} // namespace

TEST_F(Parsing, PlainWordsAndDashedOptionsAreFound)
{
    EXPECT_FALSE(options.m_options_are_consistent);
    // Words without dashes count as option names too: isgisaxs03 may be given twice, and the 3
    // replaces the default 1 of fitconfig.
    parse({"isgisaxs03", "--batch", "fitconfig", "3", "isgisaxs03"});
    EXPECT_TRUE(options.find("isgisaxs03"));
    EXPECT_TRUE(options.find("isgisaxs03")); // asking twice changes nothing
    EXPECT_TRUE(options.find("batch"));
    EXPECT_FALSE(options.find("fresnel"));
    EXPECT_FALSE(options.find("never-declared"));
    EXPECT_EQ(3, options["fitconfig"].as<int>());
    EXPECT_EQ("korvane.cfg", options["config"].as<std::string>());
    // No word names threads, so this 0 is the default that AddCoreOptions() gave it.
    EXPECT_EQ(0, options["threads"].as<int>());
    EXPECT_TRUE(options.m_options_are_consistent);
}

TEST_F(Parsing, ShortNamesAndCoreOptions)
{
    parse({"-c", "other.cfg", "threads", "4"});
    EXPECT_EQ("other.cfg", options["config"].as<std::string>());
    EXPECT_EQ(4, options["threads"].as<int>());
}

TEST_F(Parsing, BadWordsAreNamedInTheError)
{
    struct Case {
        std::vector<std::string> words;
        std::string named;
    } cases[] = {{{"isgisaxs3"}, "'isgisaxs3'"},
                 {{"--nothing"}, "nothing"},
                 {{"fitconfig", "many"}, "many"},
                 {{"threads", "-2"}, "-2"},
                 {{"fitconfig"}, "fitconfig"}};
    // The cases share one fixture, so a value kept from an earlier failed parse would show up in a
    // later round.
    for (const Case& c : cases) {
        try {
            parse(c.words);
            ADD_FAILURE() << "no error for " << c.words[0];
        } catch (const Exceptions::RuntimeErrorException& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.named)) << e.what();
            EXPECT_EQ(0u, std::string(e.what()).find("ProgramOptions::parseCommandLine() -> Error!"));
        }
        EXPECT_FALSE(options.find("fitconfig")); // nothing stored
    }
}

TEST_F(Parsing, HelpPrintsTheOptionsAndEndsTheRun)
{
    testing::internal::CaptureStdout();
    parse({"help"});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Functional tests"));
    EXPECT_NE(std::string::npos, out.find("Core options"));
    EXPECT_TRUE(options.find("help"));
    // Help makes parse() return without an exception, but the flag stays false, which lets a
    // caller tell it from a normal run.
    EXPECT_FALSE(options.m_options_are_consistent);
}
