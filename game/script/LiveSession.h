#pragma once
#include <string>

// A normal session of the game; with `recordFile` its seed and input are
// written to that script as they happen, with `reportFile` the run report is
// written when the game quits. Returns the program's exit status.
int RunLiveSession(const std::string& recordFile, const std::string& reportFile);
