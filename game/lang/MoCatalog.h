#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// A compiled translation catalogue: the binary file msgfmt makes from a
// language's .po file. English texts and their translations, both UTF-8.
struct TMoCatalog {
    // msgid -> msgstr; an entry with a context is keyed "context\x04msgid".
    // Plural entries keep their singular forms only.
    std::unordered_map<std::string, std::string> Translations;
    // The translation of the empty msgid: "Language: ru\nX-Language-Name: ...\n".
    std::string Header;
};

// Reads a catalogue in either byte order. The file is outside input: false
// with a reason in `error` when it is not a whole catalogue (the catalogue is
// then left empty), never a read outside the bytes.
bool ReadMoCatalog(std::string_view bytes, TMoCatalog& catalog, std::string& error);

// The value of one header field ("Language", "X-Language-Name"), trimmed; empty when absent.
std::string MoHeaderField(std::string_view header, std::string_view field);
