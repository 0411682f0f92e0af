#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/runs/RunHeader.h"
#include "game/script/ScriptEvent.h"
#include "platform/PlatformMessage.h"

// The script event that replays a window message exactly: keys by the name of
// a key that gives the same virtual key, typed characters as text, mouse
// moves and buttons. None for what a replay makes by itself or the game does
// not use: the characters that Backspace and Enter send along with their key,
// other control characters, the middle button, keys no scancode gives.
// Buttons keep no position: the game clicks where the last move left the
// pointer, so a replay must not move it.
std::optional<ScriptEvent> RunEventOfMessage(const platform::PlatformMessage& message, int64_t tick);

// Writes a game's run as its input arrives: the header and the seed first,
// then one line for every message the game receives and every change of the
// keyboard focus, with the tick of the game it arrived after. Kept in memory
// until the game ends.
class TRunRecorder {
public:
    TRunRecorder(const TRunHeader& header, uint32_t seed);

    void Message(const platform::PlatformMessage& message, int64_t tick);
    void Focus(bool focused, int64_t tick);
    // The whole run, its end line last.
    std::string Finish(const TRunEnd& end) const;

    const TRunHeader& Header() const { return header_; }
    int64_t Events() const { return events_; }

private:
    void Add(const ScriptEvent& event);

    TRunHeader header_;
    std::string text_;
    int64_t events_ = 0;
};
