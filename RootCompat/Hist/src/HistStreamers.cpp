// On-file layouts of axes, histograms, graphs and poly-markers.  A histogram read back is checked
// before use: the cells must match the axes, so corrupt data never index outside the contents.
#include "TAxis.h"
#include "TGraph.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH2.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TH3.h"
#include "TH3D.h"
#include "TH3F.h"
#include "TList.h"
#include "TPolyMarker.h"
#include "TStreamerLayout.h"

namespace {
// Builds, once during static initialisation, the list of stream elements for each class: a name, a
// title, a type and the means to write and read the member. DescribeAll runs the descriptions,
// base classes before the classes derived from them. The order of elements within a layout is
// their order on file, so swapping or dropping one changes the format. Reading depends on that
// order too: a count or an axis read earlier sizes or checks the array that comes later, and
// TBuffer::Fail is called on a mismatch.
typedef TClass::StreamerElement Element;
}

// Members of ROOT's axis that TAxis doesn't keep still get an element here. It writes a neutral
// value and drops what it reads, so the fields after it stay at their places.
template <> struct TStreamerOf<TAxis> {
    static void Describe()
    {
        // These attributes go through getters and setters by value, where the layouts below bind
        // references to members. The division count packs three levels in decimal: 510 is 5*100 +
        // 10, so n1 = 10, n2 = 5 and n3 = 0. The trailing Color_t and Style_t arguments name
        // ROOT's typedefs for the 16-bit values.
        TLayout<TAttAxis>(RootIO::AttClass("TAttAxis", 4))
            .Prop<Int_t>("fNdivisions", "Number of divisions(10000*n3 + 100*n2 + n1)",
                         [](const TAttAxis& a) { return a.GetNdivisions(); },
                         [](TAttAxis& a, Int_t v) { a.SetNdivisions(v, kTRUE); })
            .Prop<Short_t>("fAxisColor", "Color of the line axis", [](const TAttAxis& a) { return a.GetAxisColor(); },
                           [](TAttAxis& a, Short_t v) { a.SetAxisColor(v); }, "Color_t")
            .Prop<Short_t>("fLabelColor", "Color of labels", [](const TAttAxis& a) { return a.GetLabelColor(); },
                           [](TAttAxis& a, Short_t v) { a.SetLabelColor(v); }, "Color_t")
            .Prop<Short_t>("fLabelFont", "Font for labels", [](const TAttAxis& a) { return a.GetLabelFont(); },
                           [](TAttAxis& a, Short_t v) { a.SetLabelFont(v); }, "Style_t")
            .Prop<Float_t>("fLabelOffset", "Offset of labels", [](const TAttAxis& a) { return a.GetLabelOffset(); },
                           [](TAttAxis& a, Float_t v) { a.SetLabelOffset(v); })
            .Prop<Float_t>("fLabelSize", "Size of labels", [](const TAttAxis& a) { return a.GetLabelSize(); },
                           [](TAttAxis& a, Float_t v) { a.SetLabelSize(v); })
            .Prop<Float_t>("fTickLength", "Length of tick marks", [](const TAttAxis& a) { return a.GetTickLength(); },
                           [](TAttAxis& a, Float_t v) { a.SetTickLength(v); })
            .Prop<Float_t>("fTitleOffset", "Offset of axis title", [](const TAttAxis& a) { return a.GetTitleOffset(); },
                           [](TAttAxis& a, Float_t v) { a.SetTitleOffset(v); })
            .Prop<Float_t>("fTitleSize", "Size of axis title", [](const TAttAxis& a) { return a.GetTitleSize(); },
                           [](TAttAxis& a, Float_t v) { a.SetTitleSize(v); })
            .Prop<Short_t>("fTitleColor", "Color of axis title", [](const TAttAxis& a) { return a.GetTitleColor(); },
                           [](TAttAxis& a, Short_t v) { a.SetTitleColor(v); }, "Color_t")
            .Prop<Short_t>("fTitleFont", "Font for axis title", [](const TAttAxis& a) { return a.GetTitleFont(); },
                           [](TAttAxis& a, Short_t v) { a.SetTitleFont(v); }, "Style_t");

        // No member backs this status word: zero is written, and the value read is thrown away.
        // The read must still happen, because it moves the buffer past the two bytes to
        // fTimeDisplay.
        Element bits2;
        bits2.elementClass = "TStreamerBasicType";
        bits2.name = "fBits2";
        bits2.title = "Second bit status word";
        bits2.typeName = "UShort_t";
        bits2.type = TClass::kUShort;
        bits2.size = 2;
        bits2.write = [](TBuffer& b, const void*) { b.WriteUShort(0); };
        bits2.read = [](TBuffer& b, void*) { b.ReadUShort(); };

        // fNbins has to stay ahead of the edges, since XbinsElement compares the edge count with
        // the number of bins just read.
        TLayout<TAxis>(TAxis::Class(), RootCompatNew<TAxis>)
            .Base<TNamed>("The basis for a named object (name, title)")
            .BaseOf<TAttAxis>(RootIO::AttClass("TAttAxis", 4), "Axis attributes")
            .Basic("fNbins", "Number of bins", [](TAxis& a) -> Int_t& { return a.fNbins; })
            .Basic("fXmin", "low edge of first bin", [](TAxis& a) -> Double_t& { return a.fXmin; })
            .Basic("fXmax", "upper edge of last bin", [](TAxis& a) -> Double_t& { return a.fXmax; })
            .Custom(XbinsElement())
            .Basic("fFirst", "first bin to display", [](TAxis& a) -> Int_t& { return a.fFirst; })
            .Basic("fLast", "last bin to display", [](TAxis& a) -> Int_t& { return a.fLast; })
            .Custom(bits2)
            .Basic("fTimeDisplay", "on/off displaying time values instead of numerics",
                   [](TAxis& a) -> Bool_t& { return a.fTimeDisplay; })
            .String("fTimeFormat", "Date&time format, ex: 09/12/99 12:34:00",
                    [](TAxis& a) -> std::string& { return a.fTimeFormat; })
            .Pointer<TList>("fLabels", "List of labels", [](TAxis&) -> TList*& {
                // The axis keeps no label list, so the accessor hands out a scratch slot instead
                // of a member. A writer finds null in it; a reader may put a list there, which
                // lives until the next call on the same thread deletes it. Being thread_local, the
                // slot isn't shared between threads that stream axes at the same time.
                static thread_local TList* none = nullptr;
                delete none;
                // Without this reset the slot would keep a dangling pointer, and the next call
                // would delete the same list twice.
                none = nullptr;
                return none;
            }, kFALSE, kTRUE);
    }
    // The variable edges, checked against the number of bins read before them.
    static Element XbinsElement()
    {
        Element e;
        e.elementClass = "TStreamerObjectAny";
        e.name = "fXbins";
        e.title = "Bin edges array in X";
        e.typeName = "TArrayD";
        e.type = TClass::kAny;
        e.size = 24;
        e.write = [](TBuffer& b, const void* p) { RootIO::WriteArrayD(b, static_cast<const TAxis*>(p)->fXbins); };
        e.read = [](TBuffer& b, void* p) {
            TAxis& a = *static_cast<TAxis*>(p);
            // The bin count is tested before the edges are read and before it is used in
            // arithmetic. The upper limit also keeps the later GetNbins() + 2 within Int_t.
            if (a.fNbins < 1 || a.fNbins > 100000000)
                b.Fail("axis '" + a.fName + "' has " + std::to_string(a.fNbins) + " bins");
            RootIO::ReadArrayD(b, a.fXbins);
            // An empty array is valid and means equal bins between fXmin and fXmax. Otherwise the
            // edges include both ends, so 3 bins need exactly 4 edges.
            if (!a.fXbins.empty() && a.fXbins.size() != static_cast<size_t>(a.fNbins) + 1)
                b.Fail("axis '" + a.fName + "' has " + std::to_string(a.fNbins) + " bins but "
                       + std::to_string(a.fXbins.size()) + " edges");
        };
        return e;
    }
};

