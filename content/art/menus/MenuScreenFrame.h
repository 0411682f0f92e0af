#pragma once
// The common body of the menu screens drawn at (143, 130).
#include <string>

#include "content/art/ArtKit.h"
#include "content/art/menus/MenuLayout.h"

namespace menuart {

// A back-buffer position in the screen picture's own pixels.
constexpr double LocalX(int x) { return x - menulayout::kScreenX; }
constexpr double LocalY(int y) { return y - menulayout::kScreenY; }

// The glass panel with the screen's title on top and a gold rule under it.
void DrawScreenFrame(cairo_t* cr, const std::string& title);

}  // namespace menuart
