// score-limit: writes the header with the highest score the shipped levels
// allow, for the score server's record check.
//   score-limit LEVELS_FOLDER OUT.h
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"
#include "game/world/LevelPoints.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: score-limit LEVELS_FOLDER OUT.h\n");
        return 2;
    }
    long limit = 0;
    for (int number = 1; number <= kLevelCount; ++number) {
        TLevelSource source;
        const std::string error = ReadLevelSource(LevelSourcePath(argv[1], number), source);
        if (!error.empty()) {
            std::fprintf(stderr, "score-limit: %s\n", error.c_str());
            return 1;
        }
        // Read back as the game reads the compiled file.
        TLevelData level;
        const std::string fault = LoadLevelBytes(CompileLevel(source), level, "level " + std::to_string(number));
        if (!fault.empty()) {
            std::fprintf(stderr, "score-limit: %s\n", fault.c_str());
            return 1;
        }
        limit += LevelTreasurePoints(level.LevelImage);
    }
    std::ostringstream header;
    header
        << "#pragma once\n// Made by score-limit from the shipped levels: every treasure of every level, taken once.\n"
        << "inline constexpr long kLevelScoreLimit = " << limit << ";\n";
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << header.str();
    if (!out.flush()) {
        std::fprintf(stderr, "score-limit: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
