// A run holds what the game received, so that a replay gives the game the same messages.
#include "game/runs/RunRecorder.h"

#include <gtest/gtest.h>

#include "game/script/ScriptParser.h"
#include "game/script/ScriptWriter.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::MessageKind;
using platform::PlatformMessage;

// Fills in a message's kind, wParam and lParam, with 1 as its second member. lParam defaults to 0
// for messages that carry no point.
PlatformMessage Message(MessageKind kind, uint32_t wParam, uint32_t lParam = 0) { return {kind, 1, wParam, lParam}; }

// The script line the recorder writes for a message at tick 12, or "(none)" when it records
// nothing for it.
std::string Line(const PlatformMessage& m) {
    const std::optional<ScriptEvent> e = RunEventOfMessage(m, 12);
    return e ? FormatScriptEvent(*e) : "(none)";
}

// Cases show that a code-page character becomes UTF-8 text and a quote is escaped. A Char for
// Return or backspace is dropped, as is one with no code-page character. Mouse coordinates are
// kept even when negative or large, a button press records no move to its point, and the middle
// button and a key no key gives record nothing.
TEST(RunRecorder, MessagesBecomeTheEventsThatSendThemAgain) {
    const struct {
        PlatformMessage message;
        const char* line;
    } cases[] = {
        {Message(MessageKind::KeyDown, platform::VK_LEFT), "12 key down Left"},
        {Message(MessageKind::KeyUp, platform::VK_NUMPAD8), "12 key up Keypad 8"},
        {Message(MessageKind::KeyDown, platform::VK_RETURN), "12 key down Return"},
        {Message(MessageKind::KeyDown, platform::VK_F1), "12 key down F1"},
        {Message(MessageKind::Char, 'g'), "12 text \"g\""},
        {Message(MessageKind::Char, '"'), "12 text \"\\\"\""},
        {Message(MessageKind::Char, 0xC0), "12 text \"\xD0\x90\""},  // Cyrillic A
        {Message(MessageKind::Char, 13), "(none)"},  // comes with Return's key
        {Message(MessageKind::Char, 8), "(none)"},
        {Message(MessageKind::Char, 0x98), "(none)"},  // no character in the code page
        {Message(MessageKind::MouseMove, 0, platform::PackPoint(419, 335)), "12 mouse move 419 335"},
        {Message(MessageKind::MouseMove, 0, platform::PackPoint(-5, 700)), "12 mouse move -5 700"},
        {Message(MessageKind::LeftButtonDown, 1, platform::PackPoint(9, 9)), "12 mouse down left"},
        {Message(MessageKind::LeftButtonDoubleClick, 1), "12 mouse down left double"},
        {Message(MessageKind::LeftButtonUp, 0), "12 mouse up left"},
        {Message(MessageKind::RightButtonUp, 0), "12 mouse up right"},
        {Message(MessageKind::MiddleButtonDown, 0), "(none)"},
        {Message(MessageKind::KeyDown, 255), "(none)"},  // no key gives it
    };
    // The kind is printed as a number because MessageKind has no stream output.
    for (const auto& c : cases) EXPECT_EQ(Line(c.message), c.line) << static_cast<int>(c.message.kind);
}

// Every key the game reads goes out under a name that comes back as the same virtual key.
TEST(RunRecorder, EveryVirtualKeyAKeyGivesComesBack) {
    int keys = 0;
    // Tries every virtual key 1..255. Keys the recorder drops are skipped, and each kept one is
    // parsed back from its name and turned from name to scancode to virtual key, which must give
    // the starting value.
    for (int vk = 1; vk < 256; ++vk) {
        const std::optional<ScriptEvent> e =
            RunEventOfMessage(Message(MessageKind::KeyDown, static_cast<uint32_t>(vk)), 0);
        if (!e) continue;
        ++keys;
        const InputScript back = ParseScript("0 key down " + e->Key);
        ASSERT_EQ(back.Events.size(), 1u) << vk;
        EXPECT_EQ(platform::VirtualKeyFromScancode(platform::ScancodeFromKeyName(back.Events[0].Key)), vk) << e->Key;
    }
    EXPECT_GT(keys, 90);  // letters, digits, the numpad, F1..F12, arrows and the rest
}

TEST(RunRecorder, ARunIsAScriptWithItsHeaderSeedEventsAndEnd) {
    // The header has no end yet and the seed is 4242; Finish supplies the end.
    TRunRecorder r(TRunHeader{"0.1", "Ann", TRunStart{4, 3, true, 2}, {}}, 4242);
    r.Message(Message(MessageKind::KeyDown, platform::VK_RIGHT), 400);
    // Focus changes are recorded as events too, so the two keys and two focus changes make
    // Events() 4.
    r.Focus(false, 410);
    r.Focus(true, 500);
    r.Message(Message(MessageKind::KeyUp, platform::VK_RIGHT), 600);
    EXPECT_EQ(r.Events(), 4);
    // Finish returns the whole run text: the header, the seed, the events in order and the given
    // end line.
    const InputScript run = ParseScript(r.Finish(TRunEnd{900, 60, 5}));
    ASSERT_TRUE(run.Run && run.Run->End);
    EXPECT_EQ(run.Run->Player, "Ann");
    EXPECT_EQ(run.Run->Start, (TRunStart{4, 3, true, 2}));
    EXPECT_EQ(*run.Run->End, (TRunEnd{900, 60, 5}));
    EXPECT_EQ(run.Seed, 4242u);
    ASSERT_EQ(run.Events.size(), 4u);
    // Events keep their order, so the second one is the focus lost at tick 410.
    EXPECT_EQ(run.Events[1].Kind, ScriptEventKind::FocusLost);
    EXPECT_EQ(run.Events[3].Tick, 600);
}

}  // namespace
