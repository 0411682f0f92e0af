/*
 * Turns key presses into full-screen toggles, remembering Alt and every key it has taken so that
 * the taken key's repeats and release are swallowed too.
 */
#include "platform/FullScreenKeys.h"

#include "platform/VirtualKeys.h"

namespace platform {

FullScreenKeys::Action FullScreenKeys::KeyDown(int virtualKey) {
    // Masked to 0..255 so that any value indexes taken_ within bounds.
    const auto key = static_cast<unsigned>(virtualKey) & 0xFF;
    if (key == VK_MENU) {
        altDown_ = true;
        return Action::Pass;
    }
    if (taken_[key]) return Action::Take;  // the key repeating while held
    if (key == VK_F11 || (key == VK_RETURN && altDown_)) {
        taken_[key] = true;
        return Action::Toggle;
    }
    return Action::Pass;
}

bool FullScreenKeys::KeyUp(int virtualKey) {
    const auto key = static_cast<unsigned>(virtualKey) & 0xFF;
    if (key == VK_MENU) altDown_ = false;
    if (!taken_[key]) return false;
    taken_[key] = false;
    return true;
}

}  // namespace platform
