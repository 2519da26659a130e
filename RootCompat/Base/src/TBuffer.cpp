// The streaming buffer: big-endian numbers, strings, versions with byte counts, object tags.
#include "TBuffer.h"
#include "TClass.h"
#include "TObject.h"

#include <cstring>
#include <limits>

// Serialises numbers, strings and object graphs into a growing byte vector, or reads them back
// from a caller's bytes, which must outlive the buffer because just the pointer is kept. Reads
// must follow the order of the writes, as fPos moves along with each one. WriteObjectAny and
// ReadObjectAny replace repeated objects and class names by tags built from position, displacement
// and kMapOffset, so both sides need the same displacement. Bad data ends in a TBufferError.
TBuffer::TBuffer(EMode mode, Int_t displacement)
    : fMode(mode), fDisplacement(displacement), fContext("output buffer"), fData(nullptr), fSize(0)
{
    if (mode == kRead)
        throw TBufferError("TBuffer: a reading buffer needs the bytes it reads");
    fOwned.reserve(1024);
}

TBuffer::TBuffer(const char* data, size_t len, Int_t displacement, std::string context)
    : fMode(kRead), fDisplacement(displacement), fContext(std::move(context)), fData(data), fSize(len)
{
}

std::vector<char> TBuffer::TakeBuffer()
{
    std::vector<char> out;
    out.swap(fOwned);
    // Put grows the vector ahead of need, so the result is cut to fPos. After moving the offset
    // back, bytes beyond it are lost.
    out.resize(fPos);
    fPos = 0;
    fData = nullptr;
    fSize = 0;
    return out;
}

void TBuffer::SetBufferOffset(size_t pos)
{
    // When writing, the limit is the vector's size, which can include spare bytes past the last
    // one written.
    if (pos > (IsReading() ? fSize : fOwned.size()))
        Fail("position " + std::to_string(pos) + " lies beyond the end of the data");
    fPos = pos;
}

void TBuffer::Fail(const std::string& message) const
{
    throw TBufferError(fContext + ": " + message);
}

void TBuffer::Put(const void* p, size_t n)
{
    // Doubling keeps repeated small writes cheap: with size 8, position 8 and 4 new bytes, the
    // size becomes max(16, 12) = 16.
    if (fPos + n > fOwned.size())
        fOwned.resize(std::max(fOwned.size() * 2, fPos + n));
    if (n)
        std::memcpy(fOwned.data() + fPos, p, n);
    fPos += n;
}

void TBuffer::Need(size_t n) const
{
    // Subtracting, rather than adding n to fPos, avoids overflow for a huge n. It relies on fPos
    // not exceeding fSize.
    if (n > fSize - fPos)
        Fail("data end early: " + std::to_string(n) + " more bytes needed at offset " + std::to_string(fPos)
             + " of " + std::to_string(fSize));
}

template <class T> void TBuffer::PutBE(T v)
{
    unsigned char b[sizeof(T)];
    // Shifting gives the most significant byte first whatever the host's byte order: 0x01020304
    // becomes 01 02 03 04.
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<unsigned char>(v >> (8 * (sizeof(T) - 1 - i)));
    Put(b, sizeof(T));
}

template <class T> T TBuffer::GetBE()
{
    Need(sizeof(T));
    T v = 0;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(fData + fPos);
    for (size_t i = 0; i < sizeof(T); ++i)
        v = static_cast<T>((v << 8) | b[i]);
    fPos += sizeof(T);
    return v;
}

void TBuffer::WriteFloat(Float_t v)
{
    UInt_t u;
    // Copies the bit pattern without converting the value, so 1.0f goes out as 3F 80 00 00.
    std::memcpy(&u, &v, 4);
    PutBE(u);
}

void TBuffer::WriteDouble(Double_t v)
{
    ULong64_t u;
    std::memcpy(&u, &v, 8);
    PutBE(u);
}

UChar_t TBuffer::ReadUChar()
{
    Need(1);
    return static_cast<UChar_t>(fData[fPos++]);
}

