/*
 * Lists the languages the game can show. It scans the "locale" folder for catalogues and runs each
 * code through Unusable, which reads the catalogue, names the language, checks that both picture
 * lists exist and that installed fonts cover its characters. The result holds built-in English
 * first, then the passing codes in sorted order. Each code left out gets one line in the notes.
 */
#include "game/lang/GameLanguages.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/lang/LanguageChoice.h"
#include "platform/FontService.h"
#include "platform/GameFiles.h"

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a missing or unreadable path into false rather than an exception.
bool Exists(const std::string& gameName) {
    std::error_code ec;
    return fs::is_regular_file(platform::NativePath(gameName), ec);
}

// Every character the translations use, once.
std::string CharactersOf(const TMoCatalog& catalog) {
    std::set<std::string> seen;
    std::string all;
    for (const auto& [english, translated] : catalog.Translations) {
        // The step follows the UTF-8 lead byte: 0xF0 and up is four bytes, 0xE0 three, 0xC0 two,
        // anything else one. For example "Да" (D0 94 D0 B0) gives two 2-byte characters.
        for (size_t i = 0; i < translated.size();) {
            size_t length = 1;
            const auto lead = static_cast<unsigned char>(translated[i]);
            if (lead >= 0xF0) length = 4;
            else if (lead >= 0xE0) length = 3;
            else if (lead >= 0xC0) length = 2;
            const std::string character = translated.substr(i, length);
            // insert reports true only the first time, so each character appears once, in the
            // order first seen.
            if (seen.insert(character).second) all += character;
            i += length;
        }
    }
    return all;
}

// Why the language cannot be shown, or empty when it can.
std::string Unusable(const std::string& code, const std::string& catalogFile, TGameLanguage& language) {
    std::string bytes, error;
    // The checks run in order and stop at the first failure; `language` is filled along the way,
    // but the caller keeps it only when the reason is empty.
    if (!platform::ReadWholeFile(catalogFile, bytes)) return "cannot read " + catalogFile;
    if (!ReadMoCatalog(bytes, language.Words, error)) return catalogFile + ": " + error;
    language.Name = MoHeaderField(language.Words.Header, "X-Language-Name");
    // A catalogue without X-Language-Name shows its code as its name.
    if (language.Name.empty()) language.Name = code;
    language.Hidden = MoHeaderField(language.Words.Header, "X-Hidden") == "yes";
    for (const char* list : {"data1.zil", "data2.zil"}) {
        if (!Exists(LanguageFile(code, "Data", list)))
            return "its pictures (" + LanguageFile(code, "Data", list) + ") are missing";
    }
    // The language's own name is checked for glyphs along with every translation.
    if (!platform::InstalledFontsCover(CharactersOf(language.Words) + language.Name)) {
        const std::string package = MoHeaderField(language.Words.Header, "X-Font-Package");
        // The package hint is added only when the header names one.
        return "no installed font has its characters" +
               (package.empty() ? std::string() : " (the package " + package + " has them)");
    }
    return {};
}

}  // namespace

std::string LanguageFile(const std::string& code, const std::string& folder, const std::string& file) {
    // English files sit straight in the folder; any other language has a subfolder named by its
    // code.
    if (code == kEnglish) return folder + "\\" + file;
    return folder + "\\" + code + "\\" + file;
}

std::vector<TGameLanguage> FindGameLanguages(std::vector<std::string>& notes) {
    std::vector<TGameLanguage> languages{{kEnglish, "English", {}}};
    std::vector<std::string> codes;
    std::error_code ec;
    // With the error_code form a missing "locale" folder, or an error while reading it, ends the
    // loop, leaving English alone.
    for (fs::directory_iterator it("locale", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string code = it->path().filename().string();
        // A folder named like English is skipped since English is built in, and so is a folder
        // without a catalogue.
        if (code != kEnglish && Exists("locale\\" + code + "\\LC_MESSAGES\\" + kCatalogName)) codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    for (const std::string& code : codes) {
        TGameLanguage language{code, "", {}};
        const std::string why = Unusable(code, "locale\\" + code + "\\LC_MESSAGES\\" + kCatalogName, language);
        if (why.empty()) languages.push_back(std::move(language));
        else notes.push_back("language " + code + " left out: " + why);
    }
    return languages;
}
