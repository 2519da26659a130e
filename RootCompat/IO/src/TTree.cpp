// Trees, branches, leaves and baskets.
#include "TTree.h"
#include "RootFileFormat.h"
#include "TBuffer.h"
#include "TError.h"
#include "TFile.h"
#include "TKey.h"
#include "TList.h"
#include "TROOT.h"
#include "TStreamerLayout.h"

#include <cstdio>
#include <cstring>
#include <limits>

// Keeps a tree's entries as columns: a branch that holds data collects its values in an open
// basket in memory, which later goes to the tree's file as a record of its own, while the branch's
// tables note that record's size, position and first entry. TTree::Fill and TTree::GetEntry drive
// the top-level branches; a plain branch moves one number, an object branch one member per
// sub-branch. StartEntry and EndEntry bracket an entry being written, and SeekEntry places a
// buffer at an entry to be read. Exceptions from the branches become a message and -1 in Fill and
// GetEntry. Write flushes the baskets before storing the tree, whose record carries the basket
// tables.
RootCompatClassImp(TLeaf, "TNamed")
RootCompatClassImp(TLeafD, "TLeaf")
RootCompatClassImp(TLeafF, "TLeaf")
RootCompatClassImp(TLeafI, "TLeaf")
RootCompatClassImp(TLeafL, "TLeaf")
RootCompatClassImp(TLeafO, "TLeaf")
RootCompatClassImp(TLeafElement, "TLeaf")
RootCompatClassImp(TBranch, "TNamed", "TAttFill")
RootCompatClassImp(TBranchElement, "TBranch")
RootCompatClassImp(TTree, "TNamed", "TAttLine", "TAttFill", "TAttMarker")

namespace {

// Branch types of object branches, as the files mark them.
const Int_t kLeafNode = 0;

// Gives the bytes one member of this type takes in a basket, or 0 for anything without a fixed
// size, such as a container. The 0 matters: the TBranchElement constructor then gives the
// sub-branch an entry-offset table, because entry positions can no longer be computed by
// multiplication.
Int_t BasicSize(Int_t type)
{
    switch (type) {
    case TClass::kChar:
    case TClass::kUChar:
    case TClass::kBool:
        return 1;
    case TClass::kShort:
    case TClass::kUShort:
        return 2;
    case TClass::kInt:
    case TClass::kUInt:
    case TClass::kFloat:
    case TClass::kCounter:
        return 4;
    case TClass::kDouble:
    case TClass::kLong64:
    case TClass::kULong64:
    // The stored form of a long is 8 bytes whatever the platform's own long measures.
    case TClass::kLong:
    case TClass::kULong:
        return 8;
    default:
        return 0;
    }
}

} // namespace

// --- leaves -----------------------------------------------------------------------------------

TLeaf::TLeaf(const char* name, const char* type) : TNamed(name, type) {}

// --- TBranch ----------------------------------------------------------------------------------

TBranch::TBranch()
{
    // The three tables run in parallel, one slot per basket, and are sized at once so that slot
    // fWriteBasket exists before anything is written.
    fBasketBytes.assign(static_cast<size_t>(fMaxBaskets), 0);
    fBasketEntry.assign(static_cast<size_t>(fMaxBaskets), 0);
    fBasketSeek.assign(static_cast<size_t>(fMaxBaskets), 0);
}

// A branch owns its sub-branches and leaves. An object made for a null user pointer is not
// released here but in TTree's destructor, which still knows the class.
TBranch::~TBranch()
{
    for (TBranch* b : fBranches)
        delete b;
    for (TLeaf* l : fLeaves)
        delete l;
}

// Builds the place named in error texts, for example "branch 'x' of tree 't' in file 'f.root'".
// Parts that are not known yet are left out, so it also works on a branch without a tree or file.
std::string TBranch::Describe() const
{
    std::string s = "branch '" + fName + "'";
    if (fTree) {
        s += " of tree '" + std::string(fTree->GetName()) + "'";
        if (TFile* f = fTree->GetCurrentFile())
            s += " in file '" + std::string(f->GetName()) + "'";
    }
    return s;
}

// Restores the links from branches to their tree and from leaves to their branch, all the way
// down. It can be repeated without harm, and AttachBranches relies on that.
void TBranch::SetTreeRecursive(TTree* tree)
{
    fTree = tree;
    // A plain branch whose type letter is not set yet gets it from the class of its single leaf,
    // since FillEntry and ReadEntry choose the number format by that letter alone. Object branches
    // are left out because they go through their streamer elements instead.
    if (!fLeafType && fLeaves.size() == 1 && !dynamic_cast<TBranchElement*>(this)) {
        const TLeaf* l = fLeaves.front();
        if (dynamic_cast<const TLeafD*>(l))
            fLeafType = 'D';
        else if (dynamic_cast<const TLeafF*>(l))
            fLeafType = 'F';
        else if (auto* li = dynamic_cast<const TLeafI*>(l))
            fLeafType = li->GetTypeName()[0] == 'U' ? 'i' : 'I';
        else if (dynamic_cast<const TLeafL*>(l))
            fLeafType = 'L';
        else if (dynamic_cast<const TLeafO*>(l))
            fLeafType = 'O';
    }
    for (TLeaf* l : fLeaves)
        l->SetBranch(this);
    for (TBranch* b : fBranches)
        b->SetTreeRecursive(tree);
}

