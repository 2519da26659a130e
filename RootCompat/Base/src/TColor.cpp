// The colour table and the palette.
#include "TColor.h"
#include "TClass.h"
#include "TError.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

// Maps colour numbers to TColor objects and keeps the current palette as a list of such numbers.
// Constructing a numbered colour enters it in the table, which owns it from then on and deletes
// any earlier holder of the number. Lookups first make sure that InitializeColors has filled in
// the standard colours, the hue range, the shades and the wheel. Dark, bright and RGB lookups
// create a colour when none fits, so asking for a colour can enlarge the table.
RootCompatClassImp(TColor, "TNamed")

namespace {

struct ColorTable {
    std::map<Int_t, TColor*> colors; // owned
    std::vector<Int_t> palette;
    bool initialized = false;
    // True while the standard colours are being built. Their constructors come back through
    // ensureInitialized, which would recurse without this flag.
    bool initializing = false;
};

ColorTable& table()
{
    static ColorTable* t = new ColorTable; // never destroyed: colours may be asked for at exit
    return *t;
}

void ensureInitialized()
{
    ColorTable& t = table();
    if (!t.initialized && !t.initializing)
        TColor::InitializeColors();
}

// Gives one channel as a function of hue: it climbs from rn1 to rn2 over 0..60 degrees, stays at
// rn2 up to 180, falls back by 240 and remains at rn1. With rn1 = 0 and rn2 = 1, hues 30 and 210
// both give 0.5.
Float_t hlsComponent(Float_t rn1, Float_t rn2, Float_t huei)
{
    Float_t hue = huei;
    // HLS2RGB passes a hue of 0..360 shifted by up to 120 either way, so one turn of correction is
    // enough.
    if (hue > 360)
        hue -= 360;
    if (hue < 0)
        hue += 360;
    if (hue < 60)
        return rn1 + (rn2 - rn1) * hue / 60;
    if (hue < 180)
        return rn2;
    if (hue < 240)
        return rn1 + (rn2 - rn1) * (240 - hue) / 60;
    return rn1;
}

// The colour wheel: for each family the base number, the number of its first member and the
// members' RGB bytes.  The circle families run base-10 .. base+4, the rectangle families
// base-9 .. base+10.
struct WheelFamily {
    Int_t base;
    Int_t first;
    const char* name;
    const char* rgb; // 6 hex digits per member
};

const WheelFamily kWheel[] = {
    {400, 390, "kYellow",
     "ffffccffff99cccc99ffff66cccc66999966ffff33cccc33999933666633ffff00cccc00999900666600333300"},
    {416, 406, "kGreen",
     "ccffcc99ff9999cc9966ff6666cc6666996633ff3333cc3333993333663300ff0000cc00009900006600003300"},
    {432, 422, "kCyan",
     "ccffff99ffff99cccc66ffff66cccc66999933ffff33cccc33999933666600ffff00cccc009999006666003333"},
    {600, 590, "kBlue",
     "ccccff9999ff9999cc6666ff6666cc6666993333ff3333cc3333993333660000ff0000cc000099000066000033"},
    {616, 606, "kMagenta",
     "ffccffff99ffcc99ccff66ffcc66cc996699ff33ffcc33cc993399663366ff00ffcc00cc990099660066330033"},
    {632, 622, "kRed",
     "ffccccff9999cc9999ff6666cc6666996666ff3333cc3333993333663333ff0000cc0000990000660000330000"},
    {800, 791, "kOrange",
     "ffcc99cc9966996633996600cc9933ffcc66ff9900ffcc33cc9900ffcc00ff9933cc6600663300993300cc6633ff9966ff6600ff6633cc3300ff3300"},
    {820, 811, "kSpring",
     "99ff3366cc0033660033990066cc3399ff6666ff0066ff3333cc0033ff00ccff9999cc6666993366990099cc33ccff6699ff00ccff3399cc00ccff00"},
    {840, 831, "kTeal",
     "99ffcc66cc9933996600996633cc9966ffcc00ff6633ffcc00cc9900ffcc33ff9900cc6600663300993333cc6666ff9900ff9933ff6600cc3300ff33"},
    {860, 851, "kAzure",
     "99ccff6699cc3366990033993366cc6699ff0066ff3366ff0033cc0033ff3399ff0066cc0033660066993399cc66ccff0099ff33ccff0099cc00ccff"},
    {880, 871, "kViolet",
     "cc99ff9966cc6633996600999933cccc66ff9900ffcc33ff9900cccc00ff9933ff6600cc3300663300996633cc9966ff6600ff6633ff3300cc3300ff"},
    {900, 891, "kPink",
     "ff3399cc0066660033990033cc3366ff6699ff0066ff3366cc0033ff0033ff99cccc6699993366990066cc3399ff66ccff0099cc0099ff33ccff0099"},
};

Int_t hexByte(const std::string& s, size_t pos)
{
    // std::stoi throws when it finds no hex digits, and GetColor(const char*) relies on that
    // exception to reject bad text.
    return static_cast<Int_t>(std::stoi(s.substr(pos, 2), nullptr, 16));
}

void createWheel()
{
    for (const auto& fam : kWheel) {
        std::string hex;
        for (const char* p = fam.rgb; *p; ++p)
            if (*p != ' ')
                hex += *p;
        // The member count follows from the string length: 90 digits make 15 colours. Extending a
        // family therefore needs only more digits, as long as its numbers stay clear of the next
        // family.
        Int_t n = static_cast<Int_t>(hex.size() / 6);
        for (Int_t i = 0; i < n; ++i) {
            Int_t number = fam.first + i;
            Int_t offset = number - fam.base;
            std::string name = fam.name;
            // Member 390 of the family with base 400 has offset -10 and is named "kYellow-10";
            // to_string supplies the minus sign, so only positive offsets need a "+". The base
            // colour keeps the bare name.
            if (offset > 0)
                name += "+" + std::to_string(offset);
            else if (offset < 0)
                name += std::to_string(offset);
            // The constructor enters the object in the table, which then owns it, so the result of
            // new needs no holder.
            new TColor(number, hexByte(hex, 6 * i) / 255.f, hexByte(hex, 6 * i + 2) / 255.f,
                       hexByte(hex, 6 * i + 4) / 255.f, name.c_str());
        }
    }
    // kGray and its steps.
    new TColor(920, 204 / 255.f, 204 / 255.f, 204 / 255.f, "kGray");
    new TColor(921, 153 / 255.f, 153 / 255.f, 153 / 255.f, "kGray+1");
    new TColor(922, 102 / 255.f, 102 / 255.f, 102 / 255.f, "kGray+2");
    new TColor(923, 51 / 255.f, 51 / 255.f, 51 / 255.f, "kGray+3");
}

} // namespace

