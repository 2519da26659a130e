// On-file layouts of pads and canvases.  A pad stores its geometry, its coordinate system with the
// pixel conversion factors of its canvas, its attributes and its primitives with their draw
// options; a canvas adds its window and display settings, in the order ROOT's canvases keep them.
#include "TCanvas.h"
#include "TColor.h"
#include "TList.h"
#include "TPad.h"
#include "TStreamerLayout.h"

#include <array>

namespace {

// Describes how pads and canvases are stored, as ordered lists of elements that each write and
// read one piece of the object. The static initialiser at the end runs the two Describe functions
// at start-up, the pad first because the canvas builds on its layout. Elements are bound to a
// member, go through a getter and setter, or are computed on writing and dropped on reading. Two
// pad elements depend on each other: the one for fExecs walks the primitive list that the one
// before it has read.
typedef TClass::StreamerElement Element;

// The canvas attributes ROOT keeps beside a canvas; this program uses none of them, so they are
// written with ROOT's defaults and skipped when read.
struct AttCanvasValues {
    Float_t xBetween = 2, yBetween = 2, titleFromTop = 1.2f, xdate = 0.2f, ydate = 0.3f, adate = 1;
};

// The function-local static builds the description on the first call and hands out the same
// pointer afterwards, so callers need not care about the order in which static objects are
// initialised.
TClass* AttCanvasClass()
{
    static TClass* cl = [] {
        TClass* c = RootIO::AttClass("TAttCanvas", 1);
        TLayout<AttCanvasValues>(c)
            .Basic("fXBetween", "X distance between pads", [](AttCanvasValues& a) -> Float_t& { return a.xBetween; })
            .Basic("fYBetween", "Y distance between pads", [](AttCanvasValues& a) -> Float_t& { return a.yBetween; })
            .Basic("fTitleFromTop", "Y distance of Global Title from top",
                   [](AttCanvasValues& a) -> Float_t& { return a.titleFromTop; })
            .Basic("fXdate", "X position where to draw the date", [](AttCanvasValues& a) -> Float_t& { return a.xdate; })
            .Basic("fYdate", "X position where to draw the date", [](AttCanvasValues& a) -> Float_t& { return a.ydate; })
            .Basic("fAdate", "Alignment for the date", [](AttCanvasValues& a) -> Float_t& { return a.adate; });
        return c;
    }();
    return cl;
}

// A value ROOT stores that this program does not keep: written from the object by get, read and
// dropped.
template <class T, class V, class G>
Element Derived(const char* name, const char* title, const char* typeName, G get)
{
    Element e;
    e.elementClass = "TStreamerBasicType";
    e.name = name;
    e.title = title;
    e.typeName = typeName;
    // V alone decides the type code and the byte count, while typeName is only text for the
    // description. The caller keeps the two in step: "Color_t" goes with V = Short_t and "Size_t"
    // with V = Float_t.
    e.type = TBasicCode<V>::code;
    e.size = sizeof(V);
    // The getter is copied into the closure because the element outlives this call. Its result is
    // cast to V first, so a getter returning the int 2 for a Short_t element still writes a
    // Short_t.
    e.write = [get](TBuffer& b, const void* p) { RCWrite(b, static_cast<V>(get(*static_cast<const T*>(p)))); };
    // The value is read only to move the buffer past it; otherwise the next element would start at
    // the wrong byte.
    e.read = [](TBuffer& b, void*) { RCRead<V>(b); };
    return e;
}

// The pixel conversion factors of a pad, from its canvas's size and its place in it, in the order
// the pad stores them: x, y, u and v to (absolute) pixels, then pixels back to x and y.
std::array<Double_t, 18> Factors(const TPad& p)
{
    Double_t ww = p.GetWw() ? p.GetWw() : 700, wh = p.GetWh() ? p.GetWh() : 500;
    // Pixel rows count down from the top of the canvas, so the low edge is taken from 1 and the y
    // range is negative. A pad filling a 700 by 500 canvas has pxlow 0, pylow 500, pxrange 700 and
    // pyrange -500.
    Double_t pxlow = p.GetAbsXlowNDC() * ww, pylow = (1 - p.GetAbsYlowNDC()) * wh;
    Double_t pxrange = p.GetAbsWNDC() * ww, pyrange = -p.GetAbsHNDC() * wh;
    Double_t dx = p.GetX2() - p.GetX1(), dy = p.GetY2() - p.GetY1();
    // An empty axis range counts as 1 because the forward factors divide by it. For the inverse
    // factors a pad of zero extent gives 0 instead of infinity.
    if (dx == 0)
        dx = 1;
    if (dy == 0)
        dy = 1;
    Double_t pixeltoX = pxrange != 0 ? dx / pxrange : 0;
    Double_t pixeltoY = pyrange != 0 ? dy / pyrange : 0;
    // Each group of three holds the offset for absolute pixels, the offset inside the pad and the
    // factor. For a full 700 by 500 pad with y from 0 to 10 the y entries are 500, 500 and -50, so
    // y = 2 lands on pixel 500 - 100 = 400. Entries meet their names by position only, so this
    // order and the names array in Describe must change together.
    return {pxlow - pxrange * p.GetX1() / dx, -pxrange * p.GetX1() / dx, pxrange / dx,
            pylow - pyrange * p.GetY1() / dy, -pyrange - pyrange * p.GetY1() / dy, pyrange / dy,
            pxlow, 0, pxrange,
            pylow, -pyrange, pyrange,
            p.GetX1() - pxlow * pixeltoX, p.GetX1(), pixeltoX,
            p.GetY1() - pylow * pixeltoY, p.GetY1() - pyrange * pixeltoY, pixeltoY};
}

} // namespace

