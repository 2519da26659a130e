// The 3D view: the scene tree (counts, names, shared ownership), the cameras' projection, the
// picture written in batch mode and the window under a private Xvfb; the view leaves the
// process' signal handling alone.
#include "GuiTestSupport.h"

#include "Gui/Window.h"
#include "TApplication.h"
#include "TEveArrow.h"
#include "TEveGeoShape.h"
#include "TEveManager.h"
#include "TGLViewer.h"
#include "TGeoSphere.h"
#include "TROOT.h"
#include "TSystem.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

// The colour (0xRRGGBB) at (x, y) of a PNG file, -1 when it cannot be read.
long PixelOf(const std::string& png, int x, int y)
{
    // Cairo returns a surface object even when the file cannot be read, so the status is what
    // tells success from failure, and the surface is destroyed on both paths.
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    long rgb = -1;
    // A pixel past the right or lower edge also gives -1: in a picture 1024 wide, x = 1024 is
    // already outside. Callers pass coordinates of 0 or more.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(s) &&
        y < cairo_image_surface_get_height(s)) {
        cairo_surface_flush(s);
        // The stride counts bytes and may exceed 4 * width, so the row start is found in bytes
        // before the row is read as 32-bit pixels. The mask then drops the top byte, which is not
        // part of the colour.
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        rgb = static_cast<long>(reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff);
    }
    cairo_surface_destroy(s);
    return rgb;
}

// Accepts a range of oranges, because shading changes the brightness over a ball. 0xffcc00 (255,
// 204, 0) passes; pure yellow 0xffff00 fails because green must be below red, so the arrow can
// never pass for the ball. The -1 of PixelOf is refused as well.
bool Orangish(long rgb)
{
    int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    return rgb >= 0 && r > 150 && g > 60 && g < r && b < g;
}

// The new element has no parent yet. Callers hand it to a list with AddElement, and it is deleted
// along with that list.
TEveGeoShape* Ball(double x, double y, double z, double r)
{
    auto* s = new TEveGeoShape("SS");
    // Inner radius 0, polar angle 0 to 180 and azimuth 0 to 360 degrees: a full solid sphere of
    // radius r.
    s->SetShape(new TGeoSphere(0, r, 0, 180, 0, 360));
    s->SetMainColor(800);
    s->RefMainTrans().SetPos(x, y, z);
    return s;
}

// Runs in a temporary working directory, in batch mode, and leaves no manager behind.
class EveBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so the members it
        // reads have initial values.
        ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        m_dir = testing::TempDir() + "eve_view_" + std::to_string(getpid());
        ASSERT_EQ(GuiTest::Run("mkdir -p '" + m_dir + "'"), 0);
        ASSERT_EQ(chdir(m_dir.c_str()), 0);
        m_batch = gROOT->IsBatch();
        gROOT->SetBatch(kTRUE);
    }
    void TearDown() override
    {
        // The manager is global and a second Create returns the existing one, so without this the
        // next test would start with this test's scene.
        TEveManager::Terminate();
        gROOT->SetBatch(m_batch);
        // The working directory belongs to the whole process; later tests would otherwise run
        // inside the temporary one.
        if (chdir(m_cwd) != 0)
            ADD_FAILURE() << "cannot return to " << m_cwd;
    }
    char m_cwd[PATH_MAX] = {0};
    std::string m_dir;
    Bool_t m_batch = kFALSE;
};

