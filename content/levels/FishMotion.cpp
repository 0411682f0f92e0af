/*
 * Reproduces fish movement for level checks and previews. Each kind maps to a picture size and to
 * a contact outline given as offsets from the picture's top-left, which FishOutlineAt places and
 * mirrors. FishTrack steps a fish tick by tick toward its path points; it aims the picture's
 * centre at each point while keeping positions as the top-left. FishLapTicks estimates the ticks
 * one lap takes.
 */
#include "content/levels/FishMotion.h"

#include <algorithm>
#include <cmath>

namespace {

// A path point this close to the fish's centre counts as reached.
constexpr double kPointReachedDistance = 5.0;

const TContactQuad kNoOutline{};

// Offsets are inside the left-facing picture; kinds without an outline get a default-constructed
// quad.
const TContactQuad& OutlineOffsets(int kind) {
    static const TContactQuad small{TContactPoint{0, 2}, TContactPoint{0, 28}, TContactPoint{44, 28},
                                    TContactPoint{44, 2}};
    static const TContactQuad kind3{TContactPoint{1, 12}, TContactPoint{21, 43}, TContactPoint{50, 29},
                                    TContactPoint{29, 2}};
    static const TContactQuad kind4{TContactPoint{0, 7}, TContactPoint{4, 24}, TContactPoint{44, 43},
                                    TContactPoint{51, 7}};
    static const TContactQuad kind6{TContactPoint{12, 1}, TContactPoint{2, 41}, TContactPoint{48, 43},
                                    TContactPoint{40, 1}};
    static const TContactQuad kind7{TContactPoint{3, 15}, TContactPoint{44, 57}, TContactPoint{175, 57},
                                    TContactPoint{189, 21}};
    switch (kind) {
    case 1:
    case 2:
    case 5: return small;
    case 3: return kind3;
    case 4: return kind4;
    case 6: return kind6;
    case 7: return kind7;
    default: return kNoOutline;
    }
}

}  // namespace

TContactQuad FishOutlineAt(int kind, const TFishPosition& at) {
    const TFishSize size = FishPictureSize(kind);
    TContactQuad outline = OutlineOffsets(kind);
    // Mirroring reflects across the picture's width: for kind 1 (width 46), an offset of 44 lands
    // at at.X + 2.
    for (TContactPoint& p : outline) p = {at.Mirrored ? at.X + size.Width - p.X : at.X + p.X, at.Y + p.Y};
    return outline;
}

int FishLapTicks(const TFishRecord& fish) {
    const int points = fish.PointCount < kMaxPathPoints ? fish.PointCount : kMaxPathPoints;
    if (points <= 0 || fish.Speed <= 0) return 0;
    // Lap length is the leg from the start to the first point plus the closed loop through all
    // points. Example: start (0, 0), points (30, 40) and (30, 0), speed 2 give 50 + 40 + 40 = 130,
    // hence 65 + 4 + 2 = 71 ticks.
    double length = std::hypot(fish.Path[0].X - fish.StartX, fish.Path[0].Y - fish.StartY);
    for (int k = 0; k < points; ++k) {
        const TPathPoint a = fish.Path[k];
        const TPathPoint b = fish.Path[(k + 1) % points];
        length += std::hypot(b.X - a.X, b.Y - a.Y);
    }
    // Reaching a point costs FishTrack one tick without moving, so the 2 extra ticks per point
    // plus 2 cover those stops. The result is capped at 100000.
    return static_cast<int>(std::min(100000.0, length / fish.Speed + 2 * points + 2));
}

TFishSize FishPictureSize(int kind) {
    switch (kind) {
    case 1:
    case 2:
    case 5: return {46, 30};
    case 3:
    case 4: return {52, 46};
    case 6: return {50, 45};
    case 7: return {192, 60};
    default: return {46, 30};
    }
}

std::vector<TFishPosition> FishTrack(const TFishRecord& fish, int ticks) {
    const TFishSize size = FishPictureSize(fish.Kind);
    // The start is the fish's centre; halving the size in integers gives the first top-left.
    TFishPosition at{static_cast<double>(fish.StartX - size.Width / 2),
                     static_cast<double>(fish.StartY - size.Height / 2)};
    std::vector<TFishPosition> track{at};
    const int points = fish.PointCount < kMaxPathPoints ? fish.PointCount : kMaxPathPoints;
    int current = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        if (points > 0) {
            const TPathPoint target = fish.Path[current];
            const double dx = target.X - (at.X + size.Width / 2.0);
            const double dy = target.Y - (at.Y + size.Height / 2.0);
            const double distance = std::sqrt(dx * dx + dy * dy);
            // Within 5 units, the fish stays put this tick and only takes the next point, wrapping
            // to the first. Otherwise it moves Speed units straight toward the point, and Mirrored
            // follows whether it heads right.
            if (distance > kPointReachedDistance) {
                at.Mirrored = dx > 0;
                at.X += fish.Speed * dx / distance;
                at.Y += fish.Speed * dy / distance;
            } else {
                current = (current + 1) % points;
            }
        }
        // The track keeps one position per tick after the start, so it holds ticks + 1 entries.
        // With no path points, the fish never moves.
        track.push_back(at);
    }
    return track;
}
