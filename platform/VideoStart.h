#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// What the game says when it is started where no window can be shown (over
// ssh, on a text console without a display server).
inline constexpr const char* kNoDisplayMessage =
    "tidewick: no display found (DISPLAY and WAYLAND_DISPLAY are not set or cannot be opened)";

class NoDisplayError : public std::runtime_error {
public:
    NoDisplayError() : std::runtime_error(kNoDisplayMessage) {}
};

// The video drivers that show nothing: used only when SDL_VIDEODRIVER names them.
bool IsInvisibleVideoDriver(const std::string& driver);
// Whether the SDL_VIDEODRIVER value (one name or a comma-separated list) names `driver`.
bool VideoDriverRequested(const std::string& requested, const std::string& driver);

// Starts SDL's video, events and timers. Throws NoDisplayError when no display
// can be reached and the player did not ask for an invisible driver, so that
// the game never runs on without a window nobody can close.
void StartVideo();

}  // namespace platform