Float_t TBuffer::ReadFloat()
{
    UInt_t u = GetBE<UInt_t>();
    Float_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

Double_t TBuffer::ReadDouble()
{
    ULong64_t u = GetBE<ULong64_t>();
    Double_t v;
    std::memcpy(&v, &u, 8);
    return v;
}

void TBuffer::WriteFastArray(const Double_t* a, Int_t n)
{
    for (Int_t i = 0; i < n; ++i)
        WriteDouble(a[i]);
}
void TBuffer::WriteFastArray(const Float_t* a, Int_t n)
{
    for (Int_t i = 0; i < n; ++i)
        WriteFloat(a[i]);
}
void TBuffer::WriteFastArray(const Int_t* a, Int_t n)
{
    for (Int_t i = 0; i < n; ++i)
        WriteInt(a[i]);
}
void TBuffer::WriteFastArray(const Short_t* a, Int_t n)
{
    for (Int_t i = 0; i < n; ++i)
        WriteShort(a[i]);
}

void TBuffer::ReadFastArray(Double_t* a, Int_t n)
{
    // Checking the whole array first means short data fail before any element is changed. A
    // negative n converts to a huge size and fails here too.
    Need(static_cast<size_t>(n) * 8);
    for (Int_t i = 0; i < n; ++i)
        a[i] = ReadDouble();
}
void TBuffer::ReadFastArray(Float_t* a, Int_t n)
{
    Need(static_cast<size_t>(n) * 4);
    for (Int_t i = 0; i < n; ++i)
        a[i] = ReadFloat();
}
void TBuffer::ReadFastArray(Int_t* a, Int_t n)
{
    Need(static_cast<size_t>(n) * 4);
    for (Int_t i = 0; i < n; ++i)
        a[i] = ReadInt();
}
void TBuffer::ReadFastArray(Short_t* a, Int_t n)
{
    Need(static_cast<size_t>(n) * 2);
    for (Int_t i = 0; i < n; ++i)
        a[i] = ReadShort();
}
void TBuffer::ReadFastArray(char* a, Int_t n)
{
    Need(static_cast<size_t>(n));
    // Single bytes have no byte order, so they are copied as a block.
    std::memcpy(a, fData + fPos, static_cast<size_t>(n));
    fPos += static_cast<size_t>(n);
}

Int_t TBuffer::CheckCount(Int_t n, size_t elemSize, const char* what) const
{
    if (n < 0)
        Fail(std::string("negative count ") + std::to_string(n) + " for " + what);
    // Catches a corrupt count before a caller allocates for it: 1000 elements of 8 bytes with 100
    // bytes left fail. When writing, just the sign is checked.
    if (IsReading() && static_cast<size_t>(n) * elemSize > fSize - fPos)
        Fail(std::string("count ") + std::to_string(n) + " for " + what + " exceeds the data left ("
             + std::to_string(fSize - fPos) + " bytes)");
    return n;
}

void TBuffer::WriteTString(const std::string& s)
{
    // Length 254 fits in one byte; from 255 on, the byte 255 announces a four-byte length, so 300
    // characters take 305 bytes.
    if (s.size() < 255) {
        WriteUChar(static_cast<UChar_t>(s.size()));
    } else {
        if (s.size() > static_cast<size_t>(std::numeric_limits<Int_t>::max()))
            Fail("string too long to store");
        WriteUChar(255);
        WriteInt(static_cast<Int_t>(s.size()));
    }
    Put(s.data(), s.size());
}

std::string TBuffer::ReadTString()
{
    Int_t n = ReadUChar();
    if (n == 255)
        n = ReadInt();
    CheckCount(n, 1, "a string");
    std::string s(fData + fPos, static_cast<size_t>(n));
    fPos += static_cast<size_t>(n);
    return s;
}

void TBuffer::WriteCString(const std::string& s)
{
    // The extra byte is the terminating zero that ReadCString searches for.
    Put(s.c_str(), s.size() + 1);
}

std::string TBuffer::ReadCString()
{
    const void* end = std::memchr(fData + fPos, 0, fSize - fPos);
    if (!end)
        Fail("unterminated class name");
    size_t n = static_cast<const char*>(end) - (fData + fPos);
    std::string s(fData + fPos, n);
    fPos += n + 1;
    return s;
}

// Returns the position to hand to SetByteCount once the data are written. Without a byte count it
// returns 0, which is also a valid position, so the caller must remember which case applies.
UInt_t TBuffer::WriteVersion(Version_t version, Bool_t useBcnt)
{
    UInt_t cntpos = 0;
    if (useBcnt) {
        cntpos = static_cast<UInt_t>(fPos);
        WriteUInt(0); // replaced by SetByteCount
    }
    WriteShort(version);
    return cntpos;
}

void TBuffer::SetByteCount(UInt_t cntpos)
{
    // The count leaves out its own four bytes: cntpos 10 and fPos 30 give 16. The version number
    // is included.
    size_t count = fPos - cntpos - 4;
    if (count >= kByteCountMask)
        Fail("object too large for a byte count (" + std::to_string(count) + " bytes)");
    UInt_t v = static_cast<UInt_t>(count) | kByteCountMask;
    unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                          static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    // Patches the placeholder in place; going through Put would write at fPos and advance it.
    std::memcpy(fOwned.data() + cntpos, b, 4);
}

Version_t TBuffer::ReadVersion(UInt_t* start, UInt_t* bcnt)
{
    Need(2);
    UInt_t first = 0;
    // Looks at four bytes without consuming them. If the mask bit is unset, they are not a count,
    // and the version is read from the unchanged position.
    if (fSize - fPos >= 4) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(fData + fPos);
        first = (UInt_t(b[0]) << 24) | (UInt_t(b[1]) << 16) | (UInt_t(b[2]) << 8) | UInt_t(b[3]);
    }
    UInt_t count = 0;
    if (first & kByteCountMask) {
        fPos += 4;
        count = first & ~kByteCountMask;
        Need(count);
    }
    // The start lies after the count word and before the version, matching what SetByteCount
    // counts.
    if (start)
        *start = static_cast<UInt_t>(fPos);
    if (bcnt)
        *bcnt = count;
    return ReadShort();
}

