#pragma once
#include <cstdint>

namespace platform {

// The window messages the application dispatches, in the shape the GUI's hook
// expects: mouse positions packed into lParam (low 16 bits X, high 16 bits Y,
// client pixels), the virtual key or the Windows-1251 character in wParam.
enum class MessageKind {
    MouseMove,
    LeftButtonDown,
    LeftButtonUp,
    LeftButtonDoubleClick,
    RightButtonDown,
    RightButtonUp,
    MiddleButtonDown,
    MiddleButtonUp,
    Char,
    KeyDown,
    KeyUp,
};

struct PlatformMessage {
    MessageKind kind = MessageKind::MouseMove;
    uint32_t window = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// Set in the wParam of a key message that a game controller's button sent, beside
// the virtual key in the low byte: the window's key handlers then know the pad
// from the keyboard.
inline constexpr uint32_t kKeyFromPad = 0x100;

inline constexpr uint32_t PackPoint(int x, int y) {
    return (static_cast<uint32_t>(x) & 0xFFFF) | ((static_cast<uint32_t>(y) & 0xFFFF) << 16);
}
inline constexpr int PointX(uint32_t lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
inline constexpr int PointY(uint32_t lParam) { return static_cast<int16_t>(lParam >> 16); }

enum class MouseButton { Left, Right, Middle };

}  // namespace platform
