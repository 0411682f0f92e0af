// The controls: Controls.cfg read and written, keys swapped rather than doubled,
// and the keyboard routed through them in play.
#include <gtest/gtest.h>

#include <string>

#include "game/input/ControlsFile.h"
#include "game/input/KeyRouter.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::PadButton;

int Key(const char* name) { return platform::ScancodeFromKeyName(name); }

TEST(ControlsFile, WhatIsWrittenReadsBackTheSame) {
    TControls controls = DefaultControls();
    controls[TGameAction::Left].Keys = {Key("J"), 0};
    controls[TGameAction::Gas].Keys = {Key(","), Key("Keypad 5")};  // a name with the line's own mark in it
    controls[TGameAction::Back].Pad.reset();
    const TControlsRead read = ParseControls(FormatControls(controls));
    EXPECT_TRUE(read.DamagedLines.empty());
    EXPECT_EQ(read.Controls, controls);
    EXPECT_EQ(ParseControls(FormatControls(DefaultControls())).Controls, DefaultControls());
}

TEST(ControlsFile, ReadsTheLinesAPlayerWrites) {
    const TControlsRead read = ParseControls("# mine\r\n\nleft = J ; pad x\nright=l,  Right\ngas = Space\n");
    EXPECT_TRUE(read.DamagedLines.empty());
    EXPECT_EQ(read.Controls[TGameAction::Left].Keys, (std::array<int, 2>{Key("J"), 0}));
    EXPECT_EQ(read.Controls[TGameAction::Left].Pad, PadButton::X);
    EXPECT_EQ(read.Controls[TGameAction::Right].Keys, (std::array<int, 2>{Key("L"), Key("Right")}));
    EXPECT_FALSE(read.Controls[TGameAction::Right].Pad) << "a line without a pad part leaves the action without one";
    EXPECT_EQ(read.Controls[TGameAction::Gas].Keys, (std::array<int, 2>{Key("Space"), 0}));
    // "up" is not in the file: the shipped keys.
    EXPECT_EQ(read.Controls[TGameAction::Up], DefaultControls()[TGameAction::Up]);
}

TEST(ControlsFile, ADamagedLineIsNamedAndItsActionKeepsTheShippedControls) {
    struct Case {
        const char* line;
        TGameAction action;
    };
    const Case cases[] = {
        {"left = Left, A, Q", TGameAction::Left},  // three keys
        {"left = Lefty", TGameAction::Left},  // no such key
        {"left Left", TGameAction::Left},  // no "="
        {"gas = G; pad trigger", TGameAction::Gas},  // no such button
        {"gas = G; x", TGameAction::Gas},  // the pad part without "pad"
        {"gas = scancode 99999", TGameAction::Gas},  // no such scancode
        {"gas = , G", TGameAction::Gas},  // an empty key
    };
    for (const Case& c : cases) {
        const TControlsRead read = ParseControls(std::string("up = I\n") + c.line + "\n");
        ASSERT_EQ(read.DamagedLines.size(), 1u) << c.line;
        EXPECT_EQ(read.DamagedLines[0].substr(0, 3), "2: ") << c.line;
        EXPECT_EQ(read.Controls[c.action], DefaultControls()[c.action]) << c.line;
        EXPECT_EQ(read.Controls[TGameAction::Up].Keys[0], Key("I")) << "the good line still counts";
    }
    const TControlsRead unknown = ParseControls("jump = Space\n");
    EXPECT_EQ(unknown.DamagedLines.size(), 1u);
    EXPECT_EQ(unknown.Controls, DefaultControls());
}

TEST(ControlsFile, AKeyIsNeverLeftOnTwoActions) {
    // A second line for the same action, or a key an earlier line took, is damaged.
    const TControlsRead twice = ParseControls("left = J\nleft = K\nright = J\n");
    EXPECT_EQ(twice.DamagedLines.size(), 2u);
    // An action left out loses a shipped key the file gave to another.
    const TControlsRead taken = ParseControls("gas = A; pad dpad_left\n");
    EXPECT_TRUE(taken.DamagedLines.empty());
    EXPECT_EQ(taken.Controls[TGameAction::Left].Keys, (std::array<int, 2>{Key("Left"), 0}));
    EXPECT_FALSE(taken.Controls[TGameAction::Left].Pad);
}

TEST(ControlsFile, GarbageNeverCrashesAndGivesTheShippedControls) {
    std::string junk;
    for (int i = 0; i < 600; ++i) junk += static_cast<char>((i * 37) % 256);
    const TControlsRead read = ParseControls(junk);
    EXPECT_FALSE(read.DamagedLines.empty());
    EXPECT_EQ(read.Controls, DefaultControls());
}

TEST(Controls, BindingAKeyUsedElsewhereSwapsTheTwo) {
    TControls c = DefaultControls();
    const auto from = BindKey(c, TGameAction::Gas, 0, Key("A"));  // A was left's second key
    ASSERT_TRUE(from);
    EXPECT_EQ(from->Action, TGameAction::Left);
    EXPECT_EQ(from->Slot, 1);
    EXPECT_EQ(c[TGameAction::Gas].Keys[0], Key("A"));
    EXPECT_EQ(c[TGameAction::Left].Keys[1], Key("G")) << "gas's old key went where A was";
    EXPECT_FALSE(BindKey(c, TGameAction::Gas, 0, Key("A"))) << "the same place again changes nothing";
    EXPECT_FALSE(BindKey(c, TGameAction::Up, 1, Key("F5")));
    EXPECT_EQ(c[TGameAction::Up].Keys[1], Key("F5"));

    const auto was = BindPadButton(c, TGameAction::Gas, PadButton::B);
    EXPECT_EQ(was, TGameAction::Back);
    EXPECT_EQ(c[TGameAction::Gas].Pad, PadButton::B);
    EXPECT_EQ(c[TGameAction::Back].Pad, PadButton::A);
}

TEST(KeyRouter, KeysReachPlayThroughTheControls) {
    using namespace platform;
    TControls c = DefaultControls();
    c[TGameAction::Left].Keys = {Key("J"), Key("K")};
    TKeyRouter router(c);
    using Changes = std::vector<TKeyRouter::TChange>;
    struct Case {
        bool press;
        int key;
        Changes seen;
    };
    const Case cases[] = {
        {true, VK_LEFT, {}},  // bound to nothing: play does not see it
        {true, VK_A, {}},  // nor a letter play reads
        {true, VK_NUMPAD4, {}},  // the keypad's arrow follows the arrow key
        {true, 'J', {{VK_LEFT, true}}},  // J holds left
        {true, 'K', {}},  // left is held already
        {false, 'J', {}},  // K still holds it
        {false, 'K', {{VK_LEFT, false}}},
        {true, VK_NUMPAD6, {{VK_RIGHT, true}}},  // the keypad's right stands for Right, which is bound
        {false, VK_NUMPAD6, {{VK_RIGHT, false}}},
        {true, VK_F1, {{VK_F1, true}}},  // keys play does not read pass unchanged
        {false, VK_LEFT, {}},
    };
    for (const Case& k : cases) {
        const Changes seen = k.press ? router.Press(k.key) : router.Release(k.key);
        EXPECT_EQ(seen, k.seen) << (k.press ? "press " : "release ") << k.key;
    }
}

}  // namespace