void TBranch::SetAddress(void* add)
{
    fAddress = add;
}

// Size of one entry in a branch of fixed-size entries, taken from the first leaf. SeekEntry
// multiplies it by the entry's index to find a position in the open basket.
Int_t TBranch::EntrySize() const
{
    return fLeaves.empty() ? 0 : fLeaves.front()->GetLenType();
}

// Returns the buffer for the next entry's bytes, opening a basket if none is open. The caller
// writes the entry and then calls EndEntry, which does the counting; fEntries has not moved yet,
// so it is the number of the entry about to be written.
TBuffer& TBranch::StartEntry()
{
    if (!fBasket) {
        std::string title = fTree ? fTree->GetName() : "";
        // The 19 bytes are the basket's own fields that FlushBaskets writes after the key header:
        // a 2-byte version, four 4-byte integers and a 1-byte flag, 2 + 16 + 1. Changing those
        // fields means changing this number, or every stored offset is wrong.
        fBasketKeylen = RootIO::KeyHeaderLength("TBasket", fName, title) + 19;
        fBasket.reset(new TBuffer(TBuffer::kWrite, fBasketKeylen));
        fBasket->SetContext(Describe());
        fBasketOffsets.clear();
        fBasketFirst = fEntries;
        fBasketEntries = 0;
        // This comes after the resets above because it may replace them with the contents of the
        // last stored basket, and before the offset is noted below because the taken-back bytes
        // shift where the new entry starts.
        ReopenLastBasket();
    }
    // Offsets count from the start of the record, key header included. With a header of 70 bytes,
    // the first entry starts at 70 and, if it takes 12 bytes, the second at 82.
    if (VariableSize())
        fBasketOffsets.push_back(static_cast<Int_t>(fBasket->Length()) + fBasketKeylen);
    return *fBasket;
}

// Counts the entry just written and flushes a basket that has reached its size. The test follows
// the entry, so a basket can exceed fBasketSize by part of its last entry; entries are not split
// between baskets. Without a writable file the basket simply goes on growing in memory.
void TBranch::EndEntry()
{
    ++fBasketEntries;
    // This must precede the flush, which records fEntries as the end of the basket's range;
    // otherwise the last entry would belong to no basket.
    ++fEntries;
    ++fEntryNumber;
    if (static_cast<Int_t>(fBasket->Length()) >= fBasketSize) {
        TFile* file = fTree ? fTree->GetCurrentFile() : nullptr;
        if (file && file->IsWritable())
            FlushBaskets();
    }
}

// Copies one number from the user's variable into the basket and returns the bytes added. The
// address is cast by the type letter without a check, so the variable must really have that type.
Int_t TBranch::FillEntry()
{
    if (!fAddress) {
        Error("Fill", "%s has no address to fill from", Describe().c_str());
        return 0;
    }
    TBuffer& b = StartEntry();
    size_t before = b.Length();
    switch (fLeafType) {
    case 'D': b.WriteDouble(*static_cast<const Double_t*>(fAddress)); break;
    case 'F': b.WriteFloat(*static_cast<const Float_t*>(fAddress)); break;
    case 'I': b.WriteInt(*static_cast<const Int_t*>(fAddress)); break;
    case 'i': b.WriteUInt(*static_cast<const UInt_t*>(fAddress)); break;
    case 'L': b.WriteLong64(*static_cast<const Long64_t*>(fAddress)); break;
    case 'O': b.WriteBool(*static_cast<const Bool_t*>(fAddress)); break;
    default: break;
    }
    Int_t n = static_cast<Int_t>(b.Length() - before);
    EndEntry();
    return n;
}

