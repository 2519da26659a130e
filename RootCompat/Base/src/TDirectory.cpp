// The in-memory directory.
#include "TDirectory.h"
#include "TClass.h"
#include "TList.h"

#include <cstring>

// Keeps objects in a TList and finds them by name, with gDirectory naming the current directory.
// Writing is refused with an error, since there is no file behind it.
RootCompatClassImp(TDirectory, "TNamed")

TDirectory* gDirectory = nullptr;

TDirectory::TDirectory() : fList(new TList) {}

TDirectory::TDirectory(const char* name, const char* title) : TNamed(name, title), fList(new TList) {}

TDirectory::~TDirectory()
{
    // Clearing the global keeps it from pointing at a destroyed directory; no other directory
    // takes its place.
    if (gDirectory == this)
        gDirectory = nullptr;
    delete fList;
}

Bool_t TDirectory::cd(const char*)
{
    // The path argument is ignored: this directory itself becomes current.
    gDirectory = this;
    return kTRUE;
}

void TDirectory::Append(TObject* obj, Bool_t replace)
{
    if (!obj)
        return;
    if (replace) {
        // Only the first object of that name is unlinked, and this code does not delete it.
        if (TObject* old = fList->FindObject(obj->GetName()))
            fList->Remove(old);
    }
    fList->Add(obj);
    obj->SetBit(kMustCleanup);
}

TObject* TDirectory::Remove(TObject* obj)
{
    return fList->Remove(obj);
}

TObject* TDirectory::FindObject(const char* name) const
{
    return fList->FindObject(name);
}

TObject* TDirectory::Get(const char* namecycle)
{
    if (!namecycle)
        return nullptr;
    std::string name(namecycle);
    auto semi = name.find(';');
    // The cycle is cut off and ignored, so "hist;2" and "hist" find the same object.
    if (semi != std::string::npos)
        name.resize(semi);
    return fList->FindObject(name.c_str());
}

Int_t TDirectory::WriteTObject(const TObject* obj, const char* name, Option_t*, Int_t)
{
    Error("WriteTObject", "cannot write object \"%s\": the current directory \"%s\" is not a file",
          name && *name ? name : (obj ? obj->GetName() : ""), GetName());
    // Zero is returned for every object, null included.
    return 0;
}

void TDirectory::RecursiveRemove(TObject* obj)
{
    fList->RecursiveRemove(obj);
}
