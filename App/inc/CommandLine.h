// A small holder of the program's arguments with its own table of the general switches and a
// help printer.
#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <map>
#include <string>
#include <vector>

//! The program's arguments (all but the program name) and the general switches with their
//! descriptions. Copies share the argument vector, which stays the caller's.
class CommandLine
{
public:
    //! Keeps the arguments and records the program's name as called as the core library's
    //! relative path.
    CommandLine(int argc, char** argv);

    bool isGood() const { return true; }
    bool isFunctionalTest(std::string) const { return false; }

    //! Prints the general switches with their descriptions and two examples.
    void print_help() const;

    const std::vector<std::string>& getArguments() const { return m_arguments; }
    const std::vector<std::string>& getDefinedArguments() const { return m_defined_arguments; }

private:
    int m_argc;
    char** m_argv; //!< the program's argument vector, not owned
    std::vector<std::string> m_arguments;
    std::vector<std::string> m_defined_arguments;
    std::map<std::string, std::string> m_description;
};

#endif // COMMANDLINE_H
