// Full-screen pictures: the menu backgrounds, the level-group backdrop and
// the loading screen.
#include <cmath>

#include "content/art/ArtWords.h"
#include "content/art/menus/MenuLayout.h"
#include "content/art/menus/MenuPieces.h"

namespace menuart {

namespace {

using namespace art;

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr Rect kFull{0, 0, kScreenWidth, kScreenHeight};

// Far rock shapes at the sides, lost in the blue.
void DrawDistantRocks(cairo_t* cr, Random& random) {
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? -40 : kScreenWidth + 40;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, kScreenHeight);
        double y = random.Range(180, 260);
        cairo_line_to(cr, x0, y);
        for (int i = 1; i <= 5; ++i) {
            const double x = x0 + dir * i * random.Range(22, 34);
            y += random.Range(10, 55);
            cairo_curve_to(cr, x - dir * 10, y - 30, x, y - 12, x, y);
        }
        cairo_line_to(cr, x0 + dir * 200, kScreenHeight);
        cairo_close_path(cr);
        FillPathVertical(cr, 180, kScreenHeight, WaterAt(0.55).WithAlpha(0.9), palette::Abyss.WithAlpha(0.9));
    }
}

// Small fish far away: dark slivers that give the water life.
void DrawFarFish(cairo_t* cr, Random& random, int count, const Rect& area) {
    for (int i = 0; i < count; ++i) {
        const double x = area.x + random.Uniform() * area.w, y = area.y + random.Uniform() * area.h;
        const double length = random.Range(10, 20);
        const bool right = random.Int(2) == 0;
        Saved saved(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, right ? 1 : -1, 1);
        cairo_move_to(cr, length / 2, 0);
        cairo_curve_to(cr, length / 4, -length / 4, -length / 4, -length / 5, -length / 2, 0);
        cairo_line_to(cr, -length * 0.75, -length / 5);
        cairo_line_to(cr, -length * 0.7, 0);
        cairo_line_to(cr, -length * 0.75, length / 5);
        cairo_line_to(cr, -length / 2, 0);
        cairo_curve_to(cr, -length / 4, length / 5, length / 4, length / 4, length / 2, 0);
        SetColor(cr, palette::Abyss.WithAlpha(0.35));
        cairo_fill(cr);
    }
}

// The common open water of the menus: light from above, depth below, a floor.
void DrawOcean(cairo_t* cr, uint64_t seed, double floorTop) {
    Random random(seed);
    FillWater(cr, kFull, 0.05, 0.95);
    DrawGlow(cr, 300, -80, 520, palette::Light.WithAlpha(0.16));
    DrawLightRays(cr, {0, 0, kScreenWidth, kScreenHeight * 0.9}, random, 9, 0.16);
    DrawDistantRocks(cr, random);
    DrawFarFish(cr, random, 14, {60, 120, 680, 300});
    DrawMotes(cr, kFull, random, 140, 0.35);
    DrawSeaFloor(cr, {0, floorTop - 40, kScreenWidth, kScreenHeight - floorTop + 40}, floorTop, random);
    DrawCaustics(cr, {0, floorTop - 10, kScreenWidth, kScreenHeight - floorTop + 10}, random, 70, 0.12);
}

void DrawFloorLife(cairo_t* cr, Random& random, const double (&grassX)[4], const double (&coralX)[3], double floor) {
    const Color corals[] = {palette::Coral, palette::CoralPink, Hex(0xE9A04A)};
    for (int i = 0; i < 3; ++i) DrawCoral(cr, coralX[i], floor + 12, random.Range(50, 80), corals[i], random);
    for (double x : grassX) DrawSeaGrass(cr, x, floor + 18, random.Range(60, 110), random, 6);
}

// Pattern 0: the frame of every sub-screen; the screen picture sits on the
// shadow left for it.
void DrawSubScreenFrame(cairo_t* cr) {
    using namespace menulayout;
    DrawOcean(cr, 0x5EA1, 500);
    Random random(0xF7A3);
    const double grass[] = {30, 110, 690, 770};
    const double corals[] = {70, 160, 640};
    DrawFloorLife(cr, random, grass, corals, 520);
    DrawSoftShadow(cr, {kScreenX, kScreenY + 6, kScreenWidth, kScreenHeight}, 18, 22, 0.55);
    for (int i = 0; i < 4; ++i)
        DrawBubbleTrail(cr, random.Range(40, 120) + (i % 2) * 640, 560, random.Range(120, 300), random, 5, 0.6);
}

// A treasure chest, open, with gold inside.
void DrawChest(cairo_t* cr, double x, double y, double w) {
    const double h = w * 0.55;
    DrawGlow(cr, x + w / 2, y, w * 1.1, palette::Gold.WithAlpha(0.35));
    // Lid, tipped back.
    cairo_move_to(cr, x + 4, y - h * 0.1);
    cairo_line_to(cr, x + w * 0.1, y - h * 0.85);
    cairo_curve_to(cr, x + w * 0.3, y - h * 1.1, x + w * 0.7, y - h * 1.1, x + w * 0.9, y - h * 0.85);
    cairo_line_to(cr, x + w - 4, y - h * 0.1);
    cairo_close_path(cr);
    FillPathVertical(cr, y - h, y, Hex(0x8A5326), Hex(0x4A2A12));
    // Gold heap.
    for (int i = 0; i < 9; ++i) {
        const double cx = x + w * (0.15 + 0.09 * i);
        DrawCoin(cr, cx, y - 4 - std::sin(i * 1.3) * 4 - (i % 3) * 3, w * 0.07);
    }
    // Box.
    RoundedRectPath(cr, {x, y, w, h}, 6);
    FillPathVertical(cr, y, y + h, Hex(0xA0622C), Hex(0x5A3216));
    for (double fx : {0.12, 0.88}) {
        cairo_rectangle(cr, x + w * fx - 5, y, 10, h);
        SetColor(cr, palette::Gold.Mix(palette::GoldDark, 0.4));
        cairo_fill(cr);
    }
    RoundedRectPath(cr, {x + w / 2 - 9, y + 8, 18, 20}, 4);
    SetColor(cr, palette::GoldLight);
    cairo_fill(cr);
    cairo_arc(cr, x + w / 2, y + 16, 3, 0, 2 * M_PI);
    SetColor(cr, Hex(0x3A2208));
    cairo_fill(cr);
}

