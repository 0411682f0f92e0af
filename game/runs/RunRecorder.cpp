/*
 * Turns window messages into script lines for a run. The constructor writes a comment line, the
 * header lines, the seed line and a blank line; Message passes each message through
 * RunEventOfMessage and appends only those that give an event; Focus appends focus changes. Every
 * event becomes one formatted line in a single text buffer. Finish appends the end line to a copy,
 * leaving the buffer unchanged, so it can be called more than once.
 */
#include "game/runs/RunRecorder.h"

#include "game/script/ScriptParser.h"
#include "game/script/ScriptWriter.h"
#include "platform/Cp1251.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr const char* kRunComment =
    "# A game of Tidewick. Watch it: tidewick --input FILE --window; check it: tidewick --verify FILE\n";

ScriptEvent Event(ScriptEventKind kind, int64_t tick) {
    ScriptEvent e;
    e.Kind = kind;
    e.Tick = tick;
    return e;
}

std::optional<ScriptEvent> KeyEvent(const platform::PlatformMessage& m, int64_t tick) {
    // The low byte of wParam is the virtual key; it is mapped to a scancode and then to a key
    // name, and a key with no scancode or no name is dropped because a replay could not press it.
    const int scancode = platform::ScancodeOfVirtualKey(static_cast<int>(m.wParam & 0xFF));
    if (scancode == 0) return std::nullopt;
    ScriptEvent e =
        Event(m.kind == platform::MessageKind::KeyDown ? ScriptEventKind::KeyDown : ScriptEventKind::KeyUp, tick);
    e.Key = platform::KeyNameOfScancode(scancode);
    if (e.Key.empty()) return std::nullopt;
    return e;
}

std::optional<ScriptEvent> CharEvent(const platform::PlatformMessage& m, int64_t tick) {
    // The low byte of wParam is the typed character in the code page.
    const auto c = static_cast<unsigned char>(m.wParam & 0xFF);
    // Backspace and Enter come with their key; a script cannot type other control characters.
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    ScriptEvent e = Event(ScriptEventKind::Text, tick);
    // The single code-page byte is stored as its UTF-8 text.
    e.Text = platform::Cp1251ToUtf8(std::string(1, static_cast<char>(c)));
    // A byte the code page leaves empty cannot be typed back.
    if (!ScriptTextFault(e.Text).empty()) return std::nullopt;
    return e;
}

// Buttons carry no position; the script replays the click where the last move left the pointer.
std::optional<ScriptEvent> ButtonEvent(ScriptEventKind kind, ScriptMouseButton button, bool isDouble, int64_t tick) {
    ScriptEvent e = Event(kind, tick);
    e.Button = button;
    e.DoubleClick = isDouble;
    return e;
}

}  // namespace

std::optional<ScriptEvent> RunEventOfMessage(const platform::PlatformMessage& m, int64_t tick) {
    using platform::MessageKind;
    switch (m.kind) {
    case MessageKind::KeyDown:
    case MessageKind::KeyUp: return KeyEvent(m, tick);
    case MessageKind::Char: return CharEvent(m, tick);
    case MessageKind::MouseMove: {
        ScriptEvent e = Event(ScriptEventKind::MouseMove, tick);
        // The position is unpacked from lParam.
        e.X = platform::PointX(m.lParam);
        e.Y = platform::PointY(m.lParam);
        return e;
    }
    case MessageKind::LeftButtonDown:
        return ButtonEvent(ScriptEventKind::MouseDown, ScriptMouseButton::Left, false, tick);
    case MessageKind::LeftButtonDoubleClick:
        // A double click is recorded as a mouse down with its DoubleClick flag set, not as a
        // separate kind.
        return ButtonEvent(ScriptEventKind::MouseDown, ScriptMouseButton::Left, true, tick);
    case MessageKind::LeftButtonUp: return ButtonEvent(ScriptEventKind::MouseUp, ScriptMouseButton::Left, false, tick);
    case MessageKind::RightButtonDown:
        return ButtonEvent(ScriptEventKind::MouseDown, ScriptMouseButton::Right, false, tick);
    case MessageKind::RightButtonUp:
        return ButtonEvent(ScriptEventKind::MouseUp, ScriptMouseButton::Right, false, tick);
    case MessageKind::MiddleButtonDown:
    case MessageKind::MiddleButtonUp: return std::nullopt;
    }
    // Any message kind not handled above gives no event.
    return std::nullopt;
}

TRunRecorder::TRunRecorder(const TRunHeader& header, uint32_t seed) : header_(header) {
    // The blank line separates the seed from the event lines.
    text_ = kRunComment + FormatRunHeaderLines(header) + FormatSeedLine(seed) + "\n";
}

void TRunRecorder::Message(const platform::PlatformMessage& message, int64_t tick) {
    if (const std::optional<ScriptEvent> event = RunEventOfMessage(message, tick)) Add(*event);
}

void TRunRecorder::Focus(bool focused, int64_t tick) {
    Add(Event(focused ? ScriptEventKind::FocusGained : ScriptEventKind::FocusLost, tick));
}

void TRunRecorder::Add(const ScriptEvent& event) {
    text_ += FormatScriptEvent(event);
    text_ += '\n';
    // Counts only events written, so messages that give no event are not counted.
    ++events_;
}

std::string TRunRecorder::Finish(const TRunEnd& end) const { return text_ + FormatRunEndLine(end); }
