#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/world/PictureSet.h"

// Every diver pose (four frames each, left poses mirrored) and every fish kind
// (all frames, and the first mirrored) enlarged, with the contact outline, the
// bubble points and the measured coverage drawn over them.
bool WriteDiverOutlineSheet(const TPictureSet& pictures, const std::filesystem::path& file);
bool WriteFishOutlineSheet(const TPictureSet& pictures, const std::filesystem::path& file);
// The pictures `names`, every frame, enlarged `zoom` times on open water.
bool WritePictureCloseups(const TPictureSet& pictures, const std::vector<std::string>& names, double zoom,
                          const std::filesystem::path& file);
// Every frame of the level tiles repeated three by three, enlarged, to show the joins.
bool WriteTileSheet(const TPictureSet& pictures, const std::filesystem::path& file);
