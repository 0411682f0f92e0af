// Program entry: reads the command line, then runs a normal session (maybe
// recorded) or a scripted run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "game/runs/RunVerify.h"
#include "game/runs/RunWatch.h"
#include "game/script/CommandLine.h"
#include "game/script/LiveSession.h"
#include "game/script/ScriptRecorder.h"
#include "game/script/ScriptedRun.h"
#include "game/script/ScriptParser.h"
#include "game/shell/ErrorBoxes.h"
#include "platform/GameFiles.h"
#include "platform/GameLocation.h"
#include "platform/VideoStart.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kNotWatchable = 3;
// The end of a watched run stays on screen for two seconds.
constexpr int64_t kTicksAfterAWatchedRun = 240;

int RunScriptFile(const TCommandLine& line) {
    InputScript script;
    try {
        script = ReadScriptFile(line.InputFile);
        CheckScriptPlayable(script);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "tidewick: %s: %s\n", line.InputFile.c_str(), e.what());
        return kBadArguments;
    }
    ScriptedRun run(script, ScriptedRunOptions{line.ReportFile, line.ExtraTicks, line.Window});
    return run.Run();
}

// A kept run in a window: only a run of this version of the game that it can play.
int WatchRunFile(const std::string& fileName, bool fullScreen) {
    std::string text;
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    if (ec || size > kMaxWatchedRunBytes || !platform::ReadWholeFile(fileName, text)) {
        std::fprintf(stderr, "tidewick: %s: %s\n", fileName.c_str(),
                     ec ? ec.message().c_str() : "too large or unreadable to be a run");
        return kNotWatchable;
    }
    const TWatchableRun run = ReadWatchableRun(text);
    if (run.Fault != TWatchFault::None) {
        std::fprintf(stderr, "tidewick: %s: %s\n", fileName.c_str(), run.Detail.c_str());
        return kNotWatchable;
    }
    ScriptedRunOptions options;
    options.Watch = true;
    options.Window = true;
    options.FullScreen = fullScreen;
    options.ExtraTicks = kTicksAfterAWatchedRun;
    ScriptedRun watched(run.Script, options);
    return watched.Run();
}

void MakePathsAbsolute(TCommandLine& line) {
    for (std::string* path : {&line.InputFile, &line.RecordFile, &line.ReportFile, &line.VerifyFile, &line.WatchFile}) {
        std::error_code ec;
        if (!path->empty()) *path = std::filesystem::absolute(*path, ec).string();
    }
}

}  // namespace

int main(int argc, char** argv) {
    TCommandLine line;
    try {
        line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& e) {
        std::fprintf(stderr, "tidewick: %s\n%s", e.what(), CommandLineUsage());
        return kBadArguments;
    }
    if (line.Help || line.Version) {
        std::fputs(line.Help ? CommandLineHelp().c_str() : VersionLine().c_str(), stdout);
        return 0;
    }
    // Files named on the command line are where the player was; the game then
    // works in its own folder.
    MakePathsAbsolute(line);
    platform::EnterGameFolder();
    try {
        if (!line.VerifyFile.empty()) return VerifyRunFile(line.VerifyFile, line.ReportFile);
        if (!line.WatchFile.empty()) return WatchRunFile(line.WatchFile, line.FullScreen);
        if (!line.InputFile.empty()) return RunScriptFile(line);
        return RunLiveSession(line.RecordFile, line.ReportFile);
    } catch (const platform::NoDisplayError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const RecordingError& e) {
        std::fprintf(stderr, "tidewick: %s\n", e.what());
        return kBadArguments;
    } catch (const std::exception& e) {
        ShowErrorBox(UncaughtErrorBox(e.what(), "Tidewick"));
        return 1;
    }
}
