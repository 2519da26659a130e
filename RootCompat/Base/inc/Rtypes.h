// Basic types, constants and the class-definition macros of the ROOT-compatible layer.
// Every RootCompat class and every class of the program that carries ClassDef includes this; the
// macros give a class its name, version and the IsA/Streamer hooks the IO layer resolves at run time.
#ifndef ROOTCOMPAT_RTYPES_H
#define ROOTCOMPAT_RTYPES_H

#include <cstddef>

typedef char Char_t;
typedef unsigned char UChar_t;
typedef short Short_t;
typedef unsigned short UShort_t;
typedef int Int_t;
typedef unsigned int UInt_t;
typedef long Long_t;
typedef unsigned long ULong_t;
typedef long long Long64_t;
typedef unsigned long long ULong64_t;
typedef float Float_t;
typedef double Double_t;
typedef double Double32_t;
typedef float Real_t;
typedef bool Bool_t;
typedef char Text_t;
typedef const char Option_t;
typedef short Version_t;
typedef int Ssiz_t;
typedef double Stat_t;
typedef double Axis_t;
typedef double Coord_t;
typedef float Angle_t;
typedef float Size_t;
typedef short Color_t;
typedef short Style_t;
typedef short Width_t;
typedef short Font_t;
typedef short SCoord_t;

const Bool_t kTRUE = true;
const Bool_t kFALSE = false;
const Int_t kMaxInt = 2147483647;
const Int_t kMinInt = -kMaxInt - 1;

// ROOT's colour names (numbers of the colour wheel, see TColor).
enum EColor {
    kWhite = 0, kBlack = 1, kGray = 920, kRed = 632, kGreen = 416, kBlue = 600, kYellow = 400,
    kMagenta = 616, kCyan = 432, kOrange = 800, kSpring = 820, kTeal = 840, kAzure = 860,
    kViolet = 880, kPink = 900
};
enum ELineStyle { kSolid = 1, kDashed = 2, kDotted = 3, kDashDotted = 4 };
enum EMarkerStyle {
    kDot = 1, kPlus = 2, kStar = 3, kCircle = 4, kMultiply = 5, kFullDotSmall = 6, kFullDotMedium = 7,
    kFullDotLarge = 8, kFullCircle = 20, kFullSquare = 21, kFullTriangleUp = 22,
    kFullTriangleDown = 23, kOpenCircle = 24, kOpenSquare = 25, kOpenTriangleUp = 26,
    kOpenDiamond = 27, kOpenCross = 28, kFullStar = 29, kOpenStar = 30
};

#define BIT(n) (1u << (n))
#define SETBIT(n, i) ((n) |= BIT(i))
#define CLRBIT(n, i) ((n) &= ~BIT(i))
#define TESTBIT(n, i) ((Bool_t)(((n) & BIT(i)) != 0))

#ifndef R__EXTERN
#define R__EXTERN extern
#endif

class TClass;
class TBuffer;
class TMemberInspector;
// The on-file layout of class T, described by its area (see TStreamerLayout.h); ClassDef makes
// it a friend of T so that the description reaches every member.
template <class T> struct TStreamerOf;

// The run-time class record behind ClassDef: one per class name, created on first use.
TClass* R__GetClass(const char* name, Version_t version, const char* declFile, int declLine);
// Streaming and member inspection go through the class record, where the IO layer registers the
// functions for the classes it knows; a class without one reports an error instead of writing garbage.
void R__ClassStreamer(TClass* cl, void* obj, TBuffer& b);
void R__ClassShowMembers(TClass* cl, const void* obj, TMemberInspector& insp);
const char* R__ClassImplFileName(TClass* cl);
int R__ClassImplFileLine(TClass* cl);
int R__ClassSetImplFile(TClass* cl, const char* file, int line);

// ClassDef(name, version): the class-definition block.  Virtuals in slot order: IsA, ShowMembers,
// Streamer.  Statics: Class, Class_Name, Class_Version, Dictionary, DeclFileName, DeclFileLine,
// ImplFileName, ImplFileLine; non-virtual StreamerNVirtual.  ClassDefOverride marks the virtuals
// override, for classes whose base already carries the block (every class of this layer below
// TObject).
#define R__CLASSDEF_BLOCK(name, id, overrd)                                                        \
    template <class> friend struct TStreamerOf;                                                    \
                                                                                                   \
public:                                                                                            \
    static TClass* Class() { return ::R__GetClass(#name, id, __FILE__, __LINE__); }                \
    static const char* Class_Name() { return #name; }                                             \
    static Version_t Class_Version() { return id; }                                               \
    static void Dictionary() { Class(); }                                                          \
    virtual TClass* IsA() const overrd { return name::Class(); }                                   \
    virtual void ShowMembers(TMemberInspector& insp) overrd                                        \
    {                                                                                              \
        ::R__ClassShowMembers(name::Class(), static_cast<const void*>(this), insp);                \
    }                                                                                              \
    virtual void Streamer(TBuffer& b) overrd                                                       \
    {                                                                                              \
        ::R__ClassStreamer(name::Class(), static_cast<void*>(this), b);                            \
    }                                                                                              \
    void StreamerNVirtual(TBuffer& b) { name::Streamer(b); }                                       \
    static const char* DeclFileName() { return __FILE__; }                                         \
    static int DeclFileLine() { return __LINE__; }                                                 \
    static const char* ImplFileName() { return ::R__ClassImplFileName(name::Class()); }            \
    static int ImplFileLine() { return ::R__ClassImplFileLine(name::Class()); }

#define ClassDef(name, id) R__CLASSDEF_BLOCK(name, id, )
#define ClassDefOverride(name, id) R__CLASSDEF_BLOCK(name, id, override)

#define R__CLASSIMP_CAT2(a, b) a##b
#define R__CLASSIMP_CAT(a, b) R__CLASSIMP_CAT2(a, b)

// ClassImp(name): registers the class record at load time and records the implementation file.
#define ClassImp(name)                                                                             \
    [[maybe_unused]] static const int R__CLASSIMP_CAT(R__classimp_, __LINE__) =                    \
        ::R__ClassSetImplFile(name::Class(), __FILE__, __LINE__);

#endif // ROOTCOMPAT_RTYPES_H
