/*
 * Each tick DoMove either floats a dead diver upward or steers it. Steering reads World.KeysDown
 * and World.KeysReleased into HorzDir, VertDir and Pose. UpdateContactQuad then turns Pose and the
 * position into the contact outline and the mouth and gas offsets from kPoseGeometry. Animation,
 * movement, blinking and the gas cooldown follow in that order. Fish test ContactQuad and call
 * Bite. The constructor registers the diver as World.Player, which the bubbles and the heart read,
 * and the destructor clears that registration.
 */
#include "game/world/Diver.h"

#include "game/world/Bubbles.h"
#include "game/world/World.h"
#include "platform/VirtualKeys.h"

namespace {

// Arrow keys, W A S D, and the numpad's arrows (numpad 4, 6, 8, 2 with or
// without NumLock: the keys arrive by their place on the keyboard).
constexpr int kLeftKeys[3] = {platform::VK_LEFT, platform::VK_A, platform::VK_NUMPAD4};
constexpr int kRightKeys[3] = {platform::VK_RIGHT, platform::VK_D, platform::VK_NUMPAD6};
constexpr int kUpKeys[3] = {platform::VK_UP, platform::VK_W, platform::VK_NUMPAD8};
constexpr int kDownKeys[3] = {platform::VK_DOWN, platform::VK_S, platform::VK_NUMPAD2};
// A single key, but TakeReleased and AnyDown take three-key arrays, so ReleaseGas reads it on its
// own.
constexpr int kGasKeys[1] = {platform::VK_G};

constexpr int kPoseLeft = 0;
constexpr int kPoseRight = 1;

// The diver's top-left stays strictly inside these limits.
constexpr float kMinX = -10, kMaxX = 710;
// A move is only taken when the new position stays strictly inside these limits; see
// MoveByDirections for the way back.
constexpr float kMinY = -10, kMaxY = 440;
// A dead diver floats up until it is this far above the screen.
constexpr float kFloatUpTo = -100;

constexpr TPoseGeometry Pose(TContactPoint c1, TContactPoint c2, TContactPoint c3, TContactPoint c4,
                             TContactPoint mouth, TContactPoint gas) {
    return TPoseGeometry{TContactQuad{c1, c2, c3, c4}, mouth, gas};
}

}  // namespace

// Indexed by Pose; the dance outlines reach lower (y up to 115) than the swimming ones.
const std::array<TPoseGeometry, 8> kPoseGeometry = {
    Pose({12, 40}, {16, 83}, {84, 85}, {82, 45}, {54, 23}, {87, 62}),  // straight, left
    Pose({87, 41}, {15, 41}, {15, 83}, {85, 85}, {45, 23}, {12, 62}),  // straight, right
    Pose({70, 10}, {26, 58}, {48, 85}, {92, 29}, {30, 21}, {28, 73}),  // up, right
    Pose({31, 10}, {7, 28}, {55, 85}, {73, 60}, {67, 21}, {68, 73}),  // up, left
    Pose({37, 23}, {19, 39}, {62, 85}, {88, 66}, {71, 25}, {22, 32}),  // down, right
    Pose({64, 24}, {11, 61}, {36, 85}, {79, 44}, {26, 25}, {77, 32}),  // down, left
    Pose({74, 29}, {33, 73}, {55, 112}, {92, 48}, {41, 20}, {37, 84}),  // dance, right
    Pose({26, 29}, {6, 48}, {51, 115}, {66, 74}, {57, 20}, {64, 84}),  // dance, left
};

bool PoseFacesRight(int pose) { return pose == 1 || pose == 2 || pose == 4 || pose == 6; }

TPlayer::TPlayer(TZorvaSprite* engine, TWorld& world, int startX, int startY)
    : TSprite(engine), StartX(startX), StartY(startY), World(world) {
    UsePicture("vodolaz_str");
    SetName("player");
    SetPatternIndex(0);
    CanCollide = true;
    PixelCheck = true;
    // Width and Height come from the picture set just above, so the picture has to be set first.
    SetX(static_cast<float>(startX - Width / 2));
    SetY(static_cast<float>(startY - Height / 2));
    SetZ(500);
    UpdateContactQuad();
    World.Player = this;
    // The bubbles are made once here and recycle themselves.
    for (TBallon*& bubble : Bubbles) bubble = MakeSprite<TBallon>(engine, world);
    Heart = MakeSprite<THeart>(engine, world, 672.0f, 575.0f);
}

TPlayer::~TPlayer() {
    if (World.Player == this) World.Player = nullptr;
}

void TPlayer::DoCollision(TSprite*, int, int) {}

void TPlayer::UsePicture(const std::string& name) { SetImage(World.Picture(name)); }

