// Each menu screen composed in the order its state draws it: the fixed
// pictures, the sprites by Z (lights, the screen picture, help keys, choose
// line), the page's widgets with one of them hovered, the texts the game
// draws, the disabled looks, and the pointer with its bubbles on top.
#include "tools/menushots/MenuShots.h"

#include <functional>
#include <string_view>

#include "content/art/exitscreen/ExitScreenLayout.h"
#include "content/art/menus/MenuLayout.h"
#include "game/input/ControlWords.h"
#include "game/menus/ControlWordPlaces.h"
#include "game/menus/TextBoxes.h"
#include "platform/VirtualKeys.h"

namespace {

using namespace menulayout;

// Channels are 0-255 values divided by 255, because cairo takes 0..1.
const art::Color kWhitish{250 / 255.0, 250 / 255.0, 250 / 255.0};
const art::Color kYellow{1, 252 / 255.0, 128 / 255.0};
const art::Color kCurrentPlayer{1, 86 / 255.0, 86 / 255.0};
const art::Color kPageMarker{170 / 255.0, 205 / 255.0, 214 / 255.0};
const art::Color kPlayingSign{190 / 255.0, 222 / 255.0, 230 / 255.0};

// Placed by the whole picture's size, as the menus do.
void SmallTitle(ShotCanvas& c) {
    c.Draw("logo_pvbm", 1, kSmallTitleCenterX - c.PictureWidth("logo_pvbm") / 2,
           kSmallTitleCenterY - c.PictureHeight("logo_pvbm") / 2);
}

// The fixed backdrop and logo button that the question and help pages start from, with the small
// title on top.
void Frame(ShotCanvas& c) {
    c.Draw("mainback", 0, 0, 0);
    c.Draw(kFrameLogoButton.Picture, 0, kFrameLogoButton.X, kFrameLogoButton.Y);
    SmallTitle(c);
}

void Lights(ShotCanvas& c, double alpha) {
    // Both light pictures share one alpha: the pages pass 0.5 and the main menu 0.7.
    c.Draw(kLightCorner.Picture, 0, kLightCorner.X, kLightCorner.Y, alpha);
    c.Draw(kLightPanel.Picture, 0, kLightPanel.X, kLightPanel.Y, alpha);
}

void Screen(ShotCanvas& c, const char* picture) { c.Draw(picture, 0, kScreenX, kScreenY); }

// Pictures that only ever show one pattern on a page.
int RestingPattern(std::string_view picture) {
    // These rest on pattern 1, which also keeps Page from ever drawing them hovered.
    if (picture == "b_on" || picture == "b_off") return 1;
    return 0;
}

template <size_t N>
void Page(ShotCanvas& c, const TMenuPlace (&places)[N], std::string_view hovered) {
    for (const TMenuPlace& p : places) {
        // A widget is hovered only when its picture matches `hovered`, it rests on pattern 0 and
        // its name does not start with 'e'. An empty `hovered` hovers nothing. Hovered widgets
        // draw pattern 1, and all others draw their resting pattern.
        const bool hover = hovered == p.Picture && RestingPattern(p.Picture) == 0 && p.Picture[0] != 'e';
        c.Draw(p.Picture, hover ? 1 : RestingPattern(p.Picture), p.X, p.Y);
    }
}

// The pointer over the middle of `place`, with a few of its bubbles behind it.
void Pointer(ShotCanvas& c, const TMenuPlace& place) {
    // The aimed point is the centre of the widget's tile, measured from its top-left X, Y.
    const int x = place.X + c.TileWidth(place.Picture) / 2, y = place.Y + c.TileHeight(place.Picture) / 2;
    const int spriteY = y - 12;  // the arrow's tip is 12 pixels below the picture's top
    const double alphas[] = {0.25, 0.45, 0.7};
    // The bubbles are drawn before the cursor so it covers them. Measured from the sprite's
    // bottom-right less 20, they sit at (0, 27), (3, 18) and (6, 9), growing more opaque toward
    // the arrow.
    for (int i = 0; i < 3; ++i)
        c.Draw("ballon", 0, x + c.TileWidth("mousecursor") - 20 + i * 3,
               spriteY + c.TileHeight("mousecursor") - 20 + (3 - i) * 9, alphas[i]);
    c.Draw("mousecursor", 0, x, spriteY);
}

// An edit's text in the font the page generates, placed as the edit draws it
// (`padding` from the field's left edge).
void EditText(ShotCanvas& c, const TMenuPlace& edit, const std::string& text, int points, int padding, bool caret) {
    // Points become pixels at 96 per 72, e.g. 12 points give a 16-pixel font.
    const art::Font font{art::Face::Display, points * 96.0 / 72.0};
    const art::TextSize size = art::MeasureText(c.Cr(), font, "a");
    // The ascent plus descent of "a" stands for one line of text, which is then centred on the
    // field's tile height.
    const int cellHeight = static_cast<int>(size.ascent + size.descent);
    const int y = edit.Y + c.TileHeight(edit.Picture) / 2 - cellHeight / 2;
    // The caret is a trailing underscore.
    c.Text(text + (caret ? "_" : ""), "BinnerD", points, edit.X + padding, y, kWhitish);
}

void MainMenu(ShotCanvas& c) {
    // The main menu draws pattern 1 of mainback and skips Frame.
    c.Draw("mainback", 1, 0, 0);
    SmallTitle(c);
    Page(c, kMainMenu, "b_stgame");
    Lights(c, 0.7);
    c.TextCentred("Hello, Marina!", "BinnerD", 20, kGreetingCenterX, kGreetingY, kYellow);
    Pointer(c, kMainMenu[0]);
}

void Options(ShotCanvas& c) {
    Frame(c);
    Lights(c, 0.5);
    Screen(c, "scr_opt");
    Page(c, kOptions, "b_apply");
    // The sound bar at level 4: the stretched track, then the thumb's step.
    c.Draw("bar", 1, kSoundBarX, kSoundBarY);
    const int step = kSoundBarWidth / kSoundSteps;
    art::Saved saved(c.Cr());
    // The clip is one step wide at index 4, so pattern 0 shows only there, over the pattern-1
    // track.
    cairo_rectangle(c.Cr(), kSoundBarX + 4 * step, kSoundBarY, step, kSoundBarHeight);
    cairo_clip(c.Cr());
    c.Draw("bar", 0, kSoundBarX + 4 * step, kSoundBarY);
    // Reset at once so the edit text and pointer draw unclipped.
    cairo_reset_clip(c.Cr());
    EditText(c, kOptions[6], "Hello, reef!", textboxes::kNoteFieldSize, textboxes::kNoteFieldPadding, true);
    Pointer(c, kOptions[0]);
}

// The words the game writes over the help pages, for the shipped controls
// and a plain pad, in the pictures' faces.
void HelpWords(ShotCanvas& c, int page) {
    using namespace controlwords;
    // The words come from the default controls and a generic pad, with keys named by scancode.
    const TControlWords words =
        MakeControlWords(DefaultControls(), platform::PadKind::Generic, platform::KeyNameOfScancode);
    const art::Font body{art::Face::Body, 13};
    auto line = [&](const std::string& text, const TLinePlace& place, art::Align align) {
        art::DrawText(c.Cr(), body, text, place.X, place.Baseline, align, {}, place.Room);
    };
    art::TextStyle onCap;
    onCap.color = art::palette::Ink;
    onCap.shadow = 0;
    // Each cap centres a key's name in its box, in Ink with no shadow.
    auto cap = [&](const std::string& name, double left, double top, double width, double height, double size) {
        art::DrawTextInBox(c.Cr(), {art::Face::Display, size}, name, {left, top, width, height}, art::Align::Center,
                           onCap, 2);
    };
    // Page 3 gets only the wrapped gas sentence; pages other than 2 and 3 get no words.
    if (page == 3) {
        art::DrawParagraph(c.Cr(), body, words.GasSentence, kGasSentence.X, kGasSentence.Baseline, kGasSentence.Room,
                           kGasSentenceLineStep, {}, 2);
        return;
    }
    if (page != 2) return;
    line(words.SwimKeys, kSwimKeysLine, art::Align::Left);
    line(words.SwimPad, kSwimPadLine, art::Align::Left);
    line(words.BackMeaning, kBackLine, art::Align::Left);
    line(words.PadButtons, kPadButtonsLine, art::Align::Right);
    // The cap boxes start at half a cap above kCapRowCentreY and are drawn 6 pixels shorter than a
    // cap.
    const int capTop = kCapRowCentreY - kCapHeight / 2;
    cap(words.GasKey, kGasCapLeft, capTop, kCapWidth, kCapHeight - 6, 13);
    cap(words.PauseKey, kPauseCapLeft, capTop, kCapWidth, kCapHeight - 6, 13);
    // The second cross (its resting pattern presses no key) shows the second keys' names.
    const TMenuPlace& cross = kHelpKeys[1];
    // The cross is drawn centred on its X, Y, so half its tile size is taken off to find its
    // top-left; each cap place is an offset from there.
    const int left = cross.X - c.TileWidth(cross.Picture) / 2, top = cross.Y - c.TileHeight(cross.Picture) / 2;
    for (int i = 0; i < kCrossKeys; ++i) {
        const TCapPlace& place = kCrossCaps[i];
        cap(words.Crosses[1].Names[static_cast<size_t>(i)], left + place.X, top + place.Y, place.Width, place.Height,
            15);
    }
}

void HelpPage(ShotCanvas& c, int page, bool keys, const char* hovered) {
    // Indexed by page - 1, so `page` must be 1 to 3.
    static const char* const kPictures[] = {"scr_help", "scr_help2", "scr_help3"};
    Frame(c);
    Lights(c, 0.5);
    Screen(c, kPictures[page - 1]);
    if (keys)
        for (int i = 0; i < 4; ++i) c.DrawCentred(kHelpKeys[i].Picture, i == 0 ? 2 : 5, kHelpKeys[i].X, kHelpKeys[i].Y);
    // The words go under the widgets, which Page draws next.
    HelpWords(c, page);
    Page(c, kHelp, hovered);
    // "Previous" on the first page and "Next" on the last are disabled; the page's number at the top right.
    if (page == 1) c.Draw("b_prev", 2, kHelp[2].X, kHelp[2].Y);
    if (page == 3) c.Draw("b_next", 2, kHelp[1].X, kHelp[1].Y);
    const TTextBox& marker = textboxes::kHelpPageMarker;
    c.TextCentred(std::to_string(page) + "/3", "BinnerD", marker.Size, marker.CenterX, marker.Top, kPageMarker);
    // The pointer is drawn only when `hovered` names one of the page's widgets.
    for (const TMenuPlace& p : kHelp)
        if (std::string_view(p.Picture) == hovered) Pointer(c, p);
}

void HiScores(ShotCanvas& c) {
    Frame(c);
    Lights(c, 0.5);
    Screen(c, "scr_hiscr");
    Page(c, kHiScores, "b_viewwhiscr");
    const char* names[] = {"Marina", "Captain Reef", "Bubbles", "Nautilus", "Pearl",
                           "Finn",   "Coral",        "Tide",    "Kelp",     "Shelly"};
    // Ranks run 1 to 10, so the first row sits one step below kScoreRowY0. Scores fall by 190 a
    // rank, from 2010 at rank 1 to 300 at rank 10.
    for (int i = 1; i <= 10; ++i) {
        const int y = kScoreRowY0 + kScoreRowStep * i;
        c.TextCentred(std::to_string(i), "BinnerD", 12, kRankColumnX, y, kWhitish);
        c.TextCentred(names[i - 1], "BinnerD", 12, kNameColumnX, y, kWhitish);
        c.TextCentred(std::to_string(2200 - i * 190), "BinnerD", 12, kScoreColumnX, y, kWhitish);
    }
    Pointer(c, kHiScores[1]);
}

template <size_t N>
void Question(ShotCanvas& c, const char* picture, const TMenuPlace (&page)[N], int hovered,
              const std::function<void(ShotCanvas&)>& texts = {}) {
    Frame(c);
    Lights(c, 0.5);
    Screen(c, picture);
    // The widget at index `hovered` is both highlighted and pointed at; the optional texts draw
    // over the widgets and under the pointer.
    Page(c, page, page[hovered].Picture);
    if (texts) texts(c);
    Pointer(c, page[hovered]);
}

void DeletePlayer(ShotCanvas& c) {
    // Index 0 is hovered, and the chosen name is drawn in yellow at the page's name place.
    Question(c, "scr_delete", kDeletePlayer, 0, [](ShotCanvas& canvas) {
        canvas.TextCentred("Marina", "BinnerD", 28, kChosenNameCenterX, kChosenNameY, kYellow);
    });
}

void NamePage(ShotCanvas& c, const char* picture, const TMenuPlace (&page)[2], const std::string& name) {
    Frame(c);
    Lights(c, 0.5);
    Screen(c, picture);
    // With an empty name nothing is hovered and the pointer rests on the field, page[0]. Otherwise
    // the accept widget, page[1], is hovered and pointed at.
    Page(c, page, name.empty() ? "" : page[1].Picture);
    EditText(c, page[0], name, textboxes::kNameFieldSize, textboxes::kNameFieldPadding, true);
    if (name.empty()) c.Draw(page[1].Picture, 2, page[1].X, page[1].Y);  // nothing typed: no name to accept
    Pointer(c, name.empty() ? page[0] : page[1]);
}

void ChangePlayer(ShotCanvas& c) {
    Frame(c);
    Lights(c, 0.5);
    Screen(c, "scr_change");
    // The choose line marks row 1, the second row, at 0.8 alpha.
    c.Draw("chooseline", 0, kChooseLineX, kChooseLineY0 + 1 * kPlayerRowStep, 0.8);
    Page(c, kChangePlayer, "b_select");
    const char* players[] = {"Marina", "Finn", "Captain Reef"};
    // Row 0's name draws in the current-player colour, the others in whitish.
    for (int i = 0; i < 3; ++i)
        c.TextCentred(players[i], "BinnerD", 13, kPlayerListCenterX, kPlayerRowY0 + kPlayerRowStep * i,
                      i == 0 ? kCurrentPlayer : kWhitish);
    const TTextBox& sign = textboxes::kPlayingSign;
    c.TextCentred("Playing as Marina", "BinnerD", sign.Size, sign.CenterX, sign.Top, kPlayingSign);
    Pointer(c, kChangePlayer[5]);
}

void ChangePlayerEmpty(ShotCanvas& c) {
    Frame(c);
    Lights(c, 0.5);
    Screen(c, "scr_change");
    // With no players the choose line stays on row 0, fainter at 0.6.
    c.Draw("chooseline", 0, kChooseLineX, kChooseLineY0, 0.6);
    Page(c, kChangePlayer, "b_add");
    // Every widget except the add button is drawn again with pattern 2 over its normal look.
    for (const TMenuPlace& p : kChangePlayer)
        if (std::string_view(p.Picture) != "b_add") c.Draw(p.Picture, 2, p.X, p.Y);
    Pointer(c, kChangePlayer[2]);
}

void LevelSelect(ShotCanvas& c) {
    c.Draw("scr_select", 0, 0, 0);
    Page(c, kLevelSelect, "b2");
    const int maxLevel = 4;  // groups above this one are locked
    // Entries 5 to 9 get pattern 2 drawn over their normal look; lower entries stay as Page drew
    // them.
    for (int k = maxLevel + 1; k <= 9; ++k) c.Draw(kLevelSelect[k].Picture, 2, kLevelSelect[k].X, kLevelSelect[k].Y);
    Pointer(c, kLevelSelect[2]);
}

void Logo(ShotCanvas& c, const char* picture) {
    // Centred on (400, 300) by the whole picture's size.
    c.Draw(picture, 0, 400 - c.PictureWidth(picture) / 2, 300 - c.PictureHeight(picture) / 2);
}

// The goodbye screen as it draws itself: counting down, or ready to leave.
void Goodbye(ShotCanvas& c, bool counting) {
    using namespace exitlayout;
    c.Draw(kBackground, 0, 0, 0);
    for (size_t i = 0; i < std::size(kLinks); ++i) {
        // Only the ready screen hovers a link, and only the first one.
        const bool hover = !counting && i == 0;
        c.Draw(hover ? kLinks[i].hoverFile : kLinks[i].normalFile, 0, kLinks[i].place.X, kLinks[i].place.Y);
    }
    if (counting) {
        c.Draw(kExitWaiting, 0, kExit.X, kExit.Y);
        const std::string number = "3";
        // The counter is centred horizontally on kCounterX by its drawn width, and vertically on
        // kCounterY by the body face's measured ascent plus descent.
        const art::Font font{art::Face::Body, kCounterFontSize * 96.0 / 72.0};
        const art::TextSize size = art::MeasureText(c.Cr(), font, number);
        const art::Color color{kCounterRed / 255.0, kCounterGreen / 255.0, kCounterBlue / 255.0};
        c.Text(number, "Verdana", kCounterFontSize, kCounterX - c.TextWidth(number, "Verdana", kCounterFontSize) / 2,
               kCounterY - static_cast<int>(size.ascent + size.descent) / 2, color);
        // While counting, the pointer rests over the second link in its normal picture.
        Pointer(c, {kLinks[1].normalFile, kLinks[1].place.X, kLinks[1].place.Y});
    } else {
        c.Draw(kExitHover, 0, kExit.X, kExit.Y);
        // When ready, the exit shows its hover picture and the pointer sits on it.
        Pointer(c, {kExitHover, kExit.X, kExit.Y});
    }
}

}  // namespace

