// An object with a name and a title: the base of every named thing (histograms, functions,
// canvases, styles).
#ifndef ROOTCOMPAT_TNAMED_H
#define ROOTCOMPAT_TNAMED_H

#include "TObject.h"

#include <string>

// Stores both strings by value and answers TObject's GetName and GetTitle from them, so code
// holding only a TObject pointer sees them. Derived classes can reach the strings directly,
// bypassing the virtual setters.
class TNamed : public TObject {
public:
    TNamed() = default;
    TNamed(const char* name, const char* title);
    TNamed(const std::string& name, const std::string& title) : fName(name), fTitle(title) {}
    TNamed(const TNamed& named) = default;
    TNamed& operator=(const TNamed& rhs) = default;
    ~TNamed() override = default;

    void Clear(Option_t* option = "") override;
    TObject* Clone(const char* newname = "") const override;
    Int_t Compare(const TObject* obj) const override;
    void Copy(TObject& named) const override;
    virtual void FillBuffer(char*& buffer);
    // The pointer refers to the storage of fName: it is valid only until the name changes or the
    // object is destroyed. Copy the text to keep it longer.
    const char* GetName() const override { return fName.c_str(); }
    const char* GetTitle() const override { return fTitle.c_str(); }
    ULong_t Hash() const override;
    // Overrides the kFALSE of TObject, since Compare is overridden here too.
    Bool_t IsSortable() const override { return kTRUE; }
    virtual void SetName(const char* name);
    virtual void SetNameTitle(const char* name, const char* title);
    virtual void SetTitle(const char* title = "");
    void ls(Option_t* option = "") const override;
    void Print(Option_t* option = "") const override;
    virtual Int_t Sizeof() const;

protected:
    std::string fName;
    std::string fTitle;

    ClassDefOverride(TNamed, 1)
};

#endif // ROOTCOMPAT_TNAMED_H
