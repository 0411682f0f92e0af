/*
 * Draws one level preview onto a cairo context in layers: the loaded scene, an optional veil of
 * dots over each cell the reach search marks, each fish's dashed path with waypoint dots and a
 * shadowed label, the start box with the diver outline, and a caption band. DrawLevelPreview clips
 * to the preview's size and restores the context afterwards, so it can be called repeatedly on one
 * context, including under a translate and scale.
 */
#include "tools/levelpreview/PreviewDrawing.h"

#include <algorithm>
#include <cmath>

#include "content/art/world/LevelScene.h"
#include "content/levels/FishMotion.h"
#include "content/levels/LevelCells.h"
#include "content/levels/LevelChecks.h"

namespace {

// Top of the caption band: the play area spans rows 0 to 525, and the caption fills the remaining
// 75 rows of the 600-row preview.
constexpr double kPlayHeight = 525;

struct TColour {
    double R, G, B;
};

void SetColour(cairo_t* cr, TColour c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha); }

// Each fish's path in its own colour.
TColour FishColour(int kind) {
    static const TColour colours[8] = {{0.8, 0.8, 0.8},  {1.0, 0.85, 0.25}, {1.0, 0.55, 0.2},  {0.9, 0.9, 0.95},
                                       {1.0, 0.35, 0.5}, {0.5, 0.65, 1.0},  {1.0, 0.45, 0.75}, {0.75, 0.85, 0.95}};
    // Kinds outside 0..7 take the nearest end colour, e.g. kind 9 draws like kind 7 and kind -1
    // like kind 0.
    return colours[std::clamp(kind, 0, 7)];
}

void DrawReach(cairo_t* cr, const TLevelImage& image) {
    const TDiverReach reach = SearchDiverReach(image, 6);
    // Each reachable cell adds a 2 x 2 square to one path that a single fill paints, so every dot
    // gets the same 0.18 alpha.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    for (int j = 0; j < reach.Rows; ++j)
        for (int i = 0; i < reach.Columns; ++i)
            if (reach.IsReachable(i, j)) {
                cairo_rectangle(cr, reach.X(i) + 50, reach.Y(j) + 62, 2, 2);
            }
    cairo_fill(cr);
}

// The fish's path (the picture itself is part of the scene) and its kind and speed.
void DrawFishPath(cairo_t* cr, const TFishRecord& fish) {
    const TColour colour = FishColour(fish.Kind);
    // Clamping keeps a bad PointCount from reading past Path.
    const int points = std::clamp(fish.PointCount, 0, kMaxPathPoints);
    if (points > 0) {
        SetColour(cr, colour, 0.8);
        cairo_set_line_width(cr, 2);
        const double dashes[] = {8, 5};
        cairo_set_dash(cr, dashes, 2, 0);
        // The line runs from the fish's start through each waypoint and then back to the first
        // waypoint, not to the start.
        cairo_move_to(cr, fish.StartX, fish.StartY);
        for (int k = 0; k < points; ++k) cairo_line_to(cr, fish.Path[k].X, fish.Path[k].Y);
        cairo_line_to(cr, fish.Path[0].X, fish.Path[0].Y);
        cairo_stroke(cr);
        // Clearing the dash keeps the waypoint dots and every later stroke solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        for (int k = 0; k < points; ++k) {
            cairo_arc(cr, fish.Path[k].X, fish.Path[k].Y, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // Kind and speed (pixels per tick) under the fish.
    char label[32];
    // The 32-byte buffer truncates an over-long label.
    std::snprintf(label, sizeof label, "%d: %.1f", fish.Kind, fish.Speed);
    const TFishSize size = FishPictureSize(fish.Kind);
    cairo_set_font_size(cr, 11);
    // The label is drawn twice, first in black one pixel right and down and then in the path
    // colour, which gives it a shadow. Its baseline sits below the fish picture's lower half, e.g.
    // 32 pixels below StartY for a 40-pixel-high picture.
    cairo_move_to(cr, fish.StartX - 14, fish.StartY + size.Height / 2.0 + 12);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_show_text(cr, label);
    cairo_move_to(cr, fish.StartX - 15, fish.StartY + size.Height / 2.0 + 11);
    SetColour(cr, colour);
    cairo_show_text(cr, label);
}

void DrawStart(cairo_t* cr, const TLevelImage& image) {
    // StartX and StartY mark the diver's centre, so half the diver's size is taken off to find the
    // box's top-left.
    const double x = image.StartX() - kDiverWidth / 2;
    const double y = image.StartY() - kDiverHeight / 2;
    cairo_set_source_rgba(cr, 1, 1, 0.3, 0.9);
    cairo_set_line_width(cr, 1);
    const double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    // The half-pixel shift puts the 1-pixel line on pixel centres so it draws sharp.
    cairo_rectangle(cr, x + 0.5, y + 0.5, kDiverWidth, kDiverHeight);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const TContactQuad outline = DiverOutlineAt(x, y);
    cairo_move_to(cr, outline[0].X, outline[0].Y);
    for (int k = 1; k < 4; ++k) cairo_line_to(cr, outline[k].X, outline[k].Y);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.2, 0.45);
    // fill_preserve keeps the quad's path so the same outline is then stroked solid over its
    // translucent fill.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.9, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 18);
    cairo_move_to(cr, image.StartX() - 6, image.StartY() + 24);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0);
    cairo_show_text(cr, "S");
}

