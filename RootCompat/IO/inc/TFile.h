// A ROOT file, written and read in ROOT's own format: a header, the top directory, one record
// (key) per object written, the streamer-info record describing the layout of every class
// stored, the key list and the free segments.  Records larger than 256 bytes are compressed with
// zlib in blocks (level 1 by default), as ROOT compresses them.
//
// Options: "RECREATE" (a new file, replacing any old one), "NEW"/"CREATE" (a new file, refused
// when one exists), "UPDATE" (an existing file, or a new one; the earlier keys stay readable) and
// "READ".  A new file is held in memory while open and written at Close(): to a temporary file
// in the same directory, renamed to the final name once complete, so that a reader never sees
// half a file and a failed write leaves any earlier file untouched.  An existing file (read, or
// updated) is not loaded: its header and key list are read at the opening and its records when
// asked for; an update writes its new records, key list and free segments into the file's gaps
// or after its old end and then rewrites the header, as ROOT does, so that its cost follows what
// it adds, not the size of the file.  The space of records replaced or deleted is listed in the
// free segments and reused by later records that fit in it, so that a file rewritten session
// after session stays close to the size of what it holds.  A gap is written into only once the
// header no longer refers to what it held, and each gap starts with its length, negated, by which
// an update recognises a gap it may use (free segments that overlap records in use or lie outside
// the file are reported and left alone).  Until the header is rewritten the file on disk still
// describes its earlier state in full, and a failed update leaves that state readable.  Opening
// a directory that cannot be written, or a missing, truncated, non-ROOT or corrupt file for
// reading, reports an error naming the file and leaves the object unusable (IsOpen() false,
// IsZombie() true).
//
// While open, the file is the current directory (gDirectory): trees created then belong to it,
// and Close() deletes them, as ROOT does.
#ifndef ROOTCOMPAT_TFILE_H
#define ROOTCOMPAT_TFILE_H

#include "TDirectory.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

class TKey;
class TList;

class TFile : public TDirectory {
public:
    TFile();
    TFile(const char* fname, Option_t* option = "", const char* ftitle = "", Int_t compress = 1);
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    // Closes the file (writing it when it was opened for writing).
    ~TFile() override;

    static TFile* Open(const char* name, Option_t* option = "", const char* ftitle = "", Int_t compress = 1);

    virtual Bool_t IsOpen() const;
    // Writes the file (when writable) and releases it; the objects held in memory by the file
    // (its trees) are deleted.  An error in writing is reported naming the file.
    virtual void Close(Option_t* option = "");
    // Writes every object held in memory by the file (its trees) under its name.
    Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) override;
    Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) const override;
    Bool_t cd(const char* path = nullptr) override;

    // The object stored under "name" or "name;cycle" (the highest cycle when none is given):
    // a tree read back is held by the file, any other object belongs to the caller.  Null
    // (with an error message when the data are corrupt) when there is no such object.
    TObject* Get(const char* namecycle) override;
    using TDirectory::FindObject;
    TObject* FindObject(const char* name) const override;
    TKey* GetKey(const char* name, Short_t cycle = 9999) const;
    TList* GetListOfKeys() const { return fKeys; }
    // Deletes the key "name;cycle" (every cycle with "name;*", the highest with "name").
    void Delete(const char* namecycle = "") override;

    Int_t WriteTObject(const TObject* obj, const char* name = nullptr, Option_t* option = "",
                       Int_t bufsize = 0) override;
    Bool_t IsWritable() const override { return fWritable; }
    Int_t GetCompressionLevel() const { return fCompress; }
    Option_t* GetOption() const override { return fOption.c_str(); }
    Int_t GetVersion() const { return fVersion; }
    Long64_t GetEND() const { return End(); }
    Long64_t GetSeekDir() const { return kBEGIN; }
    void ls(Option_t* option = "") const override;

    // Record-level access for the trees' baskets.
    // Appends a record whose header (key and basket fields, keylen bytes) and data (len bytes,
    // compressed here when worthwhile) are given; returns its position.  nbytes receives the
    // record's length on file; the header's length fields are filled in.
    Long64_t AppendRecord(std::vector<char>& header, const char* data, size_t len, Int_t& nbytes, Int_t& objlen);
    // The bytes of the record at seek (nbytes long), checked against the file's end; null with
    // an error naming the file when they lie outside it.
    const char* RecordAt(Long64_t seek, Int_t nbytes) const;
    // Gives the space of a record no longer used (at seek, nbytes long) back to the file. A
    // record of the file as it stands on disk stays untouched until Close() has made the new
    // state the file's own; space freed in this session's own records is reused at once.
    void FreeRecord(Long64_t seek, Int_t nbytes);
    // Decompresses the data of a record (after keylen header bytes) into out (objlen bytes);
    // throws a message naming what is wrong.
    void Uncompress(const char* record, Int_t nbytes, Int_t keylen, Int_t objlen, std::vector<char>& out,
                    const std::string& what) const;
    // Notes classes whose layout the file's streamer-info record must describe.
    void NoteClasses(const std::vector<const TClass*>& classes);

    static const Int_t kBEGIN = 100;
    static const Int_t kStartBigFile = 2000000000;

