// On-file layouts of trees, branches and leaves.
#include "TBranch.h"
#include "TList.h"
#include "TStreamerLayout.h"
#include "TTree.h"

namespace {

// Describes member by member how trees, branches and leaves are stored in a file, and registers
// these descriptions during static initialisation. Each TStreamerOf specialisation lists a class's
// stored members through TLayout, with accessors that hand out references to the fields. Members
// that are not plain values get an Element built by the helpers below, which carries its own write
// and read functions: object arrays held as vectors, and members that are written empty but must
// still be read past. DescribeAll runs all the descriptions once.
typedef TClass::StreamerElement Element;

// Writes what stands between the array's version and its objects: the TObject part (version,
// unique ID, status bits), an empty name, the count n and the lower bound 0. The read function in
// ObjArray takes these fields in the same order, so the two must change together.
void WriteObjArrayHeader(TBuffer& b, Int_t n)
{
    b.WriteShort(1);
    b.WriteUInt(0);
    b.WriteUInt(TObject::kNotDeleted | TObject::kIsOnHeap);
    b.WriteTString("");
    b.WriteInt(n);
    b.WriteInt(0);
}

// A TObjArray member of objects of class C, held as a vector; owned: the array owns its objects
// (an object the data name twice stays with its first owner), otherwise it refers to objects
// owned elsewhere in the record.
template <class T, class C, class F> Element ObjArray(const char* name, const char* title, F ref, bool owned)
{
    Element e;
    e.elementClass = "TStreamerObject";
    e.name = name;
    e.title = title;
    e.typeName = "TObjArray";
    e.type = TClass::kObject;
    // A constant and not a sizeof, because the element describes a TObjArray while the member in
    // memory is a std::vector.
    e.size = 64;
    // One accessor serves writing and reading, so it takes a non-const object; the const_cast is
    // only there to call it, and the vector is not changed through v here.
    e.write = [ref](TBuffer& b, const void* p) {
        const std::vector<C*>& v = ref(*const_cast<T*>(static_cast<const T*>(p)));
        // Leaves room for the byte count, which SetByteCount fills in below once the length is
        // known. Version 3 makes the reader expect both the TObject part and the name.
        UInt_t c = b.WriteVersion(3, kTRUE);
        WriteObjArrayHeader(b, static_cast<Int_t>(v.size()));
        for (C* o : v)
            b.WriteObjectAny(o);
        b.SetByteCount(c);
    };
    // Captured by value, as ref and owned are, because the functions stay in the element after
    // this call has returned.
    std::string what = std::string("TObjArray ") + name;
    e.read = [ref, owned, what](TBuffer& b, void* p) {
        std::vector<C*>& v = ref(*static_cast<T*>(p));
        // An owning array may already hold objects when it is read into, and clearing the vector
        // alone would leak them. A referring array just drops its pointers, since their owners
        // delete them.
        if (owned)
            for (C* o : v)
                delete o;
        v.clear();
        UInt_t start, bcnt;
        Version_t ver = b.ReadVersion(&start, &bcnt);
        // The TObject part is stored from version 3 on. It is read into a dummy to move the buffer
        // past it, as a vector has nowhere to keep it.
        if (ver > 2) {
            TObject dummy;
            TObject::Class()->Stream(b, &dummy);
        }
        // The name is stored from version 2 on, and is dropped.
        if (ver > 1)
            b.ReadTString();
        // The count comes from the file, so it goes through CheckCount before the loop relies on
        // it; 4 is the size of the tag that even a null object takes.
        Int_t n = b.CheckCount(b.ReadInt(), 4, what.c_str());
        // The lower bound, which a vector does not need.
        b.ReadInt();
        for (Int_t i = 0; i < n; ++i) {
            TObject* obj = b.ReadObjectAny();
            // Null slots are dropped, so positions can shift: three slots with the middle one null
            // give a vector of two, and the third object moves to index 1.
            if (!obj)
                continue;
            // The data decide which class is created, so the type is checked before the pointer is
            // stored; a leaf found in a list of branches ends here. The lines after rely on Fail
            // not returning, because typed is null.
            C* typed = dynamic_cast<C*>(obj);
            if (!typed)
                b.Fail(what + " holds an object of class " + obj->ClassName());
            // When Claim refuses, the object already has an owner. Adding it here as well would
            // have two arrays delete it.
            if (owned && !b.Claim(typed))
                continue;
            v.push_back(typed);
        }
        // Compares the position reached with the byte count stored at the start, so that a wrong
        // length is noticed here and not in the member that follows.
        b.CheckByteCount(start, bcnt, what.c_str());
    };
    return e;
}

// A pointer member that this program always leaves null (index, friends, references).
Element NullPointer(const char* name, const char* title, const char* typeName)
{
    Element e;
    e.elementClass = "TStreamerObjectPointer";
    e.name = name;
    e.title = title;
    e.typeName = typeName;
    e.type = TClass::kObjectP;
    e.size = 8;
    e.write = [](TBuffer& b, const void*) { b.WriteObjectAny(nullptr); };
    std::string what = name;
    e.read = [what](TBuffer& b, void*) {
        // A file can hold a real object here, and it has to be read in full for the next member to
        // start at the right byte. It is deleted only if Claim grants it, since an owner elsewhere
        // in the record may hold the same object.
        TObject* obj = b.ReadObjectAny();
        if (obj && b.Claim(obj))
            delete obj; // held by nothing in this program
    };
    return e;
}

// A counted array of 64-bit numbers this program never fills (cluster ranges).
template <class T, class C> Element EmptyCounted(const char* name, const char* title, const char* countName, C count)
{
    Element e;
    e.elementClass = "TStreamerBasicPointer";
    e.name = name;
    e.title = title;
    e.typeName = "Long64_t*";
    // The code of a counted array is that of its element type shifted by kOffsetP.
    e.type = TClass::kOffsetP + TClass::kLong64;
    e.size = 8;
    // Names the member holding the array's length, with the class and version that declare it, so
    // that a reader can find the count.
    e.countName = countName;
    e.countClass = T::Class_Name();
    e.countVersion = T::Class_Version();
    // A single zero byte says that no array follows; the reader below stops at the same byte.
    e.write = [](TBuffer& b, const void*) { b.WriteUChar(0); };
    e.read = [count](TBuffer& b, void* p) {
        if (b.ReadUChar() == 0)
            return;
        // The length is not stored with the array but taken from the count member of the object
        // being read. That member must therefore be described, and so read, before this one.
        Int_t n = b.CheckCount(count(*static_cast<T*>(p)), 8, "cluster ranges");
        // The values are read and dropped, 8 bytes each, only to bring the buffer to the next
        // member.
        for (Int_t i = 0; i < n; ++i)
            b.ReadLong64();
    };
    return e;
}

// A TArrayI member with no counterpart in memory. It is written as its length alone, 0; on
// reading, the length tells how many integers to pass over, so a stored 3 skips 12 bytes.
Element ArrayIEmpty(const char* name, const char* title)
{
    Element e;
    e.elementClass = "TStreamerObjectAny";
    e.name = name;
    e.title = title;
    e.typeName = "TArrayI";
    e.type = TClass::kAny;
    e.size = 24;
    e.write = [](TBuffer& b, const void*) { b.WriteInt(0); };
    e.read = [](TBuffer& b, void*) {
        Int_t n = b.CheckCount(b.ReadInt(), 4, "TArrayI");
        for (Int_t i = 0; i < n; ++i)
            b.ReadInt();
    };
    return e;
}

} // namespace

