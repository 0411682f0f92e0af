// What a desktop game is expected to do beyond its screens: switch full screen
// from the keyboard and stop when the player turns to another window.
#include "engine/ZorvaGUIWidgets.h"
#include "game/Unit_pr.h"
#include "platform/VirtualKeys.h"

void TForm1::FormFullScreenKey() {
    // The same switch as Apply on the options page; the option follows the
    // screen and reaches Config.cfg at the next save.
    const bool fullScreen = !ZorvaScreen1.FullScreen;
    ZorvaScreen1.ToggleFullScreen();
    Config.FullScreenOption = AppliedFullScreen = fullScreen;
    // The options page shows the mode the keys chose, and Apply keeps it.
    OptionsEdit.FullScreenOption = fullScreen;
    if (GameState == gsOptions && Buttons[2] != nullptr) ShowToggle(Buttons[2], fullScreen);
}

void TForm1::FormFocusChange(bool focused) {
    // The pause key, as if the player had pressed it: the next tick of play pauses.
    if (!focused && GameState == gsPlaying) KeysReleased[platform::VK_P] = true;
}
