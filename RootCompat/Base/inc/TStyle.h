// Plot styles: every setting a canvas, pad, frame, histogram, function, axis, title box and stats
// box takes when created or painted.  gStyle is the current style; new TStyle objects register
// with gROOT by name and gROOT->SetStyle(name) selects one.  Built-in styles: "Default", "Plain".
#ifndef ROOTCOMPAT_TSTYLE_H
#define ROOTCOMPAT_TSTYLE_H

#include "TAttAxis.h"
#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TAttText.h"
#include "TNamed.h"

#include <string>

// Holds the drawing defaults as plain values that drawing code looks up when it creates or paints
// an object; the inline setters just store a number or string, so calling one redraws nothing by
// itself. Line, fill, marker and text defaults come from the attribute base classes, the settings
// of the three axes sit in three TAttAxis members picked by letter, and the rest are single fields
// with a getter and usually a setter. The colour palette is the exception, being shared by all
// styles. A named style becomes the source of defaults only after cd() or gROOT->SetStyle has made
// it current.
class TStyle : public TNamed, public TAttLine, public TAttFill, public TAttMarker, public TAttText {
public:
    // Chooses the SetPaperSize overload and is not stored: the style keeps two lengths in
    // centimetres, so after SetPaperSize(kUSLetter) GetPaperSize reports 20 and 24.
    enum EPaperSize { kA4, kUSLetter };

    // An unnamed, unregistered style with ROOT's default settings.
    TStyle();
    // A style with ROOT's default settings ("Plain" gets the plain ones) registered with gROOT,
    // replacing (and deleting) a style of the same name.  It does not become current.
    TStyle(const char* name, const char* title);
    // Defined out of line, so the compiler's memberwise copy is not generated. After adding a
    // field, check that this constructor, the assignment operator, Copy and Reset all deal with
    // it.
    TStyle(const TStyle& style);
    TStyle& operator=(const TStyle& style);
    // The destructor is virtual through TNamed, so deleting a style through a TNamed pointer still
    // runs this one and releases the string members.
    ~TStyle() override;

    // The built-in styles, made once at start-up.
    static void BuildStyles();

    // The signature comes from the base class, hence the TObject reference. Only a TStyle has the
    // fields to receive these settings, so pass one.
    void Copy(TObject& style) const override;
    // The result is typed as the base class; a caller that wants to change settings on the clone
    // has to cast it back to TStyle.
    TObject* Clone(const char* newname = "") const override;
    void Reset(Option_t* option = "");
    // Makes this style current (gROOT->SetStyle(GetName())).
    void cd();

    // Axis settings by axis name "x", "y", "z" (several letters set several axes).
    Int_t AxisChoice(Option_t* axis) const;
    // The per-axis getters from here to GetTickLength all default to the X axis, so a forgotten
    // argument quietly answers for X. A getter returns one value, whereas a setter can be given
    // several letters: SetLabelSize(0.05, "xy") is meant for two axes and needs two getter calls
    // to read back.
    Int_t GetNdivisions(Option_t* axis = "X") const;
    Color_t GetAxisColor(Option_t* axis = "X") const;
    Color_t GetLabelColor(Option_t* axis = "X") const;
    Style_t GetLabelFont(Option_t* axis = "X") const;
    Float_t GetLabelOffset(Option_t* axis = "X") const;
    Float_t GetLabelSize(Option_t* axis = "X") const;
    // The title getters that take an axis argument are about axis titles. The title box of a plot
    // has its own settings, read by GetTitleFillColor, GetTitleTextColor, GetTitleBoxFont and
    // GetTitleFontSize.
    Color_t GetTitleColor(Option_t* axis = "X") const;
    Style_t GetTitleFont(Option_t* axis = "X") const;
    Float_t GetTitleOffset(Option_t* axis = "X") const;
    Float_t GetTitleSize(Option_t* axis = "X") const;
    Float_t GetTickLength(Option_t* axis = "X") const;
    // ROOT packs the divisions as n1 + 100*n2 + 10000*n3, so the default 510 asks for 10 primary
    // and 5 secondary divisions.
    void SetNdivisions(Int_t n = 510, Option_t* axis = "X");
    void SetAxisColor(Color_t color = 1, Option_t* axis = "X");
    void SetLabelColor(Color_t color = 1, Option_t* axis = "X");
    // ROOT font codes are ten times the font number plus a precision digit, so 62 is font 6 with
    // precision 2. Changing the last digit alters how text is scaled, not the typeface.
    void SetLabelFont(Style_t font = 62, Option_t* axis = "X");
    void SetLabelOffset(Float_t offset = 0.005, Option_t* axis = "X");
    void SetLabelSize(Float_t size = 0.04, Option_t* axis = "X");
    void SetTitleColor(Color_t color = 1, Option_t* axis = "X");
    void SetTitleFont(Style_t font = 62, Option_t* axis = "X");
    void SetTitleOffset(Float_t offset = 1, Option_t* axis = "X");
    // Called without arguments this sets 0.02, half of what SetLabelSize() sets, so axis titles
    // would come out smaller than their labels.
    void SetTitleSize(Float_t size = 0.02, Option_t* axis = "X");
    void SetTickLength(Float_t length = 0.03, Option_t* axis = "X");
    // The axis attributes of "x", "y" or "z" as a whole.
    const TAttAxis* GetAttAxis(Option_t* axis) const;

