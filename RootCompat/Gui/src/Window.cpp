// X11 windows drawn with cairo: one connection per process, a registry of the open windows, and
// the translation of X input into ROOT's event codes.
#include "Gui/Window.h"
#include "Buttons.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

namespace {

// Runs top-level X11 windows over one shared connection, gDisplay, which must be opened before a
// window is constructed for it to appear on screen. The constructor enters the window in a
// registry keyed by its X id; DispatchPendingEvents reads events, finds their window there and
// passes them to HandleXEvent, which calls the virtual hooks for input, size and exposure.
// Painting has two steps: Repaint draws into an image buffer through Paint, and Show copies that
// buffer to the screen. Close takes the window out of the registry but keeps the buffer.
Display* gDisplay = nullptr;
Atom gWmProtocols = 0;
Atom gWmDeleteWindow = 0;
std::map<::Window, Gui::Window*>& Windows()
{
    static std::map<::Window, Gui::Window*> windows;
    return windows;
}

// Xlib's default handler ends the process on any protocol error (a window gone before a
// request reached it, for instance): report it and go on.
int ReportXError(Display* display, XErrorEvent* error)
{
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "Error in <TGX11::XError>: %s (request %d)\n", text, error->request_code);
    // Xlib ignores the value; returning at all is what lets the process continue.
    return 0;
}

} // namespace

namespace Gui {

bool OpenDisplay()
{
    // A second call keeps the connection already open, so the atoms and the windows made on it
    // stay valid.
    if (gDisplay)
        return true;
    gDisplay = XOpenDisplay(nullptr);
    if (!gDisplay)
        return false;
    XSetErrorHandler(&ReportXError);
    gWmProtocols = XInternAtom(gDisplay, "WM_PROTOCOLS", False);
    gWmDeleteWindow = XInternAtom(gDisplay, "WM_DELETE_WINDOW", False);
    return true;
}

bool IsDisplayOpen()
{
    return gDisplay != nullptr;
}

int DisplayFd()
{
    return gDisplay ? ConnectionNumber(gDisplay) : -1;
}

void Flush()
{
    if (gDisplay)
        XFlush(gDisplay);
}

bool HasQueuedEvents()
{
    // QueuedAlready counts events already read into Xlib's queue and neither reads from the
    // connection nor flushes it.
    return gDisplay && XEventsQueued(gDisplay, QueuedAlready) > 0;
}

void DispatchPendingEvents()
{
    if (!gDisplay)
        return;
    // XPending flushes the output and reads what has arrived when the queue is empty, so events
    // that come in during the handling are dispatched too.
    while (XPending(gDisplay) > 0) {
        XEvent ev;
        XNextEvent(gDisplay, &ev);
        // The window is looked up afresh for each event because a handler may close one; events
        // still queued for a closed window find no entry and are dropped.
        auto it = Windows().find(ev.xany.window);
        if (it != Windows().end())
            it->second->HandleXEvent(&ev);
    }
}

// A width or height of 0 becomes 1, since X refuses windows without an area.
Window::Window(const std::string& title, int x, int y, unsigned width, unsigned height)
    : fWidth(static_cast<int>(width ? width : 1)), fHeight(static_cast<int>(height ? height : 1))
{
    if (!gDisplay)
        return;
    int screen = DefaultScreen(gDisplay);
    fWindow = XCreateSimpleWindow(gDisplay, RootWindow(gDisplay, screen), x, y, static_cast<unsigned>(fWidth),
                                  static_cast<unsigned>(fHeight), 0, BlackPixel(gDisplay, screen),
                                  WhitePixel(gDisplay, screen));
    XSelectInput(gDisplay, fWindow,
                 ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     KeyPressMask | EnterWindowMask | LeaveWindowMask);
    // A server that keeps window contents (backing store) keeps this one's while it is covered,
    // so uncovering it needs no new paint.
    XSetWindowAttributes attributes{};
    attributes.backing_store = WhenMapped;
    XChangeWindowAttributes(gDisplay, fWindow, CWBackingStore, &attributes);
    // With this protocol the window manager sends a message when the user closes the window,
    // instead of cutting the whole connection.
    XSetWMProtocols(gDisplay, fWindow, &gWmDeleteWindow, 1);
    // Ask the window manager to keep the place and size the program chose.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = fWidth;
    hints.height = fHeight;
    XSetWMNormalHints(gDisplay, fWindow, &hints);
    SetTitle(title);
    Windows()[fWindow] = this;
    XMapWindow(gDisplay, fWindow);
    XFlush(gDisplay);
}

Window::~Window()
{
    // Unregisters the window, so that no later event is dispatched to a destroyed object.
    Close();
    if (fBuffer)
        cairo_surface_destroy(fBuffer);
}

void Window::SetTitle(const std::string& title)
{
    if (!fWindow)
        return;
    XStoreName(gDisplay, fWindow, title.c_str());
    // XStoreName sets the older name property; window managers that know _NET_WM_NAME take the
    // title from there as UTF-8. The format 8 means the length is given in bytes.
    Atom utf8 = XInternAtom(gDisplay, "UTF8_STRING", False);
    Atom net_name = XInternAtom(gDisplay, "_NET_WM_NAME", False);
    XChangeProperty(gDisplay, fWindow, net_name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.c_str()), static_cast<int>(title.size()));
}

