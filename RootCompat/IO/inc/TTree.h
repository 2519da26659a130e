// Trees: tables of entries, one per Fill(), stored column by column in ROOT's format.  A branch
// holds one column: a basic variable given by a leaf list ("x/D", "n/I"), or an object of a class
// with a layout (ClassDef and a TLayout description), split into one sub-branch per data member.
// Each branch collects its values in baskets, written to the tree's file as records of their own
// when full and when the tree is written; the tree's own record then lists where they are.
//
// A tree belongs to the directory current at its construction (a file: Close() deletes it) and is
// written there by Write().  A tree read back from a file reads its baskets from that file, and
// new entries can be added to it (UPDATE) and written again.
#ifndef ROOTCOMPAT_TTREE_H
#define ROOTCOMPAT_TTREE_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TBranch.h"
#include "TNamed.h"

#include <vector>

class TDirectory;
class TFile;

class TTree : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
public:
    TTree();
    TTree(const char* name, const char* title, Int_t splitlevel = 99);
    TTree(const TTree&) = delete;
    TTree& operator=(const TTree&) = delete;
    // Deletes the branches and leaves the directory.
    ~TTree() override;

    // An object branch for objects of class classname (a class with a layout); addobj is the
    // address of the user's pointer to the object, read at each Fill().  Each data member becomes
    // a sub-branch of the same name.  Null, with an error, for an unknown class or a taken name.
    TBranch* Branch(const char* name, const char* classname, void* addobj, Int_t bufsize = 32000,
                    Int_t splitlevel = 99);
    // A branch of one basic variable at address, described by a leaf list "name/T" with T one of
    // D (double), F (float), I (int), i (unsigned int), L (long long), O (bool).
    TBranch* Branch(const char* name, void* address, const char* leaflist, Int_t bufsize = 32000);

    // Adds one entry from the current values at the branches' addresses; returns the bytes added.
    virtual Int_t Fill();
    virtual Long64_t GetEntries() const { return fEntries; }
    // Reads entry into the branches' addresses (an object branch whose pointer is null creates
    // the object); returns the bytes read, 0 for an entry outside the tree, -1 on a read error
    // (reported with the tree, branch and file).
    virtual Int_t GetEntry(Long64_t entry = 0, Int_t getall = 0);
    // Sets the address a branch fills from and reads into; for an object branch, the address of
    // the user's pointer.  Returns 0, or a negative code with an error for an unknown branch.
    virtual Int_t SetBranchAddress(const char* bname, void* add);
    TBranch* GetBranch(const char* name) const;
    Int_t GetNbranches() const { return static_cast<Int_t>(fBranches.size()); }
    const std::vector<TBranch*>& GetListOfBranchesVector() const { return fBranches; }
    Long64_t GetTotBytes() const { return fTotBytes; }
    Long64_t GetZipBytes() const { return fZipBytes; }

    // Writes the branches' open baskets, then the tree itself into its directory.
    Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) override;
    Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const override;
    Int_t FlushBaskets();
    virtual void SetDirectory(TDirectory* dir);
    TDirectory* GetDirectory() const { return fDirectory; }
    TFile* GetCurrentFile() const;

    // A summary of the tree and its branches on standard output.
    void Print(Option_t* option = "") const override;
    // Drawing expressions of branches is not supported: reports an error and returns -1.
    virtual Long64_t Draw(const char* varexp, const char* selection, Option_t* option = "",
                          Long64_t nentries = 1000000000, Long64_t firstentry = 0);
    using TObject::Draw;

private:
    friend class TBranch;
    friend class TBranchElement;
    void AttachBranches();

    Long64_t fEntries = 0;
    Long64_t fTotBytes = 0;
    Long64_t fZipBytes = 0;
    Long64_t fSavedBytes = 0;
    Long64_t fFlushedBytes = 0;
    Double_t fWeight = 1;
    Int_t fTimerInterval = 0;
    Int_t fScanField = 25;
    Int_t fUpdate = 0;
    Int_t fDefaultEntryOffsetLen = 1000;
    Int_t fNClusterRange = 0;
    Long64_t fMaxEntries = 1000000000000LL;
    Long64_t fMaxEntryLoop = 1000000000000LL;
    Long64_t fMaxVirtualSize = 0;
    Long64_t fAutoSave = -300000000;
    Long64_t fAutoFlush = -30000000;
    Long64_t fEstimate = 1000000;
    Int_t fSplitLevel = 99;          // not stored: the default split of new object branches
    std::vector<TBranch*> fBranches; // owned, the top-level branches
    TDirectory* fDirectory = nullptr; // not owned
    // Not stored: the baskets the branches took back (position and length on file), whose space
    // goes back to the file once the tree is written over its only key.
    std::vector<std::pair<Long64_t, Int_t>> fReleased;

    ClassDefOverride(TTree, 19)
};

#endif // ROOTCOMPAT_TTREE_H
