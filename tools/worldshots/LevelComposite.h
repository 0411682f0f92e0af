#pragma once
#include <filesystem>

#include "content/art/world/PictureSet.h"

// A level as the player sees it: the world's pictures laid out from the
// level file, the diver in each of its eight poses with breath bubbles, a
// star burst, gas, the score panel with its numbers and the heart. Uses
// level `number` from `levelsFolder`, or a small built-in level when the
// level files are not there.
bool WriteLevelComposite(const TPictureSet& pictures, const std::filesystem::path& levelsFolder, int number,
                         const std::filesystem::path& file);
