// Helpers of the window tests: a private X server (Xvfb on a display it picks itself), a child
// process that runs a piece of the program and reports through a pipe, reading lines with a
// timeout, a double click sent in one piece, and the colours of a window's screenshot.
#ifndef UNITTESTS_ROOTCOMPAT_GUI_GUITESTSUPPORT_H
#define UNITTESTS_ROOTCOMPAT_GUI_GUITESTSUPPORT_H

#include <cairo.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    // More options of the server (as "+bs" for backing store) follow the screen's.
    explicit Xvfb(const std::vector<std::string>& options = {})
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
            std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24",
                                              "-nolisten", "tcp", "-noreset"};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execvp("Xvfb", argv.data());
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

// A double click of button 1 at (x, y) of the window: the pointer move and the four button events
// go to the server in one write and are stamped within a millisecond of each other, so the click
// is a double click however loaded the machine is (separate clicks with a pause between them
// are not, once the pause is stretched past the double-click time). Xlib and the XTest extension
// are opened at run time, so the tests need no link of their own to them. False when they cannot
// be opened or the display refuses.
inline bool DoubleClick(const std::string& display, unsigned long window, int x, int y)
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst)
        return false;
    // Xlib's types by their definitions (Display is opaque, Window an unsigned long, Bool an int),
    // so that Xlib's macros stay out of the tests.
    using Open = void* (*)(const char*);
    using Warp = int (*)(void*, unsigned long, unsigned long, int, int, unsigned, unsigned, int, int);
    using Close = int (*)(void*);
    using Button = int (*)(void*, unsigned, int, unsigned long);
    auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    auto warp = reinterpret_cast<Warp>(dlsym(x11, "XWarpPointer"));
    auto close_display = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    auto button = reinterpret_cast<Button>(dlsym(xtst, "XTestFakeButtonEvent"));
    if (!open || !warp || !close_display || !button)
        return false;
    void* d = open(display.c_str());
    if (!d)
        return false;
    warp(d, 0, window, 0, 0, 0, 0, x, y);
    bool ok = true;
    for (int press : {1, 0, 1, 0})
        ok = button(d, 1, press, 0) != 0 && ok;
    close_display(d); // flushes the requests in one piece
    return ok;
}

// The number of distinct colours in a PNG file (0 when it cannot be read).
inline size_t ColoursIn(const std::string& png)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    std::set<uint32_t> colours;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                colours.insert(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffff);
    }
    cairo_surface_destroy(s);
    return colours.size();
}

// Waits up to timeout_ms for a screenshot of the window (ImageMagick's import, into png) that
// holds more than min_colours colours; the colour count of the last screenshot.
inline size_t WaitForColours(const std::string& display, const std::string& window, const std::string& png,
                             size_t min_colours, int timeout_ms)
{
    size_t colours = 0;
    for (long long end = NowMs() + timeout_ms; NowMs() < end; usleep(100000)) {
        std::remove(png.c_str());
        Run("DISPLAY=" + display + " import -window " + window + " " + png + " 2>/dev/null");
        colours = ColoursIn(png);
        if (colours > min_colours)
            break;
    }
    return colours;
}

} // namespace GuiTest

#endif
