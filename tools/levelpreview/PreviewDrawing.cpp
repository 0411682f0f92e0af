#include "tools/levelpreview/PreviewDrawing.h"

#include <algorithm>
#include <cmath>

#include "content/levels/FishMotion.h"
#include "content/levels/LevelChecks.h"

namespace {

constexpr double kPlayHeight = 525;

struct TColour {
    double R, G, B;
};

void SetColour(cairo_t* cr, TColour c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha); }

TColour SolidColour(int32_t code) {
    switch (code) {
        case 1: return {0.78, 0.66, 0.42};   // sand
        case 2: return {0.58, 0.45, 0.30};   // dark earth
        case 3: return {0.45, 0.50, 0.40};   // mossy rock
        case 10: return {0.70, 0.32, 0.25};
        case 11: return {0.60, 0.60, 0.62};
        case 12: return {0.45, 0.35, 0.55};
        case 13: return {0.75, 0.55, 0.30};
        case 14: return {0.35, 0.45, 0.60};
        default: return {0.30, 0.55, 0.45};
    }
}

TColour FishColour(int kind) {
    static const TColour colours[8] = {{0.8, 0.8, 0.8}, {1.0, 0.55, 0.15}, {0.95, 0.85, 0.2}, {0.9, 0.3, 0.5},
                                       {0.4, 0.9, 0.5}, {0.7, 0.5, 1.0},   {1.0, 0.4, 0.3},  {0.2, 0.2, 0.35}};
    return colours[std::clamp(kind, 0, 7)];
}

void DrawWater(cairo_t* cr) {
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, kPlayHeight);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.20, 0.55, 0.75);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.03, 0.15, 0.32);
    cairo_set_source(cr, water);
    cairo_rectangle(cr, 0, 0, kPreviewWidth, kPlayHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
}

void DrawSolidTile(cairo_t* cr, int32_t code, double x, double y, double w, double h) {
    SetColour(cr, SolidColour(code));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    if (code >= 10) {  // brick courses
        cairo_move_to(cr, x, y + h / 2);
        cairo_line_to(cr, x + w, y + h / 2);
        cairo_move_to(cr, x + w / 2, y);
        cairo_line_to(cr, x + w / 2, y + h / 2);
        cairo_move_to(cr, x + w / 4, y + h / 2);
        cairo_line_to(cr, x + w / 4, y + h);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

void DrawPrize(cairo_t* cr, int32_t code, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2;
    SetColour(cr, code == 100 ? TColour{1.0, 0.45, 0.8} : TColour{0.6, 1.0, 0.4});
    cairo_arc(cr, cx, cy, std::min(w, h) * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx - 5, cy);
    cairo_line_to(cr, cx + 5, cy);
    cairo_move_to(cr, cx, cy - 5);
    cairo_line_to(cr, cx, cy + 5);
    cairo_stroke(cr);
}

void DrawDecoration(cairo_t* cr, int32_t code, double x, double y, double w, double h) {
    if (code == 20 || code == 21) {  // corals: a fan of branches
        SetColour(cr, code == 20 ? TColour{1.0, 0.45, 0.45} : TColour{1.0, 0.65, 0.3}, 0.75);
        cairo_set_line_width(cr, 3);
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, x + w / 2, y + h);
            cairo_line_to(cr, x + w / 2 + k * w / 6, y + h * 0.2 + std::abs(k) * 4);
        }
        cairo_stroke(cr);
        return;
    }
    if (code >= 22 && code <= 24) {  // sea grass: swaying blades
        SetColour(cr, TColour{0.2, 0.75 - (code - 22) * 0.12, 0.3}, 0.85);
        cairo_set_line_width(cr, 2.5);
        for (int k = 0; k < 4; ++k) {
            const double bx = x + 6 + k * (w - 12) / 3;
            cairo_move_to(cr, bx, y + h);
            cairo_curve_to(cr, bx - 6, y + h * 0.6, bx + 6, y + h * 0.3, bx + (k % 2 ? 4 : -4), y);
        }
        cairo_stroke(cr);
    }
}

