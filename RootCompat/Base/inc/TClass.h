// The run-time class record behind ClassDef: name, version, declaring file and the base classes
// registered for it.  The IO layer attaches streaming functions and member tables to it.
#ifndef ROOTCOMPAT_TCLASS_H
#define ROOTCOMPAT_TCLASS_H

#include "Rtypes.h"

#include <initializer_list>
#include <string>
#include <vector>

class TClass {
public:
    typedef void (*StreamerFunc_t)(TBuffer& b, void* obj);
    typedef void (*ShowMembersFunc_t)(TMemberInspector& insp, const void* obj);

    // One data member as the dictionary describes it: name, type spelling, comment (the stored title).
    struct Member {
        std::string name;
        std::string type;
        std::string comment;
    };

    const char* GetName() const { return m_name.c_str(); }
    Version_t GetClassVersion() const { return m_version; }
    const char* GetDeclFileName() const { return m_declFile.c_str(); }
    Int_t GetDeclFileLine() const { return m_declLine; }
    const char* GetImplFileName() const { return m_implFile.c_str(); }
    Int_t GetImplFileLine() const { return m_implLine; }

    // True for the class itself and for every base registered (directly or through its bases).
    Bool_t InheritsFrom(const char* classname) const;
    Bool_t InheritsFrom(const TClass* cl) const;
    void AddBase(const char* basename);
    const std::vector<std::string>& GetBaseNames() const { return m_bases; }

    void SetStreamerFunc(StreamerFunc_t f) { m_streamer = f; }
    StreamerFunc_t GetStreamerFunc() const { return m_streamer; }
    void SetShowMembersFunc(ShowMembersFunc_t f) { m_showMembers = f; }
    ShowMembersFunc_t GetShowMembersFunc() const { return m_showMembers; }
    void AddMember(const std::string& name, const std::string& type, const std::string& comment);
    const std::vector<Member>& GetMembers() const { return m_members; }

    // The record of a class by name, or null when no class of that name has been registered.
    static TClass* GetClass(const char* name);
    // The record of a class by name, created when new.
    static TClass* GetOrCreate(const char* name, Version_t version, const char* declFile, int declLine);

    void SetImplFile(const char* file, int line);
    // ClassImp with the direct bases: records the implementation file and the base names.
    static int Register(TClass* cl, const char* file, int line, std::initializer_list<const char*> bases);

private:
    TClass(const char* name, Version_t version, const char* declFile, int declLine);
    TClass(const TClass&) = delete;
    TClass& operator=(const TClass&) = delete;

    std::string m_name;
    Version_t m_version;
    std::string m_declFile;
    int m_declLine;
    std::string m_implFile;
    int m_implLine = 0;
    std::vector<std::string> m_bases;
    std::vector<Member> m_members;
    StreamerFunc_t m_streamer = nullptr;
    ShowMembersFunc_t m_showMembers = nullptr;
};

// ClassImp for the classes of this layer: registers the record at load time with the names of the
// direct bases, so that InheritsFrom("TH1") holds for a TH2D.
#define RootCompatClassImp(name, ...)                                                              \
    [[maybe_unused]] static const int R__CLASSIMP_CAT(R__classimp_, __LINE__) =                    \
        ::TClass::Register(name::Class(), __FILE__, __LINE__, {__VA_ARGS__});

#endif // ROOTCOMPAT_TCLASS_H
