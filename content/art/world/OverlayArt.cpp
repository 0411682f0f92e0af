// The panes shown over the level: leaving the game, pause, level complete,
// game over and the final score, with the Yes and No buttons they use. Each
// pane is the size of its picture and leaves room where buttons and the
// score go (positions relative to the pane's top-left at (225, 180)).
#include "content/art/ArtWords.h"
#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

using art::Hex;

constexpr double kPaneRadius = 18;

// Button tops inside the panes (the buttons are drawn by the game).
constexpr double kExitButtonsTop = 335 - 180;
constexpr double kScoreButtonsTop = 360 - 180;
// The final score is written centred on x 397, top at y 230.
constexpr double kScoreCentreX = 397 - 225;
constexpr double kScoreTop = 230 - 180;

void DrawPane(cairo_t* cr, double w, double h) {
    const art::Rect r{3, 3, w - 6, h - 6};
    art::DrawGlassPanel(cr, r, kPaneRadius);
    art::Random random(static_cast<uint64_t>(w * 1000 + h));
    art::DrawMotes(cr, r.Inset(12), random, 18, 0.18);
}

// Texts keep clear of the pane's rounded rim: the room is the pane less its margins.
void Title(cairo_t* cr, const char* text, double centreX, double baseline, double size) {
    art::TextStyle style;
    style.goldFill = true;
    style.shadow = 0.8;
    style.outline = 1.2;
    art::DrawText(cr, {art::Face::Display, size}, art::Say(text), centreX, baseline, art::Align::Center, style,
                  2 * centreX - 40);
}

void Line(cairo_t* cr, const char* text, double centreX, double baseline, double size = 14) {
    art::TextStyle style;
    style.color = art::palette::Cream;
    art::DrawText(cr, {art::Face::Body, size}, art::Say(text), centreX, baseline, art::Align::Center, style,
                  2 * centreX - 40);
}

void DrawExitGame(cairo_t* cr) {
    const auto& use = WorldPicture("scr_exitgame");
    DrawPane(cr, use.TileWidth, use.TileHeight);
    const double cx = use.TileWidth / 2.0;
    Title(cr, "Leave this dive?", cx, 52, 26);
    art::DrawGoldRule(cr, 60, use.TileWidth - 60, 68);
    Line(cr, "You go back to the main menu,", cx, 100);
    Line(cr, "and this game's score is lost.", cx, 120);
    art::DrawGoldRule(cr, 50, use.TileWidth - 50, kExitButtonsTop - 14);
}

// The line under the title, which names the key or button that dives on, is the game's to write.
void DrawPause(cairo_t* cr) {
    const auto& use = WorldPicture("scr_pause");
    DrawPane(cr, use.TileWidth, use.TileHeight);
    Title(cr, "Paused", use.TileWidth / 2.0, 46, 30);
}

void DrawLevelComplete(cairo_t* cr) {
    const auto& use = WorldPicture("scr_levcompl");
    DrawPane(cr, use.TileWidth, use.TileHeight);
    const double cx = use.TileWidth / 2.0;
    Title(cr, "Level complete!", cx, 56, 28);
    Line(cr, "Every treasure found. Well done!", cx, 88);
    for (int i = 0; i < 5; ++i) DrawTreasureIcon(cr, i, cx - 60 + i * 30, 116, 0.55);
}

// Pattern 0 after the last life is lost, pattern 1 after the last level is done again.
void DrawGameOver(cairo_t* cr, int pattern) {
    const auto& use = WorldPicture("scr_gameover");
    DrawPane(cr, use.TileWidth, use.TileHeight);
    const double cx = use.TileWidth / 2.0;
    Title(cr, pattern == 0 ? "Game over" : "The end", cx, 110, 38);
    art::DrawGoldRule(cr, 70, use.TileWidth - 70, 128);
    Line(cr, pattern == 0 ? "The deep wins this time..." : "Every treasure is yours!", cx, 158);
    art::Random random(0x6A3E);
    art::DrawBubbleTrail(cr, 40, use.TileHeight - 20, 40, random, 5, 0.8);
    art::DrawBubbleTrail(cr, use.TileWidth - 40, use.TileHeight - 20, 50, random, 5, 0.8);
}

// The score box keeps saying how the game ended: pattern 0 lost, pattern 1 won.
void DrawFinalScore(cairo_t* cr, int pattern) {
    const auto& use = WorldPicture("scr_youlose");
    DrawPane(cr, use.TileWidth, use.TileHeight);
    const double cx = use.TileWidth / 2.0;
    Title(cr, pattern == 0 ? "Game over" : "Well done!", cx, 38, 24);
    // The well the game writes the score into.
    art::DrawWell(cr, {kScoreCentreX - 62, kScoreTop - 6, 124, 32}, 10);
    Line(cr, "Send your score to the", cx, 112);
    Line(cr, "online score table?", cx, 132);
    art::DrawGoldRule(cr, 50, use.TileWidth - 50, kScoreButtonsTop - 18);
}

void DrawYesNo(cairo_t* cr, const char* caption, int pattern) {
    const auto& use = WorldPicture("b_yes1");
    art::DrawButton(cr, {3, 3, use.TileWidth - 6.0, use.TileHeight - 6.0}, art::Say(caption), art::LookOf(pattern), 17);
}

}  // namespace

void AddOverlays(Pictures& out) {
    out.push_back(Frames("scr_exitgame", 1, [](cairo_t* cr, int) { DrawExitGame(cr); }));
    out.push_back(Frames("scr_pause", 1, [](cairo_t* cr, int) { DrawPause(cr); }));
    out.push_back(Frames("scr_levcompl", 1, [](cairo_t* cr, int) { DrawLevelComplete(cr); }));
    out.push_back(Frames("scr_gameover", 1, DrawGameOver));
    out.push_back(Frames("scr_youlose", 1, DrawFinalScore));
    out.push_back(Frames("b_yes1", 1, [](cairo_t* cr, int pattern) { DrawYesNo(cr, "Yes", pattern); }));
    out.push_back(Frames("b_no1", 1, [](cairo_t* cr, int pattern) { DrawYesNo(cr, "No", pattern); }));
}

}  // namespace worldart