void DrawTreasure(cairo_t* cr, int32_t code, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2;
    if (code >= 40 && code <= 43) {  // crystal
        cairo_move_to(cr, cx, cy - 13);
        cairo_line_to(cr, cx + 10, cy);
        cairo_line_to(cr, cx, cy + 13);
        cairo_line_to(cr, cx - 10, cy);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.5, 1.0, 1.0);
        cairo_fill_preserve(cr);
    } else {
        cairo_arc(cr, cx, cy, code == 44 ? 9 : 13, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1.0, 0.82, 0.2);
        cairo_fill_preserve(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

template <typename DrawCell>
void ForEachCell(const TLevelImage& image, int layer, DrawCell draw) {
    const int columns = std::clamp(image.MaxCol() + 1, 0, kGridSide);
    const int rows = std::clamp(image.MaxRow() + 1, 0, kGridSide);
    const double w = image.CellWidth(), h = image.CellHeight();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const int32_t code = image.Cell(layer, col, row);
            if (code != 0) draw(code, col * w, row * h, w, h);
        }
}

void DrawReach(cairo_t* cr, const TLevelImage& image) {
    const TDiverReach reach = SearchDiverReach(image, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    for (int j = 0; j < reach.Rows; ++j)
        for (int i = 0; i < reach.Columns; ++i)
            if (reach.IsReachable(i, j)) {
                cairo_rectangle(cr, reach.X(i) + 50, reach.Y(j) + 62, 2, 2);
            }
    cairo_fill(cr);
}

void DrawFish(cairo_t* cr, const TFishRecord& fish) {
    const TColour colour = FishColour(fish.Kind);
    const int points = std::clamp(fish.PointCount, 0, kMaxPathPoints);
    if (points > 0) {
        SetColour(cr, colour, 0.8);
        cairo_set_line_width(cr, 2);
        const double dashes[] = {8, 5};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, fish.StartX, fish.StartY);
        for (int k = 0; k < points; ++k) cairo_line_to(cr, fish.Path[k].X, fish.Path[k].Y);
        cairo_line_to(cr, fish.Path[0].X, fish.Path[0].Y);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        for (int k = 0; k < points; ++k) {
            cairo_arc(cr, fish.Path[k].X, fish.Path[k].Y, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    const TFishSize size = FishPictureSize(fish.Kind);
    cairo_save(cr);
    cairo_translate(cr, fish.StartX, fish.StartY);
    cairo_scale(cr, size.Width / 2.0, size.Height / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Speed as text, pixels per tick.
    char label[32];
    std::snprintf(label, sizeof label, "%d: %.1f", fish.Kind, fish.Speed);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, fish.StartX - 14, fish.StartY + 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, label);
}

void DrawStart(cairo_t* cr, const TLevelImage& image) {
    const double x = image.StartX() - kDiverWidth / 2;
    const double y = image.StartY() - kDiverHeight / 2;
    cairo_set_source_rgba(cr, 1, 1, 0.3, 0.9);
    cairo_set_line_width(cr, 1);
    const double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_rectangle(cr, x + 0.5, y + 0.5, kDiverWidth, kDiverHeight);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const TContactQuad outline = DiverOutlineAt(x, y);
    cairo_move_to(cr, outline[0].X, outline[0].Y);
    for (int k = 1; k < 4; ++k) cairo_line_to(cr, outline[k].X, outline[k].Y);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.2, 0.45);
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
    ForEachCell(image, layer, [&](int32_t code, double, double, double, double) { count += wanted(code) ? 1 : 0; });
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
    const int treasures = CountCells(level.LevelImage, kLayerTreasure, [](int32_t c) { return c > 0; });
    std::snprintf(line, sizeof line, "treasure %d   fish %d   group %d", treasures,
                  std::max(0, level.FishTable.FishCount()), (number + 2) / 3);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, 16, kPlayHeight + 62);
    cairo_show_text(cr, line);
}

} // namespace

void DrawLevelPreview(cairo_t* cr, const TLevelData& level, int number, const std::string& title,
                      const TPreviewOptions& options) {
    const TLevelImage& image = level.LevelImage;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kPreviewWidth, kPreviewHeight);
    cairo_clip(cr);
    DrawWater(cr);
    if (options.ShowReach) DrawReach(cr, image);
    ForEachCell(image, kLayerDecor, [&](int32_t code, double x, double y, double w, double h) {
        DrawDecoration(cr, code, x, y, w, h);
    });
    ForEachCell(image, kLayerSolid, [&](int32_t code, double x, double y, double w, double h) {
        if (IsSolidCode(code)) DrawSolidTile(cr, code, x, y, w, h);
        else if (code == 100 || code == 101) DrawPrize(cr, code, x, y, w, h);
    });
    ForEachCell(image, kLayerTreasure, [&](int32_t code, double x, double y, double w, double h) {
        DrawTreasure(cr, code, x, y, w, h);
    });
    const int fishCount = std::clamp(level.FishTable.FishCount(), 0, kFishRecordCount);
    for (int i = 0; i < fishCount; ++i) DrawFish(cr, level.FishTable.Fish(i));
    DrawStart(cr, image);
    DrawCaption(cr, level, number, title);
    cairo_restore(cr);
}
