// The 3D view's manager gEve: an event scene and a global scene of elements, and one GL viewer.
// Outside batch mode, with the display open, the viewer has a window. Without one (batch mode,
// or no display), each Redraw3D/FullRedraw3D writes the picture to "viewer.png" in the working
// directory instead, with an Info line; ROOT refuses to run in batch mode, this layer draws to the
// file. The view never changes the process' signal handling.
#ifndef ROOTCOMPAT_TEVEMANAGER_H
#define ROOTCOMPAT_TEVEMANAGER_H

#include "TEveElement.h"
#include "TGLViewer.h"

#include <string>

class TEveScene : public TEveElementList {
public:
    TEveScene(const char* name = "TEveScene", const char* title = "") : TEveElementList(name, title) {}

    ClassDefOverride(TEveScene, 0)
};

class TEveManager {
public:
    // The manager, made at the first call (later calls return it); map_window asks for the
    // viewer's window, opt (ROOT's choice of browser tabs) is not read.
    static TEveManager* Create(Bool_t map_window = kTRUE, Option_t* opt = "FIV");
    // Deletes the manager and its scenes.
    static void Terminate();

    TEveManager(const TEveManager&) = delete;
    TEveManager& operator=(const TEveManager&) = delete;
    ~TEveManager();

    // Adds the element to the parent, or to the event scene without one.
    void AddElement(TEveElement* element, TEveElement* parent = nullptr);
    void AddGlobalElement(TEveElement* element, TEveElement* parent = nullptr);
    TEveScene* GetEventScene() const { return fEventScene; }
    TEveScene* GetGlobalScene() const { return fGlobalScene; }
    TGLViewer* GetDefaultGLViewer() const { return fViewer; }

    // Draws the scenes again: in the window, or into the file. resetCameras fits the cameras to
    // the scenes keeping the direction they were turned to (ROOT also turns them back);
    // dropLogicals is not used (there are no cached shapes).
    void Redraw3D(Bool_t resetCameras = kFALSE, Bool_t dropLogicals = kFALSE);
    void FullRedraw3D(Bool_t resetCameras = kFALSE, Bool_t dropLogicals = kFALSE);

    // The file the picture goes to without a window.
    const std::string& GetPictureFile() const { return fPictureFile; }
    void SetPictureFile(const std::string& file) { fPictureFile = file; }

private:
    explicit TEveManager(Bool_t map_window);

    TEveScene* fEventScene;
    TEveScene* fGlobalScene;
    TGLViewer* fViewer;
    std::string fPictureFile = "viewer.png";
};

// The manager, null until TEveManager::Create.
R__EXTERN TEveManager* gEve;

#endif // ROOTCOMPAT_TEVEMANAGER_H
