// Legend entries.
#include "TLegendEntry.h"
#include "TClass.h"

#include <cstdio>
#include <string>

RootCompatClassImp(TLegendEntry, "TObject", "TAttText", "TAttLine", "TAttFill", "TAttMarker")

TLegendEntry::TLegendEntry()
    : TAttText(0, 0, 0, 0, 0), TAttLine(1, 1, 1), TAttFill(0, 0), TAttMarker(1, 21, 1), fObject(nullptr)
{
}

// An empty label also ends up as the object's title: it is stored as empty, and SetObject then
// fills it. fObject starts as null, so SetObject has no old title to compare with.
TLegendEntry::TLegendEntry(const TObject* obj, const char* label, Option_t* option)
    : TAttText(0, 0, 0, 0, 0), TAttLine(1, 1, 1), TAttFill(0, 0), TAttMarker(1, 21, 1), fObject(nullptr),
      fOption(option ? option : "")
{
    if (!label && obj)
        fLabel = obj->GetTitle();
    else
        fLabel = label ? label : "";
    if (obj)
        SetObject(const_cast<TObject*>(obj));
}

// The copy refers to the same object, which entries do not own.
TObject* TLegendEntry::Clone(const char*) const
{
    return new TLegendEntry(*this);
}

// The label follows the object only while it is empty or still equals the old title. With old
// title "data" and new title "fit", the label "data" becomes "fit", but "Run 1" stays. The old
// object is read here, so it must still exist.
void TLegendEntry::SetObject(TObject* obj)
{
    if ((fObject && fLabel == fObject->GetTitle()) || fLabel.empty()) {
        if (obj)
            fLabel = obj->GetTitle();
    }
    fObject = obj;
    // The legend must hear when the object goes away.
    if (obj)
        obj->SetBit(kMustCleanup);
}

void TLegendEntry::Print(Option_t*) const
{
    std::printf("TLegendEntry: Object %s Label %s Option %s\n", fObject ? fObject->GetName() : "(none)",
                fLabel.c_str(), fOption.c_str());
}
