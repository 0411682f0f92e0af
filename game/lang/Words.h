#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/lang/MoCatalog.h"

// The words the game writes in code (message boxes, the panel, notes), in the
// player's language. Like the desktop's own translation lookup there is one
// current catalogue for the program; it is set and read on the window's thread.
//
//     platform::ShowMessageBoxUtf8(Tr("Can't connect to server!"), ...);
//     const std::string banner = FillIn(Tr("Level %d"), {std::to_string(level)});

// Makes `catalog` the current one (an empty catalogue: English).
void UseWords(TMoCatalog catalog);

// The current translation of an English text, in UTF-8; the English text
// itself when the language has none for it, so a missing string never shows
// as a blank.
std::string Tr(std::string_view english);

// `text` with its "%s" and "%d" filled from `values` in order ("%%" is one
// "%"). Surplus values are dropped and missing ones left empty, so a
// translation that lost or doubled a placeholder still reads sensibly.
std::string FillIn(std::string_view text, std::initializer_list<std::string> values);

// The text before and after the first "%s" (the whole text before it when there is none).
struct TSplitText {
    std::string Before;
    std::string After;
};
TSplitText SplitAtPlaceholder(std::string_view text);

// Marks an English text for translation where it is defined (a constant shown
// later through Tr), so that the catalogues' template finds it.
constexpr const char* N_(const char* english) { return english; }
