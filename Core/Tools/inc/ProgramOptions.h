// ProgramOptions: the holder of the command-line options, the description of every option the
// program accepts (groups added by the application and by the core library) and, after one parse,
// the values the user gave. Built on Boost.Program_options.
#ifndef KORVANE_PROGRAMOPTIONS_H
#define KORVANE_PROGRAMOPTIONS_H

#include <boost/program_options.hpp>

#include <string>

class ProgramOptions {
public:
    ProgramOptions();
    ProgramOptions(const ProgramOptions&) = delete;
    ProgramOptions& operator=(const ProgramOptions&) = delete;
    ~ProgramOptions() {}

    //! Adds a copy of an option group; groups stand in the order they were added.
    ProgramOptions& add(const boost::program_options::options_description& group);

    //! Parses the program's arguments against the options added so far. Options are given as
    //! "--name" (or "-x" for a short name) or as the plain word "name", which is how the tests are
    //! named on the command line ("App isgisaxs03 batch report"); an option that takes a value
    //! takes the next word. With "help" the description of all options is written to standard
    //! output. An unknown word, a missing or malformed value throws
    //! Exceptions::RuntimeErrorException naming it; nothing is stored then.
    void parseCommandLine(int argc, char** argv);

    //! True when the parsed values hold an entry under that name (a given switch, a given test, or
    //! an option with a default value).
    bool find(std::string name) const { return m_variables_map.count(name) != 0; }

    //! The parsed value of an option, e.g. options["fitconfig"].as<int>(); an empty value for a
    //! name without entry.
    const boost::program_options::variable_value& operator[](const std::string& name) const
    {
        return m_variables_map[name];
    }

    const boost::program_options::options_description& getOptionsDescription() const
    {
        return m_options;
    }

    //! True after a parse that went through without asking for help: the run is meant to go on,
    //! and a run with graphics holds them open at the end. False before the parse.
    bool m_options_are_consistent;

private:
    boost::program_options::options_description m_options;
    boost::program_options::positional_options_description m_positional_options;
    boost::program_options::variables_map m_variables_map;
};

//! Adds the core library's option group "Core options":
//!   "threads" (int, default 0): the number of threads a simulation runs its detector pixels on;
//!   0 takes as many as the hardware offers.
void AddCoreOptions(ProgramOptions* p_options);

#endif // KORVANE_PROGRAMOPTIONS_H
