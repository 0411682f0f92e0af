#pragma once
#include <functional>
#include <optional>
#include <string>

#include "tools/tidewick-scores/Sandbox.h"
#include "tools/tidewick-scores/ScoreStore.h"
#include "tools/tidewick-scores/VerifierOptions.h"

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
