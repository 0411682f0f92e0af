// The nine level-group cards "b1" .. "b9": a little scene of each group's
// waters, its name and levels; hover lights the gold rim, the third pattern
// shows the group locked.
#include <cmath>
#include <string>

#include "content/art/ArtWords.h"
#include "content/art/menus/MenuPieces.h"
#include "game/lang/Words.h"

namespace menuart {

namespace {

using namespace art;

// Each card is 166 by 128. The scene is 80 high from y 9, which leaves room below it for the name
// at the scene's bottom plus 17 (y 106) and the levels line at plus 31 (y 120).
constexpr int kWidth = 166, kHeight = 128;
constexpr Rect kCard{3, 3, kWidth - 6.0, kHeight - 7.0};
constexpr Rect kScene{9, 9, kWidth - 18.0, 80};

struct Group {
    const char* name;
    double depth;  // how deep the scene's water is, 0 .. 1
    // Paints the group's scene into the clipped scene rectangle, drawing from the card's own
    // generator.
    void (*draw)(cairo_t*, const Rect&, Random&);
};

// Fills r with running-bond bricks 14 by 7 as one path in one colour. Odd rows start half a brick
// to the left, and each brick loses a unit on its right and bottom for the mortar gap. Bricks are
// trimmed to r at the sides only: a row that starts inside r is drawn whole, so with r.h = 12 the
// second row (y 7 to 13) ends a unit below r.
void Bricks(cairo_t* cr, const Rect& r, const Color& color) {
    const double bw = 14, bh = 7;
    for (int row = 0; row * bh < r.h; ++row) {
        for (double x = r.x - (row % 2) * bw / 2; x < r.Right(); x += bw) {
            const double left = std::max(x, r.x), right = std::min(x + bw - 1, r.Right());
            if (right <= left) continue;
            cairo_rectangle(cr, left, r.y + row * bh, right - left, bh - 1);
        }
    }
    SetColor(cr, color);
    cairo_fill(cr);
}

void Floor(cairo_t* cr, const Rect& r, double top, Random& random) {
    DrawSeaFloor(cr, {r.x, top - 6, r.w, r.Bottom() - top + 6}, top, random);
}

void Shallows(cairo_t* cr, const Rect& r, Random& random) {
    Floor(cr, r, r.Bottom() - 16, random);
    DrawSeaGrass(cr, r.x + 20, r.Bottom() - 6, 46, random, 5);
    DrawSeaGrass(cr, r.Right() - 24, r.Bottom() - 6, 40, random, 4);
    DrawFish(cr, r.x + 70, r.y + 32, 30, Hex(0xFFC94A), true);
    DrawCoin(cr, r.x + 108, r.Bottom() - 18, 6);
}

void Ruins(cairo_t* cr, const Rect& r, Random& random) {
    Floor(cr, r, r.Bottom() - 12, random);
    const Color brick = Hex(0xB77A56);
    Bricks(cr, {r.x + 26, r.y + 30, 22, r.h - 40}, brick);
    Bricks(cr, {r.x + 96, r.y + 44, 22, r.h - 54}, brick);
    Saved saved(cr);
    cairo_translate(cr, r.x + 70, r.y + 28);
    cairo_rotate(cr, 0.12);
    Bricks(cr, {-40, 0, 80, 12}, brick.Mix(palette::GoldLight, 0.2));
}

void Caves(cairo_t* cr, const Rect& r, Random& random) {
    DrawCrystal(cr, r.CenterX(), r.Bottom() - 30, 22);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, r.x + 24, r.Bottom());
    cairo_curve_to(cr, r.x + 24, r.y + 8, r.Right() - 24, r.y + 8, r.Right() - 24, r.Bottom());
    cairo_close_path(cr);
    // Even-odd makes the arch a hole in rock that fills the whole scene, so the crystal drawn
    // before it shows through the opening.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillPathVertical(cr, r.y, r.Bottom(), palette::Rock.Mix(palette::Mist, 0.15),
                     palette::Rock.Mix(palette::Abyss, 0.6));
    // The fill rule stays in the cairo state, so it goes back to winding before the motes and the
    // rest of the card are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Random dots(random.Next());
    DrawMotes(cr, r, dots, 12, 0.4);
}

void Maze(cairo_t* cr, const Rect& r, Random& random) {
    const Color brick = Hex(0x6A8CC0);
    const double cw = r.w / 8, ch = r.h / 5;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col)
            if ((row == 0 || row == 4 || col == 0 || col == 7) ? (col + row) % 5 != 2 : random.Int(3) == 0)
                Bricks(cr, {r.x + col * cw, r.y + row * ch, cw, ch}, brick);
    DrawCoin(cr, r.x + cw * 3.5, r.y + ch * 2.5, 5);
}

