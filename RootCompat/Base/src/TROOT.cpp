// The global ROOT object, the current directory and the start-up of the layer's globals.
#include "TROOT.h"
#include "TClass.h"
#include "TColor.h"
#include "TError.h"
#include "TList.h"
#include "TStyle.h"
#include "TVirtualPad.h"

#include <cstring>

// Creates the global gROOT at start-up and makes it the first current directory. It holds the
// lists of styles, canvases and clean-ups, which serve lookups by name and the removal of dying
// objects. TObject's destructor calls RecursiveRemove here, and this passes the pointer on to the
// lists and the directory.
RootCompatClassImp(TROOT, "TDirectory")

namespace {

TROOT* makeROOT()
{
    // Never deleted: objects destroyed during static destruction still clean up through it.
    TROOT* root = new TROOT("root", "The ROOT of EVERYTHING");
    gDirectory = root;
    TStyle::BuildStyles();
    return root;
}

} // namespace

// The constructor sets gROOT itself, so code run inside makeROOT already sees the object before
// this assignment.
TROOT* gROOT = makeROOT();

TROOT::TROOT(const char* name, const char* title)
    : TDirectory(name, title), fStyles(new TList), fCanvases(new TList), fCleanups(new TList)
{
    fStyles->SetName("Styles");
    fCanvases->SetName("Canvases");
    fCleanups->SetName("Cleanups");
    gROOT = this;
}

TROOT::~TROOT()
{
    // Cleared before the lists go, so that destructors running below do not call back into a
    // half-destroyed object.
    if (gROOT == this)
        gROOT = nullptr;
    delete fCleanups;
    delete fCanvases;
    delete fStyles;
}

void TROOT::SetStyle(const char* stylename)
{
    TStyle* style = GetStyle(stylename);
    if (style)
        gStyle = style;
    else
        ::Error("TROOT::SetStyle", "Unknown style:%s", stylename ? stylename : "");
}

TStyle* TROOT::GetStyle(const char* name) const
{
    return dynamic_cast<TStyle*>(fStyles->FindObject(name));
}

TSeqCollection* TROOT::GetListOfCanvases() const
{
    return fCanvases;
}

TSeqCollection* TROOT::GetListOfColors() const
{
    return nullptr;
}

TColor* TROOT::GetColor(Int_t color) const
{
    return TColor::GetColorByIndex(color);
}

void TROOT::MakeDefCanvas() const
{
    if (fDefCanvasMaker)
        fDefCanvasMaker();
}

// Canvases come first, then styles, then the directory, so a canvas hides a style of the same
// name.
TObject* TROOT::FindObject(const char* name) const
{
    if (!name)
        return nullptr;
    if (TObject* obj = fCanvases->FindObject(name))
        return obj;
    if (TObject* obj = fStyles->FindObject(name))
        return obj;
    return TDirectory::FindObject(name);
}

void TROOT::RecursiveRemove(TObject* obj)
{
    if (!obj || obj == this)
        return;
    fCanvases->Remove(obj);
    // Remove drops one entry; this call drops any duplicates and lets the remaining elements
    // forget obj too. Styles are not asked in turn.
    fCanvases->RecursiveRemove(obj);
    fCleanups->Remove(obj);
    fCleanups->RecursiveRemove(obj);
    fStyles->Remove(obj);
    TDirectory::RecursiveRemove(obj);
    if (gPad == obj)
        gPad = nullptr;
}

Bool_t TROOT::cd(const char*)
{
    gDirectory = this;
    return kTRUE;
}