// Fills the table once; a call during or after the fill returns at once. The basic colours must
// come first, because the shading loop reads colours 1..7 back from the table.
void TColor::InitializeColors()
{
    ColorTable& t = table();
    if (t.initialized || t.initializing)
        return;
    // Must be set before the first colour is constructed, since each constructor calls
    // ensureInitialized.
    t.initializing = true;
    new TColor(kWhite, 1, 1, 1, "background");
    new TColor(kBlack, 0, 0, 0, "black");
    new TColor(2, 1, 0, 0, "red");
    new TColor(3, 0, 1, 0, "green");
    new TColor(4, 0, 0, 1, "blue");
    new TColor(5, 1, 1, 0, "yellow");
    new TColor(6, 1, 0, 1, "magenta");
    new TColor(7, 0, 1, 1, "cyan");
    new TColor(10, 0.999f, 0.999f, 0.999f, "white");
    new TColor(11, 0.754f, 0.715f, 0.676f, "editcol");
    static const Float_t custom[][4] = {
        {20, 0.8f, 0.78f, 0.67f},  {31, 0.54f, 0.66f, 0.63f}, {41, 0.83f, 0.81f, 0.53f}, {30, 0.52f, 0.76f, 0.64f},
        {32, 0.51f, 0.62f, 0.55f}, {24, 0.70f, 0.65f, 0.59f}, {21, 0.8f, 0.78f, 0.67f},  {47, 0.67f, 0.56f, 0.58f},
        {35, 0.46f, 0.54f, 0.57f}, {33, 0.68f, 0.74f, 0.78f}, {39, 0.5f, 0.5f, 0.61f},   {37, 0.43f, 0.48f, 0.52f},
        {38, 0.49f, 0.6f, 0.82f},  {36, 0.41f, 0.51f, 0.59f}, {49, 0.58f, 0.41f, 0.44f}, {43, 0.74f, 0.62f, 0.51f},
        {22, 0.76f, 0.75f, 0.66f}, {45, 0.75f, 0.51f, 0.47f}, {44, 0.78f, 0.6f, 0.49f},  {26, 0.68f, 0.6f, 0.55f},
        {28, 0.53f, 0.4f, 0.34f},  {25, 0.72f, 0.64f, 0.61f}, {27, 0.61f, 0.56f, 0.51f}, {23, 0.73f, 0.71f, 0.64f},
        {42, 0.87f, 0.73f, 0.53f}, {46, 0.81f, 0.37f, 0.38f}, {48, 0.65f, 0.47f, 0.48f}, {34, 0.48f, 0.56f, 0.6f},
        {40, 0.67f, 0.65f, 0.75f}, {29, 0.69f, 0.81f, 0.78f}, {8, 0.35f, 0.83f, 0.33f},  {9, 0.35f, 0.33f, 0.85f},
        {12, .3f, .3f, .3f},       {13, .4f, .4f, .4f},       {14, .5f, .5f, .5f},       {15, .6f, .6f, .6f},
        {16, .7f, .7f, .7f},       {17, .8f, .8f, .8f},       {18, .9f, .9f, .9f},       {19, .95f, .95f, .95f},
        {50, 0.83f, 0.35f, 0.33f}};
    // The first column is the colour number, held as a float; integers this small are exact, so
    // the cast back loses nothing.
    for (const auto& c : custom)
        new TColor(static_cast<Int_t>(c[0]), c[1], c[2], c[3]);
    // The pretty palette: hues from violet to red at full saturation, 51..100.
    const Float_t maxHue = 280, minHue = 0;
    const Int_t maxPretty = 50;
    for (Int_t i = 0; i < maxPretty; ++i) {
        // The step is 280 / 50 = 5.6 degrees, so colour 51 gets hue 274.4 and colour 100 gets hue
        // 0, up to rounding.
        Float_t hue = maxHue - (i + 1) * ((maxHue - minHue) / maxPretty);
        Float_t r, g, b;
        // Light 0.5 with saturation 1 lets the channels span the whole range from 0 to 1.
        HLS2RGB(hue, 0.5f, 1, r, g, b);
        new TColor(i + 51, r, g, b);
    }
    // Shaded colours of 1..7 for 3D drawing (201..228).
    for (Int_t i = 1; i < 8; ++i) {
        Float_t r, g, b, h, l, s;
        GetColorByIndex(i)->GetRGB(r, g, b);
        // Colour 1 is black with light 0, and scaling that would give black four times. Starting
        // from 0.6 grey yields the levels 0.36, 0.48, 0.72 and 0.84.
        if (i == 1) {
            r = g = b = 0.6f;
        }
        // Pulling the extremes inward softens the pure colours before scaling: red (1, 0, 0)
        // becomes (0.9, 0.1, 0.1), which lowers its saturation from 1 to 0.8 while light stays
        // 0.5.
        auto clampEnds = [](Float_t& v) {
            if (v == 1)
                v = 0.9f;
            else if (v == 0)
                v = 0.1f;
        };
        clampEnds(r);
        clampEnds(g);
        clampEnds(b);
        RGB2HLS(r, g, b, h, l, s);
        // Two darker and two lighter variants of each colour, in rising order of light.
        const Float_t factors[4] = {0.6f, 0.8f, 1.2f, 1.4f};
        for (Int_t k = 0; k < 4; ++k) {
            HLS2RGB(h, factors[k] * l, s, r, g, b);
            // Colour i takes four consecutive numbers: i = 1 gives 201..204 and i = 7 gives
            // 225..228.
            new TColor(200 + 4 * i - 3 + k, r, g, b);
        }
    }
    createWheel();
    t.palette.clear();
    for (Int_t i = 0; i < 50; ++i)
        t.palette.push_back(51 + i);
    t.initializing = false;
    // Has to be true before the lookups below: with both flags false, GetColorByIndex would start
    // the whole fill again.
    t.initialized = true;
    // White's dark companion stays white, as ROOT keeps it.
    Int_t d = GetColorDark(10);
    // The companion of colour 10 is number 110. GetColorDark has just made it a grey of about 0.7,
    // which is overwritten here.
    if (TColor* c = GetColorByIndex(d))
        c->SetRGB(0.999f, 0.999f, 0.999f);
}

