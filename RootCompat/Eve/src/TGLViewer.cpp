// The cameras and the viewer of the 3D view: projection, the painter's algorithm over the scene's
// balls and arrows, the window and the picture files.
#include "TEveArrow.h"
#include "TEveElement.h"
#include "TEveGeoShape.h"
#include "TError.h"
#include "TGLCamera.h"
#include "TGLViewer.h"
#include "TGeoShape.h"

#include "Gui/Window.h"
#include "Painting/PadPaint.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cmath>
#include <string>

namespace {

// Turns an axis code into a unit vector: 0, 1, 2 give +x, +y, +z and -1, -2, -3 give -x, -y, -z.
// For -3 the index is (-1 + 3) % 3 = 2, so z becomes -1.
void UnitAxis(Int_t code, Double_t v[3])
{
    v[0] = v[1] = v[2] = 0;
    if (code >= 0)
        v[code % 3] = 1;
    else
        v[(-1 - code) % 3] = -1;
}

Double_t Dot(const Double_t a[3], const Double_t b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Cross(const Double_t a[3], const Double_t b[3], Double_t out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void Normalize(Double_t v[3])
{
    Double_t n = std::sqrt(Dot(v, v));
    if (n > 0)
        for (int i = 0; i < 3; ++i)
            v[i] /= n;
}

// Stays just short of 90 degrees: looking straight along the up axis would make the cross product
// in TGLCamera::Axes zero and leave no right direction.
constexpr Double_t kMaxElevation = 89.9 * M_PI / 180.0;

// What the scene shows, in world coordinates.
struct Ball {
    Double_t c[3];
    Double_t r;
    Color_t color;
};
struct Arrow {
    Double_t origin[3], tip[3];
    Double_t tube, cone_r, cone_l; // fractions of the length
    Color_t color;
};
struct SceneItems {
    std::vector<Ball> balls;
    std::vector<Arrow> arrows;
};

// m = a * b for column-major 4 x 4 matrices.
void Compose(const Double_t a[16], const Double_t b[16], Double_t m[16])
{
    // Row r of column c sits at c * 4 + r. m must be a different array from a and b, since it is
    // filled while both are still being read.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            Double_t s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + r] * b[c * 4 + k];
            m[c * 4 + r] = s;
        }
}

void Apply(const Double_t m[16], const Double_t p[3], Double_t out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// Walks the tree depth first, multiplying each element's matrix onto its parent's, so items come
// out in world coordinates. An element that does not render itself still passes its matrix on, and
// its children may still be shown.
void Collect(const TEveElement* el, const Double_t parent[16], SceneItems& items)
{
    Double_t m[16];
    Compose(parent, el->RefMainTrans().Array(), m);
    if (el->GetRnrSelf()) {
        if (auto* shape = dynamic_cast<const TEveGeoShape*>(el)) {
            if (TGeoShape* s = shape->GetShape()) {
                Double_t dx, dy, dz;
                s->GetBoundingBox(dx, dy, dz);
                Ball b{};
                const Double_t zero[3] = {0, 0, 0};
                Apply(m, zero, b.c);
                // The largest half-length becomes the radius: a box of 1, 2, 3 gives a ball of
                // radius 3, and a TGeoSphere gives its outer radius.
                b.r = std::max({dx, dy, dz});
                b.color = el->GetMainColor();
                if (b.r > 0)
                    items.balls.push_back(b);
            }
        } else if (auto* arrow = dynamic_cast<const TEveArrow*>(el)) {
            Arrow a{};
            const TEveVector& o = arrow->GetOrigin();
            const TEveVector& v = arrow->GetVector();
            const Double_t po[3] = {o.fX, o.fY, o.fZ};
            // The vector is added to the origin before the transform, so both ends are points and
            // both receive the translation.
            const Double_t pt[3] = {o.fX + v.fX, o.fY + v.fY, o.fZ + v.fZ};
            Apply(m, po, a.origin);
            Apply(m, pt, a.tip);
            a.tube = arrow->GetTubeR();
            a.cone_r = arrow->GetConeR();
            a.cone_l = arrow->GetConeL();
            a.color = el->GetMainColor();
            items.arrows.push_back(a);
        }
    }
    if (el->GetRnrChildren())
        for (auto it = el->BeginChildren(); it != el->EndChildren(); ++it)
            Collect(*it, m, items);
}

SceneItems CollectScenes(const std::vector<TEveElement*>& scenes)
{
    SceneItems items;
    Double_t unit[16];
    for (int i = 0; i < 16; ++i)
        unit[i] = (i % 5 == 0) ? 1 : 0;
    for (const TEveElement* s : scenes)
        if (s)
            Collect(s, unit, items);
    return items;
}

// Finds the box around all items. With nothing to show it gives the cube from -1 to 1, so the
// cameras still get a usable size.
void Bounds(const SceneItems& items, Double_t lo[3], Double_t hi[3])
{
    bool any = false;
    auto grow = [&](const Double_t p[3], Double_t r) {
        for (int i = 0; i < 3; ++i) {
            // The first item sets the limits outright, because the caller passes lo and hi
            // uninitialised.
            lo[i] = any ? std::min(lo[i], p[i] - r) : p[i] - r;
            hi[i] = any ? std::max(hi[i], p[i] + r) : p[i] + r;
        }
        any = true;
    };
    for (const Ball& b : items.balls)
        grow(b.c, b.r);
    for (const Arrow& a : items.arrows) {
        // Arrows count by their end points alone; the thickness of tube and cone is left out of
        // the box.
        grow(a.origin, 0);
        grow(a.tip, 0);
    }
    if (!any)
        for (int i = 0; i < 3; ++i)
            lo[i] = -1, hi[i] = 1;
}

// The window of the viewer.
class ViewerWindow : public Gui::Window {
public:
    ViewerWindow(TGLViewer* viewer, Int_t width, Int_t height)
        : Gui::Window("Eve", 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height)), fViewer(viewer)
    {
    }

protected:
    // Screen and file pictures go through the same TGLViewer::Paint, here with the size the window
    // passes in.
    void Paint(cairo_t* cr, int width, int height) override { fViewer->Paint(cr, width, height); }

private:
    // Not owned; the viewer owns this window.
    TGLViewer* fViewer;
};

} // namespace

// --- TGLCamera

TGLCamera::TGLCamera(Int_t floor_a, Int_t floor_b, Int_t up, Bool_t perspective)
    : fFloorA(floor_a), fFloorB(floor_b), fUp(up), fPerspective(perspective)
{
}

Bool_t TGLCamera::RotateRad(Double_t hRotate, Double_t vRotate)
{
    fAzimuth += hRotate;
    // A positive vRotate lowers the elevation. The azimuth needs no limit, as it is used only
    // through sine and cosine.
    fElevation = std::clamp(fElevation - vRotate, -kMaxElevation, kMaxElevation);
    return kTRUE;
}

void TGLCamera::Reset()
{
    fAzimuth = 0;
    fElevation = 0;
}

void TGLCamera::Setup(const Double_t lo[3], const Double_t hi[3])
{
    // The radius is half the box diagonal, so the sphere around the centre holds the whole box.
    // For a box from -1 to 1 on each axis, r2 is 3 and the radius about 1.73.
    Double_t r2 = 0;
    for (int i = 0; i < 3; ++i) {
        fCenter[i] = 0.5 * (lo[i] + hi[i]);
        r2 += 0.25 * (hi[i] - lo[i]) * (hi[i] - lo[i]);
    }
    // A scene shrunk to one point would give radius 0, by which the orthographic scale divides.
    fRadius = std::max(std::sqrt(r2), 1e-9);
}

void TGLCamera::Axes(Double_t eye[3], Double_t right[3], Double_t up[3], Double_t forward[3]) const
{
    Double_t a[3], b[3], u[3];
    UnitAxis(fFloorA, a);
    UnitAxis(fFloorB, b);
    UnitAxis(fUp, u);
    Double_t dir[3];
    // Direction from the centre to the eye; with both angles 0 it is the first floor axis.
    for (int i = 0; i < 3; ++i)
        dir[i] = std::cos(fElevation) * (std::cos(fAzimuth) * a[i] + std::sin(fAzimuth) * b[i]) +
                 std::sin(fElevation) * u[i];
    // At this distance the bounding sphere just touches the cone of view. With a field of view of
    // 30 degrees, for example, it is 1 / sin(15 degrees), about 3.86 radii.
    Double_t distance = fRadius / std::sin(0.5 * fFOV * M_PI / 180.0);
    for (int i = 0; i < 3; ++i) {
        eye[i] = fCenter[i] + distance * dir[i];
        forward[i] = -dir[i];
    }
    // The product has length cos(elevation), so it must be normalised. The up vector then needs no
    // such step, being the product of two perpendicular unit vectors.
    Cross(forward, u, right);
    Normalize(right);
    Cross(right, forward, up);
}

// Maps a world point to pixels and also returns its depth along the view and the pixels per world
// unit there. On kFALSE, x, y and scale are left unset, so callers must test the result first.
Bool_t TGLCamera::Project(const Double_t p[3], Int_t width, Int_t height, Double_t& x, Double_t& y,
                          Double_t& depth, Double_t& scale) const
{
    Double_t eye[3], right[3], up[3], forward[3];
    Axes(eye, right, up, forward);
    Double_t v[3] = {p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]};
    Double_t xc = Dot(v, right), yc = Dot(v, up);
    depth = Dot(v, forward);
    // The shorter side decides the scale, so the scene fits both ways: 1024 x 768 gives 384.
    Double_t half = 0.5 * std::min(width, height);
    if (fPerspective) {
        // Points at or behind the eye have no perspective image, and a depth near 0 would blow up
        // the scale.
        if (depth <= 1e-6 * fRadius)
            return kFALSE;
        scale = half / std::tan(0.5 * fFOV * M_PI / 180.0) / depth;
    } else {
        // Leaves a small margin and ignores depth: with half at 384, the bounding sphere reaches
        // about 366 pixels from the middle.
        scale = half / (1.05 * fRadius);
    }
    x = 0.5 * width + xc * scale;
    // Cairo's y runs downwards, hence the minus sign.
    y = 0.5 * height - yc * scale;
    return kTRUE;
}

