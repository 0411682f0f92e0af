#pragma once
#include <string>
#include <vector>

namespace platform {

// The full path of `program`: as given when it holds a "/", else the first
// executable of that name in an absolute folder of PATH; empty when there is none.
std::string FindProgram(const std::string& program);

// Starts argv[0] (found on PATH) with `argv` and returns at once. A short-lived
// middle process starts it in a session of its own and exits, so the program
// is never waited for and, adopted by the system, leaves no zombie behind; it
// inherits no open files but the standard three. False when it cannot be started.
bool SpawnDetached(const std::vector<std::string>& argv);

} // namespace platform
