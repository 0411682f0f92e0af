/*
 * Gives the least pixel gap between two contact outlines: 0 when the game's contact test sees them
 * touching, else the shortest distance from a corner of either outline to an edge of the other.
 */
#include "tools/autoplay/OutlineGap.h"

#include <algorithm>
#include <cmath>

namespace {

double PointToSegment(const TContactPoint& p, const TContactPoint& a, const TContactPoint& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    // The corner is projected onto the edge, and t is clamped to 0..1 so the nearest point stays
    // on it; a zero-length edge measures from a.
    double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

}  // namespace

double OutlineGap(const TContactQuad& a, const TContactQuad& b) {
    if (QuadsTouch(a, b)) return 0;
    double gap = 1e18;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) {
            // The modulo wraps the last corner round to the first, closing the outline.
            gap = std::min(gap, PointToSegment(a[i], b[j], b[(j + 1) % b.size()]));
            gap = std::min(gap, PointToSegment(b[j], a[i], a[(i + 1) % a.size()]));
        }
    return gap;
}
