// Describing a class's on-file layout once, so that the same description writes the class, reads
// it back and becomes the streamer-info record of every file that holds it (the record with
// which a reader that has never seen the class decodes it).
//
// Each area describes its classes in a TStreamerOf<T>::Describe() (ClassDef makes TStreamerOf a
// friend, so the description reaches protected and private members) and registers it at load:
//
//     TLayout<TLine>(TLine::Class(), RootCompatNew<TLine>)
//         .Base<TObject>("Basic ROOT object").BaseAtt(TAttLineClass(), ...)
//         .Basic("fX1", "X of 1st point", [](TLine& o) -> Double_t& { return o.fX1; });
//
// The description is kept by the class record (TClass::GetStreamerElements) when the TLayout
// goes out of scope.
#ifndef ROOTCOMPAT_TSTREAMERLAYOUT_H
#define ROOTCOMPAT_TSTREAMERLAYOUT_H

#include "TBuffer.h"
#include "TClass.h"
#include "TObject.h"

class TList;

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class V> struct TBasicCode;
#define RC_BASIC_CODE(V, c, n)                                                                     \
    template <> struct TBasicCode<V> {                                                             \
        static constexpr Int_t code = c;                                                           \
        static const char* name() { return n; }                                                   \
    };
RC_BASIC_CODE(Char_t, 1, "Char_t")
RC_BASIC_CODE(Short_t, 2, "Short_t")
RC_BASIC_CODE(Int_t, 3, "Int_t")
RC_BASIC_CODE(Float_t, 5, "Float_t")
RC_BASIC_CODE(Double_t, 8, "Double_t")
RC_BASIC_CODE(UChar_t, 11, "UChar_t")
RC_BASIC_CODE(UShort_t, 12, "UShort_t")
RC_BASIC_CODE(UInt_t, 13, "UInt_t")
RC_BASIC_CODE(Long64_t, 16, "Long64_t")
RC_BASIC_CODE(ULong64_t, 17, "ULong64_t")
RC_BASIC_CODE(Bool_t, 18, "Bool_t")
#undef RC_BASIC_CODE

inline void RCWrite(TBuffer& b, Char_t v) { b.WriteChar(v); }
inline void RCWrite(TBuffer& b, Short_t v) { b.WriteShort(v); }
inline void RCWrite(TBuffer& b, Int_t v) { b.WriteInt(v); }
inline void RCWrite(TBuffer& b, Float_t v) { b.WriteFloat(v); }
inline void RCWrite(TBuffer& b, Double_t v) { b.WriteDouble(v); }
inline void RCWrite(TBuffer& b, UChar_t v) { b.WriteUChar(v); }
inline void RCWrite(TBuffer& b, UShort_t v) { b.WriteUShort(v); }
inline void RCWrite(TBuffer& b, UInt_t v) { b.WriteUInt(v); }
inline void RCWrite(TBuffer& b, Long64_t v) { b.WriteLong64(v); }
inline void RCWrite(TBuffer& b, ULong64_t v) { b.WriteULong64(v); }
inline void RCWrite(TBuffer& b, Bool_t v) { b.WriteBool(v); }
template <class V> V RCRead(TBuffer& b);
template <> inline Char_t RCRead<Char_t>(TBuffer& b) { return b.ReadChar(); }
template <> inline Short_t RCRead<Short_t>(TBuffer& b) { return b.ReadShort(); }
template <> inline Int_t RCRead<Int_t>(TBuffer& b) { return b.ReadInt(); }
template <> inline Float_t RCRead<Float_t>(TBuffer& b) { return b.ReadFloat(); }
template <> inline Double_t RCRead<Double_t>(TBuffer& b) { return b.ReadDouble(); }
template <> inline UChar_t RCRead<UChar_t>(TBuffer& b) { return b.ReadUChar(); }
template <> inline UShort_t RCRead<UShort_t>(TBuffer& b) { return b.ReadUShort(); }
template <> inline UInt_t RCRead<UInt_t>(TBuffer& b) { return b.ReadUInt(); }
template <> inline Long64_t RCRead<Long64_t>(TBuffer& b) { return b.ReadLong64(); }
template <> inline ULong64_t RCRead<ULong64_t>(TBuffer& b) { return b.ReadULong64(); }
template <> inline Bool_t RCRead<Bool_t>(TBuffer& b) { return b.ReadBool(); }

