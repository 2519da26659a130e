// Canvases on screen, under a private Xvfb driven by xdotool: the window shows the canvas, clicks
// reach the connected slot with the pad under the pointer, double clicks are told from single
// ones, ctrl-C ends the event loop and restores the signal disposition. Batch mode and a missing
// display make no window, no connection and no handler. Each scenario runs in a child process,
// which owns the application and the canvases.
#include "GuiTestSupport.h"

#include "Gui/Window.h"
#include "TApplication.h"
#include "TCanvas.h"
#include "TH2F.h"
#include "TQObject.h"
#include "TSeqCollection.h"
#include "TROOT.h"
#include "TVirtualPad.h"

#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Receives a canvas's ProcessedEvent and reports the button events to a pipe.
struct EventProbe {
    int fd = -1;
    void OnEvent(int event, int px, int py, TObject* selected)
    {
        if (event == 51 || event == 52 || event == 53 || event == 21)
            return; // motion, enter, leave
        auto* sender = static_cast<TCanvas*>(gTQSender);
        dprintf(fd, "event %d %d %d %s %s %s\n", event, px, py, selected ? selected->GetName() : "-",
                sender ? sender->GetName() : "-", gPad ? gPad->GetName() : "-");
        if (event == 61 && sender)
            Magnify(sender, px, py);
    }
    // What the program's magnifier does with a double click: the picked pad alone in a new canvas.
    void Magnify(TCanvas* sender, int px, int py)
    {
        TPad* picked = sender->Pick(px, py);
        auto* clone = picked ? dynamic_cast<TPad*>(picked->Clone()) : nullptr;
        if (!clone)
            return;
        clone->SetPad(0, 0, 1, 1);
        auto* big = new TCanvas("magnified", "magnified", 0, 0, 240, 180);
        big->cd();
        clone->SetEditable(kTRUE);
        clone->Draw();
        clone->Modified();
        clone->Update();
        big->RaiseWindow();
        auto* window = dynamic_cast<Gui::Window*>(big->GetCanvasImp());
        dprintf(fd, "magnified %lu\n", window ? window->Id() : 0UL);
    }
};
const bool kProbeRegistered = TQObject::RegisterSlot<EventProbe>("EventProbe", "OnEvent", &EventProbe::OnEvent);

struct Event {
    int code = 0, px = 0, py = 0;
    std::string pad, sender, current;
};

Event ParseEvent(const std::string& line)
{
    Event e;
    std::istringstream in(line.substr(6));
    in >> e.code >> e.px >> e.py >> e.pad >> e.sender >> e.current;
    return e;
}

// The colour (0xRRGGBB) at (x, y) of a PNG file; -1 when it cannot be read.
long PixelOf(const std::string& png, int x, int y)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    long rgb = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(s) &&
        y < cairo_image_surface_get_height(s)) {
        cairo_surface_flush(s);
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
        rgb = static_cast<long>(px & 0xffffff);
    }
    cairo_surface_destroy(s);
    return rgb;
}

class CanvasWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiTest::HaveProgram("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed: the window tests need it (scripts/setup installs it)";
        if (!GuiTest::HaveProgram("xdotool") || !GuiTest::HaveProgram("import"))
            GTEST_SKIP() << "xdotool or ImageMagick's import is missing (scripts/setup installs them)";
        m_server = std::make_unique<GuiTest::Xvfb>();
        if (!m_server->Running())
            GTEST_SKIP() << "Xvfb did not start";
        m_dir = testing::TempDir();
    }

    std::string X(const std::string& args) const
    {
        return "DISPLAY=" + m_server->Display() + " " + args;
    }

    std::unique_ptr<GuiTest::Xvfb> m_server;
    std::string m_dir;
};

// The child: a 400 x 300 canvas at (0, 0) split into a red and a blue pad, connected to the probe,
// then the event loop until SIGINT.
int ShowCanvasAndRun(const std::string& display, int fd)
{
    setenv("DISPLAY", display.c_str(), 1);
    auto* app = new TApplication("theApp", nullptr, nullptr);
    auto* c = new TCanvas("cwin", "window test", 0, 0, 400, 300);
    c->Divide(2, 1, 0.01, 0.01, 0);
    static_cast<TPad*>(c->cd(1))->SetFillColor(632);
    static_cast<TPad*>(c->cd(2))->SetFillColor(600);
    c->cd();
    EventProbe probe;
    probe.fd = fd;
    if (!c->Connect("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)", "EventProbe", &probe,
                    "OnEvent(int,int,int,TObject*)"))
        return 3;
    c->Update();
    auto* window = dynamic_cast<Gui::Window*>(c->GetCanvasImp());
    if (!window || !window->IsOpen())
        return 4;
    dprintf(fd, "ready %lu\n", window->Id());
    app->Run(kTRUE);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    dprintf(fd, "ended interrupted=%d default=%d\n", app->WasInterrupted() ? 1 : 0,
            now.sa_handler == SIG_DFL ? 1 : 0);
    return 0;
}

