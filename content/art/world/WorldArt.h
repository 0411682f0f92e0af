#pragma once
#include <vector>

#include "engine/ImageListFile.h"

// Every picture of the game world's image list (Data/data2.zil), in file
// order. Deterministic: the same code gives byte-identical pictures.
std::vector<TZilPictureEntry> BuildWorldPictures();
