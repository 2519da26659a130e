// The manager of the 3D view: its scenes, its viewer, and redrawing into the window or a file.
#include "TEveManager.h"
#include "TClass.h"
#include "TError.h"
#include "TROOT.h"

#include "Gui/Window.h"

RootCompatClassImp(TEveScene, "TEveElementList")

TEveManager* gEve = nullptr;

TEveManager* TEveManager::Create(Bool_t map_window, Option_t*)
{
    if (!gEve)
        gEve = new TEveManager(map_window);
    return gEve;
}

void TEveManager::Terminate()
{
    delete gEve;
    gEve = nullptr;
}

TEveManager::TEveManager(Bool_t map_window)
    : fEventScene(new TEveScene("Event scene")), fGlobalScene(new TEveScene("Geometry scene"))
{
    bool window = map_window && !(gROOT && gROOT->IsBatch()) && Gui::IsDisplayOpen();
    fViewer = new TGLViewer({fGlobalScene, fEventScene}, window);
}

TEveManager::~TEveManager()
{
    delete fViewer;
    delete fEventScene;
    delete fGlobalScene;
}

void TEveManager::AddElement(TEveElement* element, TEveElement* parent)
{
    (parent ? parent : fEventScene)->AddElement(element);
}

void TEveManager::AddGlobalElement(TEveElement* element, TEveElement* parent)
{
    (parent ? parent : fGlobalScene)->AddElement(element);
}

void TEveManager::Redraw3D(Bool_t resetCameras, Bool_t)
{
    fViewer->SetupCameras(kFALSE);
    (void)resetCameras; // the fit is made anew in any case; the cameras keep their direction
    // A viewer with a window draws there (nothing once the user closed it); one without, to the file.
    if (fViewer->GetWindow()) {
        fViewer->DoDraw();
        return;
    }
    if (fViewer->SavePicture(fPictureFile.c_str()))
        ::Info("TGLViewer::SavePicture", "file %s has been created", fPictureFile.c_str());
}

void TEveManager::FullRedraw3D(Bool_t resetCameras, Bool_t dropLogicals)
{
    Redraw3D(resetCameras, dropLogicals);
}