    Float_t GetBarOffset() const { return fBarOffset; }
    Float_t GetBarWidth() const { return fBarWidth; }
    Int_t GetDrawBorder() const { return fDrawBorder; }
    Float_t GetEndErrorSize() const { return fEndErrorSize; }
    // In ROOT this is a fraction of the bin width: 0.5 makes the horizontal error bars reach both
    // bin edges and 0 removes them.
    Float_t GetErrorX() const { return fErrorX; }
    Bool_t GetCanvasPreferGL() const { return fCanvasPreferGL; }
    Color_t GetCanvasColor() const { return fCanvasColor; }
    Width_t GetCanvasBorderSize() const { return fCanvasBorderSize; }
    Int_t GetCanvasBorderMode() const { return fCanvasBorderMode; }
    Int_t GetCanvasDefH() const { return fCanvasDefH; }
    Int_t GetCanvasDefW() const { return fCanvasDefW; }
    Int_t GetCanvasDefX() const { return fCanvasDefX; }
    Int_t GetCanvasDefY() const { return fCanvasDefY; }
    Color_t GetPadColor() const { return fPadColor; }
    Width_t GetPadBorderSize() const { return fPadBorderSize; }
    Int_t GetPadBorderMode() const { return fPadBorderMode; }
    Float_t GetPadBottomMargin() const { return fPadBottomMargin; }
    Float_t GetPadTopMargin() const { return fPadTopMargin; }
    Float_t GetPadLeftMargin() const { return fPadLeftMargin; }
    Float_t GetPadRightMargin() const { return fPadRightMargin; }
    Bool_t GetPadGridX() const { return fPadGridX; }
    Bool_t GetPadGridY() const { return fPadGridY; }
    Int_t GetPadTickX() const { return fPadTickX; }
    Int_t GetPadTickY() const { return fPadTickY; }
    Color_t GetFuncColor() const { return fFuncColor; }
    Style_t GetFuncStyle() const { return fFuncStyle; }
    Width_t GetFuncWidth() const { return fFuncWidth; }
    Color_t GetGridColor() const { return fGridColor; }
    Style_t GetGridStyle() const { return fGridStyle; }
    Width_t GetGridWidth() const { return fGridWidth; }
    Color_t GetFrameFillColor() const { return fFrameFillColor; }
    Color_t GetFrameLineColor() const { return fFrameLineColor; }
    Style_t GetFrameFillStyle() const { return fFrameFillStyle; }
    Style_t GetFrameLineStyle() const { return fFrameLineStyle; }
    Width_t GetFrameLineWidth() const { return fFrameLineWidth; }
    Width_t GetFrameBorderSize() const { return fFrameBorderSize; }
    Int_t GetFrameBorderMode() const { return fFrameBorderMode; }
    Color_t GetHistFillColor() const { return fHistFillColor; }
    Color_t GetHistLineColor() const { return fHistLineColor; }
    Style_t GetHistFillStyle() const { return fHistFillStyle; }
    Style_t GetHistLineStyle() const { return fHistLineStyle; }
    Width_t GetHistLineWidth() const { return fHistLineWidth; }
    Bool_t GetHistMinimumZero() const { return fHistMinimumZero; }
    // In ROOT the margin is relative to the histogram's height: with 0.05, contents running from 0
    // to 100 give an axis that ends near 105.
    Double_t GetHistTopMargin() const { return fHistTopMargin; }
    Float_t GetLegoInnerR() const { return fLegoInnerR; }
    Int_t GetNumberContours() const { return fNumberContours; }
    Int_t GetOptDate() const { return fOptDate; }
    Int_t GetOptFile() const { return fOptFile; }
    // Decimal digits, as for GetOptStat but with another meaning. In ROOT they are, from the
    // right, parameter values, errors, chi-square and probability.
    Int_t GetOptFit() const { return fOptFit; }
    // Take the value apart by decimal digits, not bits: for 1110, 1110 % 10 is 0, so the name is
    // off, and 1110 / 10 % 10 is 1, so entries are on. Source code must not pad the number with
    // leading zeros, because C++ reads 0011 as octal 9.
    Int_t GetOptStat() const { return fOptStat; }
    Int_t GetOptTitle() const { return fOptTitle; }
    Int_t GetOptLogx() const { return fOptLogx; }
    Int_t GetOptLogy() const { return fOptLogy; }
    Int_t GetOptLogz() const { return fOptLogz; }
    // Points into the std::string member, so the pointer is good only until the matching setter
    // runs or the style is destroyed; copy the text to keep it. The same holds for the other
    // getters here that return c_str().
    const char* GetFitFormat() const { return fFitFormat.c_str(); }
    const char* GetStatFormat() const { return fStatFormat.c_str(); }
    const char* GetPaintTextFormat() const { return fPaintTextFormat.c_str(); }
    Color_t GetStatColor() const { return fStatColor; }
    Color_t GetStatTextColor() const { return fStatTextColor; }
    Width_t GetStatBorderSize() const { return fStatBorderSize; }
    Style_t GetStatFont() const { return fStatFont; }
    Float_t GetStatFontSize() const { return fStatFontSize; }
    Style_t GetStatStyle() const { return fStatStyle; }
    Float_t GetStatX() const { return fStatX; }
    Float_t GetStatY() const { return fStatY; }
    Float_t GetStatW() const { return fStatW; }
    Float_t GetStatH() const { return fStatH; }
    // The field is a Bool_t widened to Int_t, so the result is 0 or 1.
    Int_t GetStripDecimals() const { return fStripDecimals; }
    Double_t GetTimeOffset() const { return fTimeOffset; }
    Int_t GetTitleAlign() const { return fTitleAlign; }
    // Reads fTitleColor, which is the fill of the title box despite its name. The colour of axis
    // titles is GetTitleColor with an axis argument, and the box's text has fTitleTextColor.
    Color_t GetTitleFillColor() const { return fTitleColor; }
    Color_t GetTitleTextColor() const { return fTitleTextColor; }
    Style_t GetTitleStyle() const { return fTitleStyle; }
    Float_t GetTitleFontSize() const { return fTitleFontSize; }
    Width_t GetTitleBorderSize() const { return fTitleBorderSize; }
    Float_t GetTitleX() const { return fTitleX; }
    Float_t GetTitleY() const { return fTitleY; }
    Float_t GetTitleW() const { return fTitleW; }
    Float_t GetTitleH() const { return fTitleH; }
    // Has a name of its own because GetTitleFont with its axis argument answers for axis titles.
    // None of the inline setters assigns fTitleFont.
    Color_t GetTitleBoxFont() const { return fTitleFont; }
    Width_t GetLegendBorderSize() const { return fLegendBorderSize; }
    Color_t GetLegendFillColor() const { return fLegendFillColor; }
    Style_t GetLegendFont() const { return fLegendFont; }
    Float_t GetLegendTextSize() const { return fLegendTextSize; }
    // Dash pattern of line style i (1..29): lengths of dashes and gaps, e.g. "[12 12]" or " 12 12";
    // "" or " " for a solid line.
    const char* GetLineStyleString(Int_t i = 1) const;
    Float_t GetLineScalePS() const { return fLineScalePS; }
    Int_t GetColorModelPS() const { return fColorModelPS; }
    // Returns both lengths through the references, in the centimetres that SetPaperSize uses.
    void GetPaperSize(Float_t& xsize, Float_t& ysize) const;
    const char* GetHeaderPS() const { return fHeaderPS.c_str(); }
    const char* GetTitlePS() const { return fTitlePS.c_str(); }
    Int_t GetHatchesLineWidth() const { return fHatchesLineWidth; }
    Double_t GetHatchesSpacing() const { return fHatchesSpacing; }
    // In ROOT an object's UseCurrentStyle looks at this flag: true copies the style's settings
    // into the object, false copies the object's settings into the style.
    Bool_t IsReading() const { return fIsReading; }
    Float_t GetScreenFactor() const { return fScreenFactor; }
    Int_t GetShowEventStatus() const { return fShowEventStatus; }
    Int_t GetShowEditor() const { return fShowEditor; }
    Int_t GetShowToolBar() const { return fShowToolBar; }

