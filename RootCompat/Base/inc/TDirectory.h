// The current directory (gDirectory): where Write() puts objects.  This base is the in-memory
// directory (gROOT); the IO layer's files derive from it and write the genuine file format.
// A directory owns its list (not the objects in it); copies are deleted.
#ifndef ROOTCOMPAT_TDIRECTORY_H
#define ROOTCOMPAT_TDIRECTORY_H

#include "TNamed.h"

class TList;

class TDirectory : public TNamed {
public:
    TDirectory();
    TDirectory(const char* name, const char* title);
    TDirectory(const TDirectory&) = delete;
    TDirectory& operator=(const TDirectory&) = delete;
    ~TDirectory() override;

    // Makes this directory the current one.
    virtual Bool_t cd(const char* path = nullptr);
    // Objects held in memory by this directory (not owned by it unless the derived class says so).
    virtual TList* GetList() const { return fList; }
    virtual void Append(TObject* obj, Bool_t replace = kFALSE);
    void Add(TObject* obj, Bool_t replace = kFALSE) { Append(obj, replace); }
    virtual TObject* Remove(TObject* obj);
    using TNamed::FindObject;
    TObject* FindObject(const char* name) const override;
    // The object of that name in this directory, null when absent.
    virtual TObject* Get(const char* namecycle);
    virtual Bool_t IsWritable() const { return kFALSE; }
    // Writes obj under name (its own name when null).  Option holds "OverWrite", "WriteDelete" or
    // "SingleKey" as built by TObject::Write.  The memory directory cannot write: it reports an
    // error and returns 0.
    virtual Int_t WriteTObject(const TObject* obj, const char* name = nullptr, Option_t* option = "",
                               Int_t bufsize = 0);
    void RecursiveRemove(TObject* obj) override;

protected:
    TList* fList; // owned list of the objects held in memory

    ClassDefOverride(TDirectory, 5)
};

R__EXTERN TDirectory* gDirectory;

#endif // ROOTCOMPAT_TDIRECTORY_H