// Describes what 1D, 2D and 3D histograms share. The cell contents aren't among it, because their
// number on file is float or double according to the concrete class; Contents supplies them after
// the base part.
template <> struct TStreamerOf<TH1> {
    static void Describe()
    {
        // The titles are more than remarks: in ROOT's conventions a leading "->" marks a pointer
        // that is never null, and a name in brackets gives the member that counts an array. The
        // first flag of fFunctions is true to go with its "->", unlike the other pointers
        // described here. fBufferSize must precede fBuffer because it tells the reader how many
        // values follow.
        TLayout<TH1>(TH1::Class())
            .Base<TNamed>("The basis for a named object (name, title)")
            .BaseOf<TAttLine>(RootIO::AttClass("TAttLine", 2), "Line attributes")
            .BaseOf<TAttFill>(RootIO::AttClass("TAttFill", 2), "Fill area attributes")
            .BaseOf<TAttMarker>(RootIO::AttClass("TAttMarker", 2), "Marker attributes")
            .Basic("fNcells", "number of bins(1D), cells (2D) +U/Overflows", [](TH1& h) -> Int_t& { return h.fNcells; })
            .Object("fXaxis", "X axis descriptor", [](TH1& h) -> TAxis& { return h.fXaxis; })
            .Object("fYaxis", "Y axis descriptor", [](TH1& h) -> TAxis& { return h.fYaxis; })
            .Object("fZaxis", "Z axis descriptor", [](TH1& h) -> TAxis& { return h.fZaxis; })
            .Basic("fBarOffset", "(1000*offset) for bar charts or legos", [](TH1& h) -> Short_t& { return h.fBarOffset; })
            .Basic("fBarWidth", "(1000*width) for bar charts or legos", [](TH1& h) -> Short_t& { return h.fBarWidth; })
            .Basic("fEntries", "Number of entries", [](TH1& h) -> Double_t& { return h.fEntries; })
            .Basic("fTsumw", "Total Sum of weights", [](TH1& h) -> Double_t& { return h.fTsumw; })
            .Basic("fTsumw2", "Total Sum of squares of weights", [](TH1& h) -> Double_t& { return h.fTsumw2; })
            .Basic("fTsumwx", "Total Sum of weight*X", [](TH1& h) -> Double_t& { return h.fTsumwx; })
            .Basic("fTsumwx2", "Total Sum of weight*X*X", [](TH1& h) -> Double_t& { return h.fTsumwx2; })
            .Basic("fMaximum", "Maximum value for plotting", [](TH1& h) -> Double_t& { return h.fMaximum; })
            .Basic("fMinimum", "Minimum value for plotting", [](TH1& h) -> Double_t& { return h.fMinimum; })
            .Basic("fNormFactor", "Normalization factor", [](TH1& h) -> Double_t& { return h.fNormFactor; })
            .ArrayD("fContour", "Array to display contour levels", [](TH1& h) -> std::vector<Double_t>& { return h.fContour; })
            .ArrayD("fSumw2", "Array of sum of squares of weights", [](TH1& h) -> std::vector<Double_t>& { return h.fSumw2; })
            .String("fOption", "histogram options", [](TH1& h) -> std::string& { return h.fOption; })
            .Pointer<TList>("fFunctions", "->Pointer to list of functions (fits and user)",
                            [](TH1& h) -> TList*& { return h.fFunctions; }, kTRUE, kTRUE)
            .Basic("fBufferSize", "fBuffer size", [](TH1& h) -> Int_t& { return h.fBufferSize; })
            .Counted<Double_t>("fBuffer", "[fBufferSize] entry buffer", "fBufferSize",
                               [](TH1& h) -> std::vector<Double_t>& { return h.fBuffer; },
                               [](TH1& h) { return h.fBufferSize; });
    }
    // The contents as the base TArrayD (or TArrayF), checked against the axes.
    static Element Contents(Bool_t asFloat, Int_t dimension)
    {
        Element e;
        e.elementClass = "TStreamerBase";
        e.name = asFloat ? "TArrayF" : "TArrayD";
        e.title = asFloat ? "Array of floats" : "Array of doubles";
        e.typeName = "BASE";
        e.type = TClass::kBase;
        e.baseVersion = 1;
        // The pointer is cast straight to TH1, which relies on TH1 being the first base all the
        // way up from the concrete class. Float and double classes share fArray, and asFloat alone
        // selects the format on file, so it must be the same for writing and reading.
        e.write = [asFloat](TBuffer& b, const void* p) {
            const TH1& h = *static_cast<const TH1*>(p);
            if (asFloat)
                RootIO::WriteArrayF(b, h.fArray);
            else
                RootIO::WriteArrayD(b, h.fArray);
        };
        e.read = [asFloat, dimension](TBuffer& b, void* p) {
            TH1& h = *static_cast<TH1*>(p);
            if (asFloat)
                RootIO::ReadArrayF(b, h.fArray);
            else
                RootIO::ReadArrayD(b, h.fArray);
            // Each axis adds an underflow and an overflow bin: 10 by 5 bins give 12*7 = 84 cells,
            // and 4 bins in z make that 84*6 = 504. The product is 64 bits wide, as two large axes
            // can exceed Int_t: 100000 by 100000 bins already need over 10^10 cells.
            Long64_t cells = h.fXaxis.GetNbins() + 2;
            if (dimension > 1)
                cells *= h.fYaxis.GetNbins() + 2;
            if (dimension > 2)
                cells *= h.fZaxis.GetNbins() + 2;
            std::string what = "histogram '" + h.fName + "'";
            // Three numbers must agree: the stored fNcells, the length of the array and the
            // product from the axes. A bin number computed from the axes could otherwise fall
            // outside fArray.
            if (h.fNcells != cells || static_cast<Long64_t>(h.fArray.size()) != cells)
                b.Fail(what + " holds " + std::to_string(h.fArray.size()) + " cells for " + std::to_string(h.fNcells)
                       + ", its axes need " + std::to_string(cells));
            // fSumw2 was read with the TH1 part but is checked here, where the dimension is known.
            // Empty means that no squared weights are kept per cell; a partly filled array is
            // refused, since it is indexed by the same global bin as the contents.
            if (!h.fSumw2.empty() && static_cast<Long64_t>(h.fSumw2.size()) != cells)
                b.Fail(what + " holds errors for " + std::to_string(h.fSumw2.size()) + " of its " + std::to_string(cells)
                       + " cells");
            // The parent links aren't in the layout, so they are set again to the object being
            // read. All three axes get one, whatever the dimension.
            h.fXaxis.SetParent(&h);
            h.fYaxis.SetParent(&h);
            h.fZaxis.SetParent(&h);
            // The directory link isn't stored either; a histogram just read belongs to no
            // directory until it is attached to one.
            h.fDirectory = nullptr;
            // The cumulative sums used for sampling derive from the contents. Any left from before
            // the read would describe the old cells, so they are dropped.
            h.fIntegral.clear();
        };
        return e;
    }
};

