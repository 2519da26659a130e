// ROOT files: header, top directory, keys, streamer infos, key list, free segments.
#include "TFile.h"
#include "RootFileFormat.h"
#include "TBuffer.h"
#include "TClass.h"
#include "TError.h"
#include "TKey.h"
#include "TList.h"
#include "TROOT.h"
#include "TStreamerLayout.h"
#include "TTree.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

// Implements a file of named, cycled objects stored as keyed records, and the keys that read them
// back. Init parses an existing file through ReadFile or lays out an empty image; offsets below
// fBase belong to the file on disk, those from fBase on live in fImage. WriteTObject streams an
// object and AppendRecord compresses and places it; Close has WriteToDisk add streamer infos, key
// list, free segments and header, in that order. Space in fFree can be reused at once, while
// fFreeLater holds ranges the file on disk refers to until its header is rewritten.
RootCompatClassImp(TKey, "TNamed")
RootCompatClassImp(TFile, "TDirectory")

using RootIO::KeyHeader;

namespace {

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char above 127 may be.
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string TempNameFor(const std::string& path)
{
    return path + ".tmp-" + std::to_string(static_cast<long>(getpid()));
}

// Tries to create (and removes) a file beside path, so that a directory that cannot be written
// is reported when the file is opened, not when it is closed.
bool ProbeWritable(const std::string& path, std::string& why)
{
    std::string probe = TempNameFor(path);
    // Uses the same name WriteToDisk will later write to, so the probe tests exactly the create
    // that a new file needs.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Opens (and closes) path itself for writing, without changing it.
bool ProbeFileWritable(const std::string& path, std::string& why)
{
    // Opened without O_TRUNC or O_CREAT, so the contents stay and a missing file is an error.
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// The classes a streamer-info record describes: each described class and, through the
// elements, the classes of its bases and embedded members.
void CollectLayout(const TClass* cl, std::set<std::string>& names)
{
    // A class enters names before its elements are visited, so a class reached twice, or through a
    // cycle, ends the recursion here. Classes without a streamer info are neither recorded nor
    // followed.
    if (!cl || !cl->HasStreamerInfo() || !names.insert(cl->GetName()).second)
        return;
    // A base element carries the class in its name, an embedded object in its type name. Other
    // kinds of element, pointers among them, are not followed.
    for (const auto& e : cl->GetStreamerElements()) {
        if (e.elementClass == "TStreamerBase" || e.elementClass == "TStreamerObject")
            CollectLayout(TClass::GetClass(e.elementClass == "TStreamerBase" ? e.name.c_str() : e.typeName.c_str()),
                          names);
    }
}

// Writes one element as nested, byte-counted parts: object, concrete element class,
// TStreamerElement, TNamed. Each WriteObjectStart or WriteVersion result is the place where
// SetByteCount later fills in the length, so a count is closed right after the last byte of its
// part, innermost first.
void WriteStreamerElement(TBuffer& b, const TClass::StreamerElement& e)
{
    // The base and STL elements are written in layout 3, the other classes in layout 2; the
    // trailing fields below have to match these numbers.
    Version_t version = 2;
    if (e.elementClass == "TStreamerBase" || e.elementClass == "TStreamerSTL")
        version = 3;
    UInt_t obj = b.WriteObjectStart(e.elementClass);
    UInt_t outer = b.WriteVersion(version, kTRUE);
    UInt_t elem = b.WriteVersion(4, kTRUE); // TStreamerElement
    UInt_t named = b.WriteVersion(1, kTRUE);
    b.WriteShort(1);                        // TObject version
    b.WriteUInt(0);
    b.WriteUInt(TObject::kNotDeleted | TObject::kIsOnHeap);
    b.WriteTString(e.name);
    b.WriteTString(e.title);
    b.SetByteCount(named);
    // STL members are written with the general kStreamer type; their own container and content
    // codes follow at the end in stlType and ctype.
    b.WriteInt(e.elementClass == "TStreamerSTL" ? TClass::kStreamer : e.type);
    b.WriteInt(e.size);
    b.WriteInt(e.arrayLength);
    b.WriteInt(e.arrayDim);
    // All five dimensions are written whatever arrayDim is, since the layout has a fixed size
    // here.
    for (int i = 0; i < 5; ++i)
        b.WriteInt(e.maxIndex[i]);
    b.WriteTString(e.typeName);
    b.SetByteCount(elem);
    // Fields of the concrete class come after the TStreamerElement part is closed but inside the
    // outer count. A class not named here adds nothing.
    if (e.elementClass == "TStreamerBase") {
        b.WriteInt(e.baseVersion);
    } else if (e.elementClass == "TStreamerBasicPointer") {
        b.WriteInt(e.countVersion);
        b.WriteTString(e.countName);
        b.WriteTString(e.countClass);
    } else if (e.elementClass == "TStreamerSTL") {
        b.WriteInt(e.stlType);
        b.WriteInt(e.ctype);
    }
    b.SetByteCount(outer);
    b.SetByteCount(obj);
}

// Writes one TStreamerInfo: the name part, checksum and class version, then a TObjArray with the
// elements. A reader finds the class name right after the three versions and the TObject fields,
// which is the path ReadStreamerInfoNames takes.
void WriteStreamerInfoRecord(TBuffer& b, const TClass* cl)
{
    UInt_t obj = b.WriteObjectStart("TStreamerInfo");
    UInt_t info = b.WriteVersion(9, kTRUE);
    UInt_t named = b.WriteVersion(1, kTRUE);
    b.WriteShort(1);
    b.WriteUInt(0);
    b.WriteUInt(TObject::kNotDeleted | TObject::kIsOnHeap);
    b.WriteTString(cl->GetName());
    b.WriteTString("");
    b.SetByteCount(named);
    b.WriteUInt(cl->GetCheckSum());
    b.WriteInt(cl->GetClassVersion());
    // fElements: a TObjArray of the elements.
    UInt_t arr = b.WriteObjectStart("TObjArray");
    UInt_t arrv = b.WriteVersion(3, kTRUE);
    b.WriteShort(1);
    b.WriteUInt(0);
    b.WriteUInt(TObject::kNotDeleted | TObject::kIsOnHeap);
    b.WriteTString("");
    // The element count, followed by the array's lower bound of 0. Unlike the entries of the
    // surrounding TList, array entries have no option string after them.
    b.WriteInt(static_cast<Int_t>(cl->GetStreamerElements().size()));
    b.WriteInt(0);
    for (const auto& e : cl->GetStreamerElements())
        WriteStreamerElement(b, e);
    // Closed from the inside out; the array's counts must be set before the info's, as the info
    // contains the array.
    b.SetByteCount(arrv);
    b.SetByteCount(arr);
    b.SetByteCount(info);
    b.SetByteCount(obj);
}

// The names of the classes a streamer-info record (a TList of TStreamerInfo) describes.
void ReadStreamerInfoNames(TBuffer& b, std::set<std::string>& names)
{
    // Only the class names are wanted, so each entry is read just far enough to get its name and
    // then left by its byte count.
    UInt_t start, bcnt;
    b.ReadVersion(&start, &bcnt);
    b.ReadVersion();
    b.ReadUInt();
    UInt_t bits = b.ReadUInt();
    // A referenced object has two more bytes after its bits; not reading them would shift the
    // fields that follow.
    if (bits & TObject::kIsReferenced)
        b.ReadUShort();
    b.ReadTString();
    Int_t n = b.CheckCount(b.ReadInt(), 4, "the streamer-info list");
    std::map<UInt_t, std::string> classes;
    for (Int_t i = 0; i < n; ++i) {
        UInt_t first = b.ReadUInt();
        // A zero stands for a null entry. It still has its option string, which must be consumed
        // to reach the next entry.
        if (first == 0) {
            b.ReadTString();
            continue;
        }
        if (!(first & TBuffer::kByteCountMask) || first == TBuffer::kNewClassTag)
            b.Fail("an entry of the streamer-info list has no byte count");
        // The byte count covers what follows the count itself, so the start is taken here, after
        // the count and before the tag.
        UInt_t objstart = static_cast<UInt_t>(b.Length());
        UInt_t objcount = first & ~TBuffer::kByteCountMask;
        UInt_t tag = b.ReadUInt();
        std::string clname;
        if (tag == TBuffer::kNewClassTag) {
            // Files the class name under the position of its tag, as later entries refer to it.
            // Length() is already past the tag, hence the 4: a tag read at offset 40 with
            // displacement 60 gets the key 100 + kMapOffset.
            UInt_t at = static_cast<UInt_t>(b.Length()) - 4 + static_cast<UInt_t>(b.GetDisplacement()) + TBuffer::kMapOffset;
            clname = b.ReadCString();
            classes[at] = clname;
        } else if (tag & TBuffer::kClassMask) {
            // A reference to a position not filed before yields an empty name, so the entry is
            // skipped like one of another class.
            clname = classes[tag & ~TBuffer::kClassMask];
        }
        if (clname == "TStreamerInfo") {
            // The versions of TStreamerInfo, TNamed and TObject, then the TObject id and bits; the
            // name is the next field.
            b.ReadVersion();
            b.ReadVersion();
            b.ReadVersion();
            b.ReadUInt();
            UInt_t obits = b.ReadUInt();
            if (obits & TObject::kIsReferenced)
                b.ReadUShort();
            names.insert(b.ReadTString());
        }
        // Jumps to the end of the entry whatever was read of it, so unknown classes and newer
        // layouts do not disturb the walk. The option string lies outside the byte count.
        b.SetBufferOffset(static_cast<size_t>(objstart) + objcount);
        b.ReadTString();
    }
    (void)start;
    (void)bcnt;
}

// Adds the segment first..last to a list of free segments, joining it to its neighbours. A
// segment does not join across at (when positive): the records on either side of it go to
// different places until the file is written.
void InsertGap(std::map<Long64_t, Long64_t>& gaps, Long64_t first, Long64_t last, Long64_t at = 0)
{
    // An empty range is ignored, which lets callers pass the pieces left and right of a cut
    // without testing them.
    if (last < first)
        return;
    auto next = gaps.lower_bound(first);
    if (next != gaps.begin()) {
        auto prev = std::prev(next);
        // Joins a left neighbour that touches or overlaps. With 100..149 in the list, adding
        // 150..199 leaves the single gap 100..199, unless at is 150, when both stay.
        if (prev->second + 1 >= first && first != at) {
            first = prev->first;
            last = std::max(last, prev->second);
            gaps.erase(prev);
        }
    }
    // Searched again because first may have moved left and the previous iterator may refer to the
    // erased entry.
    next = gaps.lower_bound(first);
    // One new segment can close several holes, so right neighbours are absorbed until one is out
    // of reach or starts at the boundary.
    while (next != gaps.end() && next->first <= last + 1 && next->first != at) {
        last = std::max(last, next->second);
        next = gaps.erase(next);
    }
    gaps[first] = last;
}

// The leading length of a gap: its size, negated, as a big-endian 32-bit integer.
void GapMark(Long64_t first, Long64_t last, char out[4])
{
    // Being negative, the value cannot be taken for the positive length that starts a record. The
    // gap 200..299 has 100 bytes and is marked ff ff ff 9c. The mark needs 4 bytes, so gaps must
    // be at least that long.
    UInt_t v = static_cast<UInt_t>(-static_cast<Int_t>(last - first + 1));
    out[0] = static_cast<char>(v >> 24);
    out[1] = static_cast<char>(v >> 16);
    out[2] = static_cast<char>(v >> 8);
    out[3] = static_cast<char>(v);
}

} // namespace

// --- TKey --------------------------------------------------------------------------------------

TKey::TKey() = default;

// Builds a new object on each call and hands it to the caller, who owns it; the file keeps no
// pointer to it here. Failures are reported and give null.
TObject* TKey::ReadObj()
{
    if (!fFile)
        return nullptr;
    std::string what = "key '" + fName + ";" + std::to_string(fCycle) + "' (class " + fClassName + ") of file '"
        + fFile->GetName() + "'";
    // The pointer leads into storage of the file and is used up by Uncompress below, before
    // anything can move that storage.
    const char* record = fFile->RecordAt(fSeekKey, fNbytes);
    if (!record)
        return nullptr;
    TClass* cl = TClass::GetClass(fClassName.c_str());
    if (!cl || !cl->HasNew()) {
        Error("ReadObj", "%s: objects of class %s cannot be read", what.c_str(), fClassName.c_str());
        return nullptr;
    }
    std::vector<char> data;
    TObject* obj = nullptr;
    try {
        fFile->Uncompress(record, fNbytes, fKeylen, fObjlen, data, what);
        // The key length is passed as displacement because tags inside the data count from the
        // start of the record, as WriteTObject wrote them, while this buffer starts after the
        // header.
        TBuffer b(data.data(), data.size(), fKeylen, what);
        obj = cl->New();
        try {
            obj->Streamer(b);
        } catch (...) {
            // Cleanup for a Streamer that throws midway. The buffer is told about obj while obj
            // still exists; only then is obj deleted. The rethrow brings a standard exception to
            // the handler that reports it.
            b.DeleteUnclaimed(obj);
            delete obj;
            obj = nullptr;
            throw;
        }
    } catch (const std::exception& e) {
        Error("ReadObj", "%s", e.what());
        return nullptr;
    }
    return obj;
}

void TKey::Print(Option_t*) const
{
    std::printf("TKey Name = %s, Title = %s, Cycle = %d\n", fName.c_str(), fTitle.c_str(), fCycle);
}

// --- TFile -------------------------------------------------------------------------------------

TFile::TFile() : fKeys(new TList)
{
    fKeys->SetOwner(kTRUE);
    std::memset(fUUID, 0, sizeof(fUUID));
}

TFile::TFile(const char* fname, Option_t* option, const char* ftitle, Int_t compress) : fKeys(new TList)
{
    fKeys->SetOwner(kTRUE);
    std::memset(fUUID, 0, sizeof(fUUID));
    Init(fname, option ? option : "", ftitle, compress);
}

// The constructor cannot return a failure, so a file that did not open is deleted here and null
// returned. Otherwise the caller owns the file.
TFile* TFile::Open(const char* name, Option_t* option, const char* ftitle, Int_t compress)
{
    TFile* f = new TFile(name, option, ftitle, compress);
    if (!f->IsOpen()) {
        delete f;
        return nullptr;
    }
    return f;
}

// Close must run first: it writes the key list from fKeys.
TFile::~TFile()
{
    Close();
    delete fKeys;
    fKeys = nullptr;
}

// Sets up the file for one of the four modes. Each failure reports, makes a zombie and leaves
// fOpen unset, so Close later does nothing. Failures after ReadFile has run also drop the contents
// read so far.
void TFile::Init(const char* fname, const std::string& option, const char* ftitle, Int_t compress)
{
    fRealName = fname ? fname : "";
    fName = fRealName;
    fTitle = ftitle ? ftitle : "";
    // Clamped to zlib's levels, so 15 becomes 9 and -1 becomes 0, which switches compression off
    // in AppendRecord. When an existing file is read, ReadFile replaces it with the level in the
    // header.
    fCompress = std::max(0, std::min(9, compress));
    std::string opt = Upper(option);
    if (opt.empty())
        opt = "READ";
    if (opt == "CREATE")
        opt = "NEW";
    fOption = opt;
    if (opt != "READ" && opt != "NEW" && opt != "RECREATE" && opt != "UPDATE") {
        Error("TFile", "option \"%s\" for file %s is not one of READ, NEW, CREATE, RECREATE, UPDATE",
              option.c_str(), fRealName.c_str());
        MakeZombie();
        return;
    }
    if (fRealName.empty()) {
        Error("TFile", "no file name given");
        MakeZombie();
        return;
    }
    struct stat st;
    bool exists = ::stat(fRealName.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        Error("TFile", S_ISDIR(st.st_mode) ? "file %s is a directory" : "file %s is not a regular file",
              fRealName.c_str());
        MakeZombie();
        return;
    }
    std::string error;
    // UPDATE of a missing file passes this by and starts a new one. RECREATE passes it by as well,
    // so fBase stays 0 and an existing file keeps its contents until the finished new one is
    // renamed over it at Close.
    if (opt == "READ" || (opt == "UPDATE" && exists)) {
        if (!exists) {
            Error("TFile", "file %s does not exist", fRealName.c_str());
            MakeZombie();
            return;
        }
        if (!ReadFile(error)) {
            Error("TFile", "%s", error.c_str());
            ForgetContents();
            MakeZombie();
            return;
        }
    }
    if (opt != "READ") {
        if (opt == "NEW" && exists) {
            Error("TFile", "file %s already exists", fRealName.c_str());
            MakeZombie();
            return;
        }
        // An existing file is updated in place, a new one is written beside its name first.
        std::string why;
        // fBase above 0 means that ReadFile accepted an existing file, which will be updated in
        // place and must be writable itself. A new file needs a directory in which its temporary
        // name can be created.
        if (fBase > 0 ? !ProbeFileWritable(fRealName, why) : !ProbeWritable(fRealName, why)) {
            Error("TFile", "file %s can not be opened for writing: %s", fRealName.c_str(), why.c_str());
            ForgetContents();
            MakeZombie();
            return;
        }
        if (fBase == 0 && fImage.empty())
            StartNewFile();
        fWritable = kTRUE;
    }
    // Set after the last check that can fail, and before cd(), which refuses a file that is not
    // open. The previous directory is saved before cd() replaces it.
    fOpen = kTRUE;
    fPrevious = gDirectory;
    cd();
}

// Reserves the header and the top directory's record as zeros; FillHeaderAndDirectory fills them
// at the end, when the positions are known. Names and title must keep their lengths from here on.
void TFile::StartNewFile()
{
    std::random_device rd;
    for (auto& c : fUUID)
        c = static_cast<unsigned char>(rd());
    fDatimeC = fDatimeM = RootIO::DatimeNow();
    fTopName = fName;
    Int_t keylen = RootIO::KeyHeaderLength("TFile", fTopName, fTitle);
    // The name and title are stored twice, in the key header and again as data. For file a.root
    // with title t, keylen is 26 + 6 + 7 + 2 = 41 and fNbytesName 41 + 7 + 2 = 50.
    fNbytesName = keylen + RootIO::StringLength(fTopName) + RootIO::StringLength(fTitle);
    // The 60 bytes are the directory data: a version and seven integers (30), a version and the 16
    // id bytes (18), and three zero integers (12).
    fImage.assign(static_cast<size_t>(kBEGIN + fNbytesName + 60), 0);
}

// Reads header, top directory, key list, streamer infos and free segments. On failure it returns
// false with a message and may leave members half filled; Init then calls ForgetContents. fDisk
// stays open on success, as RecordAt reads objects from it on demand.
Bool_t TFile::ReadFile(std::string& error)
{
    fDisk = std::fopen(fRealName.c_str(), "rb");
    if (!fDisk) {
        error = "file " + fRealName + " cannot be read: " + std::strerror(errno);
        return kFALSE;
    }
    struct stat st;
    if (::fstat(fileno(fDisk), &st) != 0) {
        error = "file " + fRealName + " cannot be read: " + std::strerror(errno);
        return kFALSE;
    }
    const Long64_t size = static_cast<Long64_t>(st.st_size);
    // The fixed part of the header first, then (once its length is known) the top directory.
    auto readAt = [this](Long64_t at, size_t n, std::vector<char>& out) {
        out.assign(n, 0);
        return ::fseeko(fDisk, static_cast<off_t>(at), SEEK_SET) == 0
            && std::fread(out.data(), 1, n, fDisk) == n;
    };
    std::vector<char> fixed;
    // A file shorter than the header area is read as far as it goes; the size test stops memcmp
    // from looking at fewer than four bytes.
    if (!readAt(0, static_cast<size_t>(std::min<Long64_t>(size, kBEGIN)), fixed) || fixed.size() < 4
        || std::memcmp(fixed.data(), "root", 4) != 0) {
        error = "file " + fRealName + " is not a ROOT file";
        return kFALSE;
    }
    std::string context = "file " + fRealName;
    try {
        TBuffer h(fixed.data(), fixed.size(), 0, context + " (header)");
        h.SetBufferOffset(4);
        fVersion = h.ReadInt();
        Int_t begin = h.ReadInt();
        // Versions from 1000000 on store file positions in 64 bits. The version proper is the
        // remainder, so 1062800 is checked below as 62800.
        bool big = fVersion >= 1000000;
        Long64_t end = big ? h.ReadLong64() : h.ReadInt();
        Long64_t seekFree = big ? h.ReadLong64() : h.ReadInt();
        Int_t nbytesFree = h.ReadInt();
        h.ReadInt(); // number of free segments
        fNbytesName = h.ReadInt();
        h.ReadUChar(); // units
        // Keeps the last two decimal digits as the level: 101 gives 1 and 505 gives 5.
        fCompress = h.ReadInt() % 100;
        Long64_t seekInfo = big ? h.ReadLong64() : h.ReadInt();
        Int_t nbytesInfo = h.ReadInt();
        if (fVersion % 1000000 < 30000 || begin < 60 || fNbytesName <= 0)
            h.Fail("not a file header this reader knows");
        // Positions are checked against end further on, so end itself must first be covered by the
        // real size.
        if (end > size)
            h.Fail("the file is truncated: it should hold " + std::to_string(end) + " bytes, it has "
                   + std::to_string(size));
        // The top directory's record: fNbytesName bytes of key and names, 60 of directory data.
        const Long64_t headLength = static_cast<Long64_t>(begin) + fNbytesName + 60;
        if (headLength > end)
            h.Fail("the top directory lies outside the file");
        // FillHeaderAndDirectory writes the directory at kBEGIN, so a file that keeps it elsewhere
        // can be read but not updated.
        if (fOption == "UPDATE" && begin != kBEGIN)
            h.Fail("its top directory starts at byte " + std::to_string(begin) + ", not at "
                   + std::to_string(kBEGIN) + " where this writer keeps it");
        if (!readAt(0, static_cast<size_t>(headLength), fHead))
            h.Fail("the top directory cannot be read");
        // Has to be set before the first RecordAt below, which uses it to tell records on disk
        // from those in memory. An update appends its new bytes from here on.
        fBase = end;

        TBuffer d(fHead.data(), fHead.size(), 0, context + " (top directory)");
        d.SetBufferOffset(static_cast<size_t>(begin));
        KeyHeader top = RootIO::ReadKeyHeader(d);
        fTopName = d.ReadTString();
        fTitle = d.ReadTString();
        // The length computed from the strings must agree with the header, because an update
        // rewrites this record into the same space.
        if (RootIO::KeyHeaderLength(top.className, fTopName, fTitle) + RootIO::StringLength(fTopName)
                + RootIO::StringLength(fTitle)
            != fNbytesName)
            d.Fail("the top directory's record does not match the header");
        d.SetBufferOffset(static_cast<size_t>(begin) + static_cast<size_t>(fNbytesName));
        Version_t dv = d.ReadShort();
        fDatimeC = d.ReadUInt();
        fDatimeM = d.ReadUInt();
        Int_t nbytesKeys = d.ReadInt();
        d.ReadInt();
        bool bigdir = dv > 1000;
        if (bigdir) {
            d.ReadLong64();
            d.ReadLong64();
        } else {
            d.ReadInt();
            d.ReadInt();
        }
        Long64_t seekKeys = bigdir ? d.ReadLong64() : d.ReadInt();
        // The 16 id bytes are copied only when they are there; otherwise fUUID keeps the zeros
        // from the constructor.
        if (d.ReadShort() >= 0 && d.BufferSize() - d.Length() >= 16)
            std::memcpy(fUUID, d.Buffer() + d.Length(), 16);

        if (seekKeys > 0) {
            const char* rec = RecordAt(seekKeys, nbytesKeys);
            if (!rec)
                h.Fail("the key list lies outside the file");
            TBuffer k(rec, static_cast<size_t>(nbytesKeys), 0, context + " (key list)");
            KeyHeader self = RootIO::ReadKeyHeader(k);
            // 26 is the fixed part of a key header, so each key in the list takes at least that
            // many bytes.
            Int_t nkeys = k.CheckCount(k.ReadInt(), 26, "the key list");
            for (Int_t i = 0; i < nkeys; ++i) {
                KeyHeader kh = RootIO::ReadKeyHeader(k);
                // Checked for each key while reading, so that later record reads stay inside the
                // file. One bad key refuses the whole file, and keylen <= nbytes keeps the stored
                // length in Uncompress from going negative.
                if (kh.seekKey < begin || kh.nbytes < kh.keylen || kh.seekKey + kh.nbytes > end)
                    k.Fail("key '" + kh.name + "' points outside the file");
                TKey* key = new TKey;
                key->fName = kh.name;
                key->fTitle = kh.title;
                key->fClassName = kh.className;
                key->fNbytes = kh.nbytes;
                key->fVersion = kh.version;
                key->fObjlen = kh.objlen;
                key->fDatime = kh.datime;
                key->fKeylen = kh.keylen;
                key->fCycle = kh.cycle;
                key->fSeekKey = kh.seekKey;
                key->fSeekPdir = kh.seekPdir;
                key->fFile = this;
                fKeys->Add(key);
            }
            (void)self;
            // The header on disk still points at this record, so an update may reuse its space
            // only after the header has been rewritten.
            fFreeLater.emplace_back(seekKeys, seekKeys + nbytesKeys - 1);
            // Drops the cached bytes, which rec and k point into, so it must follow the last read
            // from them.
            fDiskRecords.erase(seekKeys);
        }
        if (seekInfo > 0 && nbytesInfo > 0) {
            const char* rec = RecordAt(seekInfo, nbytesInfo);
            if (!rec)
                h.Fail("the streamer-info record lies outside the file");
            TBuffer k(rec, static_cast<size_t>(nbytesInfo), 0, context + " (streamer infos)");
            KeyHeader kh = RootIO::ReadKeyHeader(k);
            std::vector<char> data;
            Uncompress(rec, nbytesInfo, kh.keylen, kh.objlen, data, context + " (streamer infos)");
            TBuffer s(data.data(), data.size(), kh.keylen, context + " (streamer infos)");
            // Names already described by the file are merged into fClassNames, so the record an
            // update writes covers them as well, as far as TClass knows the classes.
            ReadStreamerInfoNames(s, fClassNames);
            fFreeLater.emplace_back(seekInfo, seekInfo + nbytesInfo - 1);
            fDiskRecords.erase(seekInfo);
        }
        if (seekFree > 0 && nbytesFree > 0) {
            const char* rec = RecordAt(seekFree, nbytesFree);
            if (!rec)
                h.Fail("the free-segment record lies outside the file");
            TBuffer k(rec, static_cast<size_t>(nbytesFree), 0, context + " (free segments)");
            KeyHeader kh = RootIO::ReadKeyHeader(k);
            k.SetBufferOffset(static_cast<size_t>(kh.keylen));
            std::vector<std::pair<Long64_t, Long64_t>> segments;
            // A segment takes 10 bytes with 32-bit positions, 18 with 64-bit ones. The loop asks
            // for the shorter form, so the longer one is tested again once its version is known.
            while (k.BufferSize() - k.Length() >= 10) {
                Version_t fv = k.ReadShort();
                if (fv > 1000 && k.BufferSize() - k.Length() < 16)
                    break;
                Long64_t first = fv > 1000 ? k.ReadLong64() : k.ReadInt();
                Long64_t last = fv > 1000 ? k.ReadLong64() : k.ReadInt();
                if (first < end) // the last segment, from the end on, is not a gap
                    segments.emplace_back(first, last);
            }
            fFreeLater.emplace_back(seekFree, seekFree + nbytesFree - 1);
            fDiskRecords.erase(seekFree);
            if (fOption == "UPDATE") {
                // Lists the records known to be in use: the three service records and one per key.
                // Records reached in other ways are not in it, which is why AdoptFreeSegments also
                // asks for the mark on disk.
                std::vector<std::pair<Long64_t, Long64_t>> used(fFreeLater);
                for (const auto& e : *fKeys) {
                    const TKey* key = static_cast<const TKey*>(e.obj);
                    used.emplace_back(key->fSeekKey, key->fSeekKey + key->fNbytes - 1);
                }
                AdoptFreeSegments(segments, headLength, used);
            }
        }
    } catch (const std::exception& e) {
        error = std::string("file ") + fRealName + " is corrupt: " + e.what();
        return kFALSE;
    }
    return kTRUE;
}

// Returns a pointer into the file's own storage, not a copy. One into fImage holds until the image
// grows; one into a kept record holds until that entry is erased or replaced. Null is returned,
// with an error, for a range outside the file or a failed read.
const char* TFile::RecordAt(Long64_t seek, Int_t nbytes) const
{
    if (seek < 0 || nbytes < 0 || seek + nbytes > End()) {
        Error("RecordAt", "file %s: a record of %d bytes at %lld lies outside the file (%lld bytes)",
              fRealName.c_str(), nbytes, static_cast<long long>(seek), static_cast<long long>(End()));
        return nullptr;
    }
    if (seek >= fBase)
        return fImage.data() + (seek - fBase);
    // Looked up before the disk, which at this offset still has the old contents of the gap until
    // AppendToDisk runs.
    auto inGap = fGapRecords.find(seek);
    if (inGap != fGapRecords.end() && inGap->second.size() >= static_cast<size_t>(nbytes))
        return inGap->second.data();
    if (seek + nbytes <= static_cast<Long64_t>(fHead.size()))
        return fHead.data() + seek;
    // Refuses a range that starts on disk and ends in memory. With fBase 1000 and the end at 1500,
    // 50 bytes at 980 pass the first test but would run to 1030.
    if (seek + nbytes > fBase || !fDisk) {
        Error("RecordAt", "file %s: a record of %d bytes at %lld runs past the end of the file as read",
              fRealName.c_str(), nbytes, static_cast<long long>(seek));
        return nullptr;
    }
    // A record of the file on disk: read once, kept until the file is closed.
    auto found = fDiskRecords.find(seek);
    if (found != fDiskRecords.end() && found->second.size() >= static_cast<size_t>(nbytes))
        return found->second.data();
    std::vector<char> bytes(static_cast<size_t>(nbytes));
    if (::fseeko(fDisk, static_cast<off_t>(seek), SEEK_SET) != 0
        || std::fread(bytes.data(), 1, bytes.size(), fDisk) != bytes.size()) {
        Error("RecordAt", "file %s: a record of %d bytes at %lld cannot be read: %s", fRealName.c_str(), nbytes,
              static_cast<long long>(seek), std::strerror(errno));
        return nullptr;
    }
    // Stored only after a complete read, so a failed one leaves no entry. If a shorter record was
    // kept for this position, the longer one takes its place.
    std::vector<char>& kept = fDiskRecords[seek];
    kept.swap(bytes);
    return kept.data();
}

// Fills out with the object's data alone, objlen bytes, whether they were stored raw or in zlib
// blocks. Faults in the record are thrown as TBufferError with what in front.
void TFile::Uncompress(const char* record, Int_t nbytes, Int_t keylen, Int_t objlen, std::vector<char>& out,
                       const std::string& what) const
{
    if (keylen < 0 || keylen > nbytes || objlen < 0)
        throw TBufferError(what + ": the record's lengths are inconsistent");
    // zlib inflates at most about 1032 times; a larger claimed length is corrupt, not data.
    if (static_cast<Long64_t>(objlen) > static_cast<Long64_t>(nbytes - keylen) * 1100 + 4096)
        throw TBufferError(what + ": " + std::to_string(nbytes - keylen) + " stored bytes cannot hold "
                           + std::to_string(objlen) + " bytes of data");
    out.assign(static_cast<size_t>(keylen) + static_cast<size_t>(objlen), 0);
    std::memcpy(out.data(), record, static_cast<size_t>(keylen));
    Int_t stored = nbytes - keylen;
    // Equal lengths mean raw data. This works because RootIO::Compress gives up unless its result
    // is shorter than the input.
    if (stored == objlen) {
        std::memcpy(out.data() + keylen, record + keylen, static_cast<size_t>(objlen));
    } else {
        try {
            RootIO::Uncompress(record + keylen, static_cast<size_t>(stored), out.data() + keylen,
                               static_cast<size_t>(objlen));
        } catch (const std::exception& e) {
            throw TBufferError(what + ": " + e.what());
        }
    }
    // The object's data start after the header: readers see them from offset 0, with the
    // header's length as displacement of their tags.
    out.erase(out.begin(), out.begin() + keylen);
}

// Gives the space of a record back. What this session appended can be reused at once; what lies
// below fBase waits, since the file on disk stays readable in its old state until its header is
// rewritten.
void TFile::FreeRecord(Long64_t seek, Int_t nbytes)
{
    if (nbytes <= 0 || seek < kBEGIN || seek + nbytes > End())
        return;
    // Passing fBase keeps a gap from spanning the border, as the bytes on its two sides are stored
    // in different places.
    if (seek >= fBase)
        InsertGap(fFree, seek, seek + nbytes - 1, fBase);
    else
        fFreeLater.emplace_back(seek, seek + nbytes - 1);
}

void TFile::AdoptFreeSegments(const std::vector<std::pair<Long64_t, Long64_t>>& segments, Long64_t headLength,
                              std::vector<std::pair<Long64_t, Long64_t>> used)
{
    // A segment is a gap only when it lies between the top directory and the end, overlaps
    // neither a record in use nor another segment, and starts with its own length, negated, as
    // the writer marks a gap once it is one. Others are left alone (their space is lost, no
    // data are).
    std::sort(used.begin(), used.end());
    auto overlapsUsed = [&used](Long64_t first, Long64_t last) {
        // Finds the first used record that starts after last, then walks back over those starting
        // earlier. With 500..599 in use, the segment 550..649 overlaps, as 599 >= 550, while
        // 600..649 does not.
        auto it = std::upper_bound(used.begin(), used.end(), std::make_pair(last, std::numeric_limits<Long64_t>::max()));
        while (it != used.begin()) {
            --it;
            if (it->second >= first)
                return true;
            // A record that starts more than 2^31 bytes before first cannot reach it, nor can
            // those before it in the sorted list, so the walk can end.
            if (it->first + (Long64_t{1} << 31) < first) // records are shorter than 2 GB
                break;
        }
        return false;
    };
    int refused = 0;
    std::map<Long64_t, Long64_t> accepted;
    for (const auto& g : segments) {
        const Long64_t first = g.first, last = g.second;
        // The gap needs at least four bytes, so last >= first + 3, to have room for its mark.
        bool ok = first >= headLength && last >= first + 3 && last < fBase && !overlapsUsed(first, last);
        if (ok) {
            auto next = accepted.lower_bound(first);
            // Accepted gaps are disjoint and sorted, so only the next one and the one before can
            // overlap the candidate.
            ok = (next == accepted.end() || next->first > last)
                && (next == accepted.begin() || std::prev(next)->second < first);
        }
        if (!ok) {
            ++refused;
            continue;
        }
        // a gap not marked (as by a writer that does not mark them) is only not reused
        char mark[4], disk[4];
        GapMark(first, last, mark);
        // Reads through the descriptor with pread, which leaves the file position alone. A missing
        // mark does not count as refused and gives no warning.
        if (::pread(fileno(fDisk), disk, 4, static_cast<off_t>(first)) == 4 && std::memcmp(mark, disk, 4) == 0)
            accepted[first] = last;
    }
    // InsertGap may join adjacent segments in fFree, while fMarkedOnDisk keeps them as they are
    // marked on disk. WriteToDisk sees the difference and marks a joined gap anew.
    for (const auto& g : accepted)
        InsertGap(fFree, g.first, g.second, fBase);
    fMarkedOnDisk = accepted;
    if (refused > 0)
        Warning("TFile", "file %s: %d of its free segments overlap the records in use or lie outside the file; they are left unused",
                fRealName.c_str(), refused);
}

// Picks a position for nbytes bytes and takes them out of fFree. When no gap fits it returns End()
// and reserves nothing, so the caller must Store there before allocating again.
Long64_t TFile::Allocate(Int_t nbytes)
{
    // The smallest gap that takes the record exactly or leaves room for a gap's leading length.
    auto best = fFree.end();
    for (auto it = fFree.begin(); it != fFree.end(); ++it) {
        const Long64_t size = it->second - it->first + 1;
        // A remainder of one to three bytes could not hold a mark. For 100 bytes, gaps of 100 or
        // of 104 and more will do, but not one of 102. The strict comparison keeps the lowest of
        // equally small gaps.
        if ((size == nbytes || size >= nbytes + 4) && (best == fFree.end() || size < best->second - best->first + 1))
            best = it;
    }
    if (best == fFree.end())
        return End();
    const Long64_t seek = best->first, last = best->second;
    fFree.erase(best);
    // The rest stays free under its new start. It cannot touch another gap that it did not touch
    // before, so no joining is needed.
    if (last >= seek + nbytes)
        fFree[seek + nbytes] = last;
    return seek;
}

// Puts header and data at a position from Allocate: appended to the image, copied over a gap in
// the image, or kept in fGapRecords for a gap in the part on disk. Data must not point into
// fImage, which the insert may move.
void TFile::Store(Long64_t seek, const std::vector<char>& header, const char* data, size_t len)
{
    if (seek == End()) {
        fImage.insert(fImage.end(), header.begin(), header.end());
        fImage.insert(fImage.end(), data, data + len);
    } else if (seek >= fBase) {
        char* at = fImage.data() + (seek - fBase);
        std::copy(header.begin(), header.end(), at);
        std::copy(data, data + len, at + header.size());
    } else {
        std::vector<char>& record = fGapRecords[seek];
        record.assign(header.begin(), header.end());
        record.insert(record.end(), data, data + len);
        // Bytes read earlier from this position are out of date now.
        fDiskRecords.erase(seek);
        // the gaps it lies in lose their mark on disk
        const Long64_t last = seek + static_cast<Long64_t>(record.size()) - 1;
        // Steps back one entry when the gap before covers seek. A record at 2000..2099 in a marked
        // gap 2000..2999 removes that entry, so the remaining 2100..2999 counts as unmarked and
        // gets a mark of its own.
        auto it = fMarkedOnDisk.upper_bound(seek);
        if (it != fMarkedOnDisk.begin() && std::prev(it)->second >= seek)
            --it;
        while (it != fMarkedOnDisk.end() && it->first <= last)
            it = fMarkedOnDisk.erase(it);
    }
}

void TFile::NoteClasses(const std::vector<const TClass*>& classes)
{
    for (const TClass* cl : classes) {
        // A fresh set for each class lets CollectLayout walk the whole layout. With fClassNames in
        // its place, a name known from the file would stop the walk before its bases and members
        // were added.
        std::set<std::string> names;
        CollectLayout(cl, names);
        fClassNames.insert(names.begin(), names.end());
    }
}

// Compresses the data if that pays, finds room and stores the record. The header comes in complete
// except for nbytes, objlen and the position, which are known only now and are patched in; nbytes
// and objlen go back to the caller for its key.
Long64_t TFile::AppendRecord(std::vector<char>& header, const char* data, size_t len, Int_t& nbytes, Int_t& objlen)
{
    std::vector<char> packed;
    bool compressed = fCompress > 0 && len > static_cast<size_t>(RootIO::kMinCompressLength)
        && RootIO::Compress(data, len, fCompress, packed);
    size_t stored = compressed ? packed.size() : len;
    // The stored size has to be final before Allocate, which chooses the gap by it.
    nbytes = static_cast<Int_t>(header.size() + stored);
    Long64_t seek = Allocate(nbytes);
    objlen = static_cast<Int_t>(len);
    // The header starts with nbytes, version, objlen; the seek sits after datime, keylen, cycle.
    auto put32 = [&header](size_t at, UInt_t v) {
        header[at] = static_cast<char>(v >> 24);
        header[at + 1] = static_cast<char>(v >> 16);
        header[at + 2] = static_cast<char>(v >> 8);
        header[at + 3] = static_cast<char>(v);
    };
    // Offsets of the fields: nbytes at 0, version at 4, objlen at 6, datime at 10, keylen at 14,
    // cycle at 16, position at 18. Four bytes for the position fit the header form for versions up
    // to 1000, which the callers use.
    put32(0, static_cast<UInt_t>(nbytes));
    put32(6, static_cast<UInt_t>(objlen));
    put32(18, static_cast<UInt_t>(seek));
    Store(seek, header, compressed ? packed.data() : data, stored);
    return seek;
}

// Writes the record for key and then copies position and lengths into it, so that the key list
// repeats what the record's header says. keylen must be the length WriteKeyHeader produces for the
// same three strings.
void TFile::AppendKeyRecord(TKey* key, const std::vector<char>& data, Int_t keylen)
{
    KeyHeader kh;
    kh.version = 4;
    kh.datime = key->fDatime;
    kh.keylen = static_cast<Short_t>(keylen);
    kh.cycle = key->fCycle;
    kh.seekPdir = kBEGIN;
    kh.className = key->fClassName;
    kh.name = key->fName;
    kh.title = key->fTitle;
    TBuffer hb(TBuffer::kWrite);
    RootIO::WriteKeyHeader(hb, kh);
    std::vector<char> header = hb.TakeBuffer();
    Int_t nbytes = 0, objlen = 0;
    key->fSeekKey = AppendRecord(header, data.data(), data.size(), nbytes, objlen);
    key->fNbytes = nbytes;
    key->fObjlen = objlen;
    key->fKeylen = static_cast<Short_t>(keylen);
    key->fSeekPdir = kBEGIN;
}

// Streams obj into a new record under the next cycle and returns the record's size, or 0 when
// nothing was written. The object is only read; the file holds a copy of its data, not the
// pointer.
Int_t TFile::WriteTObject(const TObject* obj, const char* name, Option_t* option, Int_t)
{
    if (!obj)
        return 0;
    if (!fOpen || !fWritable) {
        Error("WriteTObject", "file %s is not open for writing", fRealName.c_str());
        return 0;
    }
    std::string oname = name && *name ? name : obj->GetName();
    if (oname.empty()) {
        Error("WriteTObject", "an object of class %s without a name cannot be written into file %s",
              obj->ClassName(), fRealName.c_str());
        return 0;
    }
    std::string opt = Upper(option ? option : "");
    // Runs before the cycle is chosen, so the number is used again: with cycles 1 and 2 present,
    // cycle 2 is deleted and the new object becomes cycle 2.
    if (opt.find("OVERWRITE") != std::string::npos)
        Delete(oname.c_str());
    Short_t cycle = 0;
    for (const auto& e : *fKeys) {
        const TKey* k = static_cast<const TKey*>(e.obj);
        if (k->fName == oname)
            cycle = std::max(cycle, k->fCycle);
    }
    ++cycle;
    std::string cls = obj->IsA()->GetName();
    std::string title = obj->GetTitle() ? obj->GetTitle() : "";
    Int_t keylen = RootIO::KeyHeaderLength(cls, oname, title);
    std::vector<char> data;
    try {
        // The buffer is displaced by the key length, so the tags it writes count from the start of
        // the record. ReadObj passes the same displacement.
        TBuffer b(TBuffer::kWrite, keylen);
        b.SetContext("object '" + oname + "' of class " + cls + " for file " + fRealName);
        const_cast<TObject*>(obj)->Streamer(b);
        // Taken after a complete Streamer call, so a failed write adds no classes, and before
        // TakeBuffer empties the buffer.
        NoteClasses(b.GetClassesUsed());
        data = b.TakeBuffer();
    } catch (const std::exception& e) {
        Error("WriteTObject", "cannot write object '%s' of class %s into file %s: %s", oname.c_str(), cls.c_str(),
              fRealName.c_str(), e.what());
        return 0;
    }
    TKey* key = new TKey;
    key->fName = oname;
    key->fTitle = title;
    key->fClassName = cls;
    key->fCycle = cycle;
    key->fDatime = RootIO::DatimeNow();
    key->fFile = this;
    AppendKeyRecord(key, data, keylen);
    fKeys->Add(key);
    // Here the previous cycle goes only after the new record and key are in place, so the space of
    // the old one is not reused for the new.
    if (opt.find("WRITEDELETE") != std::string::npos && cycle > 1)
        Delete((oname + ";" + std::to_string(cycle - 1)).c_str());
    fDatimeM = RootIO::DatimeNow();
    return key->fNbytes;
}

// Accepts name, name;3 and name;*. Without a cycle the highest one is deleted, with * the lot. A
// name or cycle that is not found is ignored.
void TFile::Delete(const char* namecycle)
{
    if (!namecycle || !*namecycle)
        return;
    std::string name(namecycle);
    // 9999 is the value GetKey takes as the highest cycle.
    Short_t cycle = 9999;
    bool all = false;
    auto semi = name.find(';');
    if (semi != std::string::npos) {
        std::string c = name.substr(semi + 1);
        name.resize(semi);
        if (c == "*")
            all = true;
        else
            cycle = static_cast<Short_t>(std::atoi(c.c_str()));
    }
    // Keys are gathered first because removing them during the loop would change the list being
    // walked.
    std::vector<TKey*> doomed;
    if (all) {
        for (const auto& e : *fKeys)
            if (static_cast<TKey*>(e.obj)->fName == name)
                doomed.push_back(static_cast<TKey*>(e.obj));
    } else if (TKey* k = GetKey(name.c_str(), cycle)) {
        doomed.push_back(k);
    }
    for (TKey* k : doomed) {
        // Position and length are read from the key, so its space is freed before the key is
        // deleted.
        FreeRecord(k->fSeekKey, k->fNbytes);
        fKeys->Remove(k);
        delete k;
    }
}

// Returns a key that stays owned by the file, or null. For 9999 the whole list is searched for the
// highest cycle; another number ends the search at its first match.
TKey* TFile::GetKey(const char* name, Short_t cycle) const
{
    if (!name)
        return nullptr;
    TKey* best = nullptr;
    for (const auto& e : *fKeys) {
        TKey* k = static_cast<TKey*>(e.obj);
        if (k->fName != name)
            continue;
        if (cycle == 9999) {
            if (!best || k->fCycle > best->fCycle)
                best = k;
        } else if (k->fCycle == cycle) {
            return k;
        }
    }
    return best;
}

TObject* TFile::FindObject(const char* name) const
{
    return TDirectory::FindObject(name);
}

// Without a cycle, an object held in memory comes before the stored ones, so repeated calls for a
// tree give the same tree once it is held. With a cycle, a new object is read from its key each
// time.
TObject* TFile::Get(const char* namecycle)
{
    if (!namecycle || !fOpen)
        return nullptr;
    std::string name(namecycle);
    Short_t cycle = 9999;
    auto semi = name.find(';');
    if (semi != std::string::npos) {
        cycle = static_cast<Short_t>(std::atoi(name.c_str() + semi + 1));
        name.resize(semi);
    }
    if (cycle == 9999)
        if (TObject* inMemory = fList->FindObject(name.c_str()))
            return inMemory;
    TKey* key = GetKey(name.c_str(), cycle);
    if (!key)
        return nullptr;
    TObject* obj = key->ReadObj();
    if (TTree* tree = dynamic_cast<TTree*>(obj)) {
        // Attaches the tree to this file, so Close deletes it with the other held objects. An
        // object of another class belongs to the caller.
        tree->SetDirectory(this);
    }
    return obj;
}

Bool_t TFile::cd(const char*)
{
    if (!fOpen)
        return kFALSE;
    gDirectory = this;
    return kTRUE;
}

Bool_t TFile::IsOpen() const
{
    return fOpen && !IsZombie();
}

// Writes each object in fList under its own name and returns the sum of their sizes. The name
// argument is not used.
Int_t TFile::Write(const char*, Int_t opt, Int_t bufsize)
{
    if (!fOpen || !fWritable) {
        Error("Write", "file %s is not open for writing", fRealName.c_str());
        return 0;
    }
    Int_t nbytes = 0;
    // The pointers are copied first, so a Write that changes fList cannot upset the loop.
    std::vector<TObject*> objects;
    for (const auto& e : *fList)
        objects.push_back(e.obj);
    for (TObject* obj : objects)
        nbytes += obj->Write(nullptr, opt, bufsize);
    return nbytes;
}

Int_t TFile::Write(const char* name, Int_t opt, Int_t bufsize) const
{
    // Despite the const signature the call changes the file, just as the other overload does.
    return const_cast<TFile*>(this)->Write(name, opt, bufsize);
}

// Produces the data of the StreamerInfo record, a TList with one TStreamerInfo per noted class.
// Names without a class or a streamer info in this program are left out, so the count is written
// from the filtered list.
std::vector<char> TFile::BuildStreamerInfo() const
{
    std::vector<const TClass*> classes;
    for (const auto& n : fClassNames)
        if (const TClass* cl = TClass::GetClass(n.c_str()))
            if (cl->HasStreamerInfo())
                classes.push_back(cl);
    // These three strings must be the ones WriteToDisk puts in the record's key, since the tags
    // depend on the length: 26 + 6 + 13 + 19 = 64.
    Int_t keylen = RootIO::KeyHeaderLength("TList", "StreamerInfo", "Doubly linked list");
    TBuffer b(TBuffer::kWrite, keylen);
    UInt_t c = b.WriteVersion(5, kTRUE);
    b.WriteShort(1);
    b.WriteUInt(0);
    b.WriteUInt(TObject::kNotDeleted | TObject::kIsOnHeap);
    b.WriteTString("");
    b.WriteInt(static_cast<Int_t>(classes.size()));
    for (const TClass* cl : classes) {
        WriteStreamerInfoRecord(b, cl);
        // A zero length byte is an empty option string; ReadStreamerInfoNames reads one after each
        // entry.
        b.WriteUChar(0); // no option
    }
    b.SetByteCount(c);
    return b.TakeBuffer();
}

// Fills the space reserved at the front. It has to come after the last Store, since End() goes
// into the header, and it only changes memory; WriteToDisk or AppendToDisk writes the bytes out.
void TFile::FillHeaderAndDirectory(Long64_t seekKeys, Int_t nbytesKeys, Long64_t seekInfo, Int_t nbytesInfo,
                                   Long64_t seekFree, Int_t nbytesFree, Int_t nfree)
{
    TBuffer h(TBuffer::kWrite);
    h.WriteFastArray("root", 4);
    h.WriteInt(fVersion);
    h.WriteInt(kBEGIN);
    h.WriteInt(static_cast<Int_t>(End()));
    h.WriteInt(static_cast<Int_t>(seekFree));
    h.WriteInt(nbytesFree);
    h.WriteInt(nfree);
    h.WriteInt(fNbytesName);
    h.WriteUChar(4);
    h.WriteInt(fCompress);
    h.WriteInt(static_cast<Int_t>(seekInfo));
    h.WriteInt(nbytesInfo);
    h.WriteShort(1);
    h.WriteFastArray(reinterpret_cast<const char*>(fUUID), 16);
    std::vector<char> head = h.TakeBuffer();
    char* front = HeadBytes();
    // The fields take 63 bytes; the rest of the area up to kBEGIN is cleared so that nothing of an
    // earlier header remains.
    std::fill(front, front + kBEGIN, 0);
    std::copy(head.begin(), head.end(), front);

    // The top directory: a key of class TFile holding the name, the title and the directory record.
    Int_t keylen = RootIO::KeyHeaderLength("TFile", fTopName, fTitle);
    // The data are the second copy of name and title plus the 60 directory bytes. With keylen 41
    // and fNbytesName 50 that is 69, and the record 110 bytes.
    Int_t objlen = fNbytesName - keylen + 60;
    KeyHeader kh;
    kh.nbytes = keylen + objlen;
    kh.version = 4;
    kh.objlen = objlen;
    kh.datime = fDatimeC;
    kh.keylen = static_cast<Short_t>(keylen);
    kh.cycle = 1;
    kh.seekKey = kBEGIN;
    kh.seekPdir = 0;
    kh.className = "TFile";
    kh.name = fTopName;
    kh.title = fTitle;
    TBuffer d(TBuffer::kWrite);
    RootIO::WriteKeyHeader(d, kh);
    d.WriteTString(fTopName);
    d.WriteTString(fTitle);
    // A version up to 1000 tells ReadFile that the three positions in the directory are 32-bit.
    d.WriteShort(5);
    d.WriteUInt(fDatimeC);
    d.WriteUInt(fDatimeM);
    d.WriteInt(nbytesKeys);
    d.WriteInt(fNbytesName);
    d.WriteInt(kBEGIN);
    d.WriteInt(0);
    d.WriteInt(static_cast<Int_t>(seekKeys));
    d.WriteShort(1);
    d.WriteFastArray(reinterpret_cast<const char*>(fUUID), 16);
    for (int i = 0; i < 3; ++i)
        d.WriteInt(0);
    std::vector<char> dir = d.TakeBuffer();
    // The record must come out exactly as long as the space reserved, fNbytesName + 60, or it
    // would run into the record behind it.
    std::copy(dir.begin(), dir.end(), HeadBytes() + kBEGIN);
}

// Adds the closing records and writes the file. The order matters: streamer infos and key list may
// take or split gaps, the free-segment list must describe the gaps that are left, and the header
// points to the three. It changes the free lists, so it is meant to run once, from Close.
Bool_t TFile::WriteToDisk(std::string& error)
{
    // Keeps 1 MiB in reserve for the records still to be added, as positions are stored in 32
    // bits.
    if (End() + (1 << 20) > static_cast<Long64_t>(kStartBigFile)) {
        error = "file " + fRealName + " would exceed 2 GB, more than this writer stores";
        return kFALSE;
    }
    fDatimeM = RootIO::DatimeNow();
    // Streamer infos.
    std::vector<char> info = BuildStreamerInfo();
    Int_t infoKeylen = RootIO::KeyHeaderLength("TList", "StreamerInfo", "Doubly linked list");
    KeyHeader ik;
    ik.datime = fDatimeM;
    ik.keylen = static_cast<Short_t>(infoKeylen);
    ik.cycle = 1;
    ik.seekPdir = kBEGIN;
    ik.className = "TList";
    ik.name = "StreamerInfo";
    ik.title = "Doubly linked list";
    TBuffer ib(TBuffer::kWrite);
    RootIO::WriteKeyHeader(ib, ik);
    std::vector<char> iheader = ib.TakeBuffer();
    Int_t nbytesInfo = 0, objlenInfo = 0;
    // Can use gaps in fFree but not the old streamer-info record, which waits in fFreeLater.
    Long64_t seekInfo = AppendRecord(iheader, info.data(), info.size(), nbytesInfo, objlenInfo);

    // Key list: the headers of all keys, uncompressed.
    Int_t listKeylen = RootIO::KeyHeaderLength("TFile", fTopName, fTitle);
    TBuffer kb(TBuffer::kWrite);
    kb.WriteInt(fKeys->GetSize());
    for (const auto& e : *fKeys) {
        const TKey* k = static_cast<const TKey*>(e.obj);
        KeyHeader kh;
        kh.nbytes = k->fNbytes;
        kh.version = k->fVersion;
        kh.objlen = k->fObjlen;
        kh.datime = k->fDatime;
        kh.keylen = k->fKeylen;
        kh.cycle = k->fCycle;
        kh.seekKey = k->fSeekKey;
        kh.seekPdir = k->fSeekPdir;
        kh.className = k->fClassName;
        kh.name = k->fName;
        kh.title = k->fTitle;
        RootIO::WriteKeyHeader(kb, kh);
    }
    std::vector<char> keys = kb.TakeBuffer();
    KeyHeader lk;
    lk.nbytes = listKeylen + static_cast<Int_t>(keys.size());
    lk.objlen = static_cast<Int_t>(keys.size());
    lk.datime = fDatimeM;
    lk.keylen = static_cast<Short_t>(listKeylen);
    // The list is not compressed, so its size is known in advance and the position can go straight
    // into the header. That is why it uses Allocate and Store and not AppendRecord.
    lk.seekKey = Allocate(lk.nbytes);
    lk.seekPdir = kBEGIN;
    lk.className = "TFile";
    lk.name = fTopName;
    lk.title = fTitle;
    TBuffer lb(TBuffer::kWrite);
    RootIO::WriteKeyHeader(lb, lk);
    std::vector<char> lhead = lb.TakeBuffer();
    Long64_t seekKeys = lk.seekKey;
    Int_t nbytesKeys = lk.nbytes;
    Store(seekKeys, lhead, keys.data(), keys.size());

    // Free segments: the gaps (with those the file's earlier state still used, free once the
    // header is rewritten), then everything after the end. A gap at the end of this session's
    // own bytes is cut off. The record itself goes into a gap free now that takes it without
    // changing the number of segments, else at the end.
    while (!fFree.empty() && fFree.rbegin()->first >= fBase && fFree.rbegin()->second == End() - 1) {
        fImage.resize(static_cast<size_t>(fFree.rbegin()->first - fBase));
        fFree.erase(std::prev(fFree.end()));
    }
    // Gives the free list as it will be after the write, with first..last taken out. No boundary
    // is passed to InsertGap, so segments may join across fBase. The range -1..-1 lies in no gap
    // and takes out nothing.
    auto gapsWithout = [this](Long64_t first, Long64_t last) {
        std::map<Long64_t, Long64_t> gaps;
        for (const auto& g : fFree) {
            if (first >= g.first && last <= g.second) {
                InsertGap(gaps, g.first, first - 1);
                InsertGap(gaps, last + 1, g.second);
            } else {
                InsertGap(gaps, g.first, g.second);
            }
        }
        for (const auto& g : fFreeLater)
            InsertGap(gaps, g.first, g.second);
        return gaps;
    };
    Int_t freeKeylen = RootIO::KeyHeaderLength("TFile", fTopName, fTitle);
    std::map<Long64_t, Long64_t> gaps = gapsWithout(-1, -1);
    Long64_t seekFree = End();
    for (int attempt = 0; attempt < 4; ++attempt) {
        // 10 bytes per segment, a version and two integers, and one segment more for the space
        // after the end. With a key length of 41 and two gaps the record takes 41 + 30 = 71 bytes.
        const Long64_t n = freeKeylen + 10 * (static_cast<Long64_t>(gaps.size()) + 1);
        auto best = fFree.end();
        for (auto it = fFree.begin(); it != fFree.end(); ++it) {
            const Long64_t size = it->second - it->first + 1;
            if (size >= n + 4 && (best == fFree.end() || size < best->second - best->first + 1))
                best = it;
        }
        if (best == fFree.end())
            break;
        std::map<Long64_t, Long64_t> trial = gapsWithout(best->first, best->first + n - 1);
        // Taking space can split a joined gap. With 2000..2999 free and 1900..1999 in fFreeLater
        // there is one gap, but a record at 2000 leaves 1900..1999 and the rest, so the record
        // needs 10 bytes more.
        if (trial.size() == gaps.size()) {
            seekFree = best->first;
            const Long64_t last = best->second;
            fFree.erase(best);
            fFree[seekFree + n] = last;
            gaps.swap(trial);
            break;
        }
        gaps.swap(trial); // another count of segments: try again with its length
        if (attempt == 3)
            gaps = gapsWithout(-1, -1);
    }
    // From here fFree also contains the ranges from fFreeLater. Nothing may be allocated after
    // this until the new header is on disk.
    fFree = gaps;
    fFreeLater.clear();
    Int_t nfree = static_cast<Int_t>(fFree.size()) + 1;
    Int_t nbytesFree = freeKeylen + 10 * nfree;
    // The list is written before its own record is stored, so an end that the record will move is
    // computed ahead: 5000 plus 71 bytes gives 5071.
    const Long64_t endAfter = seekFree == End() ? seekFree + nbytesFree : End();
    fDiskMarks.clear();
    for (const auto& g : fFree) {
        // Gaps in the image are marked in memory and go out with it. Those on disk are queued for
        // AppendToDisk, unless the same first and last are already marked there.
        if (g.first >= fBase) {
            char mark[4];
            GapMark(g.first, g.second, mark);
            std::copy(mark, mark + 4, fImage.data() + (g.first - fBase));
        } else {
            auto marked = fMarkedOnDisk.find(g.first);
            if (marked == fMarkedOnDisk.end() || marked->second != g.second)
                fDiskMarks.push_back(g);
        }
    }
    TBuffer fb(TBuffer::kWrite);
    KeyHeader fk;
    fk.nbytes = nbytesFree;
    fk.objlen = 10 * nfree;
    fk.datime = fDatimeM;
    fk.keylen = static_cast<Short_t>(freeKeylen);
    fk.seekKey = seekFree;
    fk.seekPdir = kBEGIN;
    fk.className = "TFile";
    fk.name = fTopName;
    fk.title = fTitle;
    RootIO::WriteKeyHeader(fb, fk);
    for (const auto& g : fFree) {
        fb.WriteShort(1);
        fb.WriteInt(static_cast<Int_t>(g.first));
        fb.WriteInt(static_cast<Int_t>(g.second));
    }
    fb.WriteShort(1);
    // The last segment runs from the end of the file up to the format's limit; ReadFile recognizes
    // it by its start and does not take it for a gap.
    fb.WriteInt(static_cast<Int_t>(endAfter));
    fb.WriteInt(kStartBigFile);
    std::vector<char> fr = fb.TakeBuffer();
    // The buffer already holds header and segments, so it is passed as the header with an empty
    // data range.
    Store(seekFree, fr, fr.data() + fr.size(), 0);

    FillHeaderAndDirectory(seekKeys, nbytesKeys, seekInfo, nbytesInfo, seekFree, nbytesFree, nfree);
    if (fBase > 0)
        return AppendToDisk(error);

    // A new file is written in full under the temporary name and then renamed, so a failed write
    // leaves a file of the final name as it was.
    std::string tmp = TempNameFor(fRealName);
    FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) {
        error = "cannot write file " + fRealName + ": " + std::strerror(errno);
        return kFALSE;
    }
    size_t written = std::fwrite(fImage.data(), 1, fImage.size(), out);
    bool ok = written == fImage.size();
    // Saved before fflush and fclose, which may change errno. Both calls stand in front of the &&
    // so that they run even after a failure.
    int saved = errno;
    ok = (std::fflush(out) == 0) && ok;
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        error = "cannot write file " + fRealName + ": " + std::strerror(saved ? saved : errno);
        return kFALSE;
    }
    if (std::rename(tmp.c_str(), fRealName.c_str()) != 0) {
        saved = errno;
        std::remove(tmp.c_str());
        error = "cannot write file " + fRealName + ": " + std::strerror(saved);
        return kFALSE;
    }
    return kTRUE;
}

