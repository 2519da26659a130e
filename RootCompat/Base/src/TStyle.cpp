// Plot styles and the current style.
#include "TStyle.h"
#include "TClass.h"
#include "TColor.h"
#include "TError.h"
#include "TList.h"
#include "TROOT.h"

#include <cctype>
#include <cstring>
#include <string>

// Keeps plot settings as named styles and the current one in gStyle. The named constructor fills
// in the defaults through Reset, applies the extra settings of "Plain" and registers the style in
// gROOT's list, where it takes the place of a style with the same name. Copy is where settings
// pass from one style to another: the copy constructor, assignment and Clone all go through it.
// The axis settings sit in three TAttAxis members, picked by an option string that getters and
// setters read differently. A name clash deletes the older style, so pointers to it must not be
// used after that.
RootCompatClassImp(TStyle, "TNamed", "TAttLine", "TAttFill", "TAttMarker", "TAttText")

TStyle* gStyle = nullptr;

namespace {

std::string lower(Option_t* s)
{
    std::string r = s ? s : "";
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (auto& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

// Has the default settings but does not register itself, so gROOT's list does not hold this style.
TStyle::TStyle()
{
    Reset();
}

TStyle::TStyle(const char* name, const char* title) : TNamed(name, title)
{
    // Reset comes first because the "Plain" settings below override only part of the defaults; run
    // later, it would wipe them out.
    Reset();
    std::string n = name ? name : "";
    if (n == "Plain") {
        // Black and white, no borders, white backgrounds.
        SetFrameBorderMode(0);
        SetFrameFillColor(0);
        SetCanvasBorderMode(0);
        SetPadBorderMode(0);
        SetPadColor(0);
        SetCanvasColor(0);
        SetTitleFillColor(0);
        SetTitleBorderSize(1);
        SetStatColor(0);
        SetStatBorderSize(1);
        SetLegendBorderSize(1);
    }
    // Registration comes last, so the list receives a style whose settings are complete.
    Register();
}

// The bases copy the name and title too, which Copy then leaves alone. The new object is not
// registered, so two styles of one name can exist while the list knows only the first.
TStyle::TStyle(const TStyle& style)
    : TNamed(style), TAttLine(style), TAttFill(style), TAttMarker(style), TAttText(style)
{
    style.Copy(*this);
}

// Takes over the settings only: the target keeps its own name, title and place in the list.
TStyle& TStyle::operator=(const TStyle& style)
{
    if (this != &style)
        style.Copy(*this);
    return *this;
}

TStyle::~TStyle()
{
    // The style leaves the list before a successor is chosen; otherwise Last() could return the
    // very object being destroyed.
    if (gROOT)
        gROOT->GetListOfStyles()->Remove(this);
    // Only the current style needs a successor: the last one still in the list, or null when gROOT
    // is gone.
    if (gStyle == this)
        gStyle = gROOT ? dynamic_cast<TStyle*>(gROOT->GetListOfStyles()->Last()) : nullptr;
}

void TStyle::Register()
{
    if (!gROOT)
        return;
    TList* styles = gROOT->GetListOfStyles();
    // A new style replaces one of the same name, as ROOT does.
    if (TStyle* old = dynamic_cast<TStyle*>(styles->FindObject(GetName()))) {
        styles->Remove(old);
        // gStyle moves to the new style before the old one is deleted. The destructor then finds
        // that gStyle is not the old style and does not hand it to the last one in the list.
        if (gStyle == old)
            gStyle = this;
        delete old;
    }
    styles->Add(this);
}

// Both constructors register their object, so "Plain" needs no variable here. A second call
// replaces both styles and makes the new "Default" current again.
void TStyle::BuildStyles()
{
    TStyle* def = new TStyle("Default", "Default Style");
    new TStyle("Plain", "Plain Style (no colors/fill areas)");
    gStyle = def;
}

void TStyle::cd()
{
    gStyle = this;
}

// Does nothing when the target is not a TStyle. The fields are listed one by one, so a setting
// added to the class needs a line here as well as in Reset; without it copies, assignments and
// clones would silently lose the value.
void TStyle::Copy(TObject& obj) const
{
    TStyle* s = dynamic_cast<TStyle*>(&obj);
    if (!s)
        return;
    std::string name = s->fName;
    std::string title = s->fTitle;
    // Every setting, but the target keeps its own name and registration.
    TAttLine::Copy(*s);
    TAttFill::Copy(*s);
    TAttMarker::Copy(*s);
    TAttText::Copy(*s);
    s->fXaxis = fXaxis;
    s->fYaxis = fYaxis;
    s->fZaxis = fZaxis;
    s->fBarWidth = fBarWidth;
    s->fBarOffset = fBarOffset;
    s->fColorModelPS = fColorModelPS;
    s->fDrawBorder = fDrawBorder;
    s->fOptLogx = fOptLogx;
    s->fOptLogy = fOptLogy;
    s->fOptLogz = fOptLogz;
    s->fOptDate = fOptDate;
    s->fOptStat = fOptStat;
    s->fOptTitle = fOptTitle;
    s->fOptFile = fOptFile;
    s->fOptFit = fOptFit;
    s->fShowEventStatus = fShowEventStatus;
    s->fShowEditor = fShowEditor;
    s->fShowToolBar = fShowToolBar;
    s->fNumberContours = fNumberContours;
    s->fEndErrorSize = fEndErrorSize;
    s->fErrorX = fErrorX;
    s->fCanvasPreferGL = fCanvasPreferGL;
    s->fCanvasColor = fCanvasColor;
    s->fCanvasBorderSize = fCanvasBorderSize;
    s->fCanvasBorderMode = fCanvasBorderMode;
    s->fCanvasDefH = fCanvasDefH;
    s->fCanvasDefW = fCanvasDefW;
    s->fCanvasDefX = fCanvasDefX;
    s->fCanvasDefY = fCanvasDefY;
    s->fPadColor = fPadColor;
    s->fPadBorderSize = fPadBorderSize;
    s->fPadBorderMode = fPadBorderMode;
    s->fPadBottomMargin = fPadBottomMargin;
    s->fPadTopMargin = fPadTopMargin;
    s->fPadLeftMargin = fPadLeftMargin;
    s->fPadRightMargin = fPadRightMargin;
    s->fPadGridX = fPadGridX;
    s->fPadGridY = fPadGridY;
    s->fPadTickX = fPadTickX;
    s->fPadTickY = fPadTickY;
    s->fPaperSizeX = fPaperSizeX;
    s->fPaperSizeY = fPaperSizeY;
    s->fScreenFactor = fScreenFactor;
    s->fStatColor = fStatColor;
    s->fStatTextColor = fStatTextColor;
    s->fStatBorderSize = fStatBorderSize;
    s->fStatFont = fStatFont;
    s->fStatFontSize = fStatFontSize;
    s->fStatStyle = fStatStyle;
    s->fStatFormat = fStatFormat;
    s->fStatX = fStatX;
    s->fStatY = fStatY;
    s->fStatW = fStatW;
    s->fStatH = fStatH;
    s->fStripDecimals = fStripDecimals;
    s->fTitleAlign = fTitleAlign;
    s->fTitleColor = fTitleColor;
    s->fTitleTextColor = fTitleTextColor;
    s->fTitleBorderSize = fTitleBorderSize;
    s->fTitleFont = fTitleFont;
    s->fTitleFontSize = fTitleFontSize;
    s->fTitleStyle = fTitleStyle;
    s->fTitleX = fTitleX;
    s->fTitleY = fTitleY;
    s->fTitleW = fTitleW;
    s->fTitleH = fTitleH;
    s->fLegoInnerR = fLegoInnerR;
    // All 30 entries are copied, including entry 0, which GetLineStyleString falls back on.
    for (int i = 0; i < 30; ++i)
        s->fLineStyle[i] = fLineStyle[i];
    s->fHeaderPS = fHeaderPS;
    s->fTitlePS = fTitlePS;
    s->fFitFormat = fFitFormat;
    s->fPaintTextFormat = fPaintTextFormat;
    s->fLineScalePS = fLineScalePS;
    s->fTimeOffset = fTimeOffset;
    s->fIsReading = fIsReading;
    s->fFuncColor = fFuncColor;
    s->fFuncStyle = fFuncStyle;
    s->fFuncWidth = fFuncWidth;
    s->fGridColor = fGridColor;
    s->fGridStyle = fGridStyle;
    s->fGridWidth = fGridWidth;
    s->fLegendBorderSize = fLegendBorderSize;
    s->fLegendFillColor = fLegendFillColor;
    s->fLegendFont = fLegendFont;
    s->fLegendTextSize = fLegendTextSize;
    s->fHatchesLineWidth = fHatchesLineWidth;
    s->fHatchesSpacing = fHatchesSpacing;
    s->fFrameFillColor = fFrameFillColor;
    s->fFrameLineColor = fFrameLineColor;
    s->fFrameFillStyle = fFrameFillStyle;
    s->fFrameLineStyle = fFrameLineStyle;
    s->fFrameLineWidth = fFrameLineWidth;
    s->fFrameBorderSize = fFrameBorderSize;
    s->fFrameBorderMode = fFrameBorderMode;
    s->fHistFillColor = fHistFillColor;
    s->fHistLineColor = fHistLineColor;
    s->fHistFillStyle = fHistFillStyle;
    s->fHistLineStyle = fHistLineStyle;
    s->fHistLineWidth = fHistLineWidth;
    s->fHistMinimumZero = fHistMinimumZero;
    s->fHistTopMargin = fHistTopMargin;
    s->fName = name;
    s->fTitle = title;
}

// Without a new name "Default" becomes "Default_clone". A second unnamed clone has that same name,
// so registering it deletes the first clone.
TObject* TStyle::Clone(const char* newname) const
{
    // A clone is a new registered style; without a new name it replaces this one in the list of
    // styles, as ROOT's same-name rule says, so it must have a name of its own.
    std::string name = (newname && *newname) ? newname : std::string(GetName()) + "_clone";
    // The constructor has already run Reset, and the "Plain" overrides if that is the new name;
    // Copy then puts this style's settings over them.
    TStyle* s = new TStyle(name.c_str(), GetTitle());
    Copy(*s);
    s->fName = name;
    return s;
}

// ROOT's "Default" style.
void TStyle::Reset(Option_t*)
{
    fIsReading = kTRUE;
    TAttLine::ResetAttLine();
    TAttFill::ResetAttFill();
    TAttText::ResetAttText();
    TAttMarker::ResetAttMarker();
    // These two must follow ResetAttFill, which would otherwise set the fill attributes back to
    // its own values.
    SetFillStyle(1001);
    SetFillColor(19);
    fXaxis = TAttAxis();
    fYaxis = TAttAxis();
    fZaxis = TAttAxis();
    fCanvasPreferGL = kFALSE;
    // Set before the pad, statistics box and title colours, which are taken from it further down;
    // the pad's border size and mode follow the canvas in the same way. Changing the canvas later
    // does not update them, since they are plain copies.
    fCanvasColor = 19;
    fCanvasBorderSize = 2;
    fCanvasBorderMode = 1;
    fCanvasDefH = 500;
    fCanvasDefW = 700;
    fCanvasDefX = 10;
    fCanvasDefY = 10;
    fPadColor = fCanvasColor;
    fPadBorderSize = fCanvasBorderSize;
    fPadBorderMode = fCanvasBorderMode;
    fPadBottomMargin = 0.1f;
    fPadTopMargin = 0.1f;
    fPadLeftMargin = 0.1f;
    fPadRightMargin = 0.1f;
    fPadGridX = kFALSE;
    fPadGridY = kFALSE;
    fPadTickX = 0;
    fPadTickY = 0;
    fFuncColor = 1;
    fFuncStyle = 1;
    fFuncWidth = 3;
    fGridColor = 0;
    fGridStyle = 3;
    fGridWidth = 1;
    fHistLineColor = 1;
    fHistFillColor = 0;
    fHistFillStyle = 1001;
    fHistLineStyle = 1;
    fHistLineWidth = 1;
    fHistMinimumZero = kFALSE;
    fHistTopMargin = 0.05;
    fFrameLineColor = 1;
    fFrameFillColor = 0;
    fFrameFillStyle = 1001;
    fFrameLineStyle = 1;
    fFrameLineWidth = 1;
    fFrameBorderSize = 1;
    fFrameBorderMode = 1;
    fBarWidth = 1;
    fBarOffset = 0;
    fDrawBorder = 0;
    fOptLogx = 0;
    fOptLogy = 0;
    fOptLogz = 0;
    fOptDate = 0;
    fOptFile = 0;
    fOptFit = 0;
    fOptStat = 1;
    fOptTitle = 1;
    fEndErrorSize = 2;
    fErrorX = 0.5f;
    fScreenFactor = 1;
    fStatColor = fCanvasColor;
    fStatTextColor = 1;
    fStatBorderSize = 2;
    fStatFont = 62;
    fStatFontSize = 0;
    fStatStyle = 1001;
    fStatW = 0.20f;
    fStatH = 0.16f;
    fStatX = 0.98f;
    fStatY = 0.995f;
    fStatFormat = "6.4g";
    fFitFormat = "5.4g";
    fPaintTextFormat = "g";
    fTimeOffset = 788918400;
    fTitleAlign = 13;
    fTitleColor = fCanvasColor;
    fTitleTextColor = 1;
    fTitleBorderSize = 2;
    fTitleFont = 62;
    fTitleFontSize = 0;
    fTitleStyle = 1001;
    fTitleW = 0;
    fTitleH = 0;
    fTitleX = 0.01f;
    fTitleY = 0.995f;
    fShowEventStatus = 0;
    fShowEditor = 0;
    fShowToolBar = 0;
    fLegoInnerR = 0.5f;
    fHeaderPS.clear();
    fTitlePS.clear();
    // Reset leaves the name, the title and the registration as they are, so a registered style can
    // be reset in place.
    fStripDecimals = kTRUE;
    fNumberContours = 20;
    fLineScalePS = 3;
    fColorModelPS = 0;
    fLegendBorderSize = 4;
    fLegendFillColor = 0;
    fLegendFont = 62;
    fLegendTextSize = 0;
    fHatchesLineWidth = 1;
    fHatchesSpacing = 1;
    static const char* dashes[11] = {"",
                                     " ",
                                     " 12 12",
                                     " 4 8",
                                     " 12 16 4 16",
                                     " 20 12 4 12",
                                     " 20 12 4 12 4 12 4 12",
                                     " 20 20",
                                     " 20 12 4 12 4 12",
                                     " 80 20",
                                     " 80 40 4 40"};
    // The table covers entries 0 to 10; entries 11 to 29 get a single blank until
    // SetLineStyleString fills them.
    for (int i = 0; i < 30; ++i)
        fLineStyle[i] = i < 11 ? dashes[i] : " ";
    fPaperSizeX = 20;
    fPaperSizeY = 26;
}

// Reads only the first character, in either case: "yz" gives 2. Null or empty means x, and any
// other letter gives 0.
Int_t TStyle::AxisChoice(Option_t* axis) const
{
    char a = axis && *axis ? static_cast<char>(std::toupper(static_cast<unsigned char>(axis[0]))) : 'X';
    if (a == 'X')
        return 1;
    if (a == 'Y')
        return 2;
    if (a == 'Z')
        return 3;
    return 0;
}

const TAttAxis* TStyle::GetAttAxis(Option_t* axis) const
{
    switch (AxisChoice(axis)) {
    case 2:
        return &fYaxis;
    case 3:
        return &fZaxis;
    // Takes both 1 and 0, so an unknown axis letter answers with the x axis and the result is
    // never null. The getters below rely on that when they use the pointer unchecked.
    default:
        return &fXaxis;
    }
}

// This getter and those after it answer for one axis only; asked for "xyz", they return the x
// value.
Int_t TStyle::GetNdivisions(Option_t* axis) const { return GetAttAxis(axis)->GetNdivisions(); }
Color_t TStyle::GetAxisColor(Option_t* axis) const { return GetAttAxis(axis)->GetAxisColor(); }
Color_t TStyle::GetLabelColor(Option_t* axis) const { return GetAttAxis(axis)->GetLabelColor(); }
Style_t TStyle::GetLabelFont(Option_t* axis) const { return GetAttAxis(axis)->GetLabelFont(); }
Float_t TStyle::GetLabelOffset(Option_t* axis) const { return GetAttAxis(axis)->GetLabelOffset(); }
Float_t TStyle::GetLabelSize(Option_t* axis) const { return GetAttAxis(axis)->GetLabelSize(); }
Color_t TStyle::GetTitleColor(Option_t* axis) const { return GetAttAxis(axis)->GetTitleColor(); }
Style_t TStyle::GetTitleFont(Option_t* axis) const { return GetAttAxis(axis)->GetTitleFont(); }
Float_t TStyle::GetTitleOffset(Option_t* axis) const { return GetAttAxis(axis)->GetTitleOffset(); }
Float_t TStyle::GetTitleSize(Option_t* axis) const { return GetAttAxis(axis)->GetTitleSize(); }
Float_t TStyle::GetTickLength(Option_t* axis) const { return GetAttAxis(axis)->GetTickLength(); }

// Generates one setter per axis attribute. Unlike the getters, a setter looks for each letter
// anywhere in the option, in either case: "XZ" changes x and z, and "xyz" all three. A null or
// empty option, or one without these letters, changes nothing, whereas a getter would take it as
// x. Method names both the TStyle setter and the TAttAxis setter it calls, so the two must match.
#define RC_STYLE_AXIS_SETTER(Method, Type)                                                         \
    void TStyle::Method(Type value, Option_t* axis)                                                \
    {                                                                                              \
        std::string opt = lower(axis);                                                             \
        if (opt.find('x') != std::string::npos)                                                    \
            fXaxis.Method(value);                                                                  \
        if (opt.find('y') != std::string::npos)                                                    \
            fYaxis.Method(value);                                                                  \
        if (opt.find('z') != std::string::npos)                                                    \
            fZaxis.Method(value);                                                                  \
    }

RC_STYLE_AXIS_SETTER(SetNdivisions, Int_t)
RC_STYLE_AXIS_SETTER(SetAxisColor, Color_t)
RC_STYLE_AXIS_SETTER(SetLabelColor, Color_t)
RC_STYLE_AXIS_SETTER(SetLabelFont, Style_t)
RC_STYLE_AXIS_SETTER(SetLabelOffset, Float_t)
RC_STYLE_AXIS_SETTER(SetLabelSize, Float_t)
RC_STYLE_AXIS_SETTER(SetTitleColor, Color_t)
RC_STYLE_AXIS_SETTER(SetTitleFont, Style_t)
RC_STYLE_AXIS_SETTER(SetTitleOffset, Float_t)
RC_STYLE_AXIS_SETTER(SetTitleSize, Float_t)
RC_STYLE_AXIS_SETTER(SetTickLength, Float_t)

#undef RC_STYLE_AXIS_SETTER

const char* TStyle::GetLineStyleString(Int_t i) const
{
    // Style 0 and numbers out of range give entry 0 instead of an error. The pointer belongs to
    // the stored string and is good only until that entry changes.
    if (i < 1 || i > 29)
        return fLineStyle[0].c_str();
    return fLineStyle[i].c_str();
}

void TStyle::SetLineStyleString(Int_t i, const char* text)
{
    // Entry 0 is refused too, because it is the fallback of GetLineStyleString. A refused call
    // leaves the table as it was.
    if (i < 1 || i > 29) {
        Error("SetLineStyleString", "line style %d is outside 1..29", i);
        return;
    }
    // ROOT keeps the pattern without brackets, e.g. "[12 12]" as " 12 12".
    std::string s = text ? text : "";
    std::string out;
    for (char c : s)
        if (c != '[' && c != ']')
            out += c;
    // Adds the leading blank only where it is missing, so a pattern read with GetLineStyleString
    // can be stored again unchanged. Null or empty text is stored as an empty pattern.
    if (!out.empty() && out[0] != ' ')
        out = " " + out;
    fLineStyle[i] = out;
}

void TStyle::GetPaperSize(Float_t& xsize, Float_t& ysize) const
{
    xsize = fPaperSizeX;
    ysize = fPaperSizeY;
}

// Every value other than kA4 gets 20 x 24; the kA4 size is the one Reset sets.
void TStyle::SetPaperSize(EPaperSize size)
{
    if (size == kA4)
        SetPaperSize(20, 26);
    else
        SetPaperSize(20, 24);
}

void TStyle::SetPaperSize(Float_t xsize, Float_t ysize)
{
    fPaperSizeX = xsize;
    fPaperSizeY = ysize;
}

void TStyle::SetEndErrorSize(Float_t np)
{
    // Negative sizes become 0, and so does NaN, since its comparison is false.
    fEndErrorSize = np >= 0 ? np : 0;
}

void TStyle::SetNumberContours(Int_t number)
{
    // Accepts 1 to 999; with any other number the previous value stays in force.
    if (number > 0 && number < 1000) {
        fNumberContours = number;
        return;
    }
    Error("SetNumberContours", "Illegal number of contours: %d, must be > 0 and < 1000", number);
}

// Builds a decimal number in which each kind of letter has its own digit, a capital counting 2
// where its small letter counts 1: "nemr" gives 1111 and "neMR" gives 2211. The letters are added,
// not set, so a repeated one raises its digit: "ee" gives 20. Order does not matter and unknown
// letters are skipped. Null or empty text gives 0.
void TStyle::SetOptStat(Option_t* stat)
{
    std::string s = stat ? stat : "";
    Int_t mode = 0;
    for (char c : s) {
        switch (c) {
        case 'n': mode += 1; break;
        case 'e': mode += 10; break;
        case 'm': mode += 100; break;
        case 'M': mode += 200; break;
        case 'r': mode += 1000; break;
        case 'R': mode += 2000; break;
        case 'u': mode += 10000; break;
        case 'o': mode += 100000; break;
        case 'i': mode += 1000000; break;
        case 'I': mode += 2000000; break;
        case 's': mode += 10000000; break;
        case 'S': mode += 20000000; break;
        case 'k': mode += 100000000; break;
        case 'K': mode += 200000000; break;
        default: break;
        }
    }
    // "n" alone would give 1, the value Reset stores as the default. The extra high digit keeps
    // the two apart.
    if (mode == 1)
        mode = 1000000001;
    // The Int_t argument selects the integer overload, so this does not call itself.
    SetOptStat(mode);
}

// The palette is kept by TColor and not by the style, so Copy, Reset and cd do not affect it, and
// a change made through one style shows in all of them.
Int_t TStyle::GetColorPalette(Int_t i) const
{
    return TColor::GetColorPalette(i);
}

Int_t TStyle::GetNumberOfColors() const
{
    return TColor::GetNumberOfPaletteColors();
}

void TStyle::SetPalette(Int_t ncolors, Int_t* colors, Float_t alpha)
{
    TColor::SetPalette(ncolors, colors, alpha);
}
