// Input from a real window system: the application's window on a virtual X
// server of the test's own, driven by xdotool as a player's keyboard and mouse.
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/VirtualKeys.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"
#include "support/VirtualDisplay.h"

// Last: its macros (None, True, Bool ...) must not meet the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using platform::MessageKind;
using platform::PlatformMessage;

// The window manager's part when the player presses a window's close button:
// the WM_DELETE_WINDOW request sent to the window.
bool PressCloseButton(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d, window, False, NoEventMask, &e) != 0;
    XCloseDisplay(d);
    return sent;
}

// The pointer put at a point of the window the way a tablet or a remote
// desktop moves it: a jump, with no relative motion of a mouse.
bool JumpPointer(const std::string& display, unsigned long window, int x, int y) {
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) return false;
    XWarpPointer(d, None, window, 0, 0, 0, 0, x, y);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

class RealWindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = FindProgramOnPath("Xvfb");
        xdotool_ = FindProgramOnPath("xdotool");
        if (xvfb.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup)";
        display_ = std::make_unique<VirtualDisplay>(xvfb);
        ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
        display_env_.emplace("DISPLAY", display_->Name());
        driver_env_.emplace("SDL_VIDEODRIVER", "x11");
        app_ = std::make_unique<platform::Application>(false);
        platform::WindowSettings settings;
        settings.caption = "Tidewick input";
        app_->CreateMainWindow(settings);
        app_->SetMessageHook([this](const PlatformMessage& m, bool&) { seen_.push_back(m); });
        const ProgramResult found = Xdo({"search", "--sync", "--onlyvisible", "--name", "Tidewick input"});
        ASSERT_EQ(found.status, 0) << found.err;
        window_ = std::stoul(found.out);
        ASSERT_EQ(Xdo({"windowfocus", "--sync", std::to_string(window_)}).status, 0);
        Pump([] { return false; }, std::chrono::milliseconds(200));  // the focus and mapping events
        seen_.clear();
    }
    void TearDown() override {
        app_.reset();
        driver_env_.reset();
        display_env_.reset();
        display_.reset();
    }
    ProgramResult Xdo(const std::vector<std::string>& args) { return RunProgram(xdotool_, args); }

    // Dispatches window-system messages until `done` says so or the time is up
    // (a guard against waiting for ever, not a speed check).
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            app_->ProcessMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // The characters received so far, as Windows-1251 bytes.
    std::string Chars() const {
        std::string chars;
        for (const PlatformMessage& m : seen_)
            if (m.kind == MessageKind::Char) chars += static_cast<char>(m.wParam);
        return chars;
    }
    std::vector<PlatformMessage> Clicks() const {
        std::vector<PlatformMessage> clicks;
        for (const PlatformMessage& m : seen_)
            if (m.kind == MessageKind::LeftButtonDown || m.kind == MessageKind::LeftButtonUp ||
                m.kind == MessageKind::LeftButtonDoubleClick)
                clicks.push_back(m);
        return clicks;
    }

    std::string xdotool_;
    std::unique_ptr<VirtualDisplay> display_;
    std::optional<ScopedEnvironment> display_env_, driver_env_;
    std::unique_ptr<platform::Application> app_;
    unsigned long window_ = 0;
    std::vector<PlatformMessage> seen_;
};

TEST_F(RealWindowInput, TypedTextArrivesAsWindows1251WithBackspaceAndEnter) {
    ASSERT_EQ(Xdo({"type", "--delay", "20", "Zoe"}).status, 0);
    ASSERT_EQ(Xdo({"key", "--delay", "20", "BackSpace", "Return"}).status, 0);
    EXPECT_TRUE(Pump([this] { return Chars().size() >= 5; })) << Chars();
    EXPECT_EQ(Chars(), std::string("Zoe\x08\x0D"));
    // A Cyrillic letter typed through a Russian layout: one byte, 0xE6.
    const ProgramResult layout =
        RunProgram(FindProgramOnPath("setxkbmap"), {"-display", display_->Name(), "-layout", "ru"});
    if (layout.status != 0) {
        GTEST_SKIP() << "no Russian keyboard layout on this machine; Latin text checked only";
    }
    seen_.clear();
    ASSERT_EQ(Xdo({"type", "--delay", "20", "\xD0\xB6"}).status, 0);  // UTF-8 for the letter zhe
    EXPECT_TRUE(Pump([this] { return !Chars().empty(); }));
    EXPECT_EQ(Chars(), "\xE6");
}

TEST_F(RealWindowInput, ADoubleClickArrivesAfterAClick) {
    ASSERT_EQ(Xdo({"mousemove", "--window", std::to_string(window_), "120", "90"}).status, 0);
    ASSERT_EQ(Xdo({"click", "--repeat", "2", "--delay", "60", "1"}).status, 0);
    EXPECT_TRUE(Pump([this] { return Clicks().size() >= 4; }));
    const std::vector<PlatformMessage> clicks = Clicks();
    ASSERT_EQ(clicks.size(), 4u);
    const MessageKind expected[] = {MessageKind::LeftButtonDown, MessageKind::LeftButtonUp,
                                    MessageKind::LeftButtonDoubleClick, MessageKind::LeftButtonUp};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(clicks[i].kind, expected[i]) << i;
        EXPECT_EQ(platform::PointX(clicks[i].lParam), 120) << i;
        EXPECT_EQ(platform::PointY(clicks[i].lParam), 90) << i;
    }
}

TEST_F(RealWindowInput, ThePointerIsReadWhereItJumpedTo) {
    auto moveSeenAt = [this](int x, int y) {
        for (const PlatformMessage& m : seen_)
            if (m.kind == MessageKind::MouseMove && platform::PointX(m.lParam) == x && platform::PointY(m.lParam) == y)
                return true;
        return false;
    };
    const std::pair<int, int> jumps[] = {{120, 90}, {700, 500}, {40, 560}, {400, 300}};
    for (const auto& [x, y] : jumps) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        ASSERT_TRUE(JumpPointer(display_->Name(), window_, x, y));
        EXPECT_TRUE(Pump([&] { return moveSeenAt(x, y); }));
        // The window saw the move there; the pointer read now must agree with it.
        EXPECT_EQ(app_->PointerX() - app_->WindowLeft(), x);
        EXPECT_EQ(app_->PointerY() - app_->WindowTop(), y);
    }
}

TEST_F(RealWindowInput, TheCloseButtonEndsTheLoopOnlyWhenTheWindowAgrees) {
    bool allow = false;
    int asked = 0;
    app_->OnCloseQuery = [&] {
        ++asked;
        return allow;
    };
    ASSERT_TRUE(PressCloseButton(display_->Name(), window_));
    // The window is asked (SDL may report the one press twice: as the window's
    // close and as the last window going); refused, the loop goes on.
    EXPECT_TRUE(Pump([&] { return asked >= 1; }));
    Pump([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_FALSE(app_->Terminated());
    const int refused = asked;
    allow = true;
    ASSERT_TRUE(PressCloseButton(display_->Name(), window_));
    EXPECT_TRUE(Pump([&] { return app_->Terminated(); }));
    EXPECT_GT(asked, refused);
}

}  // namespace
