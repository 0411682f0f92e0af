#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>
#include <algorithm>
#include <filesystem>

#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ConfigFile.h"
#include "game/store/TextCodec.h"
#include "game/world/Diver.h"
#include "game/menus/MenuSprites.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"
#include "support/PictureMatch.h"

namespace fs = std::filesystem;

namespace {

int CountNamed(TForm1& f, const std::string& name) {
    int n = 0;
    for (int i = 0; i < f.ZorvaSprite1.Count(); ++i) n += f.ZorvaSprite1.Items(i)->Name == name ? 1 : 0;
    return n;
}

// A player in the main menu, then a new game of level group `group`, played up to the first tick of play.
class PlayStates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "game data not built";
        h.StartInMainMenu("Nemo", 9);  // past the intro logo, which other tests cover
        ASSERT_EQ(State(), gsMainMenu);
    }
    // Straight into play at the group's first level, past the level intro.
    void StartGroup(int group) {
        h.StartPlayingLevel(3 * group - 2);
        ASSERT_EQ(State(), gsPlaying);
    }
    // As the player does it: the group's button, then the 400 ticks of the level intro.
    void StartGroupByButton(int group) {
        TForm1& f = h.Form();
        f.ChangeState(gsLevelSelect);
        TZorvaButton* b = f.Buttons[static_cast<size_t>(group)];
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
        ASSERT_EQ(State(), gsLevelIntro);
        h.RunTicks(400);
        ASSERT_EQ(State(), gsPlaying);
    }
    void Key(int vk) {
        h.PressKey(vk);
        h.RunTicks(2);
    }
    uint8_t State() { return h.Form().GameState; }
    GameHarness h;
};

TEST_F(PlayStates, NewGameBuildsTheLevelAndHidesThePointer) {
    StartGroupByButton(2);
    TForm1& f = h.Form();
    EXPECT_EQ(f.World.Level, 4);
    EXPECT_EQ(f.World.Lives, 3);
    EXPECT_EQ(f.World.Score, 0);
    EXPECT_FALSE(f.GameImagesPending);
    EXPECT_GT(f.World.TreasureTotal, 0);
    ASSERT_NE(f.World.Player, nullptr);
    EXPECT_EQ(CountNamed(f, "player"), 1);
    EXPECT_EQ(CountNamed(f, "panel"), 1);
    EXPECT_FALSE(f.MouseCursor->Visible);
    EXPECT_EQ(CountNamed(f, "menulight"), 0);
}

