#pragma once
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "game/input/Controls.h"

// The keyboard in play, through the player's controls: a key bound to an
// action holds that action's key as play reads it (the left arrow for left,
// G for gas); a key play reads (arrows, W A S D, G, P, Esc, the keypad's
// arrows) that is bound to nothing does nothing; any other key passes unchanged. The keypad's arrows stand for the
// arrow keys.
class TKeyRouter {
public:
    struct TChange {
        int Key;
        bool Down;
        bool operator==(const TChange&) const = default;
    };

    explicit TKeyRouter(const TControls& controls = DefaultControls()) { Use(controls); }
    void Use(const TControls& controls);

    std::vector<TChange> Press(int virtualKey);
    std::vector<TChange> Release(int virtualKey);
    // Whether a key went down through the controls and is still held.
    bool Holds(int virtualKey) const { return held_.contains(virtualKey); }

private:
    std::optional<TGameAction> ActionOf(int virtualKey) const;
    bool HeldFor(TGameAction action) const;

    std::array<std::optional<TGameAction>, 256> byKey_{};
    std::map<int, TGameAction> held_;
};
