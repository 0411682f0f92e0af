// Comfort options: Comfort.cfg, the slower world, the score table's slow places.
#include <gtest/gtest.h>

#include <string>

#include "game/store/ComfortFile.h"
#include "game/store/ConfigFile.h"
#include "game/world/World.h"
#include "support/GameHarness.h"
#include "support/TestWorld.h"

namespace {

THiScoreTable TableWith(int place, const std::string& name, const std::string& score) {
    THiScoreTable table = DefaultHiScores();
    table[static_cast<size_t>(place - 1)].Name = name;
    table[static_cast<size_t>(place - 1)].ScoreText = score;
    return table;
}

TEST(ComfortFile, WhatIsWrittenReadsBackTheSame) {
    const THiScoreTable table = TableWith(3, "Ann, the diver", "560");
    TComfort comfort;
    comfort.SpeedPercent = 80;
    comfort.MusicVolume = 40;
    comfort.EffectsVolume = 0;
    comfort.FewerFlashes = true;
    comfort.TableSpeeds[2] = 60;
    EXPECT_EQ(ParseComfort(FormatComfort(comfort, table), table), comfort);
}

// Config.cfg may hold any bytes in a table entry: the mark stays on its line
// and with its entry, and never sets another option.
TEST(ComfortFile, AnyNameOrScoreInTheTableKeepsItsMark) {
    struct Case {
        const char* name;
        const char* score;
    };
    const Case cases[] = {
        {"Ann\nspeed = 60", "560"},  // a line break would start a line of its own
        {" Ann ", "560"},  // blanks at the ends
        {"Ann", "5,60"},  // a comma in the score
        {"100%", "%41"},  // the escape mark itself
        {"\t\r", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const THiScoreTable table = TableWith(3, c.name, c.score);
        TComfort comfort;
        comfort.TableSpeeds[2] = 80;
        const std::string text = FormatComfort(comfort, table);
        EXPECT_EQ(ParseComfort(text, table), comfort) << text;
        EXPECT_EQ(ParseComfort(text, DefaultHiScores()), TComfort()) << "another table's entry is not marked: " << text;
    }
    // A "%" that starts no escape is read as it stands.
    EXPECT_EQ(ParseComfort("slow = 3, 80, 560, 100%", TableWith(3, "100%", "560")).TableSpeeds[2], 80);
}

TEST(ComfortFile, ValuesOutOfRangeOrUnreadableKeepTheirDefaults) {
    struct Case {
        const char* text;
        int speed, music, effects;
    };
    const Case cases[] = {
        {"speed = 60\n", 60, 100, 100},
        {"speed = 70\n", 60, 100, 100},  // between the speeds: the slower one
        {"speed = 99\n", 80, 100, 100},
        {"speed = 0\n", 100, 100, 100},  // nothing that slow
        {"speed = 250\n", 100, 100, 100},
        {"music = -5\neffects = 101\n", 100, 100, 100},
        {"music = 5x\neffects = 30\r\n", 100, 100, 30},
        {"speed\nmusic == 3\n", 100, 100, 100},
    };
    for (const Case& c : cases) {
        const TComfort comfort = ParseComfort(c.text, DefaultHiScores());
        EXPECT_EQ(comfort.SpeedPercent, c.speed) << c.text;
        EXPECT_EQ(comfort.MusicVolume, c.music) << c.text;
        EXPECT_EQ(comfort.EffectsVolume, c.effects) << c.text;
    }
}

TEST(ComfortFile, ASlowPlaceCountsOnlyWhileItsEntryIsStillThere) {
    const THiScoreTable table = TableWith(3, "Ann", "560");
    struct Case {
        const char* line;
        int markedPlace;  // 0: none
    };
    const Case cases[] = {
        {"slow = 3, 60, 560, Ann", 3}, {"slow = 3, 60, 561, Ann", 0},  // the score changed behind the game's back
        {"slow = 3, 60, 560, Bob", 0}, {"slow = 11, 60, 560, Ann", 0}, {"slow = 3, 60", 0},
    };
    for (const Case& c : cases) {
        const TComfort comfort = ParseComfort(c.line, table);
        for (int place = 1; place <= kHiScoreCount; ++place)
            EXPECT_EQ(comfort.TableSpeeds[static_cast<size_t>(place - 1)] < 100, place == c.markedPlace) << c.line;
    }
}

TEST(WorldSpeed, TheWorldMovesOnItsShareOfTheTicksEvenlySpread) {
    struct Case {
        int speed;
        const char* pattern;  // '+' a tick the world moves on
    };
    for (const Case& c : {Case{100, "++++++++++"}, Case{80, "-++++-++++"}, Case{60, "-+-++-+-++"}}) {
        TestWorld t;
        t.World.SpeedPercent = c.speed;
        std::string seen;
        for (int i = 0; i < 10; ++i) seen += t.World.TakeStep() ? '+' : '-';
        EXPECT_EQ(seen, c.pattern) << c.speed;
    }
}

// A game at 60 % that ends on the table: its place is marked, moves down
// with the table and is kept in Comfort.cfg beside Config.cfg.
TEST(SlowScores, APlaceWonSlowerIsMarkedAndMovesWithTheTable) {
    GameHarness h;
    h.WriteFile(kComfortFileName, "speed = 60\n");
    h.StartInMainMenu("Ann", 1);
    TForm1& f = h.Form();
    f.World.SpeedPercent = 60;
    ASSERT_TRUE(f.EnterHiScore(950));
    EXPECT_EQ(f.Comfort.TableSpeeds[1], 60);  // below 1000, above 900
    f.World.SpeedPercent = 100;
    ASSERT_TRUE(f.EnterHiScore(2000));
    EXPECT_EQ(f.Comfort.TableSpeeds[0], 100);
    EXPECT_EQ(f.Comfort.TableSpeeds[2], 60) << "the slow place moved down with its entry";
    f.SaveConfig();
    const std::string saved = h.ReadFile(kComfortFileName);
    EXPECT_NE(saved.find("slow = 3, 60, 950, Ann"), std::string::npos) << saved;
}

}  // namespace
