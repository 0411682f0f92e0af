#pragma once
// Art stages register the pictures they pack, so that `--contact-sheet`
// draws every picture of every image list on one sheet.
#include <functional>
#include <string>
#include <vector>

#include "engine/ImageListFile.h"

struct PictureListSource {
    std::string title;  // shown on the sheet, e.g. "Data/data1.zil"
    std::function<std::vector<TZilPictureEntry>()> pictures;
};

std::vector<PictureListSource>& PictureListSources();

// Registers a list from a static object in a Stage*.cpp file.
struct PictureListRegistrar {
    explicit PictureListRegistrar(PictureListSource source) { PictureListSources().push_back(std::move(source)); }
};
