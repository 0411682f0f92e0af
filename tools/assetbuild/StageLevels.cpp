// Stage "levels": compiles content/levels/levelNN.txt to Data/data<N>.vdata.
#include <cstdio>

#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"
#include "tools/assetbuild/AssetStage.h"

namespace {

bool BuildLevels(const std::filesystem::path& out, const std::filesystem::path& source) {
    bool ok = true;
    for (int number = 1; number <= kLevelCount; ++number) {
        TLevelSource level;
        const std::string error = ReadLevelSource(LevelSourcePath(source / "levels", number), level);
        if (!error.empty()) {
            std::fprintf(stderr, "assetbuild: %s\n", error.c_str());
            ok = false;
            continue;
        }
        const auto target = out / "Data" / ("data" + std::to_string(number) + ".vdata");
        ok = WriteIfChanged(target, CompileLevel(level)) && ok;
    }
    return ok;
}

const AssetStageRegistrar kLevels{AssetStage{"levels", BuildLevels}};

} // namespace