// Writes the open basket as one record, after those of the sub-branches, and enters it in the
// tables. With no entries or no writable file it returns early and leaves the data in memory, so a
// later call can still store them.
void TBranch::FlushBaskets()
{
    for (TBranch* sub : fBranches)
        sub->FlushBaskets();
    if (!fBasket || fBasketEntries == 0)
        return;
    TFile* file = fTree ? fTree->GetCurrentFile() : nullptr;
    if (!file || !file->IsWritable())
        return;
    CheckArrays();
    std::vector<char> data = fBasket->TakeBuffer();
    // With the basket gone, the next StartEntry opens a new one and sets its first entry afresh.
    fBasket.reset();
    // Marks where the entry data end, counted from the record's start, and is taken before the
    // offset table is appended. With a header of 70 bytes and 100 bytes of entries it is 170;
    // three offsets then add 4 + 12 bytes behind it, and LoadBasket finds them from this value.
    Int_t last = fBasketKeylen + static_cast<Int_t>(data.size());
    if (VariableSize()) {
        TBuffer tail(TBuffer::kWrite);
        tail.WriteInt(static_cast<Int_t>(fBasketOffsets.size()));
        tail.WriteFastArray(fBasketOffsets.data(), static_cast<Int_t>(fBasketOffsets.size()));
        std::vector<char> t = tail.TakeBuffer();
        data.insert(data.end(), t.begin(), t.end());
    }
    RootIO::KeyHeader kh;
    kh.version = 4;
    kh.datime = RootIO::DatimeNow();
    kh.keylen = static_cast<Short_t>(fBasketKeylen);
    kh.cycle = static_cast<Short_t>(fWriteBasket);
    kh.seekPdir = TFile::kBEGIN;
    kh.className = "TBasket";
    kh.name = fName;
    kh.title = fTree->GetName();
    TBuffer hb(TBuffer::kWrite);
    RootIO::WriteKeyHeader(hb, kh);
    hb.WriteShort(2); // basket version
    hb.WriteInt(std::max(fBasketSize, last));
    // This field has two meanings. For fixed-size entries it is the size of one entry, which
    // LoadBasket reads back as fReadEntrySize; for variable ones it is the room for offsets, at
    // least the number of entries held.
    hb.WriteInt(VariableSize() ? std::max(fEntryOffsetLen, fBasketEntries) : EntrySize());
    hb.WriteInt(fBasketEntries);
    hb.WriteInt(last);
    hb.WriteChar(0); // header only: the data follow the header
    std::vector<char> header = hb.TakeBuffer();
    Int_t nbytes = 0, objlen = 0;
    Long64_t seek = file->AppendRecord(header, data.data(), data.size(), nbytes, objlen);
    // Keeps a spare slot beyond the basket being entered, because the next slot of fBasketEntry
    // takes the end of its range. With room for 10 and fWriteBasket at 9, the tables grow to 20
    // before slots 9 and 10 are written.
    if (fWriteBasket + 1 >= fMaxBaskets) {
        fMaxBaskets = std::max(10, 2 * (fWriteBasket + 1));
        fBasketBytes.resize(static_cast<size_t>(fMaxBaskets), 0);
        fBasketEntry.resize(static_cast<size_t>(fMaxBaskets), 0);
        fBasketSeek.resize(static_cast<size_t>(fMaxBaskets), 0);
    }
    fBasketBytes[static_cast<size_t>(fWriteBasket)] = nbytes;
    fBasketSeek[static_cast<size_t>(fWriteBasket)] = seek;
    fBasketEntry[static_cast<size_t>(fWriteBasket)] = fBasketFirst;
    ++fWriteBasket;
    // The slot after the last basket holds the first entry not yet stored, so basket j always
    // spans from fBasketEntry[j] up to, but not including, fBasketEntry[j + 1]. SeekEntry depends
    // on this closing bound.
    fBasketEntry[static_cast<size_t>(fWriteBasket)] = fEntries;
    // The total counts header plus uncompressed data, the other sum the bytes on file.
    // ReopenLastBasket subtracts exactly these amounts, so the two places must change together.
    fTotBytes += fBasketKeylen + objlen;
    fZipBytes += nbytes;
    fBasketEntries = 0;
    fBasketOffsets.clear();
}

// A tree written into its file after every few entries (as by a writer that opens the file
// anew for each entry) would leave one small basket per branch and write, and the basket tables
// in the tree's record, written every time, grow with their number. So a branch that goes on
// filling takes back its last basket when that one was written before it was full: the new
// entries join it in the open basket, and the next write stores them all as one new basket.
// The old record's space goes back to the file when the tree is next written over its only key
// (see TTree::Write); until then the tree on file still refers to it, complete.
void TBranch::ReopenLastBasket()
{
    TFile* file = fTree ? fTree->GetCurrentFile() : nullptr;
    if (!file || !file->IsWritable() || fWriteBasket < 1 || fLeaves.empty())
        return;
    CheckArrays();
    const Int_t k = fWriteBasket - 1;
    const Long64_t first = fBasketEntry[static_cast<size_t>(k)];
    // As no other basket holds entries at this point, the last one reaches up to fEntries. If it
    // starts at entry 200 and the branch has 250, it holds 50.
    const Long64_t n = fEntries - first;
    if (n <= 0 || n > std::numeric_limits<Int_t>::max() || fBasketBytes[static_cast<size_t>(k)] <= 0)
        return;
    try {
        LoadBasket(k);
    } catch (const std::exception&) {
        return; // a basket that cannot be read stays as it is; new entries start a new one
    }
    size_t length = 0;
    if (VariableSize()) {
        // An offset for each expected entry is required; if the counts differ, the basket stays
        // closed and new entries start another one.
        if (static_cast<Long64_t>(fReadOffsets.size()) != n)
            return;
        length = fReadData.size();
    } else {
        // Fixed-size entries can be joined only if the stored entry size equals the present one,
        // as positions in the open basket are computed with a single size.
        if (fReadEntrySize != EntrySize() || static_cast<Long64_t>(fReadData.size()) < n * fReadEntrySize)
            return;
        length = static_cast<size_t>(n * fReadEntrySize);
    }
    // The stored offsets include the header length, so they can be reused unchanged only when both
    // headers are equally long. A basket already at its full size is left alone too. Up to here
    // nothing of the branch's write state has changed, so each early return is a plain refusal.
    if (fReadKeylen != fBasketKeylen || length >= static_cast<size_t>(fBasketSize))
        return;
    fBasket->WriteFastArray(fReadData.data(), static_cast<Int_t>(length));
    if (VariableSize())
        fBasketOffsets = fReadOffsets;
    fBasketFirst = first;
    fBasketEntries = static_cast<Int_t>(n);
    // From here the bookkeeping of FlushBaskets is undone, so that the next flush can add the
    // enlarged basket as if the old one had not been counted.
    fTotBytes -= fReadKeylen + fReadObjlen;
    fZipBytes -= fBasketBytes[static_cast<size_t>(k)];
    // The old record is only noted here, before its size and position are cleared below.
    // TTree::Write decides later whether its space can be given back.
    fTree->fReleased.emplace_back(fBasketSeek[static_cast<size_t>(k)], fBasketBytes[static_cast<size_t>(k)]);
    fBasketBytes[static_cast<size_t>(k)] = 0;
    fBasketSeek[static_cast<size_t>(k)] = 0;
    // Clears the old closing bound, and so must come before fWriteBasket moves back. Slot k keeps
    // its first entry, which is also the start of the reopened basket.
    fBasketEntry[static_cast<size_t>(fWriteBasket)] = 0;
    fWriteBasket = k;
    // Slot k no longer stands for a stored record, so the copy just loaded from it must not be
    // served by SeekEntry as a cached basket.
    fReadBasket = -1;
    fReadBuffer.reset();
}