// TH2 declares no fields of its own, so the y sums bound here are inherited from TH1. They are
// described at this level and not in TH1's layout, so 1D histograms don't store them.
template <> struct TStreamerOf<TH2> {
    static void Describe()
    {
        // No member holds a scale factor: 1.0, which changes nothing as a factor, is written, and
        // the value read is ignored. Its eight bytes must still be consumed before fTsumwy.
        Element scale;
        scale.elementClass = "TStreamerBasicType";
        scale.name = "fScalefactor";
        scale.title = "Scale factor";
        scale.typeName = "Double_t";
        scale.type = TClass::kDouble;
        scale.size = 8;
        scale.write = [](TBuffer& b, const void*) { b.WriteDouble(1.0); };
        scale.read = [](TBuffer& b, void*) { b.ReadDouble(); };
        TLayout<TH2>(TH2::Class())
            .Base<TH1>("1-Dim histogram base class")
            .Custom(scale)
            .Basic("fTsumwy", "Total Sum of weight*Y", [](TH2& h) -> Double_t& { return h.fTsumwy; })
            .Basic("fTsumwy2", "Total Sum of weight*Y*Y", [](TH2& h) -> Double_t& { return h.fTsumwy2; })
            .Basic("fTsumwxy", "Total Sum of weight*X*Y", [](TH2& h) -> Double_t& { return h.fTsumwxy; });
    }
};

