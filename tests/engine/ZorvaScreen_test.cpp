/*
 * Tests the screen. The helpers pack colours, and the setters clamp colour depth and refresh rate.
 * Creating a screen forces a point as the decimal separator. Back-buffer sizes are chosen from the
 * requested mode. Default device states and the blend-mode table are checked, along with vertex
 * colour modulation and screen transforms. Scenes must begin before they present. Device creation
 * falls back to software, and a total failure is reported fatally through the fixture's error
 * list, never through a message box. Saved states survive Reset, components are notified in kind
 * order, lost devices are recovered, and screenshots are written.
 */
#include "engine/ZorvaScreen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "engine/ZorvaImageList.h"
#include "platform/Application.h"

namespace {

using platform::RenderState;
using platform::TextureStageState;

TEST(ScreenColours, HelpersAndSetters) {
    // MakeARGB takes red, green, blue, then alpha and packs them as 0xAARRGGBB. ColorToARGB reads
    // its colour as 0x00BBGGRR, so 0x00442211 has red 0x11 and blue 0x44. ToARGB also treats a
    // 24-bit value as BGR and makes it opaque.
    EXPECT_EQ(MakeARGB(0x22, 0x33, 0x44, 0x11), 0x11223344u);
    EXPECT_EQ(ColorToARGB(0x00442211, 0x80), 0x80112244u);
    EXPECT_EQ(ToARGB(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(ToARGB(-1), 0xFFFFFFFFu);
    EXPECT_EQ(ToARGB(0x1000000), 0x1000000u);
    EXPECT_EQ(OpaqueBlack(), 0xFF000000u);
    EXPECT_EQ(ColorToARGB(0x80000005, 255), 0xFFFFFFFFu);  // clWindow: white in the classic scheme

    TZorvaScreen screen;
    // SetColor takes packed ARGB. Changing a single channel keeps the others, so red 0xAA gives
    // 0x11AA3344.
    screen.SetColor(0x11223344);
    EXPECT_EQ(screen.GetAlpha(), 0x11);
    EXPECT_EQ(screen.GetRed(), 0x22);
    EXPECT_EQ(screen.GetGreen(), 0x33);
    EXPECT_EQ(screen.GetBlue(), 0x44);
    screen.SetRed(0xAA);
    EXPECT_EQ(screen.GetPackedColor(), 0x11AA3344u);
}

TEST(ScreenProperties, SetterRules) {
    TZorvaScreen screen;
    // Colour depth defaults to 16 and accepts only 16 or 32; anything else falls back to 16. A
    // refresh rate of 65 is stored as 0, while 85 and 240 are kept.
    EXPECT_EQ(screen.GetBpp(), 16);
    struct BppCase {
        int in, out;
    };
    for (BppCase c : {BppCase{24, 16}, BppCase{32, 32}, BppCase{8, 16}}) {
        screen.SetBpp(c.in);
        EXPECT_EQ(screen.GetBpp(), c.out) << c.in;
    }
    struct RateCase {
        uint32_t in, out;
    };
    for (RateCase c : {RateCase{65, 0}, RateCase{85, 85}, RateCase{240, 240}, RateCase{0, 0}}) {
        screen.SetFrequency(c.in);
        EXPECT_EQ(screen.GetFrequency(), c.out) << c.in;
    }
}

// A desktop whose numbers use a decimal comma (de_DE, made by scripts/setup).
// Restores the "C" locale afterwards, whatever happens in between.
class CommaLocale : public ::testing::Test {
protected:
    // Tries locales whose decimal separator is a comma until one can be constructed; std::locale
    // throws runtime_error when a name is not installed. With none available, the test is skipped.
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
            try {
                std::locale::global(std::locale(name));  // sets the C locale too
                name_ = name;
                break;
            } catch (const std::runtime_error&) {}
        }
        if (name_.empty())
            GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup makes de_DE.UTF-8)";
    }
    // Both the C++ global locale and the C locale are restored, since a change to the global
    // locale also changes the C one.
    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    std::string name_;
};