// Reads stored basket k into fReadData, with its offsets or entry size, and makes it the cached
// basket for SeekEntry. It throws if the record cannot be reached or its fields contradict each
// other. The caller runs CheckArrays first, as the tables are indexed here without a check.
void TBranch::LoadBasket(Int_t k)
{
    TFile* file = fTree ? fTree->GetCurrentFile() : nullptr;
    if (!file)
        throw TBufferError(Describe() + ": the tree has no file to read basket " + std::to_string(k) + " from");
    Int_t nbytes = fBasketBytes[static_cast<size_t>(k)];
    const char* rec = file->RecordAt(fBasketSeek[static_cast<size_t>(k)], nbytes);
    if (!rec)
        throw TBufferError(Describe() + ": basket " + std::to_string(k) + " lies outside the file");
    std::string what = Describe() + ", basket " + std::to_string(k);
    TBuffer h(rec, static_cast<size_t>(nbytes), 0, what);
    RootIO::KeyHeader kh = RootIO::ReadKeyHeader(h);
    // The fields come in the order FlushBaskets wrote them; the version and the buffer size are
    // skipped, as nothing below uses them.
    h.ReadShort();
    h.ReadInt();
    Int_t nevBufSize = h.ReadInt();
    Int_t nevBuf = h.ReadInt();
    Int_t last = h.ReadInt();
    // The end of the entry data must lie between the end of the header and the end of the
    // uncompressed data, since the steps below subtract and index with it.
    if (kh.className != "TBasket" || nevBuf < 0 || last < kh.keylen || last - kh.keylen > kh.objlen)
        h.Fail("not a basket of this branch");
    file->Uncompress(rec, nbytes, kh.keylen, kh.objlen, fReadData, what);
    fReadKeylen = kh.keylen;
    fReadObjlen = kh.objlen;
    fReadOffsets.clear();
    if (VariableSize()) {
        TBuffer t(fReadData.data(), fReadData.size(), kh.keylen, what);
        // The offset table starts right behind the entry data. The data buffer has no header, so
        // the header length is taken off: 170 with a header of 70 gives position 100.
        t.SetBufferOffset(static_cast<size_t>(last - kh.keylen));
        Int_t n = t.CheckCount(t.ReadInt(), 4, "the entry offsets");
        fReadOffsets.resize(static_cast<size_t>(n));
        t.ReadFastArray(fReadOffsets.data(), n);
        for (Int_t off : fReadOffsets)
            if (off < kh.keylen || off > last)
                t.Fail("an entry offset lies outside the basket");
        // Cuts off the offset table, so that the buffer ends with the entries and ReopenLastBasket
        // can take the size of fReadData as the length of the entry data.
        fReadData.resize(static_cast<size_t>(last - kh.keylen));
    } else {
        fReadEntrySize = nevBufSize;
        // The product is formed in 64 bits, so large stored values cannot overflow and slip past
        // the comparison.
        if (nevBufSize <= 0 || static_cast<Long64_t>(nevBufSize) * nevBuf > last - kh.keylen)
            h.Fail("the entries do not fit the basket");
    }
    fReadBuffer.reset(new TBuffer(fReadData.data(), fReadData.size(), kh.keylen, what));
    fReadBasket = k;
}

// Checks the basket counters before they serve as indexes and gives all three tables the length
// fMaxBaskets. fWriteBasket must stay below that length, not equal it, since the slot after the
// last basket is in use as well.
void TBranch::CheckArrays()
{
    if (fMaxBaskets < 1 || fMaxBaskets > 100000000 || fWriteBasket < 0 || fWriteBasket >= fMaxBaskets)
        throw TBufferError(Describe() + ": the basket table is inconsistent (" + std::to_string(fWriteBasket)
                           + " baskets written, room for " + std::to_string(fMaxBaskets) + ")");
    fBasketBytes.resize(static_cast<size_t>(fMaxBaskets), 0);
    fBasketEntry.resize(static_cast<size_t>(fMaxBaskets), 0);
    fBasketSeek.resize(static_cast<size_t>(fMaxBaskets), 0);
}

