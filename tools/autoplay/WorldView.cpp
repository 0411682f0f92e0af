#include "tools/autoplay/WorldView.h"

#include "game/Unit_pr.h"
#include "game/world/Diver.h"
#include "game/world/Scenery.h"

TDiverState SeeDiver(const TPlayer& diver) {
    TDiverState seen = DiverAt(diver.X, diver.Y, diver.Pose, -diver.VertDir);
    seen.Quad = diver.ContactQuad;
    seen.IdleTicks = diver.IdleTicks;
    return seen;
}

std::vector<TSeenTile> SeeTiles(TForm1& form) {
    std::vector<TSeenTile> tiles;
    for (int i = 0; i < form.ZorvaSprite1.Count(); ++i) {
        const TSprite* s = form.ZorvaSprite1.Items(i);
        if (s == nullptr || s->Killed) continue;
        const bool brick = dynamic_cast<const TMBlock*>(s) != nullptr;
        if (!brick && dynamic_cast<const TMGround*>(s) == nullptr) continue;
        tiles.push_back({TTileBox{s->X, s->Y, static_cast<double>(s->Width), static_cast<double>(s->Height)}, brick});
    }
    return tiles;
}