// Like TH2, this binds sums inherited from TH1, adding those with z. The mixed sums serve the
// covariances: the one of x and z is fTsumwxz/fTsumw less the product of the two means.
template <> struct TStreamerOf<TH3> {
    static void Describe()
    {
        // TAtt3D gets a layout without elements, with TObject merely filling the template
        // argument. This gives the class a description for the base element below to refer to.
        TLayout<TObject>(RootIO::AttClass("TAtt3D", 1));
        TLayout<TH3>(TH3::Class())
            .Base<TH1>("1-Dim histogram base class")
            .Custom(Att3D())
            .Basic("fTsumwy", "Total Sum of weight*Y", [](TH3& h) -> Double_t& { return h.fTsumwy; })
            .Basic("fTsumwy2", "Total Sum of weight*Y*Y", [](TH3& h) -> Double_t& { return h.fTsumwy2; })
            .Basic("fTsumwxy", "Total Sum of weight*X*Y", [](TH3& h) -> Double_t& { return h.fTsumwxy; })
            .Basic("fTsumwz", "Total Sum of weight*Z", [](TH3& h) -> Double_t& { return h.fTsumwz; })
            .Basic("fTsumwz2", "Total Sum of weight*Z*Z", [](TH3& h) -> Double_t& { return h.fTsumwz2; })
            .Basic("fTsumwxz", "Total Sum of weight*X*Z", [](TH3& h) -> Double_t& { return h.fTsumwxz; })
            .Basic("fTsumwyz", "Total Sum of weight*Y*Z", [](TH3& h) -> Double_t& { return h.fTsumwyz; });
    }
    // The 3D attribute base has no members: its version and byte count only.
    static Element Att3D()
    {
        Element e;
        e.elementClass = "TStreamerBase";
        e.name = "TAtt3D";
        e.title = "3D attributes";
        e.typeName = "BASE";
        e.type = TClass::kBase;
        e.baseVersion = 1;
        // WriteVersion with kTRUE leaves room for a byte count and returns its position, which
        // SetByteCount then fills in. With no members to write, the two calls follow each other
        // directly.
        e.write = [](TBuffer& b, const void*) {
            UInt_t c = b.WriteVersion(1, kTRUE);
            b.SetByteCount(c);
            b.NoteClass(RootIO::AttClass("TAtt3D", 1));
        };
        // The start and count from ReadVersion go to CheckByteCount, which compares them with the
        // position reached. Nothing is read in between, so a matching record holds the version
        // alone.
        e.read = [](TBuffer& b, void*) {
            UInt_t start, bcnt;
            b.ReadVersion(&start, &bcnt);
            b.CheckByteCount(start, bcnt, "TAtt3D");
        };
        return e;
    }
};

