// The columns of a tree (see TTree.h): TBranch holds a basic variable through one leaf;
// TBranchElement an object of a class with a layout (the top branch, with one sub-branch per data
// member) or one data member of it.  Leaves describe the stored type of each column.
// Branches own their sub-branches and leaves; copies are deleted.
#ifndef ROOTCOMPAT_TBRANCH_H
#define ROOTCOMPAT_TBRANCH_H

#include "TAttFill.h"
#include "TClass.h"
#include "TNamed.h"

#include <memory>
#include <string>
#include <vector>

class TBranch;
class TBuffer;
class TTree;

class TLeaf : public TNamed {
public:
    TLeaf() = default;
    TLeaf(const char* name, const char* type);
    Int_t GetLen() const { return fLen; }
    Int_t GetLenType() const { return fLenType; }
    virtual const char* GetTypeName() const { return ""; }
    TBranch* GetBranch() const { return fBranch; }
    void SetBranch(TBranch* b) { fBranch = b; }
    void SetLenType(Int_t n) { fLenType = n; }

protected:
    template <class> friend struct TStreamerOf;
    Int_t fLen = 1;            // number of fixed-length elements
    Int_t fLenType = 0;        // bytes of one element
    Int_t fOffset = 0;
    Bool_t fIsRange = kFALSE;
    Bool_t fIsUnsigned = kFALSE;
    TLeaf* fLeafCount = nullptr; // not owned
    TBranch* fBranch = nullptr;  // not stored, not owned

    ClassDefOverride(TLeaf, 2)
};

// Leaves of basic variables: the type letter of the leaf list decides the class.
class TLeafD : public TLeaf {
public:
    TLeafD() { fLenType = 8; }
    TLeafD(const char* name, const char* type) : TLeaf(name, type) { fLenType = 8; }
    const char* GetTypeName() const override { return "Double_t"; }
    Double_t fMinimum = 0;
    Double_t fMaximum = 0;
    ClassDefOverride(TLeafD, 1)
};
class TLeafF : public TLeaf {
public:
    TLeafF() { fLenType = 4; }
    TLeafF(const char* name, const char* type) : TLeaf(name, type) { fLenType = 4; }
    const char* GetTypeName() const override { return "Float_t"; }
    Float_t fMinimum = 0;
    Float_t fMaximum = 0;
    ClassDefOverride(TLeafF, 1)
};
class TLeafI : public TLeaf {
public:
    TLeafI() { fLenType = 4; }
    TLeafI(const char* name, const char* type) : TLeaf(name, type) { fLenType = 4; }
    const char* GetTypeName() const override { return fIsUnsigned ? "UInt_t" : "Int_t"; }
    void SetUnsigned() { fIsUnsigned = kTRUE; }
    Int_t fMinimum = 0;
    Int_t fMaximum = 0;
    ClassDefOverride(TLeafI, 1)
};
class TLeafL : public TLeaf {
public:
    TLeafL() { fLenType = 8; }
    TLeafL(const char* name, const char* type) : TLeaf(name, type) { fLenType = 8; }
    const char* GetTypeName() const override { return "Long64_t"; }
    Long64_t fMinimum = 0;
    Long64_t fMaximum = 0;
    ClassDefOverride(TLeafL, 1)
};
class TLeafO : public TLeaf {
public:
    TLeafO() { fLenType = 1; }
    TLeafO(const char* name, const char* type) : TLeaf(name, type) { fLenType = 1; }
    const char* GetTypeName() const override { return "Bool_t"; }
    Bool_t fMinimum = kFALSE;
    Bool_t fMaximum = kFALSE;
    ClassDefOverride(TLeafO, 1)
};
// The leaf of an object branch or of one of its members.
class TLeafElement : public TLeaf {
public:
    TLeafElement() = default;
    TLeafElement(const char* name, Int_t id, Int_t type) : TLeaf(name, ""), fID(id), fType(type) {}
    Int_t fID = -1;
    Int_t fType = 0;
    ClassDefOverride(TLeafElement, 1)
};

class TBranch : public TNamed, public TAttFill {
public:
    TBranch();
    TBranch(const TBranch&) = delete;
    TBranch& operator=(const TBranch&) = delete;
    ~TBranch() override;

    TTree* GetTree() const { return fTree; }
    Long64_t GetEntries() const { return fEntries; }
    Int_t GetBasketSize() const { return fBasketSize; }
    Int_t GetSplitLevel() const { return fSplitLevel; }
    Int_t GetWriteBasket() const { return fWriteBasket; }
    Long64_t GetTotBytes() const { return fTotBytes; }
    Long64_t GetZipBytes() const { return fZipBytes; }
    const std::vector<TBranch*>& GetSubBranches() const { return fBranches; }
    const std::vector<TLeaf*>& GetLeaves() const { return fLeaves; }
    Int_t GetNleaves() const { return static_cast<Int_t>(fLeaves.size()); }
    virtual void SetAddress(void* add);
    void* GetAddress() const { return fAddress; }
    void Print(Option_t* option = "") const override;

