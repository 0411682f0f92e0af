/*
 * Builds the bot's map of where the diver can swim and how long reaching a goal takes. SwimLattice
 * marks each lattice place as open or not. For each open place, it records a bit per neighbour
 * that the diver really reaches when swimming that way, simulating the game's diver step near
 * tiles. PlacesTouching marks the places whose outline surely touches a treasure box. RouteField
 * runs a breadth-first pass backwards from those places along the lattice's moves, storing ticks
 * and the next place. Near and Downhill read the result for any position, falling back to the
 * nearest reached place within 20 rings.
 */
#include "tools/autoplay/RouteField.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "game/world/Diver.h"

namespace {

// The position in this table is the bit number in moves_: bit 0 is right, bit 7 is up-left.
constexpr int kNeighbours[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool OnLattice(int i, int j) { return i >= 0 && j >= 0 && i < SwimLattice::kColumns && j < SwimLattice::kRows; }

}  // namespace

// This takes two passes because a move counts only into an open neighbour, so every open flag must
// be known before any move bits are set.
SwimLattice::SwimLattice(const SolidMap& solid, double margin, bool eitherFacing)
    : solid_(solid), margin_(margin), eitherFacing_(eitherFacing), open_(static_cast<size_t>(kColumns) * kRows, 0),
      moves_(static_cast<size_t>(kColumns) * kRows, 0) {
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i)
            open_[static_cast<size_t>(Index(i, j))] =
                InsideLimits(X(i), Y(j)) && (margin_ < 0 || (Fits(0, i, j) && Fits(1, i, j)));
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            if (!Open(i, j)) continue;
            uint8_t bits = 0;
            for (size_t n = 0; n < std::size(kNeighbours); ++n) {
                const int di = kNeighbours[n][0], dj = kNeighbours[n][1];
                if (OnLattice(i + di, j + dj) && Open(i + di, j + dj) && SwimsTo(i, j, di, dj))
                    bits = static_cast<uint8_t>(bits | (1u << n));
            }
            moves_[static_cast<size_t>(Index(i, j))] = bits;
        }
}

double SwimLattice::OpenShare() const {
    // The lattice always has 36000 places. For example, 18000 open places give 0.5.
    return open_.empty() ? 0 : static_cast<double>(std::count(open_.begin(), open_.end(), 1)) / open_.size();
}

bool SwimLattice::Fits(int pose, int i, int j) const {
    return !solid_.Touches(PoseBox(pose).Grown(margin_).Moved(X(i), Y(j)));
}

void SwimLattice::Nearest(double x, double y, int& i, int& j) {
    // Rounds to the nearest place, then clamps, so positions off the lattice map to an edge place.
    // For example, x = 10 gives (10 + 9) / 3 = 6.33, so i = 6 and X(6) = 9.
    i = std::clamp(static_cast<int>(std::lround((x - kOriginX) / kStep)), 0, kColumns - 1);
    j = std::clamp(static_cast<int>(std::lround((y - kOriginY) / kStep)), 0, kRows - 1);
}

namespace {

// Swims one lattice step by the game's rules, the diver having swum that way
// already, and sees whether it arrives (sinking while it swims sideways).
bool SwimsOneStep(const SolidMap& solid, int i, int j, int di, int dj, bool facesRight) {
    const TSteer steer{di, dj};
    // For a sideways or diagonal step, facing follows di. For a vertical step, the caller picks
    // the facing.
    const int pose = PoseAfter(facesRight ? 1 : 0, steer);
    const double x = SwimLattice::X(i), y = SwimLattice::Y(j);
    TDiverState diver = DiverAt(x, y, pose, dj);
    // The simulation runs kStep ticks, three, which should carry the diver exactly one place along
    // each axis.
    for (int t = 0; t < SwimLattice::kStep; ++t) {
        diver = StepDiver(diver, steer, solid);
        if (!InsideLimits(diver.X, diver.Y)) return false;  // pushed where the diver cannot swim from
    }
    const double toX = SwimLattice::X(i + di), toY = SwimLattice::Y(j + dj);
    // x must land within 0.75 px. y may land up to 0.75 px above or 1.75 px below the target. For
    // example, with a target y of 30, 31.5 is accepted and 28.9 is rejected.
    return std::abs(diver.X - toX) < 0.75 && diver.Y - toY > -0.75 && diver.Y - toY < 1.75;
}

// The box round the outline in every swimming pose.
TBox SwimmingReach() {
    TBox all = PoseBox(0);
    for (int pose = 1; pose < 6; ++pose) {
        const TBox b = PoseBox(pose);
        all = {std::min(all.Left, b.Left), std::min(all.Top, b.Top), std::max(all.Right, b.Right),
               std::max(all.Bottom, b.Bottom)};
    }
    return all;
}

}  // namespace

