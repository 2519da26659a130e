// On-file layouts of the graphics primitives: texts, lines, boxes, paves, pave texts, legends.
#include "TBox.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TLine.h"
#include "TList.h"
#include "TPave.h"
#include "TPaveText.h"
#include "TStreamerLayout.h"
#include "TText.h"

namespace {

typedef TClass::StreamerElement Element;

// A number ROOT stores that this program keeps no member for: written as the given value, read
// and dropped.
Element ConstantDouble(const char* name, const char* title, Double_t value)
{
    // With no member to point at, the element is filled in by hand. The type name, type code and
    // size all describe one 8-byte double and must stay in step with the WriteDouble and
    // ReadDouble calls below.
    Element e;
    e.elementClass = "TStreamerBasicType";
    e.name = name;
    e.title = title;
    e.typeName = "Double_t";
    e.type = TClass::kDouble;
    e.size = 8;
    // The value is captured by copy because the closure is called long after this function has
    // returned. The object pointer is ignored, so every object writes the same number.
    e.write = [value](TBuffer& b, const void*) { b.WriteDouble(value); };
    // The eight bytes must still be consumed, or the element after this one would be read from the
    // wrong place in the buffer.
    e.read = [](TBuffer& b, void*) { b.ReadDouble(); };
    return e;
}

// Finds the description of an attribute base by name. All the layouts below fetch their attribute
// bases here, so they agree on the second argument.
TClass* Att(const char* name)
{
    return RootIO::AttClass(name, 2);
}

} // namespace

// The accessors are written inside this specialisation because fX and fY are protected in TText,
// and a free function would have no access to them. The NDC flag needs no element of its own:
// SetNDC keeps it in the object's bits, not in a member.
template <> struct TStreamerOf<TText> {
    static void Describe()
    {
        TLayout<TText>(TText::Class(), RootCompatNew<TText>)
            .Base<TNamed>("The basis for a named object (name, title)")
            .BaseOf<TAttText>(Att("TAttText"), "Text attributes")
            .Basic("fX", "X position of text (left,center,etc..)", [](TText& t) -> Double_t& { return t.fX; })
            .Basic("fY", "Y position of text (left,center,etc..)", [](TText& t) -> Double_t& { return t.fY; });
    }
};

// Builds on the TText layout, so name, title, text attributes and position come from there and are
// not listed again. Two of the stored numbers have no member here: 0.6 and 0.04 are written for
// every TLatex, and whatever a file holds in those places is dropped on reading.
template <> struct TStreamerOf<TLatex> {
    static void Describe()
    {
        TLayout<TLatex>(TLatex::Class(), RootCompatNew<TLatex>)
            .Base<TText>("Text base class")
            .BaseOf<TAttLine>(Att("TAttLine"), "Line attributes")
            .Basic("fFactorSize", "!Relative size of subscripts and superscripts",
                   [](TLatex& t) -> Double_t& { return t.fFactorSize; })
            .Custom(ConstantDouble("fFactorPos", "!Relative position of subscripts and superscripts", 0.6))
            .Basic("fLimitFactorSize", "lower bound for subscripts/superscripts size",
                   [](TLatex& t) -> Int_t& { return t.fLimitFactorSize; })
            .Custom(ConstantDouble("fOriginSize", "Font size of the starting font", 0.04));
    }
};

// Each accessor spells out its reference return type. Without it the lambda would return a copy,
// and a value read from a file could not reach the object.
template <> struct TStreamerOf<TLine> {
    static void Describe()
    {
        TLayout<TLine>(TLine::Class(), RootCompatNew<TLine>)
            .Base<TObject>("Basic ROOT object")
            .BaseOf<TAttLine>(Att("TAttLine"), "Line attributes")
            .Basic("fX1", "X of 1st point", [](TLine& l) -> Double_t& { return l.fX1; })
            .Basic("fY1", "Y of 1st point", [](TLine& l) -> Double_t& { return l.fY1; })
            .Basic("fX2", "X of 2nd point", [](TLine& l) -> Double_t& { return l.fX2; })
            .Basic("fY2", "Y of 2nd point", [](TLine& l) -> Double_t& { return l.fY2; });
    }
};

// Paves, pave texts and legends all nest this layout, so a change to its elements or their order
// changes what is stored for those classes too.
template <> struct TStreamerOf<TBox> {
    static void Describe()
    {
        TLayout<TBox>(TBox::Class(), RootCompatNew<TBox>)
            .Base<TObject>("Basic ROOT object")
            .BaseOf<TAttLine>(Att("TAttLine"), "Line attributes")
            .BaseOf<TAttFill>(Att("TAttFill"), "Fill area attributes")
            .Basic("fX1", "X of 1st point", [](TBox& b) -> Double_t& { return b.fX1; })
            .Basic("fY1", "Y of 1st point", [](TBox& b) -> Double_t& { return b.fY1; })
            .Basic("fX2", "X of 2nd point", [](TBox& b) -> Double_t& { return b.fX2; })
            .Basic("fY2", "Y of 2nd point", [](TBox& b) -> Double_t& { return b.fY2; });
    }
};

