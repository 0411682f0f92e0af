#pragma once
#include <array>
#include <string>

#include "engine/ZorvaSprite.h"

class TWorld;
class TTreeBallon;

// A picture that fills the screen by repeating itself, wrapping as it moves.
class TBackgroundAbstract : public TSprite {
public:
    TBackgroundAbstract(TZorvaSprite* engine, TWorld& world);

    void DoMove(float delta) override;
    void DoDraw() override;
    // Moves the backdrop each tick; the plain backdrop stands still.
    virtual void UpdateBackground() {}

    // Width and height are the whole picture's, not one frame's.
    void InitBackground(const std::string& pictureName, int z, float x, float y, int alpha, bool centred);

    int TilesX = 0;
    int TilesY = 0;

protected:
    TWorld& World;
};

// The level's backdrop.
class TBackground : public TBackgroundAbstract {
public:
    TBackground(TZorvaSprite* engine, TWorld& world);
};

// A solid ground tile; kind 1..3 picks the frame. Pushes the diver out of itself.
class TMGround : public TSprite {
public:
    TMGround(TZorvaSprite* engine, TWorld& world, float x, float y, int kind);
    void DoMove(float delta) override;

private:
    TWorld& World;
};

// A solid brick tile; kind 0..5 picks the frame. Pushes the diver out of itself.
class TMBlock : public TSprite {
public:
    TMBlock(TZorvaSprite* engine, TWorld& world, float x, float y, int kind);
    void DoMove(float delta) override;

private:
    TWorld& World;
};

// A coral (kinds 0, 1) or sea grass (kinds 2..4) that sways and now and then
// lets bubbles rise.
class TMPaint : public TSprite {
public:
    static constexpr int kBubbleCount = 4;

    TMPaint(TZorvaSprite* engine, TWorld& world, float x, float y, int kind);
    void DoMove(float delta) override;

    bool IsGrass() const { return Kind > 1; }

    int Kind = 0;
    int Wait = 0;
    int Counter = 1;
    bool Swaying = false;
    std::array<TTreeBallon*, kBubbleCount> Bubbles{};
    int BubblePeriod = 200;
    int BubbleCounter = 1;
    bool BubblesOn = true;

private:
    void Sway();
    void MakeBubbles();

    TWorld& World;
};

// The score panel under the play area.
class TPanel : public TSprite {
public:
    TPanel(TZorvaSprite* engine, TWorld& world, float x, float y);
};
