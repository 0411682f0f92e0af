#pragma once
#include <string>

// tidewick --verify RUN [--report OUT.json]: replays a run headless from its
// start without drawing anything, and writes the run report with its verdict
// (to OUT.json, else to standard output). Returns the exit status: 0 for a
// complete run, 3 for an incomplete or malformed one, 1 when the report
// cannot be written.
int VerifyRunFile(const std::string& runFile, const std::string& reportFile);
