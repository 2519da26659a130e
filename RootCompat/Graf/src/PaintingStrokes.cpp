/*
 * Sets up line strokes and draws point markers on a cairo context. Dash strings, whether from
 * DefaultLineStyleString or elsewhere, become lengths in DashPattern, which SetStroke applies
 * along with colour and width. DrawMarkers is separate: it gathers the shapes of all its points
 * into one path and paints them in a single fill or stroke. SetStroke leaves its settings on the
 * context, while DrawMarkers restores the state it found.
 */
#include "Painting/Strokes.h"

#include <cmath>
#include <sstream>

namespace Painting {

// Styles without an entry give an empty string, which DashPattern turns into an empty list and
// SetStroke draws as a solid line.
std::string DefaultLineStyleString(int style)
{
    switch (style) {
    case 2: return "12 12";
    case 3: return "4 8";
    case 4: return "12 16 4 16";
    case 5: return "20 12 4 12";
    case 6: return "20 12 4 12 4 12 4 12";
    case 7: return "20 20";
    case 8: return "20 12 4 12 4 12";
    case 9: return "80 20";
    case 10: return "80 40 4 40";
    default: return "";
    }
}

// Accepts numbers separated by blanks, commas or square brackets and stops at the first text that
// is not a number. At width 1, "4 8" becomes 2 and 4; at width 3 it becomes 6 and 12.
std::vector<double> DashPattern(const std::string& pattern, double line_width)
{
    std::string clean;
    for (char c : pattern)
        clean += (c == '[' || c == ']' || c == ',') ? ' ' : c;
    std::istringstream in(clean);
    std::vector<double> dashes;
    double v;
    // ROOT's dash units are half a pixel; thick lines stretch the pattern so that the
    // dots of a dotted line stay round and apart.
    double unit = 0.5 * std::max(1.0, line_width);
    while (in >> v)
        if (v > 0.0)
            dashes.push_back(v * unit);
    // Evens out the list so that it ends on a gap: three entries 5, 3, 2 become 5, 3, 2, 2.
    if (dashes.size() % 2 == 1)
        dashes.push_back(dashes.back());
    return dashes;
}

void SetStroke(cairo_t* cr, const Rgba& color, double width, const std::vector<double>& dashes)
{
    SetSource(cr, color);
    // The floor keeps a line of zero or tiny width visible.
    cairo_set_line_width(cr, std::max(width, 0.25));
    if (dashes.empty())
        cairo_set_dash(cr, nullptr, 0, 0.0);
    else
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0.0);
}