bool SwimLattice::SwimsTo(int i, int j, int di, int dj) const {
    // Far from every tile nothing pushes: the move is the swim alone.
    static const TBox reach = SwimmingReach();
    if (!solid_.Touches(reach.Grown(kStep + 2).Moved(X(i), Y(j)))) return true;
    // A purely vertical step has no facing of its own, so both facings are simulated.
    // eitherFacing_ decides whether one success is enough or both are needed.
    if (di != 0) return SwimsOneStep(solid_, i, j, di, dj, di > 0);
    const bool right = SwimsOneStep(solid_, i, j, di, dj, true), left = SwimsOneStep(solid_, i, j, di, dj, false);
    return eitherFacing_ ? right || left : right && left;
}

bool SwimLattice::CanMove(int i, int j, int di, int dj) const {
    // The start must lie on the lattice, since PlacesTouching asks about j + 1, which can be off
    // the bottom. A (di, dj) not in the table, such as (0, 0) or (2, 0), falls through to false.
    if (!OnLattice(i, j)) return false;
    for (size_t n = 0; n < std::size(kNeighbours); ++n)
        if (kNeighbours[n][0] == di && kNeighbours[n][1] == dj)
            return (moves_[static_cast<size_t>(Index(i, j))] >> n & 1u) != 0;
    return false;
}

namespace {

// The touch must hold for both poses at all nine offsets of -1.5, 0 and 1.5 px, 18 checks in all.
// A single miss returns false.
bool SurelyTouches(int i, int j, const TContactQuad& tile, int poseA, int poseB) {
    constexpr double kOff[] = {-1.5, 0, 1.5};
    for (int pose : {poseA, poseB})
        for (double dx : kOff)
            for (double dy : kOff) {
                TContactQuad outline = kPoseGeometry[static_cast<size_t>(pose)].Corners;
                for (TContactPoint& p : outline) p = {p.X + SwimLattice::X(i) + dx, p.Y + SwimLattice::Y(j) + dy};
                if (!QuadsTouch(tile, outline)) return false;
            }
    return true;
}

}  // namespace

