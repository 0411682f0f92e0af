// Window events of the main window: the frame tick, keys and mouse.
#include <cstdio>

#include "game/exit/LinkNote.h"
#include "game/input/PadInput.h"
#include "game/Unit_pr.h"
#include "platform/ProcessTime.h"

// The tick count rises first, so ReportRates sees this tick in its count. The link note and pad
// input are skipped while null, and both run before menu navigation and the state's tick.
void TForm1::ZorvaTimer1Timer() {
    ++TicksRun;
    CollectUploads();
    TickWatching();
    if (LinkNote) LinkNote->Tick();
    if (PadInput) PadInput->Tick();
    WatchPointer();
    NavigateMenu();
    TickState(GameState);
    if (ReportTickRate) ReportRates();
}

void TForm1::ReportRates() {
    const platform::GraphicsDevice* device = ZorvaScreen1.Device();
    const int shown = device != nullptr ? device->FramesShown() : 0;
    // Reported once, on the first tick whose device has shown a frame. A positive count implies
    // the device exists, so the dereference below needs no null check.
    if (!FirstFrameReported && shown > 0) {
        FirstFrameReported = true;
        std::fprintf(stderr, "tidewick: first frame shown %.0f ms after the program started (display: %d Hz)\n",
                     platform::MillisecondsSinceProcessStart(), device->RefreshRate());
    }
    // At 120 ticks a second this reports once a second. The frames are counted since the last
    // report: 250 shown now and 130 before gives 120.
    if (TicksRun % 120 != 0) return;
    std::fprintf(stderr, "tidewick: %d frames shown in the last second\n", shown - FramesShownAtLastReport);
    std::fprintf(stderr, "tidewick: %d ticks in the last second, %llu in all\n", ZorvaTimer1.FPS,
                 static_cast<unsigned long long>(TicksRun));
    FramesShownAtLastReport = shown;
}

void TForm1::HidePointerForPad() {
    PointerHiddenByPad = true;
    PadInUse = true;
    PointerSeen = PointerPosition();
}

void TForm1::WatchPointer() {
    const TPoint now = PointerPosition();
    // Any pointer move hands control back from the pad and clears both flags.
    if (now != PointerSeen) PointerHiddenByPad = PadInUse = false;
    PointerSeen = now;
}

void TForm1::SetKey(int key, bool down) {
    const auto k = static_cast<uint8_t>(key);
    if (!down) KeysReleased[k] = true;
    KeysDown[k] = down;
}

void TForm1::FormKeyDown(int message) {
    const int key = message & 0xFF;
    // Only a keyboard key ends pad use. A pad key leaves the flag as it is.
    if ((message & platform::kKeyFromPad) == 0) PadInUse = false;
    if (CaptureControlKey(key, (message & platform::kKeyFromPad) != 0)) return;
    // A pad's keys come through its own controls already.
    if ((message & platform::kKeyFromPad) != 0 || !RoutesKeys()) {
        SetKey(key, true);
        return;
    }
    // One press can yield several key changes, which are applied in the order the router gives.
    for (const TKeyRouter::TChange& change : KeyRouter.Press(key)) SetKey(change.Key, change.Down);
}

void TForm1::FormKeyUp(int message) {
    const int key = message & 0xFF;
    // The swallowed key-up only clears the held state and never marks the key released. It is
    // reset to 0, so only one key-up is swallowed.
    if (key == SwallowedKeyUp) {
        SwallowedKeyUp = 0;
        KeysDown[static_cast<uint8_t>(key)] = false;
        return;
    }
    // A key the router still holds is released through the router even when routing is now off.
    if ((message & platform::kKeyFromPad) != 0 || (!RoutesKeys() && !KeyRouter.Holds(key))) {
        SetKey(key, false);
        return;
    }
    for (const TKeyRouter::TChange& change : KeyRouter.Release(key)) SetKey(change.Key, change.Down);
}

void TForm1::FormMouseDown(platform::MouseButton button, int, int) {
    if (GameState != gsExitScreen || button != platform::MouseButton::Left || ExitScreen == nullptr) return;
    // Hover comes from the last tick; the exit button's rectangle closes the game even during the countdown.
    const std::vector<TButton> buttons = ExitScreen->Buttons;
    for (const TButton& b : buttons)
        if (b.Hover) ExitScreen->Activate(b);
}