// Adds the array to the TH1, TH2 or TH3 part for one concrete class. asFloat and dimension must
// fit H: a wrong dimension makes the cell check compare against the wrong number of axes.
template <class H, class Base> void DescribeConcrete(const char* baseTitle, Bool_t asFloat, Int_t dimension)
{
    // The concrete classes pass RootCompatNew, while the TH1, TH2 and TH3 layouts don't; TH2 and
    // TH3 have protected constructors and aren't created on their own. The word template is
    // required because the type of TLayout<H> depends on H.
    TLayout<H>(H::Class(), RootCompatNew<H>)
        .template Base<Base>(baseTitle)
        .Custom(TStreamerOf<TH1>::Contents(asFloat, dimension));
}

// The graph keeps no separate point count: fX.size() serves for both arrays, so fY must always be
// as long as fX.
template <> struct TStreamerOf<TGraph> {
    static void Describe()
    {
        Element npoints;
        npoints.elementClass = "TStreamerBasicType";
        npoints.name = "fNpoints";
        npoints.title = "Number of points <= fMaxSize";
        npoints.typeName = "Int_t";
        npoints.type = TClass::kInt;
        npoints.size = 4;
        npoints.write = [](TBuffer& b, const void* p) {
            b.WriteInt(static_cast<Int_t>(static_cast<const TGraph*>(p)->fX.size()));
        };
        // The count is checked before any memory is taken for it. Both vectors are then sized at
        // once, because the counted arrays that follow ask fX.size() for their length: after
        // reading 3 here, fX and fY are each read as 3 values.
        npoints.read = [](TBuffer& b, void* p) {
            TGraph& g = *static_cast<TGraph*>(p);
            Int_t n = b.CheckCount(b.ReadInt(), 16, "the points of a graph");
            g.fX.assign(static_cast<size_t>(n), 0);
            g.fY.assign(static_cast<size_t>(n), 0);
        };
        auto count = [](TGraph& g) { return static_cast<Int_t>(g.fX.size()); };
        // fNpoints must come before both arrays. fMinimum is stored ahead of fMaximum here, the
        // reverse of the order in TH1, so the two lists can't be copied from one another.
        TLayout<TGraph>(TGraph::Class(), RootCompatNew<TGraph>)
            .Base<TNamed>("The basis for a named object (name, title)")
            .BaseOf<TAttLine>(RootIO::AttClass("TAttLine", 2), "Line attributes")
            .BaseOf<TAttFill>(RootIO::AttClass("TAttFill", 2), "Fill area attributes")
            .BaseOf<TAttMarker>(RootIO::AttClass("TAttMarker", 2), "Marker attributes")
            .Custom(npoints)
            .Counted<Double_t>("fX", "[fNpoints] array of X points", "fNpoints",
                               [](TGraph& g) -> std::vector<Double_t>& { return g.fX; }, count)
            .Counted<Double_t>("fY", "[fNpoints] array of Y points", "fNpoints",
                               [](TGraph& g) -> std::vector<Double_t>& { return g.fY; }, count)
            .Pointer<TList>("fFunctions", "Pointer to list of functions (fits and user)",
                            [](TGraph& g) -> TList*& { return g.fFunctions; }, kFALSE, kTRUE)
            .Pointer<TH1F>("fHistogram", "Pointer to histogram used for drawing axis",
                           [](TGraph& g) -> TH1F*& { return g.fHistogram; }, kFALSE, kTRUE)
            .Basic("fMinimum", "Minimum value for plotting along y", [](TGraph& g) -> Double_t& { return g.fMinimum; })
            .Basic("fMaximum", "Maximum value for plotting along y", [](TGraph& g) -> Double_t& { return g.fMaximum; });
    }
};