    // The palette (shared by all styles, as in ROOT): colour number of palette entry i.
    Int_t GetColorPalette(Int_t i) const;
    // Gives the number of entries GetColorPalette can be asked for, counted from 0. Both read the
    // shared palette, so SetPalette called on one style changes the answer of every other; do not
    // keep the count across such a call.
    Int_t GetNumberOfColors() const;
    // ncolors <= 0: the default 50-colour palette (51..100); 1 with no colours: the "pretty"
    // violet-to-red palette (same colours); 51: "deep sea" gradient; otherwise the given colours.
    void SetPalette(Int_t ncolors = 0, Int_t* colors = nullptr, Float_t alpha = 1.);

    // The default arguments of these setters are what a call without arguments writes, not the
    // value a new style starts with. The inline setters taking numbers do no range check, so a
    // negative width or a margin above 1 is stored as given.
    void SetBarOffset(Float_t baroff = 0.5) { fBarOffset = baroff; }
    void SetBarWidth(Float_t barwidth = 0.5) { fBarWidth = barwidth; }
    void SetCanvasPreferGL(Bool_t prefer = kTRUE) { fCanvasPreferGL = prefer; }
    void SetCanvasColor(Color_t color = 19) { fCanvasColor = color; }
    void SetCanvasBorderSize(Width_t size = 1) { fCanvasBorderSize = size; }
    void SetCanvasBorderMode(Int_t mode = 1) { fCanvasBorderMode = mode; }
    void SetCanvasDefH(Int_t h = 500) { fCanvasDefH = h; }
    void SetCanvasDefW(Int_t w = 700) { fCanvasDefW = w; }
    void SetCanvasDefX(Int_t topX = 10) { fCanvasDefX = topX; }
    void SetCanvasDefY(Int_t topY = 10) { fCanvasDefY = topY; }
    void SetDrawBorder(Int_t drawborder = 1) { fDrawBorder = drawborder; }
    // Defined out of line, like SetNumberContours, while the neighbouring setters assign directly;
    // look at the definition before assuming the argument is stored unchanged.
    void SetEndErrorSize(Float_t np = 2);
    void SetErrorX(Float_t errorx = 0.5) { fErrorX = errorx; }
    // A null format falls back to the default because assigning a null pointer to std::string is
    // undefined behaviour. The format is given without the leading percent sign, as "5.4g" shows.
    void SetFitFormat(const char* format = "5.4g") { fFitFormat = format ? format : "5.4g"; }
    void SetFuncColor(Color_t color = 1) { fFuncColor = color; }
    void SetFuncStyle(Style_t style = 1) { fFuncStyle = style; }
    void SetFuncWidth(Width_t width = 4) { fFuncWidth = width; }
    void SetGridColor(Color_t color = 0) { fGridColor = color; }
    void SetGridStyle(Style_t style = 3) { fGridStyle = style; }
    void SetGridWidth(Width_t width = 1) { fGridWidth = width; }
    void SetFrameFillColor(Color_t color = 1) { fFrameFillColor = color; }
    void SetFrameLineColor(Color_t color = 1) { fFrameLineColor = color; }
    // In ROOT fill style 0 is hollow and 1001 is solid, so a call without arguments makes the
    // frame transparent whatever its fill colour is.
    void SetFrameFillStyle(Style_t styl = 0) { fFrameFillStyle = styl; }
    void SetFrameLineStyle(Style_t styl = 0) { fFrameLineStyle = styl; }
    void SetFrameLineWidth(Width_t width = 1) { fFrameLineWidth = width; }
    void SetFrameBorderSize(Width_t size = 1) { fFrameBorderSize = size; }
    void SetFrameBorderMode(Int_t mode = 1) { fFrameBorderMode = mode; }
    void SetHistFillColor(Color_t color = 1) { fHistFillColor = color; }
    void SetHistLineColor(Color_t color = 1) { fHistLineColor = color; }
    void SetHistFillStyle(Style_t styl = 0) { fHistFillStyle = styl; }
    void SetHistLineStyle(Style_t styl = 0) { fHistLineStyle = styl; }
    void SetHistLineWidth(Width_t width = 1) { fHistLineWidth = width; }
    void SetHistMinimumZero(Bool_t zero = kTRUE) { fHistMinimumZero = zero; }
    void SetHistTopMargin(Double_t hmax = 0.05) { fHistTopMargin = hmax; }
    void SetLegoInnerR(Float_t rad = 0.5) { fLegoInnerR = rad; }
    void SetLegendBorderSize(Width_t size = 4) { fLegendBorderSize = size; }
    void SetLegendFillColor(Color_t color = 0) { fLegendFillColor = color; }
    void SetLegendFont(Style_t font = 62) { fLegendFont = font; }
    void SetLegendTextSize(Float_t size = 0.) { fLegendTextSize = size; }
    void SetLineScalePS(Float_t scale = 3) { fLineScalePS = scale; }
    // Uses the same numbering as GetLineStyleString, 1 to 29, and the text has the same form of
    // dash and gap lengths.
    void SetLineStyleString(Int_t i, const char* text);
    void SetNumberContours(Int_t number = 20);
    void SetOptDate(Int_t datefl = 1) { fOptDate = datefl; }
    void SetOptFile(Int_t file = 1) { fOptFile = file; }
    void SetOptFit(Int_t fit = 1) { fOptFit = fit; }
    void SetOptLogx(Int_t logx = 1) { fOptLogx = logx; }
    void SetOptLogy(Int_t logy = 1) { fOptLogy = logy; }
    void SetOptLogz(Int_t logz = 1) { fOptLogz = logz; }
    // Digits (from the right) of "ksiourmen": name, entries, mean, RMS, underflow, overflow,
    // integral, skewness, kurtosis.  1 alone means 1111 in ROOT's painter.
    void SetOptStat(Int_t stat = 1) { fOptStat = stat; }
    // Takes letters in place of digits: by the table above "ne" matches 11 and "emr" matches 1110.
    // A literal 0 still picks the Int_t overload, since that is an exact match and a null pointer
    // would need a conversion.
    void SetOptStat(Option_t* stat);
    void SetOptTitle(Int_t tit = 1) { fOptTitle = tit; }
    void SetPadColor(Color_t color = 19) { fPadColor = color; }
    void SetPadBorderSize(Width_t size = 1) { fPadBorderSize = size; }
    void SetPadBorderMode(Int_t mode = 1) { fPadBorderMode = mode; }
    void SetPadBottomMargin(Float_t margin = 0.1) { fPadBottomMargin = margin; }
    void SetPadTopMargin(Float_t margin = 0.1) { fPadTopMargin = margin; }
    void SetPadLeftMargin(Float_t margin = 0.1) { fPadLeftMargin = margin; }
    void SetPadRightMargin(Float_t margin = 0.1) { fPadRightMargin = margin; }
    // The grid and tick setters have no default argument, unlike most setters here, so the caller
    // has to state on or off.
    void SetPadGridX(Bool_t gridx) { fPadGridX = gridx; }
    void SetPadGridY(Bool_t gridy) { fPadGridY = gridy; }
    // An integer rather than a flag because ROOT has three levels: 0 draws ticks on one side, 1 on
    // both sides, and 2 adds labels on the second side.
    void SetPadTickX(Int_t tickx) { fPadTickX = tickx; }
    void SetPadTickY(Int_t ticky) { fPadTickY = ticky; }
    void SetPaintTextFormat(const char* format = "g") { fPaintTextFormat = format ? format : "g"; }
    // Paper size in cm; kA4 is 20 x 26, kUSLetter 20 x 24.
    void SetPaperSize(EPaperSize size);
    // A call without arguments comes here, as the enum overload has no default, and gives the kA4
    // size. SetPaperSize(30) changes the width and leaves the height at 26, not at its previous
    // value.
    void SetPaperSize(Float_t xsize = 20, Float_t ysize = 26);
    void SetScreenFactor(Float_t factor = 1) { fScreenFactor = factor; }
    void SetStatColor(Color_t color = 19) { fStatColor = color; }
    void SetStatTextColor(Color_t color = 1) { fStatTextColor = color; }
    void SetStatStyle(Style_t style = 1001) { fStatStyle = style; }
    void SetStatBorderSize(Width_t size = 2) { fStatBorderSize = size; }
    void SetStatFont(Style_t font = 62) { fStatFont = font; }
    // In ROOT a text size of 0 means that the box works out its own size from the space it has;
    // SetTitleFontSize and SetLegendTextSize follow the same rule.
    void SetStatFontSize(Float_t size = 0) { fStatFontSize = size; }
    void SetStatFormat(const char* format = "6.4g") { fStatFormat = format ? format : "6.4g"; }
    void SetStatX(Float_t x = 0) { fStatX = x; }
    void SetStatY(Float_t y = 0) { fStatY = y; }
    void SetStatW(Float_t w = 0.19) { fStatW = w; }
    void SetStatH(Float_t h = 0.1) { fStatH = h; }
    void SetStripDecimals(Bool_t strip = kTRUE) { fStripDecimals = strip; }
    void SetTimeOffset(Double_t toffset) { fTimeOffset = toffset; }
    // ROOT alignment is ten times the horizontal code plus the vertical one. The default 13 is
    // left and top, so SetTitleX and SetTitleY then place the top left corner of the box.
    void SetTitleAlign(Int_t a = 13) { fTitleAlign = a; }
    void SetTitleFillColor(Color_t color = 1) { fTitleColor = color; }
    void SetTitleTextColor(Color_t color = 1) { fTitleTextColor = color; }
    void SetTitleStyle(Style_t style = 1001) { fTitleStyle = style; }
    void SetTitleFontSize(Float_t size = 0) { fTitleFontSize = size; }
    void SetTitleBorderSize(Width_t size = 2) { fTitleBorderSize = size; }
    void SetTitleX(Float_t x = 0) { fTitleX = x; }
    void SetTitleY(Float_t y = 0.985) { fTitleY = y; }
    void SetTitleW(Float_t w = 0) { fTitleW = w; }
    void SetTitleH(Float_t h = 0) { fTitleH = h; }
    // Null is stored as an empty string, so GetHeaderPS never returns null; SetTitlePS does the
    // same for GetTitlePS.
    void SetHeaderPS(const char* header) { fHeaderPS = header ? header : ""; }
    void SetTitlePS(const char* pstitle) { fTitlePS = pstitle ? pstitle : ""; }
    void SetColorModelPS(Int_t c = 0) { fColorModelPS = c; }
    void SetHatchesLineWidth(Int_t l) { fHatchesLineWidth = l; }
    void SetHatchesSpacing(Double_t h) { fHatchesSpacing = h; }
    void SetIsReading(Bool_t reading = kTRUE) { fIsReading = reading; }
    void SetShowEventStatus(Int_t show = 1) { fShowEventStatus = show; }
    void SetShowEditor(Int_t show = 1) { fShowEditor = show; }
    void SetShowToolBar(Int_t show = 1) { fShowToolBar = show; }

private:
    // Private, so outside code cannot register a style directly: a named style is registered by
    // its constructor, while a default-constructed one stays unknown to gROOT.
    void Register();

