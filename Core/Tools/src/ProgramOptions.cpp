// Parsing of the command line.
#include "ProgramOptions.h"
#include "Exceptions.h"

#include <iostream>
#include <set>
#include <vector>

namespace po = boost::program_options;

// Collects groups of options and turns a command line into a map of their values. Groups have to
// be added before parsing, because each word is looked up among the declared options. Words are
// first rewritten to a uniform dashed form, then boost parses them into a local map, which
// replaces the stored one only after everything has succeeded. A successful parse leaves the
// consistency flag true, unless help was requested.
ProgramOptions::ProgramOptions() : m_options_are_consistent(false) {}

ProgramOptions& ProgramOptions::add(const po::options_description& group)
{
    m_options.add(group);
    return *this;
}

void ProgramOptions::parseCommandLine(int argc, char** argv)
{
    // Plain words that name a declared option become "--word"; a word after an option that takes
    // a value (and has none of its own after '=') is that value. A switch or test given more than
    // once counts once.
    std::vector<std::string> words;
    std::set<std::string> switches_given;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i] ? argv[i] : "";
        const po::option_description* option = nullptr;
        bool inline_value = false;
        if (word == "-")
            throw Exceptions::RuntimeErrorException(
                "ProgramOptions::parseCommandLine() -> Error! A lone '-' (word " + std::to_string(i)
                + " of the command line) is neither an option nor a test name");
        if (!word.empty() && word[0] != '-') {
            // The false turns off matching by abbreviation, so only a full option name is
            // accepted.
            option = m_options.find_nothrow(word, false);
            const std::string::size_type eq = word.find('=');
            if (!option && eq != std::string::npos && eq > 0
                && m_options.find_nothrow(word.substr(0, eq), false))
                throw Exceptions::RuntimeErrorException(
                    "ProgramOptions::parseCommandLine() -> Error! Unknown option or test '" + word
                    + "': to give option '" + word.substr(0, eq) + "' a value, write '--" + word
                    + "' or '" + word.substr(0, eq) + " " + word.substr(eq + 1) + "'");
            if (!option)
                throw Exceptions::RuntimeErrorException(
                    "ProgramOptions::parseCommandLine() -> Error! Unknown option or test '" + word
                    + "'");
            words.push_back("--" + option->long_name());
        } else {
            if (word.compare(0, 2, "--") == 0 && word.size() > 2) {
                const std::string::size_type eq = word.find('=');
                inline_value = eq != std::string::npos;
                // For "--threads=4", eq is 9 and the name is the 7 characters after the dashes.
                // Without '=', eq is npos and substr runs to the end.
                option = m_options.find_nothrow(word.substr(2, inline_value ? eq - 2 : eq), false);
            } else if (word.size() == 2) {
                // Only a two-character word such as "-x" is looked up as a short option. Longer
                // single-dash words go to the parser as they are.
                option = m_options.find_nothrow(word, false);
            }
            words.push_back(word);
        }
        if (!option)
            continue; // unknown dashed words are reported by the parser below
        if (option->semantic()->max_tokens() == 0) {
            // The set holds long names, so "help" and "--help" count as the same switch, and the
            // word just pushed for the repeat is taken off again.
            if (!switches_given.insert(option->long_name()).second)
                words.pop_back();
        } else if (!inline_value && i + 1 < argc) {
            // Taking the next word here, by advancing i, keeps a value such as the 4 in "threads
            // 4" from being looked up as an option name. If no word is left, the parser is handed
            // the option without a value.
            words.push_back(argv[++i] ? argv[i] : "");
        }
    }

    po::variables_map values;
    try {
        po::store(po::command_line_parser(words)
                      .options(m_options)
                      .positional(m_positional_options)
                      .run(),
                  values);
        // Runs the notifiers, such as the range check on 'threads'. A value refused here leaves
        // the stored map untouched, since the swap comes later.
        po::notify(values);
    } catch (const po::error& e) {
        throw Exceptions::RuntimeErrorException(
            std::string("ProgramOptions::parseCommandLine() -> Error! ") + e.what());
    }
    m_variables_map.swap(values);

    m_options_are_consistent = true;
    if (m_variables_map.count("help")) {
        std::cout << m_options << std::endl;
        m_options_are_consistent = false;
    }
}

void AddCoreOptions(ProgramOptions* p_options)
{
    if (!p_options)
        throw Exceptions::NullPointerException("AddCoreOptions() -> Error! No options object");
    po::options_description core("Core options");
    core.add_options()("threads",
                       po::value<int>()->default_value(0)->notifier([](int n) {
                           if (n < 0)
                               throw Exceptions::RuntimeErrorException(
                                   "ProgramOptions::parseCommandLine() -> Error! Option 'threads' "
                                   "must be 0 or more, not "
                                   + std::to_string(n));
                       }),
                       "number of threads of a simulation (0: as many as the hardware offers)");
    p_options->add(core);
}