// The specialisation is a friend of TLeaf, which lets the accessors reach its protected fields.
// fBranch is not described, so reading does not restore it and it has to be set again afterwards.
template <> struct TStreamerOf<TLeaf> {
    static void Describe()
    {
        TLayout<TLeaf>(TLeaf::Class())
            .Base<TNamed>("The basis for a named object (name, title)")
            .Basic("fLen", "Number of fixed length elements", [](TLeaf& o) -> Int_t& { return o.fLen; })
            .Basic("fLenType", "Number of bytes for this data type", [](TLeaf& o) -> Int_t& { return o.fLenType; })
            .Basic("fOffset", "Offset in ClonesArray object (if one)", [](TLeaf& o) -> Int_t& { return o.fOffset; })
            .Basic("fIsRange", "(=kTRUE if leaf has a range, kFALSE otherwise)",
                   [](TLeaf& o) -> Bool_t& { return o.fIsRange; })
            .Basic("fIsUnsigned", "(=kTRUE if unsigned, kFALSE otherwise)",
                   [](TLeaf& o) -> Bool_t& { return o.fIsUnsigned; })
            .Pointer<TLeaf>("fLeafCount", "Pointer to Leaf count if variable length (we do not own the counter)",
                            [](TLeaf& o) -> TLeaf*& { return o.fLeafCount; }, kFALSE, kFALSE);
    }
};

