#pragma once
#include <array>
#include <string>

#include "engine/ZorvaSprite.h"

class TForm1;
class TTreeBallon;

// A picture that fills the screen by repeating itself, wrapping as it moves.
class TBackgroundAbstract : public TSprite {
public:
    TBackgroundAbstract(TZorvaSprite* engine, TForm1& form);

    void DoMove(float delta) override;
    void DoDraw() override;
    // Moves the backdrop each tick; the plain backdrop stands still.
    virtual void UpdateBackground() {}

    // Width and height are the whole picture's, not one frame's.
    void InitBackground(const std::string& pictureName, int z, float x, float y, int alpha, bool centred);

    int TilesX = 0;
    int TilesY = 0;

protected:
    TForm1& Form;
};

// The level's backdrop.
class TBackground : public TBackgroundAbstract {
public:
    TBackground(TZorvaSprite* engine, TForm1& form);
};

// A solid ground tile; kind 1..3 picks the frame. Pushes the diver out of itself.
class TMGround : public TSprite {
public:
    TMGround(TZorvaSprite* engine, TForm1& form, float x, float y, int kind);
    void DoMove(float delta) override;

private:
    TForm1& Form;
};

// A solid brick tile; kind 0..5 picks the frame. Pushes the diver out of itself.
class TMBlock : public TSprite {
public:
    TMBlock(TZorvaSprite* engine, TForm1& form, float x, float y, int kind);
    void DoMove(float delta) override;

private:
    TForm1& Form;
};

// A coral (kinds 0, 1) or sea grass (kinds 2..4) that sways and now and then
// lets bubbles rise.
class TMPaint : public TSprite {
public:
    static constexpr int kBubbleCount = 4;

    TMPaint(TZorvaSprite* engine, TForm1& form, float x, float y, int kind);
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

    TForm1& Form;
};

// The score panel under the play area.
class TPanel : public TSprite {
public:
    TPanel(TZorvaSprite* engine, TForm1& form, float x, float y);
};