void TPlayer::UpdateContactQuad() {
    // The modulo keeps any Pose value within the eight entries.
    const TPoseGeometry& pose = kPoseGeometry[static_cast<size_t>(Pose) % kPoseGeometry.size()];
    for (size_t i = 0; i < ContactQuad.size(); ++i)
        ContactQuad[i] = TContactPoint{X + pose.Corners[i].X, Y + pose.Corners[i].Y};
    MouthOffsetX = pose.Mouth.X;
    MouthOffsetY = pose.Mouth.Y;
    GasOffsetX = pose.Gas.X;
    GasOffsetY = pose.Gas.Y;
}

bool TPlayer::AnyDown(const int (&codes)[3]) const {
    for (int code : codes)
        if (World.KeysDown[static_cast<size_t>(code)]) return true;
    return false;
}

bool TPlayer::TakeReleased(const int (&codes)[3]) {
    bool released = false;
    // Every code is read before any is cleared (the `||` puts `released` last, so nothing
    // short-circuits), and then all are cleared, so one release is handled once.
    for (int code : codes) released = World.KeysReleased[static_cast<size_t>(code)] || released;
    if (released)
        for (int code : codes) World.KeysReleased[static_cast<size_t>(code)] = false;
    return released;
}

// A released direction key stops the animation unless another key of that direction is still held.
void TPlayer::StopIfReleased(const int (&codes)[3]) {
    // Example: releasing the arrow while A is still held takes the flag but keeps the animation
    // running.
    if (!TakeReleased(codes) || AnyDown(codes)) return;
    SetPatternIndex(0);
    Animating = false;
}

void TPlayer::ReleaseGas() {
    bool released = false;
    for (int code : kGasKeys) {
        released = World.KeysReleased[static_cast<size_t>(code)] || released;
        // The flag is cleared even during the cooldown, so a press then is dropped rather than
        // remembered.
        World.KeysReleased[static_cast<size_t>(code)] = false;
    }
    // GasCooldown starts at 0 and DoMove counts it up to 300, so no gas comes in the first 300
    // ticks or within 300 ticks of the last release.
    if (!released || GasCooldown < kGasCooldownTicks) return;
    for (int i = 0; i < kBubbleCount; ++i) {
        const float x = static_cast<float>(X + GasOffsetX - 3 + World.Random(7));
        const float y = static_cast<float>(Y + GasOffsetY - 3 + World.Random(7));
        MakeSprite<TGazBallon>(Engine, World, x, y, Pose);
    }
    GasCooldown = 0;
}

void TPlayer::Steer() {
    // Zeroed every tick, so a direction lasts only while its key is held.
    VertSpeed = 0;
    HorzDir = 0;
    VertDir = 0;
    ReleaseGas();
    const auto swim = [this](const char* picture) {
        UsePicture(picture);
        Animating = true;
        IdleTicks = 0;
    };
    if (AnyDown(kLeftKeys)) {
        Pose = kPoseLeft;
        swim("vodolaz_str");
        MirrorX = true;
        HorzDir = -1;
    }
    StopIfReleased(kLeftKeys);
    // With both sides held, right wins because it is checked second; with up and down both held,
    // down wins.
    if (AnyDown(kRightKeys)) {
        Pose = kPoseRight;
        swim("vodolaz_str");
        MirrorX = false;
        HorzDir = 1;
    }
    StopIfReleased(kRightKeys);
    if (AnyDown(kUpKeys)) {
        swim("vodolaz_up");
        VertDir = 1;
    }
    StopIfReleased(kUpKeys);
    if (AnyDown(kDownKeys)) {
        swim("vodolaz_down");
        VertDir = -1;
    }
    StopIfReleased(kDownKeys);
    PoseFromDirections();
    CountIdle();
}

void TPlayer::PoseFromDirections() {
    // With no horizontal key the current pose keeps its facing. Example: Pose 3 (up, left) with
    // only down held gives 5.
    const bool right = HorzDir == 0 ? PoseFacesRight(Pose) : HorzDir > 0;
    if (VertDir == -1) Pose = right ? 4 : 5;
    else if (VertDir == 1) Pose = right ? 2 : 3;
    else if (HorzDir != 0) Pose = right ? 1 : 0;
}

void TPlayer::CountIdle() {
    if (HorzDir != 0 || VertDir != 0) return;
    // Counts while at or below 400, so it stops at 401; any steering key resets it through swim.
    if (IdleTicks <= kIdleDanceTicks) ++IdleTicks;  // stops counting once the dance runs
    // At tick 400 the diver is lifted 10 pixels once; from 401 on, the dance picture and pose are
    // applied every idle tick.
    if (IdleTicks == kIdleDanceTicks) {
        SetY(Y - 10);
    } else if (IdleTicks > kIdleDanceTicks) {
        UsePicture("vodolaz_dance");
        Animating = true;
        Pose = PoseFacesRight(Pose) ? 6 : 7;
    }
}