TEST_F(PlayStates, PlayScreenShowsTheLevel) {
    StartGroup(3);
    TForm1& f = h.Form();
    ASSERT_NE(f.World.Player, nullptr);
    const float startX = f.World.Player->X;
    const std::vector<uint32_t> scoreArea = Region(h, 300, 538, 132, 34);
    TSpritePicture* pause = f.GamePicture("scr_pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(MatchTile(h, pause, 0, 226, 256).Shown());
    f.World.Score = 4321;
    h.KeyDown(platform::VK_RIGHT);
    h.RunTicks(90);
    EXPECT_GT(f.World.Player->X, startX + 30);  // it swam right
    EXPECT_NE(Region(h, 300, 538, 132, 34), scoreArea);  // the panel shows the new score
    const fs::path shots = fs::path(TIDEWICK_RUN_DIR).parent_path() / "shots";
    fs::create_directories(shots);
    ASSERT_TRUE(h.SaveScreenshot(shots / "play-level7.png"));
    h.KeyUp(platform::VK_RIGHT);
    h.PressKey(platform::VK_P);
    h.RunTicks(3);
    EXPECT_EQ(State(), gsPause);
    EXPECT_TRUE(MatchTile(h, pause, 0, 226, 256).Shown());  // "Press P", the key that paused
    ASSERT_TRUE(h.SaveScreenshot(shots / "play-pause.png"));
}

// The three figure boxes of the score panel: level, score, lives.
struct FigureBox {
    const char* name;
    int left, top, width, height;
};
constexpr FigureBox kFigureBoxes[] = {
    {"level", 120, 538, 86, 34}, {"score", 300, 538, 132, 34}, {"lives", 622, 538, 40, 34}};

TEST_F(PlayStates, ThePanelShowsLevelScoreAndLives) {
    StartGroup(2);
    TForm1& f = h.Form();
    f.World.Score = 1290;
    f.World.Lives = 2;
    h.RunTicks(1);
    std::vector<std::vector<uint32_t>> shown;
    for (const FigureBox& b : kFigureBoxes) shown.push_back(Region(h, b.left, b.top, b.width, b.height));

    // The same panel with the expected figures written by the game's text font, alone on the screen.
    TSprite* panel = nullptr;
    for (int i = 0; i < f.ZorvaSprite1.Count(); ++i)
        if (f.ZorvaSprite1.Items(i)->Name == "panel") panel = f.ZorvaSprite1.Items(i);
    ASSERT_NE(panel, nullptr);
    f.ZorvaScreen1.Clear(0, 0, 0, 0);
    f.ZorvaScreen1.BeginScene();
    panel->DoDraw();
    f.ZorvaFont1.TextOut(163 - f.ZorvaFont1.TextWidth("4") / 2, 545, "4");
    f.ZorvaFont1.TextOut(366 - f.ZorvaFont1.TextWidth("1290") / 2, 545, "1290");
    f.ZorvaFont1.TextOut(633, 545, "2");
    f.ZorvaScreen1.EndScene();
    for (size_t i = 0; i < std::size(kFigureBoxes); ++i) {
        const FigureBox& b = kFigureBoxes[i];
        EXPECT_EQ(shown[i], Region(h, b.left, b.top, b.width, b.height)) << b.name;
    }
    // And the figures are there at all: the bare panel differs in every box.
    f.ZorvaScreen1.Clear(0, 0, 0, 0);
    f.ZorvaScreen1.BeginScene();
    panel->DoDraw();
    f.ZorvaScreen1.EndScene();
    for (size_t i = 0; i < std::size(kFigureBoxes); ++i) {
        const FigureBox& b = kFigureBoxes[i];
        EXPECT_NE(shown[i], Region(h, b.left, b.top, b.width, b.height)) << b.name;
    }
}

// A level file written byte by byte: no grid, the diver's start at (300, 250),
// and three fish of different kinds.
std::string LevelWithThreeFish() {
    auto word = [](int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8 & 0xFF),
                           static_cast<char>(u >> 16 & 0xFF), static_cast<char>(u >> 24)};
    };
    auto record = [&](std::initializer_list<std::pair<size_t, int32_t>> words) {
        std::string r(128, '\0');
        for (auto [offset, value] : words) r.replace(offset, 4, word(value));
        return r;
    };
    std::string file = record({{0, -1}, {4, -1}}) + record({}) + record({{0, 300}, {4, 250}, {16, 40}, {20, 35}});
    file += record({{0, 3}});
    file += record({{0, 2}, {4, 120}, {8, 90}});
    file += record({{0, 5}, {4, 610}, {8, 400}});
    file += record({{0, 7}, {4, 200}, {8, 333}});
    return file;
}