std::vector<uint8_t> PlacesTouching(const SwimLattice& lattice, const TBox& box) {
    std::vector<uint8_t> goal(static_cast<size_t>(SwimLattice::kColumns) * SwimLattice::kRows, kNoTouch);
    // The box is turned into a tile quad so the game's own contact test, QuadsTouch, applies.
    const TContactQuad tile = TileQuad(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
    for (int j = 0; j < SwimLattice::kRows; ++j)
        for (int i = 0; i < SwimLattice::kColumns; ++i) {
            const double x = SwimLattice::X(i), y = SwimLattice::Y(j);
            // Only places whose outline box comes near the treasure can touch it.
            if (!lattice.Open(i, j) || !TBox{x, y, x + 100, y + 115}.Overlaps(box)) continue;
            uint8_t& touch = goal[static_cast<size_t>(SwimLattice::Index(i, j))];
            // Straight poses are preferred. The up poses count only when the diver can arrive here
            // by swimming up from the place below. The down poses count only when it can arrive by
            // swimming down from the place above.
            if (SurelyTouches(i, j, tile, 0, 1)) touch = kTouchStraight;
            else if (lattice.CanMove(i, j + 1, 0, -1) && SurelyTouches(i, j, tile, 2, 3)) touch = kTouchUp;
            else if (j > 0 && lattice.CanMove(i, j - 1, 0, 1) && SurelyTouches(i, j, tile, 4, 5)) touch = kTouchDown;
        }
    return goal;
}

RouteField::RouteField(const SwimLattice& lattice, const std::vector<uint8_t>& goal, double goalX)
    : ticks_(goal.size(), kUnreached), next_(goal.size(), -1), goal_(goal), goalX_(goalX) {
    std::deque<std::pair<int, int>> queue;
    for (int j = 0; j < SwimLattice::kRows; ++j)
        for (int i = 0; i < SwimLattice::kColumns; ++i)
            if (goal[static_cast<size_t>(SwimLattice::Index(i, j))]) {
                ticks_[static_cast<size_t>(SwimLattice::Index(i, j))] = 0;
                queue.emplace_back(i, j);
            }
    // Every move of one lattice step takes the same ticks (the diver swims a
    // pixel a tick on each axis at once), so a breadth-first pass is exact.
    while (!queue.empty()) {
        const auto [i, j] = queue.front();
        queue.pop_front();
        // Each ring adds kStep ticks. For example, a place two moves from the goal gets 6.
        const int next = At(i, j) + SwimLattice::kStep;
        for (const auto& d : kNeighbours) {
            const int ni = i + d[0], nj = j + d[1];
            // The field runs backwards: the diver moves from (ni, nj) to (i, j).
            if (!OnLattice(ni, nj) || !lattice.Open(ni, nj) || !lattice.CanMove(ni, nj, -d[0], -d[1])) continue;
            int& seen = ticks_[static_cast<size_t>(SwimLattice::Index(ni, nj))];
            // The first visit wins, which gives the fewest moves. Ties are settled by the order of
            // the queue and of kNeighbours.
            if (seen != kUnreached) continue;
            seen = next;
            next_[static_cast<size_t>(SwimLattice::Index(ni, nj))] = SwimLattice::Index(i, j);
            queue.emplace_back(ni, nj);
        }
    }
    // This needs ticks_ to be final, because reached places seed the search.
    FindNearestReached();
}

// For places off the field, the nearest place on it (fewest lattice steps
// either way), found once by spreading out from every reached place.
void RouteField::FindNearestReached() {
    constexpr int kMostRings = 20;  // 60 pixels
    nearestReached_.assign(ticks_.size(), -1);
    std::vector<int> rings(ticks_.size(), 0);
    std::deque<int> queue;
    for (size_t k = 0; k < ticks_.size(); ++k)
        if (ticks_[k] != kUnreached) {
            nearestReached_[k] = static_cast<int>(k);
            queue.push_back(static_cast<int>(k));
        }
    while (!queue.empty()) {
        const int k = queue.front();
        queue.pop_front();
        // Places already 20 rings out are not expanded, so places farther than that keep -1.
        if (rings[static_cast<size_t>(k)] >= kMostRings) continue;
        const int i = k % SwimLattice::kColumns, j = k / SwimLattice::kColumns;
        for (const auto& d : kNeighbours) {
            const int ni = i + d[0], nj = j + d[1];
            // There is no Open check, so rings spread through closed places as well.
            if (!OnLattice(ni, nj)) continue;
            const size_t n = static_cast<size_t>(SwimLattice::Index(ni, nj));
            // The first claim wins. A place equally near two reached places takes whichever was
            // queued first.
            if (nearestReached_[n] >= 0) continue;
            nearestReached_[n] = nearestReached_[static_cast<size_t>(k)];
            rings[n] = rings[static_cast<size_t>(k)] + 1;
            queue.push_back(static_cast<int>(n));
        }
    }
}

bool RouteField::NearestReached(int& i, int& j) const {
    // A reached place maps to itself, leaving i and j unchanged.
    const int k = nearestReached_[static_cast<size_t>(SwimLattice::Index(i, j))];
    if (k < 0) return false;
    i = k % SwimLattice::kColumns;
    j = k / SwimLattice::kColumns;
    return true;
}

int RouteField::Near(double x, double y) const {
    int i = 0, j = 0;
    SwimLattice::Nearest(x, y, i, j);
    const int fi = i, fj = j;
    if (!NearestReached(i, j)) return kUnreached;
    // Adds three ticks per Chebyshev step from the diver's place to the reached one. For example,
    // At = 30 at a place two columns away gives 36.
    return At(i, j) + SwimLattice::kStep * std::max(std::abs(i - fi), std::abs(j - fj));
}

TSteer RouteField::Downhill(double x, double y) const {
    int i = 0, j = 0;
    SwimLattice::Nearest(x, y, i, j);
    if (At(i, j) != kUnreached) return DownhillFrom(i, j, x, y);
    // Off the field: back onto it first.
    if (!NearestReached(i, j)) return {};
    const double dx = SwimLattice::X(i) - x, dy = SwimLattice::Y(j) - y;
    // The diver steers sideways when more than 0.5 px off. It steers up when the target is over
    // 0.5 px above, but down only when the target is over 1 px below.
    return {dx > 0.5 ? 1 : (dx < -0.5 ? -1 : 0), dy < -0.5 ? -1 : (dy > 1 ? 1 : 0)};
}

TSteer RouteField::DownhillFrom(int i, int j, double x, double y) const {
    const size_t here = static_cast<size_t>(SwimLattice::Index(i, j));
    // Arrived: swim across the treasure in the pose that touches it here.
    if (ticks_[here] == 0) {
        // The diver heads right only when goalX_ is at least 50 px right of its top-left. For
        // example, x = 100 and goalX_ = 160 steer right.
        const int across = goalX_ >= x + 50 ? 1 : -1;
        switch (goal_[here]) {
        case kTouchUp: return {across, -1};
        case kTouchDown: return {across, 1};
        default: return {across, 0};
        }
    }
    const int next = next_[here];
    if (next < 0) return {};
    const double dx = SwimLattice::X(next % SwimLattice::kColumns) - x;
    const double dy = SwimLattice::Y(next / SwimLattice::kColumns) - y;
    TSteer steer;
    steer.Horz = dx > 0.5 ? 1 : (dx < -0.5 ? -1 : 0);
    steer.Vert = dy < -0.5 ? -1 : (dy > 1 ? 1 : 0);
    return steer;
}
