// Which piece of music the player hears in each part of the game, and the
// options page's music toggle: the modules' playing state, not only MusicOn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ConfigFile.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

class FormMusic : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(TIDEWICK_RUN_DIR) / "Data" / "data1.vdata"))
            GTEST_SKIP() << "game data not built";
        h.StartInMainMenu("Nemo");
    }
    // The modules that are playing, by name ("" when none is).
    std::string Heard() {
        std::string names;
        for (const char* name : {"menumusic", "gamemusic", "losemusic"}) {
            const TModListItem* music = h.Form().Music(name);
            if (music != nullptr && music->Loaded() && !music->Paused())
                names += names.empty() ? name : std::string("+") + name;
        }
        return names;
    }
    void ClickButton(size_t slot) {
        TZorvaButton* b = h.Form().Buttons[slot];
        ASSERT_TRUE(b != nullptr && b->Visible) << "slot " << slot;
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
    }
    void Key(int vk) {
        h.PressKey(vk);
        h.RunTicks(2);
    }
    uint8_t State() { return h.Form().GameState; }
    GameHarness h;
};

TEST_F(FormMusic, EachPartOfTheGameHasItsPiece) {
    EXPECT_EQ(Heard(), "menumusic");
    ClickButton(0);
    ASSERT_EQ(State(), gsLevelSelect);
    EXPECT_EQ(Heard(), "menumusic");
    ClickButton(1);  // the first level group
    ASSERT_EQ(State(), gsLevelIntro);
    EXPECT_EQ(Heard(), "gamemusic");
    h.RunTicks(400);
    ASSERT_EQ(State(), gsPlaying);
    EXPECT_EQ(Heard(), "gamemusic");
    Key(platform::VK_P);
    ASSERT_EQ(State(), gsPause);
    EXPECT_EQ(Heard(), "gamemusic");
    Key(platform::VK_P);
    h.Form().World.GameOver = true;
    h.RunTicks(201);
    ASSERT_EQ(State(), gsGameOver);
    EXPECT_EQ(Heard(), "losemusic");
    ClickButton(1);  // no upload
    EXPECT_EQ(State(), gsMainMenu);
    EXPECT_EQ(Heard(), "menumusic");
    // Yes in the exit menu during play brings the menu music back too.
    ClickButton(0);
    ClickButton(1);
    h.RunTicks(400);
    ASSERT_EQ(State(), gsPlaying);
    Key(platform::VK_ESCAPE);
    ASSERT_EQ(State(), gsExitGameMenu);
    EXPECT_EQ(Heard(), "gamemusic");
    ClickButton(1);  // yes
    EXPECT_EQ(State(), gsMainMenu);
    EXPECT_EQ(Heard(), "menumusic");
}

TEST_F(FormMusic, TheOptionsToggleStopsAndStartsTheMenuMusic) {
    ClickButton(1);
    ASSERT_EQ(State(), gsOptions);
    ClickButton(5);
    EXPECT_FALSE(h.Form().OptionsEdit.MusicOn);
    EXPECT_EQ(Heard(), "");
    ClickButton(5);
    EXPECT_TRUE(h.Form().OptionsEdit.MusicOn);
    EXPECT_EQ(Heard(), "menumusic");
    // Off, then cancelled: the music comes back with the old setting.
    ClickButton(5);
    EXPECT_EQ(Heard(), "");
    ClickButton(1);
    ASSERT_EQ(State(), gsMainMenu);
    EXPECT_TRUE(h.Form().Config.MusicOn);
    EXPECT_EQ(Heard(), "menumusic");
    // Off and applied: a game starts in silence.
    ClickButton(1);
    ClickButton(5);
    ClickButton(0);
    ASSERT_EQ(State(), gsMainMenu);
    EXPECT_FALSE(h.Form().Config.MusicOn);
    EXPECT_EQ(Heard(), "");
    ClickButton(0);
    ClickButton(1);
    h.RunTicks(400);
    ASSERT_EQ(State(), gsPlaying);
    EXPECT_EQ(Heard(), "");
}

}  // namespace
