#include "tools/autoplay/RouteField.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "game/world/Diver.h"

namespace {

constexpr int kNeighbours[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool OnLattice(int i, int j) { return i >= 0 && j >= 0 && i < SwimLattice::kColumns && j < SwimLattice::kRows; }

} // namespace

SwimLattice::SwimLattice(const SolidMap& solid, double margin, bool lenient)
    : solid_(solid), margin_(margin), lenient_(lenient), open_(static_cast<size_t>(kColumns) * kRows, 0) {
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i)
            open_[static_cast<size_t>(Index(i, j))] = Fits(0, i, j) && Fits(1, i, j) && InsideLimits(X(i), Y(j));
}

double SwimLattice::OpenShare() const {
    return open_.empty() ? 0 : static_cast<double>(std::count(open_.begin(), open_.end(), 1)) / open_.size();
}

bool SwimLattice::Fits(int pose, int i, int j) const {
    return !solid_.Touches(PoseBox(pose).Grown(margin_).Moved(X(i), Y(j)));
}

void SwimLattice::Nearest(double x, double y, int& i, int& j) {
    i = std::clamp(static_cast<int>(std::lround((x - kOriginX) / kStep)), 0, kColumns - 1);
    j = std::clamp(static_cast<int>(std::lround((y - kOriginY) / kStep)), 0, kRows - 1);
}

bool SwimLattice::CanMove(int i, int j, int di, int dj) const {
    const int ni = i + di, nj = j + dj;
    if (!OnLattice(ni, nj) || !Open(ni, nj)) return false;
    if (lenient_) return true;
    // Swimming up or down turns the diver into a taller pose.
    if (dj < 0) return di > 0 ? Fits(2, ni, nj) : (di < 0 ? Fits(3, ni, nj) : Fits(2, ni, nj) && Fits(3, ni, nj));
    if (dj > 0) return di > 0 ? Fits(4, ni, nj) : (di < 0 ? Fits(5, ni, nj) : Fits(4, ni, nj) && Fits(5, ni, nj));
    return true;
}

namespace {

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

} // namespace

std::vector<uint8_t> PlacesTouching(const SwimLattice& lattice, const TBox& box) {
    std::vector<uint8_t> goal(static_cast<size_t>(SwimLattice::kColumns) * SwimLattice::kRows, kNoTouch);
    const TContactQuad tile = TileQuad(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
    for (int j = 0; j < SwimLattice::kRows; ++j)
        for (int i = 0; i < SwimLattice::kColumns; ++i) {
            const double x = SwimLattice::X(i), y = SwimLattice::Y(j);
            // Only places whose outline box comes near the treasure can touch it.
            if (!lattice.Open(i, j) || !TBox{x, y, x + 100, y + 115}.Overlaps(box)) continue;
            uint8_t& touch = goal[static_cast<size_t>(SwimLattice::Index(i, j))];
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
        const int next = At(i, j) + SwimLattice::kStep;
        for (const auto& d : kNeighbours) {
            const int ni = i + d[0], nj = j + d[1];
            // The field runs backwards: the diver moves from (ni, nj) to (i, j).
            if (!OnLattice(ni, nj) || !lattice.Open(ni, nj) || !lattice.CanMove(ni, nj, -d[0], -d[1])) continue;
            int& seen = ticks_[static_cast<size_t>(SwimLattice::Index(ni, nj))];
            if (seen != kUnreached) continue;
            seen = next;
            next_[static_cast<size_t>(SwimLattice::Index(ni, nj))] = SwimLattice::Index(i, j);
            queue.emplace_back(ni, nj);
        }
    }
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
        if (rings[static_cast<size_t>(k)] >= kMostRings) continue;
        const int i = k % SwimLattice::kColumns, j = k / SwimLattice::kColumns;
        for (const auto& d : kNeighbours) {
            const int ni = i + d[0], nj = j + d[1];
            if (!OnLattice(ni, nj)) continue;
            const size_t n = static_cast<size_t>(SwimLattice::Index(ni, nj));
            if (nearestReached_[n] >= 0) continue;
            nearestReached_[n] = nearestReached_[static_cast<size_t>(k)];
            rings[n] = rings[static_cast<size_t>(k)] + 1;
            queue.push_back(static_cast<int>(n));
        }
    }
}

bool RouteField::NearestReached(int& i, int& j) const {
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
    return At(i, j) + SwimLattice::kStep * std::max(std::abs(i - fi), std::abs(j - fj));
}

TSteer RouteField::Downhill(double x, double y) const {
    int i = 0, j = 0;
    SwimLattice::Nearest(x, y, i, j);
    if (At(i, j) != kUnreached) return DownhillFrom(i, j, x, y);
    // Off the field: back onto it first.
    if (!NearestReached(i, j)) return {};
    const double dx = SwimLattice::X(i) - x, dy = SwimLattice::Y(j) - y;
    return {dx > 0.5 ? 1 : (dx < -0.5 ? -1 : 0), dy < -0.5 ? -1 : (dy > 1 ? 1 : 0)};
}

TSteer RouteField::DownhillFrom(int i, int j, double x, double y) const {
    const size_t here = static_cast<size_t>(SwimLattice::Index(i, j));
    // Arrived: swim across the treasure in the pose that touches it here.
    if (ticks_[here] == 0) {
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
