// The application object: outside batch mode it opens the connection to the display, after which
// every new canvas gets a window of its own; Run enters the event loop, which delivers the windows'
// input to their canvases (and their ProcessedEvent signals) until ctrl-C or Terminate. Whenever the
// loop is idle (first when it starts) it paints every canvas with a window that was drawn into or
// modified since that window's last paint, so drawing code need not call Update, as with ROOT.
//
// Without a display outside batch mode the application warns and switches ROOT to batch mode, as
// ROOT does. In batch mode it opens no connection, makes no window and installs no signal handler.
// The SIGINT handler exists only while Run's loop runs (it writes to a pipe the loop waits on);
// the previous disposition is restored when the loop ends.
//
// ROOT ends the process when the loop ends with Run(kFALSE); here Run returns in either case, so
// that the caller finishes as it would after any other call (main returns, files are closed).
#ifndef ROOTCOMPAT_TAPPLICATION_H
#define ROOTCOMPAT_TAPPLICATION_H

#include "TObject.h"

#include <atomic>
#include <mutex>
#include <string>

class TApplication : public TObject {
public:
    // The arguments are not read (the program never hands its command line to this layer).
    TApplication(const char* appClassName, Int_t* argc, char** argv, void* options = nullptr,
                 Int_t numOptions = 0);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication() override;

    const char* GetName() const override { return fName.c_str(); }

    // The event loop: handles window events until ctrl-C (SIGINT) or Terminate. Returns at once
    // in batch mode, where there is nothing to show.
    virtual void Run(Bool_t retrn = kFALSE);
    // Ends the loop (at once when it runs, else the next Run returns at once); safe to call from
    // a slot and from another thread. The status is kept for ExitStatus.
    virtual void Terminate(Int_t status = 0);
    Bool_t IsRunning() const { return fRunning; }
    // Whether the last loop ended on SIGINT.
    Bool_t WasInterrupted() const { return fInterrupted; }
    Int_t ExitStatus() const { return fExitStatus; }

private:
    std::string fName;
    std::atomic<bool> fRunning{false};
    std::atomic<bool> fTerminate{false};
    std::atomic<int> fWakeFd{-1}; // write end of the loop's pipe while the loop runs
    std::mutex fWakeMutex;        // keeps the pipe open while Terminate writes to it
    Bool_t fInterrupted = kFALSE;
    Int_t fExitStatus = 0;

    ClassDefOverride(TApplication, 0)
};

// The application, null until one is made.
R__EXTERN TApplication* gApplication;

#endif // ROOTCOMPAT_TAPPLICATION_H
