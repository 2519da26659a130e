// On-file layouts of the base classes: TObject, TNamed, TList and the attribute classes, and the
// container helpers the layouts of every area use.
#include "TAttFill.h"
#include "TError.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TAttPad.h"
#include "TAttText.h"
#include "TColor.h"
#include "TList.h"
#include "TNamed.h"
#include "TStreamerLayout.h"

namespace RootIO {

namespace {

// Tells the I/O layer how the base classes look in a buffer and supplies paired write and read
// helpers for vectors and arrays. The vector helpers frame their data with a version and byte
// count, then an element count and the elements; the TArray helpers write just count and elements.
// TObject and TList have hand-written Stream functions for both directions, while TNamed, TColor
// and the attribute classes are declared field by field through TLayout. The registered constant
// at the end runs all these descriptions during static initialisation. A change to a writer needs
// the same change in its reader, and makes existing files unreadable.
UInt_t WriteCollectionHeader(TBuffer& b)
{
    // The kTRUE asks for a byte count to be reserved. The returned position has to go to
    // SetByteCount once the last element is written, because the length is not known before then.
    return b.WriteVersion(kCollectionVersion, kTRUE);
}

// Fills start and bcnt for the CheckByteCount call that ends each reader. The version itself is
// dropped, so these readers treat all versions alike.
void ReadCollectionHeader(TBuffer& b, UInt_t& start, UInt_t& bcnt)
{
    b.ReadVersion(&start, &bcnt);
}

} // namespace

// After the header come a 4-byte count and the raw values: three doubles take 4 + 24 bytes, and an
// empty vector just a count of 0.
void WriteVectorDouble(TBuffer& b, const std::vector<Double_t>& v)
{
    UInt_t c = WriteCollectionHeader(b);
    // The stored count is a 32-bit signed integer, so a vector may hold at most 2147483647
    // elements.
    b.WriteInt(static_cast<Int_t>(v.size()));
    b.WriteFastArray(v.data(), static_cast<Int_t>(v.size()));
    b.SetByteCount(c);
}

void ReadVectorDouble(TBuffer& b, std::vector<Double_t>& v)
{
    UInt_t start, bcnt;
    ReadCollectionHeader(b, start, bcnt);
    // The count goes through CheckCount, with 8 bytes per element, before it sizes the vector, so
    // the allocation does not rest on the raw number from the file. The text names the type being
    // read.
    Int_t n = b.CheckCount(b.ReadInt(), 8, "vector<double>");
    v.resize(static_cast<size_t>(n));
    b.ReadFastArray(v.data(), n);
    // Compares what was consumed with the stored length, which shows up a reader and writer that
    // disagree on the layout.
    b.CheckByteCount(start, bcnt, "vector<double>");
}

// One header covers the whole structure and each row adds only its own count. For {{1, 2}, {}} the
// bytes after the header are 4 (two rows) + 4 + 16 (first row) + 4 (empty row) = 28.
void WriteVectorVectorDouble(TBuffer& b, const std::vector<std::vector<Double_t>>& v)
{
    UInt_t c = WriteCollectionHeader(b);
    b.WriteInt(static_cast<Int_t>(v.size()));
    for (const auto& row : v) {
        b.WriteInt(static_cast<Int_t>(row.size()));
        b.WriteFastArray(row.data(), static_cast<Int_t>(row.size()));
    }
    b.SetByteCount(c);
}

void ReadVectorVectorDouble(TBuffer& b, std::vector<std::vector<Double_t>>& v)
{
    UInt_t start, bcnt;
    ReadCollectionHeader(b, start, bcnt);
    // The size per element is 4 here, not 8, because an empty row still takes the 4 bytes of its
    // count.
    Int_t n = b.CheckCount(b.ReadInt(), 4, "vector<vector<double> >");
    v.assign(static_cast<size_t>(n), {});
    for (auto& row : v) {
        // Each row's count is checked on its own, now with 8 bytes per value, before that row is
        // resized.
        Int_t m = b.CheckCount(b.ReadInt(), 8, "vector<double> in vector<vector<double> >");
        row.resize(static_cast<size_t>(m));
        b.ReadFastArray(row.data(), m);
    }
    b.CheckByteCount(start, bcnt, "vector<vector<double> >");
}

void WriteVectorString(TBuffer& b, const std::vector<std::string>& v)
{
    UInt_t c = WriteCollectionHeader(b);
    b.WriteInt(static_cast<Int_t>(v.size()));
    for (const auto& s : v)
        b.WriteTString(s);
    b.SetByteCount(c);
}

void ReadVectorString(TBuffer& b, std::vector<std::string>& v)
{
    UInt_t start, bcnt;
    ReadCollectionHeader(b, start, bcnt);
    // One byte is the least a string takes, namely the length byte of an empty one, so a larger
    // size here would refuse valid lists of short strings.
    Int_t n = b.CheckCount(b.ReadInt(), 1, "vector<string>");
    v.assign(static_cast<size_t>(n), {});
    for (auto& s : v)
        s = b.ReadTString();
    b.CheckByteCount(start, bcnt, "vector<string>");
}

// Goes element by element because std::vector<bool> packs its bits and has no data() to hand to
// WriteFastArray.
void WriteVectorBool(TBuffer& b, const std::vector<bool>& v)
{
    UInt_t c = WriteCollectionHeader(b);
    b.WriteInt(static_cast<Int_t>(v.size()));
    for (bool x : v)
        b.WriteBool(x);
    b.SetByteCount(c);
}

void ReadVectorBool(TBuffer& b, std::vector<bool>& v)
{
    UInt_t start, bcnt;
    ReadCollectionHeader(b, start, bcnt);
    Int_t n = b.CheckCount(b.ReadInt(), 1, "vector<bool>");
    v.assign(static_cast<size_t>(n), false);
    // Indexes instead of looping over auto& as ReadVectorString does, since the elements of
    // std::vector<bool> are temporary proxies that such a reference cannot bind to.
    for (Int_t i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = b.ReadBool();
    b.CheckByteCount(start, bcnt, "vector<bool>");
}

void WriteVectorInt(TBuffer& b, const std::vector<Int_t>& v)
{
    UInt_t c = WriteCollectionHeader(b);
    b.WriteInt(static_cast<Int_t>(v.size()));
    b.WriteFastArray(v.data(), static_cast<Int_t>(v.size()));
    b.SetByteCount(c);
}

// Replaces whatever v held: resize sets the length to the stored count and ReadFastArray
// overwrites the elements.
void ReadVectorInt(TBuffer& b, std::vector<Int_t>& v)
{
    UInt_t start, bcnt;
    ReadCollectionHeader(b, start, bcnt);
    Int_t n = b.CheckCount(b.ReadInt(), 4, "vector<int>");
    v.resize(static_cast<size_t>(n));
    b.ReadFastArray(v.data(), n);
    b.CheckByteCount(start, bcnt, "vector<int>");
}

// Writes no version or byte count, unlike the vector helpers, so two doubles take 4 + 16 bytes.
// The enclosing record has to supply any length check.
void WriteArrayD(TBuffer& b, const std::vector<Double_t>& v)
{
    b.WriteInt(static_cast<Int_t>(v.size()));
    b.WriteFastArray(v.data(), static_cast<Int_t>(v.size()));
}

void ReadArrayD(TBuffer& b, std::vector<Double_t>& v)
{
    Int_t n = b.CheckCount(b.ReadInt(), 8, "TArrayD");
    v.resize(static_cast<size_t>(n));
    b.ReadFastArray(v.data(), n);
}

// Values are held as doubles in memory but stored as 4-byte floats, so a round trip loses
// precision: 0.1 comes back as about 0.100000001.
void WriteArrayF(TBuffer& b, const std::vector<Double_t>& v)
{
    b.WriteInt(static_cast<Int_t>(v.size()));
    for (Double_t x : v)
        b.WriteFloat(static_cast<Float_t>(x));
}

void ReadArrayF(TBuffer& b, std::vector<Double_t>& v)
{
    // Checks against 4 bytes, the size of a stored float, although the vector being filled holds
    // 8-byte doubles.
    Int_t n = b.CheckCount(b.ReadInt(), 4, "TArrayF");
    v.resize(static_cast<size_t>(n));
    for (Int_t i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = b.ReadFloat();
}

// Fetches the class record by name, making it if needed, whereas TNamed and TColor below use their
// own Class(). The version given here is the one recorded for the class.
TClass* AttClass(const char* name, Version_t version)
{
    return TClass::GetOrCreate(name, version, "", 0);
}

} // namespace RootIO

template <> struct TStreamerOf<TObject> {
    // Handles both directions, so the two branches must keep the same field order. The cast from
    // void* adjusts nothing, so p must point exactly at the TObject part; callers holding a
    // derived object convert to TObject* first.
    static void Stream(TBuffer& b, void* p)
    {
        TObject& o = *static_cast<TObject*>(p);
        if (b.IsWriting()) {
            // The version is a bare short without a byte count, which is why the reading branch
            // calls ReadVersion without start and count.
            b.WriteShort(TObject::Class_Version());
            b.WriteUInt(o.fUniqueID);
            // Clears kIsReferenced because the reader expects a process id after the bits when it
            // is set, and none is written here. kZombie is a passing state that should not be
            // stored, and the two added bits are set whatever the object's real state.
            UInt_t bits = (o.fBits & ~(TObject::kIsReferenced | TObject::kZombie)) | TObject::kNotDeleted
                | TObject::kIsOnHeap;
            b.WriteUInt(bits);
        } else {
            b.ReadVersion();
            o.fUniqueID = b.ReadUInt();
            UInt_t bits = b.ReadUInt();
            // The extra two bytes have to be consumed even though their value is not used;
            // otherwise everything after this object would be read two bytes off.
            if (bits & TObject::kIsReferenced)
                b.ReadUShort(); // the process id of a referenced object
            // Ownership and clean-up bits describe where an object sits in memory: the reader
            // sets them itself.
            o.fBits = (bits & TObject::kBitMask & ~(TObject::kCanDelete | TObject::kMustCleanup
                                                   | TObject::kIsReferenced))
                | TObject::kNotDeleted;
        }
    }
    static void Describe()
    {
        TClass* cl = TObject::Class();
        // The field list describes the class and its creator function, while the transfer itself
        // is left to Stream, because a plain list of fields cannot express the masked bits or the
        // optional process id.
        TLayout<TObject>(cl, RootCompatNew<TObject>)
            .Basic("fUniqueID", "object unique identifier", [](TObject& o) -> UInt_t& { return o.fUniqueID; })
            .Basic("fBits", "bit field status word", [](TObject& o) -> UInt_t& { return o.fBits; });
        cl->SetStreamerFunc(&Stream);
    }
};

template <> struct TStreamerOf<TNamed> {
    // No Stream function is set, so this list is the layout: the TObject part, then name, then
    // title. The order of the calls is the order of the data.
    static void Describe()
    {
        TLayout<TNamed>(TNamed::Class(), RootCompatNew<TNamed>)
            .Base<TObject>("Basic ROOT object")
            .String("fName", "object identifier", [](TNamed& o) -> std::string& { return o.fName; })
            .String("fTitle", "object title", [](TNamed& o) -> std::string& { return o.fTitle; });
    }
};

template <> struct TStreamerOf<TList> {
    static void Stream(TBuffer& b, void* p)
    {
        TList& list = *static_cast<TList*>(p);
        if (b.IsWriting()) {
            // Passes no extra writer and returns at once: WriteList writes its own version and
            // byte count, and the check at the end of this function needs values that only reading
            // fills in.
            RootIO::WriteList(b, list, nullptr);
            return;
        }
        UInt_t start, bcnt;
        Version_t v = b.ReadVersion(&start, &bcnt);
        // For version 3 and below none of the contents are read, so the list stays as it was
        // passed in and control goes straight to the byte count check.
        if (v > 3) {
            // The cast to TObject* comes before the one to void* because TObject's Stream turns
            // the pointer back without adjusting it.
            TObject::Class()->Stream(b, static_cast<void*>(static_cast<TObject*>(&list)));
            list.SetName(b.ReadTString().c_str());
            Int_t n = b.CheckCount(b.ReadInt(), 4, "TList");
            // A list read from a file owns what it holds; an object the data name twice is
            // held by its first owner only.  Objects of classes this reader does not know are
            // skipped: ROOT's canvases carry their colour tables (TObjArray) among their
            // primitives, which the pads here do not keep.
            list.SetOwner(kTRUE);
            for (Int_t i = 0; i < n; ++i) {
                // Declared inside the loop so that it starts empty for each entry; a name left
                // from an earlier entry would repeat its warning. The option after it is read even
                // when the object is null or skipped, which keeps the next entry aligned.
                std::string skipped;
                TObject* obj = b.ReadObjectAnyOrSkip(skipped);
                std::string opt = b.ReadTString();
                if (!skipped.empty() && skipped != "TObjArray")
                    ::Warning("TList::Streamer", "%s: an object of class %s is skipped", b.GetContext().c_str(),
                              skipped.c_str());
                // Null and already claimed objects are dropped together with their option, so the
                // list can end up shorter than the stored count n.
                if (obj && b.Claim(obj))
                    list.Add(obj, opt.c_str());
            }
        }
        b.CheckByteCount(start, bcnt, "TList");
    }
    // Registers a creator and Stream but no field layout. WriteList accepts a class that has
    // either a layout or a stream function, so a list inside a list can still be stored.
    static void Describe()
    {
        TClass* cl = TList::Class();
        cl->SetNew(RootCompatNew<TList>);
        cl->SetStreamerFunc(&Stream);
    }
};

template <> struct TStreamerOf<TColor> {
    static void Describe()
    {
        // Unlike TObject and TNamed, no creator function is handed to the layout here. Hue, light
        // and saturation are stored as they are, next to red, green and blue, not recomputed from
        // them.
        TLayout<TColor>(TColor::Class())
            .Base<TNamed>("The basis for a named object (name, title)")
            .Basic("fNumber", "Color number identifier", [](TColor& c) -> Int_t& { return c.fNumber; })
            .Basic("fRed", "Fraction of Red", [](TColor& c) -> Float_t& { return c.fRed; })
            .Basic("fGreen", "Fraction of Green", [](TColor& c) -> Float_t& { return c.fGreen; })
            .Basic("fBlue", "Fraction of Blue", [](TColor& c) -> Float_t& { return c.fBlue; })
            .Basic("fHue", "Hue", [](TColor& c) -> Float_t& { return c.fHue; })
            .Basic("fLight", "Light", [](TColor& c) -> Float_t& { return c.fLight; })
            .Basic("fSaturation", "Saturation", [](TColor& c) -> Float_t& { return c.fSaturation; })
            .Basic("fAlpha", "Alpha (transparency)", [](TColor& c) -> Float_t& { return c.fAlpha; });
    }
};

namespace RootIO {

// Writes the version, the TObject part, the name, the count and then pairs of object and option,
// the order TList's Stream reads back. The optional extra callback must write exactly one object,
// since it is counted as one entry and its option is added here.
void WriteList(TBuffer& b, const TList& list, const std::function<void(TBuffer&)>& extra)
{
    UInt_t c = b.WriteVersion(TList::Class_Version(), kTRUE);
    // Stream takes a non-const pointer because it also reads; its writing branch leaves the object
    // unchanged, so dropping const here alters nothing.
    TObject::Class()->Stream(b, const_cast<void*>(static_cast<const void*>(static_cast<const TObject*>(&list))));
    b.WriteTString(list.GetName());
    // An object whose class this layer cannot store is left out, with a warning naming it, so
    // that the rest of the list (a pad's other primitives) is still stored.
    std::vector<TList::Entry> stored;
    // Entries are sorted out before any is written because the count comes first in the data. Null
    // entries are left out without a warning.
    for (const auto& e : list) {
        TClass* cl = e.obj ? e.obj->IsA() : nullptr;
        if (cl && (cl->HasStreamerInfo() || cl->GetStreamerFunc()))
            stored.push_back(e);
        else if (e.obj)
            ::Warning("TList::Streamer", "object \"%s\" of class %s cannot be stored and is left out",
                      e.obj->GetName(), cl ? cl->GetName() : "(unknown)");
    }
    // Has to match the pairs that follow: three storable entries and an extra writer give 4. A
    // wrong count would make the reader take later bytes for entries.
    b.WriteInt(static_cast<Int_t>(stored.size()) + (extra ? 1 : 0));
    auto option = [&b](const std::string& o) {
        // An option is stored as one length byte and its characters, the short string form that
        // ReadTString accepts. The value 255 marks the long form in ROOT, hence the cut: a
        // 300-character option keeps its first 254.
        std::string opt = o.substr(0, 254);
        b.WriteUChar(static_cast<UChar_t>(opt.size()));
        b.WriteFastArray(opt.data(), static_cast<Int_t>(opt.size()));
    };
    for (const auto& e : stored) {
        b.WriteObjectAny(e.obj);
        option(e.option);
    }
    if (extra) {
        extra(b);
        option("");
    }
    b.SetByteCount(c);
}

// Builds a TObjArray record by hand from its parts, without needing an object of that class. It
// writes exactly one object, so it suits the extra callback of WriteList; TList's reader skips
// such an entry without a warning.
void WriteColorArray(TBuffer& b, const std::string& name, const std::vector<const TObject*>& colors)
{
    // Two byte counts are nested: the outer one covers the object with its class name, the inner
    // one the array's contents. They are closed in reverse order at the end.
    UInt_t obj = b.WriteObjectStart("TObjArray");
    UInt_t v = b.WriteVersion(3, kTRUE);
    // This and the next two writes are the TObject part: version, unique id and bits, in the order
    // TObject's Stream reads them. The referenced bit is left clear, so no process id follows.
    b.WriteShort(1);
    b.WriteUInt(0);
    b.WriteUInt(TObject::kNotDeleted | TObject::kIsOnHeap);
    b.WriteTString(name);
    b.WriteInt(static_cast<Int_t>(colors.size()));
    // The lower bound of the array, which ROOT stores after the number of elements.
    b.WriteInt(0);
    for (const TObject* c : colors)
        b.WriteObjectAny(c);
    b.SetByteCount(v);
    b.SetByteCount(obj);
}

} // namespace RootIO

namespace {

// Uses getter and setter pairs instead of references to the fields, so values read from a file
// pass through the same setters as any other change. Where given, the last string is the type name
// recorded for the field, while the template argument fixes its stored size.
void DescribeAttributes()
{
    TLayout<TAttLine>(RootIO::AttClass("TAttLine", 2))
        .Prop<Short_t>("fLineColor", "Line color", [](const TAttLine& a) { return a.GetLineColor(); },
                       [](TAttLine& a, Short_t v) { a.SetLineColor(v); }, "Color_t")
        .Prop<Short_t>("fLineStyle", "Line style", [](const TAttLine& a) { return a.GetLineStyle(); },
                       [](TAttLine& a, Short_t v) { a.SetLineStyle(v); }, "Style_t")
        .Prop<Short_t>("fLineWidth", "Line width", [](const TAttLine& a) { return a.GetLineWidth(); },
                       [](TAttLine& a, Short_t v) { a.SetLineWidth(v); }, "Width_t");
    TLayout<TAttFill>(RootIO::AttClass("TAttFill", 2))
        .Prop<Short_t>("fFillColor", "Fill area color", [](const TAttFill& a) { return a.GetFillColor(); },
                       [](TAttFill& a, Short_t v) { a.SetFillColor(v); }, "Color_t")
        .Prop<Short_t>("fFillStyle", "Fill area style", [](const TAttFill& a) { return a.GetFillStyle(); },
                       [](TAttFill& a, Short_t v) { a.SetFillStyle(v); }, "Style_t");
    TLayout<TAttMarker>(RootIO::AttClass("TAttMarker", 2))
        .Prop<Short_t>("fMarkerColor", "Marker color", [](const TAttMarker& a) { return a.GetMarkerColor(); },
                       [](TAttMarker& a, Short_t v) { a.SetMarkerColor(v); }, "Color_t")
        .Prop<Short_t>("fMarkerStyle", "Marker style", [](const TAttMarker& a) { return a.GetMarkerStyle(); },
                       [](TAttMarker& a, Short_t v) { a.SetMarkerStyle(v); }, "Style_t")
        .Prop<Float_t>("fMarkerSize", "Marker size", [](const TAttMarker& a) { return a.GetMarkerSize(); },
                       [](TAttMarker& a, Float_t v) { a.SetMarkerSize(v); }, "Size_t");
    // Angle and size come first as floats, then three shorts: 4 + 4 + 2 + 2 + 2 = 14 bytes of
    // data.
    TLayout<TAttText>(RootIO::AttClass("TAttText", 2))
        .Prop<Float_t>("fTextAngle", "Text angle", [](const TAttText& a) { return a.GetTextAngle(); },
                       [](TAttText& a, Float_t v) { a.SetTextAngle(v); })
        .Prop<Float_t>("fTextSize", "Text size", [](const TAttText& a) { return a.GetTextSize(); },
                       [](TAttText& a, Float_t v) { a.SetTextSize(v); })
        .Prop<Short_t>("fTextAlign", "Text alignment", [](const TAttText& a) { return a.GetTextAlign(); },
                       [](TAttText& a, Short_t v) { a.SetTextAlign(v); })
        .Prop<Short_t>("fTextColor", "Text color", [](const TAttText& a) { return a.GetTextColor(); },
                       [](TAttText& a, Short_t v) { a.SetTextColor(v); }, "Color_t")
        .Prop<Short_t>("fTextFont", "Text font", [](const TAttText& a) { return a.GetTextFont(); },
                       [](TAttText& a, Short_t v) { a.SetTextFont(v); }, "Font_t");
    // Ten floats, six shorts and one 4-byte integer make 40 + 12 + 4 = 56 bytes. The border mode
    // is the integer, so it must not be changed to Short_t like the fields before it.
    TLayout<TAttPad>(RootIO::AttClass("TAttPad", 4))
        .Prop<Float_t>("fLeftMargin", "LeftMargin", [](const TAttPad& a) { return a.GetLeftMargin(); },
                       [](TAttPad& a, Float_t v) { a.SetLeftMargin(v); })
        .Prop<Float_t>("fRightMargin", "RightMargin", [](const TAttPad& a) { return a.GetRightMargin(); },
                       [](TAttPad& a, Float_t v) { a.SetRightMargin(v); })
        .Prop<Float_t>("fBottomMargin", "BottomMargin", [](const TAttPad& a) { return a.GetBottomMargin(); },
                       [](TAttPad& a, Float_t v) { a.SetBottomMargin(v); })
        .Prop<Float_t>("fTopMargin", "TopMargin", [](const TAttPad& a) { return a.GetTopMargin(); },
                       [](TAttPad& a, Float_t v) { a.SetTopMargin(v); })
        .Prop<Float_t>("fXfile", "X position where to draw the file name", [](const TAttPad& a) { return a.GetXfile(); },
                       [](TAttPad& a, Float_t v) { a.SetXfile(v); })
        .Prop<Float_t>("fYfile", "Y position where to draw the file name", [](const TAttPad& a) { return a.GetYfile(); },
                       [](TAttPad& a, Float_t v) { a.SetYfile(v); })
        .Prop<Float_t>("fAfile", "Alignment for the file name", [](const TAttPad& a) { return a.GetAfile(); },
                       [](TAttPad& a, Float_t v) { a.SetAfile(v); })
        .Prop<Float_t>("fXstat", "X position where to draw the statistics", [](const TAttPad& a) { return a.GetXstat(); },
                       [](TAttPad& a, Float_t v) { a.SetXstat(v); })
        .Prop<Float_t>("fYstat", "Y position where to draw the statistics", [](const TAttPad& a) { return a.GetYstat(); },
                       [](TAttPad& a, Float_t v) { a.SetYstat(v); })
        .Prop<Float_t>("fAstat", "Alignment for the statistics", [](const TAttPad& a) { return a.GetAstat(); },
                       [](TAttPad& a, Float_t v) { a.SetAstat(v); })
        .Prop<Short_t>("fFrameFillColor", "pad frame fill color", [](const TAttPad& a) { return a.GetFrameFillColor(); },
                       [](TAttPad& a, Short_t v) { a.SetFrameFillColor(v); }, "Color_t")
        .Prop<Short_t>("fFrameLineColor", "pad frame line color", [](const TAttPad& a) { return a.GetFrameLineColor(); },
                       [](TAttPad& a, Short_t v) { a.SetFrameLineColor(v); }, "Color_t")
        .Prop<Short_t>("fFrameFillStyle", "pad frame fill style", [](const TAttPad& a) { return a.GetFrameFillStyle(); },
                       [](TAttPad& a, Short_t v) { a.SetFrameFillStyle(v); }, "Style_t")
        .Prop<Short_t>("fFrameLineStyle", "pad frame line style", [](const TAttPad& a) { return a.GetFrameLineStyle(); },
                       [](TAttPad& a, Short_t v) { a.SetFrameLineStyle(v); }, "Style_t")
        .Prop<Short_t>("fFrameLineWidth", "pad frame line width", [](const TAttPad& a) { return a.GetFrameLineWidth(); },
                       [](TAttPad& a, Short_t v) { a.SetFrameLineWidth(v); }, "Width_t")
        .Prop<Short_t>("fFrameBorderSize", "pad frame border size", [](const TAttPad& a) { return a.GetFrameBorderSize(); },
                       [](TAttPad& a, Short_t v) { a.SetFrameBorderSize(v); }, "Width_t")
        .Prop<Int_t>("fFrameBorderMode", "pad frame border mode", [](const TAttPad& a) { return a.GetFrameBorderMode(); },
                     [](TAttPad& a, Int_t v) { a.SetFrameBorderMode(v); });
}

// The comma operator runs the calls from left to right: TObject is described before TNamed, which
// names it as base, and TNamed before TColor for the same reason. The closing 0 merely gives the
// constant a value, which nothing reads.
[[maybe_unused]] const int registered = (TStreamerOf<TObject>::Describe(), TStreamerOf<TNamed>::Describe(),
                        TStreamerOf<TList>::Describe(), TStreamerOf<TColor>::Describe(),
                                             DescribeAttributes(), 0);

} // namespace
