// The menu screens drawn at (143, 130): options, scores, the yes/no dialogs,
// the name pages and the player list. Each leaves clean room for its widgets
// and for the text the game draws over it.
#include <cmath>

#include "content/art/ArtWords.h"
#include "content/art/menus/MenuLayout.h"
#include "content/art/menus/MenuPieces.h"
#include "content/art/menus/MenuScreenFrame.h"

namespace menuart {

namespace {

using namespace art;
using namespace menulayout;

const TextStyle kLabel{palette::Cream, 0.7};
const TextStyle kQuiet{palette::Mist, 0.6};
const Font kLabelFont{Face::Display, 18};
const Font kBodyFont{Face::Display, 15};

// A row band from the label to the widget, centred on the widget's row.
void DrawOptionRow(cairo_t* cr, int rowY, const char* label) {
    // The label's room ends where the row's widgets begin.
    const double y = LocalY(rowY);
    // The band spans the screen with a 28 px margin on each side and reaches 3 px above and below
    // the row. It frames the widgets the game places on that row.
    RoundedRectPath(cr, {28, y - 3, kScreenWidth - 56.0, kOptionRowHeight + 6.0}, 10);
    SetColor(cr, palette::Light.WithAlpha(0.06));
    cairo_fill(cr);
    // The label box is 212 px wide starting at x = 46, which keeps labels left of the row's
    // widgets.
    DrawTextInBox(cr, kLabelFont, Say(label), {46, y, 212, double(kOptionRowHeight)}, Align::Left, kLabel, 0);
}

void DrawOptions(cairo_t* cr) {
    DrawScreenFrame(cr, Say("Options"));
    DrawOptionRow(cr, kFullScreenRowY, "Full screen");
    DrawOptionRow(cr, kMusicRowY, "Music");
    DrawOptionRow(cr, kSoundRowY, "Sound");
    DrawOptionRow(cr, kTextRowY, "Score note");
    DrawOptionRow(cr, kLanguageRowY, "Language");
}

void DrawControls(cairo_t* cr) {
    DrawScreenFrame(cr, Say("Controls"));
    // Labels pair with rows by index.
    static const char* const kActions[kControlsRows] = {"Left", "Right", "Up", "Down", "Gas", "Pause", "Back"};
    for (int i = 0; i < kControlsRows; ++i) {
        const double y = LocalY(kControlsRowY0 + i * kControlsRowStep);
        RoundedRectPath(cr, {28, y - 1, kScreenWidth - 56.0, kControlCellHeight + 2.0}, 8);
        // Rows alternate between two faint shades, with the even rows twice as bright.
        SetColor(cr, palette::Light.WithAlpha(i % 2 == 0 ? 0.07 : 0.035));
        cairo_fill(cr);
        // The label box runs from x = 42 to 8 px before the first control cell, ending just short
        // of the cells the game fills in.
        DrawTextInBox(cr, {Face::Display, 15}, Say(kActions[i]),
                      {42, y, LocalX(kControlCellX[0]) - 50.0, double(kControlCellHeight)}, Align::Left, kLabel, 0);
    }
}

void DrawComfort(cairo_t* cr) {
    DrawScreenFrame(cr, Say("Comfort"));
    DrawOptionRow(cr, kSpeedRowY, "Game speed");
    DrawOptionRow(cr, kMusicVolumeRowY, "Music volume");
    DrawOptionRow(cr, kEffectsVolumeRowY, "Effects volume");
    DrawOptionRow(cr, kFlashesRowY, "Fewer flashes");
    // The note's baseline is 14 px below kComfortNoteY. It may use the screen width less 30 px on
    // each side.
    DrawText(cr, {Face::Display, 12}, Say("Games played slower are marked on the score table."), kScreenWidth / 2.0,
             LocalY(kComfortNoteY) + 14, Align::Center, kQuiet, kScreenWidth - 60.0);
}

void DrawHiScores(cairo_t* cr) {
    DrawScreenFrame(cr, Say("High scores"));
    // The first table row is one step below kScoreRowY0, which leaves room above it for the
    // headings.
    const double firstRow = LocalY(kScoreRowY0 + kScoreRowStep);
    // The well covers ten rows plus 4 px above and below.
    const Rect table{36, firstRow - 4, kScreenWidth - 72.0, kScoreRowStep * 10 + 8.0};
    DrawWell(cr, table, 10);
    // Shades rows 0, 2, 4, 6 and 8 (five bands) and leaves the odd rows on the plain well.
    for (int i = 0; i < 10; i += 2) {
        RoundedRectPath(cr, {table.x + 6, firstRow + i * kScoreRowStep, table.w - 12, double(kScoreRowStep)}, 5);
        SetColor(cr, palette::Light.WithAlpha(0.06));
        cairo_fill(cr);
    }
    const Font heading{Face::Display, 13};
    TextStyle gold{palette::Gold, 0.7};
    // Headings sit 10 px above the first row, centred on their columns and capped at 96, 160 and
    // 100 px wide.
    const double baseline = firstRow - 10;
    DrawText(cr, heading, Say("Rank"), LocalX(kRankColumnX), baseline, Align::Center, gold, 96);
    DrawText(cr, heading, Say("Name"), LocalX(kNameColumnX), baseline, Align::Center, gold, 160);
    DrawText(cr, heading, Say("Score"), LocalX(kScoreColumnX), baseline, Align::Center, gold, 100);
}

// A yes/no question: a picture, the question's title and two lines of text.
void DrawQuestion(cairo_t* cr, const char* title, const char* line1, const char* line2,
                  const std::function<void(cairo_t*)>& picture) {
    DrawScreenFrame(cr, Say(title));
    // The picture is drawn after the frame and before the two text lines at baselines 166 and 190.
    picture(cr);
    DrawText(cr, kBodyFont, Say(line1), kScreenWidth / 2.0, 166, Align::Center, kLabel, kScreenWidth - 60.0);
    DrawText(cr, kBodyFont, Say(line2), kScreenWidth / 2.0, 190, Align::Center, kQuiet, kScreenWidth - 60.0);
}

void DrawClearHiScores(cairo_t* cr) {
    DrawQuestion(cr, "Clear the scores?", "Every place of the table goes back", "to the starting scores.",
                 [](cairo_t* c) {
                     // Five coins centred on x = 257 and spaced 26 px apart, from 205 to 309. y is
                     // 104 in the middle and 116 at the ends, so they form an arch.
                     for (int i = 0; i < 5; ++i) DrawCoin(c, 257 + (i - 2) * 26, 104 + std::abs(i - 2) * 6, 13);
                 });
}

void DrawQuitConfirm(cairo_t* cr) {
    DrawQuestion(cr, "Leave the game?", "Your players and scores are saved.", "The reef will wait for you!",
                 [](cairo_t* c) {
                     // A fixed seed gives the same bubble trail on every build.
                     Random random(0xB0B);
                     DrawDiver(c, 257, 104, 120);
                     DrawBubbleTrail(c, 290, 92, 66, random, 3, 0.8);
                 });
}

void DrawDeletePlayer(cairo_t* cr) {
    DrawScreenFrame(cr, Say("Delete this player?"));
    // The game writes the chosen name into this slot.
    const double centre = LocalX(kChosenNameCenterX);
    // The well is 340 px wide, centred on the name's x, and starts 6 px above its y.
    DrawWell(cr, {centre - 170, LocalY(kChosenNameY) - 6, 340, 52}, 14);
    DrawText(cr, kBodyFont, Say("The name and its unlocked levels"), kScreenWidth / 2.0, 150, Align::Center, kLabel,
             kScreenWidth - 60.0);
    DrawText(cr, kBodyFont, Say("will be gone for good."), kScreenWidth / 2.0, 174, Align::Center, kQuiet,
             kScreenWidth - 60.0);
}

// The name pages: a question above the name field, a hint below it.
void DrawNamePage(cairo_t* cr, const char* title, const char* question) {
    DrawScreenFrame(cr, Say(title));
    // The question, hint and figures are all placed relative to the first entry of kEnterName.
    const TMenuPlace& edit = kEnterName[0];
    // Clear of the diver on the left and the fish on the right.
    DrawText(cr, {Face::Display, 17}, Say(question), kScreenWidth / 2.0, LocalY(edit.Y) - 24, Align::Center, kLabel,
             kScreenWidth - 200.0);
    DrawText(cr, {Face::Display, 12}, Say("Type it, then press Enter"), kScreenWidth / 2.0, LocalY(edit.Y) + 66,
             Align::Center, kQuiet, kScreenWidth - 200.0);
    // Both name pages use this seed, so their bubbles match.
    Random random(0x4A3E);
    DrawDiver(cr, 66, LocalY(edit.Y) + 24, 78);
    DrawBubbleTrail(cr, 80, LocalY(edit.Y) + 10, LocalY(edit.Y) - 40, random, 3, 0.8);
    // The fish faces left, toward the field.
    DrawFish(cr, 448, LocalY(edit.Y) + 26, 40, Hex(0xFFC94A), false);
}

void DrawChangePlayer(cairo_t* cr) {
    DrawScreenFrame(cr, Say("Players"));
    // The well starts 6 px left of the choose line and is 296 px wide. It is tall enough for ten
    // rows plus 5 px margins.
    const double left = LocalX(kChooseLineX) - 6;
    const Rect list{left, LocalY(kChooseLineY0) - 5, 284 + 12.0, kPlayerRowStep * 10 + 10.0};
    DrawWell(cr, list, 10);
    // Faint lines between the ten places.
    for (int i = 1; i < 10; ++i) {
        const double y = LocalY(kChooseLineY0) + i * kPlayerRowStep;
        cairo_rectangle(cr, list.x + 14, y, list.w - 28, 1);
        SetColor(cr, palette::Light.WithAlpha(0.05));
        cairo_fill(cr);
    }
    // The places of the up and down buttons, joined by a little track.
    const double bx = LocalX(kChangePlayer[0].X) + 22;
    // The track is 4 px wide and centred on bx. It runs from 44 px below the up button's y down to
    // the down button's y.
    cairo_rectangle(cr, bx - 2, LocalY(kChangePlayer[0].Y) + 44, 4,
                    LocalY(kChangePlayer[1].Y) - LocalY(kChangePlayer[0].Y) - 44);
    SetColor(cr, palette::Gold.WithAlpha(0.35));
    cairo_fill(cr);
    DrawText(cr, {Face::Display, 11}, Say("choose"), bx, LocalY(kChangePlayer[0].Y) + 66, Align::Center, kQuiet, 80);
}

}  // namespace

void AddDialogScreens(Pictures& out) {
    // Every dialog screen is a single full-screen pattern, added to out in the order listed below.
    auto screen = [&out](const char* name, const std::function<void(cairo_t*)>& draw) {
        out.push_back(Single(name, kScreenWidth, kScreenHeight, draw));
    };
    screen("scr_opt", DrawOptions);
    screen("scr_controls", DrawControls);
    screen("scr_comfort", DrawComfort);
    screen("scr_hiscr", DrawHiScores);
    screen("scr_clearhiscr", DrawClearHiScores);
    screen("scr_ExitTheGame", DrawQuitConfirm);
    screen("scr_entername", [](cairo_t* cr) { DrawNamePage(cr, "Welcome, diver!", "What is your name?"); });
    screen("scr_change", DrawChangePlayer);
    screen("scr_add", [](cairo_t* cr) { DrawNamePage(cr, "New player", "What is the new diver's name?"); });
    screen("scr_delete", DrawDeletePlayer);
}

}  // namespace menuart