void TBuffer::CheckByteCount(UInt_t start, UInt_t bcnt, const char* classname)
{
    // Zero means that no count was stored, so there is nothing to compare.
    if (!bcnt)
        return;
    size_t expected = static_cast<size_t>(start) + bcnt;
    if (fPos != expected)
        Fail(std::string("the data of class ") + classname + " span " + std::to_string(fPos - start)
             + " bytes where the byte count says " + std::to_string(bcnt));
}

void TBuffer::WriteObjectAny(const TObject* obj)
{
    if (!obj) {
        WriteUInt(kNullTag);
        return;
    }
    auto seen = fWrittenObjects.find(obj);
    if (seen != fWrittenObjects.end()) {
        WriteUInt(seen->second);
        return;
    }
    UInt_t cntpos = static_cast<UInt_t>(fPos);
    WriteUInt(0);
    // Registered before streaming, so an object that leads back to itself writes a reference
    // instead of recursing without end.
    fWrittenObjects[obj] = cntpos + static_cast<UInt_t>(fDisplacement) + kMapOffset;
    WriteClassTag(obj->IsA()->GetName());
    const_cast<TObject*>(obj)->Streamer(*this);
    SetByteCount(cntpos);
}

void TBuffer::WriteClassTag(const std::string& className)
{
    auto clseen = fWrittenClasses.find(className);
    if (clseen != fWrittenClasses.end()) {
        WriteUInt(clseen->second | kClassMask);
    } else {
        // The tag refers to the kNewClassTag word, not the name; the reader steps back 4 bytes to
        // get the same position.
        UInt_t clpos = static_cast<UInt_t>(fPos);
        WriteUInt(kNewClassTag);
        WriteCString(className);
        fWrittenClasses[className] = clpos + static_cast<UInt_t>(fDisplacement) + kMapOffset;
    }
}

// For callers that stream the contents themselves and then pass the result to SetByteCount. The
// object is not registered, so later writes cannot refer to it.
UInt_t TBuffer::WriteObjectStart(const std::string& className)
{
    UInt_t cntpos = static_cast<UInt_t>(fPos);
    WriteUInt(0);
    WriteClassTag(className);
    return cntpos;
}

TObject* TBuffer::ReadObjectAny()
{
    return ReadObjectAny(nullptr);
}