template <> struct TStreamerOf<TPad> {
    typedef TPad P;
    static void Describe()
    {
        TLayout<TVirtualPad>(TVirtualPad::Class())
            .Base<TObject>("Basic ROOT object")
            .BaseOf<TAttLine>(RootIO::AttClass("TAttLine", 2), "Line attributes")
            .BaseOf<TAttFill>(RootIO::AttClass("TAttFill", 2), "Fill area attributes")
            .BaseOf<TAttPad>(RootIO::AttClass("TAttPad", 4), "Pad attributes");

        TLayout<P> l(TPad::Class(), RootCompatNew<TPad>);
        l.Base<TVirtualPad>("Abstract base class for Pads and Canvases")
            .Basic("fX1", "X of lower X coordinate", [](P& p) -> Double_t& { return p.fX1; })
            .Basic("fY1", "Y of lower Y coordinate", [](P& p) -> Double_t& { return p.fY1; })
            .Basic("fX2", "X of upper X coordinate", [](P& p) -> Double_t& { return p.fX2; })
            .Basic("fY2", "Y of upper Y coordinate", [](P& p) -> Double_t& { return p.fY2; });
        const char* names[18] = {"fXtoAbsPixelk", "fXtoPixelk", "fXtoPixel", "fYtoAbsPixelk", "fYtoPixelk",
                                 "fYtoPixel", "fUtoAbsPixelk", "fUtoPixelk", "fUtoPixel", "fVtoAbsPixelk",
                                 "fVtoPixelk", "fVtoPixel", "fAbsPixeltoXk", "fPixeltoXk", "fPixeltoX",
                                 "fAbsPixeltoYk", "fPixeltoYk", "fPixeltoY"};
        // The index is captured by value because the getter runs long after the loop has ended.
        // Each getter computes the whole array and picks one entry, so writing a pad calls Factors
        // 18 times.
        for (int i = 0; i < 18; ++i)
            l.Custom(Derived<P, Double_t>(names[i], "Conversion coefficient of the pad to pixels", "Double_t",
                                          [i](const P& p) { return Factors(p)[static_cast<size_t>(i)]; }));
        // The upper edges are dropped on reading because the lower edge and the extent already
        // give them: fXlowNDC 0.25 with fWNDC 0.5 writes fXUpNDC 0.75. The grid settings go
        // through Prop because the file holds a Bool_t: a non-zero setting is written as true and
        // comes back as 1. The primitives must stay ahead of fExecs, whose read callback uses
        // them.
        l.Basic("fXlowNDC", "X bottom left corner of pad in NDC [0,1]", [](P& p) -> Double_t& { return p.fXlowNDC; })
            .Basic("fYlowNDC", "Y bottom left corner of pad in NDC [0,1]", [](P& p) -> Double_t& { return p.fYlowNDC; })
            .Custom(Derived<P, Double_t>("fXUpNDC", "", "Double_t", [](const P& p) { return p.fXlowNDC + p.fWNDC; }))
            .Custom(Derived<P, Double_t>("fYUpNDC", "", "Double_t", [](const P& p) { return p.fYlowNDC + p.fHNDC; }))
            .Basic("fWNDC", "Width of pad along X in NDC", [](P& p) -> Double_t& { return p.fWNDC; })
            .Basic("fHNDC", "Height of pad along Y in NDC", [](P& p) -> Double_t& { return p.fHNDC; })
            .Custom(Derived<P, Double_t>("fAbsXlowNDC", "Absolute X top left corner of pad in NDC [0,1]", "Double_t",
                                         [](const P& p) { return p.GetAbsXlowNDC(); }))
            .Custom(Derived<P, Double_t>("fAbsYlowNDC", "Absolute Y top left corner of pad in NDC [0,1]", "Double_t",
                                         [](const P& p) { return p.GetAbsYlowNDC(); }))
            .Custom(Derived<P, Double_t>("fAbsWNDC", "Absolute Width of pad along X in NDC", "Double_t",
                                         [](const P& p) { return p.GetAbsWNDC(); }))
            .Custom(Derived<P, Double_t>("fAbsHNDC", "Absolute Height of pad along Y in NDC", "Double_t",
                                         [](const P& p) { return p.GetAbsHNDC(); }))
            .Basic("fUxmin", "Minimum value on the X axis", [](P& p) -> Double_t& { return p.fUxmin; })
            .Basic("fUymin", "Minimum value on the Y axis", [](P& p) -> Double_t& { return p.fUymin; })
            .Basic("fUxmax", "Maximum value on the X axis", [](P& p) -> Double_t& { return p.fUxmax; })
            .Basic("fUymax", "Maximum value on the Y axis", [](P& p) -> Double_t& { return p.fUymax; })
            .Basic("fTheta", "theta angle to view as lego/surface", [](P& p) -> Double_t& { return p.fTheta; })
            .Basic("fPhi", "phi angle   to view as lego/surface", [](P& p) -> Double_t& { return p.fPhi; })
            .Custom(Derived<P, Double_t>("fAspectRatio", "ratio of w/h in case of fixed ratio", "Double_t",
                                         [](const P&) { return 0.0; }))
            .Basic("fNumber", "pad number identifier", [](P& p) -> Int_t& { return p.fNumber; })
            .Basic("fTickx", "Set to 1 if tick marks along X", [](P& p) -> Int_t& { return p.fTickx; })
            .Basic("fTicky", "Set to 1 if tick marks along Y", [](P& p) -> Int_t& { return p.fTicky; })
            .Basic("fLogx", "(=0 if X linear scale, =1 if log scale)", [](P& p) -> Int_t& { return p.fLogx; })
            .Basic("fLogy", "(=0 if Y linear scale, =1 if log scale)", [](P& p) -> Int_t& { return p.fLogy; })
            .Basic("fLogz", "(=0 if Z linear scale, =1 if log scale)", [](P& p) -> Int_t& { return p.fLogz; })
            .Custom(Derived<P, Int_t>("fPadPaint", "Set to 1 while painting the pad", "Int_t", [](const P&) { return 0; }))
            .Custom(Derived<P, Int_t>("fCrosshair", "Crosshair type (0 if no crosshair requested)", "Int_t",
                                      [](const P&) { return 0; }))
            .Custom(Derived<P, Int_t>("fCrosshairPos", "Position of crosshair", "Int_t", [](const P&) { return 0; }))
            .Basic("fBorderSize", "pad bordersize in pixels", [](P& p) -> Short_t& { return p.fBorderSize; })
            .Basic("fBorderMode", "Bordermode (-1=down, 0 = no border, 1=up)", [](P& p) -> Short_t& { return p.fBorderMode; })
            .Basic("fModified", "Set to true when pad is modified", [](P& p) -> Bool_t& { return p.fModified; })
            .Prop<Bool_t>("fGridx", "Set to true if grid along X", [](const P& p) { return p.fGridx != 0; },
                          [](P& p, Bool_t v) { p.fGridx = v; })
            .Prop<Bool_t>("fGridy", "Set to true if grid along Y", [](const P& p) { return p.fGridy != 0; },
                          [](P& p, Bool_t v) { p.fGridy = v; })
            .Custom(Derived<P, Bool_t>("fAbsCoord", "Use absolute coordinates", "Bool_t", [](const P&) { return false; }))
            .Basic("fEditable", "True if canvas is editable", [](P& p) -> Bool_t& { return p.fEditable; })
            .Custom(Derived<P, Bool_t>("fFixedAspectRatio", "True if fixed aspect ratio", "Bool_t",
                                       [](const P&) { return false; }))
            .Custom(Primitives())
            .Custom(Execs())
            .String("fName", "Pad name", [](P& p) -> std::string& { return p.fName; })
            .String("fTitle", "Pad title", [](P& p) -> std::string& { return p.fTitle; })
            .Custom(Derived<P, Int_t>("fNumPaletteColor", "Number of objects with an automatic color", "Int_t",
                                      [](const P&) { return 0; }))
            .Custom(Derived<P, Int_t>("fNextPaletteColor", "Next automatic color", "Int_t", [](const P&) { return 0; }));
    }

    // The primitives with their draw options; a canvas adds the current colour palette, as ROOT's
    // canvases do, so that a reader draws the maps in the colours they had here.
    static Element Primitives()
    {
        Element e;
        e.elementClass = "TStreamerObjectPointer";
        e.name = "fPrimitives";
        e.title = "->List of primitives (subpads)";
        e.typeName = "TList*";
        // In ROOT kObjectp, with the arrow in the title, marks a pointer that is never null: the
        // list's content follows in place, without a class tag or null mark. Both callbacks below
        // keep to that form.
        e.type = TClass::kObjectp;
        e.size = 8;
        e.write = [](TBuffer& b, const void* p) {
            const P& pad = *static_cast<const P*>(p);
            // This form cannot express a null list, so an empty one on the stack is written in its
            // stead.
            TList empty;
            const TList& list = pad.fPrimitives ? *pad.fPrimitives : empty;
            // A canvas comes through here too, because its base part uses the pad's layout, so the
            // dynamic type has to tell the two apart. Without this test each nested pad would
            // store its own copy of the palette.
            if (!dynamic_cast<const TCanvas*>(&pad)) {
                RootIO::WriteList(b, list, nullptr);
                return;
            }
            RootIO::WriteList(b, list, [](TBuffer& out) {
                std::vector<const TObject*> colors;
                for (Int_t i = 0; i < TColor::GetNumberOfPaletteColors(); ++i)
                    if (const TColor* c = TColor::GetColorByIndex(TColor::GetColorPalette(i)))
                        colors.push_back(c);
                RootIO::WriteColorArray(out, "CurrentColorPalette", colors);
            });
        };
        e.read = [](TBuffer& b, void* p) {
            P& pad = *static_cast<P*>(p);
            // A list the pad already has is reused, as replacing it would leak it. From here on
            // fPrimitives is not null, which the fExecs callback counts on.
            if (!pad.fPrimitives)
                pad.fPrimitives = new TList;
            TList::Class()->Stream(b, pad.fPrimitives);
        };
        return e;
    }

    // fExecs (never set here); on reading, the grids are taken back from the two flags ROOT
    // stores as Bool_t, and the sub-pads learn their mother.
    static Element Execs()
    {
        Element e;
        e.elementClass = "TStreamerObjectPointer";
        e.name = "fExecs";
        e.title = "List of commands to be executed when a pad event occurs";
        e.typeName = "TList*";
        // Unlike the primitives, this pointer may be null, so the object is stored with its class
        // tag or as a null mark.
        e.type = TClass::kObjectP;
        e.size = 8;
        e.write = [](TBuffer& b, const void*) { b.WriteObjectAny(nullptr); };
        e.read = [](TBuffer& b, void* p) {
            // A file written by ROOT itself can hold a list here, so a full object has to be read.
            // The pad does not keep it, and deletes it only when Claim returns true.
            TObject* obj = b.ReadObjectAny();
            if (obj && b.Claim(obj))
                delete obj;
            P& pad = *static_cast<P*>(p);
            // This work hangs on fExecs because it is the element right after the primitives, when
            // their list is filled. Moving fExecs ahead of them in the layout would leave the loop
            // with a null or empty list.
            for (const auto& entry : *pad.fPrimitives) {
                // The layout has no element for the mother, so a sub-pad gets it from the pad that
                // lists it.
                if (TPad* sub = dynamic_cast<TPad*>(entry.obj))
                    sub->fMother = &pad;
                entry.obj->SetBit(TObject::kMustCleanup);
            }
        };
        return e;
    }
};