// Returns a buffer placed at the start of the entry, or null if the branch has no such entry. It
// throws if the entry should exist but its basket cannot be found or read. The buffer belongs to
// the branch and lasts until a later seek or load replaces it.
TBuffer* TBranch::SeekEntry(Long64_t entry)
{
    if (entry < 0 || entry >= fEntries)
        return nullptr;
    CheckArrays();
    // In the basket still being filled?
    if (fBasket && entry >= fBasketFirst) {
        Long64_t i = entry - fBasketFirst;
        size_t pos;
        if (VariableSize())
            pos = static_cast<size_t>(fBasketOffsets[static_cast<size_t>(i)] - fBasketKeylen);
        else
            pos = static_cast<size_t>(i * EntrySize());
        // The view is made anew for each call because the open basket may have grown, and moved in
        // memory, since the last one.
        fReadBuffer.reset(new TBuffer(fBasket->Buffer(), fBasket->Length(), fBasketKeylen, Describe()));
        fReadBuffer->SetBufferOffset(pos);
        // The read buffer now shows the open basket, so no stored basket counts as cached and the
        // next seek into one loads it again.
        fReadBasket = -1;
        return fReadBuffer.get();
    }
    Int_t k = -1;
    // The ranges are half open. With bounds 0, 100 and 250, entry 99 lies in basket 0 and entry
    // 100 in basket 1.
    for (Int_t j = 0; j < fWriteBasket; ++j)
        if (fBasketEntry[static_cast<size_t>(j)] <= entry && entry < fBasketEntry[static_cast<size_t>(j) + 1])
            k = j;
    if (k < 0)
        throw TBufferError(Describe() + ": no basket holds entry " + std::to_string(entry));
    // Reading entries in sequence loads each basket once, as long as no other basket is visited in
    // between.
    if (k != fReadBasket || !fReadBuffer)
        LoadBasket(k);
    Long64_t i = entry - fBasketEntry[static_cast<size_t>(k)];
    size_t pos;
    if (VariableSize()) {
        if (i >= static_cast<Long64_t>(fReadOffsets.size()))
            throw TBufferError(Describe() + ": entry " + std::to_string(entry) + " has no offset in its basket");
        pos = static_cast<size_t>(fReadOffsets[static_cast<size_t>(i)] - fReadKeylen);
    } else {
        pos = static_cast<size_t>(i * fReadEntrySize);
    }
    fReadBuffer->SetBufferOffset(pos);
    return fReadBuffer.get();
}

// Reads one number into the user's variable, mirroring FillEntry, and returns the bytes consumed.
// An entry out of range or a branch without an address gives 0 and leaves the variable as it was.
Int_t TBranch::ReadEntry(Long64_t entry)
{
    TBuffer* b = SeekEntry(entry);
    if (!b || !fAddress)
        return 0;
    size_t before = b->Length();
    switch (fLeafType) {
    case 'D': *static_cast<Double_t*>(fAddress) = b->ReadDouble(); break;
    case 'F': *static_cast<Float_t*>(fAddress) = b->ReadFloat(); break;
    case 'I': *static_cast<Int_t*>(fAddress) = b->ReadInt(); break;
    case 'i': *static_cast<UInt_t*>(fAddress) = b->ReadUInt(); break;
    case 'L': *static_cast<Long64_t*>(fAddress) = b->ReadLong64(); break;
    case 'O': *static_cast<Bool_t*>(fAddress) = b->ReadBool(); break;
    default: break;
    }
    return static_cast<Int_t>(b->Length() - before);
}

void TBranch::Print(Option_t*) const
{
    std::printf("*Br %-20s : %-40s *\n", fName.c_str(), fTitle.c_str());
    std::printf("*Entries : %8lld : Total Size= %11lld bytes  File Size = %10lld *\n",
                static_cast<long long>(fEntries), static_cast<long long>(fTotBytes),
                static_cast<long long>(fZipBytes));
    for (const TBranch* b : fBranches)
        b->Print();
}

// --- TBranchElement ---------------------------------------------------------------------------

TBranchElement::TBranchElement() = default;

// Builds the branch of an object: a top branch, marked by fID -2, that holds no data itself, and
// one sub-branch per streamer element, whose fID is the element's position in the class. Class
// name, checksum and version are repeated in each sub-branch, and Element uses name and version to
// find the member again.
TBranchElement::TBranchElement(TTree* tree, const char* name, TClass* cl, Int_t basketsize, Int_t splitlevel)
{
    fTree = tree;
    fName = name;
    fTitle = name;
    fClassName = cl->GetName();
    fCheckSum = cl->GetCheckSum();
    fClassVersion = cl->GetClassVersion();
    fBasketSize = basketsize;
    fSplitLevel = splitlevel;
    fID = -2;
    fType = kLeafNode;
    fStreamerType = -1;
    fEntryOffsetLen = 0;
    fLeaves.push_back(new TLeafElement(name, -2, 0));
    const auto& elements = cl->GetStreamerElements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        auto* sub = new TBranchElement;
        sub->fTree = tree;
        sub->fName = e.name;
        sub->fTitle = e.name;
        sub->fClassName = fClassName;
        sub->fCheckSum = fCheckSum;
        sub->fClassVersion = fClassVersion;
        sub->fBasketSize = basketsize;
        sub->fSplitLevel = splitlevel;
        sub->fID = static_cast<Int_t>(i);
        sub->fType = kLeafNode;
        sub->fStreamerType = e.type;
        // This points into the class's own element list, which must therefore stay in place while
        // the branch is in use.
        sub->fElement = &e;
        // Zero for members of fixed size, whose entries are found by multiplication; the others
        // need room for entry offsets. A 4-byte integer gets 0, a container the tree's default, or
        // 1000 without a tree.
        sub->fEntryOffsetLen = BasicSize(e.type) ? 0 : (tree ? tree->fDefaultEntryOffsetLen : 1000);
        auto* leaf = new TLeafElement(e.name.c_str(), static_cast<Int_t>(i), e.type);
        leaf->SetLenType(BasicSize(e.type));
        sub->fLeaves.push_back(leaf);
        fBranches.push_back(sub);
    }
    SetTreeRecursive(tree);
}

