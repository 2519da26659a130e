// The ordered list with options.
#include "TList.h"
#include "TClass.h"

#include <algorithm>
#include <string>

// Keeps an ordered sequence of object pointers, each with its own option string, in the vector
// fEntries. The add methods reject null. Whether the list deletes its elements depends on IsOwner,
// on the element's kCanDelete bit and on the method called. Deleting an element can lead back here
// through gROOT and RecursiveRemove, so the deleting methods empty fEntries before they destroy
// anything.
RootCompatClassImp(TList, "TSeqCollection")

TList::~TList()
{
    if (IsOwner())
        Delete();
    else
        fEntries.clear();
}

void TList::AddFirst(TObject* obj, Option_t* option)
{
    if (!obj)
        return;
    fEntries.insert(fEntries.begin(), Entry{obj, option ? option : ""});
}

void TList::AddLast(TObject* obj, Option_t* option)
{
    if (!obj)
        return;
    fEntries.push_back(Entry{obj, option ? option : ""});
}

// Positions out of range are clamped and not refused: in a list of 3, index -1 goes to the front,
// 7 to the back, and 1 between the first two elements.
void TList::AddAt(TObject* obj, Int_t idx)
{
    if (!obj)
        return;
    if (idx <= 0) {
        AddFirst(obj);
        return;
    }
    if (idx >= GetSize()) {
        AddLast(obj);
        return;
    }
    fEntries.insert(fEntries.begin() + idx, Entry{obj, ""});
}

// Matches by address and takes out the first occurrence, leaving later duplicates in place. The
// object itself is not deleted.
TObject* TList::Remove(TObject* obj)
{
    for (auto it = fEntries.begin(); it != fEntries.end(); ++it) {
        if (it->obj == obj) {
            fEntries.erase(it);
            return obj;
        }
    }
    return nullptr;
}

TObject* TList::RemoveAt(Int_t idx)
{
    if (idx < 0 || idx >= GetSize())
        return nullptr;
    TObject* obj = fEntries[static_cast<size_t>(idx)].obj;
    fEntries.erase(fEntries.begin() + idx);
    return obj;
}

void TList::Clear(Option_t* option)
{
    // The option spares kCanDelete elements of a list that is not the owner; an owning list
    // deletes its elements either way.
    bool nodelete = option && std::string(option) == "nodelete";
    // Take the elements out first: deleting one may come back to this list (RecursiveRemove).
    std::vector<Entry> old;
    old.swap(fEntries);
    // All bits are read before the first delete, because a duplicate entry would otherwise be
    // tested after its object is gone.
    std::vector<TObject*> doomed;
    for (auto& e : old)
        if (e.obj && (IsOwner() || (!nodelete && e.obj->TestBit(kCanDelete)))
            && std::find(doomed.begin(), doomed.end(), e.obj) == doomed.end())
            doomed.push_back(e.obj);
    for (TObject* obj : doomed)
        delete obj;
}

// Unlike Clear, this deletes the elements whether or not the list owns them.
void TList::Delete(Option_t*)
{
    std::vector<Entry> old;
    old.swap(fEntries);
    // The same object may be listed twice; delete it once.
    std::vector<TObject*> doomed;
    for (auto& e : old)
        if (e.obj && std::find(doomed.begin(), doomed.end(), e.obj) == doomed.end())
            doomed.push_back(e.obj);
    for (TObject* obj : doomed)
        delete obj;
}

void TList::RecursiveRemove(TObject* obj)
{
    if (!obj)
        return;
    fEntries.erase(std::remove_if(fEntries.begin(), fEntries.end(), [obj](const Entry& e) { return e.obj == obj; }),
                   fEntries.end());
    // Elements may hold references of their own (pads, legends, histograms' function lists).
    // Iterate over a copy: an element's clean-up may change this list.
    std::vector<TObject*> objs;
    objs.reserve(fEntries.size());
    for (const auto& e : fEntries)
        objs.push_back(e.obj);
    for (TObject* o : objs) {
        // An earlier clean-up may have dropped this element, so membership is checked again before
        // the pointer is used.
        bool stillHere = std::any_of(fEntries.begin(), fEntries.end(), [o](const Entry& e) { return e.obj == o; });
        if (stillHere && o->TestBit(kNotDeleted))
            o->RecursiveRemove(obj);
    }
}

// Makes a deep copy: the elements are cloned with their options, and the new list owns the clones.
TObject* TList::Clone(const char* newname) const
{
    TList* list = new TList;
    list->SetOwner(kTRUE);
    list->SetName(newname && *newname ? newname : GetName());
    for (const auto& e : fEntries)
        list->AddLast(e.obj ? e.obj->Clone() : nullptr, e.option.c_str());
    return list;
}

TObject* TList::At(Int_t idx) const
{
    if (idx < 0 || idx >= GetSize())
        return nullptr;
    return fEntries[static_cast<size_t>(idx)].obj;
}

// The pointer leads into the entry's own string, so it holds until that option or the list
// changes.
Option_t* TList::GetOptionAt(Int_t idx) const
{
    if (idx < 0 || idx >= GetSize())
        return "";
    return fEntries[static_cast<size_t>(idx)].option.c_str();
}

void TList::SetOptionAt(Int_t idx, Option_t* option)
{
    if (idx < 0 || idx >= GetSize())
        return;
    fEntries[static_cast<size_t>(idx)].option = option ? option : "";
}

TObject* TList::First() const
{
    return fEntries.empty() ? nullptr : fEntries.front().obj;
}

TObject* TList::Last() const
{
    return fEntries.empty() ? nullptr : fEntries.back().obj;
}

TObject* TList::After(const TObject* obj) const
{
    Int_t i = IndexOf(obj);
    return i < 0 ? nullptr : At(i + 1);
}

// Index 0 has no predecessor and a negative index means not found, so both give null.
TObject* TList::Before(const TObject* obj) const
{
    Int_t i = IndexOf(obj);
    return i <= 0 ? nullptr : At(i - 1);
}

// Accepts an equal object as well as the same one, so the result may differ from obj.
TObject* TList::FindObject(const TObject* obj) const
{
    for (const auto& e : fEntries)
        if (e.obj == obj || (e.obj && obj && e.obj->IsEqual(obj)))
            return e.obj;
    return nullptr;
}