TEST_F(CanvasWindowTest, WindowShowsCanvasClicksReachPadsLoopEndsOnSigint)
{
    std::string display = m_server->Display();
    GuiTest::Child child([display](int fd) { return ShowCanvasAndRun(display, fd); });
    std::string line;
    ASSERT_TRUE(child.WaitFor("ready ", line, 10000)) << "no window came up";
    std::string wid = line.substr(6);

    // The screenshot shows the two pads' colours, left red, right blue.
    std::string png = m_dir + "canvas_window_shot.png";
    long left = -1, right = -1;
    for (long long end = GuiTest::NowMs() + 5000; GuiTest::NowMs() < end;) {
        std::remove(png.c_str());
        GuiTest::Run(X("import -window " + wid + " " + png + " 2>/dev/null"));
        left = PixelOf(png, 100, 150);
        right = PixelOf(png, 300, 150);
        if (left == 0xff0000 && right == 0x0000ff)
            break;
        usleep(50000);
    }
    EXPECT_EQ(left, 0xff0000) << "screenshot " << png;
    EXPECT_EQ(right, 0x0000ff) << "screenshot " << png;

    // A single click in the left pad: press and release there, no double click.
    ASSERT_EQ(GuiTest::Run(X("xdotool mousemove --window " + wid + " 100 150 click 1")), 0);
    std::vector<Event> single;
    while (single.size() < 2 && child.WaitFor("event ", line, 5000))
        single.push_back(ParseEvent(line));
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[0].code, 1);
    EXPECT_EQ(single[1].code, 11);
    for (const Event& e : single) {
        EXPECT_EQ(e.px, 100);
        EXPECT_EQ(e.py, 150);
        EXPECT_EQ(e.pad, "cwin_1");
        EXPECT_EQ(e.sender, "cwin");
    }
    EXPECT_EQ(single[0].current, "cwin_1") << "a click makes its pad the current pad";

    // A double click in the right pad: press, release, double, release.
    ASSERT_TRUE(GuiTest::DoubleClick(display, std::stoul(wid), 300, 120));
    std::vector<Event> twice;
    std::string big;
    for (long long end = GuiTest::NowMs() + 5000; (twice.size() < 4 || big.empty()) && GuiTest::NowMs() < end;) {
        if (!child.ReadLine(line, static_cast<int>(end - GuiTest::NowMs())))
            break;
        if (line.compare(0, 6, "event ") == 0)
            twice.push_back(ParseEvent(line));
        else if (line.compare(0, 10, "magnified ") == 0)
            big = line.substr(10);
    }
    ASSERT_EQ(twice.size(), 4u);
    EXPECT_EQ(twice[0].code, 1);
    EXPECT_EQ(twice[1].code, 11);
    EXPECT_EQ(twice[2].code, 61);
    EXPECT_EQ(twice[3].code, 11);
    EXPECT_EQ(twice[2].pad, "cwin_2");
    EXPECT_EQ(twice[2].px, 300);
    EXPECT_EQ(twice[2].py, 120);

    // The slot's new canvas shows the picked pad alone: blue all over.
    ASSERT_FALSE(big.empty()) << "the slot made no canvas";
    ASSERT_NE(big, "0");
    long middle = -1, corner = -1;
    for (long long end = GuiTest::NowMs() + 5000; GuiTest::NowMs() < end;) {
        std::remove(png.c_str());
        GuiTest::Run(X("import -window " + big + " " + png + " 2>/dev/null"));
        middle = PixelOf(png, 120, 90);
        corner = PixelOf(png, 30, 20);
        if (middle == 0x0000ff && corner == 0x0000ff)
            break;
        usleep(50000);
    }
    EXPECT_EQ(middle, 0x0000ff);
    EXPECT_EQ(corner, 0x0000ff);

    // Ctrl-C ends the loop; the default disposition is back afterwards.
    kill(child.Pid(), SIGINT);
    ASSERT_TRUE(child.WaitFor("ended ", line, 5000));
    EXPECT_EQ(line, "ended interrupted=1 default=1");
    EXPECT_EQ(child.Wait(5000), 0);
}

