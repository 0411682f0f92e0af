#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/runs/RunHeader.h"

// One timed input event of an input script, and a whole script.
//
// An event with tick T reaches the game after T main ticks have run and
// before tick T + 1, just as real input that arrives between two ticks.
enum class ScriptEventKind {
    KeyDown,
    KeyUp,  // Key: SDL's key name as written by the writer
    Text,  // Text: UTF-8
    MouseMove,  // X, Y: client pixels
    MouseDown,
    MouseUp,  // Button; DoubleClick for a second press in a row
    PadAdd,
    PadRemove,  // Pad
    PadAxis,  // Pad, Control (leftx ...), Value
    PadButtonDown,
    PadButtonUp,  // Pad, Control (a, dpad_up ...)
    FocusLost,
    FocusGained,
    Quit,  // a close request, as from the window's caption button
    Screenshot,  // Text: the PNG file to write
};

enum class ScriptMouseButton { Left, Right };

struct ScriptEvent {
    int64_t Tick = 0;
    ScriptEventKind Kind = ScriptEventKind::Quit;
    int Line = 0;  // the script line it came from (0 for recorded events)
    std::string Key;
    std::string Text;
    int X = 0;
    int Y = 0;
    ScriptMouseButton Button = ScriptMouseButton::Left;
    bool DoubleClick = false;
    int Pad = 0;
    std::string Control;
    int Value = 0;

    bool IsPadEvent() const;
};

struct InputScript {
    std::optional<uint32_t> Seed;
    // A game's run: the script starts that game at once instead of the program's start.
    std::optional<TRunHeader> Run;
    // In tick order; events of one tick in the order they were written.
    std::vector<ScriptEvent> Events;

    // The tick of the last event, 0 without events.
    int64_t LastTick() const { return Events.empty() ? 0 : Events.back().Tick; }
};

// The largest tick a script may name: over 90 days of play at 120 ticks a second.
inline constexpr int64_t kMaxScriptTick = 1'000'000'000;
