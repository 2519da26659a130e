// The viewer of the 3D view: cameras of ROOT's types, and the drawing of the manager's scenes with
// cairo (far things first; balls shaded, arrows as tubes with a cone), on a black ground. With a
// window (outside batch mode) DoDraw shows the picture there; SavePicture writes it to a PNG, PDF
// or SVG file (by extension).
#ifndef ROOTCOMPAT_TGLVIEWER_H
#define ROOTCOMPAT_TGLVIEWER_H

#include "TGLCamera.h"

#include <cairo.h>
#include <memory>
#include <vector>

class TEveElement;
namespace Gui {
class Window;
}

class TGLViewer {
public:
    enum ECameraType {
        kCameraPerspXOZ,
        kCameraPerspYOZ,
        kCameraPerspXOY,
        kCameraOrthoXOY,
        kCameraOrthoXOZ,
        kCameraOrthoZOY,
        kCameraOrthoXnOY,
        kCameraOrthoXnOZ,
        kCameraOrthoZnOY
    };

    // A viewer of the scenes (not owned); with a window of width x height pixels when window is set.
    TGLViewer(std::vector<TEveElement*> scenes, Bool_t window, Int_t width = 1024, Int_t height = 768);
    TGLViewer(const TGLViewer&) = delete;
    TGLViewer& operator=(const TGLViewer&) = delete;
    virtual ~TGLViewer();

    void SetCurrentCamera(ECameraType type);
    ECameraType GetCurrentCameraType() const { return fCurrent; }
    TGLCamera& CurrentCamera() { return fCameras[fCurrent]; }
    // Fits every camera to the scenes; with reset the cameras also return to their initial direction.
    void SetupCameras(Bool_t reset);
    // Draws the scenes into the window (nothing without one).
    virtual void DoDraw(Bool_t swap_buffers = kTRUE);
    // Writes the picture to the file; false, with an Error line, when it cannot.
    Bool_t SavePicture(const char* fileName);
    Bool_t HasWindow() const;
    Gui::Window* GetWindow() const { return fWindow.get(); }
    Int_t GetWidth() const { return fWidth; }
    Int_t GetHeight() const { return fHeight; }

    // Paints the scenes onto cr as an image of width x height pixels.
    void Paint(cairo_t* cr, Int_t width, Int_t height) const;

private:
    std::vector<TEveElement*> fScenes;
    std::vector<TGLCamera> fCameras;
    ECameraType fCurrent = kCameraPerspXOZ;
    Bool_t fFitted = kFALSE;
    Int_t fWidth, fHeight;
    std::unique_ptr<Gui::Window> fWindow;
};

#endif // ROOTCOMPAT_TGLVIEWER_H