private:
    void Init(const char* fname, const std::string& option, const char* ftitle, Int_t compress);
    Bool_t ReadFile(std::string& error);
    void StartNewFile();
    Bool_t WriteToDisk(std::string& error);
    void AppendKeyRecord(TKey* key, const std::vector<char>& data, Int_t keylen);
    std::vector<char> BuildStreamerInfo() const;
    std::vector<char> BuildKeyList(Int_t& keylen) const;
    void FillHeaderAndDirectory(Long64_t seekKeys, Int_t nbytesKeys, Long64_t seekInfo, Int_t nbytesInfo,
                                Long64_t seekFree, Int_t nbytesFree, Int_t nfree);
    // Where a record of nbytes goes: the best-fitting reusable gap, or the end.
    Long64_t Allocate(Int_t nbytes);
    // Puts the record (header, then data) at seek, as given by Allocate.
    void Store(Long64_t seek, const std::vector<char>& header, const char* data, size_t len);
    // Checks the free segments read from the file; keeps those that are gaps indeed.
    void AdoptFreeSegments(const std::vector<std::pair<Long64_t, Long64_t>>& segments, Long64_t headLength,
                           std::vector<std::pair<Long64_t, Long64_t>> used);
    // The length of the file as it stands in this object (on disk and appended).
    Long64_t End() const { return fBase + static_cast<Long64_t>(fImage.size()); }
    // The header and top-directory bytes: the front of fImage for a new file, else fHead.
    char* HeadBytes() { return fBase == 0 ? fImage.data() : fHead.data(); }
    Bool_t AppendToDisk(std::string& error);
    // Drops the keys and every byte held or cached, and closes the file on disk.
    void ForgetContents();

    std::string fOption;
    std::string fRealName;
    std::string fTopName; // the name in the top directory's key: the path the file was created with
    Int_t fCompress = 1;
    Int_t fVersion = 53434;
    Bool_t fWritable = kFALSE;
    Bool_t fOpen = kFALSE;
    Int_t fNbytesName = 0;
    UInt_t fDatimeC = 0;
    UInt_t fDatimeM = 0;
    // A new file: fImage is the whole file (fBase 0).  An existing one: fImage holds what this
    // session appends after its old end fBase, fHead its header and top directory, and the
    // records in between are read from fDisk when asked for (kept in fDiskRecords until Close).
    std::vector<char> fImage;
    Long64_t fBase = 0;
    std::vector<char> fHead;
    mutable FILE* fDisk = nullptr;
    mutable std::map<Long64_t, std::vector<char>> fDiskRecords;
    TList* fKeys;               // owned keys, in the order of writing
    std::set<std::string> fClassNames; // classes the streamer-info record must describe
    // Free segments (first and last byte): fFree those records may be put in now, fFreeLater
    // those freed in this session that the file on disk still uses until Close().
    std::map<Long64_t, Long64_t> fFree;
    std::vector<std::pair<Long64_t, Long64_t>> fFreeLater;
    // Records put in gaps of the file on disk, written there at Close(), and the gaps whose
    // leading length is written once the header has been rewritten.
    std::map<Long64_t, std::vector<char>> fGapRecords;
    std::vector<std::pair<Long64_t, Long64_t>> fDiskMarks;
    std::map<Long64_t, Long64_t> fMarkedOnDisk; // the gaps found marked at the opening
    unsigned char fUUID[16];
    TDirectory* fPrevious = nullptr; // the current directory before the file was opened

    ClassDefOverride(TFile, 8)
};

#endif // ROOTCOMPAT_TFILE_H