TEST_F(PlayStates, TheLevelFileDecidesTheFish) {
    fs::remove_all(h.Folder() / "Data");  // links only; the built files stay
    fs::create_directories(h.Folder() / "Data");
    for (const char* name : {"data1.zil", "data2.zil"})
        fs::create_symlink(fs::path(TIDEWICK_RUN_DIR) / "Data" / name, h.Folder() / "Data" / name);
    h.WriteFile("Data/data1.vdata", LevelWithThreeFish());
    TForm1& f = h.Form();
    f.ChangeState(gsLevelSelect);
    f.World.Level = 1;
    f.LeaveState(gsLevelSelect);
    f.StartNewGame();
    f.EnterState(gsPlaying);  // builds the level; nothing has moved yet
    ASSERT_EQ(State(), gsPlaying);
    ASSERT_NE(f.World.Player, nullptr);
    EXPECT_EQ(f.World.Player->X + f.World.Player->Width / 2, 300);
    EXPECT_EQ(f.World.Player->Y + f.World.Player->Height / 2, 250);
    struct Expected {
        const char* picture;
        int centreX, centreY;
    };
    const Expected expected[] = {{"fish2", 120, 90}, {"fish5", 610, 400}, {"fish7", 200, 333}};
    std::vector<TSprite*> fish;
    for (int i = 0; i < f.ZorvaSprite1.Count(); ++i)
        if (f.ZorvaSprite1.Items(i)->Name == "fish") fish.push_back(f.ZorvaSprite1.Items(i));
    ASSERT_EQ(fish.size(), std::size(expected));
    // Fish share one depth; the engine keeps them in creation order or its reverse.
    if (fish.front()->Image != f.GamePicture("fish2")) std::reverse(fish.begin(), fish.end());
    for (size_t i = 0; i < fish.size(); ++i) {
        SCOPED_TRACE(expected[i].picture);
        EXPECT_EQ(fish[i]->Image, f.GamePicture(expected[i].picture));
        EXPECT_NE(fish[i]->Image, nullptr);
        EXPECT_EQ(fish[i]->X + fish[i]->Width / 2, expected[i].centreX);
        EXPECT_EQ(fish[i]->Y + fish[i]->Height / 2, expected[i].centreY);
    }
}

TEST_F(PlayStates, PauseAndExitMenuStopTheWorldAndComeBack) {
    StartGroup(1);
    TForm1& f = h.Form();
    Key(platform::VK_P);
    EXPECT_EQ(State(), gsPause);
    const float y = f.World.Player->Y;
    h.RunTicks(30);
    EXPECT_EQ(f.World.Player->Y, y);  // the diver does not sink while paused
    Key(platform::VK_P);
    EXPECT_EQ(State(), gsPlaying);
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(State(), gsExitGameMenu);
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(State(), gsPlaying);
    ASSERT_NE(f.World.Player, nullptr);
}

// A diver caught in the hidden half of its blink shows while the world stands
// still, and blinks on when play goes on.
TEST_F(PlayStates, PauseAndExitMenuShowADiverThatWasBlinkingOut) {
    StartGroup(1);
    TForm1& f = h.Form();
    for (int key : {platform::VK_P, platform::VK_ESCAPE}) {
        SCOPED_TRACE(key == platform::VK_P ? "pause" : "exit menu");
        f.World.Blinking = true;
        f.World.Player->Visible = false;
        Key(key);
        ASSERT_EQ(State(), key == platform::VK_P ? gsPause : gsExitGameMenu);
        EXPECT_TRUE(f.World.Player->Visible);
        h.RunTicks(20);
        EXPECT_TRUE(f.World.Player->Visible);
        Key(key);
        ASSERT_EQ(State(), gsPlaying);
        EXPECT_TRUE(f.World.Blinking);
        f.World.Player->Visible = false;  // as the blink left it: the next tick of play goes on from there
    }
}

TEST_F(PlayStates, TheLevelBannerIsCentred) {
    TForm1& f = h.Form();
    f.World.Level = 1;
    f.ChangeState(gsLevelSelect);
    f.LeaveState(gsLevelSelect);
    f.StartNewGame();
    f.EnterState(gsLevelIntro);
    h.RunTicks(100);
    const std::vector<uint32_t> empty = Region(h, 0, 240, 800, 60);
    h.RunTicks(100);  // the banner shows from tick 131
    const std::vector<uint32_t> banner = Region(h, 0, 240, 800, 60);
    int left = 800, right = -1;
    for (size_t i = 0; i < banner.size(); ++i) {
        if (banner[i] == empty[i]) continue;
        left = std::min(left, static_cast<int>(i % 800));
        right = std::max(right, static_cast<int>(i % 800));
    }
    ASSERT_GE(right, left) << "the banner is drawn";
    EXPECT_NEAR((left + right) / 2.0, 400, 2) << "from x " << left << " to " << right;
}

