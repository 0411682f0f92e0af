/*
 * Shared drawing helpers for the world pictures. Frames lays a picture's patterns out as a grid of
 * cells sized by the picture table, clips each pattern to its own cell and returns the sheet as
 * PNG. The path helpers build outlines, and Ink, FillInked and FillShadedInked paint the current
 * path with the common dark outline and use it up. A caller therefore builds a path right before
 * calling them. Looking up a name that is not in the table ends the program.
 */
#include "content/art/world/WorldKit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/art/ArtWords.h"

namespace worldart {

// Failing loudly here stops the build at a misspelled name instead of letting it write a picture
// with no table entry.
const TWorldPictureUse& WorldPicture(const std::string& name) {
    const TWorldPictureUse* use = FindWorldPicture(name);
    if (use == nullptr) {
        std::fprintf(stderr, "world art: %s is not in the picture table\n", name.c_str());
        std::abort();
    }
    return *use;
}

namespace {

TZilPictureEntry DrawFrames(const std::string& name, int columns, const std::function<void(cairo_t*, int)>& draw) {
    const TWorldPictureUse& use = WorldPicture(name);
    // Rows are rounded up: 6 patterns in 4 columns give (6 + 3) / 4 = 2 rows, and two cells stay
    // empty.
    const int rows = (use.Patterns + columns - 1) / columns;
    art::Canvas canvas(use.TileWidth * columns, use.TileHeight * rows);
    for (int i = 0; i < use.Patterns; ++i) {
        art::Translated origin(canvas.Cr(), use.TileWidth * (i % columns), use.TileHeight * (i / columns));
        // The rectangle is given in the translated coordinates, so (0,0) to the tile size is
        // exactly this pattern's cell. The clip cuts off wrapped copies and overhangs.
        cairo_rectangle(canvas.Cr(), 0, 0, use.TileWidth, use.TileHeight);
        cairo_clip(canvas.Cr());
        // Round joins and caps are the default that every draw callback starts from.
        cairo_set_line_join(canvas.Cr(), CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(canvas.Cr(), CAIRO_LINE_CAP_ROUND);
        draw(canvas.Cr(), i);
    }
    TZilPictureEntry entry;
    entry.Name = name;
    entry.Png = canvas.Png();
    entry.TileWidth = use.TileWidth;
    entry.TileHeight = use.TileHeight;
    return entry;
}

}  // namespace

TZilPictureEntry Frames(const std::string& name, int columns, const std::function<void(cairo_t*, int)>& draw) {
    return art::DrawPicture(name, [&] { return DrawFrames(name, columns, draw); });
}

void Ink(cairo_t* cr, double inkWidth, double alpha) {
    art::SetColor(cr, kInk.WithAlpha(alpha));
    cairo_set_line_width(cr, inkWidth);
    cairo_stroke(cr);
}

// The fill keeps the path so Ink can stroke the same outline, and the ink line lies on top, half
// over the fill.
void FillInked(cairo_t* cr, const art::Color& fill, double inkWidth) {
    art::SetColor(cr, fill);
    cairo_fill_preserve(cr);
    Ink(cr, inkWidth);
}

void FillShadedInked(cairo_t* cr, double lx, double ly, double radius, const art::Color& light, const art::Color& dark,
                     double inkWidth) {
    // The gradient runs outwards from the light point, and the rgba stops keep each colour's
    // alpha.
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, 0, lx, ly, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, light.a);
    cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, dark.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Ink(cr, inkWidth);
}

// Stroking uses up the path, so it is built twice. First comes the ink at width + 2*inkWidth, then
// the colour at width, which leaves an ink border inkWidth wide on each side. The round cap and
// join stay set after the call.
void Limb(cairo_t* cr, std::initializer_list<Point> points, double width, const art::Color& color, double inkWidth) {
    auto path = [&] {
        bool first = true;
        for (const Point& p : points) {
            if (first) cairo_move_to(cr, p.x, p.y);
            else cairo_line_to(cr, p.x, p.y);
            first = false;
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    art::SetColor(cr, kInk);
    cairo_set_line_width(cr, width + 2 * inkWidth);
    cairo_stroke(cr);
    path();
    art::SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
    // Only the transform is saved and restored. cairo keeps the path in device space, so the
    // ellipse stays in the path after restore. A zero radius would make the scale singular, so
    // both radii must stay positive.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    // Starting a new sub-path stops a line being drawn from the previous current point, which lets
    // several ellipses share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void SmoothLoopPath(cairo_t* cr, const std::vector<Point>& points) {
    const size_t n = points.size();
    if (n < 3) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Point& p0 = points[(i + n - 1) % n];
        const Point& p1 = points[i];
        const Point& p2 = points[(i + 1) % n];
        const Point& p3 = points[(i + 2) % n];
        // This is the Catmull-Rom to Bézier step. The curve from p1 to p2 takes its control points
        // a sixth of the neighbour chords along, so it passes through every point. With indices
        // taken modulo n, the last segment closes smoothly back to points[0]. With fewer than
        // three points, nothing is added.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void DrawGlint(cairo_t* cr, double x, double y, double size, double alpha) {
    // A glint with no size or no alpha draws nothing, not even the glow.
    if (alpha <= 0 || size <= 0) return;
    const double r = size / 2;
    // Four curves pinched towards the centre make a four-pointed star. Size 10 gives arms of
    // length 5 and a waist of 0.8, inside a glow of radius 3.5.
    const double w = r * 0.16;
    art::DrawGlow(cr, x, y, r * 0.7, art::Hex(0xFFFFFF, 0.7 * alpha));
    cairo_move_to(cr, x - r, y);
    cairo_curve_to(cr, x - w, y - w, x - w, y - w, x, y - r);
    cairo_curve_to(cr, x + w, y - w, x + w, y - w, x + r, y);
    cairo_curve_to(cr, x + w, y + w, x + w, y + w, x, y + r);
    cairo_curve_to(cr, x - w, y + w, x - w, y + w, x - r, y);
    cairo_close_path(cr);
    art::SetColor(cr, art::Hex(0xFFFFFF, alpha));
    cairo_fill(cr);
}

}  // namespace worldart
