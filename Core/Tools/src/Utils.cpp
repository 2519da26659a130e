// Home path and string splitting.
#include "Utils.h"

#include <cstdlib>

#ifndef KORVANE_SOURCE_HOME
#error "KORVANE_SOURCE_HOME must name the source tree (set by the build)"
#endif

namespace Utils {

// Finds the home directory, from the environment first and the build setting second, and splits
// text at a delimiter.
std::string FileSystem::m_relative_path;

std::string FileSystem::GetHomePath()
{
    std::string home;
    if (const char* env = std::getenv("KORVANE_HOME"))
        home = env;
    // A variable that is set but empty counts as unset.
    if (home.empty())
        home = KORVANE_SOURCE_HOME;
    // The closing slash lets a relative path be appended directly.
    if (home.empty() || home.back() != '/')
        home += '/';
    return home;
}

std::vector<std::string> String::Split(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    // An empty delimiter would be found at start again and again without advancing.
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type found = text.find(delimiter, start);
        if (found == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        // Empty pieces are kept: "a,,b" split at "," gives "a", "" and "b".
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
}

} // namespace Utils
