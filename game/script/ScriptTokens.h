#pragma once
#include <string>
#include <string_view>
#include <vector>

// One word of a script line, or a quoted string with its escapes undone.
struct ScriptToken {
    std::string Text;
    bool Quoted = false;
};

// Splits a script line into words and "quoted strings" (\" and \\ escapes),
// dropping everything from a "#" outside quotes. Throws ScriptError with the
// line number for an unterminated string or an unknown escape.
std::vector<ScriptToken> SplitScriptLine(std::string_view line, int lineNumber);

// "line N: what"
std::string ScriptLineMessage(int lineNumber, const std::string& what);
// A word as an error message shows it: in quotes, long ones cut short.
std::string Shown(std::string_view word);
