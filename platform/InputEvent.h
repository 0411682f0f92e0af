#pragma once
#include <cstdint>
#include <string>

#include "platform/PlatformMessage.h"

namespace platform {

// One input event as the window system delivers it, before it becomes window
// messages: real events from SDL and events injected by an input script take
// the same path from here on.
enum class InputKind {
    KeyDown,
    KeyUp,  // Scancode (SDL's, layout-independent)
    Text,  // Text: UTF-8
    MouseMove,  // X, Y: client pixels
    MouseDown,
    MouseUp,  // Button, X, Y; DoubleClick on a second press in a row
    FocusLost,
    FocusGained,
    CloseRequest,
    WindowResized,  // X, Y: the new client size
};

struct InputEvent {
    InputKind kind = InputKind::CloseRequest;
    int scancode = 0;
    std::string text;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    bool doubleClick = false;
};

}  // namespace platform
