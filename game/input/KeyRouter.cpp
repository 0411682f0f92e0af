#include "game/input/KeyRouter.h"

#include "platform/VirtualKeys.h"

namespace {

// The keypad's arrows and the arrow keys they stand for.
int ArrowOfKeypad(int virtualKey) {
    switch (virtualKey) {
    case platform::VK_NUMPAD4: return platform::VK_LEFT;
    case platform::VK_NUMPAD6: return platform::VK_RIGHT;
    case platform::VK_NUMPAD8: return platform::VK_UP;
    case platform::VK_NUMPAD2: return platform::VK_DOWN;
    default: return 0;
    }
}

// Every key play reads (the diver still knows the letters beside the arrows):
// none of them reaches play unless the controls bind it.
bool IsActionKey(int virtualKey) {
    if (ArrowOfKeypad(virtualKey) != 0) return true;
    for (int letter : {platform::VK_A, platform::VK_D, platform::VK_W, platform::VK_S})
        if (letter == virtualKey) return true;
    for (TGameAction a : kGameActions)
        if (ActionKey(a) == virtualKey) return true;
    return false;
}

}  // namespace

void TKeyRouter::Use(const TControls& controls) {
    byKey_.fill(std::nullopt);
    for (TGameAction a : kGameActions)
        for (int scancode : controls[a].Keys) {
            const int vk = platform::VirtualKeyFromScancode(scancode);
            if (vk > 0 && vk < static_cast<int>(byKey_.size()) && !byKey_[static_cast<size_t>(vk)])
                byKey_[static_cast<size_t>(vk)] = a;
        }
}

std::optional<TGameAction> TKeyRouter::ActionOf(int virtualKey) const {
    if (virtualKey <= 0 || virtualKey >= static_cast<int>(byKey_.size())) return std::nullopt;
    if (byKey_[static_cast<size_t>(virtualKey)]) return byKey_[static_cast<size_t>(virtualKey)];
    const int arrow = ArrowOfKeypad(virtualKey);
    return arrow != 0 ? byKey_[static_cast<size_t>(arrow)] : std::nullopt;
}

bool TKeyRouter::HeldFor(TGameAction action) const {
    for (const auto& [key, held] : held_)
        if (held == action) return true;
    return false;
}

std::vector<TKeyRouter::TChange> TKeyRouter::Press(int virtualKey) {
    if (held_.contains(virtualKey)) return {};  // the system's key repeat
    const std::optional<TGameAction> action = ActionOf(virtualKey);
    if (!action) {
        if (IsActionKey(virtualKey)) return {};
        return {TChange{virtualKey, true}};
    }
    const bool first = !HeldFor(*action);
    held_[virtualKey] = *action;
    if (!first) return {};
    return {TChange{ActionKey(*action), true}};
}

std::vector<TKeyRouter::TChange> TKeyRouter::Release(int virtualKey) {
    const auto it = held_.find(virtualKey);
    if (it == held_.end()) {
        // Pressed before play began (or unbound): play reads nothing of an unbound action key.
        if (IsActionKey(virtualKey) && !ActionOf(virtualKey)) return {};
        return {TChange{virtualKey, false}};
    }
    const TGameAction action = it->second;
    held_.erase(it);
    if (HeldFor(action)) return {};
    return {TChange{ActionKey(action), false}};
}
