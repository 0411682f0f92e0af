#pragma once
// The translators' files: one .po file per language in content/lang (the
// same files msgfmt compiles into the game's catalogues), read here for the
// words the content pipeline draws into pictures.
#include <string>
#include <string_view>
#include <vector>

struct TPoEntry {
    std::string Context;  // msgctxt, or empty
    std::string English;  // msgid
    std::string Translation;  // msgstr (the first form of a plural), UTF-8; empty when not translated
    bool Fuzzy = false;  // "#, fuzzy": a guess that waits for a translator; not used
    bool CFormat = false;  // "#, c-format": holds %s and %d to fill in
};

struct TPoFile {
    std::vector<TPoEntry> Entries;  // without the header
    std::string Header;  // the msgstr of the empty msgid
};

// Reads a .po file; false with "line N: ..." in `error` when it is not one.
bool ParsePoFile(std::string_view text, TPoFile& file, std::string& error);

// A header field's value ("Language", "X-Language-Name"), or empty.
std::string PoHeaderField(const TPoFile& file, std::string_view field);

// A .po file of these entries (the template's form when no entry is translated).
std::string FormatPoFile(const TPoFile& file);
