#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/script/ScriptEvent.h"

// A fault in an input script: "line 7: unknown key 'Rihgt'".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an input script, one event a line:
//   seed N
//   T key down|up|press NAME          T text "Bob"
//   T mouse move X Y                  T mouse down|up left|right [double]
//   T click X Y                       T focus lost|gained
//   T pad add|remove [INDEX]          T pad axis leftx|lefty|rightx|righty VALUE [INDEX]
//   T pad button NAME down|up [INDEX] T quit
//   T screenshot FILE.png
//   run game|player|start|end ...     (a game's run: see game/runs/RunHeader.h)
// T is a tick number or +N after the previous line's tick; "#" starts a comment.
// `press` and `click` become their down and up events. Throws ScriptError at
// the first fault.
InputScript ParseScript(std::string_view text);

// Why a UTF-8 text cannot be typed into the game (empty, not UTF-8, control
// characters, no Windows-1251 code), or empty when it can.
std::string ScriptTextFault(const std::string& utf8);

// Reads and parses a script file; a file that cannot be read is a ScriptError too.
InputScript ReadScriptFile(const std::string& fileName);

// Throws ScriptError for events the game cannot take: a pad used while it is
// not plugged in, or plugged in twice.
void CheckScriptPlayable(const InputScript& script);
