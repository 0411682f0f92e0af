#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/script/ScriptEvent.h"
#include "platform/GamePads.h"
#include "platform/InputEvent.h"

// A recording file that cannot be created.
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a live session's input into an input script as it happens: the seed,
// then every input event with the main tick it arrived after. Each line is
// flushed at once, so a session that crashes leaves its recording behind.
class ScriptRecorder {
public:
    // Creates (or empties) the file; throws RecordingError when it cannot.
    explicit ScriptRecorder(const std::string& fileName);

    void RecordSeed(uint32_t seed);
    void Record(const platform::InputEvent& event, uint64_t tick);
    // What changed on the pads since the last call: pads plugged in and
    // pulled out, sticks and buttons; each pad keeps the script number it got
    // when it was plugged in.
    void RecordPads(const std::vector<platform::PadState>& pads, uint64_t tick);
    // The last line: a note of the tick the session ended at.
    void RecordEnd(uint64_t tick);

    // The script event of an input event, or none for input a script cannot
    // hold and the game does not use (the middle button, unknown keys).
    // Text keeps only the characters the game can receive.
    static std::optional<ScriptEvent> ToScriptEvent(const platform::InputEvent& event, uint64_t tick);

private:
    void WriteLine(const std::string& line);

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    void RecordPadChanges(const platform::PadState& before, const platform::PadState& now, int number, uint64_t tick);

    std::string fileName_;
    // Pads by their instance number: the script's pad number and the state last written.
    struct RecordedPad {
        int Number = 0;
        platform::PadState State;
    };
    std::map<int, RecordedPad> pads_;
    bool pointerKnown_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
};
