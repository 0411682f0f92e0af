// worldshots: review pictures of the game world's art.
//   worldshots [--out DIR] [--levels DIR] [--level N] [--closeup NAME]... [--zoom Z]
// Writes world-diver-outlines.png, world-fish-outlines.png, world-tiles.png, world-level.png
// (the first --level, level 1 by default; further ones as world-levelN.png)
// and world-closeup.png with the pictures named by --closeup enlarged.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/world/PictureSet.h"
#include "content/art/world/WorldArt.h"
#include "tools/worldshots/LevelComposite.h"
#include "tools/worldshots/OutlineSheets.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: worldshots [--out DIR] [--levels DIR] [--level N] [--closeup NAME]... [--zoom Z]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out = "docs/shots";
    fs::path levels = "content/levels";
    std::vector<int> levelNumbers;
    std::vector<std::string> closeup;  // pictures to show enlarged
    double zoom = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--levels" && i + 1 < argc) levels = argv[++i];
        else if (arg == "--level" && i + 1 < argc) levelNumbers.push_back(std::atoi(argv[++i]));
        else if (arg == "--closeup" && i + 1 < argc) closeup.push_back(argv[++i]);
        else if (arg == "--zoom" && i + 1 < argc) zoom = std::atof(argv[++i]);
        else return Usage();
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    bool ok = true;
    {
        const TPictureSet pictures(BuildWorldPictures());
        ok = WriteDiverOutlineSheet(pictures, out / "world-diver-outlines.png") && ok;
        ok = WriteFishOutlineSheet(pictures, out / "world-fish-outlines.png") && ok;
        ok = WriteTileSheet(pictures, out / "world-tiles.png") && ok;
        if (levelNumbers.empty()) levelNumbers.push_back(1);
        ok = WriteLevelComposite(pictures, levels, levelNumbers[0], out / "world-level.png") && ok;
        for (size_t i = 1; i < levelNumbers.size(); ++i) {
            const std::string name = "world-level" + std::to_string(levelNumbers[i]) + ".png";
            ok = WriteLevelComposite(pictures, levels, levelNumbers[i], out / name) && ok;
        }
        if (!closeup.empty()) ok = WritePictureCloseups(pictures, closeup, zoom, out / "world-closeup.png") && ok;
    }
    art::ReleaseCaches();
    return ok ? 0 : 1;
}
