#include "game/input/PadControls.h"

#include <cmath>
#include <cstdlib>

#include "platform/VirtualKeys.h"

namespace {

using platform::PadButton;

bool PastDeadZone(int axis) { return std::abs(axis) * 100 > platform::kPadAxisMax * kStickDeadZonePercent; }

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

std::set<int> SteeringKeys(const TPadControls& c) {
    std::set<int> keys;
    if (c.Down(PadButton::DpadLeft) || (PastDeadZone(c.StickX) && c.StickX < 0)) keys.insert(platform::VK_LEFT);
    if (c.Down(PadButton::DpadRight) || (PastDeadZone(c.StickX) && c.StickX > 0)) keys.insert(platform::VK_RIGHT);
    if (c.Down(PadButton::DpadUp) || (PastDeadZone(c.StickY) && c.StickY < 0)) keys.insert(platform::VK_UP);
    if (c.Down(PadButton::DpadDown) || (PastDeadZone(c.StickY) && c.StickY > 0)) keys.insert(platform::VK_DOWN);
    return keys;
}

TPushDirection PointerPush(const TPadControls& c) {
    TPushDirection push;
    const double x = std::max(-1.0, static_cast<double>(c.StickX) / platform::kPadAxisMax);
    const double y = std::max(-1.0, static_cast<double>(c.StickY) / platform::kPadAxisMax);
    const double length = std::hypot(x, y);
    const double deadZone = kStickDeadZonePercent / 100.0;
    if (length > deadZone) {
        // Full push at the rim, none at the dead zone's edge.
        const double strength = std::min(1.0, (length - deadZone) / (1.0 - deadZone));
        push.X = x / length * strength;
        push.Y = y / length * strength;
    }
    if (c.Down(PadButton::DpadLeft) != c.Down(PadButton::DpadRight)) push.X = c.Down(PadButton::DpadLeft) ? -1 : 1;
    if (c.Down(PadButton::DpadUp) != c.Down(PadButton::DpadDown)) push.Y = c.Down(PadButton::DpadUp) ? -1 : 1;
    return push;
}

TPadBinding BindingFor(PadButton button, bool playing, bool paused) {
    using Kind = TPadBinding::Kind;
    switch (button) {
    case PadButton::A: return playing ? TPadBinding{Kind::Key, platform::VK_G} : TPadBinding{Kind::LeftMouseButton, 0};
    case PadButton::B:
    case PadButton::Back: return TPadBinding{Kind::Key, platform::VK_ESCAPE};
    case PadButton::Start:
        if (playing || paused) return TPadBinding{Kind::Key, platform::VK_P};
        return {};
    default: return {};
    }
}
