// The version on the options screen, where a player looks for what they run.
#include "game/shell/GameVersion.h"
#include "game/Unit_pr.h"

void TForm1::DrawVersion() {
    // The options screen sets no font of its own: the main menu sets its own again.
    ZorvaFont1.SetFont("BinnerD", 12, 0);
    ZorvaFont1.SetColor(MakeARGB(168, 216, 218, 255));
    const std::string text = std::string("Tidewick ") + GameVersion();
    ZorvaFont1.TextOut(644 - ZorvaFont1.TextWidth(text), 140, text);
}
