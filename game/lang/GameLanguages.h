#pragma once
#include <string>
#include <vector>

#include "game/lang/MoCatalog.h"

// The languages a game folder holds. Each one is a catalogue of the words
// written in code, locale/<code>/LC_MESSAGES/tidewick.mo, and the pictures
// with words drawn in it, Data/<code>/data1.zil and data2.zil (read in place of
// the English pictures of the same names) and wdata/<code>/config.ini (the
// goodbye screen). English is built in: the words in code and Data/*.zil.
struct TGameLanguage {
    std::string Code;  // "en", "ru", "pt_BR"
    std::string Name;  // in the language itself, UTF-8: "Русский"
    TMoCatalog Words;  // empty for English
    // Chosen only through the environment, never offered on the options page
    // (the pseudo-language of the fit check: "X-Hidden: yes" in its header).
    bool Hidden = false;
};

inline constexpr const char* kCatalogName = "tidewick.mo";

// English first, then every language of the game folder (the working folder)
// in the order of their codes that can be shown: its catalogue reads, its
// pictures are there and an installed face has every character it uses. Why
// a language was left out goes to `notes`, one line each.
std::vector<TGameLanguage> FindGameLanguages(std::vector<std::string>& notes);

// The game's name for a file of a language: "Data\data1.zil" in English,
// "Data\ru\data1.zil" in Russian. `folder` and `file` as in "Data", "data1.zil".
std::string LanguageFile(const std::string& code, const std::string& folder, const std::string& file);
