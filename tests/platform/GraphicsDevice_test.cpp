// The drawing device's own failures: what it says when it cannot be made.
#include "platform/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Application.h"
#include "platform/Headless.h"
#include "support/ScopedEnvironment.h"

namespace {

// A window whose renderer SDL cannot make: the reason is SDL's own text.
TEST(GraphicsDevice, AFailedCreationSaysWhyInTheVideoSystemsOwnWords) {
    platform::SetHeadless(false);
    platform::Application app(false);
    platform::SetHeadless(true);
    app.CreateMainWindow(platform::WindowSettings{});
    platform::GraphicsDevice device;
    platform::PresentParameters parameters;
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    parameters.Window = app.NativeWindow();
    // The dummy video driver has no OpenGL: asked for it, SDL refuses.
    ScopedEnvironment renderer("TIDEWICK_RENDERER", "opengl");
    EXPECT_NE(device.CreateDevice(platform::DeviceType::Hardware, parameters), platform::kDeviceOk);
    const std::string reason = device.LastError();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find("Direct"), std::string::npos) << reason;
    EXPECT_EQ(device.CreateDevice(platform::DeviceType::Software, parameters), platform::kDeviceOk);
    EXPECT_TRUE(device.LastError().empty());
    parameters.BackBufferWidth = 0;
    EXPECT_NE(device.CreateDevice(platform::DeviceType::Software, parameters), platform::kDeviceOk);
    EXPECT_EQ(device.LastError(), "a back buffer of 0x600 pixels cannot be drawn");
}

}  // namespace