const std::vector<MenuShot>& MenuShots() {
    // Built once on the first call and returned by reference, so every caller shares one list.
    // Each entry pairs a shot's name with the function that composes that screen, in the order
    // listed.
    static const std::vector<MenuShot> shots = {
        {"menu-main", MainMenu},
        {"menu-options", Options},
        {"menu-help1", [](ShotCanvas& c) { HelpPage(c, 1, false, "b_next"); }},
        {"menu-help2", [](ShotCanvas& c) { HelpPage(c, 2, true, "b_prev"); }},
        {"menu-help3", [](ShotCanvas& c) { HelpPage(c, 3, false, "b_back1"); }},
        {"menu-hiscores", HiScores},
        {"menu-clearhiscores", [](ShotCanvas& c) { Question(c, "scr_clearhiscr", kClearHiScores, 0); }},
        {"menu-quit", [](ShotCanvas& c) { Question(c, "scr_ExitTheGame", kQuitConfirm, 1); }},
        {"menu-entername", [](ShotCanvas& c) { NamePage(c, "scr_entername", kEnterName, "Marina"); }},
        {"menu-addplayer", [](ShotCanvas& c) { NamePage(c, "scr_add", kAddPlayer, ""); }},
        {"menu-changeplayer", ChangePlayer},
        {"menu-changeplayer-empty", ChangePlayerEmpty},
        {"menu-deleteplayer", DeletePlayer},
        {"menu-levelselect", LevelSelect},
        {"intro-studio", [](ShotCanvas& c) { Logo(c, "logo_pvb"); }},
        {"intro-title", [](ShotCanvas& c) { Logo(c, "logo"); }},
        {"loading", [](ShotCanvas& c) { c.Draw("loading", 1, 0, 0); }},
        {"goodbye-counting", [](ShotCanvas& c) { Goodbye(c, true); }},
        {"goodbye-ready", [](ShotCanvas& c) { Goodbye(c, false); }},
    };
    return shots;
}
