// Helpers of the window tests: a private X server (Xvfb on a display it picks itself), a child
// process that runs a piece of the program and reports through a pipe, and reading lines with a
// timeout.
#ifndef UNITTESTS_ROOTCOMPAT_GUI_GUITESTSUPPORT_H
#define UNITTESTS_ROOTCOMPAT_GUI_GUITESTSUPPORT_H

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace GuiTest {

inline bool HaveProgram(const char* name)
{
    std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

inline long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads from fd into buffer until it holds a full line or the time is up; returns the line
// without its end, or "" on timeout or end of file.
inline bool ReadLine(int fd, std::string& buffer, std::string& line, int timeout_ms)
{
    long long end = NowMs() + timeout_ms;
    while (true) {
        size_t nl = buffer.find('\n');
        if (nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        long long left = end - NowMs();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char chunk[512];
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

// An Xvfb server of its own, on the display number it chooses (-displayfd), stopped on destruction.
class Xvfb {
public:
    Xvfb()
    {
        if (!HaveProgram("Xvfb"))
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string buffer, line;
        if (m_pid > 0 && ReadLine(fds[0], buffer, line, 15000) && !line.empty())
            m_display = ":" + line;
        close(fds[0]);
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Running() const { return !m_display.empty(); }
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// A child process running body(fd) with its standard error also going to the pipe; the parent
// reads the child's report from Fd().
class Child {
public:
    explicit Child(const std::function<int(int)>& body)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            dup2(fds[1], 2);
            int rc = body(fds[1]);
            std::fflush(nullptr);
            _exit(rc);
        }
        close(fds[1]);
        m_fd = fds[0];
    }
    ~Child()
    {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return m_pid; }
    int Fd() const { return m_fd; }
    bool ReadLine(std::string& line, int timeout_ms) { return GuiTest::ReadLine(m_fd, m_buffer, line, timeout_ms); }
    // Reads lines until one starts with prefix; false on timeout.
    bool WaitFor(const std::string& prefix, std::string& line, int timeout_ms)
    {
        long long end = NowMs() + timeout_ms;
        while (NowMs() < end)
            if (ReadLine(line, static_cast<int>(end - NowMs())) && line.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }
    // Waits for the exit; the exit code, or -1 on timeout or a signal.
    int Wait(int timeout_ms)
    {
        long long end = NowMs() + timeout_ms;
        while (true) {
            int status = 0;
            pid_t r = waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (NowMs() >= end)
                return -1;
            usleep(10000);
        }
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_reaped = false;
    std::string m_buffer;
};

inline int Run(const std::string& command)
{
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace GuiTest

#endif