// Turns the canvas's fill red, marks it modified and leaves the painting to the event loop.
struct Recolour {
    int fd = -1;
    void OnEvent(int event, int, int, TObject*)
    {
        auto* sender = static_cast<TCanvas*>(gTQSender);
        if (event != 11 || !sender)
            return;
        sender->SetFillColor(632);
        sender->Modified();
        dprintf(fd, "recoloured\n");
    }
};
const bool kRecolourRegistered = TQObject::RegisterSlot<Recolour>("Recolour", "OnEvent", &Recolour::OnEvent);

// A 2D histogram drawn into a canvas by code that never calls Update, before or after the window
// was mapped and exposed: the event loop paints the map as soon as it runs, and again after a
// change made while it runs.
TEST_F(CanvasWindowTest, CanvasDrawnWithoutUpdateIsPaintedByTheLoop)
{
    for (bool draw_after_map : {false, true}) {
        SCOPED_TRACE(draw_after_map ? "drawn after the window was exposed" : "drawn before the window was mapped");
        std::string display = m_server->Display();
        GuiTest::Child child([display, draw_after_map](int fd) {
            setenv("DISPLAY", display.c_str(), 1);
            auto* app = new TApplication("theApp", nullptr, nullptr);
            auto* c = new TCanvas("cnoupdate", "drawn without update", 0, 0, 400, 300);
            auto* window = dynamic_cast<Gui::Window*>(c->GetCanvasImp());
            if (!window)
                return 4;
            if (draw_after_map) {
                // The window is mapped and its first expose handled while the canvas is empty.
                for (long long end = GuiTest::NowMs() + 1000; GuiTest::NowMs() < end; usleep(5000))
                    Gui::DispatchPendingEvents();
                if (!window->HasPicture())
                    return 5;
            }
            auto* h = new TH2F("hmap", "map", 40, -2, 2, 40, -2, 2);
            for (int ix = 1; ix <= 40; ++ix)
                for (int iy = 1; iy <= 40; ++iy)
                    h->SetBinContent(ix, iy, std::exp(-0.05 * ((ix - 20) * (ix - 20) + (iy - 20) * (iy - 20))));
            h->Draw("COLZ");
            Recolour recolour;
            recolour.fd = fd;
            c->Connect("ProcessedEvent(Int_t,Int_t,Int_t,TObject*)", "Recolour", &recolour,
                       "OnEvent(int,int,int,TObject*)");
            dprintf(fd, "ready %lu\n", window->Id());
            app->Run(kTRUE);
            return 0;
        });
        std::string line;
        ASSERT_TRUE(child.WaitFor("ready ", line, 10000)) << "no window came up";
        const std::string wid = line.substr(6);
        const std::string png = m_dir + "canvas_noupdate_shot.png";
        EXPECT_GT(GuiTest::WaitForColours(display, wid, png, 8, 5000), 8u) << "screenshot " << png;

        // A change made by a slot while the loop runs shows without Update.
        ASSERT_EQ(GuiTest::Run(X("xdotool mousemove --window " + wid + " 5 5 click 1")), 0);
        ASSERT_TRUE(child.WaitFor("recoloured", line, 5000));
        long corner = -1;
        for (long long end = GuiTest::NowMs() + 5000; GuiTest::NowMs() < end && corner != 0xff0000; usleep(50000)) {
            std::remove(png.c_str());
            GuiTest::Run(X("import -window " + wid + " " + png + " 2>/dev/null"));
            corner = PixelOf(png, 10, 290);
        }
        EXPECT_EQ(corner, 0xff0000) << "screenshot " << png;
        kill(child.Pid(), SIGINT);
        EXPECT_EQ(child.Wait(5000), 0);
    }
}