// Drops the keys and everything held in memory, and closes the disk file. Called after a failed
// open and at the end of Close, so it must also work on half-filled state.
void TFile::ForgetContents()
{
    fKeys->Delete();
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<char>().swap(fImage);
    std::vector<char>().swap(fHead);
    fDiskRecords.clear();
    fGapRecords.clear();
    fFree.clear();
    fFreeLater.clear();
    fDiskMarks.clear();
    fMarkedOnDisk.clear();
    fBase = 0;
    if (fDisk) {
        std::fclose(fDisk);
        fDisk = nullptr;
    }
}

Bool_t TFile::AppendToDisk(std::string& error)
{
    // What this session added goes after the old end; the header, which makes it part of the
    // file, is rewritten only once all of it is in place.
    FILE* out = std::fopen(fRealName.c_str(), "r+b");
    // The mode r+ neither creates nor truncates, so a file that has vanished since it was opened
    // is an error here.
    if (!out) {
        error = "cannot write file " + fRealName + ": " + std::strerror(errno);
        return kFALSE;
    }
    // Records put in gaps go where the file's earlier state holds nothing.
    bool ok = true;
    for (const auto& r : fGapRecords)
        ok = ok && ::fseeko(out, static_cast<off_t>(r.first), SEEK_SET) == 0
            && std::fwrite(r.second.data(), 1, r.second.size(), out) == r.second.size();
    ok = ok && ::fseeko(out, static_cast<off_t>(fBase), SEEK_SET) == 0
        && (fImage.empty() || std::fwrite(fImage.data(), 1, fImage.size(), out) == fImage.size())
        && std::fflush(out) == 0;
    // Reached only while ok holds, so after a failed write the old header stays in place. The
    // flush before it hands the records to the system ahead of the header.
    ok = ok && ::fseeko(out, 0, SEEK_SET) == 0 && std::fwrite(fHead.data(), 1, fHead.size(), out) == fHead.size()
        && std::fflush(out) == 0;
    int saved = ok ? 0 : errno;
    // bytes left beyond the new end by an earlier, longer file are dropped
    if (ok && ::ftruncate(fileno(out), static_cast<off_t>(End())) != 0)
        saved = errno, ok = false;
    // Now that the header no longer refers to them, the gaps in the earlier part get their
    // leading length (a gap without one is only not reused).
    for (const auto& g : fDiskMarks) {
        char mark[4];
        GapMark(g.first, g.second, mark);
        // pwrite goes past the stream's buffer. The flush after the header has emptied that
        // buffer, so fclose has nothing left that could overwrite a mark.
        ok = ok && ::pwrite(fileno(out), mark, 4, static_cast<off_t>(g.first)) == 4;
        if (!ok && !saved)
            saved = errno;
    }
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) {
        error = "cannot write file " + fRealName + ": " + std::strerror(saved ? saved : errno);
        return kFALSE;
    }
    return kTRUE;
}

