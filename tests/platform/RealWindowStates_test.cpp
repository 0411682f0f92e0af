// Full screen and back under a real window manager: the window comes back at
// the size it had, and a maximised window comes back maximised. The window on
// a virtual X server of the test's own, managed by openbox.
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/ScopedEnvironment.h"
#include "support/VirtualDisplay.h"

// Last: its macros (None, True, Bool ...) must not meet the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

// A window manager on the test's display, stopped when the test ends.
class WindowManager {
public:
    explicit WindowManager(const std::string& program) {
        std::string p = program, option = "--sm-disable";
        char* argv[] = {p.data(), option.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~WindowManager() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // One that does not stop within a second is stopped for good.
        int status = 0;
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Whether a window manager has taken the display (it names its check window on the root).
bool WindowManagerRuns(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const bool runs = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                         &after, &data) == Success &&
                      items == 1;
    if (data != nullptr) XFree(data);
    XCloseDisplay(d);
    return runs;
}

// Whether a window mapped now is shown within `wait`.
bool ProbeWindowIsMapped(Display* d, std::chrono::milliseconds wait) {
    const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 16, 16, 0, 0, 0);
    XSelectInput(d, probe, StructureNotifyMask);
    XMapWindow(d, probe);
    XFlush(d);
    bool mapped = false;
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!mapped && std::chrono::steady_clock::now() < end) {
        XEvent event;
        if (XCheckTypedWindowEvent(d, probe, MapNotify, &event)) mapped = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(d, probe);
    XFlush(d);
    return mapped;
}

// Whether the window manager shows new windows. It names its check window
// before it handles map requests, and a request it gets in between is lost: a
// window made then would wait for ever to be shown. So probe windows are made
// until one is shown, within `wait`.
bool WindowManagerMapsWindows(const std::string& display, std::chrono::seconds wait) {
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) return false;
    bool mapped = false;
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!mapped && std::chrono::steady_clock::now() < end)
        mapped = ProbeWindowIsMapped(d, std::chrono::milliseconds(500));
    XCloseDisplay(d);
    return mapped;
}

// One virtual X server with the window manager for the whole suite: a busy
// machine takes seconds to start them.
class RealWindowStates : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string xvfb = FindProgramOnPath("Xvfb");
        const std::string openbox = FindProgramOnPath("openbox");
        if (xvfb.empty() || openbox.empty()) return;
        display_ = new VirtualDisplay(xvfb, "1600x1000");
        if (display_->Name().empty()) return;
        setenv("DISPLAY", display_->Name().c_str(), 1);
        // On a busy machine a window manager now and then never takes the
        // display: it gets a second start.
        for (int start = 0; start < 2 && !WindowManagerRuns(display_->Name()); ++start) {
            delete manager_;
            manager_ = new WindowManager(openbox);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (!WindowManagerRuns(display_->Name()) && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        managed_ =
            WindowManagerRuns(display_->Name()) && WindowManagerMapsWindows(display_->Name(), std::chrono::seconds(20));
    }
    static void TearDownTestSuite() {
        delete manager_;
        manager_ = nullptr;
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        if (FindProgramOnPath("Xvfb").empty() || FindProgramOnPath("openbox").empty())
            GTEST_SKIP() << "Xvfb or openbox is not installed (scripts/setup)";
        ASSERT_TRUE(display_ != nullptr && !display_->Name().empty()) << "Xvfb did not start";
        // What is tested is the game's window under a window manager; one that
        // never comes up on a very busy machine (twice here, 30 s each) is the
        // machine's fault, said so, not the window's.
        if (!managed_) GTEST_SKIP() << "openbox did not take the display within 30 s";
        displayEnv_.emplace("DISPLAY", display_->Name());
        driverEnv_.emplace("SDL_VIDEODRIVER", "x11");
        app_ = std::make_unique<platform::Application>(false);
        app_->CreateMainWindow(platform::WindowSettings{});
        ASSERT_TRUE(Wait([this] { return app_->ClientWidth() == 800; }));
    }
    void TearDown() override {
        app_.reset();
        driverEnv_.reset();
        displayEnv_.reset();
    }

    // Runs the window's messages until `done` holds (false after 5 s), then a little longer.
    bool Wait(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (app_) app_->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (int i = 0; app_ && i < 10; ++i) {
            app_->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool SizeIs(int width, int height) const { return app_->ClientWidth() == width && app_->ClientHeight() == height; }

    // Full screen, which fills the screen, and back to a window.
    void FullScreenAndBack() {
        app_->SetFullScreen(true);
        ASSERT_TRUE(Wait([this] { return SizeIs(1600, 1000); })) << app_->ClientWidth() << "x" << app_->ClientHeight();
        app_->SetFullScreen(false);
        ASSERT_TRUE(Wait([this] { return !SizeIs(1600, 1000); }));
    }

    static inline VirtualDisplay* display_ = nullptr;
    static inline WindowManager* manager_ = nullptr;
    static inline bool managed_ = false;
    std::unique_ptr<platform::Application> app_;
    std::optional<ScopedEnvironment> displayEnv_, driverEnv_;
};

TEST_F(RealWindowStates, AWindowComesBackFromFullScreenAtTheSizeItHad) {
    app_->RestoreWindowSize(1000, 700, false);
    ASSERT_TRUE(Wait([this] { return SizeIs(1000, 700); }));
    FullScreenAndBack();
    EXPECT_TRUE(Wait([this] { return SizeIs(1000, 700); })) << app_->ClientWidth() << "x" << app_->ClientHeight();
    EXPECT_FALSE(app_->Maximized());
    EXPECT_EQ(app_->WindowedWidth(), 1000);
    EXPECT_EQ(app_->WindowedHeight(), 700);
}

TEST_F(RealWindowStates, AMaximisedWindowComesBackFromFullScreenMaximised) {
    app_->RestoreWindowSize(1000, 700, true);
    ASSERT_TRUE(Wait([this] { return app_->Maximized() && app_->ClientWidth() > 1000; }));
    const int width = app_->ClientWidth(), height = app_->ClientHeight();
    FullScreenAndBack();
    EXPECT_TRUE(Wait([&] { return app_->Maximized() && SizeIs(width, height); }))
        << app_->ClientWidth() << "x" << app_->ClientHeight() << (app_->Maximized() ? " maximised" : "");
    // Un-maximised, it takes the size it had before.
    EXPECT_EQ(app_->WindowedWidth(), 1000);
    EXPECT_EQ(app_->WindowedHeight(), 700);
}

TEST_F(RealWindowStates, AGameStartedFullScreenComesBackToTheKeptWindow) {
    // The settings ask for full screen before the kept size is known.
    app_->SetFullScreen(true);
    ASSERT_TRUE(Wait([this] { return SizeIs(1600, 1000); }));
    app_->RestoreWindowSize(1100, 750, false);
    EXPECT_TRUE(app_->FullScreen());
    app_->SetFullScreen(false);
    EXPECT_TRUE(Wait([this] { return SizeIs(1100, 750); })) << app_->ClientWidth() << "x" << app_->ClientHeight();
}

}  // namespace