void Window::Close()
{
    if (!fWindow)
        return;
    // Must come before fWindow is zeroed, as the id is the registry key.
    Windows().erase(fWindow);
    XDestroyWindow(gDisplay, fWindow);
    XFlush(gDisplay);
    fWindow = 0;
    fMapped = false;
}

void Window::Raise()
{
    if (!fWindow)
        return;
    XMapRaised(gDisplay, fWindow);
    XFlush(gDisplay);
}

void Window::Repaint()
{
    if (!fWindow)
        return;
    // The buffer is reused while the size stays the same; going from 800x600 to 1024x768 replaces
    // it.
    if (!fBuffer || cairo_image_surface_get_width(fBuffer) != fWidth ||
        cairo_image_surface_get_height(fBuffer) != fHeight) {
        if (fBuffer)
            cairo_surface_destroy(fBuffer);
        fBuffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, fWidth, fHeight);
    }
    cairo_t* cr = cairo_create(fBuffer);
    // A white ground covers the previous picture, which a reused buffer still holds.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Paint(cr, fWidth, fHeight);
    cairo_destroy(cr);
    cairo_surface_flush(fBuffer);
    // Does nothing while the window is unmapped; the finished picture then waits in the buffer for
    // an expose.
    Show();
}

void Window::Exposed()
{
    if (fBuffer)
        Show();
    else
        Repaint();
}

void Window::Show()
{
    if (!fWindow || !fMapped || !fBuffer)
        return;
    int screen = DefaultScreen(gDisplay);
    // The target surface is made anew for each copy, so it has the current size without having to
    // follow resizes.
    cairo_surface_t* target =
        cairo_xlib_surface_create(gDisplay, fWindow, DefaultVisual(gDisplay, screen), fWidth, fHeight);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, fBuffer, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    XFlush(gDisplay);
}

