// Collections of TObject pointers and their iterator TIter.  TCollection is the abstract base;
// TSeqCollection adds order and indexed access; TList (TList.h) is the one implementation.
#ifndef ROOTCOMPAT_TCOLLECTION_H
#define ROOTCOMPAT_TCOLLECTION_H

#include "TObject.h"

#include <string>

const Bool_t kIterForward = kTRUE;
const Bool_t kIterBackward = !kIterForward;

class TCollection : public TObject {
public:
    TCollection() = default;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;
    ~TCollection() override = default;

    virtual void Add(TObject* obj) = 0;
    virtual TObject* Remove(TObject* obj) = 0;
    virtual Int_t GetSize() const = 0;
    virtual Int_t GetEntries() const { return GetSize(); }
    virtual Bool_t IsEmpty() const { return GetSize() == 0; }
    // Element idx (0-based) in iteration order, null when out of range.
    virtual TObject* At(Int_t idx) const = 0;
    // The option kept with element idx ("" where the collection keeps none).
    virtual Option_t* GetOptionAt(Int_t idx) const;
    using TObject::FindObject;
    TObject* FindObject(const char* name) const override;
    Bool_t Contains(const char* name) const { return FindObject(name) != nullptr; }
    Bool_t Contains(const TObject* obj) const;

    // An owner deletes its elements on Clear, Delete and destruction.
    Bool_t IsOwner() const { return fIsOwner; }
    virtual void SetOwner(Bool_t enable = kTRUE) { fIsOwner = enable; }

    const char* GetName() const override { return fName.c_str(); }
    void SetName(const char* name) { fName = name ? name : ""; }
    void Print(Option_t* option = "") const override;
    void ls(Option_t* option = "") const override;

protected:
    std::string fName;
    Bool_t fIsOwner = kFALSE;

    ClassDefOverride(TCollection, 3)
};

class TSeqCollection : public TCollection {
public:
    virtual void AddFirst(TObject* obj) = 0;
    virtual void AddLast(TObject* obj) = 0;
    virtual void AddAt(TObject* obj, Int_t idx) = 0;
    virtual TObject* First() const = 0;
    virtual TObject* Last() const = 0;
    virtual Int_t IndexOf(const TObject* obj) const;
    virtual TObject* RemoveAt(Int_t idx) = 0;

    ClassDefOverride(TSeqCollection, 0)
};

// Iterates a collection in order.  Removing the element last returned while iterating is safe.
class TIter {
public:
    TIter(const TCollection* col, Bool_t dir = kIterForward);
    TIter(const TIter& iter) = default;
    TIter& operator=(const TIter& rhs) = default;

    TObject* Next();
    TObject* operator()() { return Next(); }
    void Reset();
    // Option of the element last returned.
    Option_t* GetOption() const;
    const TCollection* GetCollection() const { return fCol; }
    TObject* operator*() const { return fCurrent; }

private:
    const TCollection* fCol;
    Bool_t fDirection;
    Int_t fCursor;     // index of the element last returned, -1 before the first
    TObject* fCurrent; // element last returned, to notice that it was removed
};

#endif // ROOTCOMPAT_TCOLLECTION_H
