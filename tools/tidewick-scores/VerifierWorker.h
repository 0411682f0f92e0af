#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/tidewick-scores/Sandbox.h"
#include "tools/tidewick-scores/ScoreStore.h"

// How verifiers replay runs.
struct TVerifierOptions {
    std::string Database;
    std::string Game;        // the game program (`tidewick`)
    std::string GameData;    // its game folder: Data/, Sounds/, wdata/
    std::string WorkFolder;  // where each replay gets a folder of its own
    std::string ErrorLog;    // empty: standard error
    TSandboxLimits Limits;
    int MostAttempts = 3;    // replays that did not take place before a run is given up
};

// The game folder a game program uses: beside it when it holds Data/data1.zil,
// else ../share/tidewick; empty when neither does.
std::string GameDataBeside(const std::string& game);

// The game's version as `GAME --version` says it ("tidewick 0.1" gives "0.1");
// none (with `error` set) when the program cannot be asked.
std::optional<std::string> AskGameVersion(const std::string& game, std::string& error);

// One replay of a job's run in a sandbox of its own (a fresh folder with the
// game's data, without the server's settings, the run and nothing else).
// None when it did not take place; `failure` then says why.
std::optional<TVerifyResult> VerifyJob(const TVerifyJob& job, const TVerifierOptions& options,
                                       TNetworkIsolation isolation, const std::function<bool()>& stop,
                                       std::string& failure);

// tidewick-scores verifier: takes runs from the store's queue and replays
// them one after another until SIGTERM or SIGINT (or the parent process
// `parent`, when not 0, goes away). Returns the exit status.
int RunVerifier(const TVerifierOptions& options, int parent);

// The command line of a verifier process for these options.
std::vector<std::string> VerifierArguments(const TVerifierOptions& options, int parent);
// Reads a verifier's command line (after "verifier"); none with `error` set.
std::optional<TVerifierOptions> ParseVerifierArguments(const std::vector<std::string>& args, int& parent,
                                                       std::string& error);
