#include "content/art/menus/MenuScreenFrame.h"

namespace menuart {

void DrawScreenFrame(cairo_t* cr, const std::string& title) {
    using namespace art;
    const double width = menulayout::kScreenWidth, height = menulayout::kScreenHeight;
    DrawGlassPanel(cr, {0, 0, width, height}, 18);
    TextStyle style;
    style.goldFill = true;
    style.outline = 1.5;
    style.outlineColor = Hex(0x2A1806);
    // Clear of the version the options screen writes at its top right.
    DrawText(cr, {Face::Display, 26}, title, width / 2, 38, Align::Center, style, 290);
    DrawGoldRule(cr, 60, width - 60, 52);
}

}  // namespace menuart
