// The run-time class record behind ClassDef: name, version, declaring file and the base classes
// registered for it.  The IO layer attaches streaming functions and member tables to it.
#ifndef ROOTCOMPAT_TCLASS_H
#define ROOTCOMPAT_TCLASS_H

#include "Rtypes.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TObject;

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

    // Type codes of streamer elements, as the files store them.
    enum EReadWrite {
        kBase = 0, kChar = 1, kShort = 2, kInt = 3, kLong = 4, kFloat = 5, kCounter = 6, kCharStar = 7,
        kDouble = 8, kDouble32 = 9, kUChar = 11, kUShort = 12, kUInt = 13, kULong = 14, kBits = 15,
        kLong64 = 16, kULong64 = 17, kBool = 18, kOffsetL = 20, kOffsetP = 40, kObject = 61, kAny = 62,
        kObjectp = 63, kObjectP = 64, kTString = 65, kTObject = 66, kTNamed = 67, kSTL = 300,
        kStreamer = 500
    };

    // One element of the class's on-file layout (what a streamer-info record describes): a base
    // class or a data member, with the functions that write it from and read it into an object
    // of the class.  Elements are streamed in order; the class's version and byte count frame them.
    struct StreamerElement {
        std::string elementClass; // TStreamerBase, TStreamerBasicType, TStreamerString, ...
        std::string name;
        std::string title;
        std::string typeName;
        Int_t type = 0;
        Int_t size = 0;
        Int_t arrayLength = 0;
        Int_t arrayDim = 0;
        Int_t maxIndex[5] = {0, 0, 0, 0, 0};
        Int_t baseVersion = 0;   // bases
        std::string countName;   // counted arrays: the member holding the count
        std::string countClass;
        Int_t countVersion = 0;
        Int_t stlType = 0;       // STL containers: 1 for vector
        Int_t ctype = 0;         // and the type code of the contained type
        std::function<void(TBuffer&, const void*)> write;
        std::function<void(TBuffer&, void*)> read;
    };
    typedef TObject* (*NewFunc_t)();
    typedef void* (*NewObjectFunc_t)();
    typedef void (*DeleteObjectFunc_t)(void*);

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

    // The on-file layout.  A class that has one streams by it unless it has its own streamer
    // function (TObject, whose version carries no byte count).
    void SetStreamerElements(std::vector<StreamerElement> elements) { m_elements = std::move(elements); }
    const std::vector<StreamerElement>& GetStreamerElements() const { return m_elements; }
    Bool_t HasStreamerInfo() const { return !m_elements.empty() || m_emptyLayout; }
    // A class whose layout has no element at all (a marker base class).
    void SetEmptyLayout() { m_emptyLayout = kTRUE; }
    // A check sum of the layout (names and types of the elements), stored with it.
    UInt_t GetCheckSum() const;
    // Writes the class's version with a byte count and its elements; reads them back, checking
    // version and byte count.  obj points to an object of exactly this class.
    void WriteBuffer(TBuffer& b, const void* obj) const;
    void ReadBuffer(TBuffer& b, void* obj) const;
    // Streams obj (of exactly this class) with the class's own streamer or its layout.
    void Stream(TBuffer& b, void* obj) const;

    // Creation of an empty object when one is read from a file.
    void SetNew(NewFunc_t f) { m_new = f; }
    Bool_t HasNew() const { return m_new != nullptr; }
    TObject* New() const { return m_new ? m_new() : nullptr; }
    // Creation and deletion of objects of a class that need not derive from TObject (records
    // stored in trees).
    void SetNewObject(NewObjectFunc_t n, DeleteObjectFunc_t d)
    {
        m_newObject = n;
        m_deleteObject = d;
    }
    void* NewObject() const { return m_newObject ? m_newObject() : nullptr; }
    void DeleteObject(void* p) const
    {
        if (m_deleteObject)
            m_deleteObject(p);
    }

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
    std::vector<StreamerElement> m_elements;
    Bool_t m_emptyLayout = kFALSE;
    NewFunc_t m_new = nullptr;
    NewObjectFunc_t m_newObject = nullptr;
    DeleteObjectFunc_t m_deleteObject = nullptr;
};

// ClassImp for the classes of this layer: registers the record at load time with the names of the
// direct bases, so that InheritsFrom("TH1") holds for a TH2D.
#define RootCompatClassImp(name, ...)                                                              \
    [[maybe_unused]] static const int R__CLASSIMP_CAT(R__classimp_, __LINE__) =                    \
        ::TClass::Register(name::Class(), __FILE__, __LINE__, {__VA_ARGS__});

#endif // ROOTCOMPAT_TCLASS_H
