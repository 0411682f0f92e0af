/*
 * Shared drawing steps for every fish picture, plus one entry point that registers them all. The
 * shape helpers take the outline as something that can be built more than once, since a fin is
 * filled, used as a clip for its rays and then inked. cairo_clip clears the current path, so the
 * outline has to be built again after the clip. AddFish calls the small-fish, odd-fish and shark
 * registrations in that order.
 */
#include "content/art/world/FishParts.h"

#include "content/art/world/WorldPieces.h"

namespace worldart::fish {

void DrawEye(cairo_t* cr, double x, double y, double radius, const EyeStyle& style) {
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    // The white disc's ink is never thinner than 0.9; above a radius of about 4.1 it scales with
    // the eye.
    FillInked(cr, style.white, std::max(0.9, radius * 0.22));
    if (style.blink) {
        cairo_move_to(cr, x - radius * 0.8, y + radius * 0.1);
        cairo_line_to(cr, x + radius * 0.8, y + radius * 0.1);
        Ink(cr, std::max(1.0, radius * 0.3));
    } else {
        // The pupil sits 0.28·radius towards -x, the way fish face. A white highlight sits up and
        // further left of it.
        const double pr = radius * style.pupil;
        cairo_arc(cr, x - radius * 0.28, y + radius * 0.05, pr, 0, 2 * M_PI);
        art::SetColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, x - radius * 0.28 - pr * 0.3, y - pr * 0.35, pr * 0.38, 0, 2 * M_PI);
        art::SetColor(cr, art::Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    if (style.angry > 0) {
        // A brow slanting down towards the snout.
        const double lift = radius * (1.05 - 0.55 * style.angry);
        cairo_move_to(cr, x - radius * 1.15, y - lift + radius * 0.35 * style.angry);
        cairo_line_to(cr, x + radius * 1.0, y - lift - radius * 0.45 * style.angry);
        Ink(cr, std::max(1.2, radius * 0.45));
    }
}

void ShadeBody(cairo_t* cr, double top, double bottom, const art::Color& back, const art::Color& side,
               const art::Color& belly, double inkWidth) {
    // The gradient is vertical only, between the given y values. The side colour sits at 45%, a
    // little above the middle.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, back.r, back.g, back.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, side.r, side.g, side.b);
    cairo_pattern_add_color_stop_rgb(p, 1, belly.r, belly.g, belly.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // cairo_set_source holds its own reference, so the pattern can be released at once.
    cairo_pattern_destroy(p);
    Ink(cr, inkWidth);
}

void DrawFin(cairo_t* cr, const std::function<void()>& path, const art::Color& color, Point base,
             const std::vector<Point>& rayEnds, double inkWidth) {
    path();
    art::SetColor(cr, color);
    cairo_fill_preserve(cr);
    {
        art::Saved clip(cr);
        cairo_clip(cr);
        for (const Point& end : rayEnds) {
            cairo_move_to(cr, base.x, base.y);
            cairo_line_to(cr, end.x, end.y);
        }
        art::SetColor(cr, kInk.WithAlpha(0.3));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    path();
    Ink(cr, inkWidth);
}

// Translating to (x, y), rotating, then translating back keeps (x, y) in place. The turn builds on
// the current transform, so in a tilted frame it turns within that tilt.
void RotateAbout(cairo_t* cr, double x, double y, double degrees) {
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_translate(cr, -x, -y);
}

}  // namespace worldart::fish

namespace worldart {

void AddFish(Pictures& out) {
    AddSmallFish(out);
    AddOddFish(out);
    AddShark(out);
}

}  // namespace worldart
