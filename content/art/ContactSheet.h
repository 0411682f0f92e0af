#pragma once
// The contact sheet: every picture of one or more image lists on one PNG,
// each with its name, size, tile grid and pattern numbers, for review.
#include <string>
#include <vector>

#include "engine/ImageListFile.h"

struct TContactSheetList {
    std::string Title;  // e.g. "Data/data1.zil"
    std::vector<TZilPictureEntry> Pictures;
};

// The sheet as PNG bytes; empty when a picture does not decode.
std::string DrawContactSheet(const std::vector<TContactSheetList>& lists);
