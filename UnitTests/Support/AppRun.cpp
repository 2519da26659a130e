/*
 * Starts a program in a forked child whose two output streams go to files in a private temporary
 * directory, and reads those files back only after the child has ended, so no full pipe can stall
 * it. The same directory class serves callers that need scratch space, and its destructor deletes
 * the tree. The text helpers work on captured output: the page count is found by splitting what
 * pdfinfo prints into lines.
 */
#include "AppRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace AppRun {

namespace {

// A file that cannot be opened gives an empty string rather than an error, so a child that ended
// before creating its output files simply reads as silent.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

void removeTree(const std::string& path)
{
    DIR* dir = opendir(path.c_str());
    if (dir) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "/" + name;
            struct stat info;
            // lstat does not follow links: a symbolic link to a directory is unlinked itself and
            // the tree it points to stays untouched.
            if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                removeTree(child);
            else
                unlink(child.c_str());
        }
        closedir(dir);
    }
    // rmdir takes only an empty directory, hence after the loop.
    rmdir(path.c_str());
}

} // namespace

TemporaryDirectory::TemporaryDirectory()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/korvane-app-XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    m_path = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory()
{
    removeTree(m_path);
}

std::vector<std::string> TemporaryDirectory::files() const
{
    std::vector<std::string> names;
    DIR* dir = opendir(m_path.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

Result run(const std::string& program, const std::vector<std::string>& arguments,
           const std::string& working_directory, const std::string& home)
{
    // What the program prints is kept apart from the files it writes.
    const TemporaryDirectory capture;
    const std::string out_path = capture.path() + "/stdout";
    const std::string err_path = capture.path() + "/stderr";
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The output files are opened before chdir, so a relative TMPDIR still leads to the
        // parent's capture directory. A relative program path, in contrast, is resolved from the
        // working directory.
        if (out < 0 || err < 0 || chdir(working_directory.c_str()) != 0)
            _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        setenv("KORVANE_HOME", home.c_str(), 1);
        // Never a window: without a display the program keeps to batch mode.
        unsetenv("DISPLAY");
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit keeps the child from flushing stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    Result result;
    result.out = readFile(out_path);
    result.err = readFile(err_path);
    // An exit with 3 gives exited true and status 3; death by signal 9 leaves status at -1 and
    // sets signal_number to 9.
    result.exited = WIFEXITED(wait_status);
    if (result.exited)
        result.status = WEXITSTATUS(wait_status);
    else if (WIFSIGNALED(wait_status))
        result.signal_number = WTERMSIG(wait_status);
    return result;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

int pdfPages(const std::string& path)
{
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe))
        output += buffer;
    if (pclose(pipe) != 0)
        return -1;
    // For "Pages:   12", atoi starts after the six-character label, skips the blanks and returns
    // 12.
    for (const std::string& line : lines(output))
        if (line.rfind("Pages:", 0) == 0)
            return std::atoi(line.c_str() + 6);
    return -1;
}

} // namespace AppRun
