/*
 * Writes a live session's input as script lines through the ScriptWriter formatters, so
 * ParseScript can read the recording back. ToScriptEvent filters and converts one platform event.
 * Record adds a mouse move ahead of any button event whose position differs from the last one
 * written. RecordPads compares each call's pad snapshots with the state kept per pad instance.
 * Every line passes through WriteLine, which stops the recording for good after the first failed
 * write; lines appear in the order the calls are made, with ticks the caller supplies.
 */
#include "game/script/ScriptRecorder.h"

#include <algorithm>

#include "game/script/PadNames.h"
#include "game/script/ScriptWriter.h"
#include "platform/Cp1251.h"
#include "platform/VirtualKeys.h"

namespace {

// The characters of a typed text that reach the game (Windows-1251, no control characters), in UTF-8.
std::string TypeableText(const std::string& utf8) {
    std::string kept;
    // The text is converted to Windows-1251, bytes below 0x20 and 0x7F are dropped, the same
    // control range ScriptTextFault refuses, and the rest is converted back to UTF-8. The unsigned
    // cast keeps bytes 0x80 and above, which would be negative as a signed char and fail the first
    // test.
    for (char c : platform::Utf8ToCp1251(utf8, 0)) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept += c;
    }
    return platform::Cp1251ToUtf8(kept);
}

// Recorded events carry no script line number; only the kind and the tick are set.
ScriptEvent Event(ScriptEventKind kind, uint64_t tick) {
    ScriptEvent e;
    e.Kind = kind;
    e.Tick = static_cast<int64_t>(tick);
    return e;
}

}  // namespace

ScriptRecorder::ScriptRecorder(const std::string& fileName) : fileName_(fileName) {
    // "wb" creates the file or empties an existing one; a null handle is turned into
    // RecordingError.
    file_.reset(std::fopen(fileName.c_str(), "wb"));
    if (!file_) throw RecordingError("cannot write the recording " + fileName);
}

std::optional<ScriptEvent> ScriptRecorder::ToScriptEvent(const platform::InputEvent& input, uint64_t tick) {
    using platform::InputKind;
    switch (input.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp: {
        ScriptEvent e =
            Event(input.kind == InputKind::KeyDown ? ScriptEventKind::KeyDown : ScriptEventKind::KeyUp, tick);
        e.Key = platform::KeyNameOfScancode(input.scancode);
        // These are the same two tests ParseKey applies, so a key the script could not name or
        // that the game does not use is never written.
        if (e.Key.empty() || platform::VirtualKeyFromScancode(input.scancode) == platform::VK_NONE) return std::nullopt;
        return e;
    }
    case InputKind::Text: {
        ScriptEvent e = Event(ScriptEventKind::Text, tick);
        e.Text = TypeableText(input.text);
        // Text with nothing typeable left is dropped, since the parser refuses empty text.
        if (e.Text.empty()) return std::nullopt;
        return e;
    }
    case InputKind::MouseMove: {
        ScriptEvent e = Event(ScriptEventKind::MouseMove, tick);
        e.X = input.x;
        e.Y = input.y;
        return e;
    }
    case InputKind::MouseDown:
    case InputKind::MouseUp: {
        // Scripts know only left and right, so the middle button is dropped and every other button
        // that is not Left is written as right.
        if (input.button == platform::MouseButton::Middle) return std::nullopt;
        ScriptEvent e =
            Event(input.kind == InputKind::MouseDown ? ScriptEventKind::MouseDown : ScriptEventKind::MouseUp, tick);
        e.Button = input.button == platform::MouseButton::Left ? ScriptMouseButton::Left : ScriptMouseButton::Right;
        e.DoubleClick = input.doubleClick;
        // The position is kept although the writer prints none for button events; Record compares
        // it with the last pointer position.
        e.X = input.x;
        e.Y = input.y;
        return e;
    }
    case InputKind::FocusLost: return Event(ScriptEventKind::FocusLost, tick);
    case InputKind::FocusGained: return Event(ScriptEventKind::FocusGained, tick);
    case InputKind::CloseRequest: return Event(ScriptEventKind::Quit, tick);
    case InputKind::WindowResized: return std::nullopt;  // recorded pointers are back-buffer pixels already
    }
    // Reached only for an input kind the switch does not list.
    return std::nullopt;
}

void ScriptRecorder::RecordSeed(uint32_t seed) { WriteLine(FormatSeedLine(seed)); }

