#pragma once
#include <string>

#include "platform/GamePads.h"

// What the game calls a pad's button to the player, in the current language
// (UTF-8), as the pad's kind prints it: the bottom face button is "A" on most
// pads, "Cross" on a PlayStation pad and "B" on a Nintendo one.
std::string PadButtonLabel(platform::PadButton button, platform::PadKind kind = platform::PadKind::Generic);

// Whether the pad confirms with its right face button and cancels with the
// bottom one (the other way round from most pads).
bool ConfirmsOnTheRight(platform::PadKind kind);
