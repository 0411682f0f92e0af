// Verification run of `tidewick --verify` (outside CTest). The level bot
// plays one whole game from the first level of each level group, as a player
// would (intros, level ends, lives carried on), and keeps each game's run;
// then each run is verified REPEATS times the way the score server does it:
// the built game in a sandbox of its own (tools/tidewick-scores/Sandbox.h,
// without the memory limit when the bench is built with the sanitizers).
//
//   RunVerifyBench [--repeats N] [--groups FIRST-LAST] [--keep-runs DIR | --runs DIR]
//
// --keep-runs writes the bot's runs into DIR; --runs verifies the runs in DIR
// instead of playing. Prints, per run: its length in game time, the
// processor time of one verification (the whole process: start-up, loading
// the pictures and levels, the replay), the speed as a multiple of real time
// (game time over processor time, and over the clock), and the verdict;
// then the same for a run that ends at once (the start-up alone) and the
// verifications a core manages a second over all runs. Exit status 1 when a
// run does not verify as complete.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/autoplay/PlaySession.h"
#include "tools/autoplay/WholeGame.h"
#include "tools/tidewick-scores/Sandbox.h"
#include "tools/tidewick-scores/VerifyReport.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kTicksPerSecond = 120;

struct TNamedRun {
    std::string Name;
    std::string Text;
    long Ticks = 0;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long EndTick(const std::string& run) {
    const size_t at = run.rfind("run end ");
    return at == std::string::npos ? 0 : std::atol(run.c_str() + at + 8);
}

std::vector<TNamedRun> PlayRuns(int first, int last) {
    std::vector<TNamedRun> runs;
    for (int group = first; group <= last; ++group) {
        const int level = 3 * group - 2;
        PlaySession session(TIDEWICK_RUN_DIR, 1);
        if (!session.Error().empty()) {
            std::fprintf(stderr, "RunVerifyBench: %s\n", session.Error().c_str());
            continue;
        }
        const TWholeGame game = PlayWholeGame(session, level);
        if (!game.Failure.empty()) {
            std::fprintf(stderr, "RunVerifyBench: the game from level %d: %s\n", level, game.Failure.c_str());
            continue;
        }
        runs.push_back({"from level " + std::to_string(level), game.Run, EndTick(game.Run)});
        std::fprintf(stderr, "played from level %d: %zu levels, %ld points, %ld ticks\n", level, game.Levels.size(),
                     game.Score, runs.back().Ticks);
    }
    return runs;
}

struct TMeasure {
    double Cpu = 0;  // seconds, mean
    double Wall = 0;  // seconds, mean
    std::string Verdict;
    bool Complete = true;
};

// Verifies `run` `repeats` times in a fresh folder with the game's data, as a verifier does.
TMeasure Verify(const std::string& run, int repeats, const fs::path& work) {
    TSandboxLimits limits;
    limits.CpuSeconds = 600;
    limits.WallSeconds = 1200;
#if defined(__SANITIZE_ADDRESS__)
    limits.MemoryBytes = 0;
#endif
    std::string why;
    const TNetworkIsolation isolation = ProbeNetworkIsolation(why);
    TMeasure m;
    for (int i = 0; i < repeats; ++i) {
        const fs::path folder = work / ("replay-" + std::to_string(i));
        fs::create_directories(folder / "Data");
        for (const auto& file : fs::directory_iterator(fs::path(TIDEWICK_RUN_DIR) / "Data"))
            if (file.path().filename() != "server.ini")
                fs::create_symlink(file.path(), folder / "Data" / file.path().filename());
        for (const char* name : {"Sounds", "wdata"})
            fs::create_directory_symlink(fs::path(TIDEWICK_RUN_DIR) / name, folder / name);
        std::ofstream(folder / "run.run", std::ios::binary) << run;
        const auto start = Clock::now();
        const TSandboxResult r =
            RunSandboxed(std::string(TIDEWICK_RUN_DIR) + "/tidewick",
                         {"--verify", "run.run", "--report", "report.json"}, folder.string(), limits, isolation, {});
        m.Wall += std::chrono::duration<double>(Clock::now() - start).count() / repeats;
        m.Cpu += r.CpuSeconds / repeats;
        const std::optional<TVerifyReport> report = ParseVerifyReport(ReadAll(folder / "report.json"));
        m.Verdict = report ? report->Verdict : "(no report)";
        m.Complete = m.Complete && r.End == TSandboxEnd::Exited && r.ExitStatus == 0 && m.Verdict == "complete";
        fs::remove_all(folder);
    }
    return m;
}

// The run's header and seed, and an end at its first tick.
std::string StartOnly(const std::string& run) {
    std::string kept, level = "1";
    size_t start = 0;
    while (start < run.size()) {
        const size_t end = std::min(run.find('\n', start), run.size());
        const std::string line = run.substr(start, end - start);
        start = end + 1;
        if (line.rfind("run start level ", 0) == 0) level = std::to_string(std::atoi(line.c_str() + 16));
        if (line.rfind("run game ", 0) == 0 || line.rfind("run player ", 0) == 0 || line.rfind("run start ", 0) == 0 ||
            line.rfind("seed ", 0) == 0)
            kept += line + "\n";
    }
    return kept + "run end 0 score 0 level " + level + "\n";
}

int Usage() {
    std::fprintf(stderr, "usage: RunVerifyBench [--repeats N] [--groups FIRST-LAST] [--keep-runs DIR | --runs DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 5, first = 1, last = 9;
    std::string keep, given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeats" && i + 1 < argc) repeats = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--groups" && i + 1 < argc && std::sscanf(argv[++i], "%d-%d", &first, &last) == 2) continue;
        else if (arg == "--keep-runs" && i + 1 < argc) keep = argv[++i];
        else if (arg == "--runs" && i + 1 < argc) given = argv[++i];
        else return Usage();
    }
    if (first < 1 || last > 9 || first > last || (!keep.empty() && !given.empty())) return Usage();
    const fs::path work = fs::temp_directory_path() / ("tidewick-verify-bench-" + std::to_string(getpid()));
    fs::create_directories(work);

