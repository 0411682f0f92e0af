// tidewick-data level-build LEVEL.txt OUT.vdata: a level text (the game's own
// are in its "levels" folder) compiled to the level file the game plays.
#include <cstdio>
#include <filesystem>

#include "content/levels/LevelChecks.h"
#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"
#include "platform/DurableFile.h"
#include "tools/tidewick-data/Command.h"

namespace {

constexpr const char* kUsage = "tidewick-data level-build LEVEL.txt OUT.vdata";

int RunLevelBuild(const std::vector<std::string>& args) {
    if (args.size() != 2) return UsageError(kUsage);
    TLevelSource source;
    if (const std::string error = ReadLevelSource(args[0], source); !error.empty()) {
        std::fprintf(stderr, "tidewick-data: %s\n", error.c_str());
        return 1;
    }
    // The design rules the game's own levels keep: a level that breaks one
    // still plays, so they are warnings.
    for (const std::string& problem : CheckLevelDesign(IntendedLevel(source)))
        std::fprintf(stderr, "tidewick-data: %s: warning: %s\n", args[0].c_str(), problem.c_str());
    std::string error;
    if (!platform::WriteFileToDisk(args[1], CompileLevel(source), error)) {
        std::fprintf(stderr, "tidewick-data: cannot write %s: %s\n", args[1].c_str(), error.c_str());
        return 1;
    }
    return 0;
}

const DataCommandRegistrar kRegistrar(DataCommand{
    "level-build", kUsage,
    "Compiles a level text to a level file: the game plays Data/dataN.vdata as level N. The game's\n"
    "own level texts are in its \"levels\" folder (levels/README.md explains the format); copy the\n"
    "game folder somewhere you can write, change a text, build it into that copy's Data folder and\n"
    "start tidewick from the copy:\n"
    "  tidewick-data level-build levels/level01.txt Data/data1.vdata\n"
    "A text that cannot be read: one line on standard error naming the line, status 1. Breaks of the\n"
    "design rules (a treasure the diver cannot reach, a fish that starts at the diver) are warnings\n"
    "on standard error; the file is written all the same.",
    RunLevelBuild});

}  // namespace