// The coordinate vectors are protected in TPolyMarker, so these lambdas must stay inside a class
// that has access to them.
template <> struct TStreamerOf<TPolyMarker> {
    static void Describe()
    {
        Element n;
        n.elementClass = "TStreamerBasicType";
        n.name = "fN";
        n.title = "number of points";
        n.typeName = "Int_t";
        n.type = TClass::kInt;
        n.size = 4;
        // This writes the points kept, as Size() reports them, and not GetN(). With 10 points kept
        // and fLastPoint = 3, fN is 10 while GetN() is 4; fLastPoint is stored on its own so both
        // survive.
        n.write = [](TBuffer& b, const void* p) {
            b.WriteInt(static_cast<Int_t>(static_cast<const TPolyMarker*>(p)->fX.size()));
        };
        // As for a graph, sizing both vectors here is what gives the count lambda the right length
        // when fX and fY are read.
        n.read = [](TBuffer& b, void* p) {
            TPolyMarker& m = *static_cast<TPolyMarker*>(p);
            Int_t k = b.CheckCount(b.ReadInt(), 16, "the points of a poly-marker");
            m.fX.assign(static_cast<size_t>(k), 0);
            m.fY.assign(static_cast<size_t>(k), 0);
        };
        auto count = [](TPolyMarker& m) { return static_cast<Int_t>(m.fX.size()); };
        TLayout<TPolyMarker>(TPolyMarker::Class(), RootCompatNew<TPolyMarker>)
            .Base<TObject>("Basic ROOT object")
            .BaseOf<TAttMarker>(RootIO::AttClass("TAttMarker", 2), "Marker attributes")
            .Custom(n)
            .Basic("fLastPoint", "The index of the last filled point", [](TPolyMarker& m) -> Int_t& { return m.fLastPoint; })
            .Counted<Double_t>("fX", "[fN] Array of X coordinates", "fN",
                               [](TPolyMarker& m) -> std::vector<Double_t>& { return m.fX; }, count)
            .Counted<Double_t>("fY", "[fN] Array of Y coordinates", "fN",
                               [](TPolyMarker& m) -> std::vector<Double_t>& { return m.fY; }, count)
            .String("fOption", "options", [](TPolyMarker& m) -> std::string& { return m.fOption; });
    }
};

namespace {

// TAxis comes before TH1, which embeds three axes, and each base before its derived classes. TH1F
// is also described before TGraph, which points to one. A new histogram class belongs after its
// base. The result is there just to initialise the variable below.
int DescribeAll()
{
    TStreamerOf<TAxis>::Describe();
    TStreamerOf<TH1>::Describe();
    TStreamerOf<TH2>::Describe();
    TStreamerOf<TH3>::Describe();
    DescribeConcrete<TH1D, TH1>("1-Dim histogram base class", kFALSE, 1);
    DescribeConcrete<TH1F, TH1>("1-Dim histogram base class", kTRUE, 1);
    DescribeConcrete<TH2D, TH2>("2-Dim histogram base class", kFALSE, 2);
    DescribeConcrete<TH2F, TH2>("2-Dim histogram base class", kTRUE, 2);
    DescribeConcrete<TH3D, TH3>("3-Dim histogram base class", kFALSE, 3);
    DescribeConcrete<TH3F, TH3>("3-Dim histogram base class", kTRUE, 3);
    TStreamerOf<TGraph>::Describe();
    TStreamerOf<TPolyMarker>::Describe();
    return 0;
}

// Initialising this constant runs the registration when the program or library is loaded. The
// order relative to statics in other source files isn't fixed by the language, so those can't
// count on the layouts being present. In a static library the linker must be made to keep this
// object file, or nothing is registered.
[[maybe_unused]] const int registered = DescribeAll();

} // namespace
