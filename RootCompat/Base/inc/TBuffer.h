// The byte buffer that objects stream themselves into and out of, in the layout of ROOT files:
// big-endian numbers, strings with a one-byte (or 255 + four-byte) length, class versions with a
// leading byte count, and object pointers as class tags with back references, so that an object
// or a class written twice in one buffer is stored once.
//
// A writing buffer grows as needed.  A reading buffer views bytes it does not own and checks every
// read against its end: reading past it, a byte count that does not match, or an unknown class
// throws TBufferError naming what was being read, so corrupt data is never taken as values.
#ifndef ROOTCOMPAT_TBUFFER_H
#define ROOTCOMPAT_TBUFFER_H

#include "Rtypes.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class TObject;

// A buffer that cannot be decoded: the message names the buffer's context and what failed.
class TBufferError : public std::runtime_error {
public:
    explicit TBufferError(const std::string& what) : std::runtime_error(what) {}
};

class TBuffer {
public:
    enum EMode { kRead = 0, kWrite = 1 };
    enum : UInt_t {
        kNullTag = 0,
        kNewClassTag = 0xFFFFFFFFu,
        kClassMask = 0x80000000u,
        kByteCountMask = 0x40000000u,
        kMapOffset = 2
    };

    // A writing buffer.  displacement is the number of bytes that precede the buffer in its
    // record (the key header): object and class tags count from the start of the record.
    explicit TBuffer(EMode mode, Int_t displacement = 0);
    // A reading buffer over len bytes at data (not owned, must outlive the buffer).  context names
    // the record in error messages ("key 'h1' of file 'a.root'").
    TBuffer(const char* data, size_t len, Int_t displacement, std::string context);
    TBuffer(const TBuffer&) = delete;
    TBuffer& operator=(const TBuffer&) = delete;

    Bool_t IsReading() const { return fMode == kRead; }
    Bool_t IsWriting() const { return fMode == kWrite; }
    const std::string& GetContext() const { return fContext; }
    void SetContext(const std::string& context) { fContext = context; }

    // Bytes written so far (writing) or the read position (reading), from the buffer's start.
    size_t Length() const { return fPos; }
    size_t BufferSize() const { return fSize; }
    const char* Buffer() const { return IsWriting() ? fOwned.data() : fData; }
    std::vector<char> TakeBuffer();
    void SetBufferOffset(size_t pos);
    Int_t GetDisplacement() const { return fDisplacement; }

    // Basic types, big-endian.
    void WriteUChar(UChar_t v) { Put(&v, 1); }
    void WriteChar(Char_t v) { Put(&v, 1); }
    void WriteBool(Bool_t v) { WriteUChar(v ? 1 : 0); }
    void WriteShort(Short_t v) { PutBE(static_cast<UShort_t>(v)); }
    void WriteUShort(UShort_t v) { PutBE(v); }
    void WriteInt(Int_t v) { PutBE(static_cast<UInt_t>(v)); }
    void WriteUInt(UInt_t v) { PutBE(v); }
    void WriteLong64(Long64_t v) { PutBE(static_cast<ULong64_t>(v)); }
    void WriteULong64(ULong64_t v) { PutBE(v); }
    void WriteFloat(Float_t v);
    void WriteDouble(Double_t v);

    UChar_t ReadUChar();
    Char_t ReadChar() { return static_cast<Char_t>(ReadUChar()); }
    Bool_t ReadBool() { return ReadUChar() != 0; }
    Short_t ReadShort() { return static_cast<Short_t>(GetBE<UShort_t>()); }
    UShort_t ReadUShort() { return GetBE<UShort_t>(); }
    Int_t ReadInt() { return static_cast<Int_t>(GetBE<UInt_t>()); }
    UInt_t ReadUInt() { return GetBE<UInt_t>(); }
    Long64_t ReadLong64() { return static_cast<Long64_t>(GetBE<ULong64_t>()); }
    ULong64_t ReadULong64() { return GetBE<ULong64_t>(); }
    Float_t ReadFloat();
    Double_t ReadDouble();

