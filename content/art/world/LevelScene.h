#pragma once
// A level drawn with the world's pictures as the game lays it out: the
// backdrop, decorations, tiles, treasure with its glow rings, prizes and the
// fish where they start (turned the way they first swim). For review tools.
#include <cairo.h>

#include "content/art/world/PictureSet.h"
#include "game/world/LevelFile.h"

struct TLevelSceneOptions {
    // Ticks since the level started: picks the animation frames and moves
    // the fish along their paths the way the game does.
    int Tick = 0;
};

void DrawLevelScene(cairo_t* cr, const TPictureSet& pictures, const TLevelData& level,
                    const TLevelSceneOptions& options = {});
