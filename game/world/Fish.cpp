/*
 * Each fish follows a looping path from its TFishRecord, moving Record.Speed pixels a tick towards
 * the current point and moving on to the next once within 5 pixels. Its contact outline comes from
 * per-kind offsets and is mirrored with the picture. After every move, DoMove tests that outline
 * against the diver's ContactQuad through QuadsTouch and calls Bite on contact.
 */
#include "game/world/Fish.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/world/Diver.h"
#include "game/world/World.h"

namespace {

// A path point this close to the fish's centre counts as reached.
constexpr double kReachDistance = 5;
constexpr int kFishFrames = 9;

constexpr TContactQuad Quad(TContactPoint a, TContactPoint b, TContactPoint c, TContactPoint d) {
    return TContactQuad{a, b, c, d};
}

}  // namespace

// Kinds 1, 2 and 5 share one box; an unknown kind gets an all-zero outline.
TContactQuad FishOutlineOffsets(int kind) {
    switch (kind) {
    case 1:
    case 2:
    case 5: return Quad({0, 2}, {0, 28}, {44, 28}, {44, 2});
    case 3: return Quad({1, 12}, {21, 43}, {50, 29}, {29, 2});
    case 4: return Quad({0, 7}, {4, 24}, {44, 43}, {51, 7});
    case 6: return Quad({12, 1}, {2, 41}, {48, 43}, {40, 1});
    case 7: return Quad({3, 15}, {44, 57}, {175, 57}, {189, 21});
    default: return TContactQuad{};
    }
}

TFish::TFish(TZorvaSprite* engine, TWorld& world, const TFishRecord& record)
    : TSprite(engine), Record(record), World(world) {
    // A speed that is not a number (read from a damaged level) leaves the fish where it starts.
    if (!std::isfinite(Record.Speed)) Record.Speed = 0;
    // The picture is chosen by kind, as in "fish3". Width and Height come from it, so it is set
    // before the fish is centred on its start.
    SetImage(world.Picture("fish" + std::to_string(record.Kind)));
    SetName("fish");
    SetPatternIndex(0);
    SetZ(490);
    SetAlpha(255);
    SetX(static_cast<float>(record.StartX - Width / 2));
    SetY(static_cast<float>(record.StartY - Height / 2));
    OutlineOffsets = FishOutlineOffsets(record.Kind);
    UpdateOutline();
}

// The file's point count, kept inside the path table.
int TFish::PointCount() const { return std::clamp<int>(Record.PointCount, 0, kMaxPathPoints); }

void TFish::Swim() {
    const int count = PointCount();
    if (count <= 0) return;
    // An out-of-range point index wraps to the first point.
    if (PathPoint >= count) PathPoint = 0;
    const TPathPoint& target = Record.Path[static_cast<size_t>(PathPoint)];
    const double dx = target.X - (X + Width / 2.0);
    const double dy = target.Y - (Y + Height / 2.0);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Example: speed 2 and a target 30 right and 40 down gives a distance of 50 and a step of
    // (1.2, 1.6). On arrival the tick only advances the point, with no move.
    if (distance > kReachDistance) {
        const double ux = dx / distance;
        const double uy = dy / distance;
        MirrorX = ux > 0;  // the pictures face left
        SetX(static_cast<float>(X + Record.Speed * ux));
        SetY(static_cast<float>(Y + Record.Speed * uy));
    } else {
        PathPoint = (PathPoint + 1) % count;
    }
}

void TFish::UpdateOutline() {
    for (size_t i = 0; i < Outline.size(); ++i) {
        const TContactPoint& offset = OutlineOffsets[i];
        // Mirrored offsets count from the right edge: width 48 and offset 12 give X+36.
        Outline[i].X = MirrorX ? X + Width - offset.X : X + offset.X;
        Outline[i].Y = Y + offset.Y;
    }
}

void TFish::DoMove(float) {
    Swim();
    // Nine frames, one step every 10 ticks.
    if (AnimCounter % 10 == 0) SetPatternIndex((PatternIndex + 1) % kFishFrames);
    ++AnimCounter;
    UpdateOutline();
    TPlayer* diver = World.Player;
    // No bites while the level is finished or the diver is still blinking from the last bite.
    if (diver == nullptr || World.LevelFinished || World.Blinking) return;
    if (QuadsTouch(Outline, diver->ContactQuad)) diver->Bite();
}
