/*
 * Keeps the program's arguments and prints help on the known ones, joining the ordered names and
 * their descriptions, both filled by the constructor.
 */
#include "CommandLine.h"

#include "Utils.h"

#include <cstdio>
#include <iostream>

CommandLine::CommandLine(int argc, char** argv) : m_argc(argc), m_argv(argv)
{
    for (int i = 1; i < m_argc; ++i)
        m_arguments.push_back(m_argv[i]);
    // argc may be 0 or argv[0] null; the path then keeps its earlier value.
    if (m_argc > 0 && m_argv[0])
        Utils::FileSystem::m_relative_path = m_argv[0];

    m_defined_arguments = {"help", "batch", "report", "all", "profile"};
    m_description["help"] = "print given help";
    m_description["batch"] = "run application in batch mode (no graphics)";
    m_description["report"] = "write functional tests report in pdf file";
    m_description["all"] = "run all registered functional test";
    m_description["profile"] = "profile specified test";
}

void CommandLine::print_help() const
{
    std::cout << " " << std::endl;
    std::cout << "CommandLine::print_help() -> Run application with one ore more arguments from the "
                 "list below"
              << std::endl;
    std::cout << " " << std::endl;
    // The list sets the printed order; at() throws std::out_of_range for a name without a
    // description, so extend both together.
    for (const std::string& argument : m_defined_arguments) {
        char field[64];
        // Pads to 15 characters, so "all" gets twelve spaces and the dashes line up.
        std::snprintf(field, sizeof(field), "%-15s", argument.c_str());
        std::cout << field << " - " << m_description.at(argument) << std::endl;
    }
    std::cout << " " << std::endl;
    std::cout << "Example: ./App isgisaxs10 " << std::endl;
    std::cout << "Example: ./App isgisaxs3 isgisaxs10 pdfreport batch " << std::endl;
}