// Number -1 keeps a default colour out of the table, so its creator owns it.
TColor::TColor()
    : fNumber(-1), fRed(0), fGreen(0), fBlue(0), fHue(0), fLight(0), fSaturation(0), fAlpha(1), fHex()
{
}

// Without a name the colour is called after its number, such as "Color51". A non-negative number
// hands the object to the table, so it must be made with new and not deleted while others may
// still look it up.
TColor::TColor(Int_t color, Float_t r, Float_t g, Float_t b, const char* name, Float_t a)
    : TNamed(name && *name ? name : ("Color" + std::to_string(color)).c_str(), ""), fNumber(color),
      fRed(0), fGreen(0), fBlue(0), fHue(0), fLight(0), fSaturation(0), fAlpha(a), fHex()
{
    // The standard colours must exist before this one is entered. Otherwise a user's colour 2
    // would go in first and be deleted when the later fill created the standard colour 2.
    ensureInitialized();
    SetRGB(r, g, b);
    Allocate();
}

TColor::TColor(const TColor& color)
    : TNamed(color), fNumber(-1), fRed(color.fRed), fGreen(color.fGreen), fBlue(color.fBlue), fHue(color.fHue),
      fLight(color.fLight), fSaturation(color.fSaturation), fAlpha(color.fAlpha), fHex()
{
    // A copy is a free-standing colour record: it does not enter the table.
}

