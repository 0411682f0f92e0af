// assetbuild: builds every data file of the game into a game folder.
//   assetbuild --out DIR [--source DIR] [--only STAGE]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/assetbuild/AssetStage.h"

namespace fs = std::filesystem;

std::vector<AssetStage>& AssetStages() {
    static std::vector<AssetStage> stages;
    return stages;
}

bool WriteIfChanged(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == bytes) return true;
        }
    }
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "assetbuild: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetbuild: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

namespace {

int Usage() {
    std::fprintf(stderr, "usage: assetbuild --out DIR [--source DIR] [--only STAGE] [--list]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    fs::path out;
    fs::path source = "content";
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--source" && i + 1 < argc) source = argv[++i];
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--list") {
            for (const AssetStage& s : AssetStages()) std::printf("%s\n", s.name.c_str());
            return 0;
        } else return Usage();
    }
    if (out.empty()) return Usage();
    bool ok = true;
    for (const AssetStage& stage : AssetStages()) {
        if (!only.empty() && stage.name != only) continue;
        if (!stage.build(out, source)) {
            std::fprintf(stderr, "assetbuild: stage %s failed\n", stage.name.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
