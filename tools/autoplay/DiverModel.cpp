/*
 * A movement model of the diver for the autoplay bot. StepDiver advances one tick: it pushes the
 * diver out of nearby solid tiles, updates the pose and idle count from the steer, and rebuilds
 * the outline. It then moves the diver within fixed limits. Outlines and pose boxes both come from
 * kPoseGeometry, shifted to the diver's position, with the pose index taken modulo the table size.
 */
#include "tools/autoplay/DiverModel.h"

#include <algorithm>
#include <array>

#include "game/world/Diver.h"
#include "game/world/TilePushOut.h"

namespace {

// The diver may move only while strictly inside these bounds, except when heading back inside from
// beyond them.
constexpr float kMinX = -10, kMaxX = 710, kMinY = -10, kMaxY = 440;
constexpr int kIdleDanceTicks = TPlayer::kIdleDanceTicks;

TBox QuadBox(const TContactQuad& q) {
    const TContactBounds b = QuadBounds(q);
    return {b.Left, b.Top, b.Right, b.Bottom};
}

std::array<TBox, 8> MakePoseBoxes() {
    std::array<TBox, 8> boxes{};
    for (size_t p = 0; p < boxes.size(); ++p) boxes[p] = QuadBox(kPoseGeometry[p].Corners);
    return boxes;
}

TContactQuad OutlineAt(float x, float y, int pose) {
    TContactQuad quad = kPoseGeometry[static_cast<size_t>(pose) % kPoseGeometry.size()].Corners;
    for (TContactPoint& p : quad) p = {x + p.X, y + p.Y};
    return quad;
}

bool CornerNear(const TContactQuad& quad, const TBox& box) {
    for (const TContactPoint& p : quad)
        if (p.X >= box.Left && p.X <= box.Right && p.Y >= box.Top && p.Y <= box.Bottom) return true;
    return false;
}

// Every tile the outline meets pushes the diver in turn.
void PushOut(TDiverState& diver, const SolidMap& solid) {
    // One buffer per thread, reused across calls so that stepping many divers avoids a new
    // allocation each tick.
    thread_local std::vector<const TSeenTile*> near;
    solid.TilesNear(QuadBox(diver.Quad).Grown(1), near);
    if (near.empty()) return;
    // Each tile's push starts from where the previous tile left the diver, so the order of the
    // tiles affects the result.
    TDiverContact contact{diver.X, diver.Y, diver.Quad, -diver.Steered};
    for (const TSeenTile* tile : near) {
        const TTileBox& b = tile->Box;
        if (!OutlinesMayTouch(TileQuad(b.X, b.Y, b.Width, b.Height), contact.Quad)) continue;
        const TDiverPlace place =
            tile->Brick ? PushedOutOfBrick(contact, tile->Box) : PushedOutOfGround(contact, tile->Box);
        contact.X = place.X;
        contact.Y = place.Y;
    }
    diver.X = contact.X;
    diver.Y = contact.Y;
}

}  // namespace

bool OutlinesMayTouch(const TContactQuad& a, const TContactQuad& b) {
    // Beyond this the angles a point sees round an outline of the game's sizes add up to well under 355 degrees.
    constexpr double kBeside = 4;
    // Either outline having a corner within 4 pixels of the other's bounding box counts as a
    // possible touch.
    return CornerNear(a, QuadBox(b).Grown(kBeside)) || CornerNear(b, QuadBox(a).Grown(kBeside));
}

TDiverState DiverAt(double x, double y, int pose, int steered) {
    TDiverState diver;
    diver.X = static_cast<float>(x);
    diver.Y = static_cast<float>(y);
    diver.Pose = pose;
    diver.Quad = OutlineAt(diver.X, diver.Y, pose);
    diver.Steered = steered;
    return diver;
}

TBox PoseBox(int pose) {
    // Built once on first use and shared after that.
    static const std::array<TBox, 8> boxes = MakePoseBoxes();
    return boxes[static_cast<size_t>(pose) % boxes.size()];
}

int PoseAfter(int pose, TSteer steer) {
    // With no horizontal steer the diver keeps its current facing, so a plain up or down picks the
    // matching left or right swimming pose.
    const bool right = steer.Horz == 0 ? PoseFacesRight(pose) : steer.Horz > 0;
    if (steer.Vert > 0) return right ? 4 : 5;
    if (steer.Vert < 0) return right ? 2 : 3;
    if (steer.Horz != 0) return right ? 1 : 0;
    return pose;
}

bool InsideLimits(double x, double y) { return x > kMinX && x < kMaxX && y > kMinY && y < kMaxY; }

TBox DiverBox(const TDiverState& diver) { return PoseBox(diver.Pose).Moved(diver.X, diver.Y); }

TDiverState StepDiver(const TDiverState& diver, TSteer steer, const SolidMap& solid) {
    TDiverState next = diver;
    PushOut(next, solid);
    // Steering: the pose, and the idle count that ends in a dance.
    if (steer == TSteer{}) {
        // The count stops one past kIdleDanceTicks: on the tick it reaches the threshold the diver
        // is lifted 10 pixels once, and on later ticks it holds the dance pose.
        if (next.IdleTicks <= kIdleDanceTicks) ++next.IdleTicks;
        if (next.IdleTicks == kIdleDanceTicks) next.Y = next.Y - 10;
        else if (next.IdleTicks > kIdleDanceTicks) next.Pose = PoseFacesRight(next.Pose) ? 6 : 7;
    } else {
        next.IdleTicks = 0;
        // Uses the pose from before this tick, since an idle tick may already have changed
        // next.Pose.
        next.Pose = PoseAfter(diver.Pose, steer);
    }
    next.Steered = steer.Vert;
    // The outline is set before the swim below, so it matches the position before this tick's
    // move.
    next.Quad = OutlineAt(next.X, next.Y, next.Pose);
    // The swim: a pixel a tick sideways; up a pixel, down a pixel, or sinking half of one.
    const float newX = next.X + static_cast<float>(steer.Horz);
    if ((steer.Horz < 0 && newX > kMinX) || (steer.Horz > 0 && newX < kMaxX)) next.X = newX;
    const double rise = steer.Vert < 0 ? 1.5 : (steer.Vert > 0 ? -0.5 : 0.0);
    // With rise 1.5 (up) Y drops by 1, with -0.5 (down) Y grows by 1, and with no vertical steer Y
    // grows by 0.5.
    const float newY = static_cast<float>(next.Y - (-0.5 + rise));
    // A diver already past a limit may still move when the step brings it back towards the inside.
    const bool backTowardsInside = (next.Y >= kMaxY && newY < next.Y) || (next.Y <= kMinY && newY > next.Y);
    if ((newY > kMinY && newY < kMaxY) || backTowardsInside) next.Y = newY;
    return next;
}
