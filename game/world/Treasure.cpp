#include "game/world/Treasure.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/world/ContactGeometry.h"
#include "game/world/Diver.h"
#include "game/Unit_pr.h"

namespace {

constexpr int kStarsPerBurst = 31;
constexpr int kStarFadeStart = 30;
constexpr int kStarLifetimeBase = 90;

std::string TreasurePicture(int kind, TForm1& form) {
    if (kind == 1) return "money1";
    if (kind == 2) return "money2";
    return "kristal" + std::to_string(form.Random(6) + 1);
}

} // namespace

TMBonus::TMBonus(TZorvaSprite* engine, TForm1& form, int kind, float x, float y)
    : TSprite(engine), Kind(kind), Form(form) {
    SetImage(form.GamePicture(TreasurePicture(kind, form)));
    SetName("bonus");
    SetX(x);
    SetY(y);
    SetZ(100);
    SetAlpha(255);
    SetPatternIndex(form.Random(6));
    // A crystal's glow sits a little higher, round the stone rather than its foot.
    const float ringLift = kind == 0 ? 5.0f : 0.0f;
    Ring = MakeSprite<TRing>(engine, form, X + Width / 2.0f, Y - ringLift + Height / 2.0f);
}

int TMBonus::Value(int kind) {
    if (kind == 5) return 50;
    if (kind == 6) return 70;
    return 30;
}

void TMBonus::DoMove(float) {
    if (AnimCounter % 8 == 0) {
        SetPatternIndex((PatternIndex + 1) % 6);
        AnimCounter = 1;
    }
    ++AnimCounter;
    const TPlayer* diver = Form.Player;
    if (diver == nullptr || Form.Dying || Form.GameOver) return;
    if (QuadsTouch(TileQuad(X, Y, Width, Height), diver->ContactQuad)) Collect();
}

void TMBonus::Collect() {
    // Counted once: a treasure killed this tick stays in the list until it is freed.
    if (!Collected) {
        Collected = true;
        Form.Score += Value(Kind);
        Form.PlaySoundEffect("coin");
        StartStarBurst(Engine, Form, X + Width / 2.0f, Y + Height / 2.0f);
        ++Form.TreasureTaken;
    }
    if (Ring != nullptr) Ring->Kill();
    Kill();
}

TRing::TRing(TZorvaSprite* engine, TForm1& form, float centreX, float centreY) : TSprite(engine) {
    SetImage(form.GamePicture("ring"));
    SetName("ring");
    SetX(centreX - Width / 2.0f - 1);
    SetY(centreY - Height / 2.0f + 2);
    SetZ(110);
    SetPatternIndex(0);
    Angle = static_cast<float>(form.Random(180));
    SetAlpha(30 + form.Random(30));
    FadeDirection = form.Random(10) < 6 ? -1 : 1;
    RotationCenterX = 0.5f;
    RotationCenterY = 0.5f;
}

void TRing::DoMove(float) {
    if (FadeDirection <= 0) {
        if (Alpha <= 0) FadeDirection = 1;
        else SetAlpha(Alpha + FadeDirection);
    } else {
        if (Alpha >= 120) FadeDirection = -1;
        else SetAlpha(Alpha + FadeDirection);
    }
    Angle = Angle >= 360 ? 0 : Angle + 1;
}

TStar::TStar(TZorvaSprite* engine, TForm1& form, float centreX, float centreY, int fadeStart, int lifetimeBase)
    : TSprite(engine) {
    SetImage(form.GamePicture("bonusstar"));
    SetName("bonusstar");
    SetX(centreX);
    SetY(centreY);
    SetPatternIndex(0);
    SetZ(570);
    SetAlpha(155);
    Speed = (form.Random(5) + 5) / 10.0;
    Direction = form.Random(360);
    const int half = lifetimeBase / 2;
    Lifetime = half + (half > 0 ? form.Random(half) : 0);
    FadeStart = fadeStart;
}

void TStar::DoMove(float) {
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

void StartStarBurst(TZorvaSprite* engine, TForm1& form, float centreX, float centreY) {
    for (int i = 0; i < kStarsPerBurst; ++i)
        MakeSprite<TStar>(engine, form, centreX, centreY, kStarFadeStart, kStarLifetimeBase);
}

TPriz::TPriz(TZorvaSprite* engine, TForm1& form, int kind, float x, float y) : TSprite(engine) {
    SetImage(form.GamePicture("prizi"));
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
    if (dynamic_cast<TPlayer*>(other) != nullptr) Kill();
}