void Shoals(cairo_t* cr, const Rect& r, Random& random) {
    const Color colors[] = {Hex(0xFFC94A), Hex(0x6FD0F0), Hex(0xF7A0B4)};
    for (int lane = 0; lane < 3; ++lane)
        for (int i = 0; i < 3; ++i)
            DrawFish(cr, r.x + 22 + i * 46 + lane * 8 + random.Range(-4, 4), r.y + 16 + lane * 24, 22, colors[lane],
                     lane % 2 == 0);
}

void BigFish(cairo_t* cr, const Rect& r, Random& random) {
    Floor(cr, r, r.Bottom() - 10, random);
    DrawFish(cr, r.CenterX() + 4, r.CenterY() - 4, 108, Hex(0x7D8CF0), false);
}

void Temple(cairo_t* cr, const Rect& r, Random& random) {
    Floor(cr, r, r.Bottom() - 10, random);
    const Color stone = Hex(0xC9A86A);
    for (int step = 0; step < 4; ++step) {
        // Steps narrow by 24 each (widths 110, 86, 62, 38) and stack upward from 12 above the
        // scene's bottom.
        const double w = 110 - step * 24, h = 13;
        Bricks(cr, {r.CenterX() - w / 2, r.Bottom() - 12 - (step + 1) * h, w, h},
               stone.Mix(palette::GoldLight, step * 0.1));
    }
    DrawSeaGrass(cr, r.x + 14, r.Bottom() - 6, 50, random, 4);
    DrawSeaGrass(cr, r.Right() - 14, r.Bottom() - 6, 54, random, 4);
}

void Treasury(cairo_t* cr, const Rect& r, Random& random) {
    Floor(cr, r, r.Bottom() - 14, random);
    for (int i = 0; i < 14; ++i) {
        // Coins 0 to 5 form the bottom row, 6 to 10 the next and 11 to 13 the top. Each row moves
        // 7 right and 11 up, so coin 6 sits at the centre minus 29.
        const double row = i < 6 ? 0 : i < 11 ? 1 : 2;
        const double col = i < 6 ? i : i < 11 ? i - 6 : i - 11;
        DrawCoin(cr, r.CenterX() - 36 + row * 7 + col * 14, r.Bottom() - 18 - row * 11, 7.5);
    }
    DrawCrystal(cr, r.x + 18, r.Bottom() - 22, 14);
    DrawCrystal(cr, r.Right() - 18, r.Bottom() - 24, 16);
}

void Abyss(cairo_t* cr, const Rect& r, Random& random) {
    DrawMotes(cr, r, random, 16, 0.5);
    DrawGlow(cr, r.CenterX(), r.Bottom() - 20, 50, Hex(0xFF6B8A, 0.5));
    DrawHeart(cr, r.CenterX(), r.Bottom() - 22, 26, Hex(0xFF5A7A));
    cairo_move_to(cr, r.x, r.y);
    cairo_line_to(cr, r.x + 40, r.y);
    cairo_curve_to(cr, r.x + 50, r.y + 40, r.CenterX() - 26, r.y + 50, r.CenterX() - 30, r.Bottom());
    cairo_line_to(cr, r.x, r.Bottom());
    cairo_close_path(cr);
    cairo_move_to(cr, r.Right(), r.y);
    cairo_line_to(cr, r.Right() - 40, r.y);
    cairo_curve_to(cr, r.Right() - 50, r.y + 40, r.CenterX() + 26, r.y + 50, r.CenterX() + 30, r.Bottom());
    cairo_line_to(cr, r.Right(), r.Bottom());
    cairo_close_path(cr);
    FillPathVertical(cr, r.y, r.Bottom(), palette::Rock.Mix(palette::Abyss, 0.3), palette::Abyss);
}

// The order is the group order: entry i becomes card b(i+1), with levels 3i+1 to 3i+3 and badge
// number i+1.
constexpr Group kGroups[9] = {
    {"Shallows", 0.05, Shallows}, {"Ruins", 0.2, Ruins},        {"Caves", 0.5, Caves},
    {"Maze", 0.4, Maze},          {"Shoals", 0.15, Shoals},     {"Big Fish", 0.35, BigFish},
    {"Temple", 0.45, Temple},     {"Treasury", 0.55, Treasury}, {"The Abyss", 0.85, Abyss},
};

