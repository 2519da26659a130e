// The current pad.
#include "TVirtualPad.h"
#include "TClass.h"

// Keeps the current pad in gPad, which Pad() hands out by reference; a dying current pad clears
// it.
RootCompatClassImp(TVirtualPad, "TObject", "TAttLine", "TAttFill", "TAttPad")

TVirtualPad* gPad = nullptr;

TVirtualPad::TVirtualPad() = default;

TVirtualPad::~TVirtualPad()
{
    if (gPad == this)
        gPad = nullptr;
}

TVirtualPad*& TVirtualPad::Pad()
{
    return gPad;
}
