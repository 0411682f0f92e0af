#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/script/ScriptEvent.h"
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
    std::string fileName_;
    bool pointerKnown_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
};
