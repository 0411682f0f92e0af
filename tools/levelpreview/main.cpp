// levelpreview: renders every level as it loads from its compiled file.
//   levelpreview [--levels DIR] [--out DIR] [--reach] [--only N]
// Writes levelNN.png (800 x 600) and sheet.png (all levels, one level group a
// row), and prints what the design checks find wrong.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/art/world/PictureSet.h"
#include "content/art/world/WorldArt.h"
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"
#include "tools/levelpreview/PreviewDrawing.h"

namespace fs = std::filesystem;

namespace {

// Sheet cells are 0.3 of full size: 240 x 180 pixels for each 800 x 600 preview.
constexpr double kSheetScale = 0.3;
constexpr int kSheetColumns = 3;  // one level group per row
constexpr int kSheetGap = 6;

// These deleters let unique_ptr destroy cairo surfaces and contexts on every return path.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

struct LoadedLevel {
    int Number = 0;
    std::string Title;
    TLevelData Data;
};

// Reads the level's source, compiles it and loads the compiled bytes as a level, stopping at the
// first error and printing it. Number and Title are set only when every step succeeds.
bool LoadCompiled(const fs::path& levels, int number, LoadedLevel& loaded) {
    TLevelSource source;
    std::string error = ReadLevelSource(LevelSourcePath(levels, number), source);
    if (error.empty()) error = LoadLevelBytes(CompileLevel(source), loaded.Data, "level " + std::to_string(number));
    if (!error.empty()) {
        std::fprintf(stderr, "levelpreview: %s\n", error.c_str());
        return false;
    }
    loaded.Number = number;
    loaded.Title = source.Title;
    return true;
}

bool WritePng(cairo_surface_t* surface, const fs::path& path) {
    // cairo reports a failed write as a status rather than throwing, so it is turned into a
    // printed error and false.
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "levelpreview: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteLevelPng(const TPictureSet& pictures, const LoadedLevel& level, const fs::path& out,
                   const TPreviewOptions& options) {
    // RGB24 has no alpha channel, so each preview is written opaque.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPreviewWidth, kPreviewHeight));
    Context cr(cairo_create(surface.get()));
    DrawLevelPreview(cr.get(), pictures, level.Data, level.Number, level.Title, options);
    char name[32];
    // The number is padded to two digits, e.g. level 7 becomes level07.png.
    std::snprintf(name, sizeof name, "level%02d.png", level.Number);
    return WritePng(surface.get(), out / name);
}

bool WriteSheet(const TPictureSet& pictures, const std::vector<LoadedLevel>& levels, const fs::path& out,
                const TPreviewOptions& options) {
    const int cellW = static_cast<int>(kPreviewWidth * kSheetScale);
    const int cellH = static_cast<int>(kPreviewHeight * kSheetScale);
    // Rows round up so a partial last row still gets room.
    const int rows = (kLevelCount + kSheetColumns - 1) / kSheetColumns;
    // Every cell is followed by a 6-pixel gap, plus one at the outer edge: three 240-pixel columns
    // give 3 x 246 + 6 = 744 pixels of width.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetColumns * (cellW + kSheetGap) + kSheetGap,
                                               rows * (cellH + kSheetGap) + kSheetGap));
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0.15, 0.15, 0.18);
    cairo_paint(cr.get());
    for (const LoadedLevel& level : levels) {
        // A level's cell comes from its number, not its place in `levels`, so a level that failed
        // to load leaves its cell as bare background. E.g. level 5 is index 4: column 1, row 1,
        // top-left at (252, 192).
        const int index = level.Number - 1;
        // save and restore undo this cell's translate and scale before the next cell.
        cairo_save(cr.get());
        cairo_translate(cr.get(), kSheetGap + (index % kSheetColumns) * (cellW + kSheetGap),
                        kSheetGap + (index / kSheetColumns) * (cellH + kSheetGap));
        cairo_scale(cr.get(), kSheetScale, kSheetScale);
        DrawLevelPreview(cr.get(), pictures, level.Data, level.Number, level.Title, options);
        cairo_restore(cr.get());
    }
    return WritePng(surface.get(), out / "sheet.png");
}

int Usage() {
    std::fprintf(stderr, "usage: levelpreview [--levels DIR] [--out DIR] [--reach] [--only N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Both default folders are relative to the working folder.
    fs::path levelsFolder = "content/levels";
    fs::path out = "level-previews";
    TPreviewOptions options;
    // 0 means every level; any other value draws only that level and skips the sheet.
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--levels" && i + 1 < argc) levelsFolder = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--reach") options.ShowReach = true;
        else if (arg == "--only" && i + 1 < argc) only = std::atoi(argv[++i]);
        else return Usage();
    }
    std::error_code ec;
    // The error_code form never throws; an output folder that cannot be made leaves the PNG writes
    // to fail and report it.
    fs::create_directories(out, ec);
    bool ok = true;
    // The world pictures are built once and shared by every level and by the sheet.
    const TPictureSet pictures(BuildWorldPictures());
    std::vector<LoadedLevel> levels;
    for (int number = 1; number <= kLevelCount; ++number) {
        if (only != 0 && number != only) continue;
        LoadedLevel level;
        if (!LoadCompiled(levelsFolder, number, level)) {
            ok = false;
            continue;
        }
        // Design problems are only printed; they never change the exit status.
        for (const std::string& problem : CheckLevelDesign(level.Data))
            std::fprintf(stderr, "level %d: %s\n", number, problem.c_str());
        // The write comes before `&& ok` so that it still runs after an earlier failure.
        ok = WriteLevelPng(pictures, level, out, options) && ok;
        // The level is kept for the sheet even when its own PNG failed to write.
        levels.push_back(std::move(level));
    }
    if (only == 0) ok = WriteSheet(pictures, levels, out, options) && ok;
    cairo_debug_reset_static_data();  // frees cairo's font caches, so leak checks stay quiet
    // Exits 1 when any requested level failed to load or any PNG failed to write.
    return ok ? 0 : 1;
}
