// What a real window shows is the back buffer, also when a frame draws and
// shows only the parts that changed since the last: the window on a virtual
// X server of the test's own, read back from the server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Application.h"
#include "platform/GraphicsDevice.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"
#include "support/VirtualDisplay.h"

// Last: their macros (None, True, Bool ...) must not meet the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace platform;

class RealWindowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = FindProgramOnPath("Xvfb");
        const std::string xdotool = FindProgramOnPath("xdotool");
        if (xvfb.empty() || xdotool.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup)";
        display_ = std::make_unique<VirtualDisplay>(xvfb);
        ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
        display_env_.emplace("DISPLAY", display_->Name());
        driver_env_.emplace("SDL_VIDEODRIVER", "x11");
        app_ = std::make_unique<Application>(false);
        WindowSettings settings;
        settings.caption = "Tidewick frames";
        app_->CreateMainWindow(settings);
        PresentParameters parameters;
        parameters.Window = app_->NativeWindow();
        ASSERT_EQ(device_.CreateDevice(DeviceType::Software, parameters), kDeviceOk);
        device_.SetPresentPacing(false);
        ASSERT_EQ(device_.CreateVertexBuffer(sizeof(ScreenVertex) * 8), kDeviceOk);
        device_.SetStreamSource();
        const ProgramResult found = RunProgram(xdotool, {"search", "--sync", "--onlyvisible", "--name", "Tidewick frames"});
        ASSERT_EQ(found.status, 0) << found.err;
        window_ = std::stoul(found.out);
        Pump();  // mapped and exposed
    }
    void TearDown() override {
        device_.ReleaseDevice();
        app_.reset();
        driver_env_.reset();
        display_env_.reset();
        display_.reset();
    }

    void Pump() {
        for (int i = 0; i < 20; ++i) {
            app_->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // A dark backdrop and a red square at (x, y).
    void Frame(int x, int y) {
        device_.Clear(0xFF102030, false);
        ASSERT_EQ(device_.BeginScene(), kDeviceOk);
        ScreenVertex* v = device_.LockVertexBuffer(4);
        const float corners[4][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
        for (int i = 0; i < 4; ++i) {
            v[i] = ScreenVertex{};
            v[i].X = static_cast<float>(x) + corners[i][0] - 0.5f;
            v[i].Y = static_cast<float>(y) + corners[i][1] - 0.5f;
            v[i].Color = 0xFFE02010;
        }
        ASSERT_EQ(device_.DrawTriangleFan(0, 2), kDeviceOk);
        device_.EndScene();
        ASSERT_EQ(device_.Present(), kDeviceOk);
    }

    // Pixels where the window on the server differs from the back buffer.
    int DifferingPixels() {
        std::vector<uint32_t> back;
        int width = 0, height = 0;
        EXPECT_TRUE(device_.ReadBackBuffer(back, width, height));
        Display* d = XOpenDisplay(display_->Name().c_str());
        if (d == nullptr) return -1;
        XImage* image = XGetImage(d, window_, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        int differing = image == nullptr ? -1 : 0;
        for (int y = 0; image != nullptr && y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((XGetPixel(image, x, y) & 0xFFFFFF) != (back[static_cast<size_t>(y) * width + x] & 0xFFFFFF))
                    ++differing;
        if (image != nullptr) XDestroyImage(image);
        XCloseDisplay(d);
        return differing;
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::optional<ScopedEnvironment> display_env_, driver_env_;
    std::unique_ptr<Application> app_;
    // The window's height for a moment, as the player dragging its edge.
    void ResizeTo(unsigned height) {
        Display* d = XOpenDisplay(display_->Name().c_str());
        ASSERT_NE(d, nullptr);
        XResizeWindow(d, window_, 800, height);
        XCloseDisplay(d);
        Pump();
    }

    GraphicsDevice device_;
    unsigned long window_ = 0;
};

TEST_F(RealWindowFrames, TheWindowShowsTheBackBufferWhenOnlyChangedPartsAreShown) {
    int inParts = 0;
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        Frame(100 + 23 * step, 200 + 7 * step);
        if (device_.LastChangedArea() > 0) ++inParts;
        EXPECT_EQ(DifferingPixels(), 0);
        Pump();
    }
    EXPECT_GE(inParts, 3);
    // Uncovered or resized, the window is shown whole again.
    ResizeTo(650);
    ResizeTo(600);
    Frame(300, 300);
    EXPECT_EQ(device_.LastChangedArea(), -1);
    EXPECT_EQ(DifferingPixels(), 0);
}

} // namespace
