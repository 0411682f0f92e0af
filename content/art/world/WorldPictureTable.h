#pragma once
// Every picture the game world asks its image list (Data/data2.zil) for, with
// the number of frames it uses and the frame size it is drawn at. The art
// stage draws each of them; a content test checks the built file against this
// table, so a name the world starts to use goes here first.
#include <cstddef>
#include <string_view>

struct TWorldPictureUse {
    const char* Name;
    int Patterns;  // frames used: the highest pattern index drawn, plus one
    int TileWidth;  // frame size in pixels
    int TileHeight;
};

// One level cell: 20 x 15 cells fill the 800 x 525 play area above the panel.
inline constexpr int kCellWidth = 40;
inline constexpr int kCellHeight = 35;

inline constexpr TWorldPictureUse kWorldPictures[] = {
    // The diver, facing right (left is the mirror), four animation frames.
    {"vodolaz_str", 4, 100, 90},
    {"vodolaz_up", 4, 100, 90},
    {"vodolaz_down", 4, 100, 90},
    {"vodolaz_dance", 4, 100, 120},  // the dance pose reaches lower than the others
    {"vodolaz_dead", 4, 100, 90},
    // Fish, facing left, nine swimming frames.
    {"fish1", 9, 46, 30},
    {"fish2", 9, 46, 30},
    {"fish3", 9, 52, 46},
    {"fish4", 9, 52, 46},
    {"fish5", 9, 46, 30},
    {"fish6", 9, 50, 45},
    {"fish7", 9, 192, 60},
    // Level tiles and prizes, one cell each.
    {"ground", 3, kCellWidth, kCellHeight},
    {"kirpichi", 6, kCellWidth, kCellHeight},
    {"prizi", 2, kCellWidth, kCellHeight},
    // Decorations, placed in the cell above their ground.
    {"koral1", 1, kCellWidth, kCellHeight},
    {"koral2", 1, kCellWidth, kCellHeight},
    {"grass1", 3, kCellWidth, kCellHeight},
    {"grass2", 3, kCellWidth, kCellHeight},
    {"grass3", 3, kCellWidth, kCellHeight},
    // Treasure, six glint frames each, and what goes with it.
    {"kristal1", 6, kCellWidth, kCellHeight},
    {"kristal2", 6, kCellWidth, kCellHeight},
    {"kristal3", 6, kCellWidth, kCellHeight},
    {"kristal4", 6, kCellWidth, kCellHeight},
    {"kristal5", 6, kCellWidth, kCellHeight},
    {"kristal6", 6, kCellWidth, kCellHeight},
    {"money1", 6, kCellWidth, kCellHeight},
    {"money2", 6, kCellWidth, kCellHeight},
    {"ring", 1, 60, 60},
    {"bonusstar", 1, 16, 16},
    // Bubbles and the heart on the panel.
    {"ballon", 1, 12, 12},
    {"treeballon", 1, 10, 10},
    {"heart", 1, 28, 24},
    // Backdrop and score panel.
    {"background", 1, 800, 600},
    {"panel", 1, 800, 75},
    // Overlays and their buttons (0 normal, 1 under the mouse).
    {"scr_exitgame", 1, 350, 225},
    {"scr_pause", 1, 348, 88},
    {"scr_levcompl", 1, 350, 150},
    {"scr_gameover", 2, 350, 250},  // 0: the last life lost, 1: the last level done again
    {"scr_youlose", 2, 350, 250},  // the score box after the same two
    {"scr_endgame", 1, 800, 600},
    {"b_yes1", 2, 105, 40},
    {"b_no1", 2, 105, 40},
    // The first level's intro: the diver sinks unless steered up.
    {"hint_sink", 1, 420, 78},
};

// The entry for `name`, or null.
constexpr const TWorldPictureUse* FindWorldPicture(std::string_view name) {
    for (const TWorldPictureUse& use : kWorldPictures)
        if (name == use.Name) return &use;
    return nullptr;
}
