/*
 * Renders menu pictures onto cairo canvases and collects them into the menus' image list.
 * DrawPatterns lays `count` equal tiles in one row or one column, clips each tile and passes its
 * index to the caller's draw function. Patterns hands that rendering to art::DrawPicture, and
 * Single is the one-tile case. BuildMenuPictures fills one Pictures list by calling the Add*
 * helpers in a fixed order.
 */
#include "content/art/menus/MenusArt.h"

#include "content/art/ArtWords.h"
#include "content/art/menus/MenuPieces.h"

namespace menuart {

namespace {

TZilPictureEntry DrawPatterns(const std::string& name, int tileWidth, int tileHeight, int count, bool stacked,
                              const std::function<void(cairo_t*, int)>& draw) {
    // The canvas grows along one axis only: stacked gives tileWidth × tileHeight·count, otherwise
    // tileWidth·count × tileHeight.
    art::Canvas canvas(stacked ? tileWidth : tileWidth * count, stacked ? tileHeight * count : tileHeight);
    for (int i = 0; i < count; ++i) {
        // Shifts each tile's origin so draw works in tile-local coordinates; for example, tile 2
        // of 32-wide side-by-side tiles starts at x 64.
        art::Translated origin(canvas.Cr(), stacked ? 0 : tileWidth * i, stacked ? tileHeight * i : 0);
        cairo_rectangle(canvas.Cr(), 0, 0, tileWidth, tileHeight);
        // The clip keeps anything drawn past the tile's edges off its neighbours.
        cairo_clip(canvas.Cr());
        draw(canvas.Cr(), i);
    }
    TZilPictureEntry entry;
    entry.Name = name;
    entry.Png = canvas.Png();
    entry.TileWidth = tileWidth;
    entry.TileHeight = tileHeight;
    return entry;
}

}  // namespace

TZilPictureEntry Patterns(const std::string& name, int tileWidth, int tileHeight, int count, bool stacked,
                          const std::function<void(cairo_t*, int)>& draw) {
    return art::DrawPicture(name, [&] { return DrawPatterns(name, tileWidth, tileHeight, count, stacked, draw); });
}

TZilPictureEntry Single(const std::string& name, int width, int height, const std::function<void(cairo_t*)>& draw) {
    // One tile covering the whole picture; the lambda drops the tile index.
    return Patterns(name, width, height, 1, false, [&draw](cairo_t* cr, int) { draw(cr); });
}

}  // namespace menuart

std::vector<TZilPictureEntry> BuildMenuPictures() {
    menuart::Pictures pictures;
    menuart::AddGlyphSheet(pictures);
    menuart::AddBackgrounds(pictures);
    menuart::AddLogos(pictures);
    menuart::AddDialogScreens(pictures);
    menuart::AddHelpScreens(pictures);
    menuart::AddButtons(pictures);
    menuart::AddLevelGroupButtons(pictures);
    menuart::AddDecorations(pictures);
    return pictures;
}
