#pragma once
#include <array>
#include <functional>
#include <string>

#include "game/input/Controls.h"
#include "platform/GamePads.h"

// The words that tell the player which keys and pad buttons do what, as the
// help pages and the pause box write them: made from the player's controls
// and the kind of pad in use, in the current language (UTF-8).

// A key's name for the player; the game passes platform::KeyNameInLayout.
using TKeyNamer = std::function<std::string(int scancode)>;

// The steering keys of one of the two key slots, in the order the help page's
// key cross shows them: up, left, down, right.
inline constexpr int kCrossKeys = 4;
struct TKeyCross {
    std::array<std::string, kCrossKeys> Names;  // empty for a slot without a key
    bool Arrows = false;  // the four arrow keys, each on its own direction
    bool Empty() const;
};

struct TControlWords {
    std::array<TKeyCross, kKeysPerAction> Crosses;
    std::string SwimKeys;  // "the arrow keys or W A S D,"
    std::string SwimPad;  // "a gamepad's d-pad or stick"
    std::string BackMeaning;  // "leaves a screen (B on a pad)"
    std::string GasKey;  // the name on the gas key's cap; empty without a key
    std::string PauseKey;
    std::string PadButtons;  // "Gamepad: A gas, Start pause"
    std::string GasSentence;  // "G, or A on a gamepad, sends out a burst of bubbles, ..."
};

TControlWords MakeControlWords(const TControls& controls, platform::PadKind kind, const TKeyNamer& keyName);

// The pause box's line: the pause key, or the pad's pause button when a pad paused.
std::string PauseHint(const TControls& controls, platform::PadKind kind, bool pausedByPad, const TKeyNamer& keyName);

// The key an action is named by: its first key, or its second when the first is empty; 0 when it has none.
int NamingKey(const TActionBinding& binding);
