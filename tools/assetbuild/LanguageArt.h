#pragma once
// The pictures with words in the other languages: assetbuild's --language
// run, and the files that let translators and the fit check work.
#include <filesystem>
#include <string>

// Draws the pictures with words (named in `wordedList`, written by the English
// run) in the language of `poFile` ("ru.po" -> ru) into the game folder `out`:
// Data/<code>/data1.zil, Data/<code>/data2.zil, wdata/<code>/ with its
// config.ini. The English pictures in `out` stand in for those without words.
// Fails (returns false after saying why) when a text does not fit its place.
// A language whose characters no installed face has is left out with a note
// (true, nothing written, `drawn` false).
bool BuildLanguageArt(const std::filesystem::path& out, const std::filesystem::path& poFile,
                      const std::filesystem::path& wordedList, bool& drawn);

// Writes a catalogue template of every English text the pictures show.
bool WriteArtWordsTemplate(const std::filesystem::path& file);

// Writes the pseudo-language's catalogue: every text of `templateFile`
// accented and 40 % longer. Code "qps", hidden from the options page.
bool WritePseudoCatalogue(const std::filesystem::path& templateFile, const std::filesystem::path& poFile);
