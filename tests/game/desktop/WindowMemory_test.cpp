// The window's size kept from one session to the next, in the settings folder.
#include "game/desktop/WindowMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/InputEvent.h"
#include "support/GameHarness.h"

namespace {

TEST(WindowMemory, AWindowCfgGivesASizeOnlyWhenBothSidesAreSensibleNumbers) {
    struct Case {
        const char* text;
        std::optional<TWindowSize> size;
        bool wholeNumberScale;
    };
    const Case cases[] = {
        {"width=1024\nheight=768\nmaximized=0\n", TWindowSize{1024, 768, false}, false},
        {"height=700\r\nwidth=900\r\nmaximized=1\r\nscale=whole\r\n", TWindowSize{900, 700, true}, true},
        {"width=1024\n", std::nullopt, false},
        {"width=99\nheight=768\n", std::nullopt, false},
        {"width=16385\nheight=768\n", std::nullopt, false},
        {"width=1024px\nheight=768\n", std::nullopt, false},
        {"width=-1024\nheight=768\n", std::nullopt, false},
        {"", std::nullopt, false},
        {"scale=whole\n", std::nullopt, true},  // the scale alone, written by hand
        {"width=1024\nheight=768\nscale=Whole\n", TWindowSize{1024, 768, false}, false},
        {"width=1024\nheight=768\nscale=fit\n", TWindowSize{1024, 768, false}, false},
    };
    for (const Case& c : cases) {
        const TWindowFile file = ParseWindowFile(c.text);
        EXPECT_EQ(file.Size, c.size) << c.text;
        EXPECT_EQ(file.WholeNumberScale, c.wholeNumberScale) << c.text;
    }
    for (const TWindowFile& file : {TWindowFile{TWindowSize{1280, 960, true}, true}, TWindowFile{std::nullopt, true},
                                    TWindowFile{TWindowSize{900, 700, false}, false}}) {
        EXPECT_EQ(ParseWindowFile(FormatWindowFile(file)), file);
    }
}

// The system calls that flush and rename, in their order.
class StepsOfTheSave : public platform::FileCalls {
public:
    std::vector<std::string> steps;
    int Sync(int fd) override {
        steps.push_back("sync");
        return FileCalls::Sync(fd);
    }
    int Rename(const char* from, const char* to) override {
        steps.push_back("rename");
        return FileCalls::Rename(from, to);
    }
};

TEST(WindowMemory, TheSizeAPlayerGaveTheWindowComesBackNextTime) {
    if (!std::filesystem::exists(std::filesystem::path(TIDEWICK_RUN_DIR) / "Data" / "data1.zil"))
        GTEST_SKIP() << "game data not built";
    GameHarness h;
    h.Start();
    EXPECT_TRUE(RememberWindowSettings(h.App()));
    EXPECT_FALSE(std::filesystem::exists(h.Folder() / kWindowFileName)) << "a window of its first size needs no file";

    platform::InputEvent resize;
    resize.kind = platform::InputKind::WindowResized;
    resize.x = 1000;
    resize.y = 700;
    h.App().InjectInput(resize);
    StepsOfTheSave steps;
    EXPECT_TRUE(RememberWindowSettings(h.App(), steps));
    EXPECT_EQ(h.ReadFile(kWindowFileName), "width=1000\nheight=700\nmaximized=0\nscale=fit\n");
    // The one durable save: the new file reaches the disk, replaces the old, and the folder keeps the rename.
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"sync", "rename", "sync"}));
    // Full screen is not the window's size.
    h.App().SetFullScreen(true);
    resize.x = 1920;
    resize.y = 1080;
    h.App().InjectInput(resize);
    EXPECT_TRUE(RememberWindowSettings(h.App()));
    EXPECT_EQ(h.ReadFile(kWindowFileName), "width=1000\nheight=700\nmaximized=0\nscale=fit\n");

    platform::Application next(true);
    next.CreateMainWindow({});
    RestoreWindowSettings(next);
    EXPECT_EQ(next.ClientWidth(), 1000);
    EXPECT_EQ(next.ClientHeight(), 700);
    EXPECT_FALSE(next.WholeNumberScale());
    // A player who wants sharp pixels writes the scale; it stays when the size is kept again.
    h.WriteFile(kWindowFileName, "width=1000\nheight=700\nmaximized=0\nscale=whole\n");
    platform::Application sharp(true);
    sharp.CreateMainWindow({});
    RestoreWindowSettings(sharp);
    EXPECT_TRUE(sharp.WholeNumberScale());
    resize.x = 1700;
    resize.y = 1300;
    sharp.InjectInput(resize);
    EXPECT_TRUE(RememberWindowSettings(sharp));
    EXPECT_EQ(h.ReadFile(kWindowFileName), "width=1700\nheight=1300\nmaximized=0\nscale=whole\n");
    // A damaged file leaves the window as it is.
    h.WriteFile(kWindowFileName, "width=huge\n");
    platform::Application third(true);
    third.CreateMainWindow({});
    RestoreWindowSettings(third);
    EXPECT_EQ(third.ClientWidth(), 800);
}

}  // namespace
