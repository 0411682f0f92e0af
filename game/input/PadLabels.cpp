/*
 * Turns a pad button into the name the player sees on that kind of pad, and says which kinds swap
 * the confirm and cancel roles. Only the Nintendo kind confirms on the right.
 */
#include "game/input/PadLabels.h"

#include "game/lang/Words.h"

bool ConfirmsOnTheRight(platform::PadKind kind) { return kind == platform::PadKind::Nintendo; }

std::string PadButtonLabel(platform::PadButton button, platform::PadKind kind) {
    using platform::PadButton;
    using platform::PadKind;
    // The face buttons by position: bottom, right, left, top.
    switch (button) {
    // A Nintendo pad prints its face letters the other way round, so the bottom button reads "B",
    // the right "A", the left "Y" and the top "X". Letters and symbols go out untranslated, while
    // the named shapes and words pass through Tr.
    case PadButton::A: return kind == PadKind::PlayStation ? Tr("Cross") : kind == PadKind::Nintendo ? "B" : "A";
    case PadButton::B: return kind == PadKind::PlayStation ? Tr("Circle") : kind == PadKind::Nintendo ? "A" : "B";
    case PadButton::X: return kind == PadKind::PlayStation ? Tr("Square") : kind == PadKind::Nintendo ? "Y" : "X";
    case PadButton::Y: return kind == PadKind::PlayStation ? Tr("Triangle") : kind == PadKind::Nintendo ? "X" : "Y";
    case PadButton::Back:
        if (kind == PadKind::Nintendo) return "-";
        return kind == PadKind::PlayStation ? Tr("Share") : kind == PadKind::Xbox ? Tr("View") : Tr("Select");
    case PadButton::Start:
        if (kind == PadKind::Nintendo) return "+";
        return kind == PadKind::PlayStation || kind == PadKind::Xbox ? Tr("Menu") : Tr("Start");
    case PadButton::DpadUp: return Tr("D-pad up");
    case PadButton::DpadDown: return Tr("D-pad down");
    case PadButton::DpadLeft: return Tr("D-pad left");
    case PadButton::DpadRight: return Tr("D-pad right");
    }
    // Reached only for a button value outside the cases above, which gets an empty label.
    return {};
}
