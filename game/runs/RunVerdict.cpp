/*
 * Judges runs and writes their reports. RunFault checks a parsed script before any replay;
 * JudgeReplay decides complete or incomplete from the game state after a replay. The report is
 * either the run report with the verdict appended by WithVerdict, or a small malformed object, and
 * WriteVerifyReport sends either to a file or standard output.
 */
#include "game/runs/RunVerdict.h"

#include <cstdio>
#include <fstream>

#include "game/script/JsonText.h"
#include "game/script/RunReport.h"
#include "game/script/ScriptTokens.h"
#include "game/Unit_pr.h"

namespace {

// Only these eight kinds are input a player can give; any other script event makes the file not a
// run.
bool IsRunInput(ScriptEventKind kind) {
    switch (kind) {
    case ScriptEventKind::KeyDown:
    case ScriptEventKind::KeyUp:
    case ScriptEventKind::Text:
    case ScriptEventKind::MouseMove:
    case ScriptEventKind::MouseDown:
    case ScriptEventKind::MouseUp:
    case ScriptEventKind::FocusLost:
    case ScriptEventKind::FocusGained: return true;
    default: return false;
    }
}

std::string WithVerdict(std::string json, const TRunVerdict& verdict) {
    // The report is one object ending in "}\n".
    while (!json.empty() && (json.back() == '\n' || json.back() == '}')) json.pop_back();
    json += std::string(",\"verdict\":") + JsonString(RunVerdictName(verdict.Kind));
    if (verdict.Kind != TRunVerdictKind::Complete) json += ",\"reason\":" + JsonString(verdict.Reason);
    return json + "}\n";
}

}  // namespace

const char* RunVerdictName(TRunVerdictKind kind) {
    switch (kind) {
    case TRunVerdictKind::Complete: return "complete";
    case TRunVerdictKind::Incomplete: return "incomplete";
    case TRunVerdictKind::Malformed: return "malformed";
    }
    // A value outside the enum is named malformed.
    return "malformed";
}

int VerifyExitStatus(TRunVerdictKind kind) {
    return kind == TRunVerdictKind::Complete ? kVerifyComplete : kVerifyNotComplete;
}

std::string RunFault(const InputScript& script) {
    // The checks run in order and the first fault found is returned, with the event's line where
    // there is one.
    if (!script.Run) return "not a run: it has no 'run' lines";
    if (!script.Run->End) return "the run has no end ('run end TICK score N level N')";
    const int64_t end = script.Run->End->Tick;
    for (const ScriptEvent& e : script.Events) {
        if (!IsRunInput(e.Kind))
            return ScriptLineMessage(e.Line,
                                     "a run holds only the player's input: keys, text, the mouse and the focus");
        // An event at the end tick passes: with an end at 5400, tick 5400 is accepted and 5401
        // rejected.
        if (e.Tick > end)
            return ScriptLineMessage(e.Line, "tick " + std::to_string(e.Tick) + " is after the run's end (tick " +
                                                 std::to_string(end) + ")");
    }
    return {};
}

TRunVerdict JudgeReplay(const TForm1& form, const TRunEnd& end) {
    // Only game over or a finished game counts as complete; any other state is incomplete and
    // named in the reason.
    if (form.GameState == gsGameOver || form.GameState == gsGameFinished) return {TRunVerdictKind::Complete, {}};
    return {TRunVerdictKind::Incomplete, "the game is still in " + std::string(GameStateName(form.GameState)) +
                                             " at the run's end (tick " + std::to_string(end.Tick) + ")"};
}

std::string VerifyReportJson(const TForm1& form, const TRunVerdict& verdict) {
    return WithVerdict(RunReportJson(form, false), verdict);
}

std::string MalformedReportJson(const std::string& reason) {
    return std::string("{\"verdict\":") + JsonString(RunVerdictName(TRunVerdictKind::Malformed)) +
           ",\"reason\":" + JsonString(reason) + "}\n";
}

bool WriteVerifyReport(const std::string& json, const std::string& fileName) {
    if (fileName.empty())
        return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() && std::fflush(stdout) == 0;
    // Binary mode writes the newlines unchanged and trunc replaces an older report; the result is
    // the stream's state after the flush.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << json;
    out.flush();
    return static_cast<bool>(out);
}
