// assetbuild: builds every data file of the game into a game folder.
//   assetbuild --out DIR [--source DIR] [--only STAGE] [--worded FILE]
//                                         the English data; FILE lists the pictures with words
//   assetbuild --out DIR --language LANG.po --worded FILE [--stamp FILE]
//                                         those pictures in the language of LANG.po
//   assetbuild --art-words FILE.pot       the words the pictures show, for translators
//   assetbuild --pseudo TEMPLATE.pot OUT.po   the pseudo-language of the fit check
//   assetbuild --contact-sheet FILE.png   every picture of every image list on one sheet
//   assetbuild --icons DIR                the desktop icons as DIR/NxN/apps/tidewick.png
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/art/ArtCaches.h"
#include "content/art/ArtWords.h"
#include "content/art/ContactSheet.h"
#include "content/art/icon/GameIcon.h"
#include "tools/assetbuild/AssetStage.h"
#include "tools/assetbuild/LanguageArt.h"
#include "tools/assetbuild/PictureSheets.h"

namespace fs = std::filesystem;

std::vector<AssetStage>& AssetStages() {
    static std::vector<AssetStage> stages;
    return stages;
}

bool WriteIfChanged(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == bytes) return true;
        }
    }
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "assetbuild: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetbuild: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

std::vector<PictureListSource>& PictureListSources() {
    static std::vector<PictureListSource> sources;
    return sources;
}

namespace {

int Usage() {
    std::fprintf(stderr, "usage: assetbuild --out DIR [--source DIR] [--only STAGE] [--worded FILE] [--list] "
                         "[--contact-sheet FILE.png] [--icons DIR]\n"
                         "       assetbuild --out DIR --language LANG.po --worded FILE [--stamp FILE]\n"
                         "       assetbuild --art-words FILE.pot | --pseudo TEMPLATE.pot OUT.po\n");
    return 2;
}

// The English run's pictures with words, one name a line.
bool WriteWordedList(const fs::path& file, const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return WriteIfChanged(file, text);
}

bool ReportEnglishProblems(const art::DrawingRun& run) {
    for (const art::FitProblem& p : run.problems) {
        std::fprintf(stderr, "assetbuild: \"%s\" in %s needs %.0f pixels at the smallest size, its place has %.0f\n",
                     p.text.c_str(), p.picture.c_str(), p.width, p.room);
    }
    return run.problems.empty();
}

int RunLanguage(const fs::path& out, const fs::path& po, const fs::path& worded, const fs::path& stamp) {
    bool drawn = false;
    const bool ok = BuildLanguageArt(out, po, worded, drawn);
    art::ReleaseCaches();
    if (!ok) return 1;
    // No stamp for a language left out, so that the next build tries again.
    if (drawn && !stamp.empty() && !WriteIfChanged(stamp, "drawn\n")) return 1;
    return 0;
}

bool WriteContactSheet(const fs::path& file) {
    // Registration order follows static initialisation, which the linker decides: sort by title.
    std::vector<PictureListSource> sources = PictureListSources();
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
    std::vector<TContactSheetList> lists;
    for (const PictureListSource& source : sources) lists.push_back({source.title, source.pictures()});
    const std::string png = DrawContactSheet(lists);
    art::ReleaseCaches();
    if (png.empty()) {
        std::fprintf(stderr, "assetbuild: a picture does not decode; no contact sheet\n");
        return false;
    }
    return WriteIfChanged(file, png);
}

// The icon theme's layout: one folder per size.
bool WriteIcons(const fs::path& folder) {
    bool ok = true;
    for (int size : iconart::kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ok = WriteIfChanged(folder / name / "apps" / "tidewick.png", iconart::DrawGameIcon(size)) && ok;
    }
    art::ReleaseCaches();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    fs::path source = "content";
    fs::path contactSheet;
    fs::path icons;
    fs::path worded, language, stamp, artWords, pseudoTemplate, pseudoOut;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--contact-sheet" && i + 1 < argc) contactSheet = argv[++i];
        else if (arg == "--source" && i + 1 < argc) source = argv[++i];
        else if (arg == "--icons" && i + 1 < argc) icons = argv[++i];
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--worded" && i + 1 < argc) worded = argv[++i];
        else if (arg == "--language" && i + 1 < argc) language = argv[++i];
        else if (arg == "--stamp" && i + 1 < argc) stamp = argv[++i];
        else if (arg == "--art-words" && i + 1 < argc) artWords = argv[++i];
        else if (arg == "--pseudo" && i + 2 < argc) {
            pseudoTemplate = argv[++i];
            pseudoOut = argv[++i];
        } else if (arg == "--list") {
            for (const AssetStage& s : AssetStages()) std::printf("%s\n", s.name.c_str());
            return 0;
        } else return Usage();
    }
    if (!pseudoOut.empty()) return WritePseudoCatalogue(pseudoTemplate, pseudoOut) ? 0 : 1;
    if (!artWords.empty()) {
        const bool written = WriteArtWordsTemplate(artWords);
        art::ReleaseCaches();
        return written ? 0 : 1;
    }
    if (!language.empty()) {
        if (out.empty() || worded.empty()) return Usage();
        return RunLanguage(out, language, worded, stamp);
    }
    if (out.empty() && contactSheet.empty() && icons.empty()) return Usage();
    if (!contactSheet.empty() && !WriteContactSheet(contactSheet)) return 1;
    if (!icons.empty() && !WriteIcons(icons)) return 1;
    if (out.empty()) return 0;
    bool ok = true;
    // English: every text is checked against its place, and the pictures that
    // show words are noted for the other languages' runs.
    art::DrawingRun english;
    {
        art::CurrentRun current(english);
        for (const AssetStage& stage : AssetStages()) {
            if (!only.empty() && stage.name != only) continue;
            if (!stage.build(out, source)) {
                std::fprintf(stderr, "assetbuild: stage %s failed\n", stage.name.c_str());
                ok = false;
            }
        }
    }
    ok = ReportEnglishProblems(english) && ok;
    if (!worded.empty() && only.empty()) ok = WriteWordedList(worded, english.saidWords) && ok;
    art::ReleaseCaches();
    return ok ? 0 : 1;
}