TObject* TBuffer::ReadObjectAnyOrSkip(std::string& skipped)
{
    skipped.clear();
    return ReadObjectAny(&skipped);
}

TObject* TBuffer::ReadObjectAny(std::string* skipped)
{
    // Must be computed before the first read, to match the count position the writer used as the
    // object's tag.
    UInt_t objtag = static_cast<UInt_t>(fPos) + static_cast<UInt_t>(fDisplacement) + kMapOffset;
    UInt_t first = ReadUInt();
    if (first == kNullTag)
        return nullptr;
    UInt_t start = static_cast<UInt_t>(fPos);
    UInt_t bcnt = 0;
    UInt_t tag = first;
    // kNewClassTag is tested separately so that it is not taken for a byte count.
    if ((first & kByteCountMask) && first != kNewClassTag) {
        bcnt = first & ~kByteCountMask;
        Need(bcnt);
        tag = ReadUInt();
    }
    if (!(tag & kClassMask)) {
        // A reference to an object read before in this buffer.
        auto it = fReadObjects.find(tag);
        if (it == fReadObjects.end())
            Fail("reference " + std::to_string(tag) + " to an object not read before");
        return it->second;
    }
    std::string clname;
    if (tag == kNewClassTag) {
        UInt_t cltag = static_cast<UInt_t>(fPos) - 4 + static_cast<UInt_t>(fDisplacement) + kMapOffset;
        clname = ReadCString();
        // Recorded before the class is looked up, so later references still resolve when this
        // object is skipped.
        fReadClasses[cltag] = clname;
    } else {
        auto it = fReadClasses.find(tag & ~kClassMask);
        if (it == fReadClasses.end())
            Fail("reference to a class not named before");
        clname = it->second;
    }
    TClass* cl = TClass::GetClass(clname.c_str());
    if (!cl || !cl->HasNew()) {
        // Skipping needs the byte count to find the object's end; without one the read fails. A
        // skipped object gets no entry in fReadObjects.
        if (skipped && bcnt) {
            *skipped = clname;
            SetBufferOffset(static_cast<size_t>(start) + bcnt);
            return nullptr;
        }
        Fail("objects of class '" + clname + "' cannot be read");
    }
    TObject* obj = cl->New();
    // Registered before streaming, so members can refer back to the object while it is still being
    // filled.
    fReadObjects[objtag] = obj;
    fCreated.push_back(obj);
    try {
        obj->Streamer(*this);
        CheckByteCount(start, bcnt, clname.c_str());
    } catch (...) {
        // The half-read object can no longer be referenced, but it stays in fCreated for
        // DeleteUnclaimed to free.
        fReadObjects.erase(objtag);
        throw;
    }
    return obj;
}

Bool_t TBuffer::Claim(const TObject* obj)
{
    if (!obj)
        return kFALSE;
    // A first lookup inserts false, so the first claim succeeds and repeats return kFALSE, which
    // leaves one owner per object.
    bool& claimed = fClaimed[obj];
    if (claimed)
        return kFALSE;
    claimed = true;
    return kTRUE;
}

void TBuffer::DeleteUnclaimed(const TObject* keep)
{
    std::vector<TObject*> created;
    // Emptying the list first makes a second call find nothing to delete. The reverse order
    // deletes nested objects before the ones that were being read around them.
    created.swap(fCreated);
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if (*it != keep && !fClaimed[*it])
            delete *it;
    fReadObjects.clear();
}

void TBuffer::NoteClass(const TClass* cl)
{
    // Compares pointers and keeps the order of first use.
    for (const TClass* c : fClassesUsed)
        if (c == cl)
            return;
    fClassesUsed.push_back(cl);
}

// The template bodies are in this source file, so these instantiations make them available to
// other translation units.
template void TBuffer::PutBE<UShort_t>(UShort_t);
template void TBuffer::PutBE<UInt_t>(UInt_t);
template void TBuffer::PutBE<ULong64_t>(ULong64_t);
template UShort_t TBuffer::GetBE<UShort_t>();
template UInt_t TBuffer::GetBE<UInt_t>();
template ULong64_t TBuffer::GetBE<ULong64_t>();
