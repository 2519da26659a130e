// The root object: bits, drawing into the current pad, writing, clean-up on deletion.
#include "TObject.h"
#include "TClass.h"
#include "TDirectory.h"
#include "TError.h"
#include "TList.h"
#include "TROOT.h"
#include "TVirtualPad.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Supplies the base behaviour of objects: status bits, attachment to the current pad, default
// answers, messages and writing. Draw goes through AppendPad, which lists the object in gPad and
// sets kMustCleanup; that bit makes the destructor ask gROOT to take the object out of the lists
// it reaches. DrawClone also sets kCanDelete, which TList::Clear reads as leave to delete.
// Messages gain a class and method as their location and end in ErrorMessage.
RootCompatClassImp(TObject)

namespace {

std::string vformat(const char* fmt, va_list ap)
{
    if (!fmt)
        return {};
    // The measuring pass consumes its argument list, so it gets a copy and ap is kept for the real
    // formatting.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    return std::string(buf.data(), static_cast<size_t>(n));
}

} // namespace

TObject::TObject() : fUniqueID(0), fBits(kNotDeleted) {}

TObject::TObject(const TObject& obj) : fUniqueID(obj.fUniqueID), fBits(obj.fBits)
{
    // A copy is nobody's yet: it is neither pad-owned nor registered for clean-up.
    fBits &= ~kCanDelete;
    fBits &= ~kMustCleanup;
    fBits |= kNotDeleted;
}

TObject& TObject::operator=(const TObject& rhs)
{
    if (this != &rhs) {
        // Assignment brings over the other bits of rhs but leaves this object in its own lists.
        // Taking kMustCleanup from rhs could clear the bit on a listed object, whose destructor
        // would then leave its pointer behind.
        fUniqueID = rhs.fUniqueID;
        // The clean-up and ownership bits describe where this object sits; keep them.
        UInt_t keep = fBits & (kCanDelete | kMustCleanup);
        fBits = (rhs.fBits & ~(kCanDelete | kMustCleanup)) | keep | kNotDeleted;
    }
    return *this;
}

// The derived parts are already gone here, so receivers of RecursiveRemove may compare the address
// but must not expect derived behaviour from the object. kMustCleanup has to be set beforehand, or
// gROOT is not told at all.
TObject::~TObject()
{
    if (gROOT && TestBit(kMustCleanup))
        gROOT->RecursiveRemove(this);
    fBits &= ~kNotDeleted;
}

void TObject::AppendPad(Option_t* option)
{
    if (!gPad && gROOT)
        gROOT->MakeDefCanvas();
    // MakeDefCanvas does nothing when no canvas maker is installed, so gPad is tested again.
    if (!gPad)
        return;
    if (!gPad->IsEditable())
        return;
    // From here the pad's list holds a plain pointer to this object; the bit gets it removed again
    // on destruction.
    SetBit(kMustCleanup);
    gPad->GetListOfPrimitives()->Add(this, option ? option : "");
    gPad->Modified(kTRUE);
}

void TObject::Clear(Option_t*) {}

TObject* TObject::Clone(const char*) const
{
    return new TObject(*this);
}

Int_t TObject::Compare(const TObject*) const
{
    AbstractMethod("Compare");
    return 0;
}

void TObject::Copy(TObject& object) const
{
    object.fUniqueID = fUniqueID;
    // The target keeps its own ownership and clean-up bits, as in assignment.
    object.fBits = (fBits & ~(kCanDelete | kMustCleanup)) | (object.fBits & (kCanDelete | kMustCleanup));
}

void TObject::Delete(Option_t*) {}

Int_t TObject::DistancetoPrimitive(Int_t, Int_t)
{
    return 999999;
}

void TObject::Draw(Option_t* option)
{
    AppendPad(option);
}

TObject* TObject::DrawClone(Option_t* option) const
{
    TObject* newobj = Clone();
    if (!newobj)
        return nullptr;
    // The copy constructor cleared this bit. Setting it lets the pad's list delete the clone when
    // cleared, so the caller should not assume sole ownership of the returned pointer.
    newobj->SetBit(kCanDelete);
    // Without an option, the clone is drawn the way the original is drawn in the current pad.
    const char* opt = (option && *option) ? option : GetDrawOption();
    newobj->Draw(opt ? opt : "");
    return newobj;
}

void TObject::Dump() const
{
    std::printf("==> Dumping object at: %p, name=%s, class=%s\n", static_cast<const void*>(this), GetName(),
                ClassName());
}

void TObject::ExecuteEvent(Int_t, Int_t, Int_t) {}

TObject* TObject::FindObject(const char*) const
{
    return nullptr;
}

TObject* TObject::FindObject(const TObject*) const
{
    return nullptr;
}