TEST(EveSceneTest, ListsShareTheirElementsAndDeleteThemWithTheLastParent)
{
    auto* zlayer = new TEveElementList("TEveElementList", "");
    zlayer->SetName("zlayer0");
    // Builds three cells named basis_ix(-1)_iy(0) to basis_ix(1)_iy(0), each holding one ball, so
    // the tree is two levels deep below zlayer.
    for (int ix = -1; ix <= 1; ++ix) {
        auto* cell = new TEveElementList("TEveElementList", "");
        char name[64];
        std::snprintf(name, sizeof name, "basis_ix(%d)_iy(%d)", ix, 0);
        cell->SetName(name);
        cell->AddElement(Ball(ix, 0, 0, 0.3));
        cell->SetPickable(kTRUE);
        zlayer->AddElement(cell);
    }
    EXPECT_EQ(zlayer->NumChildren(), 3);
    ASSERT_NE(zlayer->FindChild("basis_ix(-1)_iy(0)"), nullptr);
    EXPECT_TRUE(zlayer->FindChild("basis_ix(-1)_iy(0)")->IsPickable());
    EXPECT_STREQ(zlayer->FirstChild()->FirstChild()->GetName(), "SS");

    // An element in two lists survives the first and goes with the second.
    TEveElement* shared = zlayer->LastChild();
    auto* other = new TEveElementList("other");
    // Added to the second list before it leaves the first, so the parent count goes 1, 2, 1. The
    // other order would leave the cell without a parent in between.
    other->AddElement(shared);
    EXPECT_EQ(shared->NumParents(), 2);
    zlayer->RemoveElement(shared);
    EXPECT_EQ(shared->NumParents(), 1);
    EXPECT_STREQ(other->FirstChild()->GetName(), "basis_ix(1)_iy(0)");
    // This list is the last parent of the shared cell; zlayer has only the other two cells left to
    // delete.
    delete other;
    delete zlayer; // its cells and their balls go with it (the sanitizer build checks)

    // The first three numbers are the arrow's vector, the last three its origin. No list ever
    // takes this arrow, so the test deletes it itself.
    auto* arrow = new TEveArrow(1.5f, 0.f, 0.f, 0, 0, 0);
    arrow->SetTubeR(0.02f);
    EXPECT_FLOAT_EQ(arrow->GetVector().Mag(), 1.5f);
    EXPECT_FLOAT_EQ(arrow->GetConeR(), 0.04f);
    delete arrow;
}

TEST(EveSceneTest, CameraLooksAtTheSceneFromItsTurnedDirection)
{
    TGLCamera camera(0, 1, 2); // floor x-y, z up: the XOY perspective camera
    const double lo[3] = {-1, -1, -1}, hi[3] = {1, 1, 1};
    // The box from -1 to 1 is centred on the origin, which must therefore land in the middle of a
    // 400 x 300 picture, at (200, 150).
    camera.Setup(lo, hi);
    double x, y, depth, scale;
    const double centre[3] = {0, 0, 0};
    ASSERT_TRUE(camera.Project(centre, 400, 300, x, y, depth, scale));
    EXPECT_NEAR(x, 200, 1e-9);
    EXPECT_NEAR(y, 150, 1e-9);
    // Seen from +x with z up, +y lies to the right.
    const double ahead[3] = {0, 1, 0}, above[3] = {0, 0, 1}, near_point[3] = {1, 0, 0}, far_point[3] = {-1, 0, 0};
    double ax, ay, ad, as, bx, by, bd, bs, nx, ny, nd, ns, fx, fy, fd, fs;
    camera.Project(ahead, 400, 300, ax, ay, ad, as);
    camera.Project(above, 400, 300, bx, by, bd, bs);
    camera.Project(near_point, 400, 300, nx, ny, nd, ns);
    camera.Project(far_point, 400, 300, fx, fy, fd, fs);
    EXPECT_GT(ax, 200);
    // Screen y grows downwards, so a point higher up has a y below 150.
    EXPECT_LT(by, 150) << "up is up on the screen";
    // Depth grows away from the viewer, who looks from +x: the point at x = 1 comes before the one
    // at x = -1.
    EXPECT_LT(nd, fd);
    EXPECT_GT(ns, fs) << "nearer things look larger in perspective";

    // Turning: a negative vertical turn raises the camera, the elevation stops short of the pole.
    camera.RotateRad(-0.7, -0.5);
    EXPECT_DOUBLE_EQ(camera.GetAzimuth(), -0.7);
    EXPECT_DOUBLE_EQ(camera.GetElevation(), 0.5);
    camera.Project(above, 400, 300, bx, by, bd, bs);
    // Here depth still holds the centre's value from the first Project call, made before the turn.
    EXPECT_LT(bd, depth) << "from above, the top is nearer";
    // Unlimited, this would take the elevation from 0.5 to 10.5, far past the pole at about 1.57.
    camera.RotateRad(0, -10);
    EXPECT_LT(camera.GetElevation(), M_PI / 2);
    camera.Reset();
    EXPECT_EQ(camera.GetElevation(), 0);
}

