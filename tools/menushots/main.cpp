// menushots: composes each menu screen from the built pictures, as its state
// draws it with one widget hovered, and saves one PNG per screen.
//   menushots [--run DIR] [--out DIR] [--only NAME]
// DIR of --run is a built game folder (default build/run); --out defaults to docs/shots.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/art/ArtCaches.h"
#include "content/art/exitscreen/ExitScreenArt.h"
#include "tools/menushots/MenuShots.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: menushots [--run DIR] [--out DIR] [--only NAME]\n");
    return 2;
}

// The menus' image list and the goodbye screen's pictures of a game folder.
bool LoadPictures(const fs::path& run, ShotPictures& pictures) {
    std::string error;
    if (!pictures.LoadImageList((run / "Data" / "data1.zil").string(), error)) {
        std::fprintf(stderr, "menushots: %s\n", error.c_str());
        return false;
    }
    for (const TZilPictureEntry& picture : BuildExitScreenPictures()) {
        if (!pictures.LoadPng((run / "wdata" / picture.Name).string(), picture.Name, error)) {
            std::fprintf(stderr, "menushots: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

int Run(const fs::path& run, const fs::path& out, const std::string& only) {
    ShotPictures pictures;
    if (!LoadPictures(run, pictures)) return 1;
    std::error_code ec;
    fs::create_directories(out, ec);
    bool ok = true;
    for (const MenuShot& shot : MenuShots()) {
        if (!only.empty() && shot.name != only) continue;
        ShotCanvas canvas(pictures);
        shot.draw(canvas);
        const fs::path file = out / (shot.name + ".png");
        if (!canvas.Save(file.string())) {
            std::fprintf(stderr, "menushots: cannot write %s\n", file.c_str());
            ok = false;
        }
        ok = ok && !canvas.MissingPictures();
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path run = "build/run", out = "docs/shots";
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--run" && i + 1 < argc) run = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else return Usage();
    }
    const int status = Run(run, out, only);
    art::ReleaseCaches();
    return status;
}
