// The "run" lines of a game's run: written and read back, and every fault
// named with its line.
#include "game/runs/RunHeader.h"

#include <gtest/gtest.h>

#include "game/script/ScriptParser.h"

namespace {

// Returns the ScriptError message, or "(no error)" when the text parses, so each case can compare
// message strings directly.
std::string ErrorOf(const std::string& text) {
    try {
        ParseScript(text);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

// The three run lines a run needs, for a new game on level 1 with one group open and no speed. The
// tests use them both as the expected output of FormatRunHeaderLines and as a valid prefix.
const std::string kHeader = "run game \"0.1\"\nrun player \"Ann\"\nrun start level 1 lives 3 heart yes groups 1\n";

TEST(RunHeader, WrittenLinesReadBack) {
    // The player name is multibyte UTF-8 with a quote and a backslash, so the round trip checks
    // quoting and escaping. TRunStart is level, lives, heart and groups: level 25 is group
    // (25-1)/3+1 = 9, within the 10 groups open.
    TRunHeader header{"0.1", "\xD0\x97\xD0\xBE\xD1\x8F \"Q\\", TRunStart{25, 3, true, 10}, TRunEnd{72000, 1230, 27}};
    const std::string text = FormatRunHeaderLines(header) + "seed 9\n5 key down Left\n" + FormatRunEndLine(*header.End);
    const InputScript script = ParseScript(text);
    ASSERT_TRUE(script.Run);
    // The parsed Run, End included, must equal the header it was written from. The seed and the
    // event between the header and end lines go to Seed and Events.
    EXPECT_EQ(*script.Run, header);
    EXPECT_EQ(script.Seed, 9u);
    ASSERT_EQ(script.Events.size(), 1u);
    EXPECT_EQ(FormatRunEndLine(*header.End), "run end 72000 score 1230 level 27\n");
}

// At the default speed no speed is written, so the output is exactly kHeader. Any other speed adds
// " speed N" after the groups.
TEST(RunHeader, OnlyASlowGameNamesItsSpeed) {
    TRunHeader header{"0.1", "Ann", TRunStart{1, 3, true, 1}, {}};
    EXPECT_EQ(FormatRunHeaderLines(header), kHeader);
    header.Start.Speed = 80;
    const std::string slow = FormatRunHeaderLines(header);
    EXPECT_NE(slow.find("groups 1 speed 80\n"), std::string::npos) << slow;
    EXPECT_EQ(*ParseScript(slow).Run, header);
}

// A script without run lines still parses; it just has no Run.
TEST(RunHeader, AScriptWithoutRunLinesIsNoRun) { EXPECT_FALSE(ParseScript("seed 1\n5 key press A\n").Run); }

// The end line is optional, and when present it may come before the other run lines.
TEST(RunHeader, TheEndLineMayBeMissingOrComeFirst) {
    EXPECT_FALSE(ParseScript(kHeader).Run->End);
    const InputScript ended = ParseScript("run end 10 score 0 level 1\n" + kHeader);
    ASSERT_TRUE(ended.Run && ended.Run->End);
    EXPECT_EQ(ended.Run->End->Tick, 10);
}

TEST(RunHeader, FaultsAreNamedWithTheirLine) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"run", "line 1: run needs game, player, start or end"},
        {"run walk", "line 1: run needs game, player, start or end, not 'walk'"},
        {"run game 0.1", "line 1: run game needs the game's version in quotes"},
        {"run game \"\"", "line 1: the game version needs 1 to 32 characters"},
        {"run game \"0 1\"", "line 1: the game version is made of printable ASCII characters without blanks"},
        {"run game \"0.1\" x", "line 1: unexpected 'x' at the end of the line"},
        {kHeader + "run game \"0.2\"", "line 4: run game is given twice"},
        {"run player Ann", "line 1: run player needs the player's name in quotes"},
        {"run player \"a\tb\"", "line 1: player: text cannot hold control characters"},
        {"run player \"\xE4\xB8\xAD\"", "line 1: player: character U+4E2D has no Windows-1251 code"},
        {"run start level 1 lives 3 heart yes",
         "line 1: run start needs: level N lives 3 heart yes groups N [speed N]"},
        {"run start level 28 lives 3 heart yes groups 1", "line 1: '28' is not a level (1..27)"},
        {"run start level 1 lives 9 heart yes groups 1", "line 1: a new game starts with 3 lives and the heart"},
        {"run start level 1 lives 3 heart no groups 1", "line 1: a new game starts with 3 lives and the heart"},
        {"run start level 1 lives 3 heart maybe groups 1", "line 1: heart is yes or no, not 'maybe'"},
        {"run start level 2 lives 3 heart yes groups 1",
         "line 1: a new game starts on the first level of a group (1, 4, 7 ... 25)"},
        {"run start level 7 lives 3 heart yes groups 2",
         "line 1: level 7 is in group 3, which the player has not opened (groups 2)"},
        {"run start level 1 lives 3 heart yes groups 11", "line 1: '11' is not a number of level groups (1..10)"},
        {"run start level 1 lives 3 heart yes groups 1 speed 70", "line 1: a game speed is 60, 80 or 100, not 70"},
        {"run start level 1 lives 3 heart yes groups 1 speed 0", "line 1: '0' is not a game speed (1..100)"},
        {"run start level 1 lives 3 heart yes groups 1 pace 60",
         "line 1: run start needs: level N lives 3 heart yes groups N [speed N]"},
        {"run end -1 score 0 level 1", "line 1: '-1' is not a tick (0..1000000000)"},
        {"run end 5 score x level 1", "line 1: 'x' is not a score (0..2147483647)"},
        {"run end 5 points 1 level 1", "line 1: run end needs: TICK score N level N"},
        {"seed 1\nrun player \"A\"\nrun start level 1 lives 3 heart yes groups 1",
         "line 2: a run needs its 'run game' line"},
        {"run game \"0.1\"\nrun start level 1 lives 3 heart yes groups 1", "line 1: a run needs its 'run player' line"},
        {"run game \"0.1\"\nrun player \"A\"", "line 1: a run needs its 'run start' line"},
    };
    // The case's text is printed on a mismatch so the failing input can be seen.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

}  // namespace
