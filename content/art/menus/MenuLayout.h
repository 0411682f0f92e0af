#pragma once
// Where the menus put their widgets and texts, in back-buffer pixels. The
// pictures are drawn to fit these places (labels on the widgets' rows, clean
// space where the game draws text), and the menu shots compose them here.

struct TMenuPlace {
    const char* Picture;
    int X, Y;
};

namespace menulayout {

// Menu screen pictures are drawn at this point, all of this size.
inline constexpr int kScreenX = 143, kScreenY = 130;
inline constexpr int kScreenWidth = 514, kScreenHeight = 340;

// The menu frame's fixed pictures.
inline constexpr TMenuPlace kFrameLogoButton{"b_logo", 545, 510};
// "logo_pvbm" pattern 1: top-left at (724 - picture width div 2, 48 - picture height div 2).
inline constexpr int kSmallTitleCenterX = 724, kSmallTitleCenterY = 48;

// The menu lights.
inline constexpr TMenuPlace kLightCorner{"light2", 8, 8};
inline constexpr TMenuPlace kLightPanel{"light1", 140, 130};

// Main menu.
inline constexpr TMenuPlace kMainMenu[] = {
    {"b_stgame", 530, 151}, {"b_opt", 530, 194},  {"b_help", 530, 237}, {"b_hiscr", 530, 280},
    {"b_visit", 530, 323},  {"b_exit", 530, 366}, {"b_logo", 545, 510}, {"b_presshere", 76, 556},
};
inline constexpr int kGreetingCenterX = 184, kGreetingY = 511;  // "Hello, NAME!" in the display face at 20 pt

// Options.
inline constexpr TMenuPlace kOptions[] = {
    {"b_apply", 234, 414},     {"b_cancel", 463, 414}, {"b_off", 474, 219}, {"b_menuleft", 410, 300},
    {"b_menuright", 578, 300}, {"b_on", 474, 257},     {"Edit", 427, 338},  {"b_menuleft", 410, 376},
    {"b_menuright", 578, 376}, {"b_more", 348, 414},
};
inline constexpr int kFullScreenRowY = 219, kMusicRowY = 257, kSoundRowY = 300, kTextRowY = 338;
// The language row: the language's name between two arrows, written by the game.
inline constexpr int kLanguageRowY = 376;
inline constexpr int kOptionRowHeight = 30;
inline constexpr int kSoundBarX = 438, kSoundBarY = 300, kSoundBarWidth = 140, kSoundBarHeight = 30;
inline constexpr int kSoundSteps = 7;  // levels 0 .. 6

// The controls page: a row an action (its name, two key cells and a pad
// cell; the game writes the keys' names in the cells), Defaults and Back below.
inline constexpr int kControlsRowY0 = 192, kControlsRowStep = 27, kControlsRows = 7;
// The key cells, then the wider pad cell (a pad button's name is longer).
inline constexpr int kControlCellWidth = 96, kPadCellWidth = 124, kControlCellHeight = 25;
inline constexpr int kControlCellX[] = {300, 400, 500};
inline constexpr TMenuPlace kControls[] = {{"b_back2", 463, 414}, {"b_defaults", 234, 414}};
// The line under the rows where the page says what it waits for or what swapped.
inline constexpr int kControlsNoteY = 390;

// The comfort page: rows like the options' (the speed's value between its
// arrows, the volumes' bars between theirs, the flashes' switch), then
// Controls and Back; a note on slower games under the rows.
inline constexpr int kSpeedRowY = 219, kMusicVolumeRowY = 257, kEffectsVolumeRowY = 295, kFlashesRowY = 333;
inline constexpr int kComfortNoteY = 372;
inline constexpr TMenuPlace kComfort[] = {{"b_back2", 463, 414}, {"b_controls", 234, 414}};

// The letter board a pad player writes a name with: a panel over the lower
// part of the name pages, and keys in rows of thirteen (the game writes their letters).
inline constexpr int kBoardX = 104, kBoardY = 360, kBoardWidth = 592, kBoardHeight = 230;
inline constexpr int kBoardKeyWidth = 40, kBoardKeyHeight = 30, kBoardKeyStep = 44, kBoardRowStep = 34;
inline constexpr int kBoardColumns = 13, kBoardRows = 6;
inline constexpr int kBoardKeysX = 114, kBoardKeysY = 374;

// Help.
inline constexpr TMenuPlace kHelp[] = {{"b_back1", 344, 423}, {"b_next", 493, 423}, {"b_prev", 191, 423}};
// The key pictures of the second help page, by their centres.
inline constexpr TMenuPlace kHelpKeys[] = {
    {"bm_arrows", 241, 265}, {"bm_words", 353, 265}, {"bm_esc", 301, 363}, {"bm_enter", 301, 325}};

// High scores.
inline constexpr TMenuPlace kHiScores[] = {
    {"b_clrhiscr", 397, 425}, {"b_viewwhiscr", 340, 394}, {"b_back", 197, 426}, {"b_worldview", 517, 145}};
// "b_localview" takes the world view button's place while the world table is shown.
inline constexpr int kScoreRowY0 = 198, kScoreRowStep = 16;  // row i (1..10) at y0 + step * i
inline constexpr int kRankColumnX = 228, kNameColumnX = 358, kScoreColumnX = 521;
// A row's watch button, left of the rank; the corner that shows a watched run's keys.
inline constexpr int kWatchButtonX = 184, kWatchButtonWidth = 30, kWatchButtonHeight = 16;
inline constexpr int kWatchKeyWidth = 62, kWatchKeyHeight = 24;
inline constexpr int kWatchPanelWidth = 3 * (kWatchKeyWidth + 4) + 12, kWatchPanelHeight = 58;

// Yes/no dialogs.
inline constexpr TMenuPlace kClearHiScores[] = {{"b_yes", 251, 370}, {"b_no", 433, 370}};
inline constexpr TMenuPlace kQuitConfirm[] = {{"b_yes", 251, 365}, {"b_no", 433, 365}};
inline constexpr TMenuPlace kDeletePlayer[] = {{"b_yes", 251, 365}, {"b_no", 433, 365}};
inline constexpr int kChosenNameCenterX = 391, kChosenNameY = 200;  // the display face at 28 pt

// Name pages.
inline constexpr TMenuPlace kEnterName[] = {{"e_name", 271, 290}, {"b_ok", 343, 390}};
inline constexpr TMenuPlace kAddPlayer[] = {{"e_name", 271, 290}, {"b_add", 343, 390}};

// Player list.
inline constexpr TMenuPlace kChangePlayer[] = {
    {"b_up", 531, 239},     {"b_down", 531, 328},  {"b_add", 289, 420},
    {"b_delete", 407, 420}, {"b_back2", 171, 420}, {"b_select", 525, 420},
};
inline constexpr int kPlayerListCenterX = 378, kPlayerRowY0 = 201, kPlayerRowStep = 18;
inline constexpr int kChooseLineX = 236, kChooseLineY0 = 200;

// Level-group selection.
inline constexpr TMenuPlace kLevelSelect[] = {
    {"b_back2", 352, 550}, {"b1", 86, 101},  {"b2", 317, 101}, {"b3", 545, 101}, {"b4", 86, 249},
    {"b5", 317, 249},      {"b6", 545, 249}, {"b7", 86, 403},  {"b8", 317, 403}, {"b9", 545, 403},
};

}  // namespace menulayout
