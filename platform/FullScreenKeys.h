#pragma once
#include <array>

namespace platform {

// The desktop's full-screen keys, taken before the game sees them: Alt+Enter
// and F11 switch between a window and full screen. A taken key's repeats and
// its release are taken too, so Enter never also confirms a dialog.
class FullScreenKeys {
public:
    enum class Action { Pass, Toggle, Take };

    Action KeyDown(int virtualKey);
    // True when the release belongs to a taken key.
    bool KeyUp(int virtualKey);
    // The window lost the keyboard: Alt is no longer known to be held.
    void Forget() { altDown_ = false; }

private:
    bool altDown_ = false;
    std::array<bool, 256> taken_{};
};

}  // namespace platform