Int_t TBranchElement::EntrySize() const
{
    return BasicSize(fStreamerType);
}

// Finds the class member this sub-branch stores and remembers it. A branch not built by the
// constructor above has no element yet, so it is looked up by class, and version, position, name
// and type must all agree; otherwise bytes would be read into the wrong member.
const TClass::StreamerElement* TBranchElement::Element()
{
    if (fElement)
        return fElement;
    TClass* cl = TClass::GetClass(fClassName.c_str());
    if (!cl || !cl->HasStreamerInfo())
        throw TBufferError(Describe() + ": class " + fClassName + " is unknown to this program");
    if (cl->GetClassVersion() != fClassVersion)
        throw TBufferError(Describe() + ": class " + fClassName + " is stored with version "
                           + std::to_string(fClassVersion) + ", this program knows version "
                           + std::to_string(cl->GetClassVersion()));
    const auto& elements = cl->GetStreamerElements();
    if (fID < 0 || fID >= static_cast<Int_t>(elements.size()) || elements[static_cast<size_t>(fID)].name != fName
        || elements[static_cast<size_t>(fID)].type != fStreamerType)
        throw TBufferError(Describe() + ": class " + fClassName + " has no member " + fName + " at position "
                           + std::to_string(fID) + " of the stored type");
    fElement = &elements[static_cast<size_t>(fID)];
    return fElement;
}

// Expects the address of the user's object pointer, not of the object, so the user can switch
// objects between entries and the branch can fill in a null pointer.
void TBranchElement::SetAddress(void* add)
{
    fObjectAddress = static_cast<void**>(add);
    fAddress = add;
}

// Follows the user's pointer at every call. If it is null and create is set, a new object is made
// and stored there; the branch remembers it as its own so that the tree can delete it.
void* TBranchElement::CurrentObject(Bool_t create)
{
    if (!fObjectAddress)
        return nullptr;
    if (!*fObjectAddress && create) {
        TClass* cl = TClass::GetClass(fClassName.c_str());
        void* obj = cl ? cl->NewObject() : nullptr;
        if (!obj)
            throw TBufferError(Describe() + ": objects of class " + fClassName + " cannot be created");
        // If the user set the pointer back to null, the object made earlier is replaced and
        // deleted here, so other pointers kept to it are no longer valid.
        if (fOwnedObject && cl)
            cl->DeleteObject(fOwnedObject);
        fOwnedObject = obj;
        *fObjectAddress = obj;
    }
    return *fObjectAddress;
}

Int_t TBranchElement::FillEntry()
{
    // Sub-branches are filled by their top branch, which knows the object; on its own, a
    // sub-branch does nothing.
    if (fID != -2)
        return 0;
    void* obj = CurrentObject(kTRUE);
    if (!obj) {
        Error("Fill", "%s has no object to fill from", Describe().c_str());
        return 0;
    }
    Int_t n = 0;
    for (TBranch* b : fBranches) {
        auto* sub = static_cast<TBranchElement*>(b);
        // The member is looked up before the entry is opened, so a class mismatch throws without
        // leaving a started entry in this sub-branch.
        const TClass::StreamerElement* e = sub->Element();
        TBuffer& buf = sub->StartEntry();
        size_t before = buf.Length();
        e->write(buf, obj);
        n += static_cast<Int_t>(buf.Length() - before);
        sub->EndEntry();
    }
    // The top branch opens no basket and so does not pass through EndEntry; its counters are
    // advanced here to keep step with its sub-branches, and ReadEntry checks its range against
    // them.
    ++fEntries;
    ++fEntryNumber;
    if (fBasketEntry.size() > static_cast<size_t>(fWriteBasket))
        fBasketEntry[static_cast<size_t>(fWriteBasket)] = 0;
    return n;
}

// Reads one entry member by member into the user's object, creating it if the pointer is null.
// Once the range check has passed, a sub-branch without the entry is an error and not a quiet 0,
// because the object would be only partly filled.
Int_t TBranchElement::ReadEntry(Long64_t entry)
{
    if (fID != -2)
        return 0;
    if (entry < 0 || entry >= fEntries)
        return 0;
    void* obj = CurrentObject(kTRUE);
    if (!obj)
        return 0;
    Int_t n = 0;
    for (TBranch* b : fBranches) {
        auto* sub = static_cast<TBranchElement*>(b);
        const TClass::StreamerElement* e = sub->Element();
        TBuffer* buf = sub->SeekEntry(entry);
        if (!buf)
            throw TBufferError(sub->Describe() + ": entry " + std::to_string(entry) + " is missing");
        size_t before = buf->Length();
        e->read(*buf, obj);
        n += static_cast<Int_t>(buf->Length() - before);
    }
    return n;
}

// --- TTree ------------------------------------------------------------------------------------

TTree::TTree() = default;

// A new tree joins the current directory at once. Where that is a file, its baskets can go there
// as soon as they are full.
TTree::TTree(const char* name, const char* title, Int_t splitlevel) : TNamed(name, title), fSplitLevel(splitlevel)
{
    SetLineColor(602);
    SetFillColor(0);
    SetFillStyle(1001);
    SetMarkerColor(1);
    SetMarkerStyle(1);
    SetMarkerSize(1);
    SetDirectory(gDirectory);
}

