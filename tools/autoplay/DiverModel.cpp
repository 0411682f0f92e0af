#include "tools/autoplay/DiverModel.h"

#include <algorithm>
#include <array>

#include "game/world/Diver.h"

namespace {

std::array<TBox, 8> MakePoseBoxes() {
    std::array<TBox, 8> boxes{};
    for (size_t p = 0; p < boxes.size(); ++p) {
        const TContactQuad& q = kPoseGeometry[p].Corners;
        TBox b{q[0].X, q[0].Y, q[0].X, q[0].Y};
        for (const TContactPoint& c : q) {
            b.Left = std::min(b.Left, c.X);
            b.Right = std::max(b.Right, c.X);
            b.Top = std::min(b.Top, c.Y);
            b.Bottom = std::max(b.Bottom, c.Y);
        }
        boxes[p] = b;
    }
    return boxes;
}

} // namespace

TBox PoseBox(int pose) {
    static const std::array<TBox, 8> boxes = MakePoseBoxes();
    return boxes[static_cast<size_t>(pose) % boxes.size()];
}

int PoseAfter(int pose, TSteer steer) {
    const bool right = steer.Horz == 0 ? PoseFacesRight(pose) : steer.Horz > 0;
    if (steer.Vert > 0) return right ? 4 : 5;
    if (steer.Vert < 0) return right ? 2 : 3;
    if (steer.Horz != 0) return right ? 1 : 0;
    return pose;
}

bool InsideLimits(double x, double y) { return x > -10 && x < 710 && y > -10 && y < 440; }

TBox DiverBox(const TDiverState& diver) { return PoseBox(diver.Pose).Moved(diver.X, diver.Y); }

TDiverState StepDiver(const TDiverState& diver, TSteer steer, const SolidMap& solid, bool straightOnly) {
    TDiverState next = diver;
    next.Pose = PoseAfter(diver.Pose, steer);
    const double dy = steer.Vert < 0 ? -1.0 : (steer.Vert > 0 ? 1.0 : 0.5);
    const TBox box = PoseBox(straightOnly ? (PoseFacesRight(next.Pose) ? 1 : 0) : next.Pose);
    // A diver already brushing a tile (the game lets it) is not held by it.
    const bool free = !solid.Touches(box.Moved(diver.X, diver.Y));
    const auto fits = [&](double x, double y) {
        return InsideLimits(x, y) && (!free || !solid.Touches(box.Moved(x, y)));
    };
    if (fits(diver.X + steer.Horz, diver.Y + dy)) {
        next.X = diver.X + steer.Horz;
        next.Y = diver.Y + dy;
    } else if (steer.Horz != 0 && fits(diver.X + steer.Horz, diver.Y)) {
        next.X = diver.X + steer.Horz;
    } else if (fits(diver.X, diver.Y + dy)) {
        next.Y = diver.Y + dy;
    }
    return next;
}
