// Runs a program as a child process in a directory of its own, on a temporary home, and keeps
// what it printed on standard output and standard error and how it ended.
#ifndef UNITTESTS_APP_APPRUN_H
#define UNITTESTS_APP_APPRUN_H

#include <string>
#include <vector>

namespace AppRun {

//! A temporary directory, removed with everything in it when the object goes.
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    //! The directory's path, without a trailing '/'.
    const std::string& path() const { return m_path; }
    //! The names of the files in the directory.
    std::vector<std::string> files() const;

private:
    std::string m_path;
};

struct Result {
    std::string out;       //!< standard output
    std::string err;       //!< standard error
    bool exited = false;   //!< ended by exit(), not by a signal
    int status = -1;       //!< the exit status when exited
    int signal_number = 0; //!< the signal that ended it otherwise
};

//! Runs the program with the arguments in the working directory, with KORVANE_HOME set to home
//! (which must end in '/') and without a display, and waits for it.
Result run(const std::string& program, const std::vector<std::string>& arguments,
           const std::string& working_directory, const std::string& home);

//! The lines of a text.
std::vector<std::string> lines(const std::string& text);

//! The number of pages of a PDF file as pdfinfo reports it; -1 when pdfinfo refuses the file.
int pdfPages(const std::string& path);

} // namespace AppRun

#endif // UNITTESTS_APP_APPRUN_H
