/*
 * Maps pad axis and button enums to their script names and back, by position in two name tables,
 * so each table's order must match its enum.
 */
#include "game/script/PadNames.h"

namespace {

// In the order of platform::PadAxis and platform::PadButton.
constexpr const char* kAxisNames[platform::kPadAxisCount] = {"leftx", "lefty", "rightx", "righty"};
constexpr const char* kButtonNames[platform::kPadButtonCount] = {
    "a", "b", "x", "y", "back", "start", "dpad_up", "dpad_down", "dpad_left", "dpad_right"};

// Linear search: an unknown name gives nullopt, and the first match wins.
template <size_t N>
std::optional<int> IndexOf(const std::string& name, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

std::optional<platform::PadAxis> PadAxisNamed(const std::string& name) {
    const std::optional<int> i = IndexOf(name, kAxisNames);
    if (!i) return std::nullopt;
    return static_cast<platform::PadAxis>(*i);
}

std::optional<platform::PadButton> PadButtonNamed(const std::string& name) {
    const std::optional<int> i = IndexOf(name, kButtonNames);
    if (!i) return std::nullopt;
    return static_cast<platform::PadButton>(*i);
}

// Indexes the table directly, so the value must be a real enumerator below the table's count.
std::string PadAxisName(platform::PadAxis axis) { return kAxisNames[static_cast<size_t>(axis)]; }

std::string PadButtonName(platform::PadButton button) { return kButtonNames[static_cast<size_t>(button)]; }