TTree::~TTree()
{
    // The directory must forget the tree before it goes, or it would keep a pointer to a deleted
    // object.
    if (fDirectory)
        fDirectory->Remove(this);
    for (TBranch* b : fBranches) {
        auto* be = dynamic_cast<TBranchElement*>(b);
        // A record the tree created for a null pointer goes with the tree (the user's pointer,
        // which may be gone by now, is not touched).
        if (be && be->fOwnedObject)
            if (TClass* cl = TClass::GetClass(be->fClassName.c_str()))
                cl->DeleteObject(be->fOwnedObject);
        delete b;
    }
}

void TTree::SetDirectory(TDirectory* dir)
{
    // Done before the early return, so a call with the unchanged directory still renews the links
    // from branches to tree.
    AttachBranches();
    if (fDirectory == dir)
        return;
    if (fDirectory)
        fDirectory->Remove(this);
    fDirectory = dir;
    // The global root object is kept as the directory but does not get the tree in its list.
    if (fDirectory && fDirectory != static_cast<TDirectory*>(gROOT))
        fDirectory->Append(this);
}

// Gives null if the tree has no directory or its directory is not itself a file. The branches then
// keep their baskets in memory, and Write refuses.
TFile* TTree::GetCurrentFile() const
{
    return dynamic_cast<TFile*>(fDirectory);
}

void TTree::AttachBranches()
{
    for (TBranch* b : fBranches)
        b->SetTreeRecursive(this);
}

TBranch* TTree::Branch(const char* name, const char* classname, void* addobj, Int_t bufsize, Int_t splitlevel)
{
    // The name must be new among top branches and sub-branches alike, as GetBranch searches both
    // and returns the first match.
    if (!name || !*name || GetBranch(name)) {
        Error("Branch", "tree %s: a branch named \"%s\" exists already or the name is empty", GetName(),
              name ? name : "");
        return nullptr;
    }
    TClass* cl = classname ? TClass::GetClass(classname) : nullptr;
    // The class must have a layout and be constructible; the probe object is deleted again.
    void* probe = cl && cl->HasStreamerInfo() ? cl->NewObject() : nullptr;
    if (!probe) {
        Error("Branch", "tree %s: class \"%s\" of branch %s has no layout to store", GetName(),
              classname ? classname : "", name);
        return nullptr;
    }
    cl->DeleteObject(probe);
    // Every member of a record is a basic number or a standard container: any split level
    // stores one sub-branch per member.
    auto* b = new TBranchElement(this, name, cl, bufsize, splitlevel);
    b->SetAddress(addobj);
    if (fEntries > 0) {
        Error("Branch", "tree %s: branch %s added after %lld entries", GetName(), name,
              static_cast<long long>(fEntries));
    }
    fBranches.push_back(b);
    return b;
}

// Makes a branch for one number. The type letter follows the last slash of the leaf list: "x/D"
// gives leaf x of type D, and plain "x" is a Float_t. Lists with a colon, which would mean several
// leaves, are refused.
TBranch* TTree::Branch(const char* name, void* address, const char* leaflist, Int_t bufsize)
{
    std::string list = leaflist ? leaflist : "";
    auto slash = list.rfind('/');
    char type = slash != std::string::npos && slash + 2 == list.size() ? list[slash + 1] : 'F';
    if (slash == std::string::npos)
        type = 'F';
    if (!name || !*name || GetBranch(name) || list.find(':') != std::string::npos
        || std::string("DFIiLO").find(type) == std::string::npos) {
        Error("Branch", "tree %s: branch \"%s\" with leaf list \"%s\" cannot be made (one leaf of type D, F, I, i, L "
              "or O, a new name)", GetName(), name ? name : "", list.c_str());
        return nullptr;
    }
    std::string leafname = slash == std::string::npos ? list : list.substr(0, slash);
    auto* b = new TBranch;
    b->fName = name;
    b->fTitle = list;
    b->fBasketSize = bufsize;
    b->fLeafType = type;
    TLeaf* leaf = nullptr;
    switch (type) {
    case 'D': leaf = new TLeafD(leafname.c_str(), list.c_str()); break;
    case 'F': leaf = new TLeafF(leafname.c_str(), list.c_str()); break;
    case 'I': leaf = new TLeafI(leafname.c_str(), list.c_str()); break;
    // Signed and unsigned integers share one leaf class, so the unsigned mark is what tells them
    // apart when SetTreeRecursive has to work out the letter from the leaf.
    case 'i': {
        auto* li = new TLeafI(leafname.c_str(), list.c_str());
        li->SetUnsigned();
        leaf = li;
        break;
    }
    case 'L': leaf = new TLeafL(leafname.c_str(), list.c_str()); break;
    default: leaf = new TLeafO(leafname.c_str(), list.c_str()); break;
    }
    b->fLeaves.push_back(leaf);
    b->SetAddress(address);
    b->SetTreeRecursive(this);
    fBranches.push_back(b);
    return b;
}

// Looks two levels deep, which covers what the Branch methods build. A top branch is compared
// before its own sub-branches, but a sub-branch of an earlier branch comes before a later top
// branch.
TBranch* TTree::GetBranch(const char* name) const
{
    if (!name)
        return nullptr;
    for (TBranch* b : fBranches) {
        if (b->fName == name)
            return b;
        for (TBranch* s : b->fBranches)
            if (s->fName == name)
                return s;
    }
    return nullptr;
}

