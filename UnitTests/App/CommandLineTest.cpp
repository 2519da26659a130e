// The command line object: the arguments after the program's name, the five general switches and
// the help text.
#include "CommandLine.h"

#include "Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that CommandLine drops argv[0] from its arguments and keeps the rest in order, and that
// building one writes the program path to the static Utils::FileSystem::m_relative_path. With argc
// 1 no arguments remain; with argc 3 two do. The switch list is the same fixed sequence that
// print_help() walks in the next test.
TEST(CommandLineTest, KeepsTheArgumentsAndRecordsTheProgramName)
{
    // Writable arrays are used because argv holds char*, to which a string literal does not
    // convert.
    char program[] = "./some/App";
    char first[] = "isgisaxs01";
    char second[] = "batch";
    char* argv[] = {program, first, second, nullptr};
    const CommandLine only_name(1, argv);
    EXPECT_TRUE(only_name.getArguments().empty());
    EXPECT_EQ(Utils::FileSystem::m_relative_path, "./some/App");

    const CommandLine line(3, argv);
    EXPECT_EQ(line.getArguments(), (std::vector<std::string>{"isgisaxs01", "batch"}));
    EXPECT_EQ(line.getDefinedArguments(),
              (std::vector<std::string>{"help", "batch", "report", "all", "profile"}));
    EXPECT_TRUE(line.isGood());
    EXPECT_FALSE(line.isFunctionalTest("isgisaxs01"));
}

TEST(CommandLineTest, HelpListsTheSwitchesInTheirOrderPaddedTo15)
{
    char program[] = "App";
    char* argv[] = {program, nullptr};
    const CommandLine line(1, argv);
    testing::internal::CaptureStdout();
    line.print_help();
    // The whole text is compared, blanks included, so a change of wording or order in print_help()
    // fails here. A name fills 15 columns before " - ": "profile" has 7 letters and gets 8 blanks.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " \n"
              "CommandLine::print_help() -> Run application with one ore more arguments from the list "
              "below\n"
              " \n"
              "help            - print given help\n"
              "batch           - run application in batch mode (no graphics)\n"
              "report          - write functional tests report in pdf file\n"
              "all             - run all registered functional test\n"
              "profile         - profile specified test\n"
              " \n"
              "Example: ./App isgisaxs10 \n"
              "Example: ./App isgisaxs3 isgisaxs10 pdfreport batch \n");
}

} // namespace