// The assertions first prove that the comma locale is active. Constructing a screen must then make
// printf, iostreams and strtod all use a point.
TEST_F(CommaLocale, CreatingTheScreenMakesThePointTheDecimalSeparator) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name_;
    std::ostringstream before;
    before << 1.5;
    ASSERT_EQ(before.str(), "1,5") << name_;

    TZorvaScreen screen;
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 1.5);
    EXPECT_STREQ(printed, "1.5");
    std::ostringstream streamed;
    streamed << 1.5;
    EXPECT_EQ(streamed.str(), "1.5");
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

class ScreenTest : public HeadlessScreenTest {};

// A full-screen 1280x800 request falls back to 800x600 and beeps once. 1280x1024 is kept, and
// windowed mode keeps any size. There is one back buffer in full screen and 0 in a window.
TEST_F(ScreenTest, FullScreenSizesAndBackBufferCount) {
    struct Case {
        bool fullScreen;
        int w, h;
        int expectW, expectH;
        int beeps;
    };
    const Case cases[] = {
        {true, 1280, 1024, 1280, 1024, 0},
        {true, 1280, 800, 800, 600, 1},
        {false, 1280, 800, 1280, 800, 0},
    };
    for (const Case& c : cases) {
        TZorvaScreen s;
        s.FullScreen = c.fullScreen;
        s.Width = c.w;
        s.Height = c.h;
        ASSERT_EQ(s.Initialize(), 0);
        EXPECT_EQ(s.GetPresentParameters().BackBufferWidth, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(s.GetPresentParameters().BackBufferHeight, c.expectH);
        EXPECT_EQ(s.BeepCount(), c.beeps);
        EXPECT_EQ(s.BBCount, c.fullScreen ? 1 : 0);
    }
}

TEST_F(ScreenTest, DefaultStatesAndBlendTable) {
    Start();
    platform::GraphicsDevice& d = *screen.Device();
    EXPECT_EQ(d.GetRenderState(RenderState::SrcBlend), platform::kBlendSrcAlpha);
    EXPECT_EQ(d.GetRenderState(RenderState::DestBlend), platform::kBlendInvSrcAlpha);
    EXPECT_EQ(d.GetRenderState(RenderState::CullMode), platform::kCullNone);
    EXPECT_EQ(d.GetTextureStageState(TextureStageState::MagFilter), platform::kFilterPoint);
    EXPECT_EQ(d.GetTextureStageState(TextureStageState::MinFilter), platform::kFilterPoint);

    // Setting the current blend mode or -1 writes no device state, as the unchanged write counter
    // shows.
    const int writes = d.StateWrites();
    screen.SetBlendMode(0);  // the current mode
    screen.SetBlendMode(-1);
    EXPECT_EQ(d.StateWrites(), writes);

    struct Case {
        int mode;
        uint32_t src, dst;
    };
    using namespace platform;
    // Each mode selects a source and destination blend factor. Mode 255 falls back to the same
    // alpha blending as mode 14.
    const Case cases[] = {{1, kBlendOne, kBlendOne},
                          {2, kBlendSrcAlpha, kBlendOne},
                          {5, kBlendZero, kBlendSrcColor},
                          {9, kBlendInvDestColor, kBlendZero},
                          {13, kBlendInvDestColor, kBlendInvDestColor},
                          {14, kBlendSrcAlpha, kBlendInvSrcAlpha},
                          {255, kBlendSrcAlpha, kBlendInvSrcAlpha}};
    for (const Case& c : cases) {
        screen.SetBlendMode(c.mode);
        EXPECT_EQ(screen.GetBlendMode(), c.mode);
        EXPECT_EQ(d.GetRenderState(RenderState::SrcBlend), c.src) << c.mode;
        EXPECT_EQ(d.GetRenderState(RenderState::DestBlend), c.dst) << c.mode;
    }
}

// Each channel becomes round(global×vertex/255). For example, 0x80×0x80 = 16384, and 16384/255 =
// 64.25, which gives 0x40. Alpha is modulated in the same way.
TEST_F(ScreenTest, SubmitVerticesColoursAndTransforms) {
    Start();
    // Each channel is scaled by the global colour's with a rounded division by 255.
    struct Case {
        TARGB global, vertex, expected;
    };
    for (const Case& c : {Case{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, Case{0xFFFFFFFF, 0x80402010, 0x80402010},
                          Case{0x80FFFFFF, 0xFFFFFFFF, 0x80FFFFFF}, Case{0xFF808080, 0xFF808080, 0xFF404040},
                          Case{0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFF}}) {
        screen.SetColor(c.global);
        TScreenVertex v{500, 300, 0, 1, c.vertex, 0, 0};
        screen.SubmitVertices(&v, 1);
        EXPECT_EQ(v.Color, c.expected) << std::hex << c.global << " x " << c.vertex;
        EXPECT_FLOAT_EQ(v.X, 500);
    }

    screen.SetColor(0x80FFFFFF);
    // A rotation of 90 degrees turns about the back-buffer centre (400,300). Point (500,300) is
    // offset (100,0), which becomes (0,100), giving (400,400). Alpha is still modulated.
    screen.Rotation = 90;
    TScreenVertex r{500, 300, 0, 1, 0xFFFFFFFF, 0, 0};
    screen.SubmitVertices(&r, 1);
    EXPECT_EQ(r.Color >> 24, 128u);
    EXPECT_NEAR(r.X, 400, 1e-3);
    EXPECT_NEAR(r.Y, 400, 1e-3);

    screen.Rotation = 0;
    // Scaling also works about the centre, and the offset is added afterwards. X: 400 +
    // (410−400)×2 + 5 = 425. Y: 310 − 3 = 307.
    screen.ScaleX = 2;
    screen.OffsetX = 5;
    screen.OffsetY = -3;
    TScreenVertex s{410, 310, 0, 1, 0, 0, 0};
    screen.SubmitVertices(&s, 1);
    EXPECT_FLOAT_EQ(s.X, 425);
    EXPECT_FLOAT_EQ(s.Y, 307);
}

// EndScene without a BeginScene presents nothing. Only a begun scene is presented, and it ends the
// scene state.
TEST_F(ScreenTest, EndSceneWithoutBeginPresentsNothing) {
    Start();
    screen.EndScene();
    EXPECT_EQ(screen.Device()->Presents(), 0);
    screen.BeginScene();
    EXPECT_TRUE(screen.IsInScene());
    screen.EndScene();
    EXPECT_FALSE(screen.IsInScene());
    EXPECT_EQ(screen.Device()->Presents(), 1);
}

// The second Initialize is made to fail its first device creation. The screen then switches to
// software rendering without showing anything.
TEST_F(ScreenTest, HardwareFailureFallsBackToSoftware) {
    TZorvaScreen s;
    s.ShowMouseCursor = false;
    // Create once, then let the hardware device fail when the screen creates it again.
    ASSERT_EQ(s.Initialize(), 0);
    s.Device()->FailNextDeviceCreations(1);
    EXPECT_EQ(s.Initialize(), 0);
    EXPECT_EQ(s.RenderMode, rmSoftware);
    EXPECT_EQ(s.Device()->Type(), platform::DeviceType::Software);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

// The message keeps its first sentence and gives the video system's reason
// where it used to name a missing runtime; the screen shows nothing itself.
TEST_F(ScreenTest, NoDeviceAtAllIsFatalAndSaysWhy) {
    // Two failed creations, hardware and then software, leave no device and produce one fatal
    // Device error. That error appends the driver's reason to the fixed text.
    Start();
    screen.Device()->FailNextDeviceCreations(2, "Couldn't find matching render driver");
    EXPECT_NE(screen.Initialize(), 0);
    const TZorvaError noDevice{TZorvaErrorKind::Device,
                               "Could not find any compatible Direct3D\ndevices.\nCouldn't find matching render driver",
                               "", true};
    EXPECT_EQ(errors, (std::vector<TZorvaError>{noDevice}));
    EXPECT_EQ(screen.Device(), nullptr);
    // Without its graphics system the screen cannot start again, for the same reason.
    errors.clear();
    // The later attempt fails earlier, with a different fixed sentence but the same reason, and it
    // is still fatal.
    EXPECT_NE(screen.Initialize(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "Could not initialize Direct3D.\nCouldn't find matching render driver");
    EXPECT_TRUE(errors[0].Fatal);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

// ReportError returns the code it was given and records one non-fatal Device error. Codes it does
// not know get the generic text.
TEST_F(ScreenTest, ReportErrorTexts) {
    struct Case {
        int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {ResetFailed, "Could not reset the Direct3D device."},
        {platform::kDeviceOutOfMemory, "Not enough memory."},
        {platform::kDeviceOutOfVideoMemory, "Not enough video memory."},
        {12345, "Generic application error."},
        {NoWindowedHal, "Your Direct3D hardware accelerator cannot\nrender into a window."},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(screen.ReportError(0, c.code), c.code);
        EXPECT_EQ(errors, (std::vector<TZorvaError>{{TZorvaErrorKind::Device, c.text, "", false}}));
    }
}

// ResetDevice reapplies the filtering and the blend mode set before the reset, since mode 4 maps
// to SrcColor/One. It also restores the fill mode and the vertex buffer.
TEST_F(ScreenTest, ResetKeepsTheStatesItSaved) {
    Start();
    screen.SetFiltering(true);
    screen.SetBlendMode(4);
    platform::GraphicsDevice& d = *screen.Device();
    EXPECT_EQ(screen.ResetDevice(), 0);
    EXPECT_EQ(d.GetTextureStageState(TextureStageState::MagFilter), platform::kFilterLinear);
    EXPECT_EQ(d.GetRenderState(RenderState::SrcBlend), platform::kBlendSrcColor);
    EXPECT_EQ(d.GetRenderState(RenderState::DestBlend), platform::kBlendOne);
    EXPECT_EQ(d.GetRenderState(RenderState::FillMode), platform::kFillSolid);
    EXPECT_TRUE(d.HasVertexBuffer());
}

// Toggling goes through a reset. The device comes back in full screen with one back buffer, ready
// and active, and it keeps blend mode 2. A second toggle returns it to a window.
TEST_F(ScreenTest, ToggleFullScreenResetsAndStaysReady) {
    Start();
    screen.SetBlendMode(2);
    EXPECT_EQ(screen.ToggleFullScreen(), 0);
    EXPECT_TRUE(screen.FullScreen);
    EXPECT_FALSE(screen.GetPresentParameters().Windowed);
    EXPECT_EQ(screen.BBCount, 1);
    EXPECT_TRUE(screen.IsReady() && screen.IsActive());
    EXPECT_EQ(screen.Device()->GetRenderState(RenderState::DestBlend), platform::kBlendOne);
    screen.ToggleFullScreen();
    EXPECT_TRUE(screen.GetPresentParameters().Windowed);
}

// A device component that records its calls in a shared log.
class RecordingComponent : public TZorvaDeviceComponent {
public:
    // The log is held by reference, so the caller's vector must outlive the component.
    RecordingComponent(TKind kind, std::string name, std::vector<std::string>& log)
        : TZorvaDeviceComponent(kind), name_(std::move(name)), log_(log) {}
    void DeviceRestored() override { log_.push_back("restored " + name_); }
    void DeviceLost() override { log_.push_back("lost " + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Components were inserted as font, bitmap, gui, list. Restore runs image lists first and then the
// others in insertion order, while loss runs bitmap, font, gui and finally list.
TEST_F(ScreenTest, NotificationsRunInComponentOrderImageListsFirst) {
    std::vector<std::string> log;
    using K = TZorvaDeviceComponent::TKind;
    RecordingComponent font(K::Font, "font", log), bitmap(K::BitmapFont, "bitmap", log), gui(K::GUI, "gui", log),
        list(K::ImageList, "list", log);
    for (TZorvaDeviceComponent* c : std::initializer_list<TZorvaDeviceComponent*>{&font, &bitmap, &gui, &list})
        screen.InsertComponent(*c);
    Start();
    EXPECT_EQ(log, (std::vector<std::string>{"restored list", "restored font", "restored bitmap", "restored gui"}));
    log.clear();
    screen.ReleaseDevice();
    EXPECT_EQ(log, (std::vector<std::string>{"lost bitmap", "lost font", "lost gui", "lost list"}));
}

// While the device is lost, a frame neither begins nor presents. On the first frame where a reset
// is possible, the components are notified lost and then restored, but nothing is drawn. The next
// frame draws again with the same managed texture.
TEST_F(ScreenTest, LostDeviceSkipsFramesThenResetsOnceAndDrawsAgain) {
    std::vector<std::string> log;
    RecordingComponent font(TZorvaDeviceComponent::TKind::Font, "font", log);
    TZorvaImageList images(&screen);
    screen.InsertComponent(font);
    TImageListItem* item = images.ImageList.Add();
    item->SetPicture(MakePicture(8, 8, [](int, int) { return 0xFFFFFFFFu; }));
    Start();
    platform::GraphicsDevice& d = *screen.Device();
    platform::DeviceTexture* texture = item->GetTexture();
    const auto frame = [&] { Frame([&] { item->Draw(0, 0, 0); }); };
    frame();
    ASSERT_EQ(d.Presents(), 1);
    log.clear();

    d.SimulateDeviceLoss();
    frame();  // lost: nothing begins, nothing is presented
    EXPECT_EQ(d.Presents(), 1);
    EXPECT_TRUE(log.empty());
    frame();  // can be reset: the reset runs, the frame is still skipped
    EXPECT_EQ(d.Presents(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"lost font", "restored font"}));
    EXPECT_EQ(item->GetTexture(), texture);  // managed textures survive
    EXPECT_TRUE(item->HasRenderer());

    const int draws = d.DrawCalls();
    frame();
    EXPECT_EQ(d.Presents(), 2);
    EXPECT_EQ(d.DrawCalls(), draws + 1);
    EXPECT_EQ(log.size(), 2u);
    // Reading the back buffer confirms that the white picture was drawn at the origin after
    // recovery.
    Read();
    EXPECT_NE(Pixel(3, 3) & 0xFFFFFF, 0u);
}

// The shot is taken at the next EndScene as a bitmap: a 54-byte header plus 800×600 pixels of 4
// bytes each. The first pixel is stored blue first.
TEST_F(ScreenTest, ScreenshotWritesABitmapOfTheClientArea) {
    Start();
    const std::string file = ::testing::TempDir() + "tidewick-shot.bmp";
    screen.RequestScreenshot(file);
    screen.Clear(0, 0, 255, 255);
    screen.BeginScene();
    screen.EndScene();
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 54u + 800 * 600 * 4);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bytes[54]), 255);  // blue of the first pixel
    std::remove(file.c_str());
}

}  // namespace

namespace {

// A real window on SDL's dummy video driver: no accelerated renderer exists there.
TEST_F(ScreenTest, WindowedDeviceFallsBackToSoftwareAndFullScreenMapsThePointer) {
    // Headless mode is off only while the Application is constructed, so a real window is created.
    // It is switched back at once for everything else.
    platform::SetHeadless(false);
    platform::Application app(false);
    platform::SetHeadless(true);
    app.CreateMainWindow(platform::WindowSettings{});
    TZorvaScreen s(&app);
    s.ShowMouseCursor = false;
    s.AttachWindow(&app);
    s.Width = app.ClientWidth();
    s.Height = app.ClientHeight();
    ASSERT_EQ(s.Initialize(), 0);
    ASSERT_NE(s.Device(), nullptr);
    EXPECT_EQ(s.RenderMode, rmSoftware);
    // In a window, client coordinates map one to one onto the back buffer.
    EXPECT_EQ(s.ClientToBackBuffer(TPoint{123, 45}), (TPoint{123, 45}));

    s.ToggleFullScreen();
    EXPECT_TRUE(app.FullScreen());
    EXPECT_EQ(s.GetPresentParameters().BackBufferWidth, 800);
    const int w = app.ClientWidth(), h = app.ClientHeight();
    // In full screen, the back buffer is still 800 wide, so the client centre maps to about
    // (400,300) whatever the window's real size.
    const TPoint centre = s.ClientToBackBuffer(TPoint{w / 2, h / 2});
    EXPECT_NEAR(centre.X, 400, 1);
    EXPECT_NEAR(centre.Y, 300, 1);
    s.ToggleFullScreen();
    EXPECT_FALSE(app.FullScreen());
}

}  // namespace
