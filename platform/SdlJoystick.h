#pragma once
#include <SDL.h>

namespace platform {

// The library's joystick behind a handle that the platform's headers keep as void*.
inline SDL_Joystick* AsJoystick(void* p) { return static_cast<SDL_Joystick*>(p); }

}  // namespace platform