TEST_F(PlayStates, YesInTheExitMenuEndsTheGame) {
    StartGroup(1);
    TForm1& f = h.Form();
    Key(platform::VK_ESCAPE);
    f.ExitMenuYes();
    h.RunTicks(2);
    EXPECT_EQ(State(), gsMainMenu);
    EXPECT_EQ(f.World.Player, nullptr);
    EXPECT_EQ(CountNamed(f, "panel"), 0);
    EXPECT_EQ(CountNamed(f, "menulight"), 2);
    EXPECT_TRUE(f.MouseCursor->Visible);
}

TEST_F(PlayStates, AllTreasureCompletesTheLevelAndTheNextOneStarts) {
    StartGroup(1);
    TForm1& f = h.Form();
    f.World.TreasureTaken = f.World.TreasureTotal;
    h.RunTicks(1);
    EXPECT_EQ(State(), gsLevelComplete);
    EXPECT_TRUE(f.World.LevelFinished);
    h.RunTicks(301);
    EXPECT_EQ(State(), gsLevelIntro);
    EXPECT_EQ(f.World.Level, 2);
    EXPECT_EQ(f.World.Player, nullptr);  // the old world is gone
}

TEST_F(PlayStates, ThirdLevelOfAGroupUnlocksTheNextAndSaves) {
    StartGroup(1);
    TForm1& f = h.Form();
    f.MaxLevel = 1;
    f.World.Level = 3;
    f.World.TreasureTaken = f.World.TreasureTotal;
    h.RunTicks(1);
    EXPECT_EQ(f.MaxLevel, 2);
    TConfigValues saved;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.Players[0].LevelReached, 2);
}

TEST_F(PlayStates, GameOverShowsTheScorePanelThenTheTable) {
    StartGroup(1);
    TForm1& f = h.Form();
    f.World.Score = 950;
    f.World.GameOver = true;
    h.RunTicks(1);
    EXPECT_EQ(State(), gsGameOver);
    EXPECT_TRUE(f.MouseCursor->Visible);
    EXPECT_FALSE(f.Buttons[0]->Visible);
    h.RunTicks(200);
    EXPECT_TRUE(f.Buttons[0]->Visible);
    f.ScorePanelNo();
    h.RunTicks(1);
    EXPECT_EQ(State(), gsHiScores);
    EXPECT_EQ(f.Config.HiScores[1].Name, "Nemo");
    EXPECT_EQ(f.Config.HiScores[1].ScoreText, "950");
    EXPECT_EQ(f.World.Player, nullptr);
    // The next start of the game reads the table from the file.
    TConfigValues saved;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.HiScores, f.Config.HiScores);
}

