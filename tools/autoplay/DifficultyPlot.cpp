/*
 * Renders the autoplay results as a PNG bar chart using cairo. The chart has a white background, a
 * grid line every 5 index units and 27 equal slots, one for each level from 1 to 27. Each bar
 * takes its group's colour and is hatched white when the bot did not complete the level. A black
 * line marks each group's mean index across its three slots. Results with a level outside 1 to 27
 * are skipped entirely.
 */
#include "tools/autoplay/DifficultyPlot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 960, kHeight = 440;
// Margins in pixels, leaving a plot area of 880 by 340 inside the 960 by 440 canvas.
constexpr double kLeft = 60, kRight = 20, kTop = 40, kBottom = 60;

struct TColour {
    double R, G, B;
};

// Nine group colours, from shallow green to deep violet.
constexpr TColour kGroupColours[9] = {{0.36, 0.72, 0.42}, {0.24, 0.66, 0.62}, {0.20, 0.56, 0.80},
                                      {0.25, 0.42, 0.82}, {0.42, 0.36, 0.80}, {0.60, 0.34, 0.74},
                                      {0.78, 0.36, 0.58}, {0.86, 0.46, 0.30}, {0.80, 0.28, 0.22}};

void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool centred = false) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

bool WriteDifficultyPlot(const std::vector<TLevelResult>& results, const std::filesystem::path& png) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // Starting at 1 keeps the scale above zero; rounding up to a multiple of 5 means a highest
    // index of 12.3 gives a top of 15, and all-zero results give a top of 5.
    double top = 1;
    for (const TLevelResult& r : results) top = std::max(top, r.Index);
    top = std::ceil(top / 5) * 5;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // The 27 slots give about 32.6 pixels each across the 880-pixel plot area.
    const double slot = plotW / 27;
    // Maps an index value to a pixel row: 0 lands on the plot's bottom edge and `top` on kTop.
    const auto yOf = [&](double v) { return kTop + plotH * (1 - v / top); };

    // Grid and the value axis.
    cairo_set_line_width(cr, 1);
    // The small tolerance keeps the top grid line from being lost to rounding in the repeated
    // additions.
    for (double v = 0; v <= top + 1e-9; v += 5) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, yOf(v));
        cairo_line_to(cr, kLeft + plotW, yOf(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        char label[16];
        std::snprintf(label, sizeof label, "%.0f", v);
        Text(cr, kLeft - 28, yOf(v) + 4, label, 11);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, kWidth / 2.0, 24, "Difficulty index per level (bars), group mean (black line)", 15, true);
    Text(cr, kWidth / 2.0, kHeight - 12, "level (groups of three, coloured)", 12, true);

    double groupSum[9] = {}, groupCount[9] = {};
    for (const TLevelResult& r : results) {
        if (r.Level < 1 || r.Level > 27) continue;
        const int group = (r.Level - 1) / 3;
        // Each bar fills the middle 70 % of its slot, leaving 15 % of the slot on either side.
        const double x = kLeft + (r.Level - 1) * slot + slot * 0.15, w = slot * 0.7;
        const TColour c = kGroupColours[group];
        cairo_set_source_rgb(cr, c.R, c.G, c.B);
        cairo_rectangle(cr, x, yOf(r.Index), w, yOf(0) - yOf(r.Index));
        cairo_fill(cr);
        if (!r.Completed) {  // hatched: the bot failed here
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, 2);
            // White diagonals every 8 pixels from the base up; each rises by the bar's width but
            // is clipped at the bar's top.
            for (double y = yOf(0); y > yOf(r.Index); y -= 8) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + w, std::max(yOf(r.Index), y - w));
            }
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, x + w / 2, yOf(0) + 16, std::to_string(r.Level), 11, true);
        groupSum[group] += r.Index;
        groupCount[group] += 1;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2.5);
    for (int g = 0; g < 9; ++g) {
        if (groupCount[g] == 0) continue;
        const double mean = groupSum[g] / groupCount[g];
        // Group g covers levels 3g+1 to 3g+3, so its line spans three slots, inset 2 pixels at
        // each end.
        cairo_move_to(cr, kLeft + g * 3 * slot + 2, yOf(mean));
        cairo_line_to(cr, kLeft + (g + 1) * 3 * slot - 2, yOf(mean));
        cairo_stroke(cr);
        Text(cr, kLeft + (g + 0.5) * 3 * slot, yOf(0) + 34, "group " + std::to_string(g + 1), 11, true);
    }
    cairo_surface_flush(surface.get());
    // False when cairo cannot write the file.
    return cairo_surface_write_to_png(surface.get(), png.c_str()) == CAIRO_STATUS_SUCCESS;
}