Option_t* TObject::GetDrawOption() const
{
    if (!gPad)
        return "";
    TList* prims = gPad->GetListOfPrimitives();
    if (!prims)
        return "";
    for (const auto& e : *prims)
        if (e.obj == this)
            return e.option.c_str();
    return "";
}

const char* TObject::GetName() const
{
    return ClassName();
}

const char* TObject::GetTitle() const
{
    return "";
}

const char* TObject::GetIconName() const
{
    return GetName();
}

// Based on the address, in line with IsEqual, which compares identity. The shift drops three low
// bits that alignment tends to make equal: 0x1000 becomes 0x200.
ULong_t TObject::Hash() const
{
    return static_cast<ULong_t>(reinterpret_cast<uintptr_t>(this) >> 3);
}

Bool_t TObject::InheritsFrom(const char* classname) const
{
    if (!classname)
        return kFALSE;
    // Answered by name at once, without asking the class record.
    if (std::strcmp(classname, "TObject") == 0)
        return kTRUE;
    return IsA()->InheritsFrom(classname);
}

Bool_t TObject::InheritsFrom(const TClass* cl) const
{
    return cl ? InheritsFrom(cl->GetName()) : kFALSE;
}

Bool_t TObject::IsEqual(const TObject* obj) const
{
    return obj == this;
}

void TObject::ls(Option_t*) const
{
    std::printf("OBJ: %s\t%s\t%s\n", ClassName(), GetName(), GetTitle());
}

void TObject::Paint(Option_t*) {}

void TObject::Pop() {}

void TObject::Print(Option_t*) const
{
    std::printf("OBJ: %s\t%s\t%s\n", ClassName(), GetName(), GetTitle());
}

void TObject::RecursiveRemove(TObject*) {}

// Changes the option of each occurrence in the current pad, while GetDrawOption reports the first
// one found.
void TObject::SetDrawOption(Option_t* option)
{
    if (!gPad)
        return;
    TList* prims = gPad->GetListOfPrimitives();
    if (!prims)
        return;
    for (Int_t i = 0; i < prims->GetSize(); ++i)
        if (prims->At(i) == this)
            prims->SetOptionAt(i, option);
}

void TObject::UseCurrentStyle() {}

Int_t TObject::Write(const char* name, Int_t option, Int_t bufsize) const
{
    if (!gDirectory) {
        Error("Write", "no current directory");
        return 0;
    }
    // The flags are joined without a separator: kSingleKey with kOverwrite gives
    // "SingleKeyOverWrite".
    std::string opt;
    if (option & kSingleKey)
        opt += "SingleKey";
    if (option & kOverwrite)
        opt += "OverWrite";
    if (option & kWriteDelete)
        opt += "WriteDelete";
    return gDirectory->WriteTObject(this, name, opt.c_str(), bufsize);
}

Int_t TObject::Write(const char* name, Int_t option, Int_t bufsize)
{
    // The cast selects the const overload; without it this method would call itself endlessly.
    return const_cast<const TObject*>(this)->Write(name, option, bufsize);
}

const char* TObject::ClassName() const
{
    return IsA()->GetName();
}

void TObject::SetBit(UInt_t f, Bool_t set)
{
    if (set)
        SetBit(f);
    else
        ResetBit(f);
}

namespace {

// Builds a location such as "TList::Write" from the object's class and the method name. The text
// is formatted before ErrorMessage applies the level, so suppressed messages still cost the
// formatting.
void objectMessage(Int_t level, const TObject* obj, const char* method, const char* fmt, va_list ap)
{
    std::string location = std::string(obj->ClassName()) + "::" + (method ? method : "");
    std::string msg = vformat(fmt, ap);
    ErrorMessage(level, location.c_str(), msg.c_str());
}

} // namespace

void TObject::Info(const char* method, const char* msgfmt, ...) const
{
    va_list ap;
    va_start(ap, msgfmt);
    objectMessage(kInfo, this, method, msgfmt, ap);
    va_end(ap);
}

void TObject::Warning(const char* method, const char* msgfmt, ...) const
{
    va_list ap;
    va_start(ap, msgfmt);
    objectMessage(kWarning, this, method, msgfmt, ap);
    va_end(ap);
}

void TObject::Error(const char* method, const char* msgfmt, ...) const
{
    va_list ap;
    va_start(ap, msgfmt);
    objectMessage(kError, this, method, msgfmt, ap);
    va_end(ap);
}

void TObject::SysError(const char* method, const char* msgfmt, ...) const
{
    va_list ap;
    va_start(ap, msgfmt);
    objectMessage(kSysError, this, method, msgfmt, ap);
    va_end(ap);
}

// Reports a missing override as a warning and returns, so callers such as Compare must still
// supply a result.
void TObject::AbstractMethod(const char* method) const
{
    Warning(method, "this method must be overridden!");
}

void TObject::MayNotUse(const char* method) const
{
    Warning(method, "may not use this method");
}
