// Treasure: six cut crystals and two kinds of gold, one cell each, with six
// frames of a glint running over them; the glow ring that turns behind a
// treasure, the star a collected treasure bursts into; bubbles and the heart.
#include <cmath>

#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;

constexpr int kGlintFrames = 6;

// ---------------------------------------------------------------------------
// Crystals: a brilliant-cut gem seen from the side, centred a little above
// the middle of the cell (its glow ring sits higher too).

struct GemColors {
    Color light, base, dark;
};

constexpr Point kGemCentre{20, 15};

void DrawGem(cairo_t* cr, const GemColors& c, int frame) {
    const double cx = kGemCentre.x, cy = kGemCentre.y;
    // Crown (top) and pavilion (bottom) points.
    const Point tableL{cx - 7, cy - 9}, tableR{cx + 7, cy - 9};
    const Point girdleL{cx - 14, cy - 2}, girdleR{cx + 14, cy - 2};
    const Point culet{cx, cy + 15};
    // A soft shadow on the floor of the cell.
    EllipsePath(cr, cx, 32.5, 11, 2.2);
    art::SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    art::DrawGlow(cr, cx, cy, 17, c.light.WithAlpha(0.35));
    // Facets, each its own shade so the stone reads as cut.
    struct Facet {
        std::vector<Point> points;
        Color color;
    };
    const Point crownMid{cx, cy - 2};
    const std::vector<Facet> facets = {
        {{tableL, tableR, crownMid}, c.light},
        {{girdleL, tableL, crownMid}, c.base.Mix(c.light, 0.5)},
        {{tableR, girdleR, crownMid}, c.base},
        {{girdleL, crownMid, {cx - 5, cy + 6}, culet}, c.base.Mix(c.light, 0.25)},
        {{crownMid, girdleR, culet, {cx + 5, cy + 6}}, c.dark},
        {{crownMid, {cx - 5, cy + 6}, culet, {cx + 5, cy + 6}}, c.base},
    };
    for (const Facet& f : facets) {
        cairo_move_to(cr, f.points[0].x, f.points[0].y);
        for (size_t i = 1; i < f.points.size(); ++i) cairo_line_to(cr, f.points[i].x, f.points[i].y);
        cairo_close_path(cr);
        art::SetColor(cr, f.color);
        cairo_fill_preserve(cr);
        art::SetColor(cr, c.light.Mix(Hex(0xFFFFFF), 0.5).WithAlpha(0.5));
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    // Outline of the whole stone.
    cairo_move_to(cr, tableL.x, tableL.y);
    cairo_line_to(cr, tableR.x, tableR.y);
    cairo_line_to(cr, girdleR.x, girdleR.y);
    cairo_line_to(cr, culet.x, culet.y);
    cairo_line_to(cr, girdleL.x, girdleL.y);
    cairo_close_path(cr);
    Ink(cr, 1.3);
    // The glint: a bright band sweeping across, then a star on a facet corner.
    const double sweep = frame / static_cast<double>(kGlintFrames - 1);
    {
        art::Saved clip(cr);
        cairo_move_to(cr, tableL.x, tableL.y);
        cairo_line_to(cr, tableR.x, tableR.y);
        cairo_line_to(cr, girdleR.x, girdleR.y);
        cairo_line_to(cr, culet.x, culet.y);
        cairo_line_to(cr, girdleL.x, girdleL.y);
        cairo_close_path(cr);
        cairo_clip(cr);
        const double x = cx - 22 + 44 * sweep;
        cairo_move_to(cr, x - 3, cy - 12);
        cairo_line_to(cr, x + 3, cy - 12);
        cairo_line_to(cr, x - 9, cy + 16);
        cairo_line_to(cr, x - 15, cy + 16);
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0xFFFFFF, 0.45));
        cairo_fill(cr);
    }
    const Point stars[] = {tableL, tableR, girdleR, crownMid, girdleL, {cx, cy - 9}};
    const Point s = stars[frame % kGlintFrames];
    DrawGlint(cr, s.x, s.y, frame % 2 == 0 ? 11 : 8, 0.95);
}

