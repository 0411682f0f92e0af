/*
 * These tests cover platform::Application. A message hook sees each posted message before the
 * window's handlers and can mark it handled so the handler is skipped. Close requests go through
 * OnCloseQuery, and timers fire against a FakeClock until they are stopped. An exception from a
 * timer callback reaches OnException and the loop goes on, or, when no handler is set, it escapes
 * Run. The scancode-to-virtual-key table is checked on chosen keys.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"
#include "support/FakeClock.h"

namespace {

using platform::MessageKind;
using platform::PlatformMessage;

TEST(Application, HookSeesMessagesFirstAndCanHandleThem) {
    platform::Application app(true);
    app.CreateMainWindow({});
    std::vector<std::string> seen;
    app.OnKeyDown = [&](int vk) { seen.push_back("window down " + std::to_string(vk)); };
    app.OnMouseDown = [&](platform::MouseButton, int x, int y) {
        seen.push_back("window mouse " + std::to_string(x) + "," + std::to_string(y));
    };
    app.SetMessageHook([&](const PlatformMessage& m, bool& handled) {
        seen.push_back("hook " + std::to_string(static_cast<int>(m.kind)));
        // Only the click at x 150 is handled, so the window sees the key and the first click but
        // not the second.
        handled = m.kind == MessageKind::LeftButtonDown && platform::PointX(m.lParam) > 100;
    });
    app.PostMessage({MessageKind::KeyDown, app.WindowId(), platform::VK_ESCAPE, 0});
    app.PostMessage({MessageKind::LeftButtonDown, app.WindowId(), 0, platform::PackPoint(50, 60)});
    app.PostMessage({MessageKind::LeftButtonDown, app.WindowId(), 0, platform::PackPoint(150, 60)});
    EXPECT_TRUE(app.ProcessMessages());
    // Kind 9 is the posted KeyDown and kind 1 LeftButtonDown, and 27 is VK_ESCAPE.
    const std::vector<std::string> expected = {"hook 9", "window down 27", "hook 1", "window mouse 50,60", "hook 1"};
    EXPECT_EQ(seen, expected);
    // The pointer follows even the click the hook handled.
    EXPECT_EQ(app.PointerX(), 150);
    EXPECT_EQ(app.PointerY(), 60);
}

TEST(Application, CloseRequestAsksTheWindow) {
    platform::Application app(true);
    bool allow = false;
    app.OnCloseQuery = [&] { return allow; };
    // The window refuses the first request, so the application keeps running.
    app.RequestClose();
    EXPECT_FALSE(app.Terminated());
    allow = true;
    app.RequestClose();
    EXPECT_TRUE(app.Terminated());
}

TEST(Application, TimersFireOnTheirIntervalAndStop) {
    FakeClock clock;
    platform::Application app(true);
    app.SetClock(clock);
    int fired = 0;
    const int id = app.StartTimer(10, [&] { ++fired; });
    // Thirty-five advances of 1000 clock units fire the 10-interval timer exactly three times.
    for (int i = 0; i < 35; ++i) {
        clock.Advance(1000);
        app.FireDueTimers();
    }
    EXPECT_EQ(fired, 3);
    app.StopTimer(id);
    // Once the timer is stopped, no amount of time fires it again.
    clock.Advance(100'000);
    app.FireDueTimers();
    EXPECT_EQ(fired, 3);
}

// The loop shows nothing itself: an exception from a handler goes to the
// owner's OnException and the loop runs on; with no owner's handler it leaves Run.
TEST(Application, ExceptionsFromHandlersGoToTheOwner) {
    platform::ClearRecordedMessageBoxes();
    platform::Application app(true);
    int fired = 0;
    app.StartTimer(1, [&] {
        // The first firing throws and the second ends the loop, so Run returns only if the loop
        // survived the exception.
        if (++fired == 1) throw std::runtime_error("the first tick failed");
        app.Terminate();
    });
    std::vector<std::string> caught;
    app.OnException = [&](const std::exception& e) { caught.push_back(e.what()); };
    app.Run();
    EXPECT_EQ(caught, std::vector<std::string>{"the first tick failed"});
    EXPECT_EQ(fired, 2);  // it ran on to the next firing
    // The loop shows no message box of its own for a caught exception.
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());

    platform::Application unowned(true);
    unowned.StartTimer(1, [] { throw std::runtime_error("nobody catches this"); });
    // With no OnException set, the exception escapes Run.
    EXPECT_THROW(unowned.Run(), std::runtime_error);
}

TEST(VirtualKeys, TableIsFaithful) {
    // Scancodes as SDL numbers them: A = 4, 1 = 30, F8 = 65, keypad 1 = 89, Escape = 41, Up = 82.
    EXPECT_EQ(platform::VirtualKeyFromScancode(4), 65);
    EXPECT_EQ(platform::VirtualKeyFromScancode(30), 49);
    EXPECT_EQ(platform::VirtualKeyFromScancode(65), 119);
    EXPECT_EQ(platform::VirtualKeyFromScancode(89), 97);
    EXPECT_EQ(platform::VirtualKeyFromScancode(41), 27);
    EXPECT_EQ(platform::VirtualKeyFromScancode(82), 38);
    EXPECT_EQ(platform::VirtualKeyFromScancode(40), 13);
    // The keypad's digits by their place, whatever NumLock says: 2, 4, 6, 8 = 90, 92, 94, 96.
    EXPECT_EQ(platform::VirtualKeyFromScancode(90), platform::VK_NUMPAD2);
    EXPECT_EQ(platform::VirtualKeyFromScancode(92), platform::VK_NUMPAD4);
    EXPECT_EQ(platform::VirtualKeyFromScancode(94), platform::VK_NUMPAD6);
    EXPECT_EQ(platform::VirtualKeyFromScancode(96), platform::VK_NUMPAD8);
}

}  // namespace