namespace {

// Shared by the leaves of basic variables, which differ only in the type of their range. V must be
// the exact type of fMinimum and fMaximum in L, such as Float_t for TLeafF, because the accessors
// return V& and would not compile otherwise.
template <class L, class V> void DescribeBasicLeaf(const char* typeTitle)
{
    (void)typeTitle;
    // The keyword template before Base is required because TLayout<L> depends on L; without it the
    // < would be parsed as a comparison.
    TLayout<L>(L::Class(), RootCompatNew<L>)
        .template Base<TLeaf>("Leaf: description of a Branch data type")
        .Basic("fMinimum", "Minimum value if leaf range is specified", [](L& o) -> V& { return o.fMinimum; })
        .Basic("fMaximum", "Maximum value if leaf range is specified", [](L& o) -> V& { return o.fMaximum; });
}

} // namespace

// The record holds the bookkeeping and the basket tables, not the open basket, the read cache, the
// address or the tree pointer. Entries still in the open basket must be flushed before the branch
// is written, or the record will not lead to them. fMaxBaskets comes before the three tables
// because it is their count, and each must hold that many values.
template <> struct TStreamerOf<TBranch> {
    static void Describe()
    {
        TLayout<TBranch>(TBranch::Class(), RootCompatNew<TBranch>)
            .Base<TNamed>("The basis for a named object (name, title)")
            .BaseOf<TAttFill>(RootIO::AttClass("TAttFill", 2), "Fill area attributes")
            .Basic("fCompress", "Compression level and algorithm", [](TBranch& o) -> Int_t& { return o.fCompress; })
            .Basic("fBasketSize", "Initial Size of  Basket Buffer", [](TBranch& o) -> Int_t& { return o.fBasketSize; })
            .Basic("fEntryOffsetLen", "Initial Length of fEntryOffset table in the basket buffers",
                   [](TBranch& o) -> Int_t& { return o.fEntryOffsetLen; })
            .Basic("fWriteBasket", "Last basket number written", [](TBranch& o) -> Int_t& { return o.fWriteBasket; })
            .Basic("fEntryNumber", "Current entry number (last one filled in this branch)",
                   [](TBranch& o) -> Long64_t& { return o.fEntryNumber; })
            .Basic("fOffset", "Offset of this branch", [](TBranch& o) -> Int_t& { return o.fOffset; })
            .Basic("fMaxBaskets", "Maximum number of Baskets so far", [](TBranch& o) -> Int_t& { return o.fMaxBaskets; })
            .Basic("fSplitLevel", "Branch split level", [](TBranch& o) -> Int_t& { return o.fSplitLevel; })
            .Basic("fEntries", "Number of entries", [](TBranch& o) -> Long64_t& { return o.fEntries; })
            .Basic("fFirstEntry", "Number of the first entry in this branch",
                   [](TBranch& o) -> Long64_t& { return o.fFirstEntry; })
            .Basic("fTotBytes", "Total number of bytes in all leaves before compression",
                   [](TBranch& o) -> Long64_t& { return o.fTotBytes; })
            .Basic("fZipBytes", "Total number of bytes in all leaves after compression",
                   [](TBranch& o) -> Long64_t& { return o.fZipBytes; })
            .Custom(ObjArray<TBranch, TBranch>("fBranches", "-> List of Branches of this branch",
                                               [](TBranch& o) -> std::vector<TBranch*>& { return o.fBranches; }, true))
            .Custom(ObjArray<TBranch, TLeaf>("fLeaves", "-> List of leaves of this branch",
                                             [](TBranch& o) -> std::vector<TLeaf*>& { return o.fLeaves; }, true))
            .Custom(ObjArray<TBranch, TObject>("fBaskets", "-> List of baskets of this branch",
                                               [](TBranch&) -> std::vector<TObject*>& {
                                                   // TBranch has no member for this list, so a
                                                   // per-thread vector stands in. Writing finds it
                                                   // empty and stores a count of 0. Objects read from a
                                                   // file land in it and stay until the next call on
                                                   // the same thread.
                                                   static thread_local std::vector<TObject*> none;
                                                   // The array is described as owning, so what an
                                                   // earlier read left here is deleted before the
                                                   // pointers are cleared.
                                                   for (TObject* o : none)
                                                       delete o;
                                                   none.clear();
                                                   return none;
                                               },
                                               true))
            .Counted<Int_t>("fBasketBytes", "[fMaxBaskets] Length of baskets on file", "fMaxBaskets",
                            [](TBranch& o) -> std::vector<Int_t>& { return o.fBasketBytes; },
                            [](TBranch& o) { return o.fMaxBaskets; })
            .Counted<Long64_t>("fBasketEntry", "[fMaxBaskets] Table of first entry in each basket", "fMaxBaskets",
                               [](TBranch& o) -> std::vector<Long64_t>& { return o.fBasketEntry; },
                               [](TBranch& o) { return o.fMaxBaskets; })
            .Counted<Long64_t>("fBasketSeek", "[fMaxBaskets] Addresses of baskets on file", "fMaxBaskets",
                               [](TBranch& o) -> std::vector<Long64_t>& { return o.fBasketSeek; },
                               [](TBranch& o) { return o.fMaxBaskets; })
            .String("fFileName", "Name of file where buffers are stored (\"\" if in same file as Tree header)",
                    [](TBranch& o) -> std::string& { return o.fFileName; });
    }
};

