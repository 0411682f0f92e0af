#pragma once
#include <string>
#include <string_view>

namespace platform {

// Windows virtual-key numbers, the key codes the game's tables are indexed by.
// clang-format off
enum VirtualKey : int {
    VK_NONE = 0,
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46,
    VK_0 = 48, VK_9 = 57, VK_A = 65, VK_D = 68, VK_G = 71, VK_P = 80, VK_S = 83, VK_W = 87, VK_Z = 90,
    VK_LWIN = 91, VK_RWIN = 92, VK_APPS = 93,
    VK_NUMPAD0 = 96, VK_NUMPAD2 = 98, VK_NUMPAD4 = 100, VK_NUMPAD6 = 102, VK_NUMPAD8 = 104, VK_NUMPAD9 = 105, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
    VK_DECIMAL = 110, VK_DIVIDE = 111,
    VK_F1 = 112, VK_F11 = 122, VK_F12 = 123,
    VK_NUMLOCK = 144, VK_SCROLL = 145,
    VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190,
    VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222,
};
// clang-format on

// The virtual key of an SDL scancode (layout-independent), or VK_NONE.
int VirtualKeyFromScancode(int sdlScancode);

// A scancode whose virtual key is `virtualKey` (the main keyboard's before
// the numpad's: Return before Keypad Enter), or 0 when no key gives it.
int ScancodeOfVirtualKey(int virtualKey);

// The scancode of a key named as SDL names keys ("Left", "Return", "A",
// "Keypad 4"; any letter case), or 0 when no key has that name.
int ScancodeFromKeyName(std::string_view name);
// SDL's name of a scancode ("Keypad 4"), empty when it has none.
std::string KeyNameOfScancode(int sdlScancode);
// What the key at a scancode is called in the keyboard layout in use (UTF-8):
// the key that prints "Q" on a French keyboard sits where "A" is on an English
// one. SDL's own name of the scancode when the layout names nothing there.
std::string KeyNameInLayout(int sdlScancode);

}  // namespace platform