const GemColors kGems[] = {
    {Hex(0xFFB0B8), Hex(0xE8283E), Hex(0x8A0E22)},  // ruby
    {Hex(0xB8FFC8), Hex(0x22C060), Hex(0x0C6A34)},  // emerald
    {Hex(0xB8D8FF), Hex(0x2E6CF0), Hex(0x142E8A)},  // sapphire
    {Hex(0xF0C0FF), Hex(0xA040E0), Hex(0x54168A)},  // amethyst
    {Hex(0xFFF2B0), Hex(0xF5B820), Hex(0x9A6408)},  // topaz
    {Hex(0xC8FFFA), Hex(0x2CD6D0), Hex(0x0E7A80)},  // aquamarine
};

// ---------------------------------------------------------------------------
// Gold

void GoldDisc(cairo_t* cr, double x, double y, double rx, double ry) {
    EllipsePath(cr, x, y, std::max(0.8, rx), ry);
    FillShadedInked(cr, x - rx * 0.35, y - ry * 0.45, std::max(rx, ry) * 1.4, Hex(0xFFF1B0), Hex(0xB87A12), 1.3);
}

// A single coin spinning on its edge: six frames of one turn's half.
void DrawSpinningCoin(cairo_t* cr, int frame) {
    const double cx = 20, cy = 17.5, r = 12;
    const double turn = std::cos(frame * M_PI / kGlintFrames);
    const double rx = r * std::max(0.18, std::abs(turn));
    EllipsePath(cr, cx, 32.5, 10, 2);
    art::SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    art::DrawGlow(cr, cx, cy, 17, Hex(0xFFE080, 0.35));
    // The rim seen edge-on gives the coin its thickness.
    EllipsePath(cr, cx + (turn >= 0 ? 1.6 : -1.6), cy, rx, r);
    FillInked(cr, Hex(0xA86C10), 1.2);
    GoldDisc(cr, cx, cy, rx, r);
    if (rx > 5) {
        // The stamp: a little star.
        art::Saved squash(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx / r, 1);
        EllipsePath(cr, 0, 0, r * 0.72, r * 0.72);
        art::SetColor(cr, Hex(0xB87A12, 0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 4 * M_PI / 5;
            if (k == 0) cairo_move_to(cr, std::cos(a) * 5.5, std::sin(a) * 5.5);
            else cairo_line_to(cr, std::cos(a) * 5.5, std::sin(a) * 5.5);
        }
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0xC88A1A));
        cairo_fill(cr);
    }
    DrawGlint(cr, cx - rx * 0.5, cy - r * 0.55, frame % 2 == 0 ? 10 : 7, 0.9);
}

// A heap of gold coins with a glint hopping from coin to coin.
void DrawCoinHeap(cairo_t* cr, int frame) {
    EllipsePath(cr, 20, 32.5, 17, 2.4);
    art::SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    art::DrawGlow(cr, 20, 20, 19, Hex(0xFFE080, 0.35));
    struct Coin {
        double x, y, rx, ry;
    };
    // Back to front: lying coins first, then standing ones on top.
    const Coin coins[] = {{11, 29, 8, 3.4},     {29, 29.5, 8, 3.4}, {20, 30.5, 8.5, 3.5},
                          {15, 25.5, 7.5, 3.2}, {26, 25, 7.5, 3.2}, {20, 21, 7, 3},
                          {10, 17, 6.5, 9},     {30, 17.5, 6, 9.5}, {20, 12, 8.5, 9.5}};
    for (const Coin& c : coins) {
        if (c.ry < c.rx) {
            EllipsePath(cr, c.x, c.y + 1.4, c.rx, c.ry);
            FillInked(cr, Hex(0xA86C10), 1.1);
        }
        GoldDisc(cr, c.x, c.y, c.rx, c.ry);
        if (c.ry > c.rx) {
            EllipsePath(cr, c.x, c.y, c.rx * 0.65, c.ry * 0.65);
            art::SetColor(cr, Hex(0xB87A12, 0.75));
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
    }
    const Point glints[] = {{16, 7}, {34, 14}, {24, 22}, {6, 13}, {31, 26}, {12, 26}};
    const Point g = glints[frame % kGlintFrames];
    DrawGlint(cr, g.x, g.y, frame % 2 == 0 ? 11 : 8, 0.95);
}

// ---------------------------------------------------------------------------
// The glow ring, the star, bubbles and the heart

void DrawRing(cairo_t* cr) {
    const double c = 30;
    art::DrawGlow(cr, c, c, 30, Hex(0xFFF0B0, 0.55));
    // A halo band and eight soft spokes, so the turn can be seen.
    cairo_arc(cr, c, c, 21, 0, 2 * M_PI);
    art::SetColor(cr, Hex(0xFFF6D0, 0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        const double inner = 11, outer = k % 2 == 0 ? 29 : 25;
        cairo_move_to(cr, c + std::cos(a - 0.08) * inner, c + std::sin(a - 0.08) * inner);
        cairo_line_to(cr, c + std::cos(a) * outer, c + std::sin(a) * outer);
        cairo_line_to(cr, c + std::cos(a + 0.08) * inner, c + std::sin(a + 0.08) * inner);
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0xFFFFFF, 0.5));
        cairo_fill(cr);
    }
}

