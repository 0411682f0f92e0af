/*
 * Draws every picture of the given image lists onto one PNG for review. LayOut first decodes each
 * PNG into a surface and places it in rows under its list's header, giving up when one fails to
 * decode. DrawContactSheet then paints the background and headers, and for each placed picture
 * DrawPlaced draws its label, a checkerboard, the scaled image and DrawTileGrid's tile lines and
 * pattern numbers. Placed entries point into the caller's lists and own their surfaces, so the
 * layout lives only for one call.
 */
#include "content/art/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtKit.h"

namespace {

using namespace art;

constexpr double kSheetWidth = 1800;
constexpr double kMargin = 24;
constexpr double kGap = 22;
constexpr double kLabelHeight = 34;
constexpr double kHeaderHeight = 54;
constexpr double kMaxPictureWidth = 820, kMaxPictureHeight = 420;

struct Placed {
    const TZilPictureEntry* entry;
    SurfacePtr surface;
    double x, y, scale;
};

struct Header {
    std::string title;
    double y;
};

struct Layout {
    std::vector<Placed> pictures;
    std::vector<Header> headers;
    double height = 0;
};

// Only ever shrinks: a 1600×300 picture gets min(1, 820/1600, 420/300) = 0.5125.
double ScaleFor(int width, int height) { return std::min({1.0, kMaxPictureWidth / width, kMaxPictureHeight / height}); }

// Flows the pictures of every list into rows; false when one does not decode.
bool LayOut(const std::vector<TContactSheetList>& lists, Layout& layout) {
    double y = kMargin;
    for (const TContactSheetList& list : lists) {
        layout.headers.push_back({list.Title, y});
        y += kHeaderHeight;
        double x = kMargin, rowHeight = 0;
        for (const TZilPictureEntry& entry : list.Pictures) {
            SurfacePtr surface = SurfaceFromPng(entry.Png);
            if (!surface) return false;
            const int w = cairo_image_surface_get_width(surface.get()),
                      h = cairo_image_surface_get_height(surface.get());
            const double scale = ScaleFor(w, h);
            // Cells are at least 180 wide so the label has room; the label band sits above the
            // image.
            const double cellWidth = std::max(w * scale, 180.0), cellHeight = h * scale + kLabelHeight;
            // A row breaks when the cell would cross the right margin, unless it is the row's
            // first cell. From x 24, two 820-wide cells fit (the second ends at 1686 ≤ 1776), a
            // third starts a new row.
            if (x + cellWidth > kSheetWidth - kMargin && x > kMargin) {
                x = kMargin;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            layout.pictures.push_back({&entry, std::move(surface), x, y, scale});
            x += cellWidth + kGap;
            rowHeight = std::max(rowHeight, cellHeight);
        }
        y += rowHeight + kGap * 2;
    }
    layout.height = y + kMargin;
    return true;
}

// A dark fill with lighter 8-pixel squares, shifted by 8 on every other row and clipped to the
// area, so transparent pixels show against a checkerboard.
void DrawChecker(cairo_t* cr, const Rect& r) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    SetColor(cr, Hex(0x3A3F44));
    cairo_fill(cr);
    Saved saved(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    for (double y = r.y; y < r.Bottom(); y += 8)
        for (double x = r.x + (static_cast<int>((y - r.y) / 8) % 2) * 8; x < r.Right(); x += 16)
            cairo_rectangle(cr, x, y, 8, 8);
    SetColor(cr, Hex(0x4C5258));
    cairo_fill(cr);
}

void DrawTileGrid(cairo_t* cr, const Placed& p, int width, int height) {
    const TZilPictureEntry& e = *p.entry;
    // A size of 0 means the picture is one tile; columns and rows count whole tiles, at least one
    // each.
    const int tileW = e.TileWidth > 0 ? e.TileWidth : width, tileH = e.TileHeight > 0 ? e.TileHeight : height;
    const int columns = std::max(1, width / tileW), rows = std::max(1, height / tileH);
    const double top = p.y + kLabelHeight;
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xFF4FD8, 0.8));
    for (int c = 0; c <= columns; ++c) {
        // Rounding plus 0.5 centres the 1-pixel lines on pixels so they stay sharp.
        cairo_move_to(cr, std::round(p.x + c * tileW * p.scale) + 0.5, top);
        cairo_line_to(cr, std::round(p.x + c * tileW * p.scale) + 0.5, top + rows * tileH * p.scale);
    }
    for (int r = 0; r <= rows; ++r) {
        cairo_move_to(cr, p.x, std::round(top + r * tileH * p.scale) + 0.5);
        cairo_line_to(cr, p.x + columns * tileW * p.scale, std::round(top + r * tileH * p.scale) + 0.5);
    }
    cairo_stroke(cr);
    // A single tile gets no number.
    if (columns * rows <= 1) return;
    // Pattern numbers; a glyph sheet's many cells get only every eighth number.
    const int every = columns * rows > 16 ? 8 : 1;
    // Numbers run row by row from 0; above 16 tiles only 0, 8, 16 and so on are labelled.
    for (int i = 0; i < columns * rows; i += every) {
        const double x = p.x + (i % columns) * tileW * p.scale + 2, y = top + (i / columns) * tileH * p.scale + 2;
        cairo_rectangle(cr, x, y, 16, 12);
        SetColor(cr, Hex(0xFF4FD8, 0.85));
        cairo_fill(cr);
        DrawText(cr, {Face::BodyBold, 9}, std::to_string(i), x + 8, y + 9.5, Align::Center, {Hex(0xFFFFFF), 0});
    }
}

