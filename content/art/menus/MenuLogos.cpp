// The intro's two pictures (the studio mark and the game's title), the small
// title of the menus and the studio badge.
#include <cmath>

#include "content/art/ArtWords.h"
#include "content/art/menus/MenuPieces.h"

namespace menuart {

namespace {

using namespace art;

// A lanternfish, dark against its glowing lure, about 110 x 80 at scale 1.
void DrawLanternfish(cairo_t* cr, double x, double y, double scale) {
    Saved saved(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, -40, 4);
    cairo_curve_to(cr, -20, -26, 24, -30, 38, -4);
    cairo_curve_to(cr, 30, 8, 28, 14, 36, 20);
    cairo_curve_to(cr, 14, 26, -18, 26, -40, 4);
    cairo_close_path(cr);
    cairo_move_to(cr, -38, 4);
    cairo_line_to(cr, -56, -12);
    cairo_line_to(cr, -52, 4);
    cairo_line_to(cr, -56, 20);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x04141C));
    cairo_fill(cr);
    // Teeth and eye.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 22 + i * 5, 8);
        cairo_line_to(cr, 24.5 + i * 5, 14);
        cairo_line_to(cr, 27 + i * 5, 8);
    }
    SetColor(cr, palette::Foam);
    cairo_fill(cr);
    cairo_arc(cr, 18, -8, 4, 0, 2 * M_PI);
    SetColor(cr, palette::GoldLight);
    cairo_fill(cr);
    // The lure on its stalk.
    cairo_move_to(cr, 10, -20);
    cairo_curve_to(cr, 14, -48, 40, -50, 44, -34);
    SetColor(cr, Hex(0x04141C));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    DrawGlow(cr, 44, -30, 26, palette::GoldLight.WithAlpha(0.9));
    cairo_arc(cr, 44, -30, 5, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFFBE8));
    cairo_fill(cr);
}

// The studio's emblem: a round glass medallion with a lanternfish whose lure glows.
void DrawEmblem(cairo_t* cr, double x, double y, double radius, double glow) {
    DrawGlow(cr, x, y, radius * 1.6, palette::ShallowWater.WithAlpha(0.45 + 0.2 * glow));
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - radius * 0.3, y - radius * 0.4, radius * 0.1, x, y, radius);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.48, 0.56);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.01, 0.09, 0.15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    DrawLanternfish(cr, x, y + radius * 0.12, radius / 60);
    // Gold ring.
    cairo_arc(cr, x, y, radius - 2, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y - radius, 0, y + radius);
    cairo_pattern_add_color_stop_rgb(rim, 0, palette::GoldLight.r, palette::GoldLight.g, palette::GoldLight.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, palette::GoldDark.r, palette::GoldDark.g, palette::GoldDark.b);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
}

void DrawStudioMark(cairo_t* cr) {
    DrawEmblem(cr, 210, 128, 78, 1);
    TextStyle gold;
    gold.goldFill = true;
    gold.outline = 2;
    gold.outlineColor = Hex(0x3A2208);
    DrawText(cr, {Face::Display, 44}, "Glowfin", 210, 262, Align::Center, gold);
    TextStyle quiet;
    quiet.color = palette::Mist;
    DrawText(cr, {Face::Display, 17}, "G  A  M  E  S", 210, 288, Align::Center, quiet);
}

void DrawTitleCard(cairo_t* cr) {
    Random random(0x717E);
    {
        // A glow that fades out before the picture's edges.
        Saved saved(cr);
        cairo_translate(cr, 300, 150);
        cairo_scale(cr, 1, 0.5);
        DrawGlow(cr, 0, 0, 298, palette::ShallowWater.WithAlpha(0.5));
    }
    // A swell line above the lettering.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 90, 58 + i * 9);
        for (int k = 0; k < 6; ++k) cairo_rel_curve_to(cr, 17, -10, 52, -10, 70, 0);
        SetColor(cr, palette::Foam.WithAlpha(i == 0 ? 0.75 : 0.35));
        cairo_set_line_width(cr, i == 0 ? 3 : 2);
        cairo_stroke(cr);
    }
    DrawTitleLettering(cr, 300, 178, 104);
    TextStyle quiet;
    quiet.color = palette::Cream;
    DrawText(cr, {Face::Display, 22}, Say("A deep-sea treasure hunt"), 300, 228, Align::Center, quiet, 560);
    DrawCoin(cr, 128, 262, 11);
    DrawCrystal(cr, 472, 262, 22);
    DrawDiver(cr, 300, 268, 80);
    DrawBubbleTrail(cr, 330, 250, 190, random, 4, 0.8);
    DrawBubbleTrail(cr, 540, 290, 120, random, 5, 0.7);
    DrawBubbleTrail(cr, 60, 290, 140, random, 5, 0.7);
}

// The small title of the menus. The menus place the picture by its whole
// width (both patterns side by side), so pattern 1 ends at x 724 and sits
// over the main menu's button column.
constexpr int kSmallTitleWidth = 188, kSmallTitleHeight = 72;

void DrawSmallTitle(cairo_t* cr, int pattern) {
    const double centre = kSmallTitleWidth / 2.0;
    if (pattern == 1) DrawGlow(cr, centre, 34, 90, palette::ShallowWater.WithAlpha(0.5));
    DrawTitleLettering(cr, centre, 44, 38);
    TextStyle quiet;
    quiet.color = palette::Mist;
    quiet.shadow = 0.8;
    DrawText(cr, {Face::Display, 11}, Say("deep-sea treasure hunt"), centre, 63, Align::Center, quiet,
             kSmallTitleWidth - 4.0);
}

// The studio badge: a fixed picture on every sub-screen and a button of the
// main menu that opens the game's page.
void DrawBadge(cairo_t* cr, int pattern) {
    const Look look = LookOf(pattern);
    const Rect face{3, 3, 194, 74};
    DrawButtonFace(cr, face, look, 16);
    DrawEmblem(cr, 40, 40, 27, look == Look::Hover ? 1 : 0);
    TextStyle gold;
    gold.goldFill = look != Look::Disabled;
    gold.color = CaptionColor(look);
    gold.outline = 1.5;
    gold.outlineColor = Hex(0x3A2208);
    DrawText(cr, {Face::Display, 24}, "Glowfin", 132, 42, Align::Center, gold);
    TextStyle small;
    small.color = look == Look::Hover ? palette::GoldLight : palette::Mist;
    DrawText(cr, {Face::Display, 11}, Say("about the game"), 132, 60, Align::Center, small, 124);
}

}  // namespace

void AddLogos(Pictures& out) {
    out.push_back(Single("logo_pvb", 420, 310, DrawStudioMark));
    out.push_back(Single("logo", 600, 300, DrawTitleCard));
    out.push_back(Patterns("logo_pvbm", kSmallTitleWidth, kSmallTitleHeight, 2, false, DrawSmallTitle));
    out.push_back(Patterns("b_logo", 200, 80, 3, true, DrawBadge));
}

}  // namespace menuart
