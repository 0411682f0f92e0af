#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/script/ScriptEvent.h"
#include "platform/GamePads.h"
#include "platform/InputEvent.h"

// Watching a kept run: which runs can be watched, the keys its player held
// at each moment, and what the watcher's own keys ask for.

// The largest run file watched, as large as a reply the game takes from the server.
inline constexpr size_t kMaxWatchedRunBytes = 1 << 20;

// A run to watch: the script, or why there is none.
enum class TWatchFault { None, TooLarge, Damaged, OtherVersion };
struct TWatchableRun {
    InputScript Script;
    TWatchFault Fault = TWatchFault::None;
    std::string Detail;  // the fault for the log
};

// Reads a run from a file's or a reply's text: too large, not a run, a run of
// another version of the game, or input the game cannot take are faults.
TWatchableRun ReadWatchableRun(std::string_view text);

// The keys and mouse buttons held in a run, in the order they were pressed.
class TKeysHeld {
public:
    void Apply(const ScriptEvent& event);
    const std::vector<std::string>& Names() const { return names_; }

private:
    void Hold(const std::string& name, bool down);
    std::vector<std::string> names_;
};

// What a watcher's key asks for.
enum class TWatchAsk { Nothing, Faster, Leave };
TWatchAsk WatchAskOf(const platform::InputEvent& event);
// What a pad's newly pressed button asks for: B or Back leaves, X or Y goes faster.
TWatchAsk PadWatchAskOf(const platform::PadState& before, const platform::PadState& now);

// The watching speeds in turn: 1, 2, 4, then back to 1.
int NextWatchSpeed(int speed);