int CountCells(const TLevelImage& image, int layer, bool (*wanted)(int32_t)) {
    int count = 0;
    // Counts the layer's cells whose code passes `wanted`; the callback's position arguments are
    // ignored.
    ForEachCell(image, layer, [&](int32_t code, int, int, double, double) { count += wanted(code) ? 1 : 0; });
    return count;
}

void DrawCaption(cairo_t* cr, const TLevelData& level, int number, const std::string& title) {
    cairo_set_source_rgb(cr, 0.08, 0.10, 0.16);
    cairo_rectangle(cr, 0, kPlayHeight, kPreviewWidth, kPreviewHeight - kPlayHeight);
    cairo_fill(cr);
    char line[200];
    std::snprintf(line, sizeof line, "Level %d  %s", number, title.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_font_size(cr, 26);
    cairo_move_to(cr, 16, kPlayHeight + 36);
    cairo_show_text(cr, line);
    // Only positive codes on the treasure layer count as treasure.
    const int treasures = CountCells(level.LevelImage, kLayerTreasure, [](int32_t c) { return c > 0; });
    std::snprintf(line, sizeof line, "treasure %d   fish %d   group %d", treasures,
                  std::max(0, level.FishTable.FishCount()), (number + 2) / 3);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, 16, kPlayHeight + 62);
    cairo_show_text(cr, line);
}

}  // namespace

void DrawLevelPreview(cairo_t* cr, const TPictureSet& pictures, const TLevelData& level, int number,
                      const std::string& title, const TPreviewOptions& options) {
    const TLevelImage& image = level.LevelImage;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kPreviewWidth, kPreviewHeight);
    // The clip keeps all drawing inside the 800 x 600 preview, even when the context is moved and
    // scaled into a sheet cell.
    cairo_clip(cr);
    // Later layers cover earlier ones, so the caption's opaque band hides whatever the scene drew
    // below row 525.
    DrawLevelScene(cr, pictures, level);
    if (options.ShowReach) DrawReach(cr, image);
    // Clamped so a bad count never asks the table for a fish past its records.
    const int fishCount = std::clamp(level.FishTable.FishCount(), 0, kFishRecordCount);
    for (int i = 0; i < fishCount; ++i) DrawFishPath(cr, level.FishTable.Fish(i));
    DrawStart(cr, image);
    DrawCaption(cr, level, number, title);
    cairo_restore(cr);
}