// The last life lost: the panel shows none left, the box says "Game over",
// then the score box says it too; the new score is marked on the table.
TEST_F(PlayStates, TheLastBiteEndsTheGameClearlyAndTheTableMarksTheNewScore) {
    StartGroup(1);
    TForm1& f = h.Form();
    const std::vector<uint32_t> oneLife = [&] {
        f.World.Lives = 1;
        h.RunTicks(2);
        return Region(h, 622, 538, 40, 34);
    }();
    f.World.Score = 950;
    f.World.Blinking = false;
    f.World.Player->HasHeart = false;
    f.World.Player->Bite();
    h.RunTicks(3);
    ASSERT_EQ(State(), gsGameOver);
    EXPECT_EQ(f.World.Lives, 0);
    EXPECT_NE(Region(h, 622, 538, 40, 34), oneLife) << "the panel shows no life left";
    EXPECT_TRUE(MatchTile(h, f.GamePicture("scr_gameover"), 0, 225, 180).Shown());
    EXPECT_EQ(f.OverlayScreen->PatternIndex, 0) << "the box says the game is lost";
    const fs::path shots = fs::path(TIDEWICK_RUN_DIR).parent_path() / "shots";
    fs::create_directories(shots);
    ASSERT_TRUE(h.SaveScreenshot(shots / "play-game-over.png"));
    h.RunTicks(200);
    // The score box: "Game over" at its top, as pattern 0 of its picture has it.
    EXPECT_EQ(f.OverlayScreen->PatternIndex, 0);
    const PictureMatch scoreBox = MatchTile(h, f.GamePicture("scr_youlose"), 0, 225, 180);
    EXPECT_GE(scoreBox.matching * 4, scoreBox.sampled * 3) << "the score box, under its buttons and score";
    ASSERT_TRUE(h.SaveScreenshot(shots / "play-game-over-score.png"));

    f.ScorePanelNo();
    h.RunTicks(2);
    ASSERT_EQ(State(), gsHiScores);
    EXPECT_EQ(f.NewHiScorePlace, 1);
    const int rowTop = 214 + 16 * 1;
    const std::vector<uint32_t> marked = Region(h, 185, rowTop, 430, 16);
    ASSERT_TRUE(h.SaveScreenshot(shots / "menu-hiscores-new.png"));
    // Opened again later, the table marks nothing.
    f.ChangeState(gsMainMenu);
    h.RunTicks(1);
    f.ChangeState(gsHiScores);
    h.RunTicks(2);
    EXPECT_EQ(f.NewHiScorePlace, -1);
    EXPECT_NE(Region(h, 185, rowTop, 430, 16), marked);
    EXPECT_EQ(f.Config.HiScores[1].Name, "Nemo");
}

TEST_F(PlayStates, ANewHighScoreReachesTheFileAtOnceFromEitherButton) {
    for (const size_t button : {size_t{0}, size_t{1}}) {  // yes, no
        SCOPED_TRACE(button == 0 ? "yes" : "no");
        StartGroup(1);
        TForm1& f = h.Form();
        f.World.Score = 950 + static_cast<int>(button);
        f.World.GameOver = true;
        h.RunTicks(202);
        ASSERT_EQ(State(), gsGameOver);
        TZorvaButton* b = f.Buttons[button];
        ASSERT_TRUE(b != nullptr && b->Visible);
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
        ASSERT_EQ(State(), gsHiScores);
        // Quitting now, by any way, keeps the score: it is already in the file.
        TConfigValues saved;
        ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
        EXPECT_EQ(saved.HiScores[1].Name, "Nemo");
        EXPECT_EQ(saved.HiScores[1].ScoreText, std::to_string(f.World.Score));
        f.ChangeState(gsMainMenu);
        h.RunTicks(1);
    }
}

// The end of the game, as a player meets it twice.
class GameEnd : public PlayStates {
protected:
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "game data not built";
        // Written by hand, as someone might: the name ends in "%", the padding character.
        std::string bytes;
        for (const std::string& line :
             {std::string("false"), std::string("false"), PadTo("6", 10), std::string(), std::string("Ann%%")})
            bytes += EncodeText(line) + "\r\n";
        for (int i = 0; i < 20; ++i) bytes += "\r\n";
        for (const std::string& line : {PadTo("1", 10), PadTo("0", 10), std::string("Ann%%%%%%%"), PadTo("9", 10)})
            bytes += EncodeText(line) + "\r\n";
        h.WriteFile("Config.cfg", bytes);
        h.Start();
        h.Form().ChangeState(gsMainMenu);
        h.RunTicks(1);
        ASSERT_EQ(State(), gsMainMenu);
    }
    void PlayLastLevelToItsEnd() {
        TForm1& f = h.Form();
        h.StartPlayingLevel(27);
        ASSERT_EQ(State(), gsPlaying);
        f.World.Score = 5000;
        f.World.TreasureTaken = f.World.TreasureTotal;
        h.RunTicks(1);
    }
    // True when the back buffer shows the named world picture at (x, y), give or
    // take a faint bubble drawn over it.
    bool Shows(const std::string& picture, int x, int y) {
        TSpritePicture* p = h.Form().GamePicture(picture);
        TLockedPixels pixels;
        if (p == nullptr || !p->LockPixels(pixels)) return false;
        uint32_t want = 0;
        const bool wide = pixels.Format == TPixelFormat::A8R8G8B8 || pixels.Format == TPixelFormat::X8R8G8B8;
        if (wide)
            std::memcpy(&want, pixels.Bits + static_cast<size_t>(y) * pixels.Pitch + static_cast<size_t>(x) * 4, 4);
        p->UnlockPixels();
        const uint32_t got = h.PixelAt(x, y);
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 6)
                return false;
        return wide;
    }
};

