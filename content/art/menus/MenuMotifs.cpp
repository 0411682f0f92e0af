// Motifs the menu pictures share: the title lettering, treasure, fish, the
// diver, sea grass, coral, the sea floor and key caps.
#include <cmath>

#include "content/art/menus/MenuPieces.h"

namespace menuart {

using namespace art;

namespace {

// Builds an ellipse by scaling a unit circle. cairo fixes each path point when it is added, so the
// path keeps the ellipse shape after this translate and scale are gone. The path is left for the
// caller to fill, outline or clip with.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    Saved saved(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
}

// Fills the current path with a radial gradient whose inner stop sits at 5% of the radius, so the
// light spot is soft rather than a point. fill_preserve keeps the path so the caller can Outline
// the same shape next. The context holds its own reference to the pattern, which lets it be
// released right after use.
void FillRadial(cairo_t* cr, double x, double y, double radius, const Color& inner, const Color& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, radius * 0.05, x, y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Strokes and then clears the current path, so every shape after an outline must build a fresh
// path.
void Outline(cairo_t* cr, const Color& color, double width) {
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void DrawTitleLettering(cairo_t* cr, double centerX, double baseline, double size) {
    const Font font{Face::Display, size};
    TextStyle style;
    style.goldFill = true;
    // The outline is never thinner than 2 px: size 48 gives 3 px, and size 24 falls back to the
    // floor of 2.
    style.outline = std::max(2.0, size / 16);
    style.outlineColor = Hex(0x3A2208);
    style.shadow = 0.8;
    DrawText(cr, font, "Tidewick", centerX, baseline, Align::Center, style);
    // A thin light line across the upper half of the letters.
    Saved saved(cr);
    // cairo_text_path starts at the current point's left edge, so the measured width is used to
    // start the text at centerX - width / 2, in line with the centred lettering above.
    const double width = MeasureText(cr, font, "Tidewick").width;
    // The band runs from 0.62 to 0.52 of size above the baseline; at size 64 that is about 39.7 to
    // 33.3 px above it, and only that slice of the white text shows.
    cairo_rectangle(cr, centerX - width / 2, baseline - size * 0.62, width, size * 0.1);
    cairo_clip(cr);
    UseFont(cr, font);
    cairo_move_to(cr, std::round(centerX - width / 2), std::round(baseline));
    cairo_text_path(cr, "Tidewick");
    SetColor(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
}

void DrawCoin(cairo_t* cr, double x, double y, double radius) {
    DrawGlow(cr, x, y, radius * 1.9, palette::Gold.WithAlpha(0.35));
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    // The gradient's centre is moved up and left by 0.35 radius and it reaches 1.4 radius, so the
    // top-left is lit and the far edge darkens.
    FillRadial(cr, x - radius * 0.35, y - radius * 0.35, radius * 1.4, palette::GoldLight, palette::GoldDark);
    // The width grows with the coin but never drops below 1 px: radius 13 gives 1.17 px.
    Outline(cr, Hex(0x6E420C), std::max(1.0, radius * 0.09));
    cairo_arc(cr, x, y, radius * 0.72, 0, 2 * M_PI);
    Outline(cr, palette::GoldDark.WithAlpha(0.8), std::max(0.8, radius * 0.07));
    // A five-pointed star stamped in the middle.
    const double outer = radius * 0.45, inner = outer * 0.45;
    // Ten vertices alternate between the outer and inner radius every 36 degrees, starting
    // straight up at -90 degrees, so the even indices are the five points. Radius 13 gives points
    // at 5.85 px and notches at about 2.63 px.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) cairo_move_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        else cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    cairo_close_path(cr);
    SetColor(cr, palette::GoldLight);
    cairo_fill(cr);
    DrawGlow(cr, x - radius * 0.4, y - radius * 0.45, radius * 0.35, Hex(0xFFFFFF, 0.8));
}

void DrawCrystal(cairo_t* cr, double x, double y, double size) {
    DrawGlow(cr, x, y, size * 1.2, Hex(0x9FF4FF, 0.35));
    const double w = size * 0.55, h = size * 0.75;
    // The six outline points run clockwise from the top tip. Size 40 gives w = 22 and h = 30, a
    // gem 44 px across and 60 px tall.
    const double pts[6][2] = {{0, -h}, {w, -h * 0.35},       {w * 0.8, h * 0.55},
                              {0, h},  {-w * 0.8, h * 0.55}, {-w, -h * 0.35}};
    const Color facets[6] = {Hex(0xC8FBFF), Hex(0x6FD8EE), Hex(0x2E9CC4), Hex(0x1D6E9A), Hex(0x4FBEDD), Hex(0xA6F0FA)};
    // Each facet is a triangle from a hub just above the centre to two neighbouring outline
    // points. The (i + 1) % 6 wrap makes facet 5 join the last point back to the top tip. Colours
    // pair with the facets in the same order.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, x, y - h * 0.05);
        cairo_line_to(cr, x + pts[i][0], y + pts[i][1]);
        cairo_line_to(cr, x + pts[(i + 1) % 6][0], y + pts[(i + 1) % 6][1]);
        cairo_close_path(cr);
        SetColor(cr, facets[i]);
        cairo_fill(cr);
    }
    // The same points as one closed path, so a single stroke edges the whole gem over the facet
    // seams.
    for (int i = 0; i < 6; ++i) {
        if (i == 0) cairo_move_to(cr, x + pts[i][0], y + pts[i][1]);
        else cairo_line_to(cr, x + pts[i][0], y + pts[i][1]);
    }
    cairo_close_path(cr);
    Outline(cr, Hex(0x0E3E5C), std::max(1.0, size * 0.06));
    DrawGlow(cr, x - w * 0.35, y - h * 0.45, size * 0.22, Hex(0xFFFFFF, 0.95));
}

void DrawFish(cairo_t* cr, double x, double y, double length, const Color& body, bool facingRight) {
    Saved saved(cr);
    cairo_translate(cr, x, y);
    // The fish is drawn in a frame 100 units long, scaled by length / 100, and a negative x scale
    // mirrors all of it, eye and smile included. Line widths are in these units too, so the
    // 2.5-unit outline is 1 px on a 40 px fish.
    cairo_scale(cr, facingRight ? length / 100 : -length / 100, length / 100);
    // Tail.
    cairo_move_to(cr, -34, 0);
    cairo_curve_to(cr, -46, -6, -52, -20, -56, -24);
    cairo_curve_to(cr, -52, -8, -52, 8, -56, 24);
    cairo_curve_to(cr, -52, 20, -46, 6, -34, 0);
    SetColor(cr, body.Scaled(0.8));
    cairo_fill_preserve(cr);
    Outline(cr, palette::Ink.WithAlpha(0.7), 2.5);
    // Body.
    Ellipse(cr, 0, 0, 42, 24);
    FillRadial(cr, 10, -10, 52, body.Mix(Hex(0xFFFFFF), 0.35), body.Scaled(0.7));
    Outline(cr, palette::Ink.WithAlpha(0.7), 2.5);
    // Stripes.
    {
        Saved clip(cr);
        Ellipse(cr, 0, 0, 42, 24);
        // The stripes are clipped to the body ellipse, so their ends at y = ±26 never show past
        // its edge at ±24.
        cairo_clip(cr);
        for (double sx : {-14.0, 2.0}) {
            cairo_move_to(cr, sx, -26);
            cairo_curve_to(cr, sx + 6, -8, sx + 6, 8, sx, 26);
            cairo_line_to(cr, sx + 7, 26);
            cairo_curve_to(cr, sx + 13, 8, sx + 13, -8, sx + 7, -26);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xFFFFFF, 0.55));
            cairo_fill(cr);
        }
    }
    // Fin on top.
    cairo_move_to(cr, -12, -22);
    cairo_curve_to(cr, -6, -36, 8, -34, 14, -22);
    SetColor(cr, body.Scaled(0.85));
    cairo_fill_preserve(cr);
    Outline(cr, palette::Ink.WithAlpha(0.6), 2);
    // Eye and smile.
    cairo_arc(cr, 24, -6, 7, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, 26, -6, 4, 0, 2 * M_PI);
    SetColor(cr, palette::Ink);
    cairo_fill(cr);
    cairo_arc(cr, 27.5, -7.5, 1.4, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, 34, 5, 5, 0.2 * M_PI, 0.75 * M_PI);
    Outline(cr, palette::Ink.WithAlpha(0.8), 2);
}

void DrawDiver(cairo_t* cr, double x, double y, double size) {
    Saved saved(cr);
    cairo_translate(cr, x, y);
    // Same 100-unit frame as the fish, with no mirroring. Parts go back to front (legs, tank, far
    // arm, body, belt, near arm, collar, helmet), so each later piece hides the joins of earlier
    // ones.
    cairo_scale(cr, size / 100, size / 100);
    const Color suit = Hex(0xF08A3C), suitDark = Hex(0xA4501E), brass = Hex(0xE0A84A), flipper = Hex(0x1F8C8C);
    // Legs and flippers, trailing behind.
    for (int leg = 0; leg < 2; ++leg) {
        // Leg 0 is the far, darker leg and is drawn first so leg 1 overlaps it. The opposite kicks
        // spread the feet apart: leg 0 ends at (-44, -11) and leg 1 at (-44, 13).
        const double dy = leg == 0 ? -5 : 7;
        const double kick = leg == 0 ? -6 : 6;
        // Thigh, then a slimmer calf bent at the knee.
        const double kneeX = -33, kneeY = dy + kick * 0.35;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, leg == 0 ? suitDark : suit.Scaled(0.9));
        cairo_move_to(cr, -18, dy);
        cairo_line_to(cr, kneeX, kneeY);
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
        cairo_move_to(cr, kneeX, kneeY);
        cairo_curve_to(cr, -38, kneeY + kick * 0.2, -41, dy + kick, -44, dy + kick);
        cairo_set_line_width(cr, 8.5);
        cairo_stroke(cr);
        // The flipper starts 2 units inside the calf's end (x = -42 against -44) so the two
        // overlap, and it reaches back to x = -64.
        cairo_move_to(cr, -42, dy + kick - 5);
        cairo_curve_to(cr, -52, dy + kick - 10, -60, dy + kick - 6, -64, dy + kick - 9);
        cairo_curve_to(cr, -60, dy + kick + 2, -54, dy + kick + 8, -42, dy + kick + 5);
        cairo_close_path(cr);
        SetColor(cr, leg == 0 ? flipper.Scaled(0.7) : flipper);
        cairo_fill_preserve(cr);
        Outline(cr, palette::Ink.WithAlpha(0.6), 1.5);
    }
    // Air tank on the back.
    RoundedRectPath(cr, {-26, -22, 34, 11}, 5.5);
    // The gradient spans the tank's 11-unit height, from -22 to -11, light on top and dark
    // underneath.
    cairo_pattern_t* tank = cairo_pattern_create_linear(0, -22, 0, -11);
    cairo_pattern_add_color_stop_rgb(tank, 0, 0.86, 0.9, 0.92);
    cairo_pattern_add_color_stop_rgb(tank, 1, 0.45, 0.52, 0.56);
    cairo_set_source(cr, tank);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tank);
    Outline(cr, palette::Ink.WithAlpha(0.6), 1.5);
    // The far arm, in shadow, pulling back.
    cairo_move_to(cr, 2, -2);
    cairo_curve_to(cr, -6, 8, -14, 14, -22, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, suitDark.Scaled(0.8));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Body.
    Ellipse(cr, -4, 0, 25, 12.5);
    FillRadial(cr, -2, -7, 30, suit.Mix(Hex(0xFFFFFF), 0.35), suitDark);
    Outline(cr, palette::Ink.WithAlpha(0.7), 2);
    // Belt with a buckle.
    cairo_rectangle(cr, -14, -12, 5, 24);
    SetColor(cr, Hex(0x3A2A1E));
    cairo_fill(cr);
    cairo_rectangle(cr, -15, -3, 7, 6);
    SetColor(cr, palette::Gold);
    cairo_fill(cr);
    // The near arm reaching forward, with a glove.
    cairo_move_to(cr, 4, 4);
    cairo_curve_to(cr, 14, 12, 26, 14, 36, 12);
    SetColor(cr, suit.Scaled(0.85));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, 38, 12, 5, 0, 2 * M_PI);
    SetColor(cr, Hex(0x2B3B40));
    cairo_fill(cr);
    // Brass collar under the helmet.
    Ellipse(cr, 16, -3, 6, 12);
    FillRadial(cr, 14, -8, 14, Hex(0xFFE7A8), brass.Scaled(0.6));
    Outline(cr, Hex(0x5A3A10), 1.5);
    // Brass helmet with its round window.
    RoundedRectPath(cr, {23, -26, 7, 6}, 2);  // air valve on top
    SetColor(cr, brass.Scaled(0.7));
    cairo_fill(cr);
    cairo_arc(cr, 26, -6, 16, 0, 2 * M_PI);
    FillRadial(cr, 20, -14, 24, Hex(0xFFE7A8), brass.Scaled(0.65));
    Outline(cr, Hex(0x5A3A10), 2);
    // The window sits 4 units forward of the helmet's centre, so on the front side it reaches 12.5
    // units out. The rivets at radius 13.5 fit between that edge and the rim at 16.
    cairo_arc(cr, 30, -6, 8.5, 0, 2 * M_PI);
    FillRadial(cr, 28, -9, 10, Hex(0x8FE6EE), Hex(0x174C5C));
    Outline(cr, Hex(0x7A5418), 2.6);
    DrawGlow(cr, 27, -9.5, 3.2, Hex(0xFFFFFF, 0.95));
    // Angles are in radians, about 52, 126, 206 and 286 degrees. This leaves the front, where the
    // window comes close to the rim, without rivets.
    for (double a : {0.9, 2.2, 3.6, 5.0}) {
        cairo_arc(cr, 26 + std::cos(a) * 13.5, -6 + std::sin(a) * 13.5, 1.5, 0, 2 * M_PI);
        SetColor(cr, Hex(0x7A5418));
        cairo_fill(cr);
    }
}

