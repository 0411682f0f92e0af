/*
 * Treasures, the glow round each, the star burst a collected one leaves, and prizes. A TMBonus
 * cycles its six frames and checks each tick whether the living diver's contact outline touches
 * its box. On the first touch it adds its value to the score, plays "coin", starts the star burst
 * and counts itself taken, then kills itself and its TRing. Rings and stars only animate
 * themselves. A TPriz does nothing per tick and is removed by the engine's collision call when it
 * meets the diver.
 */
#include "game/world/Treasure.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/world/ContactGeometry.h"
#include "game/world/Diver.h"
#include "game/world/World.h"

namespace {

constexpr int kStarsPerBurst = 31;
constexpr int kStarFadeStart = 30;
constexpr int kStarLifetimeBase = 90;

// Kinds 1 and 2 have fixed pictures. Any other kind picks a crystal picture numbered 1 to 6, from
// Random(6) + 1.
std::string TreasurePicture(int kind, TWorld& world) {
    if (kind == 1) return "money1";
    if (kind == 2) return "money2";
    return "kristal" + std::to_string(world.Random(6) + 1);
}

}  // namespace

TMBonus::TMBonus(TZorvaSprite* engine, TWorld& world, int kind, float x, float y)
    : TSprite(engine), Kind(kind), World(world) {
    SetImage(world.Picture(TreasurePicture(kind, world)));
    SetName("bonus");
    SetX(x);
    SetY(y);
    SetZ(100);
    SetAlpha(255);
    SetPatternIndex(world.Random(6));
    // A crystal's glow sits a little higher, round the stone rather than its foot.
    const float ringLift = kind == 0 ? 5.0f : 0.0f;
    // Width and Height come from the picture set above, so the ring is centred on the treasure.
    Ring = MakeSprite<TRing>(engine, world, X + Width / 2.0f, Y - ringLift + Height / 2.0f);
}

int TMBonus::Value(int kind) {
    // Kind 5 earns 50 and kind 6 earns 70; every other kind, 0 to 2 included, earns 30.
    if (kind == 5) return 50;
    if (kind == 6) return 70;
    return 30;
}

void TMBonus::DoMove(float) {
    // The first frame lasts eight ticks and each later one seven, because the reset to 1 is
    // followed at once by the increment to 2.
    if (AnimCounter % 8 == 0) {
        SetPatternIndex((PatternIndex + 1) % 6);
        AnimCounter = 1;
    }
    ++AnimCounter;
    const TPlayer* diver = World.Player;
    // Nothing is collected without a diver, while it is dying, or after the game is over.
    if (diver == nullptr || World.Dying || World.GameOver) return;
    if (QuadsTouch(TileQuad(X, Y, Width, Height), diver->ContactQuad)) Collect();
}

void TMBonus::Collect() {
    // Counted once: a treasure killed this tick stays in the list until it is freed.
    if (!Collected) {
        Collected = true;
        World.Score += Value(Kind);
        World.PlaySoundEffect("coin");
        StartStarBurst(Engine, World, X + Width / 2.0f, Y + Height / 2.0f);
        ++World.TreasureTaken;
    }
    if (Ring != nullptr) Ring->Kill();
    Kill();
}

TRing::TRing(TZorvaSprite* engine, TWorld& world, float centreX, float centreY) : TSprite(engine) {
    SetImage(world.Picture("ring"));
    SetName("ring");
    SetX(centreX - Width / 2.0f - 1);
    SetY(centreY - Height / 2.0f + 2);
    SetZ(110);
    SetPatternIndex(0);
    Angle = static_cast<float>(world.Random(180));
    SetAlpha(30 + world.Random(30));
    // Random(10) < 6 holds for six of its ten values, so about 60% of rings start by fading out.
    FadeDirection = world.Random(10) < 6 ? -1 : 1;
    RotationCenterX = 0.5f;
    RotationCenterY = 0.5f;
}

void TRing::DoMove(float) {
    // Alpha swings between 0 and 120, one step per tick, from a start of 30 to 59. The tick that
    // reaches a bound only flips the direction.
    if (FadeDirection <= 0) {
        if (Alpha <= 0) FadeDirection = 1;
        else SetAlpha(Alpha + FadeDirection);
    } else {
        if (Alpha >= 120) FadeDirection = -1;
        else SetAlpha(Alpha + FadeDirection);
    }
    // The ring turns one degree per tick and wraps from 360 to 0.
    Angle = Angle >= 360 ? 0 : Angle + 1;
}

TStar::TStar(TZorvaSprite* engine, TWorld& world, float centreX, float centreY, int fadeStart, int lifetimeBase)
    : TSprite(engine) {
    SetImage(world.Picture("bonusstar"));
    SetName("bonusstar");
    SetX(centreX);
    SetY(centreY);
    SetPatternIndex(0);
    SetZ(570);
    SetAlpha(155);
    // Random(5) gives 0 to 4, so the speed is 0.5 to 0.9 pixels per tick.
    Speed = (world.Random(5) + 5) / 10.0;
    Direction = world.Random(360);
    const int half = lifetimeBase / 2;
    // With a base of 90, half is 45 and a star lives 45 to 89 ticks. A base below 2 gives a
    // lifetime of 0 and makes no Random call.
    Lifetime = half + (half > 0 ? world.Random(half) : 0);
    FadeStart = fadeStart;
}

void TStar::DoMove(float) {
    // From alpha 155, losing 5 a tick, a star reaches 5 on tick 30, the same tick FadeStart sets
    // Fading. After that it neither moves nor fades until its lifetime ends.
    ++Ticks;
    if (Fading) {
        if (Alpha > 5) SetAlpha(Alpha - 5);
    } else if (Alpha > 5) {
        const double radians = Direction * std::numbers::pi / 180.0;
        SetX(static_cast<float>(X + std::cos(radians) * Speed));
        SetY(static_cast<float>(Y + std::sin(radians) * Speed));
        SetAlpha(Alpha - 5);
    }
    if (Ticks == FadeStart) Fading = true;
    if (Ticks >= Lifetime) Kill();
}

void StartStarBurst(TZorvaSprite* engine, TWorld& world, float centreX, float centreY) {
    for (int i = 0; i < kStarsPerBurst; ++i)
        MakeSprite<TStar>(engine, world, centreX, centreY, kStarFadeStart, kStarLifetimeBase);
}

TPriz::TPriz(TZorvaSprite* engine, TWorld& world, int kind, float x, float y) : TSprite(engine) {
    SetImage(world.Picture("prizi"));
    SetName("priz");
    SetX(x);
    SetY(y);
    SetPatternIndex(kind);
    SetZ(300);
    SetAlpha(255);
    CanCollide = true;
    PixelCheck = true;
}

void TPriz::DoMove(float) {}

void TPriz::DoCollision(TSprite* other, int, int) {
    // Only the diver removes a prize; collisions with any other sprite are ignored.
    if (dynamic_cast<TPlayer*>(other) != nullptr) Kill();
}