// Of the canvas's own elements, only the window position and the fCw and fCh sizes reach the
// object again on reading; the others are constants or follow from the size.
template <> struct TStreamerOf<TCanvas> {
    typedef TCanvas C;
    // Handed to the layout as its factory. In ROOT kFALSE asks for a canvas that does not build
    // its window, which suits an object whose size is still to be read.
    static TObject* New()
    {
        return new TCanvas(kFALSE);
    }
    static void Describe()
    {
        Element catt;
        catt.elementClass = "TStreamerObjectAny";
        catt.name = "fCatt";
        catt.title = "Canvas attributes";
        catt.typeName = "TAttCanvas";
        catt.type = TClass::kAny;
        catt.size = 28;
        catt.write = [](TBuffer& b, const void*) {
            AttCanvasValues v;
            AttCanvasClass()->WriteBuffer(b, &v);
        };
        // The values land in a temporary and are lost when the callback ends, but ReadBuffer still
        // has to run to bring the buffer to the next element.
        catt.read = [](TBuffer& b, void*) {
            AttCanvasValues v;
            AttCanvasClass()->ReadBuffer(b, &v);
        };
        // A 700 by 500 window gives 20 by about 14.29. A width of zero counts as 1 to avoid
        // dividing by it.
        auto sizeOf = [](const C& c, bool x) {
            // ROOT's real size of the canvas on paper: 20 cm wide, the height as the window's ratio.
            return x ? 20.0f : static_cast<Float_t>(20.0 * c.fWh / (c.fWw ? c.fWw : 1));
        };
        Element display;
        display.elementClass = "TStreamerString";
        display.name = "fDISPLAY";
        display.title = "Name of destination screen";
        display.typeName = "TString";
        display.type = TClass::kTString;
        display.size = 24;
        display.write = [](TBuffer& b, const void*) { b.WriteTString(""); };
        display.read = [](TBuffer& b, void*) { b.ReadTString(); };
        // The base comes first, so a whole pad with its primitives is read before the canvas size
        // is known. The window extents are the drawing area plus 4 and 28 pixels: 700 by 500 is
        // written as 704 by 528. On reading, fCw and fCh are accepted from 1 to 99999; zero or a
        // larger number becomes 700 or 500.
        TLayout<C>(TCanvas::Class(), &New)
            .Base<TPad>("A Graphics pad")
            .Custom(display)
            .Custom(Derived<C, Int_t>("fDoubleBuffer", "Double buffer flag (0=off, 1=on)", "Int_t", [](const C&) { return 1; }))
            .Custom(Derived<C, Bool_t>("fRetained", "Retain structure flag", "Bool_t", [](const C&) { return true; }))
            .Custom(Derived<C, Float_t>("fXsizeUser", "User specified size of canvas along X in CM", "Size_t",
                                        [](const C&) { return 0.0f; }))
            .Custom(Derived<C, Float_t>("fYsizeUser", "User specified size of canvas along Y in CM", "Size_t",
                                        [](const C&) { return 0.0f; }))
            .Custom(Derived<C, Float_t>("fXsizeReal", "Current size of canvas along X in CM", "Size_t",
                                        [sizeOf](const C& c) { return sizeOf(c, true); }))
            .Custom(Derived<C, Float_t>("fYsizeReal", "Current size of canvas along Y in CM", "Size_t",
                                        [sizeOf](const C& c) { return sizeOf(c, false); }))
            .Basic("fWindowTopX", "Top X position of window (in pixels)", [](C& c) -> Int_t& { return c.fWtopx; })
            .Basic("fWindowTopY", "Top Y position of window (in pixels)", [](C& c) -> Int_t& { return c.fWtopy; })
            .Custom(Derived<C, UInt_t>("fWindowWidth", "Width of window (including borders, etc.)", "UInt_t",
                                       [](const C& c) { return c.fWw + 4; }))
            .Custom(Derived<C, UInt_t>("fWindowHeight", "Height of window (including menubar, borders, etc.)", "UInt_t",
                                       [](const C& c) { return c.fWh + 28; }))
            .Prop<UInt_t>("fCw", "Width of the canvas along X (pixels)", [](const C& c) { return c.fWw; },
                          [](C& c, UInt_t v) { c.fWw = v > 0 && v < 100000 ? v : 700; })
            .Prop<UInt_t>("fCh", "Height of the canvas along Y (pixels)", [](const C& c) { return c.fWh; },
                          [](C& c, UInt_t v) { c.fWh = v > 0 && v < 100000 ? v : 500; })
            .Custom(catt)
            .Custom(Derived<C, Bool_t>("fMoveOpaque", "Move objects in opaque mode", "Bool_t", [](const C&) { return true; }))
            .Custom(Derived<C, Bool_t>("fResizeOpaque", "Resize objects in opaque mode", "Bool_t", [](const C&) { return true; }))
            .Custom(Derived<C, Short_t>("fHighLightColor", "Highlight color of active pad", "Color_t",
                                        [](const C&) { return 2; }))
            .Custom(Derived<C, Bool_t>("fBatch", "True when in batchmode", "Bool_t", [](const C&) { return true; }))
            .Custom(Derived<C, Bool_t>("fShowEventStatus", "Show event status panel", "Bool_t", [](const C&) { return false; }))
            .Custom(Derived<C, Bool_t>("fAutoExec", "To auto exec the list of pad TExecs", "Bool_t", [](const C&) { return true; }))
            .Custom(Derived<C, Bool_t>("fMenuBar", "Show menubar", "Bool_t", [](const C&) { return true; }));
    }
};

namespace {

int DescribeAll()
{
    TStreamerOf<TPad>::Describe();
    TStreamerOf<TCanvas>::Describe();
    return 0;
}

// Initialising this constant registers both layouts before main runs, or when the library is
// loaded. Its value is not used, so the attribute keeps the compiler quiet.
[[maybe_unused]] const int registered = DescribeAll();

} // namespace