// Adds the link to the class to the TBranch part: its name, checksum and version, and the member's
// index in fID. fElement and the object pointers hold addresses of the running program, so they
// are not described and must be found again after reading.
template <> struct TStreamerOf<TBranchElement> {
    static void Describe()
    {
        TLayout<TBranchElement>(TBranchElement::Class(), RootCompatNew<TBranchElement>)
            .Base<TBranch>("Branch descriptor")
            .String("fClassName", "Class name of referenced object",
                    [](TBranchElement& o) -> std::string& { return o.fClassName; })
            .String("fParentName", "Name of parent class", [](TBranchElement& o) -> std::string& { return o.fParentName; })
            .String("fClonesName", "Name of class in TClonesArray (if any)",
                    [](TBranchElement& o) -> std::string& { return o.fClonesName; })
            .Basic("fCheckSum", "CheckSum of class", [](TBranchElement& o) -> UInt_t& { return o.fCheckSum; })
            .Basic("fClassVersion", "Version number of class", [](TBranchElement& o) -> Int_t& { return o.fClassVersion; })
            .Basic("fID", "element serial number in fInfo", [](TBranchElement& o) -> Int_t& { return o.fID; })
            .Basic("fType", "branch type", [](TBranchElement& o) -> Int_t& { return o.fType; })
            .Basic("fStreamerType", "branch streamer type", [](TBranchElement& o) -> Int_t& { return o.fStreamerType; })
            .Basic("fMaximum", "Maximum entries for a TClonesArray or variable array",
                   [](TBranchElement& o) -> Int_t& { return o.fMaximum; })
            .Pointer<TBranchElement>("fBranchCount", "pointer to primary branchcount branch",
                                     [](TBranchElement& o) -> TBranchElement*& { return o.fBranchCount; }, kFALSE, kFALSE)
            .Pointer<TBranchElement>("fBranchCount2", "pointer to secondary branchcount branch",
                                     [](TBranchElement& o) -> TBranchElement*& { return o.fBranchCount2; }, kFALSE,
                                     kFALSE);
    }
};