void DrawPlaced(cairo_t* cr, const Placed& p) {
    const int width = cairo_image_surface_get_width(p.surface.get());
    const int height = cairo_image_surface_get_height(p.surface.get());
    const TZilPictureEntry& e = *p.entry;
    const TextStyle plain{Hex(0xF2F2F2), 0};
    const TextStyle quiet{Hex(0xA9B4BA), 0};
    DrawText(cr, {Face::BodyBold, 13}, e.Name, p.x, p.y + 13, Align::Left, plain);
    const int tileW = e.TileWidth > 0 ? e.TileWidth : width, tileH = e.TileHeight > 0 ? e.TileHeight : height;
    std::string info = std::to_string(width) + "x" + std::to_string(height) + "  tile " + std::to_string(tileW) + "x" +
                       std::to_string(tileH) + "  patterns " + std::to_string((width / tileW) * (height / tileH));
    // A scale of 0.5125 appends "at 51%".
    if (p.scale < 1) info += "  at " + std::to_string(static_cast<int>(std::lround(p.scale * 100))) + "%";
    DrawText(cr, {Face::Body, 10}, info, p.x, p.y + 28, Align::Left, quiet);
    const Rect area{p.x, p.y + kLabelHeight, width * p.scale, height * p.scale};
    DrawChecker(cr, area);
    {
        Saved saved(cr);
        cairo_translate(cr, area.x, area.y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, p.surface.get(), 0, 0);
        // Shrunk pictures are smoothed; at full size nearest sampling keeps pixels exact.
        cairo_pattern_set_filter(cairo_get_source(cr), p.scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    }
    DrawTileGrid(cr, p, width, height);
}

}  // namespace

std::string DrawContactSheet(const std::vector<TContactSheetList>& lists) {
    Layout layout;
    if (!LayOut(lists, layout)) return {};
    // The sheet is always 1800 wide and as tall as the layout, rounded up.
    Canvas canvas(static_cast<int>(kSheetWidth), static_cast<int>(std::ceil(layout.height)));
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, canvas.Width(), canvas.Height());
    SetColor(cr, Hex(0x23282C));
    cairo_fill(cr);
    for (const Header& h : layout.headers) {
        DrawText(cr, {Face::BodyBold, 24}, h.title, kMargin, h.y + 28, Align::Left, {Hex(0xFFFFFF), 0});
        cairo_rectangle(cr, kMargin, h.y + 38, kSheetWidth - 2 * kMargin, 1);
        SetColor(cr, Hex(0x5A6268));
        cairo_fill(cr);
    }
    for (const Placed& p : layout.pictures) DrawPlaced(cr, p);
    return canvas.Png();
}
