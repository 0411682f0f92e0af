/*
 * Tests ScriptRecorder, which turns live platform input events and pad states, each given with its
 * tick, into script lines in a file. Each test records into a file in a temporary GameFolder
 * inside an inner block, so the recorder is gone before the file is read. The result is then read
 * back with ReadScriptFile, or as raw text. Pad recordings must also pass CheckScriptPlayable, so
 * what the recorder writes is playable again.
 */
#include "game/script/ScriptRecorder.h"

#include <gtest/gtest.h>

#include "game/script/ScriptParser.h"
#include "game/script/ScriptWriter.h"
#include "platform/VirtualKeys.h"
#include "support/GameFolder.h"

namespace {

using platform::InputEvent;
using platform::InputKind;

// An event with only its kind set. Every other field keeps the InputEvent default.
InputEvent Input(InputKind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

// The key is given by name and turned into a scancode, the same way the script reader names keys.
InputEvent Key(InputKind kind, const char* name) {
    InputEvent e = Input(kind);
    e.scancode = platform::ScancodeFromKeyName(name);
    return e;
}

// Mouse events default to the left button.
InputEvent Mouse(InputKind kind, int x, int y, platform::MouseButton button = platform::MouseButton::Left) {
    InputEvent e = Input(kind);
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// Input the game cannot use writes no line: the 'Mute' key, text characters with no Windows-1251
// code, text left empty after filtering, and a middle-button release. Text that stays is escaped.
// A press at the pointer's last position writes no move, while a press elsewhere writes a move
// first. At tick 9 there is both a close request and the end of recording, and a single quit line
// results.
TEST(ScriptRecorder, WritesAScriptThatReadsBackToTheSameInput) {
    const GameFolder folder;
    const std::string file = (folder.Path() / "recording.txt").string();
    {
        ScriptRecorder recorder(file);
        recorder.RecordSeed(123456789);
        recorder.Record(Key(InputKind::KeyDown, "Keypad 4"), 3);
        recorder.Record(Key(InputKind::KeyDown, "Mute"), 3);  // the game does not see it
        InputEvent text = Input(InputKind::Text);
        text.text = "\"\xD0\x96\\\xF0\x9F\x98\x80";  // ", Zhe, \, and a character Windows-1251 lacks
        recorder.Record(text, 4);
        text.text = "\xF0\x9F\x98\x80";  // nothing the game can receive
        recorder.Record(text, 4);
        recorder.Record(Mouse(InputKind::MouseMove, -5, 700), 5);
        recorder.Record(Mouse(InputKind::MouseDown, -5, 700), 6);
        // A press away from the last move: the pointer is put there first.
        InputEvent doubleClick = Mouse(InputKind::MouseDown, 10, 20);
        doubleClick.doubleClick = true;
        recorder.Record(doubleClick, 7);
        // The middle button has no script name, so this release leaves no line.
        recorder.Record(Mouse(InputKind::MouseUp, 10, 20, platform::MouseButton::Middle), 7);
        recorder.Record(Mouse(InputKind::MouseUp, 10, 20, platform::MouseButton::Right), 8);
        recorder.Record(Input(InputKind::FocusLost), 9);
        recorder.Record(Input(InputKind::CloseRequest), 9);
        recorder.RecordEnd(9);
    }
    // The file is read only after the recorder has gone out of scope.
    const InputScript script = ReadScriptFile(file);
    ASSERT_TRUE(script.Seed);
    EXPECT_EQ(*script.Seed, 123456789u);
    std::string lines;
    for (const ScriptEvent& e : script.Events) lines += FormatScriptEvent(e) + "\n";
    EXPECT_EQ(lines, "3 key down Keypad 4\n"
                     "4 text \"\\\"\xD0\x96\\\\\"\n"
                     "5 mouse move -5 700\n"
                     "6 mouse down left\n"
                     "7 mouse move 10 20\n"
                     "7 mouse down left double\n"
                     "8 mouse up right\n"
                     "9 focus lost\n"
                     "9 quit\n");
}

// A pad with the given device id and every axis and button at its default.
platform::PadState Pad(int id) {
    platform::PadState p;
    p.Id = id;
    return p;
}

// Pads get script numbers in the order they arrive, not from their device ids: 7 becomes 0 and 9
// becomes 1. Only changes since the previous call are written, so tick 3 adds nothing. At tick 4
// the removal comes before pad 1's button changes. Pad 11 then takes the freed number 0 and is
// written as 'pad add' with no index.
TEST(ScriptRecorder, WritesWhatChangedOnThePadsAndNumbersThemAsTheyArrive) {
    const GameFolder folder;
    const std::string file = (folder.Path() / "recording.txt").string();
    {
        ScriptRecorder recorder(file);
        platform::PadState first = Pad(7);
        recorder.RecordPads({first}, 1);
        first.Axes[static_cast<size_t>(platform::PadAxis::LeftX)] = -20000;
        platform::PadState second = Pad(9);
        second.Buttons[static_cast<size_t>(platform::PadButton::Start)] = true;
        recorder.RecordPads({first, second}, 2);
        recorder.RecordPads({first, second}, 3);  // nothing changed
        second.Buttons[static_cast<size_t>(platform::PadButton::Start)] = false;
        second.Buttons[static_cast<size_t>(platform::PadButton::DpadLeft)] = true;
        recorder.RecordPads({second}, 4);  // the first is pulled out
        recorder.RecordPads({second, Pad(11)}, 5);  // a new pad takes the free number
    }
    EXPECT_EQ(folder.ReadFile("recording.txt"), "1 pad add\n"
                                                "2 pad axis leftx -20000\n"
                                                "2 pad add 1\n"
                                                "2 pad button start down 1\n"
                                                "4 pad remove\n"
                                                "4 pad button start up 1\n"
                                                "4 pad button dpad_left down 1\n"
                                                "5 pad add\n");
    // The recorded pad lines are also accepted by the plugged-in check.
    EXPECT_NO_THROW(CheckScriptPlayable(ReadScriptFile(file)));
}

TEST(ScriptRecorder, AFileThatCannotBeCreatedIsARecordingError) {
    // The constructor throws RecordingError when the file cannot be created.
    EXPECT_THROW(ScriptRecorder("/nonexistent/folder/recording.txt"), RecordingError);
}

}  // namespace
