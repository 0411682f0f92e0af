// The three help pages: the goal, the keys and the dangers. The second page
// leaves room for the animated key pictures the game places over it; the
// words that name the player's keys and pad buttons are written by the game.
#include <cmath>

#include "content/art/ArtWords.h"
#include "content/art/menus/MenuLayout.h"
#include "content/art/menus/MenuPieces.h"
#include "content/art/menus/MenuScreenFrame.h"
#include "game/menus/ControlWordPlaces.h"

namespace menuart {

namespace {

using namespace art;
using namespace menulayout;

const TextStyle kLead{palette::GoldLight, 0.7};
const TextStyle kBody{palette::Cream, 0.6};
const Font kLeadFont{Face::Display, 16};
const Font kBodyFont{Face::Body, 13};
constexpr double kTextX = 112, kTextWidth = kScreenWidth - kTextX - 34;

// One row: an icon drawn at (56, centreY), a lead line and a sentence (none
// when the game writes it).
void DrawRow(cairo_t* cr, double centreY, const char* lead, const char* body,
             const std::function<void(cairo_t*, double, double)>& icon) {
    RoundedRectPath(cr, {24, centreY - 27, 64, 54}, 14);
    SetColor(cr, palette::Light.WithAlpha(0.06));
    cairo_fill(cr);
    icon(cr, 56, centreY);
    DrawText(cr, kLeadFont, Say(lead), kTextX, centreY - 8, Align::Left, kLead, kTextWidth);
    if (*body != '\0') DrawParagraph(cr, kBodyFont, Say(body), kTextX, centreY + 12, kTextWidth, 17, kBody, 2);
}

void DrawGoalPage(cairo_t* cr) {
    DrawScreenFrame(cr, Say("How to play"));
    DrawRow(cr, 94, "Collect the treasure",
            "Take every coin and crystal on a level to finish it. Each is worth 30 points.",
            [](cairo_t* c, double x, double y) {
                DrawCoin(c, x - 11, y + 6, 11);
                DrawCrystal(c, x + 12, y - 4, 20);
            });
    DrawRow(cr, 160, "27 levels in nine groups", "Finish the last level of a group to open the next group.",
            [](cairo_t* c, double x, double y) {
                for (int i = 0; i < 9; ++i) {
                    const Rect cell{x - 19 + (i % 3) * 13, y - 19 + (i / 3) * 13, 11, 11};
                    RoundedRectPath(c, cell, 3);
                    SetColor(c, i < 4 ? palette::Gold : palette::Disabled);
                    cairo_fill(c);
                }
            });
    DrawRow(cr, 226, "Mind the walls", "Rock and bricks block the way, and you sink slowly unless you swim up.",
            [](cairo_t* c, double x, double y) { DrawDiver(c, x + 4, y, 62); });
}

// A key cap without a name: the game writes the bound key's name on it.
void DrawBlankKey(cairo_t* cr, double left, double centreY) {
    DrawKeyCap(cr,
               {left, centreY - controlwords::kCapHeight / 2.0, controlwords::kCapWidth,
                static_cast<double>(controlwords::kCapHeight)},
               "", 0, 0, 13);
}

// The animated key pictures sit on the left half (the game places them);
// each row's meaning is on the right. The words that name the player's keys
// and pad buttons are the game's to write, in the places left clear here.
void DrawKeysPage(cairo_t* cr) {
    DrawScreenFrame(cr, Say("Controls"));
    const double textX = 290, textRoom = kScreenWidth - textX - 20;
    const double swimY = LocalY(kHelpKeys[0].Y) - 4;
    DrawText(cr, kLeadFont, Say("Swim"), textX, swimY - 3, Align::Left, kLead, textRoom);
    // Enter and Esc sit only 38 pixels apart, too close for a heading over a
    // line each: their rows read as sentences, heading left of the key and
    // meaning right of it, one line each.
    const double keyLeft = LocalX(kHelpKeys[3].X) - 45;
    auto heading = [&](double centreY, const char* lead) {
        DrawText(cr, kLeadFont, Say(lead), keyLeft - 10, centreY + 6, Align::Right, kLead, keyLeft - 30);
    };
    heading(LocalY(kHelpKeys[3].Y), "Confirm");
    DrawText(cr, kBodyFont, Say("starts and accepts"), textX, LocalY(kHelpKeys[3].Y) + 5, Align::Left, kBody, textRoom);
    heading(LocalY(kHelpKeys[2].Y), "Back");
    // The gas and pause keys, on a line of their own, each cap followed by its word.
    using namespace controlwords;
    const double capY = LocalY(kCapRowCentreY);
    const double gasWord = LocalX(kGasCapLeft + kCapWidth + kCapWordGap);
    const double pauseWord = LocalX(kPauseCapLeft + kCapWidth + kCapWordGap);
    DrawBlankKey(cr, LocalX(kGasCapLeft), capY);
    DrawText(cr, kBodyFont, Say("gas"), gasWord, capY + 5, Align::Left, kBody, LocalX(kPauseCapLeft) - gasWord - 6);
    DrawBlankKey(cr, LocalX(kPauseCapLeft), capY);
    DrawText(cr, kBodyFont, Say("pause"), pauseWord, capY + 5, Align::Left, kBody, kScreenWidth - 20 - pauseWord);
}

void DrawDangerPage(cairo_t* cr) {
    DrawScreenFrame(cr, Say("Fish, lives and gas"));
    DrawRow(cr, 94, "Fish bite",
            "Keep out of their way. Your heart takes the first bite; after it, a bite costs a life.",
            [](cairo_t* c, double x, double y) { DrawFish(c, x, y + 2, 50, Hex(0xFF8A5C), true); });
    DrawRow(cr, 160, "Three lives",
            "After a bite you blink for a moment and are safe. With no lives left, the game is over.",
            [](cairo_t* c, double x, double y) {
                for (int i = 0; i < 3; ++i) DrawHeart(c, x - 16 + i * 16, y + 3 - (i == 1 ? 6 : 0), 16, Hex(0xF2545B));
            });
    // The gas row's sentence names the player's keys: the game writes it.
    DrawRow(cr, 226, "Gas", "", [](cairo_t* c, double x, double y) {
        Random random(0x6A5);
        for (int i = 0; i < 7; ++i)
            DrawBubble(c, x + random.Range(-20, 20), y + random.Range(-16, 16), random.Range(3, 7));
    });
}

}  // namespace

void AddHelpScreens(Pictures& out) {
    out.push_back(Single("scr_help", kScreenWidth, kScreenHeight, DrawGoalPage));
    out.push_back(Single("scr_help2", kScreenWidth, kScreenHeight, DrawKeysPage));
    out.push_back(Single("scr_help3", kScreenWidth, kScreenHeight, DrawDangerPage));
}

}  // namespace menuart
