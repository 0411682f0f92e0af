/*
 * Formats script events and the seed as text lines that ParseScript reads back, each line being
 * the tick followed by the words EventWords picks for the event's kind. Pad index 0 and the mouse
 * position of button events are left out: the parser takes a missing index as 0 and takes a
 * button's position from the last move.
 */
#include "game/script/ScriptWriter.h"

namespace {

const char* ButtonName(ScriptMouseButton button) { return button == ScriptMouseButton::Left ? "left" : "right"; }

// Pad 0 is left out because TakePadIndex reads a missing index as 0.
std::string PadSuffix(const ScriptEvent& e) { return e.Pad == 0 ? std::string() : " " + std::to_string(e.Pad); }

std::string EventWords(const ScriptEvent& e) {
    switch (e.Kind) {
    // Key names are written bare; names of several words still read back because ParseKey joins
    // every remaining word.
    case ScriptEventKind::KeyDown: return "key down " + e.Key;
    case ScriptEventKind::KeyUp: return "key up " + e.Key;
    case ScriptEventKind::Text: return "text " + QuoteScriptText(e.Text);
    case ScriptEventKind::MouseMove: return "mouse move " + std::to_string(e.X) + " " + std::to_string(e.Y);
    case ScriptEventKind::MouseDown:
        // Button lines carry no position; the recorder writes a move ahead of any button event
        // whose position differs from the last one.
        return std::string("mouse down ") + ButtonName(e.Button) + (e.DoubleClick ? " double" : "");
    case ScriptEventKind::MouseUp: return std::string("mouse up ") + ButtonName(e.Button);
    case ScriptEventKind::PadAdd: return "pad add" + PadSuffix(e);
    case ScriptEventKind::PadRemove: return "pad remove" + PadSuffix(e);
    case ScriptEventKind::PadAxis: return "pad axis " + e.Control + " " + std::to_string(e.Value) + PadSuffix(e);
    case ScriptEventKind::PadButtonDown: return "pad button " + e.Control + " down" + PadSuffix(e);
    case ScriptEventKind::PadButtonUp: return "pad button " + e.Control + " up" + PadSuffix(e);
    case ScriptEventKind::FocusLost: return "focus lost";
    case ScriptEventKind::FocusGained: return "focus gained";
    case ScriptEventKind::Quit: return "quit";
    // The file name is quoted so that a name with spaces reads back as one token.
    case ScriptEventKind::Screenshot: return "screenshot " + QuoteScriptText(e.Text);
    }
    // Reached only for a kind outside the listed enumerators.
    return "quit";
}

}  // namespace

std::string FormatSeedLine(uint32_t seed) { return "seed " + std::to_string(seed); }

std::string FormatScriptEvent(const ScriptEvent& event) { return std::to_string(event.Tick) + " " + EventWords(event); }

std::string QuoteScriptText(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}
