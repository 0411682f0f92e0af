/*
 * Draws the desktop icon with cairo on a fixed 256-unit square, scaled to the requested pixel
 * size, and returns it as PNG bytes. The layers are a gradient water tile with a gold rim, a
 * clipped glow and bubble trail, and then a coin and the diver drawn over the tile.
 */
#include "content/art/icon/GameIcon.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/menus/MenuPieces.h"

namespace iconart {

namespace {

using namespace art;

// Everything is drawn on a 256-unit square and scaled to the icon's size.
constexpr double kUnits = 256;

void DrawWaterTile(cairo_t* cr) {
    RoundedRectPath(cr, {8, 8, 240, 240}, 44);
    // The gradient runs from the tile's top (8) to its bottom (248), so the 0.55 stop lands at y =
    // 140.
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(water, 0, palette::SurfaceWater.r, palette::SurfaceWater.g,
                                     palette::SurfaceWater.b);
    cairo_pattern_add_color_stop_rgb(water, 0.55, palette::MidWater.r, palette::MidWater.g, palette::MidWater.b);
    cairo_pattern_add_color_stop_rgb(water, 1, palette::Abyss.r, palette::Abyss.g, palette::Abyss.b);
    cairo_set_source(cr, water);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(water);
    // The gold rim of the game's buttons.
    cairo_set_line_width(cr, 10);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(rim, 0, palette::GoldLight.r, palette::GoldLight.g, palette::GoldLight.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, palette::GoldDark.r, palette::GoldDark.g, palette::GoldDark.b);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
}

void DrawIconPicture(cairo_t* cr, int size) {
    DrawWaterTile(cr);
    {
        // Keep the light and the bubbles inside the tile.
        Saved clip(cr);
        // Inset to 13, the inner edge of the 10-unit rim stroked on the tile edge at 8, so the
        // glow and bubbles never cover the gold.
        RoundedRectPath(cr, {13, 13, 230, 230}, 40);
        cairo_clip(cr);
        DrawGlow(cr, 128, 40, 150, palette::Light.WithAlpha(0.25));
        if (size >= 48) {
            Random random(0x1C0);
            DrawBubbleTrail(cr, 200, 120, 30, random, 9, 0.8);
        }
    }
    menuart::DrawCoin(cr, 70, 190, size >= 32 ? 26 : 32);
    menuart::DrawDiver(cr, 148, 116, 172);
}

}  // namespace

std::string DrawGameIcon(int size) {
    Canvas canvas(size, size);
    // For 48 pixels the scale is 48 / 256 = 0.1875; kUnits is a double, so the division is not
    // integer.
    cairo_scale(canvas.Cr(), size / kUnits, size / kUnits);
    DrawIconPicture(canvas.Cr(), size);
    return canvas.Png();
}

}  // namespace iconart
