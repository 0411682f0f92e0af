#pragma once
#include "engine/ZorvaSprite.h"
#include "game/world/ContactGeometry.h"
#include "game/world/LevelFile.h"

class TWorld;

// The contact outline of a fish kind, relative to its top-left while it faces left.
// Kinds without an outline of their own get a single point at the top-left.
TContactQuad FishOutlineOffsets(int kind);

// A fish: swims round the path of its level record and bites the diver it touches.
class TFish : public TSprite {
public:
    // The fish centred on the record's start point.
    TFish(TZorvaSprite* engine, TWorld& world, const TFishRecord& record);
    void DoMove(float delta) override;

    // Recomputes Outline from the position, the facing and the kind's offsets.
    void UpdateOutline();

    TFishRecord Record;
    int PathPoint = 0;
    int AnimCounter = 0;
    TContactQuad OutlineOffsets{};
    TContactQuad Outline{};

private:
    void Swim();
    int PointCount() const;

    TWorld& World;
};
