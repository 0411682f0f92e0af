/*
 * Tests for how the game's form keeps its players, level groups, score table, sound volume and
 * start-up configuration. The Profiles fixture starts a game, and Give writes players straight
 * into Config.Players and then calls SelectPlayer, so each test begins from a known list and
 * current player. DeletePlayer takes the chosen row by reference and may move it. AddPlayer
 * appends a player, UnlockLevelGroupAfter saves Config.cfg to the harness folder, and EnterHiScore
 * shifts the table down. The start-up test writes Config.cfg before Start, because the file is
 * read while the game starts.
 */
#include <gtest/gtest.h>

#include "game/store/ConfigFile.h"
#include "support/GameHarness.h"

namespace {

// A started game with the named players, the given one current.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override { h.Start(); }
    // Each player starts at level 1. PlayerCount is set before SelectPlayer so that the chosen
    // index falls within the list.
    void Give(std::initializer_list<const char*> names, int current) {
        TForm1& f = h.Form();
        int i = 0;
        for (const char* n : names) f.Config.Players[i++] = TGamePlayer{n, 1};
        f.Config.PlayerCount = i;
        f.SelectPlayer(current);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (int i = 0; i < h.Form().Config.PlayerCount; ++i) out.push_back(h.Form().Config.Players[i].Name);
        return out;
    }
    GameHarness h;
};

TEST_F(Profiles, FirstPlayerIsTrimmed) {
    h.Form().AcceptFirstPlayer("  Kai \t");
    EXPECT_EQ(h.Form().Config.PlayerName, "Kai");
    EXPECT_EQ(h.Form().Config.PlayerCount, 1);
}

TEST_F(Profiles, DeletingTheCurrentPlayerInTheMiddleMakesTheNextCurrent) {
    Give({"A", "B", "C"}, 1);
    int choose = 1;
    // Player C moves up into slot 1 and becomes current; slot 2 is then cleared to an empty name.
    h.Form().DeletePlayer(choose);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(h.Form().Config.PlayerName, "C");
    EXPECT_EQ(h.Form().Config.Players[2].Name, "");
}

TEST_F(Profiles, DeletingAPlayerAboveKeepsTheSamePersonCurrent) {
    Give({"A", "B", "C"}, 2);
    int choose = 0;
    h.Form().DeletePlayer(choose);
    EXPECT_EQ(h.Form().Config.PlayerIndex, 1);
    EXPECT_EQ(h.Form().Config.PlayerName, "C");
}

TEST_F(Profiles, DeletingTheLastEntryMovesTheChoiceUp) {
    Give({"A", "B"}, 1);
    int choose = 1;
    // choose pointed past the new end of the list, so DeletePlayer moves it back to 0 through the
    // reference.
    h.Form().DeletePlayer(choose);
    EXPECT_EQ(choose, 0);
    EXPECT_EQ(h.Form().Config.PlayerIndex, 0);
    EXPECT_EQ(h.Form().Config.PlayerName, "A");
}

TEST_F(Profiles, DeletingTheOnlyPlayerLeavesNone) {
    Give({"A"}, 0);
    int choose = 0;
    h.Form().DeletePlayer(choose);
    EXPECT_EQ(h.Form().Config.PlayerCount, 0);
    EXPECT_EQ(h.Form().Config.PlayerName, "");
}

TEST_F(Profiles, NewPlayerAfterADeletionStartsAtGroupOne) {
    Give({"A", "B"}, 1);
    h.Form().Config.Players[1].LevelReached = 7;
    int choose = 1;
    h.Form().DeletePlayer(choose);
    // The new player takes slot 1, freed by the deletion. It does not inherit the deleted player's
    // level 7.
    h.Form().AddPlayer("Zed");
    EXPECT_EQ(h.Form().MaxLevel, 1);
    EXPECT_EQ(h.Form().Config.PlayerIndex, 1);
}

TEST_F(Profiles, LevelGroupsUnlockAfterEveryThirdLevelAndSave) {
    Give({"A"}, 0);
    // 4 is not a multiple of three and leaves MaxLevel at 1. 6 raises it to 3. A later 3 would
    // give a lower group, so it is ignored.
    h.Form().UnlockLevelGroupAfter(4);
    EXPECT_EQ(h.Form().MaxLevel, 1);
    h.Form().UnlockLevelGroupAfter(6);
    EXPECT_EQ(h.Form().MaxLevel, 3);
    h.Form().UnlockLevelGroupAfter(3);
    EXPECT_EQ(h.Form().MaxLevel, 3);  // never goes down
    TConfigValues saved;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.Players[0].LevelReached, 3);
}

struct ScoreCase {
    int score;
    int place;  // 0-based; -1: not entered
};

TEST_F(Profiles, ScoresEnterAboveEqualOnes) {
    // Equal scores go above existing ones: 100 ties the last entry and takes place 9, 1000 ties
    // the first and takes place 0, and 99 enters nowhere.
    const ScoreCase cases[] = {{100, 9}, {99, -1}, {1000, 0}, {550, 5}};
    for (const ScoreCase& c : cases) {
        TForm1& f = h.Form();
        // The table is reset for each case, so every entry is checked against the default table.
        f.Config.HiScores = DefaultHiScores();
        f.Config.PlayerName = "Me";
        EXPECT_EQ(f.EnterHiScore(c.score), c.place >= 0) << c.score;
        if (c.place < 0) {
            EXPECT_EQ(f.Config.HiScores, DefaultHiScores());
            continue;
        }
        EXPECT_EQ(f.Config.HiScores[c.place].Name, "Me");
        EXPECT_EQ(f.Config.HiScores[c.place].ScoreText, std::to_string(c.score));
        EXPECT_EQ(f.Config.HiScores[c.place].Rank, std::to_string(c.place + 1));
        if (c.place < 9) {
            // The entry that held this place moves down one slot.
            EXPECT_EQ(f.Config.HiScores[c.place + 1].ScoreText, DefaultHiScores()[c.place].ScoreText);
        }
    }
}

TEST(SoundVolume, StepsRoundHalfToEven) {
    // The values lie on 75 + 25 × level / 6. Only level 3 falls on a half: 87.5 becomes the even
    // 88.
    const int expected[] = {75, 79, 83, 88, 92, 96, 100};
    for (int level = 0; level <= 6; ++level) EXPECT_EQ(TForm1::SoundVolumeForLevel(level), expected[level]);
}

TEST(StartUp, ReadsConfigCfgFromTheWorkingFolder) {
    GameHarness h;
    TConfigValues v;
    v.PlayerCount = 2;
    v.PlayerIndex = 1;
    v.Players[0] = {"Ann", 2};
    v.Players[1] = {"Bo", 5};
    v.SoundLevel = 2;
    // The stale name is ignored. The current name comes from Players[PlayerIndex], which is "Bo",
    // and MaxLevel comes from that player's level 5.
    v.PlayerName = "stale";
    h.WriteFile("Config.cfg", FormatConfig(v));
    h.Start();
    EXPECT_EQ(h.Form().Config.PlayerName, "Bo");
    EXPECT_EQ(h.Form().MaxLevel, 5);
    EXPECT_EQ(h.Form().Config.SoundLevel, 2);
    h.RunTicks(485);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
}

}  // namespace