namespace {

// Adds a closed outline to the current path without painting it. The points are in units of r with
// y upwards, so y is subtracted to match cairo's downward axis: (0, 1) lands r above the centre.
void Polygon(cairo_t* cr, double x, double y, double r, const double (*pts)[2], int n)
{
    cairo_move_to(cr, x + r * pts[0][0], y - r * pts[0][1]);
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, x + r * pts[i][0], y - r * pts[i][1]);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double x, double y, double r)
{
    // Ten corners 36 degrees apart, starting at the top, alternate between the tips at r and the
    // notches at 0.4 r.
    for (int i = 0; i < 10; ++i) {
        double ang = M_PI / 2 + i * M_PI / 5;
        double rr = (i % 2 == 0) ? r : 0.4 * r;
        double px = x + rr * std::cos(ang), py = y - rr * std::sin(ang);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

const double kTriangleUp[3][2] = {{-1.0, -0.8}, {1.0, -0.8}, {0.0, 1.0}};
const double kTriangleDown[3][2] = {{-1.0, 0.8}, {1.0, 0.8}, {0.0, -1.0}};
const double kDiamond[4][2] = {{0.0, 1.0}, {0.65, 0.0}, {0.0, -1.0}, {-0.65, 0.0}};
const double kCross[12][2] = {{-0.3, 1.0}, {0.3, 1.0},   {0.3, 0.3},   {1.0, 0.3},
                              {1.0, -0.3}, {0.3, -0.3},  {0.3, -1.0},  {-0.3, -1.0},
                              {-0.3, -0.3}, {-1.0, -0.3}, {-1.0, 0.3}, {-0.3, 0.3}};

} // namespace

void DrawMarkers(cairo_t* cr, int style, double size, const Rgba& color, const double* x,
                 const double* y, size_t n, double scale)
{
    if (n == 0)
        return;
    cairo_save(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    SetSource(cr, color);
    // The path is not part of what cairo_save keeps, so leftovers have to be dropped here or they
    // would be painted with the markers.
    cairo_new_path(cr);
    // Half the width of a marker of size 1 is 4 canvas pixels.
    double r = 4.0 * size * scale;
    double lw = std::max(1.0, size) * scale;
    cairo_set_line_width(cr, lw);
    // One flag serves the whole path, because the style, and with it the choice of fill or stroke,
    // is the same for each point.
    bool fill = true;
    for (size_t i = 0; i < n; ++i) {
        double px = x[i], py = y[i];
        // Points with NaN or infinite coordinates are skipped; if none remain, the final fill acts
        // on an empty path.
        if (!std::isfinite(px) || !std::isfinite(py))
            continue;
        switch (style) {
        case 1: // a dot of one pixel whatever the size
            cairo_rectangle(cr, px - 0.5 * scale, py - 0.5 * scale, scale, scale);
            break;
        case 6:
            cairo_rectangle(cr, px - scale, py - scale, 2 * scale, 2 * scale);
            break;
        case 7:
            cairo_rectangle(cr, px - 1.5 * scale, py - 1.5 * scale, 3 * scale, 3 * scale);
            break;
        // Styles 2 and 28 are upright crosses, 5 is a diagonal one, and 3 and 31 combine both.
        // They consist of open lines, which enclose no area and so must be stroked.
        case 2: case 28: case 5: case 3: case 31:
            fill = false;
            if (style != 5) {
                cairo_move_to(cr, px - r, py);
                cairo_line_to(cr, px + r, py);
                cairo_move_to(cr, px, py - r);
                cairo_line_to(cr, px, py + r);
            }
            if (style == 5 || style == 3 || style == 31) {
                // About r divided by the square root of 2, so the diagonal arms are as long as the
                // upright ones.
                double d = r * 0.7071;
                cairo_move_to(cr, px - d, py - d);
                cairo_line_to(cr, px + d, py + d);
                cairo_move_to(cr, px - d, py + d);
                cairo_line_to(cr, px + d, py - d);
            }
            break;
        case 20: case 8: case 24:
            // Without a new sub-path, cairo_arc would draw a connecting line from the end of the
            // previous marker.
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, style == 8 ? 0.75 * r : r, 0, 2 * M_PI);
            fill = style != 24;
            break;
        case 4:
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, 0.75 * r, 0, 2 * M_PI);
            fill = false;
            break;
        case 21: case 25:
            // A square 1.6 r wide, so 6.4 for r = 4; style 25 is the outline of 21.
            cairo_rectangle(cr, px - 0.8 * r, py - 0.8 * r, 1.6 * r, 1.6 * r);
            fill = style == 21;
            break;
        case 22: case 26:
            Polygon(cr, px, py, r, kTriangleUp, 3);
            fill = style == 22;
            break;
        case 23: case 32:
            Polygon(cr, px, py, r, kTriangleDown, 3);
            fill = style == 23;
            break;
        case 27: case 33:
            Polygon(cr, px, py, r, kDiamond, 4);
            fill = style == 33;
            break;
        case 29: case 30:
            Star(cr, px, py, 1.2 * r);
            fill = style == 29;
            break;
        case 34:
            Polygon(cr, px, py, r, kCross, 12);
            break;
        // Unlisted styles fall back to a filled circle, the same shape as style 20.
        default:
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, r, 0, 2 * M_PI);
            break;
        }
    }
    // Painting everything at once means a translucent colour does not build up where markers
    // overlap.
    if (fill)
        cairo_fill(cr);
    else
        cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace Painting