// A pave stores two sets of corners: the four from TBox and the four NDC ones added here. The name
// is a plain string element because the base chain runs through TBox to TObject and contains no
// TNamed.
template <> struct TStreamerOf<TPave> {
    static void Describe()
    {
        TLayout<TPave>(TPave::Class(), RootCompatNew<TPave>)
            .Base<TBox>("Box class")
            .Basic("fX1NDC", "X1 point in NDC coordinates", [](TPave& p) -> Double_t& { return p.fX1NDC; })
            .Basic("fY1NDC", "Y1 point in NDC coordinates", [](TPave& p) -> Double_t& { return p.fY1NDC; })
            .Basic("fX2NDC", "X2 point in NDC coordinates", [](TPave& p) -> Double_t& { return p.fX2NDC; })
            .Basic("fY2NDC", "Y2 point in NDC coordinates", [](TPave& p) -> Double_t& { return p.fY2NDC; })
            .Basic("fBorderSize", "window box bordersize in pixels", [](TPave& p) -> Int_t& { return p.fBorderSize; })
            .Basic("fInit", "(=0 if transformation to NDC not yet done)", [](TPave& p) -> Int_t& { return p.fInit; })
            .Basic("fShadowColor", "Color of the pave's shadow", [](TPave& p) -> Int_t& { return p.fShadowColor; })
            .Basic("fCornerRadius", "Corner radius in case of option arc", [](TPave& p) -> Double_t& { return p.fCornerRadius; })
            .String("fOption", "Pave style", [](TPave& p) -> std::string& { return p.fOption; })
            .String("fName", "Pave name", [](TPave& p) -> std::string& { return p.fName; });
    }
};

// Line and fill attributes already arrive through TPave and its TBox base, so only the text
// attributes are added. The lines themselves are reached through the list pointer, whose accessor
// returns a reference to the pointer so that the pointer itself can be replaced.
template <> struct TStreamerOf<TPaveText> {
    static void Describe()
    {
        TLayout<TPaveText>(TPaveText::Class(), RootCompatNew<TPaveText>)
            .Base<TPave>("Pave base class")
            .BaseOf<TAttText>(Att("TAttText"), "Text attributes")
            .String("fLabel", "Label written at the top of the pavetext", [](TPaveText& p) -> std::string& { return p.fLabel; })
            .Basic("fLongest", "Length of the longest line", [](TPaveText& p) -> Int_t& { return p.fLongest; })
            .Basic("fMargin", "Text margin", [](TPaveText& p) -> Float_t& { return p.fMargin; })
            .Pointer<TList>("fLines", "List of labels", [](TPaveText& p) -> TList*& { return p.fLines; }, kFALSE, kTRUE);
    }
};

// The separations and the margin are Float_t while the column count is Int_t. The accessor types
// have to match the members exactly, since a reference cannot bind to a member of another
// arithmetic type and still change it.
template <> struct TStreamerOf<TLegend> {
    static void Describe()
    {
        TLayout<TLegend>(TLegend::Class(), RootCompatNew<TLegend>)
            .Base<TPave>("Pave base class")
            .BaseOf<TAttText>(Att("TAttText"), "Text attributes")
            .Pointer<TList>("fPrimitives", "List of TLegendEntries", [](TLegend& l) -> TList*& { return l.fPrimitives; },
                            kFALSE, kTRUE)
            .Basic("fEntrySeparation", "Separation between entries, as a fraction of",
                   [](TLegend& l) -> Float_t& { return l.fEntrySeparation; })
            .Basic("fMargin", "Fraction of total width used for symbol", [](TLegend& l) -> Float_t& { return l.fMargin; })
            .Basic("fNColumns", "Number of columns in the legend", [](TLegend& l) -> Int_t& { return l.fNColumns; })
            .Basic("fColumnSeparation", "Separation between columns, as a fraction of",
                   [](TLegend& l) -> Float_t& { return l.fColumnSeparation; });
    }
};

// An entry has no pave or box beneath it, so it lists all four attribute bases itself. The
// represented object is held by pointer and declared as TObject, which lets one entry stand for
// different kinds of object.
template <> struct TStreamerOf<TLegendEntry> {
    static void Describe()
    {
        TLayout<TLegendEntry>(TLegendEntry::Class(), RootCompatNew<TLegendEntry>)
            .Base<TObject>("Basic ROOT object")
            .BaseOf<TAttText>(Att("TAttText"), "Text attributes")
            .BaseOf<TAttLine>(Att("TAttLine"), "Line attributes")
            .BaseOf<TAttFill>(Att("TAttFill"), "Fill area attributes")
            .BaseOf<TAttMarker>(Att("TAttMarker"), "Marker attributes")
            .Pointer<TObject>("fObject", "pointer to object being represented by this entry",
                              [](TLegendEntry& e) -> TObject*& { return e.fObject; }, kFALSE, kFALSE)
            .String("fLabel", "Text associated with the entry, will become latex", [](TLegendEntry& e) -> std::string& { return e.fLabel; })
            .String("fOption", "Options associated with this entry", [](TLegendEntry& e) -> std::string& { return e.fOption; });
    }
};

namespace {

// Describes bases before the classes that build on them: TText before TLatex, TBox before TPave,
// and TPave before TPaveText and TLegend. Put a new class after its bases. The function stands
// below the specialisations because each must be declared before its first use, and it returns an
// int only so that it can initialise a constant.
int DescribeAll()
{
    TStreamerOf<TText>::Describe();
    TStreamerOf<TLatex>::Describe();
    TStreamerOf<TLine>::Describe();
    TStreamerOf<TBox>::Describe();
    TStreamerOf<TPave>::Describe();
    TStreamerOf<TPaveText>::Describe();
    TStreamerOf<TLegend>::Describe();
    TStreamerOf<TLegendEntry>::Describe();
    return 0;
}

// Initialising this constant is what runs the descriptions, during static initialisation and
// without a call from elsewhere. Nobody reads the value, hence the attribute. The language does
// not fix the order relative to initialisers in other source files.
[[maybe_unused]] const int registered = DescribeAll();

} // namespace
