#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/tidewick-scores/Sandbox.h"

// How verifiers replay runs.
struct TVerifierOptions {
    std::string Database;
    std::string Game;  // the game program (`tidewick`)
    std::string GameData;  // its game folder: Data/, Sounds/, wdata/
    std::string WorkFolder;  // where each replay gets a folder of its own
    std::string ErrorLog;  // empty: standard error
    TSandboxLimits Limits;
    int MostAttempts = 3;  // replays that did not take place before a run is given up
};

// The command line of a verifier process for these options (after the program).
std::vector<std::string> VerifierArguments(const TVerifierOptions& options, int parent);
// Reads a verifier's command line (after "verifier"); none with `error` set.
std::optional<TVerifierOptions> ParseVerifierArguments(const std::vector<std::string>& args, int& parent,
                                                       std::string& error);
