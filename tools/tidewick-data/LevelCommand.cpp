// tidewick-data level FILE...: level files loaded one after another, as JSON.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "game/world/LevelFile.h"
#include "tools/tidewick-data/Command.h"

namespace {

constexpr const char* kUsage = "tidewick-data level FILE [FILE...]";

// Prints 17 significant digits, enough for the text to read back as the same double. NaN and the
// infinities have no JSON form, so they print as null.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Layer-2 cells above 0 inside the used grid, as world building counts treasure.
int TreasureTotal(const TLevelImage& image) {
    int total = 0;
    // Both bounds are checked, so a MaxRow or MaxCol in a file beyond kMaxGridIndex cannot read
    // outside the grid. A negative MaxRow never enters the loop and gives 0.
    for (int r = 0; r <= image.MaxRow() && r <= kMaxGridIndex; ++r)
        for (int c = 0; c <= image.MaxCol() && c <= kMaxGridIndex; ++c)
            total += image.Cell(kLayerTreasure, c, r) > 0 ? 1 : 0;
    return total;
}

std::string LayersJson(const TLevelImage& image) {
    std::string out = "[";
    for (int layer = 0; layer < kGridLayers; ++layer) {
        out += layer > 0 ? ",[" : "[";
        // Columns form the outer loop and rows the inner one, giving layers[L][c][r]. The whole
        // kGridSide square is printed whatever MaxCol and MaxRow say.
        for (int c = 0; c < kGridSide; ++c) {
            out += c > 0 ? ",[" : "[";
            for (int r = 0; r < kGridSide; ++r) {
                if (r > 0) out += ',';
                out += std::to_string(image.Cell(layer, c, r));
            }
            out += ']';
        }
        out += ']';
    }
    return out + "]";
}

std::string FishJson(const TFishTable& table) {
    std::string out = "[";
    const int count = table.FishCount();
    // The file's FishCount is capped at kFishRecordCount, so only records the table holds are
    // read. A negative count prints an empty list.
    for (int i = 0; i < count && i < kFishRecordCount; ++i) {
        const TFishRecord fish = table.Fish(i);
        if (i > 0) out += ',';
        out += "{\"kind\":" + std::to_string(fish.Kind) + ",\"startX\":" + std::to_string(fish.StartX) +
               ",\"startY\":" + std::to_string(fish.StartY) + ",\"pointCount\":" + std::to_string(fish.PointCount) +
               ",\"path\":[";
        // Path points are capped at kMaxPathPoints, while "pointCount" above still shows the value
        // as stored.
        for (int p = 0; p < fish.PointCount && p < kMaxPathPoints; ++p) {
            if (p > 0) out += ',';
            out += "[" + std::to_string(fish.Path[p].X) + "," + std::to_string(fish.Path[p].Y) + "]";
        }
        out += "],\"speed\":" + Number(fish.Speed) + "}";
    }
    return out + "]";
}

std::string LevelJson(const TLevelData& level) {
    const TLevelImage& image = level.LevelImage;
    std::string out = "{\"MaxCol\":" + std::to_string(image.MaxCol());
    out += ",\"MaxRow\":" + std::to_string(image.MaxRow());
    out += ",\"StartX\":" + std::to_string(image.StartX());
    out += ",\"StartY\":" + std::to_string(image.StartY());
    out += ",\"CellWidth\":" + std::to_string(image.CellWidth());
    out += ",\"CellHeight\":" + std::to_string(image.CellHeight());
    // FishCount is printed as stored, so it can exceed the number of entries in "fish".
    out += ",\"FishCount\":" + std::to_string(level.FishTable.FishCount());
    out += ",\"layers\":" + LayersJson(image);
    out += ",\"fish\":" + FishJson(level.FishTable);
    // Counted over the same image as "layers", but only inside MaxCol/MaxRow. A cell outside that
    // range adds nothing even when it appears in "layers".
    out += ",\"treasureTotal\":" + std::to_string(TreasureTotal(image)) + "}";
    return out;
}

int RunLevel(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError(kUsage);
    // The same level object is passed to every load, so each file is loaded over the state the
    // previous one left.
    auto level = std::make_unique<TLevelData>();
    for (const std::string& file : args) {
        const std::string error = LoadLevel(file, *level);
        // LoadLevel reports failure as a non-empty message. The first failure stops the loop
        // before any JSON is built, so standard output stays empty.
        if (!error.empty()) {
            std::fprintf(stderr, "tidewick-data: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("%s\n", LevelJson(*level).c_str());
    return 0;
}

const DataCommandRegistrar kRegistrar(DataCommand{
    "level", kUsage,
    "Loads the level files in order into one level image that starts all zero, as the game loads\n"
    "levels one after another, and prints the state after the last as one JSON object: the header\n"
    "words, FishCount, \"layers\" (three layers of 41 columns of 41 cell codes: layers[L][c][r]),\n"
    "\"fish\" (the first FishCount fish with their used path points; a speed that is not a finite\n"
    "number prints as null) and \"treasureTotal\" (layer-2 cells above 0 inside MaxCol/MaxRow).\n"
    "A file the game would reject: nothing on standard output, one line on standard error, status 1.",
    RunLevel});

}  // namespace
