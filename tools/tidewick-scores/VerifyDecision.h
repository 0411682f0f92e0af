#pragma once
#include <optional>
#include <string>

#include "tools/tidewick-scores/RunSummary.h"
#include "tools/tidewick-scores/Sandbox.h"
#include "tools/tidewick-scores/ScoreStore.h"

// What a score's run proved, from how its boxed replay ended and the report
// it wrote: verified when the replay is complete and scores what was claimed,
// under the name the score was sent with, ending where the run says it ends
// (tick, score and level), and slow instead when it was played below full
// speed; otherwise rejected with the reason. None when the replay did not take place
// (it could not start, or the verifier was stopping): the run is tried again.
std::optional<TVerifyResult> DecideVerification(const TVerifyJob& job, const std::optional<TRunSummary>& summary,
                                                const TSandboxResult& replay, const std::string& report,
                                                const TSandboxLimits& limits);