// --- TGLViewer

TGLViewer::TGLViewer(std::vector<TEveElement*> scenes, Bool_t window, Int_t width, Int_t height)
    : fScenes(std::move(scenes)), fWidth(width), fHeight(height)
{
    // Floor plane and up axis of each camera type, as ROOT names them (n: seen from the negative side).
    fCameras = {TGLCamera(0, 2, 1), TGLCamera(1, 2, 0), TGLCamera(0, 1, 2),
                TGLCamera(2, 0, 1, kFALSE), TGLCamera(1, 0, 2, kFALSE), TGLCamera(0, 1, 2, kFALSE),
                TGLCamera(-3, 0, 1, kFALSE), TGLCamera(-2, 0, 2, kFALSE), TGLCamera(-1, 1, 2, kFALSE)};
    if (window && Gui::IsDisplayOpen())
        fWindow = std::make_unique<ViewerWindow>(this, width, height);
}

TGLViewer::~TGLViewer() = default;

Bool_t TGLViewer::HasWindow() const
{
    return fWindow && fWindow->IsOpen();
}

void TGLViewer::SetCurrentCamera(ECameraType type)
{
    // fCurrent indexes fCameras, whose nine entries stand in the order of the enum, so a value
    // outside the range must not get through.
    if (type < kCameraPerspXOZ || type > kCameraOrthoZnOY) {
        ::Error("TGLViewer::SetCurrentCamera", "invalid camera type %d", static_cast<int>(type));
        return;
    }
    fCurrent = type;
}