// Stores the member's index and type after the common TLeaf part; until they are read, a new leaf
// has -1 and 0.
template <> struct TStreamerOf<TLeafElement> {
    static void Describe()
    {
        TLayout<TLeafElement>(TLeafElement::Class(), RootCompatNew<TLeafElement>)
            .Base<TLeaf>("Leaf: description of a Branch data type")
            .Basic("fID", "element serial number in fInfo", [](TLeafElement& o) -> Int_t& { return o.fID; })
            .Basic("fType", "leaf type", [](TLeafElement& o) -> Int_t& { return o.fType; });
    }
};

template <> struct TStreamerOf<TTree> {
    // Goes through two levels, the top branches and their direct sub-branches: an object branch
    // with one leaf and three members of one leaf each gives 4 entries. Leaves any deeper would
    // not be listed. The vector is shared by all calls on a thread, so the result holds only until
    // the next call.
    static std::vector<TLeaf*>& AllLeaves(TTree& t)
    {
        // The tree's list of leaves refers to the leaves its branches own.
        static thread_local std::vector<TLeaf*> leaves;
        // Pointers from an earlier call may belong to a tree deleted since.
        leaves.clear();
        for (TBranch* b : t.fBranches) {
            for (TLeaf* l : b->fLeaves)
                leaves.push_back(l);
            for (TBranch* s : b->fBranches)
                for (TLeaf* l : s->fLeaves)
                    leaves.push_back(l);
        }
        return leaves;
    }
    // Order matters in two places. fNClusterRange precedes the cluster arrays, whose readers use
    // it as their length. fBranches precedes fLeaves, so the leaves are stored with the branches
    // that own them and the second list only refers back to them. On reading, that second list
    // goes into the temporary vector of AllLeaves and is not kept; the branches hold the leaves.
    static void Describe()
    {
        TLayout<TTree>(TTree::Class(), RootCompatNew<TTree>)
            .Base<TNamed>("The basis for a named object (name, title)")
            .BaseOf<TAttLine>(RootIO::AttClass("TAttLine", 2), "Line attributes")
            .BaseOf<TAttFill>(RootIO::AttClass("TAttFill", 2), "Fill area attributes")
            .BaseOf<TAttMarker>(RootIO::AttClass("TAttMarker", 2), "Marker attributes")
            .Basic("fEntries", "Number of entries", [](TTree& o) -> Long64_t& { return o.fEntries; })
            .Basic("fTotBytes", "Total number of bytes in all branches before compression",
                   [](TTree& o) -> Long64_t& { return o.fTotBytes; })
            .Basic("fZipBytes", "Total number of bytes in all branches after compression",
                   [](TTree& o) -> Long64_t& { return o.fZipBytes; })
            .Basic("fSavedBytes", "Number of autosaved bytes", [](TTree& o) -> Long64_t& { return o.fSavedBytes; })
            .Basic("fFlushedBytes", "Number of autoflushed bytes", [](TTree& o) -> Long64_t& { return o.fFlushedBytes; })
            .Basic("fWeight", "Tree weight (see TTree::SetWeight)", [](TTree& o) -> Double_t& { return o.fWeight; })
            .Basic("fTimerInterval", "Timer interval in milliseconds", [](TTree& o) -> Int_t& { return o.fTimerInterval; })
            .Basic("fScanField", "Number of runs before prompting in Scan", [](TTree& o) -> Int_t& { return o.fScanField; })
            .Basic("fUpdate", "Update frequency for EntryLoop", [](TTree& o) -> Int_t& { return o.fUpdate; })
            .Basic("fDefaultEntryOffsetLen", "Initial Length of fEntryOffset table in the basket buffers",
                   [](TTree& o) -> Int_t& { return o.fDefaultEntryOffsetLen; })
            .Basic("fNClusterRange", "Number of Cluster range in addition to the one defined by 'AutoFlush'",
                   [](TTree& o) -> Int_t& { return o.fNClusterRange; })
            .Basic("fMaxEntries", "Maximum number of entries in case of circular buffers",
                   [](TTree& o) -> Long64_t& { return o.fMaxEntries; })
            .Basic("fMaxEntryLoop", "Maximum number of entries to process",
                   [](TTree& o) -> Long64_t& { return o.fMaxEntryLoop; })
            .Basic("fMaxVirtualSize", "Maximum total size of buffers kept in memory",
                   [](TTree& o) -> Long64_t& { return o.fMaxVirtualSize; })
            .Basic("fAutoSave", "Autosave tree when fAutoSave bytes produced",
                   [](TTree& o) -> Long64_t& { return o.fAutoSave; })
            .Basic("fAutoFlush", "Autoflush tree when fAutoFlush entries written",
                   [](TTree& o) -> Long64_t& { return o.fAutoFlush; })
            .Basic("fEstimate", "Number of entries to estimate histogram limits",
                   [](TTree& o) -> Long64_t& { return o.fEstimate; })
            .Custom(EmptyCounted<TTree>("fClusterRangeEnd", "[fNClusterRange] Last entry of a cluster range.",
                                        "fNClusterRange", [](TTree& o) { return o.fNClusterRange; }))
            .Custom(EmptyCounted<TTree>("fClusterSize", "[fNClusterRange] Number of entries in each cluster for a given range.",
                                        "fNClusterRange", [](TTree& o) { return o.fNClusterRange; }))
            .Custom(ObjArray<TTree, TBranch>("fBranches", "List of Branches",
                                             [](TTree& o) -> std::vector<TBranch*>& { return o.fBranches; }, true))
            .Custom(ObjArray<TTree, TLeaf>("fLeaves", "Direct pointers to individual branch leaves",
                                           [](TTree& o) -> std::vector<TLeaf*>& { return AllLeaves(o); }, false))
            .Custom(NullPointer("fAliases", "List of aliases for expressions based on the tree branches.", "TList*"))
            .ArrayD("fIndexValues", "Sorted index values", [](TTree&) -> std::vector<Double_t>& {
                // TTree keeps no index values, so the accessor offers an empty per-thread vector:
                // writing stores no values, and any that are read are dropped at the next call.
                static thread_local std::vector<Double_t> none;
                none.clear();
                return none;
            })
            .Custom(ArrayIEmpty("fIndex", "Index of sorted values"))
            .Custom(NullPointer("fTreeIndex", "Pointer to the tree Index (if any)", "TVirtualIndex*"))
            .Custom(NullPointer("fFriends", "pointer to list of friend elements", "TList*"))
            .Custom(NullPointer("fUserInfo", "pointer to a list of user objects associated to this Tree", "TList*"))
            .Custom(NullPointer("fBranchRef", "Branch supporting the TRefTable (if any)", "TBranchRef*"));
    }
};