TEST_F(EveBatchTest, BatchWritesThePictureAndLeavesSignalsAlone)
{
    struct sigaction before {};
    // Read before IgnoreSignal and Create, so that the comparison at the end covers both of them
    // and all the drawing.
    sigaction(SIGSEGV, nullptr, &before);
    gSystem->IgnoreSignal(kSigSegmentationViolation);
    TEveManager* eve = TEveManager::Create(kTRUE, "FIV");
    ASSERT_EQ(eve, gEve);
    EXPECT_EQ(TEveManager::Create(kTRUE, "FIV"), eve) << "a second Create reuses the manager";
    // Batch mode opens neither a window nor a display connection, so this test runs on a machine
    // without a display.
    EXPECT_FALSE(eve->GetDefaultGLViewer()->HasWindow());
    EXPECT_FALSE(Gui::IsDisplayOpen());

    auto* arrow = new TEveArrow(0.f, 0.f, 6.f, 0, 0, 0);
    arrow->SetMainColor(400);
    arrow->SetPickable(kTRUE);
    arrow->SetTubeR(0.02f);
    eve->AddElement(arrow);
    auto* layer = new TEveElementList("TEveElementList", "");
    layer->SetName("zlayer0");
    // The ball reaches from z = -5 to z = -1 and the arrow from z = 0 to z = 6, so the two do not
    // overlap in space and each can be found by its colour.
    layer->AddElement(Ball(0, 0, -3, 2));
    eve->AddElement(layer);
    // Only direct children count: the arrow and the layer, not the ball inside the layer.
    EXPECT_EQ(eve->GetEventScene()->NumChildren(), 2);

    TGLViewer* v = eve->GetDefaultGLViewer();
    v->SetCurrentCamera(TGLViewer::kCameraPerspXOY);
    v->CurrentCamera().RotateRad(-0.7, -0.5);
    v->DoDraw();
    // Capturing starts after DoDraw, so the message looked for below has to come from
    // FullRedraw3D. The picture has a relative name and lands in the fixture's temporary
    // directory.
    testing::internal::CaptureStderr();
    eve->FullRedraw3D(kTRUE, kFALSE);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Info in <TGLViewer::SavePicture>: file viewer.png has been created"), std::string::npos)
        << err;
    // FullRedraw3D is asked to reset the camera, yet the elevation must stay at 0.5, unlike after
    // TGLCamera::Reset, which brings it back to 0.
    EXPECT_DOUBLE_EQ(v->CurrentCamera().GetElevation(), 0.5) << "the reset keeps the turn";

    // A black ground, the ball orange where it stands, the yellow arrow somewhere above it.
    EXPECT_EQ(PixelOf("viewer.png", 2, 2), 0x000000);
    bool orange = false, yellow = false;
    cairo_surface_t* s = cairo_image_surface_create_from_png("viewer.png");
    // Stops here on an unreadable picture, since the loop below reads the pixel data directly.
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 1024);
    EXPECT_EQ(cairo_image_surface_get_height(s), 768);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Every second pixel in both directions is enough: 512 x 384 samples. Yellow is compared
    // exactly, so at least one sampled pixel of the arrow must have its full colour, while the
    // shaded ball only has to be orange-like.
    for (int y = 0; y < 768; y += 2)
        for (int x = 0; x < 1024; x += 2) {
            long rgb = static_cast<long>(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffff);
            orange = orange || Orangish(rgb);
            yellow = yellow || rgb == 0xffff00;
        }
    cairo_surface_destroy(s);
    EXPECT_TRUE(orange);
    EXPECT_TRUE(yellow);

    EXPECT_TRUE(v->SavePicture("view.svg"));
    testing::internal::CaptureStderr();
    // An extension the viewer cannot write must give false and an error line that names the file.
    EXPECT_FALSE(v->SavePicture("view.gif"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("view.gif"), std::string::npos);

    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(before.sa_handler, after.sa_handler) << "the view must not change signal handling";
}

