/*
 * Decides whether a run can be watched and answers the watcher. ReadWatchableRun checks in turn
 * the size, the parse, the playability, the run's shape and its version, stopping at the first
 * fault. TKeysHeld follows a run's events to list what its player holds down. WatchAskOf and
 * PadWatchAskOf turn the watcher's own keyboard and pad input into leaving or a faster speed, and
 * NextWatchSpeed steps the speed.
 */
#include "game/runs/RunWatch.h"

#include <algorithm>

#include "game/runs/RunVerdict.h"
#include "game/script/ScriptParser.h"
#include "game/shell/GameVersion.h"
#include "platform/VirtualKeys.h"

TWatchableRun ReadWatchableRun(std::string_view text) {
    TWatchableRun run;
    // The size is checked before parsing; the limit of 1048576 bytes is reported as 1024 KB.
    if (text.size() > kMaxWatchedRunBytes) {
        run.Fault = TWatchFault::TooLarge;
        run.Detail = "the run is larger than " + std::to_string(kMaxWatchedRunBytes >> 10) + " KB";
        return run;
    }
    // Parsing and the playability check both throw ScriptError, and either makes the run damaged.
    try {
        run.Script = ParseScript(text);
        CheckScriptPlayable(run.Script);
    } catch (const ScriptError& e) {
        run.Fault = TWatchFault::Damaged;
        run.Detail = std::string("the run is damaged: ") + e.what();
        return run;
    }
    if (const std::string fault = RunFault(run.Script); !fault.empty()) {
        run.Fault = TWatchFault::Damaged;
        run.Detail = "the run is damaged: " + fault;
    } else if (run.Script.Run->Game != GameVersion()) {
        run.Fault = TWatchFault::OtherVersion;
        run.Detail = "the run was played with version " + run.Script.Run->Game + " of the game, this is version " +
                     GameVersion();
    }
    return run;
}

void TKeysHeld::Hold(const std::string& name, bool down) {
    // Pressing a held name adds nothing and releasing an unheld one removes nothing, so names stay
    // unique and in pressing order.
    const auto at = std::find(names_.begin(), names_.end(), name);
    if (down && at == names_.end()) names_.push_back(name);
    if (!down && at != names_.end()) names_.erase(at);
}

void TKeysHeld::Apply(const ScriptEvent& event) {
    switch (event.Kind) {
    case ScriptEventKind::KeyDown:
    case ScriptEventKind::KeyUp: return Hold(event.Key, event.Kind == ScriptEventKind::KeyDown);
    case ScriptEventKind::MouseDown:
    case ScriptEventKind::MouseUp:
        return Hold(event.Button == ScriptMouseButton::Left ? "Mouse L" : "Mouse R",
                    event.Kind == ScriptEventKind::MouseDown);
    case ScriptEventKind::FocusLost: names_.clear(); return;  // the window lets go of every key
    default: return;
    }
}

TWatchAsk WatchAskOf(const platform::InputEvent& event) {
    // A close request leaves; of the rest only key presses are read.
    if (event.kind == platform::InputKind::CloseRequest) return TWatchAsk::Leave;
    if (event.kind != platform::InputKind::KeyDown) return TWatchAsk::Nothing;
    if (event.scancode == platform::ScancodeFromKeyName("Escape")) return TWatchAsk::Leave;
    if (event.scancode == platform::ScancodeFromKeyName("F") || event.scancode == platform::ScancodeFromKeyName("Tab"))
        return TWatchAsk::Faster;
    return TWatchAsk::Nothing;
}

TWatchAsk PadWatchAskOf(const platform::PadState& before, const platform::PadState& now) {
    using platform::PadButton;
    // A button counts only on the poll it goes down, so holding it asks once.
    const auto pressed = [&](PadButton b) { return now.Down(b) && !before.Down(b); };
    if (pressed(PadButton::B) || pressed(PadButton::Back)) return TWatchAsk::Leave;
    if (pressed(PadButton::X) || pressed(PadButton::Y)) return TWatchAsk::Faster;
    return TWatchAsk::Nothing;
}

// Doubles 1 to 2 and 2 to 4; 4 or more wraps to 1.
int NextWatchSpeed(int speed) { return speed >= 4 ? 1 : speed * 2; }
