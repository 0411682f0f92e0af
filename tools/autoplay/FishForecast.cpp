#include "tools/autoplay/FishForecast.h"

#include <algorithm>
#include <cmath>

namespace {

// Places closer than this count as the same place.
constexpr double kSamePlace = 0.6;
// The heading of a fish changes at a path point; this much counts as a turn.
constexpr double kTurn = 0.05;

}  // namespace

void FishForecast::Observe(double x, double y, bool mirrored, const TContactQuad& offsets, double width) {
    offsets_ = offsets;
    width_ = width;
    seen_.push_back({x, y, mirrored});
    const size_t n = seen_.size();
    if (n >= 3) {
        const double vx1 = seen_[n - 1].X - seen_[n - 2].X, vy1 = seen_[n - 1].Y - seen_[n - 2].Y;
        const double vx0 = seen_[n - 2].X - seen_[n - 3].X, vy0 = seen_[n - 2].Y - seen_[n - 3].Y;
        if (std::hypot(vx1 - vx0, vy1 - vy0) > kTurn) {
            turns_.push_back(n - 1);
            if (!KnowsRound()) LookForRound();
        }
    }
}

// At a turn: if an earlier turn happened at the same place with the same
// next step, everything between the two is one round.
void FishForecast::LookForRound() {
    const size_t now = turns_.back();
    const TSeen& a = seen_[now];
    const TSeen& a0 = seen_[now - 1];
    for (size_t k = 0; k + 1 < turns_.size(); ++k) {
        const size_t then = turns_[k];
        if (then < 1) continue;
        const TSeen& b = seen_[then];
        const TSeen& b0 = seen_[then - 1];
        if (std::hypot(a.X - b.X, a.Y - b.Y) < kSamePlace && std::hypot(a0.X - b0.X, a0.Y - b0.Y) < kSamePlace &&
            now - then > 4) {
            roundStart_ = then;
            roundLength_ = now - then;
            return;
        }
    }
}

TBox FishForecast::BoxAt(const TSeen& at) const {
    TBox box{1e9, 1e9, -1e9, -1e9};
    for (const TContactPoint& p : offsets_) {
        const double x = at.Mirrored ? at.X + width_ - p.X : at.X + p.X;
        const double y = at.Y + p.Y;
        box.Left = std::min(box.Left, x);
        box.Right = std::max(box.Right, x);
        box.Top = std::min(box.Top, y);
        box.Bottom = std::max(box.Bottom, y);
    }
    return box;
}

// Where the fish will be `ahead` ticks from now.
FishForecast::TSeen FishForecast::Ahead(int ahead) const {
    const size_t now = seen_.size() - 1;
    if (ahead <= 0) return seen_[now];
    if (KnowsRound()) {
        const size_t into = (now - roundStart_ + static_cast<size_t>(ahead)) % roundLength_;
        return seen_[roundStart_ + into];
    }
    if (now == 0) return seen_[now];
    const TSeen& a = seen_[now];
    const TSeen& b = seen_[now - 1];
    TSeen at{a.X + (a.X - b.X) * ahead, a.Y + (a.Y - b.Y) * ahead, a.Mirrored};
    at.X = std::clamp(at.X, -200.0, 800.0);
    at.Y = std::clamp(at.Y, -100.0, 600.0);
    return at;
}

TBox FishForecast::BoxAhead(int ahead) const {
    if (seen_.empty()) return {};
    return BoxAt(Ahead(ahead));
}

TContactQuad FishForecast::OutlineAt(const TSeen& at) const {
    TContactQuad outline = offsets_;
    for (TContactPoint& p : outline) p = {at.Mirrored ? at.X + width_ - p.X : at.X + p.X, at.Y + p.Y};
    return outline;
}

TContactQuad FishForecast::OutlineAhead(int ahead) const {
    if (seen_.empty()) return {};
    return OutlineAt(Ahead(ahead));
}

double FishForecast::Uncertainty(int ahead) const {
    // Unknown turns: the longer ahead, the less the heading can be trusted.
    return KnowsRound() ? 0 : std::min(40.0, 0.15 * ahead);
}
