// Over a watched run: the keys its player held, small in the top-left
// corner (the first three), the watching speed and the watcher's own keys.
#include "game/lang/Words.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"

namespace {

constexpr int kPanelX = 8, kPanelY = 8;
constexpr int kKeyWidth = 62, kKeyStep = 66, kKeysShown = 3;
constexpr int kKeysX = kPanelX + 8, kKeysY = kPanelY + 6;
constexpr TARGB kKeyColor = MakeARGB(20, 36, 52, 255);
constexpr TARGB kHintColor = MakeARGB(190, 222, 230, 255);
constexpr TARGB kSpeedColor = MakeARGB(255, 226, 110, 255);

}  // namespace

void TForm1::DrawWatchOverlay(const std::vector<std::string>& keys, int speed) {
    DrawPicture("watchpanel", 0, kPanelX, kPanelY);
    for (int i = 0; i < kKeysShown; ++i) {
        const int x = kKeysX + kKeyStep * i;
        if (static_cast<size_t>(i) >= keys.size()) break;
        DrawPicture("watchkey", 1, x, kKeysY);
        const TTextBox box{x + kKeyWidth / 2, kKeysY + 6, kKeyWidth, 4, 11, 8};
        WriteInBox(box, TCuttableText{"", keys[static_cast<size_t>(i)], ""}, kKeyColor);
    }
    const TTextBox hint{kPanelX + 88, kPanelY + 36, 168, 4, 11, 8};
    WriteInBox(hint, TCuttableText{"", Tr("F: faster    Esc: leave"), ""}, kHintColor);
    const TTextBox rate{kPanelX + 186, kPanelY + 36, 36, 2, 12, 9};
    WriteInBox(rate, TCuttableText{"", "x" + std::to_string(speed), ""}, kSpeedColor);
}
