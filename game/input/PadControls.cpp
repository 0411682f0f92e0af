/*
 * Turns the state of the plugged-in pads into input the game reads. CombinePads merges every pad
 * into one TPadControls, which SteeringKeys and SteeringButtonKeys turn into held arrow keys and
 * PointerPush into a pointer movement. BindingFor says what a button press does in each mode,
 * following the player's controls only in play. PressingKind keeps no state of its own: the caller
 * passes back the previous kind.
 */
#include "game/input/PadControls.h"

#include <cmath>
#include <cstdlib>

#include "platform/VirtualKeys.h"

namespace {

using platform::PadButton;

// Compares |axis| × 100 with kPadAxisMax × percent rather than dividing, so an axis counts as
// pushed only beyond 25% of its full range.
bool PastDeadZone(int axis) { return std::abs(axis) * 100 > platform::kPadAxisMax * kStickDeadZonePercent; }

// On a tie the earlier value stays, so of two pads pushed equally far the first in the list wins.
int Stronger(int a, int b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

TPadControls CombinePads(const std::vector<platform::PadState>& pads) {
    TPadControls controls;
    for (const platform::PadState& pad : pads) {
        for (size_t b = 0; b < controls.Buttons.size(); ++b)
            controls.Buttons[b] = controls.Buttons[b] || pad.Buttons[b];
        controls.StickX = Stronger(controls.StickX, pad.Axis(platform::PadAxis::LeftX));
        controls.StickY = Stronger(controls.StickY, pad.Axis(platform::PadAxis::LeftY));
    }
    return controls;
}

// Only button presses change the kind, not stick movement, and the first pad in the list with any
// button down decides it.
platform::PadKind PressingKind(const std::vector<platform::PadState>& pads, platform::PadKind previous) {
    for (const platform::PadState& pad : pads)
        for (bool down : pad.Buttons)
            if (down) return pad.Kind;
    return previous;
}

std::set<int> SteeringKeys(const TPadControls& c, bool withDpad) {
    // With `withDpad` false only the stick can hold arrows; the d-pad and stick are ORed, so
    // either one holds an arrow.
    auto dpad = [&](PadButton b) { return withDpad && c.Down(b); };
    std::set<int> keys;
    if (dpad(PadButton::DpadLeft) || (PastDeadZone(c.StickX) && c.StickX < 0)) keys.insert(platform::VK_LEFT);
    if (dpad(PadButton::DpadRight) || (PastDeadZone(c.StickX) && c.StickX > 0)) keys.insert(platform::VK_RIGHT);
    if (dpad(PadButton::DpadUp) || (PastDeadZone(c.StickY) && c.StickY < 0)) keys.insert(platform::VK_UP);
    if (dpad(PadButton::DpadDown) || (PastDeadZone(c.StickY) && c.StickY > 0)) keys.insert(platform::VK_DOWN);
    return keys;
}

namespace {

bool IsSteering(TGameAction a) {
    return a == TGameAction::Left || a == TGameAction::Right || a == TGameAction::Up || a == TGameAction::Down;
}

}  // namespace

// Gives play's keys for the actions, not the player's keyboard keys, so a button bound to left
// holds the left arrow.
std::set<int> SteeringButtonKeys(const TPadControls& c, const TControls& bindings) {
    std::set<int> keys;
    for (TGameAction a : kGameActions)
        if (IsSteering(a) && bindings[a].Pad && c.Down(*bindings[a].Pad)) keys.insert(ActionKey(a));
    return keys;
}

TPushDirection PointerPush(const TPadControls& c) {
    TPushDirection push;
    // The clamp makes the most negative axis value reach exactly -1, matching the positive side.
    const double x = std::max(-1.0, static_cast<double>(c.StickX) / platform::kPadAxisMax);
    const double y = std::max(-1.0, static_cast<double>(c.StickY) / platform::kPadAxisMax);
    const double length = std::hypot(x, y);
    const double deadZone = kStickDeadZonePercent / 100.0;
    if (length > deadZone) {
        // Full push at the rim, none at the dead zone's edge.
        const double strength = std::min(1.0, (length - deadZone) / (1.0 - deadZone));
        // Dividing by the length keeps the direction and `strength` sets the size: a stick pushed
        // 62.5% right gives (0.625 - 0.25) / 0.75 = 0.5 for X.
        push.X = x / length * strength;
        push.Y = y / length * strength;
    }
    // The d-pad replaces the stick on an axis only when exactly one of its two directions is down;
    // both or neither leave the stick's push.
    if (c.Down(PadButton::DpadLeft) != c.Down(PadButton::DpadRight)) push.X = c.Down(PadButton::DpadLeft) ? -1 : 1;
    if (c.Down(PadButton::DpadUp) != c.Down(PadButton::DpadDown)) push.Y = c.Down(PadButton::DpadUp) ? -1 : 1;
    return push;
}

TPadBinding BindingFor(PadButton button, TPadMode mode, const TControls& controls, platform::PadKind kind) {
    using Kind = TPadBinding::Kind;
    // Confirm and cancel by meaning, not by position.
    if (mode != TPadMode::Playing && kind == platform::PadKind::Nintendo) {
        // Only outside play are A and B swapped, and the lookup and mode checks below all use the
        // swapped button.
        if (button == PadButton::A) button = PadButton::B;
        else if (button == PadButton::B) button = PadButton::A;
    }
    const std::optional<TGameAction> action = FindPadButton(controls, button);
    switch (mode) {
    case TPadMode::Playing:
        // A steering button is held by the steering itself.
        if (action && !IsSteering(*action)) return TPadBinding{Kind::Key, ActionKey(*action)};
        return {};
    case TPadMode::Paused:
        if (action == TGameAction::Pause || action == TGameAction::Back)
            return TPadBinding{Kind::Key, ActionKey(*action)};
        // A press of A that is bound to neither pause nor back clicks at the pointer.
        if (button == PadButton::A) return TPadBinding{Kind::LeftMouseButton, 0};
        return {};
    case TPadMode::Menus:
        if (button == PadButton::A) return TPadBinding{Kind::Key, platform::VK_RETURN};
        // Start presses the page's main button (the name page's OK under the letter board).
        if (button == PadButton::Start) return TPadBinding{Kind::Key, platform::VK_PAUSE};
        if (button == PadButton::B || button == PadButton::Back) return TPadBinding{Kind::Key, platform::VK_ESCAPE};
        return {};  // the d-pad steers the highlight
    case TPadMode::Pointer:
        if (button == PadButton::A) return TPadBinding{Kind::LeftMouseButton, 0};
        if (button == PadButton::B || button == PadButton::Back) return TPadBinding{Kind::Key, platform::VK_ESCAPE};
        return {};
    }
    // Reached only by a mode value outside the enum's four.
    return {};
}
