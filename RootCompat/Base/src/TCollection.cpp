// Collection bases and the iterator.
#include "TCollection.h"
#include "TClass.h"

#include <cstdio>
#include <cstring>

// Builds searching, printing and iteration on just GetSize and At, which the concrete collections
// supply. TIter walks by index and remembers both its cursor and the object last returned, which
// lets a forward loop survive removal of the current element.
RootCompatClassImp(TCollection, "TObject")
RootCompatClassImp(TSeqCollection, "TCollection")

Option_t* TCollection::GetOptionAt(Int_t) const
{
    return "";
}

TObject* TCollection::FindObject(const char* name) const
{
    if (!name)
        return nullptr;
    // Empty slots are skipped, and the first object with the name wins when names repeat.
    for (Int_t i = 0; i < GetSize(); ++i) {
        TObject* obj = At(i);
        if (obj && std::strcmp(obj->GetName(), name) == 0)
            return obj;
    }
    return nullptr;
}

Bool_t TCollection::Contains(const TObject* obj) const
{
    // Objects are compared by address, so a null argument matches an empty slot.
    for (Int_t i = 0; i < GetSize(); ++i)
        if (At(i) == obj)
            return kTRUE;
    return kFALSE;
}

void TCollection::Print(Option_t* option) const
{
    std::printf("Collection name='%s', class='%s', size=%d\n", GetName(), ClassName(), GetSize());
    for (Int_t i = 0; i < GetSize(); ++i)
        if (TObject* obj = At(i))
            obj->Print(option);
}

void TCollection::ls(Option_t* option) const
{
    Print(option);
}

Int_t TSeqCollection::IndexOf(const TObject* obj) const
{
    for (Int_t i = 0; i < GetSize(); ++i)
        if (At(i) == obj)
            return i;
    return -1;
}

TIter::TIter(const TCollection* col, Bool_t dir) : fCol(col), fDirection(dir), fCursor(-1), fCurrent(nullptr)
{
    Reset();
}

void TIter::Reset()
{
    fCurrent = nullptr;
    // The cursor starts just outside the range because Next moves before it reads: with 5
    // elements, -1 going forward and 5 going backward.
    fCursor = (fDirection == kIterForward || !fCol) ? -1 : fCol->GetSize();
}

TObject* TIter::Next()
{
    if (!fCol)
        return nullptr;
    Int_t size = fCol->GetSize();
    if (fDirection == kIterForward) {
        // If the element last returned was removed, the next one moved into its place.
        if (fCursor >= 0 && fCurrent && (fCursor >= size || fCol->At(fCursor) != fCurrent))
            --fCursor;
        // With A, B, C and B returned from index 1, removing B puts C at index 1; the cursor steps
        // back to 0, then here to 1, and C is not skipped.
        ++fCursor;
        if (fCursor < 0 || fCursor >= size) {
            fCursor = size;
            fCurrent = nullptr;
            return nullptr;
        }
    } else {
        // After removals the cursor may lie beyond the end; clamping makes the next step land on
        // the last remaining element.
        if (fCursor > size)
            fCursor = size;
        --fCursor;
        if (fCursor < 0) {
            fCurrent = nullptr;
            return nullptr;
        }
    }
    fCurrent = fCol->At(fCursor);
    return fCurrent;
}

Option_t* TIter::GetOption() const
{
    // Before the first Next and after the last element there is no current position, hence the
    // empty option.
    if (!fCol || fCursor < 0 || fCursor >= fCol->GetSize())
        return "";
    return fCol->GetOptionAt(fCursor);
}
