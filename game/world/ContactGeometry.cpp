#include "game/world/ContactGeometry.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kDegreesPerRadian = 57.295779513082320877;
constexpr double kInsideAngleSum = 355.0;

// The unit vector from `from` to `to`; none when the two points coincide.
std::optional<TContactPoint> UnitVector(TContactPoint from, TContactPoint to) {
    const double dx = to.X - from.X;
    const double dy = to.Y - from.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return std::nullopt;
    return TContactPoint{dx / length, dy / length};
}

// The angle between two unit vectors in degrees; none when rounding left the
// cosine outside -1..1.
std::optional<double> AngleDegrees(TContactPoint u, TContactPoint v) {
    const double cosine = u.X * v.X + u.Y * v.Y;
    if (!(cosine >= -1.0 && cosine <= 1.0)) return std::nullopt;
    return std::acos(cosine) * kDegreesPerRadian;
}

bool QuadContainsCorner(const TContactQuad& quad, TContactPoint p) {
    return QuadContains(p, quad[0], quad[1], quad[2], quad[3]);
}

// The circle round an outline's box: a point at least a diameter away from
// its centre sees the four corners within 60 degrees, so their angles add up
// to 240 degrees at most and the point is outside. Most tiles are that far
// from the diver; they need no angles at all.
struct TOutlineCircle {
    TContactPoint Centre;
    double DiameterSquared = 0;

    explicit TOutlineCircle(const TContactQuad& quad) {
        const TContactBounds b = QuadBounds(quad);
        Centre = TContactPoint{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
        const double w = b.Right - b.Left, h = b.Bottom - b.Top;
        DiameterSquared = w * w + h * h;
    }
    bool FarFrom(TContactPoint p) const {
        const double dx = p.X - Centre.X, dy = p.Y - Centre.Y;
        return dx * dx + dy * dy >= DiameterSquared;
    }
};

}  // namespace

bool QuadContains(TContactPoint p, TContactPoint a, TContactPoint b, TContactPoint c, TContactPoint d) {
    const TContactPoint corners[4] = {a, b, c, d};
    std::optional<TContactPoint> units[4];
    for (int i = 0; i < 4; ++i) {
        units[i] = UnitVector(p, corners[i]);
        if (!units[i]) return false;
    }
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> angle = AngleDegrees(*units[i], *units[(i + 1) % 4]);
        if (!angle) return false;
        sum += *angle;
    }
    return sum >= kInsideAngleSum;
}

bool QuadsTouch(const TContactQuad& q1, const TContactQuad& q2) {
    const TOutlineCircle around1(q1), around2(q2);
    for (const TContactPoint& corner : q1)
        if (!around2.FarFrom(corner) && QuadContainsCorner(q2, corner)) return true;
    for (const TContactPoint& corner : q2)
        if (!around1.FarFrom(corner) && QuadContainsCorner(q1, corner)) return true;
    return false;
}