// Streaming helpers for the standard containers the records hold, in the files' layout: a byte
// count and version, the element count, then the elements (inner vectors as count + values).
namespace RootIO {
const Version_t kCollectionVersion = 6;
void WriteVectorDouble(TBuffer& b, const std::vector<Double_t>& v);
void ReadVectorDouble(TBuffer& b, std::vector<Double_t>& v);
void WriteVectorVectorDouble(TBuffer& b, const std::vector<std::vector<Double_t>>& v);
void ReadVectorVectorDouble(TBuffer& b, std::vector<std::vector<Double_t>>& v);
void WriteVectorString(TBuffer& b, const std::vector<std::string>& v);
void ReadVectorString(TBuffer& b, std::vector<std::string>& v);
void WriteVectorBool(TBuffer& b, const std::vector<bool>& v);
void ReadVectorBool(TBuffer& b, std::vector<bool>& v);
void WriteVectorInt(TBuffer& b, const std::vector<Int_t>& v);
void ReadVectorInt(TBuffer& b, std::vector<Int_t>& v);
// TArrayD / TArrayF as embedded members: count and values, no version.
void WriteArrayD(TBuffer& b, const std::vector<Double_t>& v);
void ReadArrayD(TBuffer& b, std::vector<Double_t>& v);
void WriteArrayF(TBuffer& b, const std::vector<Double_t>& v);
void ReadArrayF(TBuffer& b, std::vector<Double_t>& v);
// The class record of a non-TObject attribute class (TAttLine...), created on first use.
TClass* AttClass(const char* name, Version_t version);
// A list in the files' layout, optionally with one more entry written by extra (a pad's colour
// table); objects of classes without a layout are left out with a warning.
void WriteList(TBuffer& b, const TList& list, const std::function<void(TBuffer&)>& extra);
// A TObjArray named name of the given colours (TColor objects), as ROOT stores its colour tables.
void WriteColorArray(TBuffer& b, const std::string& name, const std::vector<const TObject*>& colors);
} // namespace RootIO

template <class T> TObject* RootCompatNew() { return new T; }

