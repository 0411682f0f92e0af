// autoplay: plays levels of the built game headless and prints what it measured.
//   autoplay [--run-dir DIR] [--seed N] [--levels FIRST[-LAST]] [--level-file FILE] [--out FILE.md] [--plot FILE.png]
//   autoplay --whole-game FIRST --run-out FILE [--run-dir DIR] [--seed N]
// Exit status 0 when every level played was completed, 1 when one was not, 2 on bad arguments.
// --whole-game plays one game from level FIRST (the first of a group) to its
// end, as a player does, and writes the game's run to FILE.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/autoplay/DifficultyPlot.h"
#include "tools/autoplay/LevelRun.h"
#include "tools/autoplay/PlaySession.h"
#include "tools/autoplay/ResultTable.h"
#include "tools/autoplay/WholeGame.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: autoplay [--run-dir DIR] [--seed N] [--levels FIRST[-LAST]] [--level-file FILE] [--out FILE.md] "
        "[--plot FILE.png] [--keys FILE.txt]\n"
        "       autoplay --whole-game FIRST --run-out FILE [--run-dir DIR] [--seed N]\n");
    return 2;
}

bool ParseRange(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    first = std::atoi(text.substr(0, dash).c_str());
    last = dash == std::string::npos ? first : std::atoi(text.substr(dash + 1).c_str());
    return first >= 1 && last >= first && last <= 27;
}

int PlayAndKeepRun(PlaySession& session, int firstLevel, const std::string& runOut) {
    const TWholeGame game = PlayWholeGame(session, firstLevel);
    for (const TLevelResult& r : game.Levels)
        std::fprintf(stderr, "level %d: %s, %ld ticks, %d bites\n", r.Level,
                     r.Completed ? "completed" : "not completed", r.Ticks, r.Bites);
    if (!game.Failure.empty()) {
        std::fprintf(stderr, "autoplay: %s\n", game.Failure.c_str());
        return 1;
    }
    if (!(std::ofstream(runOut, std::ios::binary) << game.Run)) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", runOut.c_str());
        return 1;
    }
    std::printf("%ld points in %zu levels\n", game.Score, game.Levels.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path runDir = TIDEWICK_RUN_DIR;
    std::filesystem::path levelFile;
    uint32_t seed = 1;
    int first = 1, last = 27;
    std::string out, plot, keys, runOut;
    int wholeGame = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--run-dir" && i + 1 < argc) runDir = argv[++i];
        else if (arg == "--seed" && i + 1 < argc) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--levels" && i + 1 < argc) {
            if (!ParseRange(argv[++i], first, last)) return Usage();
        } else if (arg == "--level-file" && i + 1 < argc) levelFile = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--plot" && i + 1 < argc) plot = argv[++i];
        else if (arg == "--whole-game" && i + 1 < argc) wholeGame = std::atoi(argv[++i]);
        else if (arg == "--run-out" && i + 1 < argc) runOut = argv[++i];
        else if (arg == "--keys" && i + 1 < argc) keys = argv[++i];
        else return Usage();
    }
    // The session works in a folder of its own: files asked for are placed from here.
    if (!out.empty()) out = std::filesystem::absolute(out).string();
    if (!plot.empty()) plot = std::filesystem::absolute(plot).string();
    if (!keys.empty()) keys = std::filesystem::absolute(keys).string();
    if (!levelFile.empty()) levelFile = std::filesystem::absolute(levelFile);
    if (!runOut.empty()) runOut = std::filesystem::absolute(runOut).string();
    if ((wholeGame != 0) != !runOut.empty() ||
        (wholeGame != 0 && (wholeGame < 1 || wholeGame > 25 || wholeGame % 3 != 1)))
        return Usage();
    PlaySession session(runDir, seed);
    if (!session.Error().empty()) {
        std::fprintf(stderr, "autoplay: %s\n", session.Error().c_str());
        return 1;
    }
    if (wholeGame != 0) return PlayAndKeepRun(session, wholeGame, runOut);
    // A level file of one's own is played as the first level asked for.
    if (!levelFile.empty() && !session.UseLevelFile(first, levelFile)) {
        std::fprintf(stderr, "autoplay: %s\n", session.Error().c_str());
        return 1;
    }
    std::ofstream keyLog;
    if (!keys.empty()) {
        keyLog.open(keys);
        session.LogKeys(&keyLog);
    }
    std::vector<TLevelResult> results;
    bool allCompleted = true;
    for (int level = first; level <= last; ++level) {
        results.push_back(PlayLevel(session, level));
        const TLevelResult& r = results.back();
        allCompleted = allCompleted && r.Completed;
        std::fprintf(stderr, "level %d: %s, %ld ticks, %d bites\n", level,
                     r.Completed ? "completed" : ("not completed: " + r.Failure).c_str(), r.Ticks, r.Bites);
    }
    const std::string table = ResultTable(results);
    std::fputs(table.c_str(), stdout);
    if (!out.empty() && !(std::ofstream(out) << table)) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", out.c_str());
        return 1;
    }
    if (!plot.empty() && !WriteDifficultyPlot(results, plot)) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", plot.c_str());
        return 1;
    }
    return allCompleted ? 0 : 1;
}
