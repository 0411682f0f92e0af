// Screens of the shell as the player sees them, saved as PNG files into
// shots/ under the build folder for review (the logo at its brightest, the
// name entry with a name typed, the main menu with a button under the pointer).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ConfigFile.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShots = fs::path(TIDEWICK_RUN_DIR).parent_path() / "shots";

// Counts pixels that are neither black nor one flat colour: a drawn screen has many.
int DistinctColours(GameHarness& h) {
    std::vector<uint32_t> pixels = h.BackBuffer();
    std::sort(pixels.begin(), pixels.end());
    return static_cast<int>(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

void Shoot(GameHarness& h, const std::string& name) {
    fs::create_directories(kShots);
    ASSERT_TRUE(h.SaveScreenshot(kShots / (name + ".png")));
}

TEST(ShellShots, LogoNameEntryAndMainMenu) {
    if (!fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data1.zil")) GTEST_SKIP() << "no menu pictures built";
    GameHarness h;
    h.Start();
    h.RunTicks(116);
    EXPECT_GT(DistinctColours(h), 50);
    Shoot(h, "logo-studio");
    h.RunTicks(347 - 116);
    Shoot(h, "logo-title");
    h.RunTicks(485 - 347);
    ASSERT_EQ(h.Form().GameState, gsEnterName);
    h.TypeText("Marina");
    h.RunTicks(40);
    EXPECT_GT(DistinctColours(h), 200);
    Shoot(h, "enter-name");
    h.PressKey(13);
    h.RunTicks(3);
    ASSERT_EQ(h.Form().GameState, gsMainMenu);
    TZorvaButton* start = h.Form().Buttons[0];
    h.MouseMove(start->X + start->Width / 2, start->Y + start->Height / 2);
    h.RunTicks(60);
    EXPECT_EQ(h.Form().ZorvaGUI1.Mouse.HoverID, start->ID);
    Shoot(h, "main-menu");
    for (size_t slot : {1, 2, 3, 7}) {
        TZorvaButton* b = h.Form().Buttons[slot];
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(30);
        static const char* const kNames[] = {"", "options", "help", "hiscores", "", "", "", "players"};
        Shoot(h, kNames[slot]);
        h.PressKey(27);
        h.RunTicks(2);
    }
}

} // namespace