namespace {

// Base classes come before the classes derived from them: TLeaf before the other leaves, TBranch
// before TBranchElement. TTree, whose members refer to branches and leaves, comes last. A new leaf
// or branch class needs its own line here to be registered. The result only serves to initialise
// the constant below.
int DescribeAll()
{
    TStreamerOf<TLeaf>::Describe();
    DescribeBasicLeaf<TLeafD, Double_t>("Double_t");
    DescribeBasicLeaf<TLeafF, Float_t>("Float_t");
    DescribeBasicLeaf<TLeafI, Int_t>("Int_t");
    DescribeBasicLeaf<TLeafL, Long64_t>("Long64_t");
    DescribeBasicLeaf<TLeafO, Bool_t>("Bool_t");
    TStreamerOf<TLeafElement>::Describe();
    TStreamerOf<TBranch>::Describe();
    TStreamerOf<TBranchElement>::Describe();
    TStreamerOf<TTree>::Describe();
    return 0;
}

// Initialising this constant is what runs the registration; its value is not read, hence
// maybe_unused. The order of initialisation between source files is not fixed, so the Class()
// functions and TLayout must not rely on another file's statics being ready. In a static library,
// the linker has to pull in this object file for the registration to happen.
[[maybe_unused]] const int registered = DescribeAll();

} // namespace