TColor::~TColor()
{
    ColorTable& t = table();
    auto it = t.colors.find(fNumber);
    // The entry goes only if it points to this very object, so destroying a copy or an already
    // replaced colour leaves the table alone.
    if (it != t.colors.end() && it->second == this)
        t.colors.erase(it);
}

void TColor::Allocate()
{
    // Negative numbers mark free-standing colours, which the table neither lists nor owns.
    if (fNumber < 0)
        return;
    ColorTable& t = table();
    auto it = t.colors.find(fNumber);
    if (it != t.colors.end() && it->second != this) {
        TColor* old = it->second;
        // Unlinking comes first, so the old colour's destructor finds no entry to erase. Pointers
        // to the old colour are invalid afterwards, so callers that keep a colour for long should
        // keep its number.
        t.colors.erase(it);
        delete old;
    }
    t.colors[fNumber] = this;
}

TObject* TColor::Clone(const char* newname) const
{
    // The copy gets number -1 and stays outside the table, so the caller owns it. A null or empty
    // new name keeps the original's name.
    TColor* c = new TColor(*this);
    if (newname && *newname)
        c->SetName(newname);
    return c;
}

const char* TColor::AsHexString() const
{
    // Values are limited to 0..1 and then rounded: 0.5 * 255 = 127.5 becomes 128, printed as 80.
    // The text lives in the object and the next call on it overwrites it.
    auto byte = [](Float_t v) { return static_cast<int>(std::lround(std::min(1.f, std::max(0.f, v)) * 255)); };
    std::snprintf(fHex, sizeof(fHex), "#%02x%02x%02x", byte(fRed), byte(fGreen), byte(fBlue));
    return fHex;
}

void TColor::SetRGB(Float_t r, Float_t g, Float_t b)
{
    fRed = r;
    fGreen = g;
    fBlue = b;
    // Hue, light and saturation must follow every change of the channels, because GetColorDark and
    // GetColorBright work from them. RGB2HLS limits its own copies, while the stored channels keep
    // the values given.
    RGB2HLS(r, g, b, fHue, fLight, fSaturation);
}

void TColor::Print(Option_t*) const
{
    std::printf("Color:%s\tRed=%f\tGreen=%f\tBlue=%f\tAlpha=%f\n", GetName(), fRed, fGreen, fBlue, fAlpha);
}

TColor* TColor::GetColorByIndex(Int_t color)
{
    ensureInitialized();
    ColorTable& t = table();
    auto it = t.colors.find(color);
    return it == t.colors.end() ? nullptr : it->second;
}