    // Adds the current value(s) as one entry; returns the bytes added.
    virtual Int_t FillEntry();
    // Reads entry into the address; returns the bytes read.  Throws a message naming the
    // branch, the tree and the file when the data cannot be read.
    virtual Int_t ReadEntry(Long64_t entry);
    // Writes the open basket (and those of the sub-branches) into the tree's file.
    virtual void FlushBaskets();

protected:
    template <class> friend struct TStreamerOf;
    friend class TTree;

    void SetTreeRecursive(TTree* tree);
    // The basket buffer an entry is written into (created on demand) and its bookkeeping.
    TBuffer& StartEntry();
    void EndEntry();
    // Positions a read buffer at entry; returns it, or null when entry lies past the data.
    TBuffer* SeekEntry(Long64_t entry);
    void LoadBasket(Int_t k);
    // Takes the last basket on file back into the open basket when it was written before it
    // was full (see StartEntry).
    void ReopenLastBasket();
    // The basket tables hold fMaxBaskets entries and fWriteBasket fits them; throws otherwise.
    void CheckArrays();
    std::string Describe() const;
    Bool_t VariableSize() const { return fEntryOffsetLen > 0; }
    // Bytes of one entry of a fixed-size column.
    virtual Int_t EntrySize() const;

    Int_t fCompress = 1;
    Int_t fBasketSize = 32000;
    Int_t fEntryOffsetLen = 0;
    Int_t fWriteBasket = 0;
    Long64_t fEntryNumber = 0;
    Int_t fOffset = 0;
    Int_t fMaxBaskets = 10;
    Int_t fSplitLevel = 0;
    Long64_t fEntries = 0;
    Long64_t fFirstEntry = 0;
    Long64_t fTotBytes = 0;
    Long64_t fZipBytes = 0;
    std::vector<TBranch*> fBranches; // owned
    std::vector<TLeaf*> fLeaves;     // owned
    std::vector<Int_t> fBasketBytes;
    std::vector<Long64_t> fBasketEntry;
    std::vector<Long64_t> fBasketSeek;
    std::string fFileName;

    TTree* fTree = nullptr; // not stored, not owned
    void* fAddress = nullptr; // not owned
    char fLeafType = 0;
    // The basket being filled.
    std::unique_ptr<TBuffer> fBasket;
    std::vector<Int_t> fBasketOffsets;
    Long64_t fBasketFirst = 0;
    Int_t fBasketEntries = 0;
    Int_t fBasketKeylen = 0;
    // The basket last read.
    Int_t fReadBasket = -1;
    std::vector<char> fReadData;
    std::vector<Int_t> fReadOffsets;
    Int_t fReadKeylen = 0;
    Int_t fReadEntrySize = 0;
    Int_t fReadObjlen = 0;
    std::unique_ptr<TBuffer> fReadBuffer;

    ClassDefOverride(TBranch, 12)
};

class TBranchElement : public TBranch {
public:
    TBranchElement();
    // The top branch of an object of class cl; its sub-branches are made from the layout.
    TBranchElement(TTree* tree, const char* name, TClass* cl, Int_t basketsize, Int_t splitlevel);
    void SetAddress(void* add) override;
    Int_t FillEntry() override;
    Int_t ReadEntry(Long64_t entry) override;
    const char* GetClassName() const { return fClassName.c_str(); }
    Int_t GetID() const { return fID; }

protected:
    template <class> friend struct TStreamerOf;
    friend class TTree;
    Int_t EntrySize() const override;
    // The layout element of a member branch, checked against the class known to this program.
    const TClass::StreamerElement* Element();
    void* CurrentObject(Bool_t create);

    std::string fClassName;
    std::string fParentName;
    std::string fClonesName;
    UInt_t fCheckSum = 0;
    Int_t fClassVersion = 0;
    Int_t fID = -1;          // index of the member in the class layout; -2 for a split object
    Int_t fType = 0;
    Int_t fStreamerType = -1;
    Int_t fMaximum = 0;
    TBranchElement* fBranchCount = nullptr;  // not owned
    TBranchElement* fBranchCount2 = nullptr; // not owned
    const TClass::StreamerElement* fElement = nullptr; // not stored
    void** fObjectAddress = nullptr; // the user's pointer (top branch), not owned
    void* fOwnedObject = nullptr;    // an object created for reading into a null pointer

    ClassDefOverride(TBranchElement, 9)
};

#endif // ROOTCOMPAT_TBRANCH_H
