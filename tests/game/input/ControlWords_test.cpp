// The words that name the player's keys and pad buttons on the help pages and the pause box.
#include <gtest/gtest.h>

#include "game/input/ControlWords.h"
#include "game/input/ControlsFile.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::PadKind;

// Names keys through the platform's scancode naming, so the expected strings are the names the
// platform gives real keys.
std::string SdlName(int scancode) { return platform::KeyNameOfScancode(scancode); }

// Parses a controls text and flags any damaged line as a non-fatal failure that carries the text.
// The controls are returned either way, so a case with a mistyped file still runs.
TControls Read(const std::string& text) {
    const TControlsRead read = ParseControls(text);
    EXPECT_TRUE(read.DamagedLines.empty()) << text;
    return read.Controls;
}

// With the shipped controls every action keeps its default keys. The words must therefore be the
// set phrases: both steering crosses whole, G for gas, P for pause, and the generic pad's face
// names.
TEST(ControlWords, TheShippedControlsOnAPlainPadReadAsTheyAlwaysDid) {
    const TControlWords w = MakeControlWords(DefaultControls(), PadKind::Generic, SdlName);
    EXPECT_EQ(w.SwimKeys, "the arrow keys or W A S D,");
    EXPECT_EQ(w.SwimPad, "a gamepad's d-pad or stick");
    EXPECT_EQ(w.BackMeaning, "leaves a screen (B on a pad)");
    EXPECT_EQ(w.GasKey, "G");
    EXPECT_EQ(w.PauseKey, "P");
    EXPECT_EQ(w.PadButtons, "Gamepad: A gas, Start pause");
    EXPECT_EQ(w.GasSentence, "G, or A on a gamepad, sends out a burst of bubbles, once every few seconds.");
    // The first cross holds the four arrow keys and is flagged as arrows. The second holds letters
    // and is given by name, in up, left, down, right order.
    EXPECT_TRUE(w.Crosses[0].Arrows);
    EXPECT_FALSE(w.Crosses[1].Arrows);
    EXPECT_EQ(w.Crosses[1].Names, (std::array<std::string, kCrossKeys>{"W", "A", "S", "D"}));
}

TEST(ControlWords, RebindingsAndThePadsKindAreNamed) {
    struct Case {
        const char* name;
        const char* file;
        PadKind kind;
        // Pointer to the string member this case checks, read as w.*c.field, so one table covers
        // every field of the words.
        std::string TControlWords::*field;
        const char* expected;
    } cases[] = {
        {"gas key", "gas = J, Space; pad x", PadKind::PlayStation, &TControlWords::GasKey, "J"},
        {"gas sentence", "gas = J, Space; pad x", PadKind::PlayStation, &TControlWords::GasSentence,
         "J, or Square on a gamepad, sends out a burst of bubbles, once every few seconds."},
        {"pad line", "gas = J, Space; pad x", PadKind::PlayStation, &TControlWords::PadButtons,
         "Gamepad: Square gas, Menu pause"},
        {"cancel by shape", "", PadKind::PlayStation, &TControlWords::BackMeaning, "leaves a screen (Circle on a pad)"},
        // A pad that confirms on the right cancels with its bottom button, which it calls B.
        {"cancel swapped", "", PadKind::Nintendo, &TControlWords::BackMeaning, "leaves a screen (B on a pad)"},
        {"pause key second", "pause = none, Pause; pad start", PadKind::Generic, &TControlWords::PauseKey, "Pause"},
        {"no pause button", "pause = P, Pause", PadKind::Generic, &TControlWords::PadButtons, "Gamepad: A gas"},
        {"gas by key only", "gas = G, Space", PadKind::Generic, &TControlWords::GasSentence,
         "G sends out a burst of bubbles, once every few seconds."},
        {"gas by pad only", "gas = none, none; pad a", PadKind::Generic, &TControlWords::GasSentence,
         "A on a gamepad sends out a burst of bubbles, once every few seconds."},
        {"one steering key moved", "left = J, A; pad dpad_left", PadKind::Generic, &TControlWords::SwimKeys,
         "Up J Down Right or W A S D,"},
        {"second keys gone", "up = Up, none\nleft = Left, none\ndown = Down, none\nright = Right, none",
         PadKind::Generic, &TControlWords::SwimKeys, "the arrow keys,"},
        {"d-pad button moved", "left = Left, A; pad x", PadKind::Generic, &TControlWords::SwimPad,
         "a gamepad's stick or D-pad up, X, D-pad down, D-pad right"},
        {"no steering buttons", "up = Up, W\nleft = Left, A\ndown = Down, S\nright = Right, D", PadKind::Generic,
         &TControlWords::SwimPad, "a gamepad's stick"},
    };
    // Each case reads its own file text. An empty text keeps the shipped controls, so the two
    // cancel cases differ only by the pad's kind.
    for (const Case& c : cases) {
        // A cross that is not the plain arrow set is listed key by key. In the "one steering key
        // moved" case, left = J turns "the arrow keys" into "Up J Down Right".
        const TControlWords w = MakeControlWords(Read(c.file), c.kind, SdlName);
        EXPECT_EQ(w.*c.field, c.expected) << c.name;
    }
}

TEST(ControlWords, TheKeyCrossShowsEachSlotsKeysInItsPlaces) {
    // Left's first key becomes J and its second is cleared. The first cross loses its arrow flag,
    // and the second shows an empty name in the left place.
    const TControlWords w = MakeControlWords(Read("left = J, none; pad dpad_left"), PadKind::Generic, SdlName);
    EXPECT_FALSE(w.Crosses[0].Arrows) << "J is not the left arrow";
    EXPECT_EQ(w.Crosses[0].Names, (std::array<std::string, kCrossKeys>{"Up", "J", "Down", "Right"}));
    EXPECT_EQ(w.Crosses[1].Names, (std::array<std::string, kCrossKeys>{"W", "", "S", "D"}));
    const TControlWords none = MakeControlWords(
        Read("up = Up, none\nleft = Left, none\ndown = Down, none\nright = Right, none"), PadKind::Generic, SdlName);
    // With every second key cleared the second cross has no names left, which Empty reports.
    EXPECT_TRUE(none.Crosses[1].Empty());
}

// PauseHint follows byPad. It gives the pad's pause button, named by the pad's kind, when one is
// bound, and otherwise a pause key. With no pause key at all it names Escape.
TEST(ControlWords, ThePauseBoxNamesWhatPausedAndFallsBackToEsc) {
    struct Case {
        const char* file;
        PadKind kind;
        bool byPad;
        const char* expected;
    } cases[] = {
        {"", PadKind::Generic, false, "Press P to dive on"},
        {"", PadKind::Generic, true, "Press Start to dive on"},
        {"", PadKind::Nintendo, true, "Press + to dive on"},
        {"pause = K, none; pad start", PadKind::Generic, false, "Press K to dive on"},
        {"pause = K, none; pad y", PadKind::PlayStation, true, "Press Triangle to dive on"},
        {"pause = K, none", PadKind::Generic, true, "Press K to dive on"},
        {"pause = none, none", PadKind::Generic, false, "Press Escape to dive on"},
    };
    // Failures print the file text and byPad, as this table has no case names.
    for (const Case& c : cases)
        EXPECT_EQ(PauseHint(Read(c.file), c.kind, c.byPad, SdlName), c.expected) << c.file << " " << c.byPad;
}

}  // namespace