Int_t TColor::GetColor(Float_t r, Float_t g, Float_t b)
{
    auto clamp255 = [](Float_t v) {
        // Rounding comes before the limits, so 1.2 gives 306 and then 255, and small negative
        // values end at 0.
        Int_t i = static_cast<Int_t>(std::lround(v * 255));
        return i < 0 ? 0 : (i > 255 ? 255 : i);
    };
    return GetColor(clamp255(r), clamp255(g), clamp255(b));
}

Int_t TColor::GetColor(Int_t r, Int_t g, Int_t b)
{
    ensureInitialized();
    r = r < 0 ? 0 : (r > 255 ? 255 : r);
    g = g < 0 ? 0 : (g > 255 ? 255 : g);
    b = b < 0 ? 0 : (b > 255 ? 255 : b);
    // Colours match at 8-bit precision, with alpha ignored. The map is walked in rising number, so
    // the lowest match wins: with the standard table, (255, 0, 0) finds colour 2 and not the
    // wheel's 632.
    for (const auto& kv : table().colors) {
        const TColor* c = kv.second;
        if (std::lround(c->fRed * 255) == r && std::lround(c->fGreen * 255) == g && std::lround(c->fBlue * 255) == b)
            return kv.first;
    }
    // No match, so a new colour is added under a number of at least 1000 and named after its hex
    // form.
    Int_t n = GetFirstFreeColorIndex();
    char name[32];
    std::snprintf(name, sizeof(name), "#%02x%02x%02x", r, g, b);
    new TColor(n, r / 255.f, g / 255.f, b / 255.f, name);
    return n;
}

Int_t TColor::GetColor(const char* hexcolor)
{
    if (!hexcolor || hexcolor[0] != '#' || std::strlen(hexcolor) != 7) {
        ::Error("TColor::GetColor", "color \"%s\" is not of the form #rrggbb", hexcolor ? hexcolor : "");
        return -1;
    }
    std::string s(hexcolor + 1);
    try {
        // Each pair of digits becomes one channel, so "#ff8000" gives 255, 128 and 0. A pair with
        // no digits throws and ends in the same error and -1 as a wrong length.
        return GetColor(hexByte(s, 0), hexByte(s, 2), hexByte(s, 4));
    } catch (const std::exception&) {
        ::Error("TColor::GetColor", "color \"%s\" is not of the form #rrggbb", hexcolor);
        return -1;
    }
}

Int_t TColor::GetColorDark(Int_t n)
{
    if (n < 0)
        return -1;
    TColor* color = GetColorByIndex(n);
    if (!color)
        return -1;
    // The dark colour is cached at n + 100, and whatever already holds that number is returned.
    // For red, number 102 is made with light 0.5 * 0.7 = 0.35, which gives (0.7, 0, 0).
    Int_t nd = n + 100;
    if (GetColorByIndex(nd))
        return nd;
    Float_t r, g, b;
    HLS2RGB(color->GetHue(), 0.7f * color->GetLight(), color->GetSaturation(), r, g, b);
    new TColor(nd, r, g, b, (std::string(color->GetName()) + "_dark").c_str());
    return nd;
}

Int_t TColor::GetColorBright(Int_t n)
{
    if (n < 0)
        return -1;
    TColor* color = GetColorByIndex(n);
    if (!color)
        return -1;
    // Works like GetColorDark with offset 150 and a larger light, which HLS2RGB limits to 1. Red
    // becomes number 152 with light 0.6, or (1, 0.2, 0.2).
    Int_t nb = n + 150;
    if (GetColorByIndex(nb))
        return nb;
    Float_t r, g, b;
    HLS2RGB(color->GetHue(), 1.2f * color->GetLight(), color->GetSaturation(), r, g, b);
    new TColor(nb, r, g, b, (std::string(color->GetName()) + "_bright").c_str());
    return nb;
}

Int_t TColor::GetNumberOfColors()
{
    ensureInitialized();
    return static_cast<Int_t>(table().colors.size());
}

Int_t TColor::GetFirstFreeColorIndex()
{
    ensureInitialized();
    const auto& colors = table().colors;
    // The map is sorted, so its last key is the highest number. Gaps are not reused, which means
    // that this number and all above it are free; CreateGradientColorTable counts upwards from it
    // on that ground.
    Int_t n = colors.empty() ? 0 : colors.rbegin()->first + 1;
    return n < 1000 ? 1000 : n;
}

