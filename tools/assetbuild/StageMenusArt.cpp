// Stage "menus-art": draws the menus' pictures into Data/data1.zil and the
// goodbye screen with its pages and shortcut files into the game folder.
#include <cstdio>

#include "content/art/exitscreen/ExitScreenArt.h"
#include "content/art/menus/MenusArt.h"
#include "tools/assetbuild/AssetStage.h"
#include "tools/assetbuild/PictureSheets.h"

namespace {

bool BuildMenusArt(const std::filesystem::path& out, const std::filesystem::path&) {
    bool ok = WriteIfChanged(out / "Data" / "data1.zil", WriteImageListFile(BuildMenuPictures()));
    for (const TShippedFile& file : BuildExitScreenFiles()) ok = WriteIfChanged(out / file.Path, file.Bytes) && ok;
    return ok;
}

const AssetStageRegistrar kMenusArt{AssetStage{"menus-art", BuildMenusArt}};
const PictureListRegistrar kMenusSheet{PictureListSource{"Data/data1.zil", BuildMenuPictures}};
const PictureListRegistrar kExitSheet{PictureListSource{"wdata (goodbye screen)", BuildExitScreenPictures}};

}  // namespace
