// One record of a ROOT file: the header naming the object's class, name, title and cycle, and
// where its (possibly compressed) data lie.  The keys of a directory are listed in its key list;
// the file's own records (streamer infos, key list, free segments) and the baskets of trees have
// keys of the same layout that are not listed.
#ifndef ROOTCOMPAT_TKEY_H
#define ROOTCOMPAT_TKEY_H

#include "TNamed.h"

#include <string>

class TFile;

class TKey : public TNamed {
public:
    TKey();
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;
    ~TKey() override = default;

    const char* GetClassName() const { return fClassName.c_str(); }
    Short_t GetCycle() const { return fCycle; }
    Int_t GetNbytes() const { return fNbytes; }
    Int_t GetObjlen() const { return fObjlen; }
    Int_t GetKeylen() const { return fKeylen; }
    Long64_t GetSeekKey() const { return fSeekKey; }
    Long64_t GetSeekPdir() const { return fSeekPdir; }
    UInt_t GetDatime() const { return fDatime; }
    Short_t GetVersion() const { return fVersion; }
    TFile* GetFile() const { return fFile; }

    // Reads the object back from the file: a new object the caller owns, or null with an error
    // message naming the key, its class and the file when the data cannot be decoded.
    virtual TObject* ReadObj();
    void Print(Option_t* option = "") const override;

private:
    friend class TFile;

    Int_t fNbytes = 0;   // length of the record on file: header and data
    Short_t fVersion = 4;
    Int_t fObjlen = 0;   // length of the object's data before compression
    UInt_t fDatime = 0;  // date and time of writing, packed
    Short_t fKeylen = 0; // length of the header
    Short_t fCycle = 1;
    Long64_t fSeekKey = 0;
    Long64_t fSeekPdir = 0;
    std::string fClassName;
    TFile* fFile = nullptr; // not owned

    ClassDefOverride(TKey, 4)
};

#endif // ROOTCOMPAT_TKEY_H