TEST(EveWindowTest, ViewerWindowShowsTheScene)
{
    if (!GuiTest::HaveProgram("Xvfb") || !GuiTest::HaveProgram("import"))
        GTEST_SKIP() << "Xvfb or ImageMagick's import is missing (scripts/setup installs them)";
    GuiTest::Xvfb server;
    if (!server.Running())
        GTEST_SKIP() << "Xvfb did not start";
    std::string display = server.Display();
    // The application runs in a child process, so its DISPLAY setting, its manager and its event
    // loop stay out of the test process. The parent learns the window's number through fd.
    GuiTest::Child child([display](int fd) {
        // Set before the application and the viewer exist, so that they connect to the private
        // server and not to the user's display.
        setenv("DISPLAY", display.c_str(), 1);
        auto* app = new TApplication("theApp", nullptr, nullptr);
        TEveManager* eve = TEveManager::Create(kTRUE, "FIV");
        eve->AddElement(Ball(0, 0, 0, 1));
        eve->GetDefaultGLViewer()->SetCurrentCamera(TGLViewer::kCameraPerspXOY);
        eve->FullRedraw3D(kTRUE, kFALSE);
        Gui::Window* w = eve->GetDefaultGLViewer()->GetWindow();
        // Without an open window the child ends here and never writes the ready line, so the
        // parent's WaitFor fails instead of taking a picture of nothing.
        if (!w || !w->IsOpen())
            return 4;
        dprintf(fd, "ready %lu\n", w->Id());
        // kTRUE makes Run return instead of ending the process, so the 0 below becomes the exit
        // status that the parent checks.
        app->Run(kTRUE);
        return 0;
    });
    std::string line;
    ASSERT_TRUE(child.WaitFor("ready ", line, 10000));
    std::string png = testing::TempDir() + "eve_window_shot.png";
    long centre = -1;
    // An open window need not be painted yet, so the shot is repeated for up to 5 seconds, with 50
    // ms between tries, until the centre shows the ball.
    for (long long end = GuiTest::NowMs() + 5000; GuiTest::NowMs() < end && !Orangish(centre);) {
        // Without this, a failed import would leave the previous shot in place and it would be
        // read again; now it reads as -1.
        std::remove(png.c_str());
        // "ready " has six characters, so substr(6) leaves just the window number for import.
        GuiTest::Run("DISPLAY=" + display + " import -window " + line.substr(6) + " " + png + " 2>/dev/null");
        // The ball sits at the origin, the centre of the scene, and (512, 384) is the middle of a
        // 1024 x 768 window.
        centre = PixelOf(png, 512, 384);
        if (!Orangish(centre))
            usleep(50000);
    }
    EXPECT_TRUE(Orangish(centre)) << std::hex << centre;
    EXPECT_EQ(PixelOf(png, 5, 5), 0x000000);
    // SIGINT has to end the event loop in an orderly way: the child must still reach its return 0
    // within 5 seconds.
    kill(child.Pid(), SIGINT);
    EXPECT_EQ(child.Wait(5000), 0);
}

} // namespace