template <class T> class TLayout {
public:
    typedef TClass::StreamerElement Element;

    explicit TLayout(TClass* cl, TClass::NewFunc_t newf = nullptr) : fClass(cl)
    {
        if (newf)
            cl->SetNew(newf);
    }
    TLayout(const TLayout&) = delete;
    TLayout& operator=(const TLayout&) = delete;
    ~TLayout()
    {
        if (fElements.empty())
            fClass->SetEmptyLayout();
        fClass->SetStreamerElements(std::move(fElements));
    }

    // A base class with its own class record (ClassDef): TObject and TNamed get their own type
    // codes, as the files mark them.
    template <class B> TLayout& Base(const char* title)
    {
        TClass* bcl = B::Class();
        return BaseOf<B>(bcl, title);
    }
    // A base class without ClassDef, given its class record.
    template <class B> TLayout& BaseOf(TClass* bcl, const char* title)
    {
        Element e;
        e.elementClass = "TStreamerBase";
        e.name = bcl->GetName();
        e.title = title;
        e.typeName = "BASE";
        e.type = e.name == "TObject" ? TClass::kTObject : e.name == "TNamed" ? TClass::kTNamed : TClass::kBase;
        e.baseVersion = bcl->GetClassVersion();
        e.write = [bcl](TBuffer& b, const void* p) {
            const B* base = static_cast<const B*>(static_cast<const T*>(p));
            bcl->Stream(b, const_cast<void*>(static_cast<const void*>(base)));
        };
        e.read = [bcl](TBuffer& b, void* p) {
            B* base = static_cast<B*>(static_cast<T*>(p));
            bcl->Stream(b, static_cast<void*>(base));
        };
        fElements.push_back(std::move(e));
        return *this;
    }

    // A basic member reached through a reference: [](T& o) -> Int_t& { return o.fN; }.
    template <class F> TLayout& Basic(const char* name, const char* title, F ref, const char* typeName = nullptr)
    {
        typedef std::remove_reference_t<decltype(ref(std::declval<T&>()))> V;
        return Prop<V>(
            name, title, [ref](const T& o) { return ref(const_cast<T&>(o)); },
            [ref](T& o, V v) { ref(o) = v; }, typeName);
    }
    // A basic member reached through a getter and a setter.
    template <class V, class G, class S>
    TLayout& Prop(const char* name, const char* title, G get, S set, const char* typeName = nullptr)
    {
        Element e;
        e.elementClass = "TStreamerBasicType";
        e.name = name;
        e.title = title;
        e.typeName = typeName ? typeName : TBasicCode<V>::name();
        e.type = TBasicCode<V>::code;
        e.size = sizeof(V);
        e.write = [get](TBuffer& b, const void* p) { RCWrite(b, static_cast<V>(get(*static_cast<const T*>(p)))); };
        e.read = [set](TBuffer& b, void* p) { set(*static_cast<T*>(p), RCRead<V>(b)); };
        fElements.push_back(std::move(e));
        return *this;
    }

    // A std::string member stored as TString.
    template <class F> TLayout& String(const char* name, const char* title, F ref)
    {
        Element e;
        e.elementClass = "TStreamerString";
        e.name = name;
        e.title = title;
        e.typeName = "TString";
        e.type = TClass::kTString;
        e.size = 24;
        e.write = [ref](TBuffer& b, const void* p) { b.WriteTString(ref(*const_cast<T*>(static_cast<const T*>(p)))); };
        e.read = [ref](TBuffer& b, void* p) { ref(*static_cast<T*>(p)) = b.ReadTString(); };
        fElements.push_back(std::move(e));
        return *this;
    }

    // An embedded object of a class with ClassDef (a histogram's axes).
    template <class F> TLayout& Object(const char* name, const char* title, F ref)
    {
        typedef std::remove_reference_t<decltype(ref(std::declval<T&>()))> M;
        Element e;
        e.elementClass = "TStreamerObject";
        e.name = name;
        e.title = title;
        e.typeName = M::Class_Name();
        e.type = TClass::kObject;
        e.size = sizeof(M);
        e.write = [ref](TBuffer& b, const void* p) {
            M& m = ref(*const_cast<T*>(static_cast<const T*>(p)));
            M::Class()->Stream(b, static_cast<void*>(&m));
        };
        e.read = [ref](TBuffer& b, void* p) {
            M& m = ref(*static_cast<T*>(p));
            M::Class()->Stream(b, static_cast<void*>(&m));
        };
        fElements.push_back(std::move(e));
        return *this;
    }

    // A vector of doubles stored as TArrayD (or, with asFloat, as TArrayF).
    template <class F> TLayout& ArrayD(const char* name, const char* title, F ref, Bool_t asFloat = kFALSE)
    {
        Element e;
        e.elementClass = "TStreamerObjectAny";
        e.name = name;
        e.title = title;
        e.typeName = asFloat ? "TArrayF" : "TArrayD";
        e.type = TClass::kAny;
        e.size = 24;
        e.write = [ref, asFloat](TBuffer& b, const void* p) {
            const std::vector<Double_t>& v = ref(*const_cast<T*>(static_cast<const T*>(p)));
            if (asFloat)
                RootIO::WriteArrayF(b, v);
            else
                RootIO::WriteArrayD(b, v);
        };
        e.read = [ref, asFloat](TBuffer& b, void* p) {
            std::vector<Double_t>& v = ref(*static_cast<T*>(p));
            if (asFloat)
                RootIO::ReadArrayF(b, v);
            else
                RootIO::ReadArrayD(b, v);
        };
        fElements.push_back(std::move(e));
        return *this;
    }

    // A pointer to an object of class P.  arrow: never null, streamed in place ("->" members);
    // otherwise as an object tag (null allowed, the class of the object itself).  owned: the
    // object read belongs to this one (the previous one is deleted); otherwise it only refers to
    // an object owned elsewhere in the same record.
    template <class P, class F>
    TLayout& Pointer(const char* name, const char* title, F ref, Bool_t arrow, Bool_t owned)
    {
        Element e;
        e.elementClass = "TStreamerObjectPointer";
        e.name = name;
        e.title = title;
        e.typeName = std::string(P::Class_Name()) + "*";
        e.type = arrow ? TClass::kObjectp : TClass::kObjectP;
        e.size = 8;
        e.write = [ref, arrow](TBuffer& b, const void* p) {
            P* obj = ref(*const_cast<T*>(static_cast<const T*>(p)));
            if (arrow) {
                if (obj) {
                    P::Class()->Stream(b, static_cast<void*>(obj));
                } else {
                    P empty;
                    P::Class()->Stream(b, static_cast<void*>(&empty));
                }
            } else {
                b.WriteObjectAny(obj);
            }
        };
        std::string what = std::string(P::Class_Name()) + " " + name;
        e.read = [ref, arrow, owned, what](TBuffer& b, void* p) {
            P*& slot = ref(*static_cast<T*>(p));
            if (arrow) {
                if (!slot)
                    slot = new P;
                P::Class()->Stream(b, static_cast<void*>(slot));
                return;
            }
            TObject* obj = b.ReadObjectAny();
            P* typed = obj ? dynamic_cast<P*>(obj) : nullptr;
            if (obj && !typed)
                b.Fail(std::string("member ") + what + " holds an object of class " + obj->ClassName());
            if (owned) {
                if (typed && !b.Claim(typed))
                    typed = nullptr; // already owned by another part of the record
                if (slot != typed)
                    delete slot;
            }
            slot = typed;
        };
        fElements.push_back(std::move(e));
        return *this;
    }

    // An array of basic values whose length is the basic member countName (stored before it).
    template <class V, class F, class C>
    TLayout& Counted(const char* name, const char* title, const char* countName, F ref, C count)
    {
        Element e;
        e.elementClass = "TStreamerBasicPointer";
        e.name = name;
        e.title = title;
        e.typeName = std::string(TBasicCode<V>::name()) + "*";
        e.type = TClass::kOffsetP + TBasicCode<V>::code;
        e.size = 8;
        e.countName = countName;
        e.countClass = fClass->GetName();
        e.countVersion = fClass->GetClassVersion();
        e.write = [ref, count](TBuffer& b, const void* p) {
            T& o = *const_cast<T*>(static_cast<const T*>(p));
            const std::vector<V>& v = ref(o);
            Int_t n = count(o);
            if (n <= 0 || v.empty()) {
                b.WriteUChar(0);
                return;
            }
            b.WriteUChar(1);
            for (Int_t i = 0; i < n; ++i)
                RCWrite(b, i < static_cast<Int_t>(v.size()) ? v[i] : V());
        };
        std::string what = name;
        e.read = [ref, count, what](TBuffer& b, void* p) {
            T& o = *static_cast<T*>(p);
            Int_t counted = count(o); // before the array is emptied: the count may be its size
            std::vector<V>& v = ref(o);
            v.clear();
            if (b.ReadUChar() == 0)
                return;
            Int_t n = b.CheckCount(counted, sizeof(V), what.c_str());
            v.resize(static_cast<size_t>(n));
            for (Int_t i = 0; i < n; ++i)
                v[i] = RCRead<V>(b);
        };
        fElements.push_back(std::move(e));
        return *this;
    }

    // A standard container member (vector<...>), with its type spelling and the contained type's code.
    template <class F, class W, class R>
    TLayout& STL(const char* name, const char* title, const char* typeName, Int_t ctype, F ref, W write, R read)
    {
        Element e;
        e.elementClass = "TStreamerSTL";
        e.name = name;
        e.title = title;
        e.typeName = typeName;
        e.type = TClass::kSTL;
        e.size = 24;
        e.stlType = 1;
        e.ctype = ctype;
        e.write = [ref, write](TBuffer& b, const void* p) { write(b, ref(*const_cast<T*>(static_cast<const T*>(p)))); };
        e.read = [ref, read](TBuffer& b, void* p) { read(b, ref(*static_cast<T*>(p))); };
        fElements.push_back(std::move(e));
        return *this;
    }

    // Any other element, fully described by the caller.
    TLayout& Custom(Element e)
    {
        fElements.push_back(std::move(e));
        return *this;
    }

private:
    TClass* fClass;
    std::vector<Element> fElements;
};

#endif // ROOTCOMPAT_TSTREAMERLAYOUT_H
