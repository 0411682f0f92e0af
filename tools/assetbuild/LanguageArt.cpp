/*
 * Draws the pictures that carry words in a translated language, and writes the translators'
 * template and the pseudo-language catalogue. BuildLanguageArt reads the .po file and keeps its
 * settled translations. It checks the installed fonts, then loads the English pictures already
 * built in the game folder into one map by name. It then reruns the menu, world and goodbye
 * builders inside an art::CurrentRun scope, keeping only the worded pictures. Fit problems
 * gathered in that run stop the build before any file is written. After that, every write is
 * attempted even when an earlier one fails, and the result is the logical AND of them all.
 */
#include "tools/assetbuild/LanguageArt.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "content/art/ArtWords.h"
#include "content/art/exitscreen/ExitScreenArt.h"
#include "content/art/menus/MenusArt.h"
#include "content/art/world/WorldArt.h"
#include "content/lang/PoFile.h"
#include "platform/FontService.h"
#include "tools/assetbuild/AssetStage.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes reach the caller unchanged; false only when the file cannot be
// opened.
bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// Prints its own message for both failures, an unreadable file and a parse error, so callers just
// return false.
bool ReadPo(const fs::path& file, TPoFile& po) {
    std::string text, error;
    if (!ReadText(file, text)) {
        std::fprintf(stderr, "assetbuild: cannot read %s\n", file.c_str());
        return false;
    }
    if (!ParsePoFile(text, po, error)) {
        std::fprintf(stderr, "assetbuild: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The pictures of an English image list by name.
bool AddEnglishList(const fs::path& file, std::map<std::string, TZilPictureEntry>& pictures) {
    std::string bytes;
    if (!ReadText(file, bytes)) {
        std::fprintf(stderr, "assetbuild: %s is not built yet (the English run makes it)\n", file.c_str());
        return false;
    }
    // The span views the string's bytes without copying; the parse result carries its own Ok flag
    // and error text.
    const TZilReadResult list =
        ReadImageListFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!list.Ok) {
        std::fprintf(stderr, "assetbuild: %s: %s\n", file.c_str(), list.Error.c_str());
        return false;
    }
    for (const TZilItem& item : list.Items) {
        TZilPictureEntry entry;
        for (const TZilPropertyValue& v : item.Properties) {
            if (v.Property == TZilProperty::Name) entry.Name = v.Text;
            if (v.Property == TZilProperty::PictureData) entry.Png = v.Picture.Image;
            if (v.Property == TZilProperty::TileWidth) entry.TileWidth = v.Integer;
            if (v.Property == TZilProperty::TileHeight) entry.TileHeight = v.Integer;
        }
        // Keyed by name, so a repeated name keeps the last entry read; since data2.zil is read
        // after data1.zil, data2's entry replaces data1's.
        pictures[entry.Name] = std::move(entry);
    }
    return true;
}

// The goodbye screen's English pictures, named by their files.
void AddEnglishGoodbye(const fs::path& folder, std::map<std::string, TZilPictureEntry>& pictures) {
    std::error_code ec;
    // The error_code form ends the loop quietly when the folder is missing or cannot be listed,
    // leaving the goodbye pictures absent rather than failing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".png") continue;
        TZilPictureEntry entry;
        // The key keeps its extension, matching the file names that ExitScreenConfig is later
        // asked about.
        entry.Name = it->path().filename().string();
        if (ReadText(it->path(), entry.Png)) pictures[entry.Name] = std::move(entry);
    }
}

// A missing file gives an empty set, which the caller reports as an error; blank lines are
// skipped, duplicates collapse, and lines are not trimmed.
std::set<std::string> ReadNames(const fs::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

// Takes the list by value and erases in place, so the order of the kept pictures is preserved.
std::vector<TZilPictureEntry> OnlyWorded(std::vector<TZilPictureEntry> pictures, const std::set<std::string>& worded) {
    std::erase_if(pictures, [&worded](const TZilPictureEntry& p) { return worded.count(p.Name) == 0; });
    return pictures;
}

// Only the translated texts are joined, because the font check needs just the characters the
// pictures will show.
std::string AllTranslations(const art::Language& language) {
    std::string all;
    for (const auto& [english, translated] : language.words) all += translated;
    return all;
}

// Prints every problem, then one summary line with singular or plural wording; returns true only
// when there are none.
bool ReportProblems(const art::DrawingRun& run) {
    for (const art::FitProblem& p : run.problems) {
        std::fprintf(stderr,
                     "assetbuild: %s: \"%s\" in %s needs %.0f pixels at the smallest size, its place has %.0f\n",
                     run.language.code.c_str(), p.text.c_str(), p.picture.c_str(), p.width, p.room);
    }
    if (!run.problems.empty())
        std::fprintf(stderr, "assetbuild: %s: %zu %s too long for %s place; shorten %s\n", run.language.code.c_str(),
                     run.problems.size(), run.problems.size() == 1 ? "text" : "texts",
                     run.problems.size() == 1 ? "its" : "their", run.problems.size() == 1 ? "it" : "them");
    return run.problems.empty();
}

std::string TemplateHeader() {
    return "Project-Id-Version: tidewick\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
           "Content-Transfer-Encoding: 8bit\n";
}

}  // namespace

// Cleared first so that every early return, including the font skip, reports nothing drawn.
bool BuildLanguageArt(const fs::path& out, const fs::path& poFile, const fs::path& wordedList, bool& drawn) {
    drawn = false;
    TPoFile po;
    if (!ReadPo(poFile, po)) return false;
    art::DrawingRun run;
    // stem() drops only the last extension, so "pt_BR.po" gives the code "pt_BR".
    run.language.code = poFile.stem().string();
    run.language.family = PoHeaderField(po, "X-Font-Family");
    // Fuzzy and empty translations never enter the word table, so they count neither for the font
    // check nor for drawing.
    for (const TPoEntry& entry : po.Entries)
        if (!entry.Fuzzy && !entry.Translation.empty()) run.language.words[entry.English] = entry.Translation;
    if (!platform::InstalledFontsCover(AllTranslations(run.language))) {
        const std::string package = PoHeaderField(po, "X-Font-Package");
        std::fprintf(stderr, "assetbuild: %s left out: no installed font has its characters%s\n",
                     run.language.code.c_str(), package.empty() ? "" : (" (install " + package + ")").c_str());
        // Returns success before anything is read or written, so the caller writes no stamp and a
        // later run tries again.
        return true;
    }
    std::map<std::string, TZilPictureEntry> english;
    // Both English lists must already exist in the game folder; a failure on data1 skips the read
    // of data2.
    if (!AddEnglishList(out / "Data" / "data1.zil", english) || !AddEnglishList(out / "Data" / "data2.zil", english))
        return false;
    AddEnglishGoodbye(out / "wdata", english);
    run.worded = ReadNames(wordedList);
    if (run.worded.empty()) {
        std::fprintf(stderr, "assetbuild: %s names no pictures with words\n", wordedList.c_str());
        return false;
    }
    // Points at the local map, which outlives the CurrentRun scope below that reads it.
    run.english = &english;
    std::vector<TZilPictureEntry> menus, world, goodbye;
    {
        // While this object lives, the builders work on `run` and record their fit problems into
        // it.
        art::CurrentRun current(run);
        menus = OnlyWorded(BuildMenuPictures(), run.worded);
        world = OnlyWorded(BuildWorldPictures(), run.worded);
        goodbye = OnlyWorded(BuildExitScreenPictures(), run.worded);
    }
    // Checked before any write, so a text that does not fit leaves the language's old files
    // untouched.
    if (!ReportProblems(run)) return false;
    const std::string code = run.language.code;
    // Each write is evaluated before `&& ok`, so a failed write never skips the writes that
    // follow.
    bool ok = WriteIfChanged(out / "Data" / code / "data1.zil", WriteImageListFile(menus));
    ok = WriteIfChanged(out / "Data" / code / "data2.zil", WriteImageListFile(world)) && ok;
    std::set<std::string> own;
    for (const TZilPictureEntry& picture : goodbye) {
        own.insert(picture.Name);
        ok = WriteIfChanged(out / "wdata" / code / picture.Name, picture.Png) && ok;
    }
    const std::string config = ExitScreenConfig([&](const std::string& file) {
        return own.count(file) != 0 ? "wdata\\" + code + "\\" + file : "wdata\\" + file;
    });
    ok = WriteIfChanged(out / "wdata" / code / "config.ini", config) && ok;
    drawn = ok;
    return ok;
}

// Runs all three builders under an empty run only to collect run.texts; the pictures they return
// are discarded.
bool WriteArtWordsTemplate(const fs::path& file) {
    art::DrawingRun run;
    {
        art::CurrentRun current(run);
        BuildMenuPictures();
        BuildWorldPictures();
        BuildExitScreenPictures();
    }
    TPoFile pot;
    pot.Header = TemplateHeader();
    for (const std::string& text : run.texts) {
        TPoEntry entry;
        entry.English = text;
        // Flags printf-style texts, for example "Level %d", so that translators' tools check the
        // placeholders.
        entry.CFormat = text.find("%d") != std::string::npos || text.find("%s") != std::string::npos;
        pot.Entries.push_back(entry);
    }
    return WriteIfChanged(file, FormatPoFile(pot));
}

bool WritePseudoCatalogue(const fs::path& templateFile, const fs::path& poFile) {
    TPoFile pot;
    if (!ReadPo(templateFile, pot)) return false;
    TPoFile pseudo;
    pseudo.Header =
        TemplateHeader() + "Language: qps\nX-Language-Name: " + art::PseudoText("Pseudo") + "\nX-Hidden: yes\n";
    // Each entry is copied, so every field of the template entry is kept and only the translation
    // is filled in.
    for (TPoEntry entry : pot.Entries) {
        entry.Translation = art::PseudoText(entry.English);
        pseudo.Entries.push_back(entry);
    }
    return WriteIfChanged(poFile, FormatPoFile(pseudo));
}
