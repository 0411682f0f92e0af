#pragma once
// Every picture the game asks the menus' image list (Data/data1.zil) for, with
// the number of patterns it uses (the highest pattern index drawn, plus one).
// The art stage draws each of them; a content test checks the built file
// against this table, so a name the game starts to use goes here first.
#include <cstddef>

struct TMenuPictureUse {
    const char* Name;
    int Patterns;
};

// Item 0 of the list: the bitmap font's glyph sheet, one equal cell per
// character of its default character set, in cell order.
inline constexpr const char* kGlyphSheetName = "font";
inline constexpr int kGlyphSheetCharacters = 109;

inline constexpr TMenuPictureUse kMenuPictures[] = {
    // Backgrounds, logos and full screens.
    {"mainback", 2},  // 0: frame of the sub-screens, 1: main menu
    {"logo_pvb", 1},  // intro: studio mark
    {"logo", 1},  // intro: the game's title
    {"logo_pvbm", 2},  // small title, pattern 1 drawn at the top right
    {"b_logo", 2},  // fixed picture (pattern 0) and main-menu button (pattern 1 on hover)
    {"loading", 2},  // shown while the game world's pictures load (pattern 1)
    {"scr_select", 1},  // level-group selection backdrop
    // Menu screens, drawn at (143, 130).
    {"scr_help", 1},
    {"scr_help2", 1},
    {"scr_help3", 1},
    {"scr_opt", 1},
    {"scr_hiscr", 1},
    {"scr_clearhiscr", 1},
    {"scr_ExitTheGame", 1},
    {"scr_entername", 1},
    {"scr_change", 1},
    {"scr_add", 1},
    {"scr_delete", 1},
    // Buttons: 0 normal, 1 hover, 2 disabled.
    {"b_stgame", 3},
    {"b_opt", 3},
    {"b_help", 3},
    {"b_hiscr", 3},
    {"b_visit", 3},
    {"b_exit", 3},
    {"b_presshere", 3},
    {"b_apply", 3},
    {"b_cancel", 3},
    {"b_menuleft", 3},
    {"b_menuright", 3},
    {"b_back1", 3},
    {"b_next", 3},
    {"b_prev", 3},
    {"b_clrhiscr", 3},
    {"b_viewwhiscr", 3},
    {"b_worldview", 3},
    {"b_localview", 3},
    {"b_watch", 3},  // a table row's run, watched
    {"watchkey", 2},  // a key of a watched run: 0 idle, 1 held
    {"watchpanel", 1},  // the corner behind the watched run's keys
    {"b_back", 3},
    {"b_yes", 3},
    {"b_no", 3},
    {"b_ok", 3},
    {"b_add", 3},
    {"b_up", 3},
    {"b_down", 3},
    {"b_delete", 3},
    {"b_back2", 3},
    {"b_select", 3},
    {"b1", 3},
    {"b2", 3},
    {"b3", 3},
    {"b4", 3},
    {"b5", 3},
    {"b6", 3},
    {"b7", 3},
    {"b8", 3},
    {"b9", 3},
    // Toggles (drawn with pattern 1), edits and the sound bar.
    {"b_on", 2},
    {"b_off", 2},
    {"e_name", 1},
    {"Edit", 1},
    {"bar", 2},  // 0: the thumb (its top-left step), 1: the track
    // Decorations.
    {"mousecursor", 8},
    {"ballon", 1},
    {"light1", 1},
    {"light2", 1},
    {"chooseline", 1},
    {"bm_arrows", 8},
    {"bm_words", 8},
    {"bm_esc", 8},
    {"bm_enter", 8},
};

inline constexpr size_t kMenuPictureCount = sizeof(kMenuPictures) / sizeof(kMenuPictures[0]);