// Deletes the held objects, writes the file if it is writable, and drops the contents. A second
// call returns at once, so the destructor may follow an explicit Close.
void TFile::Close(Option_t*)
{
    if (!fOpen)
        return;
    // The objects held by the file (its trees) go with it.
    std::vector<TObject*> held;
    for (const auto& e : *fList)
        held.push_back(e.obj);
    // The list is emptied without deleting, and the copies are deleted afterwards, so the list has
    // no pointers to objects being destroyed.
    fList->Clear("nodelete");
    for (TObject* obj : held)
        delete obj;
    // Must run before ForgetContents, which frees the keys and bytes to be written. A failed write
    // is reported, and the file is closed all the same.
    if (fWritable) {
        std::string error;
        if (!WriteToDisk(error))
            Error("Close", "%s", error.c_str());
    }
    fOpen = kFALSE;
    fWritable = kFALSE;
    ForgetContents();
    // Keeps the global directory from pointing at a closed file, which may be deleted next.
    if (gDirectory == this)
        gDirectory = gROOT;
}

void TFile::ls(Option_t*) const
{
    std::printf("TFile**\t\t%s\t%s\n", fName.c_str(), fTitle.c_str());
    for (const auto& e : *fKeys) {
        const TKey* k = static_cast<const TKey*>(e.obj);
        std::printf(" KEY: %s\t%s;%d\t%s\n", k->fClassName.c_str(), k->fName.c_str(), k->fCycle, k->fTitle.c_str());
    }
}

namespace {
// Runs during static initialization and gives the TKey class a function that creates objects,
// which ReadObj requires of a class through HasNew. The comma operator only supplies a value for
// the constant.
[[maybe_unused]] const int registered = (TKey::Class()->SetNew(RootCompatNew<TKey>), 0);
} // namespace