void TColor::HLS2RGB(Float_t hue, Float_t light, Float_t satur, Float_t& r, Float_t& g, Float_t& b)
{
    // Inputs are limited to hue 0..360 and light and saturation 0..1; negative values keep the 0
    // set here.
    Float_t rh = 0, rl = 0, rs = 0;
    if (hue > 0)
        rh = hue > 360 ? 360 : hue;
    if (light > 0)
        rl = light > 1 ? 1 : light;
    if (satur > 0)
        rs = satur > 1 ? 1 : satur;
    // rm2 is the highest channel level and rm1 the lowest, with light halfway between. Light 0.35
    // at saturation 1 gives 0.7 and 0; light 0.6 gives 1 and 0.2.
    Float_t rm2 = rl <= 0.5f ? rl * (1.0f + rs) : rl + rs - rl * rs;
    Float_t rm1 = 2.0f * rl - rm2;
    // Without saturation all channels equal the light and hue has no effect.
    if (!rs) {
        r = g = b = rl;
        return;
    }
    // The three channels follow the same curve, shifted by 120 degrees from one another.
    r = hlsComponent(rm1, rm2, rh + 120.0f);
    g = hlsComponent(rm1, rm2, rh);
    b = hlsComponent(rm1, rm2, rh - 120.0f);
}

void TColor::RGB2HLS(Float_t rr, Float_t gg, Float_t bb, Float_t& hue, Float_t& light, Float_t& satur)
{
    auto clamp01 = [](Float_t v) { return v < 0 ? 0.f : (v > 1 ? 1.f : v); };
    Float_t r = clamp01(rr), g = clamp01(gg), b = clamp01(bb);
    Float_t minval = std::min(r, std::min(g, b));
    Float_t maxval = std::max(r, std::max(g, b));
    Float_t mdiff = maxval - minval;
    Float_t msum = maxval + minval;
    light = 0.5f * msum;
    // Greys have no hue, and the divisions by mdiff below would divide by zero.
    if (maxval == minval) {
        satur = hue = 0;
        return;
    }
    Float_t rnorm = (maxval - r) / mdiff;
    Float_t gnorm = (maxval - g) / mdiff;
    Float_t bnorm = (maxval - b) / mdiff;
    // The spread is measured against the largest one possible at this light, which shrinks towards
    // both black and white.
    satur = light < 0.5f ? mdiff / msum : mdiff / (2.0f - msum);
    // The largest channel picks the third of the circle, and the other two set the place within
    // it. Red wins ties: yellow (1, 1, 0) gives 60 * (6 + 1 - 0) = 420, brought to 60 below. Pure
    // red yields 360, not 0.
    if (r == maxval)
        hue = 60.0f * (6.0f + bnorm - gnorm);
    else if (g == maxval)
        hue = 60.0f * (2.0f + rnorm - bnorm);
    else
        hue = 60.0f * (4.0f + gnorm - rnorm);
    if (hue > 360)
        hue -= 360.0f;
}

ULong_t TColor::RGB2Pixel(Int_t r, Int_t g, Int_t b)
{
    // Channels are masked, not limited, so 256 turns into 0. The result is laid out as 0xRRGGBB:
    // (255, 128, 0) gives 0xff8000.
    return (static_cast<ULong_t>(r & 0xff) << 16) | (static_cast<ULong_t>(g & 0xff) << 8) | static_cast<ULong_t>(b & 0xff);
}