// Sends what a window manager sends when the user closes a window (WM_DELETE_WINDOW). Xlib is
// taken from the process (the library loaded it), so the test needs no link of its own to it.
bool SendDeleteWindow(const std::string& display, unsigned long window)
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11)
        x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11)
        return false;
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto intern = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
    auto send = reinterpret_cast<Status (*)(Display*, ::Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
    auto close_display = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    if (!open || !intern || !send || !close_display)
        return false;
    Display* d = open(display.c_str());
    if (!d)
        return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = intern(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(intern(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    bool ok = send(d, window, False, NoEventMask, &ev) != 0;
    close_display(d); // flushes
    return ok;
}

TEST_F(CanvasWindowTest, ResizedWindowRedrawsAndClosingKeepsTheCanvas)
{
    std::string display = m_server->Display();
    GuiTest::Child child([display](int fd) {
        setenv("DISPLAY", display.c_str(), 1);
        new TApplication("theApp", nullptr, nullptr);
        auto* c = new TCanvas("cclose", "close test", 0, 0, 200, 100);
        c->SetFillColor(632);
        c->Update();
        auto* window = dynamic_cast<Gui::Window*>(c->GetCanvasImp());
        if (!window)
            return 4;
        dprintf(fd, "ready %lu\n", window->Id());
        // The canvas follows the window's size.
        for (long long end = GuiTest::NowMs() + 5000; c->GetWw() != 300 && GuiTest::NowMs() < end;) {
            Gui::DispatchPendingEvents();
            usleep(5000);
        }
        dprintf(fd, "resized %ux%u\n", c->GetWw(), c->GetWh());
        for (long long end = GuiTest::NowMs() + 5000; window->IsOpen() && GuiTest::NowMs() < end;) {
            Gui::DispatchPendingEvents();
            usleep(5000);
        }
        bool listed = gROOT->GetListOfCanvases()->FindObject("cclose") != nullptr;
        c->Update(); // a canvas whose window is closed still updates and prints
        c->RaiseWindow();
        dprintf(fd, "closed open=%d listed=%d\n", window->IsOpen() ? 1 : 0, listed ? 1 : 0);
        return 0;
    });
    std::string line;
    ASSERT_TRUE(child.WaitFor("ready ", line, 10000));
    std::string wid = line.substr(6);
    ASSERT_EQ(GuiTest::Run(X("xdotool windowsize " + wid + " 300 200")), 0);
    ASSERT_TRUE(child.WaitFor("resized ", line, 8000));
    EXPECT_EQ(line, "resized 300x200");
    // The new area is painted too: the canvas's red reaches the new corner.
    std::string png = m_dir + "canvas_resized_shot.png";
    long corner = -1;
    for (long long end = GuiTest::NowMs() + 5000; GuiTest::NowMs() < end && corner != 0xff0000;) {
        std::remove(png.c_str());
        GuiTest::Run(X("import -window " + wid + " " + png + " 2>/dev/null"));
        corner = PixelOf(png, 290, 190);
        if (corner != 0xff0000)
            usleep(50000);
    }
    EXPECT_EQ(corner, 0xff0000);

    ASSERT_TRUE(SendDeleteWindow(display, std::stoul(wid)));
    ASSERT_TRUE(child.WaitFor("closed ", line, 8000));
    EXPECT_EQ(line, "closed open=0 listed=1");
    EXPECT_EQ(child.Wait(5000), 0);
}

// Batch mode: a canvas gets no window, the display is never opened, and Run returns at once
// without touching SIGINT.
TEST(CanvasBatchTest, BatchMakesNoWindowNoConnectionNoHandler)
{
    GuiTest::Child child([](int fd) {
        setenv("DISPLAY", ":0", 1);
        gROOT->SetBatch(kTRUE);
        struct sigaction before {};
        sigaction(SIGINT, nullptr, &before);
        auto* app = new TApplication("theApp", nullptr, nullptr);
        auto* c = new TCanvas("cbatch", "batch", 300, 200);
        app->Run(kFALSE);
        struct sigaction after {};
        sigaction(SIGINT, nullptr, &after);
        dprintf(fd, "batch imp=%d display=%d handler_same=%d\n", c->GetCanvasImp() ? 1 : 0,
                Gui::IsDisplayOpen() ? 1 : 0, before.sa_handler == after.sa_handler ? 1 : 0);
        return 0;
    });
    std::string line;
    ASSERT_TRUE(child.WaitFor("batch ", line, 10000));
    EXPECT_EQ(line, "batch imp=0 display=0 handler_same=1");
    EXPECT_EQ(child.Wait(5000), 0);
}

// No display outside batch mode: a warning, then batch mode.
TEST(CanvasBatchTest, NoDisplayWarnsAndGoesOnInBatch)
{
    GuiTest::Child child([](int fd) {
        unsetenv("DISPLAY");
        gROOT->SetBatch(kFALSE);
        new TApplication("theApp", nullptr, nullptr);
        auto* c = new TCanvas("cnodisplay", "no display", 300, 200);
        dprintf(fd, "\nresult batch=%d imp=%d\n", gROOT->IsBatch() ? 1 : 0, c->GetCanvasImp() ? 1 : 0);
        return 0;
    });
    std::string line;
    ASSERT_TRUE(child.WaitFor("Warning in <TApplication::TApplication>", line, 10000));
    EXPECT_NE(line.find("cannot open display"), std::string::npos) << line;
    ASSERT_TRUE(child.WaitFor("result ", line, 5000));
    EXPECT_EQ(line, "result batch=1 imp=0");
    EXPECT_EQ(child.Wait(5000), 0);
}

} // namespace
