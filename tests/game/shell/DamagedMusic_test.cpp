// A game folder whose music modules are damaged plays on, silently where the
// music cannot be read, through every change of music.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/GameFiles.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// Replaces the linked Sounds folder by one of its own: the effects linked,
// the three modules damaged in three ways.
void DamageTheMusic(const fs::path& folder) {
    const fs::path shipped = fs::path(TIDEWICK_RUN_DIR) / "Sounds";
    fs::remove(folder / "Sounds");
    fs::create_directory(folder / "Sounds");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().extension() == ".wav")
            fs::create_symlink(entry.path(), folder / "Sounds" / entry.path().filename());
    std::string menu, game;
    ASSERT_TRUE(platform::ReadWholeFile((shipped / "1.xm").string(), menu));
    ASSERT_TRUE(platform::ReadWholeFile((shipped / "2.xm").string(), game));
    menu.resize(menu.size() / 3);  // cut short
    for (size_t i = 400; i < game.size(); i += 37) game[i] = static_cast<char>(~game[i]);  // scrambled
    std::ofstream(folder / "Sounds" / "1.xm", std::ios::binary) << menu;
    std::ofstream(folder / "Sounds" / "2.xm", std::ios::binary) << game;
    std::ofstream(folder / "Sounds" / "3.xm", std::ios::binary) << "";  // empty
}

TEST(DamagedMusic, TheGameGoesOnThroughEveryChangeOfMusic) {
    if (!fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Sounds" / "1.xm")) GTEST_SKIP() << "game data not built";
    GameHarness h;
    DamageTheMusic(h.Folder());
    h.Start();
    TForm1& f = h.Form();
    f.ChangeState(gsLevelSelect);
    h.RunTicks(60);
    f.LeaveState(gsLevelSelect);
    f.StartNewGame();  // menu music to game music
    f.EnterState(gsLevelIntro);
    h.RunTicks(420);
    EXPECT_EQ(f.GameState, gsPlaying);
    f.World.GameOver = true;  // game music to the losing tune
    h.RunTicks(120);
    EXPECT_EQ(f.GameState, gsGameOver);
    f.ScorePanelNo();  // back to the menu music
    h.RunTicks(60);
    EXPECT_TRUE(f.GameState == gsMainMenu || f.GameState == gsHiScores) << int(f.GameState);
    EXPECT_TRUE(h.MessageBoxes().empty());
}

}  // namespace
