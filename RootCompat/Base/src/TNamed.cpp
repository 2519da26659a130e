// Name and title.
#include "TNamed.h"
#include "TClass.h"

#include <cstdio>
#include <cstring>
#include <functional>

// Adds a name and a title to TObject, with null text stored as empty, and bases comparison and
// hashing on the name alone.
RootCompatClassImp(TNamed, "TObject")

TNamed::TNamed(const char* name, const char* title) : fName(name ? name : ""), fTitle(title ? title : "") {}

void TNamed::Clear(Option_t*)
{
    fName.clear();
    fTitle.clear();
}

TObject* TNamed::Clone(const char* newname) const
{
    TNamed* named = new TNamed(*this);
    if (newname && *newname)
        named->SetName(newname);
    return named;
}

// Case-sensitive order by name; a null obj sorts before this one.
Int_t TNamed::Compare(const TObject* obj) const
{
    if (!obj)
        return 1;
    return std::strcmp(GetName(), obj->GetName());
}

void TNamed::Copy(TObject& obj) const
{
    TObject::Copy(obj);
    // A target that is no TNamed still receives the TObject part, and its text is left out.
    if (TNamed* named = dynamic_cast<TNamed*>(&obj)) {
        named->fName = fName;
        named->fTitle = fTitle;
    }
}

void TNamed::FillBuffer(char*&) {}

// Objects with equal names hash alike, and renaming an object changes its hash.
ULong_t TNamed::Hash() const
{
    return static_cast<ULong_t>(std::hash<std::string>()(fName));
}

void TNamed::SetName(const char* name)
{
    fName = name ? name : "";
}

void TNamed::SetNameTitle(const char* name, const char* title)
{
    SetName(name);
    SetTitle(title);
}

void TNamed::SetTitle(const char* title)
{
    fTitle = title ? title : "";
}

void TNamed::ls(Option_t*) const
{
    std::printf("OBJ: %s\t%s\t%s\n", ClassName(), GetName(), GetTitle());
}

void TNamed::Print(Option_t*) const
{
    std::printf("OBJ: %s\t%s\t%s\n", ClassName(), GetName(), GetTitle());
}

// Name "abc" and title "de" give 3 + 2 + 8 = 13 with a four-byte Int_t.
Int_t TNamed::Sizeof() const
{
    return static_cast<Int_t>(fName.size() + fTitle.size() + 2 * sizeof(Int_t));
}
