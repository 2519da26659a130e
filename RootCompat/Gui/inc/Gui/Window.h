// The window layer under TApplication: one X connection for the process and top-level X11
// windows painted with cairo. Each window keeps its picture in a client-side buffer, shows it on
// expose (a window without a picture, or one whose owner says it is out of date, paints a new one
// first), asks for a new one on resize, and turns X input into ROOT's event codes (Buttons.h),
// a second button press within kDoubleClickMs and a few pixels of the first being a double click.
// Nothing here is used in batch mode: the connection is opened only by TApplication outside it.
#ifndef ROOTCOMPAT_GUI_WINDOW_H
#define ROOTCOMPAT_GUI_WINDOW_H

#include <cairo.h>
#include <string>

namespace Gui {

constexpr unsigned long kDoubleClickMs = 250;

// Opens the connection to the display named by $DISPLAY; false (nothing opened) without one.
bool OpenDisplay();
bool IsDisplayOpen();
// The connection's file descriptor, -1 when closed.
int DisplayFd();
// Handles every event the server has sent (none when the display is closed).
void DispatchPendingEvents();
// Sends buffered requests to the server.
void Flush();
// Whether events have been read from the connection and wait in the queue (poll would miss them).
bool HasQueuedEvents();

class Window {
public:
    // A window of width x height pixels at (x, y) of the screen, mapped at once. Without an open
    // display the window is closed from the start and does nothing.
    Window(const std::string& title, int x, int y, unsigned width, unsigned height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Paints a new picture (through Paint) and shows it (once the window is mapped).
    void Repaint();
    bool HasPicture() const { return fBuffer != nullptr; }
    void Raise();
    // Destroys the X window; the object stays, closed.
    void Close();
    bool IsOpen() const { return fWindow != 0; }
    unsigned long Id() const { return fWindow; }
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    void SetTitle(const std::string& title);

    // Called by the event dispatch.
    void HandleXEvent(void* xevent);

protected:
    // Paints the whole picture of width x height pixels onto cr.
    virtual void Paint(cairo_t* cr, int width, int height) = 0;
    // The window got a new size (the picture is repainted afterwards).
    virtual void Resized(int /*width*/, int /*height*/) {}
    // Input, in ROOT's event codes; px, py in window pixels, y from the top (for keys: the
    // character and the key symbol).
    virtual void Input(int /*event*/, int /*px*/, int /*py*/) {}
    // The window manager asked to close the window; it is closed after this call.
    virtual void CloseRequested() {}
    // (Part of) the window became visible: shows the picture, painting it first when there is none.
    virtual void Exposed();
    // Copies the picture to the screen (nothing before the window is mapped).
    void Show();

private:
    void Press(unsigned button, int x, int y, unsigned long time);

    unsigned long fWindow = 0;
    int fWidth, fHeight;
    cairo_surface_t* fBuffer = nullptr; // the picture
    bool fMapped = false;
    // The last press, for telling double clicks.
    unsigned fLastButton = 0;
    unsigned long fLastPressTime = 0;
    int fLastX = 0, fLastY = 0;
    bool fLastWasDouble = false;
    unsigned fButtonsDown = 0;
};

} // namespace Gui

#endif // ROOTCOMPAT_GUI_WINDOW_H