void DrawHeart(cairo_t* cr, double x, double y, double size, const Color& color) {
    // With s = size / 2, the tip is 0.9 s below y and the notch 0.45 s above it. Size 20 puts them
    // 9 px below and 4.5 px above.
    const double s = size / 2;
    cairo_move_to(cr, x, y + s * 0.9);
    cairo_curve_to(cr, x - s * 1.4, y - s * 0.1, x - s * 0.9, y - s * 1.2, x, y - s * 0.45);
    cairo_curve_to(cr, x + s * 0.9, y - s * 1.2, x + s * 1.4, y - s * 0.1, x, y + s * 0.9);
    cairo_close_path(cr);
    FillRadial(cr, x - s * 0.35, y - s * 0.45, s * 1.6, color.Mix(Hex(0xFFFFFF), 0.5), color.Scaled(0.7));
    Outline(cr, palette::Ink.WithAlpha(0.7), std::max(1.0, size * 0.06));
}

void DrawSeaGrass(cairo_t* cr, double x, double bottom, double height, Random& random, int blades) {
    // Each blade takes five draws in a fixed order: offset, height, sway, half-width and tip mix.
    // Reordering them changes every picture that later shares this generator. A blade count of
    // zero or less draws nothing and takes no draws.
    for (int i = 0; i < blades; ++i) {
        const double bx = x + random.Range(-8, 8);
        const double h = height * random.Range(0.6, 1.0);
        // Heights fall between 60% and 100% of height. The sway moves the tip sideways by up to
        // 35% of the blade's own height.
        const double sway = random.Range(-0.35, 0.35) * h;
        const double w = random.Range(3, 6);
        cairo_move_to(cr, bx - w, bottom);
        cairo_curve_to(cr, bx - w + sway * 0.2, bottom - h * 0.4, bx + sway * 1.2, bottom - h * 0.7, bx + sway,
                       bottom - h);
        cairo_curve_to(cr, bx + sway * 1.1 + w * 0.5, bottom - h * 0.7, bx + w + sway * 0.3, bottom - h * 0.4, bx + w,
                       bottom);
        cairo_close_path(cr);
        // Each blade gets its own vertical gradient, from its tip colour at the top to KelpDark at
        // the floor.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, bottom - h, 0, bottom);
        const Color tip = palette::Kelp.Mix(Hex(0xB8E07A), random.Range(0.1, 0.4));
        cairo_pattern_add_color_stop_rgb(p, 0, tip.r, tip.g, tip.b);
        cairo_pattern_add_color_stop_rgb(p, 1, palette::KelpDark.r, palette::KelpDark.g, palette::KelpDark.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

namespace {

void CoralBranch(cairo_t* cr, double x, double y, double angle, double length, double width, int depth,
                 Random& random) {
    const double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, ex, ey);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    if (depth == 0) {
        cairo_arc(cr, ex, ey, width * 0.75, 0, 2 * M_PI);
        cairo_fill(cr);
        return;
    }
    const int children = 2;
    for (int i = 0; i < children; ++i) {
        // A child's turn is drawn before its length, and the first child's whole subtree uses its
        // draws before the second child starts. Depth 3 gives 15 segments, 8 knobs and 28 draws.
        const double turn = (i == 0 ? -1 : 1) * random.Range(0.25, 0.6);
        CoralBranch(cr, ex, ey, angle + turn, length * random.Range(0.6, 0.85), width * 0.75, depth - 1, random);
    }
}

}  // namespace

void DrawCoral(cairo_t* cr, double x, double bottom, double height, const Color& color, Random& random) {
    Saved saved(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, color.Scaled(0.65));
    // The shadow pass goes first, 2 px right and 1 px down in the 65% colour, so the main pass
    // covers all but its edge. Only the main pass advances the caller's generator.
    Random shadowRandom = random;  // the same branches, offset, as a shadow
    // The trunk points up (-π/2, since cairo's y axis points down) and is 0.38 of height long and
    // 0.12 wide; height 100 gives a 38 px trunk 12 px thick.
    CoralBranch(cr, x + 2, bottom + 1, -M_PI / 2, height * 0.38, height * 0.12, 3, shadowRandom);
    SetColor(cr, color);
    CoralBranch(cr, x, bottom, -M_PI / 2, height * 0.38, height * 0.12, 3, random);
}

void DrawSeaFloor(cairo_t* cr, const Rect& area, double top, Random& random) {
    // Two layers of dunes: a far, darker one and the near sand.
    for (int layer = 0; layer < 2; ++layer) {
        // The far layer starts at top, and the near one 35% further down the band. With top 500
        // and bottom 600, the far base is 500 with peaks up to 25 px high, and the near base is
        // 535 with peaks up to 18 px.
        const double base = top + layer * (area.Bottom() - top) * 0.35;
        const double amplitude = (area.Bottom() - top) * (layer == 0 ? 0.25 : 0.18);
        cairo_move_to(cr, area.x, area.Bottom());
        cairo_line_to(cr, area.x, base);
        const int humps = 4 + layer * 2;
        for (int i = 0; i < humps; ++i) {
            const double x0 = area.x + area.w * i / humps, x1 = area.x + area.w * (i + 1) / humps;
            const double peak = base - amplitude * random.Range(0.2, 1.0);
            // Both control points sit at the peak height, 30% and 70% across the slice, so each
            // hump has a flat top. Its end point moves up to 3 px either way around the base.
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, peak, x0 + (x1 - x0) * 0.7, peak, x1, base + random.Range(-3, 3));
        }
        cairo_line_to(cr, area.Right(), area.Bottom());
        cairo_close_path(cr);
        const Color sand =
            layer == 0 ? palette::WetSand.Mix(palette::DeepWater, 0.45) : palette::Sand.Mix(palette::WetSand, 0.4);
        // The gradient starts at base - amplitude, the highest a peak can reach, so the top colour
        // lands on the dune crests.
        FillPathVertical(cr, base - amplitude, area.Bottom(), sand, sand.Mix(palette::Abyss, 0.55));
    }
    // Pebbles and shells.
    for (int i = 0; i < 40; ++i) {
        const double px = area.x + random.Uniform() * area.w;
        const double py = top + (area.Bottom() - top) * random.Range(0.45, 1.0);
        Ellipse(cr, px, py, random.Range(1.5, 4), random.Range(1, 2.5));
        SetColor(cr, palette::WetSand.Mix(palette::Abyss, random.Range(0.2, 0.6)).WithAlpha(0.8));
        cairo_fill(cr);
    }
}

void DrawKeyCap(cairo_t* cr, const Rect& r, std::string_view label, double press, double glow, double fontSize) {
    // depth is the height of the key's visible side: 6 px up (press 0) and 1 px fully down (press
    // 1). The top face drops by 6 - depth, so a full press lowers it 5 px.
    const double depth = 5 * (1 - press) + 1;
    const Rect top{r.x, r.y + (5 - depth + 1), r.w, r.h - 6};
    // Side of the key.
    RoundedRectPath(cr, {top.x, top.y + depth, top.w, top.h}, 6);
    SetColor(cr, Hex(0x0E2F3A));
    cairo_fill(cr);
    // The halo is skipped at zero glow, and its alpha grows with glow up to 0.55.
    if (glow > 0) {
        RoundedRectPath(cr, top.Inset(-2), 8);
        SetColor(cr, palette::Gold.WithAlpha(0.55 * glow));
        cairo_fill(cr);
    }
    // Top face.
    RoundedRectPath(cr, top, 6);
    // Glow pulls both gradient ends toward gold, the top one harder (0.6) than the bottom (0.5).
    FillPathVertical(cr, top.y, top.Bottom(), Hex(0xF4FBFA).Mix(palette::GoldLight, glow * 0.6),
                     Hex(0xB9D3D6).Mix(palette::Gold, glow * 0.5));
    RoundedRectPath(cr, top.Inset(0.5), 6);
    Outline(cr, Hex(0x0E2F3A), 1);
    TextStyle style;
    style.color = palette::Ink;
    style.shadow = 0;
    DrawTextInBox(cr, {Face::Display, fontSize}, label, top, Align::Center, style);
}

}  // namespace menuart
