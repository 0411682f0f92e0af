// Screens of the shell as the player sees them: each is checked for its state
// and its pictures, and saved as a PNG file into shots/ under the build folder
// for review (the logo at its brightest, the name entry with a name typed, the
// main menu with a button under the pointer, the pages behind its buttons).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SpritePicture.h"
#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ConfigFile.h"
#include "support/GameHarness.h"
#include "support/PictureMatch.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShots = fs::path(TIDEWICK_RUN_DIR).parent_path() / "shots";

void Shoot(GameHarness& h, const std::string& name) {
    fs::create_directories(kShots);
    ASSERT_TRUE(h.SaveScreenshot(kShots / (name + ".png")));
}

// The named menu picture, centred on the screen as the intro logos are.
PictureMatch CentredLogo(GameHarness& h, const std::string& name) {
    TSpritePicture* p = h.Form().MenuPicture(name);
    if (p == nullptr) return {};
    return MatchPicture(h, p, 400 - p->GetPictureWidth() / 2, 300 - p->GetPictureHeight() / 2);
}

// A menu page's picture at its place; the page's widgets cover part of it.
PictureMatch MenuPage(GameHarness& h, const std::string& name) {
    return MatchPicture(h, h.Form().MenuPicture(name), 143, 130);
}

bool MostlyShown(const PictureMatch& m) { return m.sampled > 0 && m.matching * 4 >= m.sampled * 3; }

TEST(ShellShots, LogoNameEntryAndMainMenu) {
    if (!fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data1.zil")) GTEST_SKIP() << "no menu pictures built";
    GameHarness h;
    h.Start();
    h.RunTicks(116);
    EXPECT_EQ(h.Form().GameState, gsLogo);
    EXPECT_TRUE(CentredLogo(h, "logo_pvb").Shown());
    Shoot(h, "logo-studio");
    h.RunTicks(347 - 116);
    EXPECT_FALSE(CentredLogo(h, "logo_pvb").Shown());
    EXPECT_TRUE(CentredLogo(h, "logo").Shown());
    Shoot(h, "logo-title");
    h.RunTicks(485 - 347);
    ASSERT_EQ(h.Form().GameState, gsEnterName);
    const std::vector<uint32_t> emptyName = Region(h, 143, 130, 514, 340);
    h.TypeText("Marina");
    h.RunTicks(40);
    ASSERT_NE(h.Form().NameEdit, nullptr);
    EXPECT_EQ(h.Form().NameEdit->Text, "Marina");
    EXPECT_TRUE(MostlyShown(MenuPage(h, "scr_entername")));
    EXPECT_NE(Region(h, 143, 130, 514, 340), emptyName);  // the typed name is drawn
    Shoot(h, "enter-name");
    h.PressKey(13);
    h.RunTicks(3);
    ASSERT_EQ(h.Form().GameState, gsMainMenu);
    TZorvaButton* start = h.Form().Buttons[0];
    h.MouseMove(start->X + start->Width / 2, start->Y + start->Height / 2);
    h.RunTicks(60);
    EXPECT_EQ(h.Form().ZorvaGUI1.Mouse.HoverID, start->ID);
    Shoot(h, "main-menu");
    struct Page {
        size_t slot;
        uint8_t state;
        const char* picture;
    };
    for (const Page& page : {Page{1, gsOptions, "scr_opt"}, Page{2, gsHelp, "scr_help"},
                             Page{3, gsHiScores, "scr_hiscr"}, Page{7, gsChangePlayer, "scr_change"}}) {
        SCOPED_TRACE(page.picture);
        TZorvaButton* b = h.Form().Buttons[page.slot];
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(30);
        EXPECT_EQ(h.Form().GameState, page.state);
        EXPECT_TRUE(MostlyShown(MenuPage(h, page.picture)));
        Shoot(h, page.picture + 4);
        h.PressKey(27);
        h.RunTicks(2);
        ASSERT_EQ(h.Form().GameState, gsMainMenu);
        EXPECT_FALSE(MostlyShown(MenuPage(h, page.picture)));
    }
}

}  // namespace
