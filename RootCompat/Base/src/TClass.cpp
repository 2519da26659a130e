// Registry of class records behind ClassDef.
#include "TClass.h"
#include "TError.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TClass>> classes;
};

Registry& registry()
{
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
    return it == r.classes.end() ? nullptr : it->second.get();
}

TClass* TClass::GetOrCreate(const char* name, Version_t version, const char* declFile, int declLine)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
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
    if (cl && cl->GetStreamerFunc()) {
        cl->GetStreamerFunc()(b, obj);
        return;
    }
    throw std::runtime_error(std::string("Streamer: no streamer registered for class ")
                             + (cl ? cl->GetName() : "(unknown)"));
}

void R__ClassShowMembers(TClass* cl, const void* obj, TMemberInspector& insp)
{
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