TEST_F(GameEnd, TheLastLevelOpensTheEndPictureOnceThenGoesStraightToTheScorePanel) {
    TForm1& f = h.Form();
    EXPECT_EQ(f.Config.PlayerName, "Ann");
    EXPECT_EQ(f.MaxLevel, 9);
    // First time: the level-complete overlay, the tenth group opens, then the end picture.
    PlayLastLevelToItsEnd();
    EXPECT_EQ(State(), gsLevelComplete);
    ASSERT_NE(f.OverlayScreen, nullptr);
    EXPECT_EQ(f.OverlayScreen->Name, "levelcompl");
    EXPECT_EQ(f.MaxLevel, 10);
    TConfigValues saved;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.Players[0].LevelReached, 10);
    h.RunTicks(301);
    EXPECT_EQ(State(), gsGameFinished);
    h.RunTicks(10);
    for (const auto& [x, y] : {std::pair{700, 100}, std::pair{120, 60}, std::pair{400, 520}})
        EXPECT_TRUE(Shows("scr_endgame", x, y)) << x << "," << y;
    EXPECT_FALSE(f.Buttons[1]->Visible);
    h.RunTicks(300);
    EXPECT_TRUE(f.OverlayScreen->Visible);
    EXPECT_EQ(f.OverlayScreen->PatternIndex, 1) << "the score box says the game was won";
    ASSERT_TRUE(f.Buttons[1]->Visible);
    f.ScorePanelNo();
    h.RunTicks(1);
    EXPECT_EQ(State(), gsHiScores);
    EXPECT_EQ(f.Config.HiScores[0].Name, "Ann");
    EXPECT_EQ(f.Config.HiScores[0].ScoreText, std::to_string(f.World.Score));
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.HiScores[0].Name, "Ann");
    // Second time, with every group open: no overlay, straight to game over.
    f.ChangeState(gsMainMenu);
    h.RunTicks(1);
    PlayLastLevelToItsEnd();
    EXPECT_EQ(State(), gsGameOver);
    EXPECT_TRUE(f.World.GameOver);
    // Not "Game over, the deep wins": the box says the game ended well, and no life was lost.
    h.RunTicks(2);
    EXPECT_TRUE(MatchTile(h, f.GamePicture("scr_gameover"), 1, 225, 180).Shown());
    EXPECT_EQ(f.OverlayScreen->PatternIndex, 1);
    EXPECT_EQ(f.World.Lives, 3);
    EXPECT_EQ(f.Config.PlayerName, "Ann");
    EXPECT_EQ(f.MaxLevel, 10);
}

TEST_F(PlayStates, AMissingLevelFileGoesBackToTheLevelGroups) {
    fs::remove_all(h.Folder() / "Data");  // links only; the built files stay
    fs::create_directories(h.Folder() / "Data");
    for (const char* name : {"data1.zil", "data2.zil"})
        fs::create_symlink(fs::path(TIDEWICK_RUN_DIR) / "Data" / name, h.Folder() / "Data" / name);
    TForm1& f = h.Form();
    h.StartPlayingLevel(1);
    EXPECT_EQ(State(), gsLevelSelect);
    EXPECT_EQ(f.World.Player, nullptr);
    ASSERT_FALSE(h.MessageBoxes().empty());
    EXPECT_NE(h.MessageBoxes().back().text.find("data1.vdata"), std::string::npos);
}

}  // namespace
