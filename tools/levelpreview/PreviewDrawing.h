#pragma once
#include <cairo.h>

#include <string>

#include "game/LevelFile.h"

// Schematic drawings of a level: tiles as coloured blocks by code,
// decorations, treasure, prizes, fish at their starts with their paths, and
// the diver's start. The world's pictures are not used.

inline constexpr int kPreviewWidth = 800;
inline constexpr int kPreviewHeight = 600;  // the play area plus a caption where the score panel goes

struct TPreviewOptions {
    bool ShowReach = false;  // shade the places the diver's outline can reach
};

// Draws the level at the context's origin, 800 x 600.
void DrawLevelPreview(cairo_t* cr, const TLevelData& level, int number, const std::string& title,
                      const TPreviewOptions& options);
