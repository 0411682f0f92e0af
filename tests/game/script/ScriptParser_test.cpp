/*
 * Tests the text format for input scripts. ParseScript reads text into an InputScript, made of an
 * optional seed and events kept in tick order, and throws ScriptError starting with "line N:" at
 * the first fault. The ScriptWriter functions write a script back in one fixed spelling.
 * CheckScriptPlayable is a separate pass over a parsed script that rejects pad events for pads
 * that are not plugged in. ReadScriptFile loads a script from disk and reports read failures as
 * ScriptError too.
 */
#include "game/script/ScriptParser.h"

#include <gtest/gtest.h>

#include "game/script/ScriptWriter.h"

namespace {

// Rebuilds a parsed script as text: the seed line first if there is one, then one line per event,
// so a whole round trip compares as a single string.
std::string Formatted(const InputScript& script) {
    std::string lines;
    if (script.Seed) lines += FormatSeedLine(*script.Seed) + "\n";
    for (const ScriptEvent& e : script.Events) lines += FormatScriptEvent(e) + "\n";
    return lines;
}

// Returns the parse error text, or "(no error)" so that a script accepted by mistake fails the
// comparison with a readable value.
std::string ScriptErrorOf(const std::string& text) {
    try {
        ParseScript(text);
    } catch (const ScriptError& e) {
        return e.what();
    }
    // Reached only when ParseScript did not throw.
    return "(no error)";
}

// One script text and the exact message its first fault must produce.
struct ErrorCase {
    const char* script;
    const char* message;
};

TEST(ScriptParser, ReportsTheFirstFaultWithItsLine) {
    // Some keys are known but unused, such as 'Mute', and get a different message from unknown
    // names. A '#' starts a comment even after an unquoted key name, so only 'Keypad' is looked
    // up. Text must be valid UTF-8 that maps to Windows-1251 and holds no control characters.
    // Screenshot paths must end in .png and stay inside the game folder, so absolute paths and
    // '..' that climbs out are refused. A very long word is cut short with '...' in the message.
    const ErrorCase cases[] = {
        {"seed 5\n\n# a comment\n\n\n\n7 key press Rihgt\n", "line 7: unknown key 'Rihgt'"},
        {"abc key down A", "line 1: 'abc' is not a tick: write a tick number or +N"},
        {"-3 quit", "line 1: '-3' is not a tick: write a tick number or +N"},
        {"+ quit", "line 1: '+' is not a tick: write a tick number or +N"},
        {"10 quit\n5 quit", "line 2: tick 5 comes before tick 10 of an earlier line"},
        {"1000000001 quit", "line 1: tick 1000000001 is past the last tick a script may use (1000000000)"},
        {"999999999 quit\n+2 quit", "line 2: tick 1000000001 is past the last tick a script may use (1000000000)"},
        {"12", "line 1: an event must follow the tick"},
        {"12 jump", "line 1: unknown event 'jump'"},
        {"1 key", "line 1: key needs down, up or press and a key name"},
        {"1 key hold A", "line 1: key needs down, up or press, not 'hold'"},
        {"1 key down", "line 1: key down needs a key name"},
        {"1 key down Keypad # a comment", "line 1: unknown key 'Keypad'"},
        {"1 key up Mute", "line 1: the game does not use key 'Mute'"},
        {"1 text Bob", "line 1: text needs a quoted string, not 'Bob'"},
        {"1 text", "line 1: text needs a quoted string"},
        {"1 text \"Bob", "line 1: a quoted string has no closing quote"},
        {"1 text \"a\\nb\"", "line 1: unknown escape '\\n' (only \\\" and \\\\)"},
        {"1 text \"\"", "line 1: text needs at least one character"},
        {"1 text \"\xC3\"", "line 1: text is not valid UTF-8"},
        {"1 text \"\xE2\x82\xAC\xE4\xB8\xAD\"", "line 1: character U+4E2D has no Windows-1251 code"},
        {"1 text \"a\tb\"", "line 1: text cannot hold control characters"},
        {"1 text \"a\" \"b\"", "line 1: unexpected 'b' at the end of the line"},
        {"1 mouse", "line 1: mouse needs move, down or up"},
        {"1 mouse move 10", "line 1: mouse position needs X and Y"},
        {"1 mouse move 10 -32769", "line 1: '-32769' is not a position (-32768..32767)"},
        {"1 mouse move 10 20 30", "line 1: unexpected '30' at the end of the line"},
        {"1 mouse down middle", "line 1: unknown mouse button 'middle' (left or right)"},
        {"1 mouse up left double", "line 1: unexpected 'double' at the end of the line"},
        {"1 mouse wheel", "line 1: mouse needs move, down or up, not 'wheel'"},
        {"1 click 5", "line 1: mouse position needs X and Y"},
        {"1 click 5 x", "line 1: 'x' is not a position (-32768..32767)"},
        {"1 pad", "line 1: pad needs add, remove, axis or button"},
        {"1 pad shake", "line 1: pad needs add, remove, axis or button, not 'shake'"},
        {"1 pad add 16", "line 1: '16' is not a gamepad index (0..15)"},
        {"1 pad axis leftz 5", "line 1: unknown pad axis 'leftz'"},
        {"1 pad axis leftx", "line 1: pad axis leftx needs a value"},
        {"1 pad axis leftx 40000", "line 1: '40000' is not an axis value (-32768..32767)"},
        {"1 pad button z down", "line 1: unknown pad button 'z'"},
        {"1 pad button a", "line 1: pad button a needs down or up"},
        {"1 pad button a held", "line 1: pad button needs down or up, not 'held'"},
        {"1 pad remove 1 2", "line 1: unexpected '2' at the end of the line"},
        {"1 focus", "line 1: focus needs lost or gained"},
        {"1 focus away", "line 1: focus needs lost or gained, not 'away'"},
        {"1 quit now", "line 1: unexpected 'now' at the end of the line"},
        {"1 screenshot", "line 1: screenshot needs a file name ending in .png"},
        {"1 screenshot shot.bmp", "line 1: screenshot needs a file name ending in .png"},
        {"1 screenshot /tmp/shot.png", "line 1: screenshot file '/tmp/shot.png' must be inside the game folder"},
        {"1 screenshot shots/../../x.png",
         "line 1: screenshot file 'shots/../../x.png' must be inside the game folder"},
        {"seed", "line 1: seed needs one number 0..4294967295"},
        {"seed 4294967296", "line 1: seed needs one number 0..4294967295"},
        {"seed 1 2", "line 1: seed needs one number 0..4294967295"},
        {"seed 1\nseed 2", "line 2: the seed is given twice"},
        {"1 key down QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
         "line 1: unknown key 'QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...'"},
    };
    // Each case is compared with the whole message, line prefix included.
    for (const ErrorCase& c : cases) EXPECT_EQ(ScriptErrorOf(c.script), c.message) << c.script;
}

// One script that uses every event kind, checked against the writer's output.
TEST(ScriptParser, ReadsEveryEventAndWritesItBackTheSameWay) {
    // The input has Windows line ends, key names in mixed case, a multi-word key name both quoted
    // and unquoted, escapes inside text, and the position limits -32768 and 32767.
    const std::string script = "\xEF\xBB\xBF# a first start\r\n"
                               "seed 4294967295\n"
                               "0 key down left   # SDL names in any case\n"
                               "+5 key up Left\n"
                               "10 key down Keypad 4\n"
                               "10 key down \"Keypad 4\"\n"
                               "10 key up F12\n"
                               "12 text \"Bob \\\"#1\\\" \\\\ \xD0\x96\"\n"
                               "20 mouse move -32768 32767\n"
                               "20 mouse down right\n"
                               "20 mouse down left double\n"
                               "20 mouse up left\n"
                               "21 pad add\n"
                               "21 pad remove 3\n"
                               "21 pad axis righty -32768 1\n"
                               "21 pad button dpad_left down\n"
                               "21 pad button start up 15\n"
                               "22 focus lost\n"
                               "22 focus gained\n"
                               "23 screenshot shots/menu.png\n"
                               "+0 quit\n";
    // The writer's form makes relative ticks absolute: +5 after 0 becomes 5, and +0 after 23
    // becomes 23. It spells each key one way, drops comments, keeps optional pad indices only
    // where given, and quotes the screenshot name.
    EXPECT_EQ(Formatted(ParseScript(script)), "seed 4294967295\n"
                                              "0 key down Left\n"
                                              "5 key up Left\n"
                                              "10 key down Keypad 4\n"
                                              "10 key down Keypad 4\n"
                                              "10 key up F12\n"
                                              "12 text \"Bob \\\"#1\\\" \\\\ \xD0\x96\"\n"
                                              "20 mouse move -32768 32767\n"
                                              "20 mouse down right\n"
                                              "20 mouse down left double\n"
                                              "20 mouse up left\n"
                                              "21 pad add\n"
                                              "21 pad remove 3\n"
                                              "21 pad axis righty -32768 1\n"
                                              "21 pad button dpad_left down\n"
                                              "21 pad button start up 15\n"
                                              "22 focus lost\n"
                                              "22 focus gained\n"
                                              "23 screenshot \"shots/menu.png\"\n"
                                              "23 quit\n");
}

TEST(ScriptParser, PressAndClickReleaseOneTickLaterInTickOrder) {
    const InputScript script = ParseScript("4 key press Return\n4 click 100 200\n+0 text \"A\"\n5 key press Escape\n");
    // The Return release lands on tick 5 (4 + 1), and the Escape release on tick 6.
    EXPECT_EQ(Formatted(script), "4 key down Return\n"
                                 "4 mouse move 100 200\n"
                                 "4 mouse down left\n"
                                 "4 text \"A\"\n"
                                 "5 key up Return\n"
                                 "5 mouse up left\n"
                                 "5 key down Escape\n"
                                 "6 key up Escape\n");
    // The last event is the Escape release at 5 + 1 = 6.
    EXPECT_EQ(script.LastTick(), 6);
    EXPECT_EQ(script.Events[2].Line, 2);
}

// A file holding only comments and blank lines parses to an empty script.
TEST(ScriptParser, AnEmptyScriptHasNoSeedAndNoEvents) {
    const InputScript script = ParseScript("# nothing\n\n");
    EXPECT_FALSE(script.Seed);
    EXPECT_TRUE(script.Events.empty());
    // LastTick is 0 when there are no events.
    EXPECT_EQ(script.LastTick(), 0);
}

// A pad index left out means pad 0. The hint in the message adds the index only when it is not 0.
// All these scripts parse, so any refusal comes from CheckScriptPlayable. A pad may be added again
// after it has been removed, but not twice while it is plugged in.
TEST(ScriptParser, APadIsUsedOnlyWhilePluggedIn) {
    struct Case {
        const char* script;
        const char* error;  // null: playable
    };
    // Plugging in pad 3 leaves pad 0 free, so the second 'pad add' in the same script is allowed.
    const Case cases[] = {
        {"1 pad add\n2 pad button a down\n3 pad axis leftx -32768\n4 pad remove\n5 pad add\n", nullptr},
        {"1 pad add 3\n2 pad add\n3 pad button start down 3\n4 pad axis lefty 5\n", nullptr},
        {"1 key press A\n\n3 pad button a down\n", "line 3: pad 0 is not plugged in (plug it in with 'pad add')"},
        {"1 pad add\n2 pad axis rightx 9 2\n", "line 2: pad 2 is not plugged in (plug it in with 'pad add 2')"},
        {"1 pad add\n2 pad add\n", "line 2: pad 0 is already plugged in"},
        {"1 pad add\n2 pad remove\n3 pad remove\n", "line 3: pad 0 is not plugged in (plug it in with 'pad add')"},
    };
    // A null error means the script must pass. Otherwise it must throw exactly that message.
    for (const Case& c : cases) {
        const InputScript script = ParseScript(c.script);
        if (c.error == nullptr) {
            EXPECT_NO_THROW(CheckScriptPlayable(script)) << c.script;
            continue;
        }
        try {
            CheckScriptPlayable(script);
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// A path that is a folder ("/") fails the same way as a path that does not exist.
TEST(ScriptParser, AScriptFileThatCannotBeReadIsAScriptError) {
    EXPECT_THROW(ReadScriptFile("/nonexistent/folder/script.txt"), ScriptError);
    EXPECT_THROW(ReadScriptFile("/"), ScriptError);
}

}  // namespace