Int_t TColor::CreateGradientColorTable(UInt_t number, const Double_t* stops, const Double_t* red,
                                       const Double_t* green, const Double_t* blue, UInt_t nColors, Float_t alpha)
{
    if (number < 2 || nColors < 1 || !stops || !red || !green || !blue) {
        ::Error("TColor::CreateGradientColorTable", "need at least 2 stops and 1 colour (got %u stops, %u colours)",
                number, nColors);
        return -1;
    }
    for (UInt_t i = 0; i < number; ++i) {
        // Equal neighbouring stops are allowed; such a segment simply gets no colours.
        if (stops[i] < 0 || stops[i] > 1 || (i > 0 && stops[i] < stops[i - 1])) {
            ::Error("TColor::CreateGradientColorTable", "stop %u (= %g) is outside [0, 1] or below the previous one",
                    i, stops[i]);
            return -1;
        }
    }
    Int_t highestIndex = GetFirstFreeColorIndex();
    Int_t first = highestIndex;
    std::vector<Int_t> palette;
    for (UInt_t g = 1; g < number; ++g) {
        // Taking differences of rounded-down positions keeps the total right: stops 0, 0.5, 1 with
        // 5 colours give 2 and 3. If the stops do not span 0..1, fewer than nColors colours
        // result.
        Int_t nGrad = static_cast<Int_t>(std::floor(nColors * stops[g]) - std::floor(nColors * stops[g - 1]));
        for (Int_t c = 0; c < nGrad; ++c) {
            // A segment starts exactly on its left stop and ends one step short of the right one,
            // which the next segment supplies. From 0 to 1 in 5 colours the values are 0, 0.2,
            // 0.4, 0.6 and 0.8. An empty segment never reaches the division.
            TColor* col = new TColor(highestIndex, static_cast<Float_t>(red[g - 1] + c * (red[g] - red[g - 1]) / nGrad),
                                     static_cast<Float_t>(green[g - 1] + c * (green[g] - green[g - 1]) / nGrad),
                                     static_cast<Float_t>(blue[g - 1] + c * (blue[g] - blue[g - 1]) / nGrad));
            col->SetAlpha(alpha);
            palette.push_back(highestIndex);
            ++highestIndex;
        }
    }
    // If no colours were made, the size is 0 and SetPalette falls back to the default palette.
    SetPalette(static_cast<Int_t>(palette.size()), palette.data(), alpha);
    return first;
}

void TColor::SetPalette(Int_t ncolors, Int_t* colors, Float_t alpha)
{
    ensureInitialized();
    ColorTable& t = table();
    // A count of 1 means the default only without a list; with one, it is a palette of a single
    // colour.
    if (ncolors <= 0 || (ncolors == 1 && !colors)) {
        // The default and the "pretty" palette: colours 51..100.
        t.palette.clear();
        for (Int_t i = 0; i < 50; ++i)
            t.palette.push_back(51 + i);
        return;
    }
    if (!colors && ncolors == 51) {
        // "Deep sea": dark blue through blue to pale cyan.
        static Int_t deepSeaFirst = -1;
        // The 50 colours are built once and reused while the first of them still exists. They have
        // consecutive numbers, so the first number is enough to find them all; alpha has an effect
        // only when they are built.
        if (deepSeaFirst >= 0 && GetColorByIndex(deepSeaFirst)) {
            t.palette.clear();
            for (Int_t i = 0; i < 50; ++i)
                t.palette.push_back(deepSeaFirst + i);
            return;
        }
        const Double_t stops[5] = {0.00, 0.34, 0.61, 0.84, 1.00};
        const Double_t red[5] = {0.00, 0.09, 0.18, 0.09, 0.00};
        const Double_t green[5] = {0.01, 0.02, 0.39, 0.68, 0.97};
        const Double_t blue[5] = {0.17, 0.39, 0.62, 0.79, 0.97};
        // This calls SetPalette again with an explicit list, which takes the last branch and
        // installs the palette, so the recursion ends there.
        deepSeaFirst = CreateGradientColorTable(5, stops, red, green, blue, 50, alpha);
        return;
    }
    if (!colors) {
        ::Error("TColor::SetPalette", "palette %d is not available; palettes: 1 (pretty), 51 (deep sea) or a colour list",
                ncolors);
        return;
    }
    // The numbers are copied, so the caller may release its array. They are not checked against
    // the table.
    t.palette.assign(colors, colors + ncolors);
}

Int_t TColor::GetColorPalette(Int_t i)
{
    ensureInitialized();
    const auto& p = table().palette;
    if (p.empty())
        return 1;
    Int_t n = static_cast<Int_t>(p.size());
    // Negative indices use the first entry and large ones wrap around: in the default palette of
    // 50, index 52 picks entry 2, colour 53.
    if (i < 0)
        i = 0;
    return p[static_cast<size_t>(i % n)];
}

Int_t TColor::GetNumberOfPaletteColors()
{
    ensureInitialized();
    return static_cast<Int_t>(table().palette.size());
}

const std::vector<Int_t>& TColor::GetPalette()
{
    ensureInitialized();
    // This refers to the live palette, not a copy: a later SetPalette changes it and can
    // invalidate iterators into it.
    return table().palette;
}
