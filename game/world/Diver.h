#pragma once
#include <array>
#include <string>

#include "engine/ZorvaSprite.h"
#include "game/world/ContactGeometry.h"

class TWorld;
class TBallon;
class THeart;

// Where the contact outline, the mouth and the gas vent sit in one pose,
// relative to the diver's top-left.
struct TPoseGeometry {
    TContactQuad Corners;
    TContactPoint Mouth;
    TContactPoint Gas;
};

// Poses 1, 2, 4, 6 face right; 0, 3, 5, 7 face left.
// 0/1 straight, 2/3 up, 4/5 down, 6/7 dancing.
extern const std::array<TPoseGeometry, 8> kPoseGeometry;

bool PoseFacesRight(int pose);

// The diver the player steers: swims with the keys, sinks slowly, dances when
// left alone, blinks after losing its heart, floats up when it dies and comes
// back at the start while lives remain.
class TPlayer : public TSprite {
public:
    static constexpr int kBubbleCount = 11;
    static constexpr int kGasCooldownTicks = 300;
    static constexpr int kIdleDanceTicks = 400;

    // The diver centred on (startX, startY); also makes its breath bubbles and the panel heart.
    TPlayer(TZorvaSprite* engine, TWorld& world, int startX, int startY);
    ~TPlayer() override;

    void DoCollision(TSprite* other, int hitX, int hitY) override;
    void DoMove(float delta) override;
    // While bitten with fewer flashes: the diver steadily tinted instead of blinking.
    void DoDraw() override;

    // A fish caught the diver: the heart goes first, then a life.
    void Bite();
    // Sets ContactQuad and the mouth and gas offsets from Pose and the position.
    void UpdateContactQuad();

    int Pose = 1;
    int HorzDir = 0;
    int VertDir = 0;  // +1 up, -1 down
    double VertSpeed = 0;
    double Buoyancy = -0.5;
    bool Animating = false;
    int AnimTicks = 0;
    int IdleTicks = 0;
    TContactQuad ContactQuad{};
    double MouthOffsetX = 0;
    double MouthOffsetY = 0;
    double GasOffsetX = 0;
    double GasOffsetY = 0;
    std::array<TBallon*, kBubbleCount> Bubbles{};
    bool BubblesOn = false;
    int BubblePeriod = 100;
    int BubbleTicks = 0;
    int BlinkTicks = 1;
    int BlinkDuration = 200;
    bool HasHeart = true;
    int GasCooldown = 0;
    THeart* Heart = nullptr;
    int StartX = 0;
    int StartY = 0;

private:
    void UsePicture(const std::string& name);
    void Steer();
    void ReleaseGas();
    bool AnyDown(const int (&codes)[3]) const;
    bool TakeReleased(const int (&codes)[3]);
    void StopIfReleased(const int (&codes)[3]);
    void PoseFromDirections();
    void CountIdle();
    void Animate();
    void MoveByDirections();
    void Blink();
    void FloatUpOrRespawn();
    void Respawn();

    TWorld& World;
};
