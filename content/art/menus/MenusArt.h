#pragma once
#include <vector>

#include "engine/ImageListFile.h"

// Every picture of the menus' image list (Data/data1.zil), in file order:
// item 0 is the bitmap font's glyph sheet. Deterministic: the same code gives
// byte-identical pictures.
std::vector<TZilPictureEntry> BuildMenuPictures();
