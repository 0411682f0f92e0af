#include "platform/VideoStart.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool StartDisplayDriver(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    // SDL turns SIGINT and SIGTERM into a quit event: a close request like the caption button.
    return SDL_InitSubSystem(kSubsystems) == 0;
}

}  // namespace

bool IsInvisibleVideoDriver(const std::string& driver) {
    const std::string name = Lower(driver);
    return name == "offscreen" || name == "dummy";
}

bool VideoDriverRequested(const std::string& requested, const std::string& driver) {
    std::istringstream names(requested);
    std::string name;
    while (std::getline(names, name, ',')) {
        if (Lower(name) == Lower(driver)) return true;
    }
    return false;
}

void StartVideo() {
    // The game draws a letter board of its own for pad players: the system's
    // on-screen keyboard (on handhelds) would cover it. Named by its text, as
    // SDL's headers name it only from 2.28 on; older versions ignore it.
    SDL_SetHint("SDL_ENABLE_SCREEN_KEYBOARD", "0");
    const std::string requested = Environment("SDL_VIDEODRIVER");
    if (requested.empty()) {
        // Only a display server will do: SDL is not left to settle for a driver that shows nothing.
        if (!Environment("DISPLAY").empty() && StartDisplayDriver("x11")) return;
        if (!Environment("WAYLAND_DISPLAY").empty() && StartDisplayDriver("wayland")) return;
        throw NoDisplayError();
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        throw std::runtime_error(std::string("Cannot start the window system: ") + SDL_GetError());
    }
    const char* chosen = SDL_GetCurrentVideoDriver();
    const std::string driver = chosen != nullptr ? chosen : "";
    if (IsInvisibleVideoDriver(driver) && !VideoDriverRequested(requested, driver)) {
        SDL_QuitSubSystem(kSubsystems);
        throw NoDisplayError();
    }
}

}  // namespace platform
