/*
 * Builds the command-line options in two groups, fixed general ones and one switch per registered
 * functional test, and adds both to the caller's ProgramOptions. Tests must be in the factory
 * before the call, since its description map is read once here.
 */
#include "AppOptionsDescription.h"

#include "FunctionalTestFactory.h"
#include "ProgramOptions.h"

#include <boost/program_options.hpp>

#include <map>
#include <string>

namespace bpo = boost::program_options;

void AddApplicationOptions(ProgramOptions* p_options)
{
    bpo::options_description general_options("General options");
    general_options.add_options()
        ("help,h", "produce help message")
        ("batch", "run application in batch mode (no graphics)")
        ("report", "write functional tests report in pdf file")
        ("all", "run all registered functional test")
        ("profile", "profile specified test")
        ("config,c", bpo::value<std::string>()->default_value("korvane.cfg"), "config file name")
        ("fitconfig", bpo::value<int>()->default_value(1), "used in TestMesocrystal2")
        ("fitpreserve", bpo::value<int>()->default_value(1), "used in TestMesocrystal2");

    bpo::options_description functional_tests("Functional tests");
    const std::map<std::string, std::string> tests =
        FunctionalTestFactory::instance().getDescriptionMap();
    // The key becomes the switch, the value its help text. A comma in a key would split off a
    // short name, as "help,h" does.
    for (const auto& test : tests)
        functional_tests.add_options()(test.first.c_str(), test.second.c_str());

    p_options->add(general_options);
    p_options->add(functional_tests);
}
