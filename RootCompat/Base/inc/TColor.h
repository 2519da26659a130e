// Colours by number, as ROOT numbers them: 0 white, 1 black, 2-9 basic colours, 10-50 greys and
// custom colours, 51-100 the "pretty" palette, the colour wheel (kRed = 632, kBlue = 600,
// kOrange = 800 ... each +/- offsets), and colours created later (gradients, TColor::GetColor).
// The palette used for colour maps lives here too; TStyle::SetPalette selects it.
#ifndef ROOTCOMPAT_TCOLOR_H
#define ROOTCOMPAT_TCOLOR_H

#include "TNamed.h"

#include <vector>

class TColor : public TNamed {
public:
    TColor();
    // A colour with number color and RGB components in [0, 1].  It enters the colour table,
    // replacing an existing colour of that number.
    TColor(Int_t color, Float_t r, Float_t g, Float_t b, const char* name = "", Float_t a = 1);
    TColor(const TColor& color);
    TColor& operator=(const TColor& color) = delete;
    ~TColor() override;

    TObject* Clone(const char* newname = "") const override;
    Int_t GetNumber() const { return fNumber; }
    Float_t GetRed() const { return fRed; }
    Float_t GetGreen() const { return fGreen; }
    Float_t GetBlue() const { return fBlue; }
    Float_t GetHue() const { return fHue; }
    Float_t GetLight() const { return fLight; }
    Float_t GetSaturation() const { return fSaturation; }
    Float_t GetAlpha() const { return fAlpha; }
    void GetRGB(Float_t& r, Float_t& g, Float_t& b) const { r = fRed; g = fGreen; b = fBlue; }
    void GetHLS(Float_t& h, Float_t& l, Float_t& s) const { h = fHue; l = fLight; s = fSaturation; }
    // "#rrggbb"
    const char* AsHexString() const;
    virtual void SetRGB(Float_t r, Float_t g, Float_t b);
    void SetAlpha(Float_t a) { fAlpha = a; }
    void Print(Option_t* option = "") const override;

    // The colour of that number, null when the table has none.
    static TColor* GetColorByIndex(Int_t color);
    // Number of an existing colour with these components (0..255 or 0..1), created when new.
    static Int_t GetColor(Int_t r, Int_t g, Int_t b);
    static Int_t GetColor(Float_t r, Float_t g, Float_t b);
    static Int_t GetColor(const char* hexcolor);
    // Darker / brighter companion colour (ROOT keeps them at number + 100 / + 150).
    static Int_t GetColorDark(Int_t color);
    static Int_t GetColorBright(Int_t color);
    static Int_t GetNumberOfColors();
    static Int_t GetFirstFreeColorIndex();
    static void HLS2RGB(Float_t h, Float_t l, Float_t s, Float_t& r, Float_t& g, Float_t& b);
    static void HLStoRGB(Float_t h, Float_t l, Float_t s, Float_t& r, Float_t& g, Float_t& b)
    {
        HLS2RGB(h, l, s, r, g, b);
    }
    static void RGB2HLS(Float_t r, Float_t g, Float_t b, Float_t& h, Float_t& l, Float_t& s);
    static void RGBtoHLS(Float_t r, Float_t g, Float_t b, Float_t& h, Float_t& l, Float_t& s)
    {
        RGB2HLS(r, g, b, h, l, s);
    }
    static ULong_t RGB2Pixel(Int_t r, Int_t g, Int_t b);

    // A gradient of nColors new colours through the given stops (in [0, 1], increasing) and RGB
    // values; it becomes the palette.  Returns the number of the first colour, -1 on bad input.
    static Int_t CreateGradientColorTable(UInt_t number, const Double_t* stops, const Double_t* red,
                                          const Double_t* green, const Double_t* blue, UInt_t nColors,
                                          Float_t alpha = 1.);
    // See TStyle::SetPalette.
    static void SetPalette(Int_t ncolors, Int_t* colors, Float_t alpha = 1.);
    static Int_t GetColorPalette(Int_t i);
    static Int_t GetNumberOfPaletteColors();
    static const std::vector<Int_t>& GetPalette();

    // Fills the table with ROOT's colours (done on first use).
    static void InitializeColors();

private:
    void Allocate();

    Int_t fNumber;
    Float_t fRed;
    Float_t fGreen;
    Float_t fBlue;
    Float_t fHue;
    Float_t fLight;
    Float_t fSaturation;
    Float_t fAlpha;
    mutable char fHex[8];

    ClassDefOverride(TColor, 2)
};

#endif // ROOTCOMPAT_TCOLOR_H
