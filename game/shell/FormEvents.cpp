// Window events of the main window: the frame tick, keys and mouse.
#include <cstdio>

#include "game/exit/LinkNote.h"
#include "game/input/PadInput.h"
#include "game/Unit_pr.h"
#include "platform/ProcessTime.h"

void TForm1::ZorvaTimer1Timer() {
    ++TicksRun;
    CollectUploads();
    if (LinkNote) LinkNote->Tick();
    if (PadInput) PadInput->Tick();
    TickState(GameState);
    if (ReportTickRate) ReportRates();
}

void TForm1::ReportRates() {
    const platform::GraphicsDevice* device = ZorvaScreen1.Device();
    const int shown = device != nullptr ? device->FramesShown() : 0;
    if (!FirstFrameReported && shown > 0) {
        FirstFrameReported = true;
        std::fprintf(stderr, "tidewick: first frame shown %.0f ms after the program started (display: %d Hz)\n",
                     platform::MillisecondsSinceProcessStart(), device->RefreshRate());
    }
    if (TicksRun % 120 != 0) return;
    std::fprintf(stderr, "tidewick: %d frames shown in the last second\n", shown - FramesShownAtLastReport);
    std::fprintf(stderr, "tidewick: %d ticks in the last second, %llu in all\n", ZorvaTimer1.FPS,
                 static_cast<unsigned long long>(TicksRun));
    FramesShownAtLastReport = shown;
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
