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
#include <string>
#include <thread>
#include <vector>

#include "platform/VirtualKeys.h"
#include "support/RunProgram.h"

// Last: its macros (None, True, Bool ...) must not meet the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using platform::MessageKind;
using platform::PlatformMessage;

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// An Xvfb of the test's own on a display it picks itself (it reports the free
// number it took); stopped when the test ends.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        // No network listener: clients reach it through its local socket only.
        std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // The display number, once the server is ready for clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 30'000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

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

class RealWindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = FindProgram("Xvfb");
        xdotool_ = FindProgram("xdotool");
        if (xvfb.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup)";
        display_ = std::make_unique<VirtualDisplay>(xvfb);
        ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", display_->Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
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
        unsetenv("SDL_VIDEODRIVER");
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
    const ProgramResult layout = RunProgram(FindProgram("setxkbmap"), {"-display", display_->Name(), "-layout", "ru"});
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

} // namespace