void DrawStar(cairo_t* cr) {
    art::DrawGlow(cr, 8, 8, 8, Hex(0xFFE8A0, 0.8));
    DrawGlint(cr, 8, 8, 15, 1);
    cairo_arc(cr, 8, 8, 1.6, 0, 2 * M_PI);
    art::SetColor(cr, Hex(0xFFF8E0));
    cairo_fill(cr);
}

void DrawHeart(cairo_t* cr) {
    const double x = 14, y = 12.5, s = 11;
    cairo_move_to(cr, x, y + s * 0.95);
    cairo_curve_to(cr, x - s * 1.5, y - s * 0.05, x - s * 0.95, y - s * 1.15, x, y - s * 0.45);
    cairo_curve_to(cr, x + s * 0.95, y - s * 1.15, x + s * 1.5, y - s * 0.05, x, y + s * 0.95);
    cairo_close_path(cr);
    FillShadedInked(cr, x - s * 0.4, y - s * 0.5, s * 1.7, Hex(0xFF9AA6), Hex(0xB81430), 1.5);
    EllipsePath(cr, x - s * 0.45, y - s * 0.35, s * 0.25, s * 0.16);
    art::SetColor(cr, Hex(0xFFFFFF, 0.85));
    cairo_fill(cr);
}

}  // namespace

void DrawTreasureIcon(cairo_t* cr, int kind, double x, double y, double scale) {
    art::Saved saved(cr);
    cairo_translate(cr, x - kCellWidth / 2.0 * scale, y - kCellHeight / 2.0 * scale);
    cairo_scale(cr, scale, scale);
    if (kind >= 0 && kind < 6) DrawGem(cr, kGems[kind], 0);
    else if (kind == 6) DrawSpinningCoin(cr, 0);
    else DrawCoinHeap(cr, 0);
}

void AddTreasure(Pictures& out) {
    for (int i = 0; i < 6; ++i) {
        const GemColors gem = kGems[i];
        out.push_back(
            Frames("kristal" + std::to_string(i + 1), 6, [gem](cairo_t* cr, int frame) { DrawGem(cr, gem, frame); }));
    }
    out.push_back(Frames("money1", 6, DrawSpinningCoin));
    out.push_back(Frames("money2", 6, DrawCoinHeap));
    out.push_back(Frames("ring", 1, [](cairo_t* cr, int) { DrawRing(cr); }));
    out.push_back(Frames("bonusstar", 1, [](cairo_t* cr, int) { DrawStar(cr); }));
}

void AddBubblesAndHeart(Pictures& out) {
    out.push_back(Frames("ballon", 1, [](cairo_t* cr, int) { art::DrawBubble(cr, 6, 6, 5.3); }));
    out.push_back(Frames("treeballon", 1, [](cairo_t* cr, int) { art::DrawBubble(cr, 5, 5, 4.3); }));
    out.push_back(Frames("heart", 1, [](cairo_t* cr, int) { DrawHeart(cr); }));
}

}  // namespace worldart
