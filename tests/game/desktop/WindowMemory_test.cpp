// The window's size kept from one session to the next, in the settings folder.
#include "game/desktop/WindowMemory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/InputEvent.h"
#include "support/GameHarness.h"

namespace {

TEST(WindowMemory, AWindowCfgIsReadOnlyWhenBothSidesAreSensibleNumbers) {
    struct Case {
        const char* text;
        std::optional<TWindowSize> expected;
    };
    const Case cases[] = {
        {"width=1024\nheight=768\nmaximized=0\n", TWindowSize{1024, 768, false}},
        {"height=700\r\nwidth=900\r\nmaximized=1\r\n", TWindowSize{900, 700, true}},
        {"width=1024\n", std::nullopt},
        {"width=99\nheight=768\n", std::nullopt},
        {"width=16385\nheight=768\n", std::nullopt},
        {"width=1024px\nheight=768\n", std::nullopt},
        {"width=-1024\nheight=768\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseWindowSize(c.text), c.expected) << c.text;
    const TWindowSize size{1280, 960, true};
    EXPECT_EQ(ParseWindowSize(FormatWindowSize(size)), size);
}

TEST(WindowMemory, TheSizeAPlayerGaveTheWindowComesBackNextTime) {
    if (!std::filesystem::exists(std::filesystem::path(TIDEWICK_RUN_DIR) / "Data" / "data1.zil"))
        GTEST_SKIP() << "game data not built";
    GameHarness h;
    h.Start();
    EXPECT_TRUE(RememberWindowSize(h.App()));
    EXPECT_FALSE(std::filesystem::exists(h.Folder() / kWindowFileName)) << "a window of its first size needs no file";

    platform::InputEvent resize;
    resize.kind = platform::InputKind::WindowResized;
    resize.x = 1000;
    resize.y = 700;
    h.App().InjectInput(resize);
    EXPECT_TRUE(RememberWindowSize(h.App()));
    EXPECT_EQ(h.ReadFile(kWindowFileName), "width=1000\nheight=700\nmaximized=0\n");
    // Full screen is not the window's size.
    h.App().SetFullScreen(true);
    resize.x = 1920;
    resize.y = 1080;
    h.App().InjectInput(resize);
    EXPECT_TRUE(RememberWindowSize(h.App()));
    EXPECT_EQ(h.ReadFile(kWindowFileName), "width=1000\nheight=700\nmaximized=0\n");

    platform::Application next(true);
    next.CreateMainWindow({});
    RestoreWindowSize(next);
    EXPECT_EQ(next.ClientWidth(), 1000);
    EXPECT_EQ(next.ClientHeight(), 700);
    // A damaged file leaves the window as it is.
    h.WriteFile(kWindowFileName, "width=huge\n");
    platform::Application third(true);
    third.CreateMainWindow({});
    RestoreWindowSize(third);
    EXPECT_EQ(third.ClientWidth(), 800);
}

} // namespace