// Pattern 1: the main menu: the diver on its way to a chest, a panel for the
// buttons on the right and a plaque for the greeting at the bottom left.
void DrawMainMenu(cairo_t* cr) {
    DrawOcean(cr, 0x3C0FFEE, 470);
    Random random(0xBEEF);
    // A beam of light on the diver.
    {
        Saved saved(cr);
        cairo_move_to(cr, 150, 0);
        cairo_line_to(cr, 300, 0);
        cairo_line_to(cr, 420, 520);
        cairo_line_to(cr, 120, 520);
        cairo_close_path(cr);
        FillPathVertical(cr, 0, 520, palette::Light.WithAlpha(0.2), palette::Light.WithAlpha(0));
    }
    const double grass[] = {20, 90, 470, 800 - 24};
    const double corals[] = {150, 430, 760};
    DrawFloorLife(cr, random, grass, corals, 488);
    DrawChest(cr, 300, 455, 110);
    DrawFish(cr, 120, 190, 54, Hex(0xFFC94A), true);
    DrawFish(cr, 420, 330, 42, Hex(0x6FD0F0), false);
    DrawFish(cr, 80, 380, 36, Hex(0xF7A0B4), true);
    DrawDiver(cr, 250, 270, 230);
    DrawBubbleTrail(cr, 318, 240, 20, random, 7, 0.9);
    // Panel behind the button column.
    const Rect panel{512, 132, 236, 286};
    DrawSoftShadow(cr, panel, 16, 14, 0.5);
    DrawGlassPanel(cr, panel, 16);
    // Plaque for the greeting and the change-player button.
    const Rect plaque{36, 500, 296, 94};
    DrawSoftShadow(cr, plaque, 14, 10, 0.5);
    DrawGlassPanel(cr, plaque, 14);
    DrawGoldRule(cr, plaque.x + 30, plaque.Right() - 30, 549);
}

void DrawLevelSelectBackdrop(cairo_t* cr) {
    DrawOcean(cr, 0x51EC7, 545);
    Random random(0xCAFE);
    // Deeper water where the cards sit, so they stand out.
    cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
    SetColor(cr, palette::Abyss.WithAlpha(0.25));
    cairo_fill(cr);
    DrawTitleLettering(cr, 400, 62, 40);
    TextStyle quiet;
    quiet.color = palette::Mist;
    DrawText(cr, {Face::Display, 15}, Say("Choose where to dive"), 400, 88, Align::Center, quiet, 440);
    for (const TMenuPlace& place : menulayout::kLevelSelect) {
        if (place.Picture[0] != 'b' || place.Picture[1] == '_') continue;
        DrawSoftShadow(cr, {double(place.X) + 4, double(place.Y) + 6, 158, 120}, 14, 10, 0.6);
    }
    const double grass[] = {14, 560, 640, 786};
    const double corals[] = {600, 700, 752};
    DrawFloorLife(cr, random, grass, corals, 575);
    // Left of the back button.
    DrawText(cr, {Face::Display, 13}, Say("Finish a group to open the next one"), 180, 572, Align::Center, quiet, 330);
}

void DrawLoading(cairo_t* cr) {
    Random random(0x10AD);
    FillWater(cr, kFull, 0.45, 1.0);
    DrawLightRays(cr, {0, 0, kScreenWidth, 420}, random, 7, 0.12);
    DrawMotes(cr, kFull, random, 120, 0.3);
    DrawGlow(cr, 400, 270, 300, palette::ShallowWater.WithAlpha(0.35));
    DrawTitleLettering(cr, 400, 280, 84);
    TextStyle quiet;
    quiet.color = palette::Mist;
    DrawText(cr, {Face::Display, 22}, Say("Diving down to the reef..."), 400, 360, Align::Center, quiet, 640);
    for (int i = 0; i < 6; ++i)
        DrawBubbleTrail(cr, 120 + i * 112 + random.Range(-20, 20), 600, random.Range(380, 480), random, 6, 0.7);
}

}  // namespace

void AddBackgrounds(Pictures& out) {
    out.push_back(Patterns("mainback", kScreenWidth, kScreenHeight, 2, false, [](cairo_t* cr, int pattern) {
        if (pattern == 0) DrawSubScreenFrame(cr);
        else DrawMainMenu(cr);
    }));
    out.push_back(Single("scr_select", kScreenWidth, kScreenHeight, DrawLevelSelectBackdrop));
    // Both patterns alike: the new game draws pattern 1, the first load the picture.
    out.push_back(Patterns("loading", kScreenWidth, kScreenHeight, 2, true, [](cairo_t* cr, int) { DrawLoading(cr); }));
}

}  // namespace menuart
