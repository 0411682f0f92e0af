// Item 0 of the menus' list: the glyph sheet the bitmap font reads until a
// page generates its own glyphs. One equal cell per character of the default
// character set, left to right, then top to bottom; white, so the font's
// colour tints it.
#include <algorithm>

#include "content/art/menus/MenuPictureTable.h"
#include "content/art/menus/MenuPieces.h"
#include "engine/ZorvaBitmapFont.h"
#include "platform/Cp1251.h"

namespace menuart {

namespace {

constexpr int kColumns = 16;
constexpr int kCellWidth = 18;
constexpr int kCellHeight = 24;
constexpr double kFontSize = 16;
constexpr double kBaseline = 18;

void DrawGlyph(cairo_t* cr, unsigned char code, int cellX, int cellY) {
    const std::string utf8 = platform::Cp1251ToUtf8(std::string(1, static_cast<char>(code)));
    const art::Font font{art::Face::Display, kFontSize};
    const double width = art::MeasureText(cr, font, utf8).width;
    // The widest letters are narrowed to keep clear of the next cell.
    const double squeeze = std::min(1.0, (kCellWidth - 2.0) / std::max(1.0, width));
    art::Saved saved(cr);
    cairo_translate(cr, cellX + kCellWidth / 2.0, cellY + kBaseline);
    cairo_scale(cr, squeeze, 1.0);
    art::UseFont(cr, font);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, -width / 2, 0);
    cairo_show_text(cr, utf8.c_str());
}

}  // namespace

void AddGlyphSheet(Pictures& out) {
    const std::string characters = TZorvaBitmapFont::DefaultCharacters();
    const int count = static_cast<int>(characters.size());
    const int rows = (count + kColumns - 1) / kColumns;
    TZilPictureEntry sheet = Single(kGlyphSheetName, kColumns * kCellWidth, rows * kCellHeight, [&](cairo_t* cr) {
        for (int i = 0; i < count; ++i)
            DrawGlyph(cr, static_cast<unsigned char>(characters[static_cast<size_t>(i)]), (i % kColumns) * kCellWidth,
                      (i / kColumns) * kCellHeight);
    });
    // The font's cells are the item's tiles.
    sheet.TileWidth = kCellWidth;
    sheet.TileHeight = kCellHeight;
    out.push_back(std::move(sheet));
}

}  // namespace menuart
