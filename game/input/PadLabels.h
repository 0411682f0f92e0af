#pragma once
#include <string>

#include "platform/GamePads.h"

// What the game calls a pad's button to the player, in the current language (UTF-8).
std::string PadButtonLabel(platform::PadButton button);
