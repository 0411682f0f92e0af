// libFuzzer target: a game's run, read by the game (its script and "run"
// lines, the checks of a verification) and by the score server (the game
// version and end it reads before any replay, the replay's report) and by the
// watching of a downloaded run. Any text is a run or refused with a reason; a run's lines written back read back the
// same; and where both readers find a game version or an end, they find the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/runs/RunHeader.h"
#include "game/runs/RunVerdict.h"
#include "game/runs/RunWatch.h"
#include "game/script/ScriptParser.h"
#include "tools/tidewick-scores/RunSummary.h"
#include "tools/tidewick-scores/VerifyReport.h"

namespace {

void CheckHeader(const TRunHeader& header) {
    std::string lines = FormatRunHeaderLines(header);
    if (header.End) lines += FormatRunEndLine(*header.End);
    try {
        const InputScript again = ParseScript(lines);
        if (!again.Run || !(*again.Run == header)) std::abort();
    } catch (const ScriptError&) {
        std::abort();  // what the writer writes always reads back
    }
}

void CheckServerReading(std::string_view input, const InputScript& script) {
    std::string error;
    const std::optional<TRunSummary> summary = ReadRunSummary(input, error);
    if (!summary) {
        if (error.empty()) std::abort();
        return;
    }
    if (!script.Run) return;
    if (summary->Game != script.Run->Game) std::abort();
    const std::optional<TRunEnd>& end = script.Run->End;
    if (end && summary->EndTick &&
        (*summary->EndTick != end->Tick || summary->EndScore != end->Score || summary->EndLevel != end->Level))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    InputScript script;
    bool parsed = true;
    try {
        script = ParseScript(input);
    } catch (const ScriptError& e) {
        if (std::string_view(e.what()).empty()) std::abort();
        parsed = false;
    }
    if (parsed) {
        const std::string fault = RunFault(script);
        if (script.Run) CheckHeader(*script.Run);
        if (fault.empty() && (!script.Run || !script.Run->End)) std::abort();
        CheckServerReading(input, script);
    } else {
        std::string error;
        ReadRunSummary(input, error);
    }
    // A run to watch is one that parsed, passes a verification's checks and is of this game's version.
    const TWatchableRun watchable = ReadWatchableRun(input);
    if ((watchable.Fault == TWatchFault::None) != watchable.Detail.empty()) std::abort();
    if (watchable.Fault == TWatchFault::None && (!parsed || !RunFault(script).empty())) std::abort();
    // The same bytes as a replay's report: read or refused, never out of bounds.
    ParseVerifyReport(input);
    return 0;
}
