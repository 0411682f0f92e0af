// Hints shown on a level's intro: the first level tells a new player that the
// diver sinks unless steered up, with the key that does it.
#include "content/art/ArtWords.h"
#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

// An Up-arrow key cap, its top-left at (x, y).
void DrawUpKey(cairo_t* cr, double x, double y, double size) {
    const art::Rect cap{x, y, size, size};
    art::RoundedRectPath(cr, {cap.x, cap.y + 3, cap.w, cap.h}, 7);
    art::SetColor(cr, art::Hex(0x0E2F3A));
    cairo_fill(cr);
    art::RoundedRectPath(cr, cap, 7);
    art::SetColor(cr, art::Hex(0xE9F4F4));
    cairo_fill(cr);
    const double cx = cap.x + cap.w / 2, top = cap.y + cap.h * 0.26, bottom = cap.y + cap.h * 0.72;
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + cap.w * 0.24, bottom);
    cairo_line_to(cr, cx - cap.w * 0.24, bottom);
    cairo_close_path(cr);
    art::SetColor(cr, art::Hex(0x06222E));
    cairo_fill(cr);
}

void DrawSinkingHint(cairo_t* cr) {
    const auto& use = WorldPicture("hint_sink");
    const art::Rect pane{3, 3, use.TileWidth - 6.0, use.TileHeight - 6.0};
    art::DrawGlassPanel(cr, pane, 16);
    DrawUpKey(cr, 22, 17, 38);
    art::TextStyle title;
    title.goldFill = true;
    title.shadow = 0.8;
    const double textX = 78;
    const double room = pane.Right() - textX - 8;
    art::DrawText(cr, {art::Face::Display, 21}, art::Say("Your diver sinks slowly"), textX, 34, art::Align::Left, title,
                  room);
    art::TextStyle line;
    line.color = art::palette::Cream;
    art::DrawText(cr, {art::Face::Body, 14}, art::Say("Hold Up (or W) to swim up and stay afloat"), textX, 56,
                  art::Align::Left, line, room);
}

}  // namespace

void AddHints(Pictures& out) {
    out.push_back(Frames("hint_sink", 1, [](cairo_t* cr, int) { DrawSinkingHint(cr); }));
}

}  // namespace worldart
