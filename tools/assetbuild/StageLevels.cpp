// Stage "levels": compiles content/levels/levelNN.txt to Data/data<N>.vdata,
// and puts the texts with their README in the game folder's "levels", where
// players find them to change (tidewick-data level-build compiles them).
#include <cstdio>

#include "platform/GameFiles.h"

#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"
#include "tools/assetbuild/AssetStage.h"

namespace {

bool CopyIfChanged(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::string bytes;
    if (!platform::ReadWholeFile(file.string(), bytes)) {
        std::fprintf(stderr, "assetbuild: cannot read %s\n", file.string().c_str());
        return false;
    }
    return WriteIfChanged(folder / file.filename(), bytes);
}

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
        ok = CopyIfChanged(LevelSourcePath(source / "levels", number), out / "levels") && ok;
    }
    return CopyIfChanged(source / "levels" / "README.md", out / "levels") && ok;
}

const AssetStageRegistrar kLevels{AssetStage{"levels", BuildLevels}};

}  // namespace
