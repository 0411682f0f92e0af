#pragma once
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "game/input/Controls.h"
#include "platform/GamePads.h"

// What all plugged-in pads together ask for: a button is down when it is down
// on any pad, and the stick is the one pushed furthest.
struct TPadControls {
    std::array<bool, platform::kPadButtonCount> Buttons{};
    int StickX = 0;  // the left stick, -32768..32767, right and down positive
    int StickY = 0;

    bool Down(platform::PadButton b) const { return Buttons[static_cast<size_t>(b)]; }
};

TPadControls CombinePads(const std::vector<platform::PadState>& pads);

// The kind of the pad with a button down (the first one), or `previous` when none is pressed.
platform::PadKind PressingKind(const std::vector<platform::PadState>& pads, platform::PadKind previous);

// The left stick's dead zone: inside it the stick counts as centred.
inline constexpr int kStickDeadZonePercent = 25;

// The arrow keys the left stick (and, when `withDpad`, the d-pad) hold down,
// as virtual-key codes.
std::set<int> SteeringKeys(const TPadControls& controls, bool withDpad = true);

// The keys of the steering actions (left, right, up, down) whose pad buttons
// the controls name and that are held: in play they steer for as long as they
// are held, wherever the press began.
std::set<int> SteeringButtonKeys(const TPadControls& controls, const TControls& bindings);

// Where the d-pad and the stick push the pointer: each component -1..1, the
// stick's push measured from the edge of its dead zone.
struct TPushDirection {
    double X = 0;
    double Y = 0;
    bool Any() const { return X != 0 || Y != 0; }
};
TPushDirection PointerPush(const TPadControls& controls);

// What the pads work: the diver in play, the pause screen, a menu page that
// moves a highlight by keys, or (the exit screen) the pointer.
enum class TPadMode { Playing, Paused, Menus, Pointer };

// What a pad button does when it goes down: a key (held while the button is
// held), the left mouse button at the pointer, or nothing.
struct TPadBinding {
    enum class Kind { None, Key, LeftMouseButton } What = Kind::None;
    int Key = 0;
};
// In play the buttons follow the player's controls; in the menus they are fixed.
// A pad that confirms on the right (platform::PadKind::Nintendo) has its two
// face buttons' meanings in the menus swapped.
TPadBinding BindingFor(platform::PadButton button, TPadMode mode, const TControls& controls = DefaultControls(),
                       platform::PadKind kind = platform::PadKind::Generic);
