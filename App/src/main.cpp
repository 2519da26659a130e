// App: the functional-test and demonstration program of the Korvane GISAS framework. It prints its
// banner, parses the command line, runs the named tests (or all of them), writes the report of the
// drawn canvases when asked, holds the canvases on screen until ctrl-C when it runs with graphics,
// and returns non-zero when a test or the report failed.
#include "AppOptionsDescription.h"
#include "DrawHelper.h"
#include "FunctionalTestFactory.h"
#include "ProgramOptions.h"
#include "Simulation.h"

#include "TApplication.h"
#include "TROOT.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace AppVersion {
const std::string g_app_name = "Korvane Functional tests";
const std::string g_app_version_number = "v0.4";
} // namespace AppVersion

namespace {

//! Exit status of a run in which a test or the report failed.
const int exit_failure = 1;
//! Exit status of a command line that could not be parsed.
const int exit_bad_command_line = 2;

//! Explains a command line the options parser refused: an unknown option or test name, a
//! switch given a value, an option without its value.
void reportBadCommandLine(const std::exception& ex, const ProgramOptions& options, int argc,
                          char** argv)
{
    std::cout.flush();
    std::cerr << ex.what() << std::endl;
    // A plain word names a test: say so when no test of that name is part of this build.
    const boost::program_options::options_description& known = options.getOptionsDescription();
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i] ? argv[i] : "";
        const bool dashed = !word.empty() && word[0] == '-';
        if (word.empty() || word == "-" || word.find('=') != std::string::npos)
            continue;
        // Long options are known by their name, short ones as "-x".
        const std::string key = !dashed || word.size() == 2 ? word : word.substr(2);
        const boost::program_options::option_description* option = known.find_nothrow(key, false);
        if (!option && !dashed)
            std::cerr << "main() -> Error! No test with name '" << word
                      << "' is registered in this program." << std::endl;
        // An option that takes a value takes the next word.
        if (option && option->semantic()->max_tokens() > 0)
            ++i;
    }
    std::cerr << "main() -> Error! Bad command line, no test is run. The options and the names of "
                 "the registered tests are listed by 'App --help'."
              << std::endl;
}

//! The general options that the program accepts (they stand in its option table) and no part of
//! it reads in a run: a warning on standard error says so when one of them is given.
void warnOfUnusedOptions(const ProgramOptions& options)
{
    struct Unused {
        const char* name;
        const char* effect;
    };
    const Unused unused[] = {
        {"profile", "no test is profiled, the named tests run as they do without it"},
        {"config", "no configuration file is read"},
        {"fitconfig", "only the meso-crystal fit reads it, and no test of a run starts that fit"},
        {"fitpreserve", "only the meso-crystal fit reads it, and no test of a run starts that fit"},
    };
    for (const Unused& option : unused) {
        if (!options.find(option.name) || options[option.name].defaulted())
            continue;
        std::cout.flush();
        std::cerr << "main() -> Warning! Option '" << option.name
                  << "' is accepted and has no effect: " << option.effect << "." << std::endl;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::cout << AppVersion::g_app_name << " " << AppVersion::g_app_version_number << std::endl;

    ProgramOptions command_line_options;
    AddApplicationOptions(&command_line_options);
    AddCoreOptions(&command_line_options);
    try {
        command_line_options.parseCommandLine(argc, argv);
    } catch (const std::exception& ex) {
        reportBadCommandLine(ex, command_line_options, argc, argv);
        return exit_bad_command_line;
    }
    warnOfUnusedOptions(command_line_options);
    // --threads holds for every simulation of the run, whichever test makes it.
    if (command_line_options.find("threads"))
        Simulation::setThreadLimit(command_line_options["threads"].as<int>());

    // In batch mode canvases draw and print but open no window, and ROOT's default style stays.
    // Outside it the application shows every canvas in a window (without a display it warns and
    // keeps to batch mode) and the plot style is installed. The application is never deleted.
    TApplication* application = nullptr;
    if (command_line_options.find("batch")) {
        gROOT->SetBatch();
    } else {
        application = new TApplication("theApp", 0, 0);
        DrawHelper::SetStyle();
    }

    FunctionalTestFactory& tests = FunctionalTestFactory::instance();
    if (command_line_options.find("all")) {
        tests.execute_all(&command_line_options);
    } else {
        const std::map<std::string, std::string> names = tests.getDescriptionMap();
        for (const auto& test : names)
            if (command_line_options.find(test.first))
                tests.execute(test.first, &command_line_options);
    }

    bool report_good = true;
    if (command_line_options.find("report")) {
        try {
            report_good = DrawHelper::instance().saveReport();
        } catch (const std::exception& ex) {
            std::cout.flush();
            std::cerr << "main() -> Error! The report could not be written: " << ex.what()
                      << std::endl;
            report_good = false;
        }
    }

    const std::vector<FunctionalTestFactory::Failure>& failures = tests.getFailures();
    if (!failures.empty()) {
        std::cout.flush();
        std::cerr << "main() -> Error! " << failures.size()
                  << (failures.size() == 1 ? " test" : " tests") << " failed:";
        for (const auto& failure : failures)
            std::cerr << " " << failure.name;
        std::cerr << std::endl;
    }

    // The canvases stay on screen until ctrl-C ends the event loop; then the run ends as it
    // would have without graphics.
    if (command_line_options.m_options_are_consistent && application && !gROOT->IsBatch()) {
        std::cout << "main() -> Info. Holding graphics, press ctrl-C to exit..." << std::endl;
        application->Run(false);
    }
    return failures.empty() && report_good ? EXIT_SUCCESS : exit_failure;
}
