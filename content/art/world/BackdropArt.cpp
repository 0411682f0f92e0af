// The level backdrop (open water the size of the screen, so it never needs to
// repeat) and the score panel along the bottom of the screen.
#include <cmath>

#include "content/art/ArtWords.h"
#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;

constexpr double kScreenW = 800;
constexpr double kScreenH = 600;

// Far-off rocks and kelp, barely darker than the water, so the level stands out in front.
void DrawDistantScenery(cairo_t* cr, art::Random& random) {
    // Kelp forest, far away.
    for (int i = 0; i < 14; ++i) {
        const double x = random.Range(0, kScreenW), height = random.Range(160, 330);
        const double sway = random.Range(-40, 40);
        cairo_move_to(cr, x - 5, kScreenH);
        cairo_curve_to(cr, x - 5 + sway * 0.3, kScreenH - height * 0.5, x + sway, kScreenH - height * 0.7,
                       x + sway * 0.8, kScreenH - height);
        cairo_curve_to(cr, x + sway + 6, kScreenH - height * 0.7, x + 5 + sway * 0.3, kScreenH - height * 0.5, x + 5,
                       kScreenH);
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0x0E3A46, random.Range(0.25, 0.45)));
        cairo_fill(cr);
    }
    // Two ranges of rocky hills, the nearer one a little darker.
    for (int range = 0; range < 2; ++range) {
        const double base = kScreenH - 170 + range * 60;
        cairo_move_to(cr, 0, kScreenH);
        cairo_line_to(cr, 0, base);
        const int humps = 7 + range * 3;
        for (int k = 0; k < humps; ++k) {
            const double x0 = kScreenW * k / humps, x1 = kScreenW * (k + 1) / humps;
            const double top = base - random.Range(10, 60);
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, top, x0 + (x1 - x0) * 0.8, top, x1, base + random.Range(-10, 10));
        }
        cairo_line_to(cr, kScreenW, kScreenH);
        cairo_close_path(cr);
        art::SetColor(cr, (range == 0 ? Hex(0x0C3644) : Hex(0x092C38)).WithAlpha(0.75));
        cairo_fill(cr);
    }
    // A shoal of tiny far fish.
    for (int i = 0; i < 16; ++i) {
        const double x = 470 + random.Range(0, 130), y = 150 + random.Range(0, 50);
        EllipsePath(cr, x, y, 3.2, 1.3);
        cairo_move_to(cr, x + 2.5, y);
        cairo_line_to(cr, x + 5, y - 1.6);
        cairo_line_to(cr, x + 5, y + 1.6);
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0x0A2E3A, 0.45));
        cairo_fill(cr);
    }
}

void DrawBackground(cairo_t* cr) {
    art::Random random(0xBAC6);
    const art::Rect screen{0, 0, kScreenW, kScreenH};
    art::FillWater(cr, screen, 0.1, 0.72);
    art::DrawCaustics(cr, {0, 0, kScreenW, 60}, random, 40, 0.12);
    art::DrawLightRays(cr, screen, random, 8, 0.13);
    DrawDistantScenery(cr, random);
    art::DrawMotes(cr, screen, random, 140, 0.22);
}

// ---------------------------------------------------------------------------
// The score panel: the game writes the level at x 163 (centred), the score at
// x 366 (centred) and the lives at x 633 (left-aligned), with their tops at
// y 20 of the panel, and shows the heart at (672, 50).

constexpr double kPanelH = 75;
constexpr double kNumberTop = 20;

void DrawRivets(cairo_t* cr, double y) {
    for (double x = 14; x < kScreenW; x += 44) {
        cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - 0.6, y - 0.6, 0, x, y, 2);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.75);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.38, 0.12);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A label right of whatever lies left of it, `room` wide.
void DrawLabel(cairo_t* cr, const char* text, double rightX, double room) {
    art::TextStyle style;
    style.goldFill = true;
    style.shadow = 0.8;
    art::DrawText(cr, {art::Face::Display, 17}, art::Say(text), rightX, kNumberTop + 16, art::Align::Right, style,
                  room);
}

void DrawPanel(cairo_t* cr) {
    // A brass-framed bar of dark glass.
    cairo_rectangle(cr, 0, 0, kScreenW, kPanelH);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, kPanelH);
    const Color top = art::palette::MidWater, bottom = art::palette::Abyss;
    cairo_pattern_add_color_stop_rgb(body, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(body, 0.5, art::palette::DeepWater.r, art::palette::DeepWater.g,
                                     art::palette::DeepWater.b);
    cairo_pattern_add_color_stop_rgb(body, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    art::Random random(0x9A4E);
    art::DrawMotes(cr, {0, 6, kScreenW, kPanelH - 6}, random, 40, 0.12);
    // Brass trim along the top edge.
    cairo_rectangle(cr, 0, 0, kScreenW, 6);
    art::FillPathVertical(cr, 0, 6, art::palette::GoldLight, art::palette::GoldDark);
    cairo_rectangle(cr, 0, 6, kScreenW, 1);
    art::SetColor(cr, art::palette::Abyss.WithAlpha(0.8));
    cairo_fill(cr);
    DrawRivets(cr, 3);
    // Wells for the numbers the game writes.
    art::DrawWell(cr, {124, kNumberTop - 5, 78, 30}, 8);
    art::DrawWell(cr, {296, kNumberTop - 5, 140, 30}, 8);
    art::DrawWell(cr, {625, kNumberTop - 5, 46, 30}, 8);
    DrawLabel(cr, "Level", 114, 100);
    DrawLabel(cr, "Score", 286, 80);
    DrawLabel(cr, "Lives", 615, 150);
    // The socket the heart sits in; empty when the extra hit point is gone.
    art::DrawWell(cr, {666, 46, 40, 28}, 10);
    art::TextStyle hint;
    hint.color = art::palette::Mist;
    hint.shadow = 0.6;
    art::DrawText(cr, {art::Face::Body, 10}, art::Say("extra"), 660, 63, art::Align::Right, hint, 36);
    // The game's name, small, at the right end.
    art::TextStyle title;
    title.goldFill = true;
    title.shadow = 0.8;
    art::DrawText(cr, {art::Face::Display, 20}, "Tidewick", 786, 41, art::Align::Right, title);
    art::DrawBubbleTrail(cr, 712, 70, 20, random, 3, 0.7);
    art::DrawBubbleTrail(cr, 28, 70, 16, random, 3, 0.7);
}

}  // namespace

void AddBackdrop(Pictures& out) {
    out.push_back(Frames("background", 1, [](cairo_t* cr, int) { DrawBackground(cr); }));
    out.push_back(Frames("panel", 1, [](cairo_t* cr, int) { DrawPanel(cr); }));
}

}  // namespace worldart
