#pragma once
#include "engine/ZorvaSprite.h"

class TWorld;

// A breath bubble of the diver: rises, wobbles, grows and fades; now and then
// it is blown again at the diver's mouth while the diver is breathing out.
class TBallon : public TSprite {
public:
    TBallon(TZorvaSprite* engine, TWorld& world);
    void DoMove(float delta) override;

private:
    void BlowAtMouth();
    TWorld& World;
};

// A gas bubble: leaves the diver's back fast, slows to a drift and rises.
class TGazBallon : public TSprite {
public:
    // `diverPose` decides the side it leaves towards (the diver's back).
    TGazBallon(TZorvaSprite* engine, TWorld& world, float x, float y, int diverPose);
    void DoMove(float delta) override;

    double HorzSpeed = 0;
    double HorzAcceleration = 0;

private:
    TWorld& World;
};

// A bubble of sea grass: invisible until its grass blows it, then rises and fades.
class TTreeBallon : public TSprite {
public:
    TTreeBallon(TZorvaSprite* engine, TWorld& world);
    void DoMove(float delta) override;

private:
    TWorld& World;
};

// The heart on the score panel: shown while the diver still has its extra hit.
class THeart : public TSprite {
public:
    THeart(TZorvaSprite* engine, TWorld& world, float x, float y);
    void DoMove(float delta) override;

private:
    TWorld& World;
};
