/*
 * Verifies a run file: a parse error or a RunFault ends early in Malformed, which writes a
 * malformed report and returns 3, or 1 when it cannot write it. A file that passes is replayed by
 * ScriptedRun in verify mode, whose status is returned.
 */
#include "game/runs/RunVerify.h"

#include <cstdio>

#include "game/runs/RunVerdict.h"
#include "game/script/ScriptedRun.h"
#include "game/script/ScriptParser.h"

namespace {

int Malformed(const std::string& reason, const std::string& reportFile) {
    if (!WriteVerifyReport(MalformedReportJson(reason), reportFile)) {
        std::fprintf(stderr, "tidewick: cannot write the report %s\n", reportFile.c_str());
        return 1;
    }
    return kVerifyNotComplete;
}

}  // namespace

int VerifyRunFile(const std::string& runFile, const std::string& reportFile) {
    InputScript run;
    try {
        run = ReadScriptFile(runFile);
    } catch (const ScriptError& e) {
        return Malformed(e.what(), reportFile);
    }
    if (const std::string fault = RunFault(run); !fault.empty()) return Malformed(fault, reportFile);
    ScriptedRunOptions options;
    options.ReportFile = reportFile;
    options.Verify = true;
    ScriptedRun replay(run, options);
    return replay.Run();
}
