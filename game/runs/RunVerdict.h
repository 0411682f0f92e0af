#pragma once
#include <string>

#include "game/runs/RunHeader.h"
#include "game/script/ScriptEvent.h"

class TForm1;

// What a verification says of a run:
//   complete    the replay reached game over or the end of the last level by the run's end
//   incomplete  it did not
//   malformed   the file is not a run that can be replayed (the reason says why)
enum class TRunVerdictKind { Complete, Incomplete, Malformed };

struct TRunVerdict {
    TRunVerdictKind Kind = TRunVerdictKind::Malformed;
    std::string Reason;  // empty for a complete run
};

const char* RunVerdictName(TRunVerdictKind kind);

// The exit status of `tidewick --verify`: 0 for a complete run, 3 otherwise.
inline constexpr int kVerifyComplete = 0;
inline constexpr int kVerifyNotComplete = 3;
int VerifyExitStatus(TRunVerdictKind kind);

// Why a script is not a run a verification replays, or empty: it needs its
// "run" lines with an end, and only the player's input (keys, typed text, the
// mouse and the keyboard focus) up to that end.
std::string RunFault(const InputScript& script);

// The verdict on a replay that stopped at the run's end or at the score panel.
TRunVerdict JudgeReplay(const TForm1& form, const TRunEnd& end);

// The run report of the replay (its "config" null: the settings of a
// replay are nobody's) with "verdict" and, unless complete, "reason".
std::string VerifyReportJson(const TForm1& form, const TRunVerdict& verdict);
// The report of a file that was never replayed: {"verdict":"malformed","reason":".."}.
std::string MalformedReportJson(const std::string& reason);

// Writes a report to `fileName`, or to standard output when it is empty; false when that fails.
bool WriteVerifyReport(const std::string& json, const std::string& fileName);
