#include "game/input/PadLabels.h"

#include "game/lang/Words.h"

std::string PadButtonLabel(platform::PadButton button) {
    using platform::PadButton;
    switch (button) {
    case PadButton::A: return "A";
    case PadButton::B: return "B";
    case PadButton::X: return "X";
    case PadButton::Y: return "Y";
    case PadButton::Back: return Tr("Select");
    case PadButton::Start: return Tr("Start");
    case PadButton::DpadUp: return Tr("D-pad up");
    case PadButton::DpadDown: return Tr("D-pad down");
    case PadButton::DpadLeft: return Tr("D-pad left");
    case PadButton::DpadRight: return Tr("D-pad right");
    }
    return {};
}