void TPlayer::Animate() {
    if (!Animating) return;
    ++AnimTicks;
    // After a frame AnimTicks is 1, so a steered diver changes frame every 14 ticks and an idle
    // one every 29, cycling through four patterns.
    if (AnimTicks % 15 != 0) return;
    const bool steering = HorzDir != 0 || VertDir != 0;
    if (!steering && AnimTicks % 30 != 0) return;
    SetPatternIndex((PatternIndex + 1) % 4);
    AnimTicks = 1;
}

void TPlayer::MoveByDirections() {
    const float newX = X + static_cast<float>(HorzDir);
    // One pixel sideways per tick.
    if ((HorzDir < 0 && newX > kMinX) || (HorzDir > 0 && newX < kMaxX)) SetX(newX);
    if (VertDir == -1) VertSpeed = -0.5;
    else if (VertDir == 1) VertSpeed = 1.5;
    // Idle gives -(-0.5 + 0) = +0.5, sinking half a pixel; down gives Y+1; up gives Y-1. VertSpeed
    // keeps its last value until Steer zeroes it.
    const float newY = static_cast<float>(Y - (Buoyancy + VertSpeed));
    // A tile can push the diver past a limit; from there a move back towards the
    // water is still taken, so the diver is never stuck below the sea bed.
    const bool inside = newY > kMinY && newY < kMaxY;
    const bool backTowardsInside = (Y >= kMaxY && newY < Y) || (Y <= kMinY && newY > Y);
    if (inside || backTowardsInside) SetY(newY);
}

void TPlayer::DoDraw() {
    if (!World.Blinking || !World.FewerFlashes) {
        TSprite::DoDraw();
        return;
    }
    // Bitten with fewer flashes: the diver stays in sight, steadily tinted red,
    // for as long as it would have blinked.
    const int green = Green, blue = Blue;
    // Lowers green and blue to 120 for this draw only and restores them afterwards, so the stored
    // colour is unchanged.
    SetGreen(120);
    SetBlue(120);
    TSprite::DoDraw();
    SetGreen(green);
    SetBlue(blue);
}

void TPlayer::Blink() {
    if (!World.Blinking) return;
    // Toggles every 15 ticks; the panel heart blinks along only once the heart is lost. After
    // BlinkDuration ticks the diver ends visible and the count restarts at 1.
    if (BlinkTicks % 15 == 0 && !World.FewerFlashes) {
        Visible = !Visible;
        if (!HasHeart && Heart != nullptr) Heart->Visible = Visible;
    }
    if (BlinkTicks < BlinkDuration) {
        ++BlinkTicks;
    } else {
        BlinkTicks = 1;
        World.Blinking = false;
        Visible = true;
    }
}

void TPlayer::DoMove(float) {
    // A dead diver skips steering, animation, blinking and the gas cooldown.
    if (World.Dying) {
        FloatUpOrRespawn();
        return;
    }
    if (World.LevelFinished) {
        // With the level finished, no key moves the diver.
        HorzDir = 0;
        VertDir = 0;
    } else {
        Steer();
    }
    UpdateContactQuad();
    Animate();
    MoveByDirections();
    ++BubbleTicks;
    Blink();
    if (GasCooldown < kGasCooldownTicks) ++GasCooldown;
}

void TPlayer::FloatUpOrRespawn() {
    // Rises one pixel a tick to -100, then respawns unless the game is over, in which case it
    // stays there.
    if (Y > kFloatUpTo) {
        SetY(Y - 1);
        UpdateContactQuad();
        Animating = false;
        HorzDir = 0;
        VertDir = 0;
    } else if (!World.GameOver) {
        Respawn();
    }
}

void TPlayer::Respawn() {
    UsePicture("vodolaz_str");
    SetPatternIndex(0);
    IdleTicks = 0;
    SetX(static_cast<float>(StartX - Width / 2));
    SetY(static_cast<float>(StartY - Height / 2));
    World.Dying = false;
    World.Blinking = true;
    HasHeart = true;
    Animating = false;
    VertDir = 0;
    // Floating up zeroes HorzDir every tick, so after a float the diver comes back facing right.
    MirrorX = HorzDir == -1;
    Pose = MirrorX ? kPoseLeft : kPoseRight;
    UpdateContactQuad();
}

void TPlayer::Bite() {
    // Bites while dying are ignored; fish also skip bites while the diver blinks.
    if (World.Dying) return;
    World.PlaySoundEffect("bite");
    if (HasHeart) {
        // The first bite costs the heart: the diver disappears and a blink starts.
        Visible = false;
        World.Blinking = true;
        HasHeart = false;
        return;
    }
    UsePicture("vodolaz_dead");
    World.Dying = true;
    // The last life goes too: the panel shows none left under the score box.
    if (World.Lives < 2) {
        World.GameOver = true;
        World.Lives = 0;
    } else {
        --World.Lives;
    }
}
