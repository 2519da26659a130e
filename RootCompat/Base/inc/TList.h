// An ordered list of object pointers, each with an option string: the pads keep their primitives
// and draw options in it, TROOT its canvases and styles.  A list does not own its elements unless
// SetOwner(); Clear() still deletes elements carrying kCanDelete (pad-owned copies) as ROOT does.
// Copies are deleted; Clone() makes an owning list of clones of the elements.
#ifndef ROOTCOMPAT_TLIST_H
#define ROOTCOMPAT_TLIST_H

#include "TCollection.h"

#include <string>
#include <vector>

class TList : public TSeqCollection {
public:
    struct Entry {
        TObject* obj;
        std::string option;
    };

    TList() = default;
    ~TList() override;

    void Add(TObject* obj) override { AddLast(obj); }
    virtual void Add(TObject* obj, Option_t* option) { AddLast(obj, option); }
    void AddFirst(TObject* obj) override { AddFirst(obj, ""); }
    virtual void AddFirst(TObject* obj, Option_t* option);
    void AddLast(TObject* obj) override { AddLast(obj, ""); }
    virtual void AddLast(TObject* obj, Option_t* option);
    void AddAt(TObject* obj, Int_t idx) override;
    // Removes the first occurrence; returns obj, or null when it is not in the list.
    TObject* Remove(TObject* obj) override;
    TObject* RemoveAt(Int_t idx) override;
    // Empties the list.  Owned elements and, unless option is "nodelete", elements with kCanDelete
    // are deleted.
    void Clear(Option_t* option = "") override;
    // Empties the list and deletes every element.
    void Delete(Option_t* option = "") override;
    // Removes every occurrence of obj and passes the request on to the remaining elements.
    void RecursiveRemove(TObject* obj) override;
    TObject* Clone(const char* newname = "") const override;

    Int_t GetSize() const override { return static_cast<Int_t>(fEntries.size()); }
    TObject* At(Int_t idx) const override;
    Option_t* GetOptionAt(Int_t idx) const override;
    void SetOptionAt(Int_t idx, Option_t* option);
    TObject* First() const override;
    TObject* Last() const override;
    TObject* After(const TObject* obj) const;
    TObject* Before(const TObject* obj) const;
    using TCollection::FindObject;
    TObject* FindObject(const TObject* obj) const override;

    // The elements with their options, in order.
    const std::vector<Entry>& GetEntriesList() const { return fEntries; }
    std::vector<Entry>::const_iterator begin() const { return fEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return fEntries.end(); }

private:
    std::vector<Entry> fEntries;

    ClassDefOverride(TList, 5)
};

#endif // ROOTCOMPAT_TLIST_H
