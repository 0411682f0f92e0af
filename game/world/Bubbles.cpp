/*
 * Small effect sprites that the engine moves once per tick through DoMove. Breath bubbles rise and
 * fade, and now and then one jumps back to the diver's mouth while the diver is breathing out.
 * That same roll is also where TPlayer's breathing phase flips. Gas bubbles are spawned by the
 * diver and kill themselves once faded. Grass bubbles stay parked and transparent until something
 * raises their alpha. The heart mirrors the diver's HasHeart and blink state.
 */
#include "game/world/Bubbles.h"

#include "game/world/Diver.h"
#include "game/world/World.h"

namespace {

// Bubbles start off screen until something blows them.
constexpr float kParkedX = -30;
constexpr float kParkedY = -30;

void Grow(TSprite& sprite, float step) {
    sprite.ScaleX += step;
    sprite.ScaleY += step;
}

// The sideways wobble of a rising bubble: -1, 0 or +1 pixel.
void Wobble(TSprite& sprite, TWorld& world) { sprite.SetX(sprite.X - 1 + static_cast<float>(world.Random(3))); }

}  // namespace

TBallon::TBallon(TZorvaSprite* engine, TWorld& world) : TSprite(engine), World(world) {
    SetImage(world.Picture("ballon"));
    SetName("ballon");
    SetX(kParkedX);
    SetY(kParkedY);
    SetZ(610);
    SetPatternIndex(0);
    SetAlpha(255);
}

void TBallon::DoMove(float) {
    // About 20 rolls in 1000, roughly one tick in 50, send the bubble back to the mouth; otherwise
    // it rises one pixel.
    if (World.Random(1000) >= 20) {
        Wobble(*this, World);
        SetY(Y - 1);
        Grow(*this, 0.01f);
        // From 255 in steps of 5 the alpha comes to rest at 5 and never goes below.
        if (Alpha > 5) SetAlpha(Alpha - 5);
        return;
    }
    BlowAtMouth();
}

void TBallon::BlowAtMouth() {
    TPlayer* diver = World.Player;
    if (diver == nullptr) return;
    if (diver->BubblesOn) {
        // 5 - Random(10) puts the bubble within -4..+5 pixels of the mouth.
        SetX(static_cast<float>(diver->X + diver->MouthOffsetX + 5 - World.Random(10)));
        SetY(static_cast<float>(diver->Y + diver->MouthOffsetY + 5 - World.Random(10)));
        ScaleX = 1;
        ScaleY = 1;
        SetAlpha(250);
    }
    // Once BubbleTicks reaches BubblePeriod, the next bubble that rolls a blow flips breathing and
    // restarts the count, whether or not it moved. A dying diver is forced to stop breathing out.
    if (World.Dying) {
        diver->BubblesOn = false;
    } else if (diver->BubbleTicks >= diver->BubblePeriod) {
        diver->BubblesOn = !diver->BubblesOn;
        diver->BubbleTicks = 0;
    }
}

TGazBallon::TGazBallon(TZorvaSprite* engine, TWorld& world, float x, float y, int diverPose)
    : TSprite(engine), World(world) {
    SetImage(world.Picture("treeballon"));
    SetName("ballon");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    SetZ(75);
    SetAlpha(150);
    const bool facingRight = PoseFacesRight(diverPose);
    // The bubble starts away from the way the diver faces: facing right gives -4 and +0.3.
    HorzSpeed = facingRight ? -4.0 : 4.0;
    HorzAcceleration = facingRight ? 0.3 : -0.3;
}

void TGazBallon::DoMove(float) {
    // Starting at 150 and losing 2 per tick, the bubble lasts about 72 ticks.
    if (Alpha < 6) {
        Kill();
        return;
    }
    Wobble(*this, World);
    SetX(static_cast<float>(X + HorzSpeed));
    // The push decays until the speed has just crossed zero, then stays.
    const bool slowing = (HorzAcceleration >= 0 && HorzSpeed < 0) || (HorzAcceleration < 0 && HorzSpeed > 0);
    if (slowing) HorzSpeed += HorzAcceleration;
    SetY(Y - 1);
    Grow(*this, 0.005f);
    SetAlpha(Alpha - 2);
}

TTreeBallon::TTreeBallon(TZorvaSprite* engine, TWorld& world) : TSprite(engine), World(world) {
    SetImage(world.Picture("treeballon"));
    SetName("ballon");
    SetX(kParkedX);
    SetY(kParkedY);
    SetZ(75);
    SetAlpha(0);
    SetPatternIndex(0);
}

void TTreeBallon::DoMove(float) {
    // The constructor sets alpha 0, so the bubble stays parked off screen until something raises
    // its alpha and moves it.
    if (Alpha < 6) return;
    Wobble(*this, World);
    SetY(Y - 1);
    Grow(*this, 0.01f);
    SetAlpha(Alpha - 2);
}

THeart::THeart(TZorvaSprite* engine, TWorld& world, float x, float y) : TSprite(engine), World(world) {
    SetImage(world.Picture("heart"));
    SetName("heart");
    SetX(x);
    SetY(y);
    SetZ(510);
    SetAlpha(255);
    SetPatternIndex(0);
}

void THeart::DoMove(float) {
    const TPlayer* diver = World.Player;
    // Without the heart the sprite is only hidden outside a blink; during one, TPlayer::Blink
    // toggles it along with the diver.
    if (diver != nullptr && diver->HasHeart) Visible = true;
    else if (!World.Blinking) Visible = false;
}
