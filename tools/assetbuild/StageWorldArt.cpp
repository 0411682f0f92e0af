// Stage "world-art": draws the game world's pictures into Data/data2.zil.
#include "content/art/world/WorldArt.h"
#include "tools/assetbuild/AssetStage.h"
#include "tools/assetbuild/PictureSheets.h"

namespace {

// The source folder is unused; the world pictures are drawn again on every run.
bool BuildWorldArt(const std::filesystem::path& out, const std::filesystem::path&) {
    return WriteIfChanged(out / "Data" / "data2.zil", WriteImageListFile(BuildWorldPictures()));
}

const AssetStageRegistrar kWorldArt{AssetStage{"world-art", BuildWorldArt}};
// The contact sheet calls BuildWorldPictures again on its own, apart from the stage.
const PictureListRegistrar kWorldSheet{PictureListSource{"Data/data2.zil", BuildWorldPictures}};

}  // namespace
