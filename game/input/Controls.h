#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GamePads.h"

// The player's controls: each action of play has two keys and one pad button.
// Keys are kept as SDL scancodes (a position on the keyboard, whatever the
// layout prints on it); 0 is no key.
enum class TGameAction { Left, Right, Up, Down, Gas, Pause, Back };
inline constexpr int kGameActionCount = 7;
inline constexpr std::array<TGameAction, kGameActionCount> kGameActions = {
    TGameAction::Left, TGameAction::Right, TGameAction::Up,  TGameAction::Down,
    TGameAction::Gas,  TGameAction::Pause, TGameAction::Back};
inline constexpr int kKeysPerAction = 2;

struct TActionBinding {
    std::array<int, kKeysPerAction> Keys{};
    std::optional<platform::PadButton> Pad;
    bool operator==(const TActionBinding&) const = default;
};

struct TControls {
    std::array<TActionBinding, kGameActionCount> Actions{};

    TActionBinding& operator[](TGameAction a) { return Actions[static_cast<size_t>(a)]; }
    const TActionBinding& operator[](TGameAction a) const { return Actions[static_cast<size_t>(a)]; }
    bool operator==(const TControls&) const = default;
};

// The shipped controls: arrows and W A S D, G and Space for gas, P and Pause,
// Esc; the pad's d-pad, A, Start and B.
TControls DefaultControls();

// The action's name in the file ("left", "gas", ...), and the action of a name.
std::string ActionName(TGameAction action);
std::optional<TGameAction> ActionNamed(std::string_view name);

// The virtual key the game's play reads for an action (the left arrow for
// left, G for gas, P for pause, Esc for back).
int ActionKey(TGameAction action);

// Where a key sits in the controls.
struct TKeyPlace {
    TGameAction Action;
    int Slot;
};
std::optional<TKeyPlace> FindKey(const TControls& controls, int scancode);
std::optional<TGameAction> FindPadButton(const TControls& controls, platform::PadButton button);

// Puts `scancode` on the action's slot. A key already used elsewhere is not
// doubled: it swaps with the slot's old key, and the place it came from is
// returned so that the page can say so.
std::optional<TKeyPlace> BindKey(TControls& controls, TGameAction action, int slot, int scancode);
// The same for the pad button; the action it came from is returned.
std::optional<TGameAction> BindPadButton(TControls& controls, TGameAction action, platform::PadButton button);
