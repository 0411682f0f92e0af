/*
 * Keeps a table of each action's file name, two shipped key names, pad button and the virtual key
 * play reads, and builds the default controls from it. It also finds where a key or pad button is
 * bound and rebinds one so that it never sits on two places at once: a key or button moved from
 * elsewhere swaps with the one it replaces. BindKey leans on FindKey and BindPadButton on
 * FindPadButton for that search.
 */
#include "game/input/Controls.h"

#include "platform/VirtualKeys.h"

namespace {

using platform::PadButton;

struct TShipped {
    const char* name;
    const char* keys[kKeysPerAction];
    PadButton pad;
    int virtualKey;
};

// In the order of TGameAction.
constexpr TShipped kShipped[kGameActionCount] = {
    {"left", {"Left", "A"}, PadButton::DpadLeft, platform::VK_LEFT},
    {"right", {"Right", "D"}, PadButton::DpadRight, platform::VK_RIGHT},
    {"up", {"Up", "W"}, PadButton::DpadUp, platform::VK_UP},
    {"down", {"Down", "S"}, PadButton::DpadDown, platform::VK_DOWN},
    {"gas", {"G", "Space"}, PadButton::A, platform::VK_G},
    {"pause", {"P", "Pause"}, PadButton::Start, platform::VK_P},
    {"back", {"Escape", ""}, PadButton::B, platform::VK_ESCAPE},
};

// Indexes the table by the action's enum value, so kShipped must stay in TGameAction's order and
// hold kGameActionCount rows.
const TShipped& Shipped(TGameAction a) { return kShipped[static_cast<size_t>(a)]; }

}  // namespace

TControls DefaultControls() {
    TControls controls;
    for (TGameAction a : kGameActions) {
        for (int slot = 0; slot < kKeysPerAction; ++slot)
            controls[a].Keys[static_cast<size_t>(slot)] = platform::ScancodeFromKeyName(Shipped(a).keys[slot]);
        controls[a].Pad = Shipped(a).pad;
    }
    return controls;
}

std::string ActionName(TGameAction action) { return Shipped(action).name; }

std::optional<TGameAction> ActionNamed(std::string_view name) {
    for (TGameAction a : kGameActions)
        if (name == Shipped(a).name) return a;
    return std::nullopt;
}

int ActionKey(TGameAction action) { return Shipped(action).virtualKey; }

std::optional<TKeyPlace> FindKey(const TControls& controls, int scancode) {
    // 0 marks an empty slot, so without this check looking up 0 would report the first empty slot
    // as where "no key" sits.
    if (scancode == 0) return std::nullopt;
    for (TGameAction a : kGameActions)
        for (int slot = 0; slot < kKeysPerAction; ++slot)
            if (controls[a].Keys[static_cast<size_t>(slot)] == scancode) return TKeyPlace{a, slot};
    return std::nullopt;
}

std::optional<TGameAction> FindPadButton(const TControls& controls, PadButton button) {
    for (TGameAction a : kGameActions)
        if (controls[a].Pad == button) return a;
    return std::nullopt;
}

std::optional<TKeyPlace> BindKey(TControls& controls, TGameAction action, int slot, int scancode) {
    // A slot outside 0..1 changes nothing and returns nothing, the same answer as a key that came
    // from nowhere.
    if (slot < 0 || slot >= kKeysPerAction) return std::nullopt;
    int& target = controls[action].Keys[static_cast<size_t>(slot)];
    const std::optional<TKeyPlace> was = FindKey(controls, scancode);
    // Binding a key to the slot that already holds it is no move, so nothing is reported.
    if (was && was->Action == action && was->Slot == slot) return std::nullopt;
    // The old key moves before `target` is overwritten. For example, A on left's slot 1 bound to
    // up's slot 0 (holding Up) leaves left's slot 1 with Up and up's slot 0 with A, and returns
    // {Left, 1}.
    if (was) controls[was->Action].Keys[static_cast<size_t>(was->Slot)] = target;
    target = scancode;
    return was;
}

std::optional<TGameAction> BindPadButton(TControls& controls, TGameAction action, PadButton button) {
    const std::optional<TGameAction> was = FindPadButton(controls, button);
    // Compares the optional with the action, so this is true only when the button already belongs
    // to this action.
    if (was == action) return std::nullopt;
    // The other action takes this action's old button, which may be none and so leave it without
    // one.
    if (was) controls[*was].Pad = controls[action].Pad;
    controls[action].Pad = button;
    return was;
}