    // One object per axis keeps the X, Y and Z settings independent, and the axis letter in the
    // getters and setters picks among them.
    TAttAxis fXaxis;
    TAttAxis fYaxis;
    TAttAxis fZaxis;
    // None of the numeric fields has an initialiser here, so each constructor has to give every
    // one a value; one left out would hold an indeterminate number.
    Float_t fBarWidth;
    Float_t fBarOffset;
    Int_t fColorModelPS;
    Int_t fDrawBorder;
    Int_t fOptLogx;
    Int_t fOptLogy;
    Int_t fOptLogz;
    Int_t fOptDate;
    // Kept as the decimal digits described at SetOptStat, so a reader has to split them itself.
    Int_t fOptStat;
    Int_t fOptTitle;
    Int_t fOptFile;
    Int_t fOptFit;
    Int_t fShowEventStatus;
    Int_t fShowEditor;
    Int_t fShowToolBar;
    Int_t fNumberContours;
    Float_t fEndErrorSize;
    Float_t fErrorX;
    Bool_t fCanvasPreferGL;
    Color_t fCanvasColor;
    Width_t fCanvasBorderSize;
    Int_t fCanvasBorderMode;
    Int_t fCanvasDefH;
    Int_t fCanvasDefW;
    Int_t fCanvasDefX;
    Int_t fCanvasDefY;
    Color_t fPadColor;
    Width_t fPadBorderSize;
    Int_t fPadBorderMode;
    Float_t fPadBottomMargin;
    Float_t fPadTopMargin;
    Float_t fPadLeftMargin;
    Float_t fPadRightMargin;
    Bool_t fPadGridX;
    Bool_t fPadGridY;
    Int_t fPadTickX;
    Int_t fPadTickY;
    Float_t fPaperSizeX;
    Float_t fPaperSizeY;
    Float_t fScreenFactor;
    Color_t fStatColor;
    Color_t fStatTextColor;
    Width_t fStatBorderSize;
    Style_t fStatFont;
    Float_t fStatFontSize;
    Style_t fStatStyle;
    std::string fStatFormat;
    Float_t fStatX;
    Float_t fStatY;
    Float_t fStatW;
    Float_t fStatH;
    Bool_t fStripDecimals;
    Int_t fTitleAlign;
    Color_t fTitleColor;
    Color_t fTitleTextColor;
    Width_t fTitleBorderSize;
    Style_t fTitleFont;
    Float_t fTitleFontSize;
    Style_t fTitleStyle;
    Float_t fTitleX;
    Float_t fTitleY;
    Float_t fTitleW;
    Float_t fTitleH;
    Float_t fLegoInnerR;
    // Thirty slots let line style i, 1 to 29, serve directly as the index; slot 0 is outside the
    // documented range. Raising the highest style number means enlarging this array too.
    std::string fLineStyle[30];
    std::string fHeaderPS;
    std::string fTitlePS;
    std::string fFitFormat;
    std::string fPaintTextFormat;
    Float_t fLineScalePS;
    // Needs double precision because time offsets are counted in seconds: near 800,000,000 a
    // Float_t can step only by 64 seconds.
    Double_t fTimeOffset;
    Bool_t fIsReading;
    Color_t fFuncColor;
    Style_t fFuncStyle;
    Width_t fFuncWidth;
    Color_t fGridColor;
    Style_t fGridStyle;
    Width_t fGridWidth;
    Width_t fLegendBorderSize;
    Color_t fLegendFillColor;
    Style_t fLegendFont;
    Float_t fLegendTextSize;
    Int_t fHatchesLineWidth;
    Double_t fHatchesSpacing;
    Color_t fFrameFillColor;
    Color_t fFrameLineColor;
    Style_t fFrameFillStyle;
    Style_t fFrameLineStyle;
    Width_t fFrameLineWidth;
    Width_t fFrameBorderSize;
    Int_t fFrameBorderMode;
    Color_t fHistFillColor;
    Color_t fHistLineColor;
    Style_t fHistFillStyle;
    Style_t fHistLineStyle;
    Width_t fHistLineWidth;
    Bool_t fHistMinimumZero;
    Double_t fHistTopMargin;

    // The second argument is the class version, which ROOT's input and output use to tell stored
    // layouts apart; raise it when the stored members change.
    ClassDefOverride(TStyle, 12)
};

// The current style.
R__EXTERN TStyle* gStyle;

#endif // ROOTCOMPAT_TSTYLE_H
