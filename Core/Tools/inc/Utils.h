// Small utilities of the core library: the installation's home path, under which the data
// directories lie, and the splitting of strings at a delimiter.
#ifndef KORVANE_UTILS_H
#define KORVANE_UTILS_H

#include <string>
#include <vector>

namespace Utils {

class FileSystem {
public:
    //! The home directory, always ending in '/': the environment variable KORVANE_HOME when it is
    //! set and not empty, otherwise the source tree the library was built from.
    static std::string GetHomePath();

    //! The program's name as called (argument 0), for whoever wants to record it; GetHomePath()
    //! does not depend on it.
    static std::string m_relative_path;
};

class String {
public:
    //! The pieces of text between the occurrences of delimiter, in order. Empty pieces are kept
    //! ("a::b" gives "a", "", "b"; "a:" gives "a", ""), so callers can reject them; an empty text
    //! gives no piece at all, an empty delimiter the whole text as one piece.
    static std::vector<std::string> Split(const std::string& text, const std::string& delimiter);
};

} // namespace Utils

#endif // KORVANE_UTILS_H
