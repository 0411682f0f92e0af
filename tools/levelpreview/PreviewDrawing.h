#pragma once
#include <cairo.h>

#include <string>

#include "content/art/world/PictureSet.h"
#include "game/world/LevelFile.h"

// A level drawn with the world's pictures as it loads (tiles, decorations,
// treasure, prizes, fish turned the way they first swim, the backdrop), with
// the fish paths, the diver's start and, on request, everywhere the diver can reach.

inline constexpr int kPreviewWidth = 800;
inline constexpr int kPreviewHeight = 600;  // the play area plus a caption where the score panel goes

struct TPreviewOptions {
    bool ShowReach = false;  // shade the places the diver's outline can reach
};

// Draws the level at the context's origin, 800 x 600.
void DrawLevelPreview(cairo_t* cr, const TPictureSet& pictures, const TLevelData& level, int number,
                      const std::string& title, const TPreviewOptions& options);
