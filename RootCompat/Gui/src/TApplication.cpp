// The application: the display connection, the canvases' window maker, and the event loop with
// its painting of modified canvases and its ctrl-C handling through a self-pipe.
#include "TApplication.h"
#include "TCanvas.h"
#include "TClass.h"
#include "TError.h"
#include "TROOT.h"

#include "Gui/Window.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

RootCompatClassImp(TApplication, "TObject")

TApplication* gApplication = nullptr;

namespace Gui {
TCanvasImp* MakeCanvasWindow(TCanvas* canvas);
void PaintModifiedCanvases();
}

namespace {

// The write end of the running loop's pipe, for the signal handler.
volatile sig_atomic_t gSignalFd = -1;
volatile sig_atomic_t gGotSigint = 0;

void OnSigint(int)
{
    int saved = errno;
    gGotSigint = 1;
    if (gSignalFd >= 0) {
        char c = 'i';
        ssize_t n = write(gSignalFd, &c, 1);
        (void)n;
    }
    errno = saved;
}

} // namespace

TApplication::TApplication(const char* appClassName, Int_t*, char**, void*, Int_t)
    : fName(appClassName ? appClassName : "")
{
    if (gApplication) {
        Error("TApplication", "only one instance of TApplication allowed");
        return;
    }
    gApplication = this;
    if (gROOT && !gROOT->IsBatch()) {
        if (Gui::OpenDisplay()) {
            TCanvas::SetImpFactory(&Gui::MakeCanvasWindow);
        } else {
            const char* display = std::getenv("DISPLAY");
            Warning("TApplication", "cannot open display \"%s\", going on in batch mode", display ? display : "");
            gROOT->SetBatch(kTRUE);
        }
    }
}

TApplication::~TApplication()
{
    if (gApplication == this)
        gApplication = nullptr;
}

void TApplication::Terminate(Int_t status)
{
    fExitStatus = status;
    fTerminate = true;
    std::lock_guard<std::mutex> lock(fWakeMutex);
    int fd = fWakeFd.load();
    if (fd >= 0) {
        char c = 't';
        ssize_t n = write(fd, &c, 1);
        (void)n;
    }
}

void TApplication::Run(Bool_t)
{
    fInterrupted = kFALSE;
    if (gApplication != this || (gROOT && gROOT->IsBatch()) || !Gui::IsDisplayOpen() || fRunning) {
        fTerminate = false;
        return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        SysError("Run", "cannot make the event loop's pipe");
        return;
    }
    gGotSigint = 0;
    gSignalFd = fds[1];
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = &OnSigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previous);
    fWakeFd = fds[1];
    fRunning = true;

    while (!fTerminate && !gGotSigint) {
        Gui::DispatchPendingEvents();
        Gui::Flush();
        if (fTerminate || gGotSigint)
            break;
        if (Gui::HasQueuedEvents())
            continue;
        // Idle: every canvas drawn into or changed since its window's last paint is painted now,
        // as ROOT does when control comes back to the loop (drawing code need not call Update).
        Gui::PaintModifiedCanvases();
        Gui::Flush();
        if (Gui::HasQueuedEvents())
            continue;
        pollfd wait[2] = {{Gui::DisplayFd(), POLLIN, 0}, {fds[0], POLLIN, 0}};
        int n = poll(wait, 2, -1);
        if (n < 0 && errno != EINTR)
            break;
        if (wait[1].revents & POLLIN) {
            char buf[64];
            while (read(fds[0], buf, sizeof buf) > 0) {
            }
        }
        if (wait[0].revents & (POLLHUP | POLLERR)) {
            Error("Run", "the connection to the display was lost");
            break;
        }
    }

    fRunning = false;
    {
        std::lock_guard<std::mutex> lock(fWakeMutex);
        fWakeFd = -1;
    }
    sigaction(SIGINT, &previous, nullptr);
    gSignalFd = -1;
    close(fds[0]);
    close(fds[1]);
    fInterrupted = gGotSigint != 0;
    gGotSigint = 0;
    fTerminate = false;
}
