#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/script/ScriptEvent.h"

// The lines of an input script, as ParseScript reads them back.

// "seed 1234"
std::string FormatSeedLine(uint32_t seed);
// "120 key down Left", "300 text \"Bob\"", "40 mouse down left double" (no newline).
std::string FormatScriptEvent(const ScriptEvent& event);
// A UTF-8 text in quotes, with " and \ escaped.
std::string QuoteScriptText(std::string_view text);
