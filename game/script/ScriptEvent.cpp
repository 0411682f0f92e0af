/*
 * Tells whether an event is one of the five gamepad kinds; every other kind gives false.
 */
#include "game/script/ScriptEvent.h"

bool ScriptEvent::IsPadEvent() const {
    switch (Kind) {
    case ScriptEventKind::PadAdd:
    case ScriptEventKind::PadRemove:
    case ScriptEventKind::PadAxis:
    case ScriptEventKind::PadButtonDown:
    case ScriptEventKind::PadButtonUp: return true;
    default: return false;
    }
}
