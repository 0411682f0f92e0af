#pragma once
#include "engine/ZorvaSprite.h"

class TWorld;
class TRing;

// A treasure: glints, and is collected when the diver's outline touches it.
class TMBonus : public TSprite {
public:
    // kind 0: a crystal of a random colour, 1: "money1", 2: "money2".
    TMBonus(TZorvaSprite* engine, TWorld& world, int kind, float x, float y);
    void DoMove(float delta) override;

    // Points a treasure of this kind is worth.
    static int Value(int kind);

    int Kind = 0;
    int AnimCounter = 1;
    bool Collected = false;
    TRing* Ring = nullptr;

private:
    void Collect();
    TWorld& World;
};

// The turning, pulsing glow around a treasure.
class TRing : public TSprite {
public:
    TRing(TZorvaSprite* engine, TWorld& world, float centreX, float centreY);
    void DoMove(float delta) override;

    int FadeDirection = 1;
};

// One star of the burst a collected treasure leaves: flies out and fades.
class TStar : public TSprite {
public:
    TStar(TZorvaSprite* engine, TWorld& world, float centreX, float centreY, int fadeStart, int lifetimeBase);
    void DoMove(float delta) override;

    int Ticks = 0;
    int Lifetime = 0;
    int FadeStart = 0;
    double Direction = 0;  // degrees, clockwise on screen
    double Speed = 0;  // pixels per tick
    bool Fading = false;
};

// The 31 stars of a collected treasure, centred on (centreX, centreY).
void StartStarBurst(TZorvaSprite* engine, TWorld& world, float centreX, float centreY);

// A prize: stands still; vanishes when the diver overlaps it in the engine's collision pass.
class TPriz : public TSprite {
public:
    TPriz(TZorvaSprite* engine, TWorld& world, int kind, float x, float y);
    void DoMove(float delta) override;
    void DoCollision(TSprite* other, int hitX, int hitY) override;
};
