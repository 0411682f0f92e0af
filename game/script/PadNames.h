#pragma once
#include <optional>
#include <string>

#include "platform/GamePads.h"

// The names input scripts give a pad's sticks and buttons: leftx, lefty,
// rightx, righty; a, b, x, y, start, back, dpad_up, dpad_down, dpad_left, dpad_right.
std::optional<platform::PadAxis> PadAxisNamed(const std::string& name);
std::optional<platform::PadButton> PadButtonNamed(const std::string& name);
std::string PadAxisName(platform::PadAxis axis);
std::string PadButtonName(platform::PadButton button);

// The largest pad number a script may name.
inline constexpr int kLargestScriptPad = 15;
