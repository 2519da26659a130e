// Registry of class records behind ClassDef.
#include "TClass.h"
#include "TBuffer.h"
#include "TError.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

// Keeps one TClass record per class name in a process-wide map and answers questions about bases,
// check sums and streaming from those records. R__GetClass finds or makes a record through
// GetOrCreate, and Register then adds the implementation file and the base names. The mutex covers
// the map alone; the contents of a record are read and changed outside it. Stream is the way in
// for object data: it uses a registered streamer function first, else the element list through
// WriteBuffer or ReadBuffer.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TClass>> classes;
};

Registry& registry()
{
    // Being a function-local static, the registry is built on first use, so static initialisers in
    // any translation unit can register classes whatever their order.
    static Registry* r = new Registry; // never destroyed: class records outlive static destruction
    return *r;
}

} // namespace

TClass::TClass(const char* name, Version_t version, const char* declFile, int declLine)
    : m_name(name), m_version(version), m_declFile(declFile ? declFile : ""), m_declLine(declLine)
{
}

TClass* TClass::GetClass(const char* name)
{
    if (!name)
        return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.classes.find(name);
    // The map holds each record through a unique_ptr, so this raw pointer stays good after the
    // lock is released and while other classes are added.
    return it == r.classes.end() ? nullptr : it->second.get();
}

TClass* TClass::GetOrCreate(const char* name, Version_t version, const char* declFile, int declLine)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // The subscript inserts an empty slot for a new name. The version and declaration place count
    // only on that first call; later calls with other values get the first record unchanged.
    auto& slot = r.classes[name];
    if (!slot)
        slot.reset(new TClass(name, version, declFile, declLine));
    return slot.get();
}

Bool_t TClass::InheritsFrom(const char* classname) const
{
    if (!classname)
        return kFALSE;
    if (m_name == classname)
        return kTRUE;
    for (const auto& base : m_bases) {
        if (base == classname)
            return kTRUE;
        // GetClass takes and releases the non-recursive mutex before the recursion starts, so it
        // is never locked twice. A base without a record still matches by name above, but its own
        // bases cannot be followed.
        const TClass* b = GetClass(base.c_str());
        if (b && b != this && b->InheritsFrom(classname))
            return kTRUE;
    }
    return kFALSE;
}

Bool_t TClass::InheritsFrom(const TClass* cl) const
{
    return cl ? InheritsFrom(cl->GetName()) : kFALSE;
}

void TClass::AddBase(const char* basename)
{
    if (!basename)
        return;
    // Repeated registration leaves the base list as it was, in first-seen order.
    for (const auto& b : m_bases)
        if (b == basename)
            return;
    m_bases.emplace_back(basename);
}

void TClass::AddMember(const std::string& name, const std::string& type, const std::string& comment)
{
    m_members.push_back({name, type, comment});
}

void TClass::SetImplFile(const char* file, int line)
{
    m_implFile = file ? file : "";
    m_implLine = line;
}

int TClass::Register(TClass* cl, const char* file, int line, std::initializer_list<const char*> bases)
{
    cl->SetImplFile(file, line);
    for (const char* b : bases)
        cl->AddBase(b);
    return 0;
}

TClass* R__GetClass(const char* name, Version_t version, const char* declFile, int declLine)
{
    return TClass::GetOrCreate(name, version, declFile, declLine);
}

void R__ClassStreamer(TClass* cl, void* obj, TBuffer& b)
{
    if (!cl)
        throw std::runtime_error("Streamer: no class record");
    cl->Stream(b, obj);
}

void R__ClassShowMembers(TClass* cl, const void* obj, TMemberInspector& insp)
{
    // A missing record or function is skipped silently here, whereas R__ClassStreamer throws for a
    // missing record.
    if (cl && cl->GetShowMembersFunc())
        cl->GetShowMembersFunc()(insp, obj);
}

const char* R__ClassImplFileName(TClass* cl)
{
    return cl ? cl->GetImplFileName() : "";
}

int R__ClassImplFileLine(TClass* cl)
{
    return cl ? cl->GetImplFileLine() : 0;
}

int R__ClassSetImplFile(TClass* cl, const char* file, int line)
{
    if (cl)
        cl->SetImplFile(file, line);
    return 0;
}

UInt_t TClass::GetCheckSum() const
{
    // A hash over the class name, the bases and the members with their types, in the manner of
    // the files' own check sums: id = 3 id + character.
    UInt_t id = 0;
    auto add = [&id](const std::string& s) {
        // The text "ab" gives 97, then 97 * 3 + 98 = 389. The sum wraps on overflow and depends on
        // order, so reordering elements changes it.
        for (unsigned char c : s)
            id = id * 3 + c;
    };
    add(m_name);
    for (const auto& e : m_elements) {
        if (e.elementClass == "TStreamerBase") {
            add(e.name);
        } else {
            add(e.name);
            add(e.typeName);
            // Array extents count too, so changing only the length of an array member alters the
            // sum.
            for (Int_t i = 0; i < e.arrayDim; ++i)
                id = id * 3 + static_cast<UInt_t>(e.maxIndex[i]);
        }
    }
    return id;
}

void TClass::WriteBuffer(TBuffer& b, const void* obj) const
{
    b.NoteClass(this);
    // The returned value must be kept until the elements are written, because SetByteCount needs
    // it to complete the record.
    UInt_t cnt = b.WriteVersion(m_version, kTRUE);
    for (const auto& e : m_elements)
        e.write(b, obj);
    b.SetByteCount(cnt);
}

void TClass::ReadBuffer(TBuffer& b, void* obj) const
{
    UInt_t start = 0, bcnt = 0;
    Version_t v = b.ReadVersion(&start, &bcnt);
    // Only an exact match avoids Fail: older versions are refused as well as newer ones.
    if (v != m_version)
        b.Fail("class " + m_name + " stored with version " + std::to_string(v) + ", this reader knows version "
               + std::to_string(m_version));
    // Elements are read in the order WriteBuffer writes them, so the order of m_elements is part
    // of the stored layout.
    for (const auto& e : m_elements)
        e.read(b, obj);
    b.CheckByteCount(start, bcnt, m_name.c_str());
}

void TClass::Stream(TBuffer& b, void* obj) const
{
    if (m_streamer) {
        // WriteBuffer notes the class itself; a custom streamer bypasses it, so the note is made
        // here.
        if (b.IsWriting())
            b.NoteClass(this);
        m_streamer(b, obj);
    } else if (HasStreamerInfo()) {
        if (b.IsWriting())
            WriteBuffer(b, obj);
        else
            ReadBuffer(b, obj);
    } else {
        throw std::runtime_error("Streamer: no streamer registered for class " + m_name);
    }
}
