/*
 * Builds the bot's view from live game objects. The diver state comes from DiverAt, given the
 * place, the pose and the negated vertical direction, and then takes the game's own contact quad
 * and idle count. The tiles are the live ground and brick sprites, in the sprite list's order.
 */
#include "tools/autoplay/WorldView.h"

#include "game/world/Diver.h"
#include "game/world/Scenery.h"
#include "game/world/World.h"

TDiverState SeeDiver(const TPlayer& diver) {
    TDiverState seen = DiverAt(diver.X, diver.Y, diver.Pose, -diver.VertDir);
    seen.Quad = diver.ContactQuad;
    seen.IdleTicks = diver.IdleTicks;
    return seen;
}

std::vector<TSeenTile> SeeTiles(const TWorld& world) {
    std::vector<TSeenTile> tiles;
    for (int i = 0; i < world.Sprites.Count(); ++i) {
        const TSprite* s = world.Sprites.Items(i);
        if (s == nullptr || s->Killed) continue;
        // The TMBlock test comes first, so a sprite that passes it is a brick whatever else it is.
        const bool brick = dynamic_cast<const TMBlock*>(s) != nullptr;
        if (!brick && dynamic_cast<const TMGround*>(s) == nullptr) continue;
        tiles.push_back({TTileBox{s->X, s->Y, static_cast<double>(s->Width), static_cast<double>(s->Height)}, brick});
    }
    return tiles;
}
