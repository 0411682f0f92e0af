/*
 * Feeds synthetic input events to the application and checks that they become, in order, the same
 * window messages real input produces, with keys named by SDL key names. Dispatched drains the
 * queue through ProcessMessages with a hook that records each message, so messages only appear
 * once it runs, while focus and close requests take effect during InjectInput itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::InputEvent;
using platform::InputKind;
using platform::MessageKind;

InputEvent Key(InputKind kind, const char* name) {
    InputEvent e;
    e.kind = kind;
    // An unknown name gives scancode 0.
    e.scancode = platform::ScancodeFromKeyName(name);
    return e;
}

InputEvent Mouse(InputKind kind, int x, int y, platform::MouseButton button = platform::MouseButton::Left,
                 bool doubleClick = false) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.doubleClick = doubleClick;
    return e;
}

// Every message the hook sees, as "kind wParam x,y".
std::vector<std::string> Dispatched(platform::Application& app) {
    std::vector<std::string> seen;
    // The hook records the kind, wParam and the point unpacked from lParam; it leaves its bool
    // argument untouched.
    app.SetMessageHook([&](const platform::PlatformMessage& m, bool&) {
        seen.push_back(std::to_string(static_cast<int>(m.kind)) + " " + std::to_string(m.wParam) + " " +
                       std::to_string(platform::PointX(m.lParam)) + "," + std::to_string(platform::PointY(m.lParam)));
    });
    app.ProcessMessages();
    return seen;
}

TEST(InjectedInput, BecomesTheWindowMessagesRealInputBecomes) {
    platform::Application app(true);
    app.CreateMainWindow({});
    app.InjectInput(Key(InputKind::KeyDown, "Return"));  // Enter is a character too
    app.InjectInput(Key(InputKind::KeyUp, "Keypad 4"));
    app.InjectInput(Key(InputKind::KeyDown, "Mute"));  // no virtual key: nothing
    InputEvent text;
    text.kind = InputKind::Text;
    text.text = "A\xD0\x96\xF0\x9F\x98\x80";  // A, Cyrillic Zhe, and a character Windows-1251 lacks
    app.InjectInput(text);
    app.InjectInput(Mouse(InputKind::MouseMove, 30, 40));
    app.InjectInput(Mouse(InputKind::MouseDown, 31, 41, platform::MouseButton::Left, true));
    app.InjectInput(Mouse(InputKind::MouseUp, 31, 41));
    app.InjectInput(Mouse(InputKind::MouseDown, 32, 42, platform::MouseButton::Right));
    // Read in step with the injections: Return gives a key message and a character message, both
    // carrying 13; Keypad 4 up gives 100; Mute gives nothing; the text gives character messages 65
    // and 198 and none for the character Windows-1251 lacks; each mouse event gives one message
    // with its point, the double-click and the right press each with their own kind.
    const std::vector<std::string> expected = {
        "9 13 0,0",  "8 13 0,0",  "10 100 0,0", "8 65 0,0",  "8 198 0,0",
        "0 0 30,40", "3 0 31,41", "2 0 31,41",  "4 0 32,42",
    };
    EXPECT_EQ(Dispatched(app), expected);
    // The pointer follows the last mouse event, the right press at 32,42.
    EXPECT_EQ(app.PointerX(), 32);
    EXPECT_EQ(app.PointerY(), 42);
}

TEST(InjectedInput, FocusAndCloseRequestsTakeEffectAtOnce) {
    platform::Application app(true);
    app.CreateMainWindow({});
    int asked = 0;
    // The close query answers no on its first call and yes on its second.
    app.OnCloseQuery = [&] { return ++asked == 2; };
    InputEvent e;
    e.kind = InputKind::FocusLost;
    app.InjectInput(e);
    // The focus changes without any call to ProcessMessages.
    EXPECT_FALSE(app.WindowHasFocus());
    e.kind = InputKind::FocusGained;
    app.InjectInput(e);
    EXPECT_TRUE(app.WindowHasFocus());
    e.kind = InputKind::CloseRequest;
    app.InjectInput(e);
    EXPECT_FALSE(app.Terminated());  // the window said no
    app.InjectInput(e);
    EXPECT_TRUE(app.Terminated());
}

TEST(KeyNames, AreSdlsInAnyCaseAndReadBackTheSame) {
    for (const char* name : {"Left", "Return", "Escape", "Space", "A", "Z", "F1", "F12", "Keypad 4", "Backspace"}) {
        const int scancode = platform::ScancodeFromKeyName(name);
        EXPECT_NE(scancode, 0) << name;
        EXPECT_EQ(platform::KeyNameOfScancode(scancode), name);
    }
    // The lookup ignores case, and the keypad name maps to VK_NUMPAD4.
    EXPECT_EQ(platform::ScancodeFromKeyName("keypad 4"), platform::ScancodeFromKeyName("Keypad 4"));
    EXPECT_EQ(platform::VirtualKeyFromScancode(platform::ScancodeFromKeyName("Keypad 4")), platform::VK_NUMPAD4);
    // A misspelt or empty name gives 0, and scancode 0 or one out of range gives an empty name.
    EXPECT_EQ(platform::ScancodeFromKeyName("Rihgt"), 0);
    EXPECT_EQ(platform::ScancodeFromKeyName(""), 0);
    EXPECT_EQ(platform::KeyNameOfScancode(0), "");
    EXPECT_EQ(platform::KeyNameOfScancode(100000), "");
}

}  // namespace
