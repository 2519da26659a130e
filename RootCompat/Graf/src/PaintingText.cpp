/*
 * Turns text and a TextStyle into Pango layouts, measures them and draws them with cairo.
 * Measuring and drawing both go through one cache per thread, so the extent used for placing a
 * text belongs to the very layout that is shown. On a miss the cache picks the font face, sets the
 * size, converts the text to Pango markup and records the extent. Drawing then turns the alignment
 * code into an offset, moves the origin to the anchor, rotates and shows the layout. Colour and
 * angle are applied only at that point, so one layout serves them all.
 */
#include "Painting/Text.h"
#include "Painting/Latex.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <unordered_map>

namespace Painting {

// The last digit of a font code does not affect the face, so dividing by ten drops it: 62 and 63
// both give 6, sans bold. The two flags are bold, then italic. Codes with no case of their own,
// such as 42, end in the upright sans default.
FontFace FontOfRoot(int font)
{
    switch (font / 10) {
    case 1: return {"Liberation Serif", false, true};
    case 2: return {"Liberation Serif", true, false};
    case 3: return {"Liberation Serif", true, true};
    case 5: return {"Liberation Sans", false, true};
    case 6: return {"Liberation Sans", true, false};
    case 7: return {"Liberation Sans", true, true};
    case 8: return {"Liberation Mono", false, false};
    case 9: return {"Liberation Mono", false, true};
    case 10: return {"Liberation Mono", true, false};
    case 11: return {"Liberation Mono", true, true};
    case 12: case 13: case 15: return {"Liberation Serif", false, font / 10 == 15};
    default: return {"Liberation Sans", false, false};
    }
}

namespace {

// Used for texts that are not LaTeX, which still pass through the markup parser: a bare ampersand
// or less-than sign would make the parse fail. Working byte by byte is fine for UTF-8, where these
// ASCII values never occur inside a longer character.
std::string EscapeMarkup(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Laid-out texts, kept for reuse: axis labels, titles and legend lines repeat on every page
// of a report, and laying out text is the dearest part of painting a page. One cache per
// thread; layouts come from one Pango context with hinting off, so that their metrics do not
// depend on the surface they are shown on.
class LayoutCache {
public:
    // The cache holds one reference to the layout and drops it on eviction or destruction. The
    // iterator points at this entry's key in m_ages, so a hit can be moved to the front without a
    // search.
    struct Entry {
        PangoLayout* layout = nullptr;
        TextExtent extent;
        std::list<std::string>::iterator age;
    };

    LayoutCache()
    {
        m_context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
    }
    ~LayoutCache()
    {
        for (auto& e : m_entries)
            g_object_unref(e.second.layout);
        g_object_unref(m_context);
    }
    LayoutCache(const LayoutCache&) = delete;
    LayoutCache& operator=(const LayoutCache&) = delete;

    // The reference stays valid until its entry is evicted, which a later miss can do, so use it
    // before asking for another text.
    const Entry& Get(const std::string& latex, const TextStyle& style)
    {
        // Whatever changes the layout must be part of the key. Only the tens digit of the
        // alignment counts: 21 and 23 share a layout, because the vertical part is applied when
        // drawing. The text comes last, so a bar inside it cannot be mistaken for a separator.
        std::string key = std::to_string(style.font) + '|' + std::to_string(style.size) + '|' +
                          std::to_string(style.align / 10) + '|' + (style.latex ? 'L' : 'T') + '|' + latex;
        auto it = m_entries.find(key);
        if (it != m_entries.end()) {
            // Splicing relinks the node without copying it, so the stored iterator remains valid.
            m_ages.splice(m_ages.begin(), m_ages, it->second.age);
            return it->second;
        }
        // Evicting before inserting keeps the map at no more than kCapacity entries. The key in
        // m_ages must outlive the lookup, so it is popped last.
        if (m_entries.size() >= kCapacity) {
            auto oldest = m_entries.find(m_ages.back());
            g_object_unref(oldest->second.layout);
            m_entries.erase(oldest);
            m_ages.pop_back();
        }
        m_ages.push_front(key);
        Entry& e = m_entries[key];
        e.layout = Make(latex, style);
        e.extent = ExtentOf(e.layout);
        e.age = m_ages.begin();
        return e;
    }

private:
    static constexpr size_t kCapacity = 2048;

    // Returns a new layout whose single reference passes to the caller.
    PangoLayout* Make(const std::string& latex, const TextStyle& style)
    {
        PangoLayout* layout = pango_layout_new(m_context);
        FontFace face = FontOfRoot(style.font);
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, face.family);
        pango_font_description_set_weight(desc, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(desc, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // ROOT sets its TrueType fonts to an em of 0.934 times the text size in pixels;
        // the same factor keeps our labels the size users know from ROOT's pictures.
        double em = std::max(0.1, 0.93376068 * style.size);
        // An absolute size is in device units rather than points, so no resolution factor comes
        // in. Size 20 gives an em of about 18.68, and the lower bound of 0.1 keeps a zero or
        // negative size away from Pango.
        pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);

        // This only lines up the lines of a multi-line text with each other; AnchorOffset places
        // the block as a whole.
        int h = style.align / 10;
        pango_layout_set_alignment(layout, h == 2 ? PANGO_ALIGN_CENTER : h == 3 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        std::string markup = style.latex ? LatexToPango(latex) : EscapeMarkup(latex);
        GError* error = nullptr;
        PangoAttrList* attrs = nullptr;
        char* text = nullptr;
        // On success the attributes and the text are ours to release; the layout keeps its own
        // reference and copy.
        if (pango_parse_markup(markup.c_str(), -1, 0, &attrs, &text, nullptr, &error)) {
            pango_layout_set_text(layout, text, -1);
            pango_layout_set_attributes(layout, attrs);
            pango_attr_list_unref(attrs);
            g_free(text);
        } else {
            // Not expected (the converter escapes everything), but never lose the text.
            g_error_free(error);
            pango_layout_set_text(layout, latex.c_str(), -1);
        }
        return layout;
    }

    // Converts Pango units to doubles. The ink edges are taken relative to the logical rectangle's
    // top left corner, so ink_left is negative where a glyph sticks out to the left.
    static TextExtent ExtentOf(PangoLayout* layout)
    {
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout, &ink, &logical);
        auto units = [](int v) { return static_cast<double>(v) / PANGO_SCALE; };
        TextExtent e;
        e.width = units(logical.width);
        e.height = units(logical.height);
        e.ascent = units(pango_layout_get_baseline(layout));
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        int baseline = 0;
        // A layout has at least one line, even for empty text, so the body may run before the
        // test. It ends with the last line's baseline, while ascent holds the first line's; for a
        // single line they agree.
        do
            baseline = pango_layout_iter_get_baseline(iter);
        while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        e.baseline = units(baseline);
        e.ink_left = units(ink.x - logical.x);
        e.ink_right = units(ink.x + ink.width - logical.x);
        e.ink_top = units(ink.y - logical.y);
        e.ink_bottom = units(ink.y + ink.height - logical.y);
        return e;
    }

    PangoContext* m_context = nullptr;
    // Holds the same keys as m_ages, one for one; insert and erase in both together.
    std::unordered_map<std::string, Entry> m_entries;
    std::list<std::string> m_ages; // most recently used first
};

// Each thread builds its cache on first use and destroys it when the thread ends, so no lock is
// needed.
LayoutCache& Cache()
{
    thread_local LayoutCache cache;
    return cache;
}

} // namespace

// Gives the step from the anchor to the layout's top left corner, with y growing downwards. For a
// width of 100 and a height of 20, align 22 gives (-50, -10) and 33 gives (-100, 0). Other
// vertical digits put the last line's baseline on the anchor.
void AnchorOffset(const TextExtent& e, int align, double& dx, double& dy)
{
    int h = align / 10;
    int v = align % 10;
    dx = h == 2 ? -0.5 * e.width : h == 3 ? -e.width : 0.0;
    if (v == 3)
        dy = 0.0;
    else if (v == 2)
        dy = -0.5 * e.height;
    else
        dy = -e.baseline;
}

// The cairo context is not needed, since layouts come from the cache's own Pango context. The
// extent is that of the unrotated text.
TextExtent MeasureLatex(cairo_t*, const std::string& latex, const TextStyle& style)
{
    return Cache().Get(latex, style).extent;
}

void DrawLatex(cairo_t* cr, double x, double y, const std::string& latex, const TextStyle& style)
{
    if (latex.empty())
        return;
    const LayoutCache::Entry& e = Cache().Get(latex, style);
    double dx, dy;
    AnchorOffset(e.extent, style.align, dx, dy);

    cairo_save(cr);
    // cairo_save does not cover the path, so a path the caller has begun is lost here.
    cairo_new_path(cr);
    cairo_translate(cr, x, y);
    // Rotation follows the move to the anchor, so the text turns about that point and the offset
    // below is measured along the turned axes. The sign is flipped because positive cairo angles
    // turn clockwise on a y axis that points down.
    if (style.angle != 0.0)
        cairo_rotate(cr, -style.angle * M_PI / 180.0);
    cairo_move_to(cr, dx, dy);
    SetSource(cr, style.color);
    pango_cairo_show_layout(cr, e.layout);
    cairo_new_path(cr); // Pango leaves a current point behind; drop it
    cairo_restore(cr);
}

} // namespace Painting
