// The end-of-game picture: sunlit water, a floor heaped with treasure, the
// diver dancing among the fish. The final score pane covers the middle of
// it later, so the story is told at the top, the sides and the bottom.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/ArtWords.h"
#include "content/art/world/PictureSet.h"
#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

using art::Hex;

constexpr double kW = 800;
constexpr double kH = 600;
constexpr double kFloorY = 530;

void DrawFloor(cairo_t* cr, const TPictureSet& pictures) {
    for (double x = 0; x < kW; x += kCellWidth) {
        pictures.Draw(cr, "ground", 0, x, kFloorY);
        pictures.Draw(cr, "ground", 1, x, kFloorY + kCellHeight);
    }
    // Plants along the floor, in the cells above it.
    const struct {
        const char* name;
        double x;
    } plants[] = {{"grass1", 20}, {"koral1", 60}, {"grass2", 150}, {"koral2", 610}, {"grass3", 680}, {"grass1", 740}};
    for (const auto& p : plants) pictures.Draw(cr, p.name, 1, p.x, kFloorY - kCellHeight);
}

void DrawTreasurePile(cairo_t* cr) {
    art::Random random(0x7EA5);
    art::DrawGlow(cr, 400, 500, 210, Hex(0xFFE6A0, 0.5));
    // A heap: a mound of coins and gems, drawn from its top down so the nearer ones cover the farther.
    struct Piece {
        double x, y, scale;
        int kind;
    };
    std::vector<Piece> heap;
    for (int i = 0; i < 120; ++i) {
        const double dx = (random.Uniform() * 2 - 1) * 230;
        const double mound = 130 * std::pow(std::max(0.0, 1 - std::abs(dx) / 240), 1.6);
        heap.push_back({400 + dx, kFloorY + 10 - random.Uniform() * mound, random.Range(0.75, 1.25), random.Int(8)});
    }
    std::sort(heap.begin(), heap.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
    for (const Piece& p : heap) DrawTreasureIcon(cr, p.kind, p.x, p.y, p.scale);
    for (int i = 0; i < 16; ++i)
        DrawGlint(cr, 400 + random.Range(-200, 200), kFloorY - random.Range(0, 120), random.Range(8, 16), 0.9);
}

void DrawCast(cairo_t* cr, const TPictureSet& pictures) {
    using Draw = TPictureSet::DrawOptions;
    // Far off, the shark passes by, no longer interested.
    pictures.Draw(cr, "fish7", 2, 520, 150, Draw{.Mirrored = false, .Alpha = 0.35, .Angle = 0, .Scale = 0.8});
    pictures.Draw(cr, "fish2", 3, 660, 250, Draw{.Mirrored = false, .Alpha = 1, .Angle = -8, .Scale = 1.5});
    pictures.Draw(cr, "fish1", 6, 700, 340, Draw{.Mirrored = false, .Alpha = 1, .Angle = 6, .Scale = 1.3});
    pictures.Draw(cr, "fish3", 1, 610, 420, Draw{.Mirrored = false, .Alpha = 1, .Angle = 0, .Scale = 1.3});
    pictures.Draw(cr, "fish5", 4, 60, 190, Draw{.Mirrored = true, .Alpha = 1, .Angle = 5, .Scale = 1.3});
    pictures.Draw(cr, "fish6", 2, 160, 470, Draw{.Mirrored = true, .Alpha = 1, .Angle = 0, .Scale = 1.2});
    // The diver dances on the left.
    pictures.Draw(cr, "vodolaz_dance", 1, 60, 280, Draw{.Mirrored = false, .Alpha = 1, .Angle = 0, .Scale = 1.7});
    art::Random random(0xD1CE);
    art::DrawBubbleTrail(cr, 130, 290, 150, random, 6, 0.9);
}

void DrawWords(cairo_t* cr) {
    art::TextStyle title;
    title.goldFill = true;
    title.outline = 2;
    title.shadow = 0.9;
    art::DrawText(cr, {art::Face::Display, 42}, art::Say("You found every treasure!"), kW / 2, 78, art::Align::Center,
                  title, kW - 40);
    art::TextStyle line;
    line.color = art::palette::Cream;
    line.outline = 1.5;
    art::DrawText(cr, {art::Face::Display, 20}, art::Say("All twenty-seven dives are done."), kW / 2, 122,
                  art::Align::Center, line, kW - 80);
    art::DrawText(cr, {art::Face::Display, 22}, art::Say("Thank you for playing Tidewick!"), kW / 2, 588,
                  art::Align::Center, title, kW - 80);
}

void DrawEndGame(cairo_t* cr, const TPictureSet& pictures) {
    art::Random random(0xE4D6);
    const art::Rect screen{0, 0, kW, kH};
    art::FillWater(cr, screen, 0.0, 0.55);
    art::DrawCaustics(cr, {0, 0, kW, 90}, random, 70, 0.2);
    art::DrawLightRays(cr, screen, random, 10, 0.2);
    art::DrawMotes(cr, screen, random, 120, 0.3);
    DrawCast(cr, pictures);
    DrawFloor(cr, pictures);
    DrawTreasurePile(cr);
    DrawWords(cr);
}

}  // namespace

void AddEndGame(Pictures& out) {
    const TPictureSet pictures(out);
    out.push_back(Frames("scr_endgame", 1, [&pictures](cairo_t* cr, int) { DrawEndGame(cr, pictures); }));
}

}  // namespace worldart