// Turns what is drawn in `r` grey and dark: the locked look.
void Fade(cairo_t* cr, const Rect& r) {
    // The saturation operator with a grey source keeps the hue and luminosity of what lies under
    // it but takes the grey's zero saturation, which turns the scene grey. fill_preserve keeps the
    // rectangle for the half-transparent dark fill over it. DrawCard calls this inside its clip,
    // so the rounded corners stay untouched.
    Saved saved(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    SetColor(cr, palette::Abyss.WithAlpha(0.5));
    cairo_fill(cr);
}

void DrawPadlock(cairo_t* cr, double x, double y) {
    DrawGlow(cr, x, y, 30, palette::Abyss.WithAlpha(0.6));
    // The shackle is the upper half circle (π to 2π with y pointing down) centred 6 above y, with
    // its legs drawn down to y. It is stroked before the body is filled over the legs' ends.
    cairo_arc(cr, x, y - 6, 8, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 8, y);
    cairo_move_to(cr, x - 8, y);
    cairo_line_to(cr, x - 8, y - 6);
    SetColor(cr, Hex(0xC8D2D4));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    RoundedRectPath(cr, {x - 12, y - 2, 24, 19}, 4);
    FillPathVertical(cr, y - 2, y + 17, Hex(0xE6ECEC), Hex(0x8B989A));
    cairo_arc(cr, x, y + 6, 2.5, 0, 2 * M_PI);
    cairo_rectangle(cr, x - 1, y + 6, 2, 6);
    SetColor(cr, Hex(0x2A3436));
    cairo_fill(cr);
}

void DrawCard(cairo_t* cr, int index, Look look) {
    const Group& group = kGroups[index];
    DrawButtonFace(cr, kCard, look, 14);
    {
        Saved saved(cr);
        RoundedRectPath(cr, kScene, 9);
        cairo_clip(cr);
        // The water shades come from depth. For The Abyss (0.85) the base is 0.68, which gives
        // 0.76 at the top (0.68 when hovered) and 1.03 at the bottom.
        FillWater(cr, kScene, group.depth * 0.8 + (look == Look::Hover ? 0 : 0.08), group.depth * 0.8 + 0.35);
        // Each card has a fixed seed, so its three patterns draw the same scene. The rays take
        // their draws first, so changing them moves the scene's random details.
        Random random(0x6E0 + static_cast<uint64_t>(index) * 977);
        DrawLightRays(cr, kScene, random, 3, look == Look::Hover ? 0.3 : 0.18);
        group.draw(cr, kScene, random);
        if (look == Look::Disabled) Fade(cr, kScene);
    }
    // Stroked after the clip is restored, so the rim line is not cut by it.
    RoundedRectPath(cr, kScene.Inset(0.5), 9);
    SetColor(cr,
             look == Look::Hover ? palette::GoldLight : palette::Gold.WithAlpha(look == Look::Disabled ? 0.3 : 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The group's number badge.
    const double bx = kScene.x + 14, by = kScene.y + 13;
    cairo_arc(cr, bx, by, 10, 0, 2 * M_PI);
    SetColor(cr, look == Look::Disabled ? palette::Disabled : palette::Gold);
    cairo_fill(cr);
    const TextStyle numberStyle{palette::Ink, 0};
    DrawTextInBox(cr, {Face::Display, 13}, std::to_string(index + 1), {bx - 10, by - 10, 20, 20}, Align::Center,
                  numberStyle);
    // Name and levels.
    TextStyle name{CaptionColor(look), look == Look::Disabled ? 0.3 : 0.7};
    DrawText(cr, {Face::Display, 15}, Say(group.name), kWidth / 2.0, kScene.Bottom() + 17, Align::Center, name,
             kWidth - 12.0);
    // For index 4 (Shoals) this reads Levels 13 to 15; a locked card shows Locked instead.
    const int first = index * 3 + 1;
    const std::string levels = look == Look::Disabled
                                   ? Say("Locked")
                                   : FillIn(Say("Levels %d to %d"), {std::to_string(first), std::to_string(first + 2)});
    TextStyle quiet{look == Look::Hover ? palette::GoldLight : palette::Mist, 0.5};
    DrawText(cr, {Face::Display, 11}, levels, kWidth / 2.0, kScene.Bottom() + 31, Align::Center, quiet, kWidth - 12.0);
    if (look == Look::Disabled) DrawPadlock(cr, kScene.CenterX(), kScene.CenterY() - 4);
}

}  // namespace

void AddLevelGroupButtons(Pictures& out) {
    for (int i = 0; i < 9; ++i) {
        // i is captured by value, so each card's closure keeps its own group after the loop ends;
        // each of the three patterns is drawn with LookOf(pattern).
        out.push_back(Patterns("b" + std::to_string(i + 1), kWidth, kHeight, 3, true,
                               [i](cairo_t* cr, int pattern) { DrawCard(cr, i, LookOf(pattern)); }));
    }
}

}  // namespace menuart