    std::vector<TNamedRun> runs;
    if (!given.empty()) {
        for (const auto& file : fs::directory_iterator(given))
            if (file.path().extension() == ".run") {
                const std::string text = ReadAll(file.path());
                runs.push_back({file.path().filename().string(), text, EndTick(text)});
            }
    } else {
        runs = PlayRuns(first, last);
    }
    if (!keep.empty()) {
        fs::create_directories(keep);
        for (const TNamedRun& r : runs) {
            // "from level 4" keeps its run as "level-4.run".
            std::string file = r.Name.substr(5) + ".run";
            std::replace(file.begin(), file.end(), ' ', '-');
            std::ofstream(fs::path(keep) / file) << r.Text;
        }
    }
    std::sort(runs.begin(), runs.end(), [](const TNamedRun& a, const TNamedRun& b) { return a.Ticks > b.Ticks; });
    if (runs.empty()) return 1;

    // A run that ends before its first tick: what starting a replay costs.
    const TMeasure startup = Verify(StartOnly(runs.front().Text), repeats, work);

    std::printf("%-22s %10s %9s %9s %12s %12s  %s\n", "run", "game time", "cpu s", "clock s", "x real (cpu)",
                "x real (clk)", "verdict");
    bool allComplete = true;
    double cpuTotal = 0;
    for (const TNamedRun& r : runs) {
        const TMeasure m = Verify(r.Text, repeats, work);
        const double game = r.Ticks / kTicksPerSecond;
        std::printf("%-22s %7d:%02d %9.3f %9.3f %12.0f %12.0f  %s\n", r.Name.c_str(), int(game) / 60, int(game) % 60,
                    m.Cpu, m.Wall, game / m.Cpu, game / m.Wall, m.Verdict.c_str());
        allComplete = allComplete && m.Complete;
        cpuTotal += m.Cpu;
    }
    std::printf("%-22s %10s %9.3f %9.3f %12s %12s  (start-up alone)\n", "ends at once", "0:00", startup.Cpu,
                startup.Wall, "-", "-");
    std::printf("verifications a second per core, over these runs: %.1f (start-up alone: %.1f)\n",
                runs.size() / cpuTotal, 1 / startup.Cpu);
    fs::remove_all(work);
    return allComplete ? 0 : 1;
}
