/*
 * Paints one level in a fixed depth order: the backdrop, decorations, solid tiles, treasure and
 * its rings, prizes, then fish. Each layer is read cell by cell through ForEachCell, and cell
 * codes are mapped to picture names and frame numbers. The one tick value drives every animation
 * and fish position. Solids are drawn in two passes so that prizes land above the treasure rings.
 */
#include "content/art/world/LevelScene.h"

#include <algorithm>
#include <string>

#include "content/levels/FishMotion.h"
#include "content/levels/LevelCells.h"

namespace {

// Sea grass sways now and then; which grass sways when is the game's dice, so spread it by cell.
int GrassFrame(int col, int row, int tick) { return ((tick / 20) + col * 7 + row * 3) % 3; }

// Codes 20 to 24 index the name table by their offset. 20 and 21 are corals, always at frame 0. 22
// to 24 are grass, animated by GrassFrame. Any other code draws nothing.
void DrawDecorations(cairo_t* cr, const TPictureSet& pictures, const TLevelImage& image, int tick) {
    static const char* const names[] = {"koral1", "koral2", "grass1", "grass2", "grass3"};
    ForEachCell(image, kLayerDecor, [&](int32_t code, int col, int row, double x, double y) {
        if (code < 20 || code > 24) return;
        const int kind = code - 20;
        const double alpha = kind < 2 ? 110 / 255.0 : 250 / 255.0;  // corals are faded
        pictures.Draw(cr, names[kind], kind < 2 ? 0 : GrassFrame(col, row, tick), x, y, {.Alpha = alpha});
    });
}

void DrawSolids(cairo_t* cr, const TPictureSet& pictures, const TLevelImage& image, bool prizes) {
    ForEachCell(image, kLayerSolid, [&](int32_t code, int, int, double x, double y) {
        if (!prizes && code >= 1 && code <= 3) pictures.Draw(cr, "ground", code - 1, x, y);
        else if (!prizes && code >= 10 && code <= 15) pictures.Draw(cr, "kirpichi", code - 10, x, y);
        else if (prizes && (code == 100 || code == 101)) pictures.Draw(cr, "prizi", code - 100, x, y);
    });
}

// For codes 40 to 43 the crystal number, 1 to 6, comes from the cell: col 2, row 1 gives
// (10+3)%6+1 = 2, so "kristal2". An unknown code gives an empty name, which the caller skips.
std::string TreasurePicture(int32_t code, int col, int row) {
    if (code >= 40 && code <= 43) return "kristal" + std::to_string((col * 5 + row * 3) % 6 + 1);
    if (code == 44) return "money1";
    if (code == 45 || code == 46) return "money2";
    return {};
}

void DrawTreasure(cairo_t* cr, const TPictureSet& pictures, const TLevelImage& image, int tick) {
    // Treasure, then the rings above it (as their order of depth in the game).
    for (int pass = 0; pass < 2; ++pass) {
        ForEachCell(image, kLayerTreasure, [&](int32_t code, int col, int row, double x, double y) {
            const std::string name = TreasurePicture(code, col, row);
            if (name.empty()) return;
            // Six frames, advancing one every 7 ticks, offset by cell so that neighbouring
            // treasure is not in step.
            const int frame = (col + row + tick / 7) % 6;
            if (pass == 0) {
                pictures.Draw(cr, name, frame, x, y);
                return;
            }
            const double w = pictures.TileWidth(name), h = pictures.TileHeight(name);
            // The ring centres on the picture, but 5 pixels higher for crystals (codes up to 43)
            // than for money.
            const double cx = x + w / 2, cy = y + h / 2 - (code <= 43 ? 5 : 0);
            const double rw = pictures.TileWidth("ring"), rh = pictures.TileHeight("ring");
            // Opacity cycles through 30 to 119 out of 255, starting at a different point for each
            // cell.
            const double alpha = (30 + (col * 13 + row * 7 + tick) % 90) / 255.0;
            // Sits the ring's centre on the treasure, nudged 1 left and 2 down, and spins it one
            // degree per tick from a per-cell starting angle.
            pictures.Draw(cr, "ring", 0, cx - rw / 2 - 1, cy - rh / 2 + 2,
                          {.Alpha = alpha, .Angle = static_cast<double>((col * 37 + row * 11 + tick) % 360)});
        });
    }
}

// Whether the fish's picture is mirrored once it has started to swim.
bool FirstTravelMirrored(const std::vector<TFishPosition>& track, int from) {
    // Looks past `from` for the first position whose X differs. If X never changes, the last
    // position's facing is used. An empty track counts as unmirrored.
    for (size_t i = static_cast<size_t>(from) + 1; i < track.size(); ++i)
        if (track[i].X != track[from].X) return track[i].Mirrored;
    return track.empty() ? false : track.back().Mirrored;
}

void DrawFish(cairo_t* cr, const TPictureSet& pictures, const TLevelData& level, int tick) {
    // Keeps the count within 0 to kFishRecordCount, whatever the table reports.
    const int count = std::clamp(level.FishTable.FishCount(), 0, kFishRecordCount);
    for (int i = 0; i < count; ++i) {
        const TFishRecord fish = level.FishTable.Fish(i);
        const std::string name = "fish" + std::to_string(fish.Kind);
        // Asks for 60 ticks beyond now so that, at tick 0, there are positions ahead in which to
        // find the first sideways move.
        const std::vector<TFishPosition> track = FishTrack(fish, tick + 60);
        const TFishPosition& at = track[static_cast<size_t>(tick)];
        // At tick 0 a fish has not moved yet, so it is turned the way it will first swim.
        const bool mirrored = tick == 0 ? FirstTravelMirrored(track, 0) : at.Mirrored;
        // A nine-frame swim cycle, one frame per 10 ticks, offset by the fish's index.
        pictures.Draw(cr, name, (tick / 10 + i) % 9, at.X, at.Y, {.Mirrored = mirrored});
    }
}

}  // namespace

void DrawLevelScene(cairo_t* cr, const TPictureSet& pictures, const TLevelData& level,
                    const TLevelSceneOptions& options) {
    const TLevelImage& image = level.LevelImage;
    // Negative ticks are treated as 0, so the frame arithmetic and the track index stay
    // non-negative.
    const int tick = std::max(0, options.Tick);
    pictures.Draw(cr, "background", 0, 0, 0);
    DrawDecorations(cr, pictures, image, tick);
    DrawSolids(cr, pictures, image, false);
    DrawTreasure(cr, pictures, image, tick);
    DrawSolids(cr, pictures, image, true);
    DrawFish(cr, pictures, level, tick);
}