// Returns 0 on success and -5 for an unknown name. For an object branch the address must be that
// of a pointer to the object.
Int_t TTree::SetBranchAddress(const char* bname, void* add)
{
    TBranch* b = GetBranch(bname);
    if (!b) {
        Error("SetBranchAddress", "unknown branch -> %s of tree %s", bname ? bname : "", GetName());
        return -5;
    }
    b->SetAddress(add);
    return 0;
}

// Adds one entry from the current values of all branches and returns the bytes stored, before
// compression. If a branch throws, the result is -1 and the tree's entry count stays as it was.
Int_t TTree::Fill()
{
    Int_t n = 0;
    try {
        for (TBranch* b : fBranches)
            n += b->FillEntry();
    } catch (const std::exception& e) {
        Error("Fill", "tree %s: %s", GetName(), e.what());
        return -1;
    }
    ++fEntries;
    // A running sum of the bare values; FlushBaskets replaces it with the branches' own totals,
    // which include the basket headers.
    fTotBytes += n;
    return n;
}

// Returns the bytes read, 0 for an entry out of range and -1 after an error. On an error, the
// variables of branches read before the failing one already hold the new entry.
Int_t TTree::GetEntry(Long64_t entry, Int_t)
{
    if (entry < 0 || entry >= fEntries)
        return 0;
    Int_t n = 0;
    try {
        for (TBranch* b : fBranches)
            n += b->ReadEntry(entry);
    } catch (const std::exception& e) {
        Error("GetEntry", "tree %s, entry %lld: %s", GetName(), static_cast<long long>(entry), e.what());
        return -1;
    }
    return n;
}

Int_t TTree::FlushBaskets()
{
    for (TBranch* b : fBranches)
        b->FlushBaskets();
    // The sums are rebuilt from nothing because a branch's totals can also shrink, when it takes
    // back its last basket.
    fTotBytes = 0;
    fZipBytes = 0;
    for (TBranch* b : fBranches) {
        fTotBytes += b->fTotBytes;
        fZipBytes += b->fZipBytes;
        for (TBranch* s : b->fBranches) {
            fTotBytes += s->fTotBytes;
            fZipBytes += s->fZipBytes;
        }
    }
    return 0;
}

// Stores the tree and returns the size reported for its record, or 0 if it has no writable file.
// The order matters: baskets first, as the tree's record holds their positions; then the classes;
// then the tree; and last the release of old baskets, which the previous record on file may refer
// to until then.
Int_t TTree::Write(const char* name, Int_t option, Int_t bufsize)
{
    TFile* file = GetCurrentFile();
    if (!file || !file->IsWritable()) {
        Error("Write", "tree %s does not belong to a file open for writing", GetName());
        return 0;
    }
    FlushBaskets();
    fSavedBytes = fZipBytes;
    // The file's streamer-info record must describe the classes stored member by member.
    std::vector<const TClass*> classes;
    for (TBranch* b : fBranches)
        if (auto* be = dynamic_cast<TBranchElement*>(b))
            if (const TClass* cl = TClass::GetClass(be->GetClassName()))
                classes.push_back(cl);
    file->NoteClasses(classes);
    std::string opt;
    if (option & kOverwrite)
        opt += "OverWrite";
    if (option & kWriteDelete)
        opt += "WriteDelete";
    const Int_t nbytes = file->WriteTObject(this, name, opt.c_str(), bufsize);
    // Baskets taken back are referred to by no key once the tree just written is the only one
    // of its name; with earlier cycles kept, their space stays theirs.
    if (nbytes > 0) {
        const std::string keyName = name && *name ? name : GetName();
        // Counts the file's keys with the tree's name. After an overwrite just one is left and the
        // old baskets can be freed; with two, the earlier cycle may still point to them.
        int cycles = 0;
        for (const auto& e : *file->GetListOfKeys())
            cycles += keyName == static_cast<const TKey*>(e.obj)->GetName();
        if (cycles == 1)
            for (const auto& r : fReleased)
                file->FreeRecord(r.first, r.second);
        fReleased.clear();
    }
    return nbytes;
}

// The tree changes even through this const form: open baskets are flushed and the byte counts
// updated.
Int_t TTree::Write(const char* name, Int_t option, Int_t bufsize) const
{
    return const_cast<TTree*>(this)->Write(name, option, bufsize);
}

void TTree::Print(Option_t*) const
{
    std::printf("******************************************************************************\n");
    std::printf("*Tree    :%-10s: %-54s *\n", GetName(), GetTitle());
    std::printf("*Entries : %8lld : Total = %15lld bytes  File  Size = %10lld *\n",
                static_cast<long long>(fEntries), static_cast<long long>(fTotBytes),
                static_cast<long long>(fZipBytes));
    std::printf("******************************************************************************\n");
    for (const TBranch* b : fBranches)
        b->Print();
}

// A stub that keeps callers compiling: it reports the expression and returns -1 in place of a
// number of entries.
Long64_t TTree::Draw(const char* varexp, const char*, Option_t*, Long64_t, Long64_t)
{
    Error("Draw", "tree %s: drawing the expression \"%s\" is not supported", GetName(), varexp ? varexp : "");
    return -1;
}
