// Window events of the main window: the frame tick, keys and mouse.
#include <cstdio>

#include "game/Unit_pr.h"

void TForm1::ZorvaTimer1Timer() {
    ++TicksRun;
    CollectUploads();
    TickState(GameState);
    if (ReportTickRate && TicksRun % 120 == 0) {
        std::fprintf(stderr, "tidewick: %d ticks in the last second, %llu in all\n", ZorvaTimer1.FPS,
                     static_cast<unsigned long long>(TicksRun));
    }
}

void TForm1::FormKeyDown(int key) { KeysDown[static_cast<uint8_t>(key)] = true; }

void TForm1::FormKeyUp(int key) {
    KeysReleased[static_cast<uint8_t>(key)] = true;
    KeysDown[static_cast<uint8_t>(key)] = false;
}

void TForm1::FormMouseDown(platform::MouseButton button, int, int) {
    if (GameState != gsExitScreen || button != platform::MouseButton::Left || ExitScreen == nullptr) return;
    // Hover comes from the last tick; the exit button's rectangle closes the game even during the countdown.
    const std::vector<TButton> buttons = ExitScreen->Buttons;
    for (const TButton& b : buttons)
        if (b.Hover) ExitScreen->Activate(b);
}