void TGLViewer::SetupCameras(Bool_t reset)
{
    SceneItems items = CollectScenes(fScenes);
    Double_t lo[3], hi[3];
    Bounds(items, lo, hi);
    // All cameras are fitted, not just the current one, so switching later needs no new fit.
    for (TGLCamera& c : fCameras) {
        if (reset)
            c.Reset();
        c.Setup(lo, hi);
    }
    // From here on Paint uses the stored fit; elements added later do not change the framing until
    // the next call.
    fFitted = kTRUE;
}

void TGLViewer::DoDraw(Bool_t)
{
    if (!HasWindow())
        return;
    fWindow->Repaint();
}

void TGLViewer::Paint(cairo_t* cr, Int_t width, Int_t height) const
{
    SceneItems items = CollectScenes(fScenes);
    // Works on a copy, so a fit made here for a viewer never set up serves this picture only and
    // leaves the viewer unchanged.
    TGLCamera camera = fCameras[fCurrent];
    if (!fFitted) {
        Double_t lo[3], hi[3];
        Bounds(items, lo, hi);
        camera.Setup(lo, hi);
    }
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);

    // Everything projected, then drawn from the farthest to the nearest.
    struct Drawable {
        Double_t depth;
        const Ball* ball;
        const Arrow* arrow;
    };
    // The entries point into items, which must stay unchanged until the drawing loop is done.
    std::vector<Drawable> order;
    for (const Ball& b : items.balls) {
        Double_t x, y, d, s;
        if (camera.Project(b.c, width, height, x, y, d, s))
            order.push_back({d, &b, nullptr});
    }
    for (const Arrow& a : items.arrows) {
        // An arrow is sorted as a whole by the depth of its middle, so it lies entirely before or
        // behind any other item.
        Double_t mid[3] = {0.5 * (a.origin[0] + a.tip[0]), 0.5 * (a.origin[1] + a.tip[1]),
                           0.5 * (a.origin[2] + a.tip[2])};
        Double_t x, y, d, s;
        if (camera.Project(mid, width, height, x, y, d, s))
            order.push_back({d, nullptr, &a});
    }
    // Larger depth comes first, so nearer items paint over farther ones. The stable sort keeps
    // items of equal depth in the order they were collected, balls before arrows.
    std::stable_sort(order.begin(), order.end(),
                     [](const Drawable& l, const Drawable& r) { return l.depth > r.depth; });

    for (const Drawable& item : order) {
        if (item.ball) {
            const Ball& b = *item.ball;
            Double_t x, y, d, s;
            // The result can go unchecked: the same camera already projected this centre when the
            // entry was made.
            camera.Project(b.c, width, height, x, y, d, s);
            Double_t r = b.r * s;
            Painting::Rgba c = Painting::ColorOf(b.color);
            // The highlight's small circle is shifted to the upper left but stays inside the
            // ball's outline, its centre being about 0.49 r from the middle.
            cairo_pattern_t* shade = cairo_pattern_create_radial(x - 0.35 * r, y - 0.35 * r, 0.05 * r, x, y, r);
            // Moves each channel 70% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.7 = 0.76.
            cairo_pattern_add_color_stop_rgb(shade, 0.0, c.r + (1 - c.r) * 0.7, c.g + (1 - c.g) * 0.7,
                                             c.b + (1 - c.b) * 0.7);
            cairo_pattern_add_color_stop_rgb(shade, 0.55, c.r, c.g, c.b);
            cairo_pattern_add_color_stop_rgb(shade, 1.0, c.r * 0.3, c.g * 0.3, c.b * 0.3);
            cairo_new_path(cr);
            // The lower limit keeps a tiny or distant ball visible as a dot.
            cairo_arc(cr, x, y, std::max(r, 0.5), 0, 2 * M_PI);
            cairo_set_source(cr, shade);
            cairo_fill(cr);
            // The context holds its own reference to the pattern, so only the one from creation is
            // released here.
            cairo_pattern_destroy(shade);
        } else {
            const Arrow& a = *item.arrow;
            Double_t v[3] = {a.tip[0] - a.origin[0], a.tip[1] - a.origin[1], a.tip[2] - a.origin[2]};
            Double_t len = std::sqrt(Dot(v, v));
            if (len <= 0)
                continue;
            Double_t base[3];
            // The cone starts cone_l of the length before the tip: with 0.2 and a length of 10,
            // the tube covers 8 units and the cone 2.
            for (int i = 0; i < 3; ++i)
                base[i] = a.tip[i] - a.cone_l * v[i];
            Double_t ox, oy, od, os, bx, by, bd, bs, tx, ty, td, ts;
            // One end behind the eye is enough to drop the whole arrow, even though its middle was
            // in front.
            if (!camera.Project(a.origin, width, height, ox, oy, od, os) ||
                !camera.Project(base, width, height, bx, by, bd, bs) ||
                !camera.Project(a.tip, width, height, tx, ty, td, ts))
                continue;
            Painting::Rgba c = Painting::ColorOf(a.color);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            // tube is a radius, hence the factor 2, and the scales at both tube ends are averaged
            // because a stroke has one width. A tube of 0.02, length 10 and mean scale 50 give 20
            // pixels.
            cairo_set_line_width(cr, std::max(1.0, 2 * a.tube * len * 0.5 * (os + bs)));
            cairo_new_path(cr);
            cairo_move_to(cr, ox, oy);
            cairo_line_to(cr, bx, by);
            cairo_stroke(cr);
            Double_t dx = tx - bx, dy = ty - by;
            Double_t n = std::hypot(dx, dy);
            Double_t hw = std::max(1.5, a.cone_r * len * bs);
            // Unit vector across the arrow on the picture, used to spread the cone's base to both
            // sides. Seen exactly end on, n is 0 and a fixed direction avoids the division.
            Double_t px = n > 0 ? -dy / n : 0, py = n > 0 ? dx / n : 1;
            cairo_new_path(cr);
            cairo_move_to(cr, bx + px * hw, by + py * hw);
            cairo_line_to(cr, tx, ty);
            cairo_line_to(cr, bx - px * hw, by - py * hw);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

Bool_t TGLViewer::SavePicture(const char* fileName)
{
    std::string file = fileName ? fileName : "";
    // Takes the last four characters, and a name must be longer than that, so ".png" alone is
    // refused. Lower-casing lets "a.PNG" pass.
    std::string ext = file.size() > 4 ? file.substr(file.size() - 4) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // An open window sets the picture's size, so the file matches what is on screen; otherwise the
    // constructor's size is used.
    Int_t w = HasWindow() ? fWindow->Width() : fWidth;
    Int_t h = HasWindow() ? fWindow->Height() : fHeight;
    cairo_surface_t* surface = nullptr;
    if (ext == ".png")
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    else if (ext == ".pdf")
        surface = cairo_pdf_surface_create(file.c_str(), w, h);
    else if (ext == ".svg")
        surface = cairo_svg_surface_create(file.c_str(), w, h);
    else {
        ::Error("TGLViewer::SavePicture", "file %s: the picture is written as .png, .pdf or .svg", file.c_str());
        return kFALSE;
    }
    // Needs no check here: cairo turns a failed surface into a context that ignores drawing, and
    // the error shows in the surface status below.
    cairo_t* cr = cairo_create(surface);
    Paint(cr, w, h);
    cairo_destroy(cr);
    cairo_status_t status;
    if (ext == ".png") {
        status = cairo_surface_status(surface);
        if (status == CAIRO_STATUS_SUCCESS)
            status = cairo_surface_write_to_png(surface, file.c_str());
    } else {
        // Must come before the status is read, since errors in writing the end of the file appear
        // only then.
        cairo_surface_finish(surface); // writes the file
        status = cairo_surface_status(surface);
    }
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        ::Error("TGLViewer::SavePicture", "cannot write %s: %s", file.c_str(), cairo_status_to_string(status));
        return kFALSE;
    }
    return kTRUE;
}