void ScriptRecorder::Record(const platform::InputEvent& input, uint64_t tick) {
    const std::optional<ScriptEvent> event = ToScriptEvent(input, tick);
    if (!event) return;
    const bool button = event->Kind == ScriptEventKind::MouseDown || event->Kind == ScriptEventKind::MouseUp;
    // A script's button events happen where the last move left the pointer.
    if (button && (!pointerKnown_ || event->X != pointerX_ || event->Y != pointerY_)) {
        // The extra move goes first, at the same tick. For example, a left press at (15, 20) after
        // a move to (10, 20) writes "T mouse move 15 20" and then "T mouse down left".
        ScriptEvent move = Event(ScriptEventKind::MouseMove, tick);
        move.X = event->X;
        move.Y = event->Y;
        WriteLine(FormatScriptEvent(move));
    }
    // Button positions update the pointer too, so a release at the spot of its press needs no
    // second move.
    if (event->Kind == ScriptEventKind::MouseMove || button) {
        pointerKnown_ = true;
        pointerX_ = event->X;
        pointerY_ = event->Y;
    }
    WriteLine(FormatScriptEvent(*event));
}

void ScriptRecorder::RecordPads(const std::vector<platform::PadState>& pads, uint64_t tick) {
    // Pulled-out pads are handled first, so a script number freed in this call can go to a pad
    // plugged in during the same call.
    for (auto it = pads_.begin(); it != pads_.end();) {
        const int id = it->first;
        // Pads are matched by their Id in the snapshot, not by their position in the vector.
        const bool present = std::any_of(pads.begin(), pads.end(), [id](const auto& p) { return p.Id == id; });
        if (present) {
            ++it;
            continue;
        }
        ScriptEvent e = Event(ScriptEventKind::PadRemove, tick);
        e.Pad = it->second.Number;
        WriteLine(FormatScriptEvent(e));
        it = pads_.erase(it);
    }
    for (const platform::PadState& pad : pads) {
        auto known = pads_.find(pad.Id);
        if (known == pads_.end()) {
            // A new pad takes the lowest free script number: with 0 and 2 taken, it gets 1.
            int number = 0;
            while (number <= kLargestScriptPad && std::any_of(pads_.begin(), pads_.end(), [number](const auto& p) {
                       return p.second.Number == number;
                   }))
                ++number;
            // A pad with no free number is skipped for this call and tried again on the next, and
            // nothing is recorded for it meanwhile.
            if (number > kLargestScriptPad) continue;  // more pads than a script can name
            ScriptEvent e = Event(ScriptEventKind::PadAdd, tick);
            e.Pad = number;
            WriteLine(FormatScriptEvent(e));
            // Its known state starts as a default PadState, so the comparison below writes every
            // axis and button that differs from the default right after the add line.
            known = pads_.emplace(pad.Id, RecordedPad{number, platform::PadState{}}).first;
        }
        RecordPadChanges(known->second.State, pad, known->second.Number, tick);
        // The state kept is the one just written, so the next call writes only later changes.
        known->second.State = pad;
    }
}

void ScriptRecorder::RecordPadChanges(const platform::PadState& before, const platform::PadState& now, int number,
                                      uint64_t tick) {
    // Axes are written before buttons, each group in enum order, and only for values that differ
    // from before.
    for (int a = 0; a < platform::kPadAxisCount; ++a) {
        const auto axis = static_cast<platform::PadAxis>(a);
        if (now.Axis(axis) == before.Axis(axis)) continue;
        ScriptEvent e = Event(ScriptEventKind::PadAxis, tick);
        e.Pad = number;
        e.Control = PadAxisName(axis);
        e.Value = now.Axis(axis);
        WriteLine(FormatScriptEvent(e));
    }
    for (int b = 0; b < platform::kPadButtonCount; ++b) {
        const auto button = static_cast<platform::PadButton>(b);
        if (now.Down(button) == before.Down(button)) continue;
        ScriptEvent e = Event(now.Down(button) ? ScriptEventKind::PadButtonDown : ScriptEventKind::PadButtonUp, tick);
        e.Pad = number;
        e.Control = PadButtonName(button);
        WriteLine(FormatScriptEvent(e));
    }
}

void ScriptRecorder::RecordEnd(uint64_t tick) {
    // The line starts with '#', so ParseScript skips it as a comment.
    WriteLine("# the session ended after tick " + std::to_string(tick) +
              "; replay it with --extra-ticks large enough to get there");
}

void ScriptRecorder::WriteLine(const std::string& line) {
    // After a failure file_ is null, so every later line is dropped without a message.
    if (!file_) return;
    const std::string text = line + "\n";
    // A recording that can no longer be written stops; the session goes on.
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() || std::fflush(file_.get()) != 0) {
        std::fprintf(stderr, "tidewick: cannot write the recording %s; recording stops\n", fileName_.c_str());
        file_.reset();
    }
}