void Window::Press(unsigned button, int x, int y, unsigned long time)
{
    // X reports wheel steps as presses of buttons 4 and 5; they leave the double-click state and
    // fButtonsDown alone.
    if (button == 4 || button == 5) {
        Input(button == 4 ? kWheelUp : kWheelDown, x, y);
        return;
    }
    if (button < 1 || button > 3)
        return;
    // A second press of the same button soon after and near the first is a double click; a
    // third press starts afresh.
    bool is_double = !fLastWasDouble && button == fLastButton && time - fLastPressTime <= kDoubleClickMs &&
                     std::abs(x - fLastX) <= 4 && std::abs(y - fLastY) <= 4;
    fLastButton = button;
    fLastPressTime = time;
    fLastX = x;
    fLastY = y;
    // Presses of one button at one spot at 1000, 1200, 1300 and 1400 ms thus give single, double,
    // single, double.
    fLastWasDouble = is_double;
    // One bit per button, at the button's number: button 3 sets the value 8. The motion code below
    // reads these bits.
    fButtonsDown |= 1u << button;
    // Entry 0 is a filler, so that the button number, 1 to 3 here, can be the index.
    static const int kDown[] = {0, kButton1Down, kButton2Down, kButton3Down};
    static const int kDouble[] = {0, kButton1Double, kButton2Double, kButton3Double};
    Input(is_double ? kDouble[button] : kDown[button], x, y);
}

void Window::HandleXEvent(void* xevent)
{
    XEvent& ev = *static_cast<XEvent*>(xevent);
    switch (ev.type) {
    case MapNotify:
        fMapped = true;
        break;
    case UnmapNotify:
        fMapped = false;
        break;
    case Expose:
        // The count tells how many exposes of the same run still follow; as the whole picture is
        // copied, answering the last is enough.
        if (ev.xexpose.count == 0)
            Exposed();
        break;
    case ConfigureNotify:
        // This event also arrives when the window merely moves, which needs no new picture.
        if (ev.xconfigure.width != fWidth || ev.xconfigure.height != fHeight) {
            fWidth = std::max(1, ev.xconfigure.width);
            fHeight = std::max(1, ev.xconfigure.height);
            // Comes before Repaint so that a subclass can adopt the new size before its Paint
            // runs.
            Resized(fWidth, fHeight);
            Repaint();
        }
        break;
    case ButtonPress:
        Press(ev.xbutton.button, ev.xbutton.x, ev.xbutton.y, ev.xbutton.time);
        break;
    case ButtonRelease: {
        unsigned b = ev.xbutton.button;
        if (b >= 1 && b <= 3) {
            fButtonsDown &= ~(1u << b);
            static const int kUp[] = {0, kButton1Up, kButton2Up, kButton3Up};
            Input(kUp[b], ev.xbutton.x, ev.xbutton.y);
        }
        break;
    }
    case MotionNotify: {
        // Only the latest position of a run of motions matters.
        XEvent next;
        while (XCheckTypedWindowEvent(gDisplay, fWindow, MotionNotify, &next))
            ev = next;
        // With several buttons held the lowest number wins: 1 and 3 together make the bits 10 and
        // report kButton1Motion.
        int code = kMouseMotion;
        if (fButtonsDown & (1u << 1))
            code = kButton1Motion;
        else if (fButtonsDown & (1u << 2))
            code = kButton2Motion;
        else if (fButtonsDown & (1u << 3))
            code = kButton3Motion;
        Input(code, ev.xmotion.x, ev.xmotion.y);
        break;
    }
    case EnterNotify:
        Input(kMouseEnter, ev.xcrossing.x, ev.xcrossing.y);
        break;
    case LeaveNotify:
        Input(kMouseLeave, ev.xcrossing.x, ev.xcrossing.y);
        break;
    case KeyPress: {
        char text[8] = {0};
        KeySym sym = 0;
        // The last byte of the buffer is held back to stay zero. A key without a character, such
        // as a shift key, leaves text[0] at 0 and is told by its symbol alone.
        XLookupString(&ev.xkey, text, sizeof text - 1, &sym, nullptr);
        Input(kKeyPress, static_cast<unsigned char>(text[0]), static_cast<int>(sym));
        break;
    }
    case ClientMessage:
        if (static_cast<Atom>(ev.xclient.message_type) == gWmProtocols &&
            static_cast<Atom>(ev.xclient.data.l[0]) == gWmDeleteWindow) {
            // The hook runs while the window is still open.
            CloseRequested();
            Close();
        }
        break;
    default:
        break;
    }
}

} // namespace Gui