    void WriteFastArray(const Double_t* a, Int_t n);
    void WriteFastArray(const Float_t* a, Int_t n);
    void WriteFastArray(const Int_t* a, Int_t n);
    void WriteFastArray(const Short_t* a, Int_t n);
    void WriteFastArray(const char* a, Int_t n) { Put(a, static_cast<size_t>(n)); }
    void ReadFastArray(Double_t* a, Int_t n);
    void ReadFastArray(Float_t* a, Int_t n);
    void ReadFastArray(Int_t* a, Int_t n);
    void ReadFastArray(Short_t* a, Int_t n);
    void ReadFastArray(char* a, Int_t n);
    // A count read from the buffer that must be a plausible number of elements of elemSize bytes
    // still ahead: a negative or oversized count throws instead of allocating.
    Int_t CheckCount(Int_t n, size_t elemSize, const char* what) const;

    // A string as ROOT's TString stores it: one length byte, or 255 and a four-byte length.
    void WriteTString(const std::string& s);
    std::string ReadTString();
    // A null-terminated string (class names in class tags).
    void WriteCString(const std::string& s);
    std::string ReadCString();

    // Class versions.  With a byte count, four bytes are reserved for it and the position is
    // returned, to be closed by SetByteCount once the class's data is written.
    UInt_t WriteVersion(Version_t version, Bool_t useBcnt);
    void SetByteCount(UInt_t cntpos);
    // Reads a version; when it carries a byte count, start and bcnt receive the position after
    // the count and the count itself (bcnt 0 when there is none).
    Version_t ReadVersion(UInt_t* start = nullptr, UInt_t* bcnt = nullptr);
    // Checks that the data of a class read since start spans bcnt bytes; throws naming the class.
    void CheckByteCount(UInt_t start, UInt_t bcnt, const char* classname);

    // Object pointers: null, a reference to an object already in this buffer, or a class tag
    // (new or seen) followed by the object's own streamer.  Reading creates the object through
    // the class record; an unknown class throws.
    void WriteObjectAny(const TObject* obj);
    TObject* ReadObjectAny();
    // As ReadObjectAny, but an object of a class this reader does not know is skipped (by its
    // byte count) instead of failing: null is returned and skipped receives the class name.
    TObject* ReadObjectAnyOrSkip(std::string& skipped);
    // Starts an object that is streamed by hand (the records of the streamer-info list): the
    // byte-count slot and the class tag.  Close it with SetByteCount(returned slot).
    UInt_t WriteObjectStart(const std::string& className);

    // Ownership of objects read: an owning container claims each object it takes; an object
    // already claimed (a second reference to it in the data) must not be owned twice.
    Bool_t Claim(const TObject* obj);
    // Deletes the objects created by reads that nobody claimed (after a failed read).
    void DeleteUnclaimed(const TObject* keep);

    // The classes whose layout this buffer has written (for the file's streamer-info record).
    void NoteClass(const TClass* cl);
    const std::vector<const TClass*>& GetClassesUsed() const { return fClassesUsed; }

    // Throws TBufferError with the buffer's context and the message.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    void Put(const void* p, size_t n);
    void Need(size_t n) const;
    template <class T> void PutBE(T v);
    template <class T> T GetBE();

    EMode fMode;
    Int_t fDisplacement;
    std::string fContext;
    std::vector<char> fOwned; // storage of a writing buffer
    const char* fData;
    size_t fSize;
    size_t fPos = 0;
    std::unordered_map<const void*, UInt_t> fWrittenObjects;
    std::unordered_map<std::string, UInt_t> fWrittenClasses;
    void WriteClassTag(const std::string& className);
    TObject* ReadObjectAny(std::string* skipped);
    std::unordered_map<UInt_t, TObject*> fReadObjects;
    std::unordered_map<UInt_t, std::string> fReadClasses;
    std::vector<TObject*> fCreated;
    std::unordered_map<const TObject*, bool> fClaimed;
    std::vector<const TClass*> fClassesUsed;
};

#endif // ROOTCOMPAT_TBUFFER_H
