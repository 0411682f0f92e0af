/*
 * Works out where a diver's top-left lands after a ground or brick tile pushes it away. Pure
 * functions work on a snapshot of the diver, and the wrappers read a TPlayer and write the result
 * back. Both pushes start from PushDirection, a unit vector from the tile's centre toward the
 * diver's outline, and differ only in how they round it and which axes they allow.
 */
#include "game/world/TilePushOut.h"

#include <cmath>
#include <optional>

#include "game/world/Diver.h"

namespace {

struct TPushDirection {
    double X = 0;
    double Y = 0;
};

// The unit vector from the tile's centre to the middle of the diver's outline,
// when the outlines touch and a 2-pixel step along it keeps the diver in range.
std::optional<TPushDirection> PushDirection(const TDiverContact& diver, const TTileBox& tile) {
    const TContactQuad& quad = diver.Quad;
    if (!QuadsTouch(TileQuad(tile.X, tile.Y, tile.Width, tile.Height), quad)) return std::nullopt;
    double meanX = 0, meanY = 0;
    for (const TContactPoint& p : quad) {
        // Each point adds a quarter, so the sums are the mean of the outline's four points.
        meanX += p.X / 4;
        meanY += p.Y / 4;
    }
    const double dx = meanX - (tile.X + tile.Width / 2);
    const double dy = meanY - (tile.Y + tile.Height / 2);
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0) return std::nullopt;  // no way out to prefer
    const TPushDirection u{dx / distance, dy / distance};
    const double stepX = diver.X + 2 * u.X;
    const double stepY = diver.Y + 2 * u.Y;
    // A diver at X 709 pushed along +X would step to 711, past 710, so the tile leaves it where it
    // is.
    if (!(stepY > -10 && stepY < 500 && stepX > -10 && stepX < 710)) return std::nullopt;
    return u;
}

TDiverContact ContactOf(const TPlayer& diver) { return {diver.X, diver.Y, diver.ContactQuad, diver.VertDir}; }

// Only a changed coordinate is written, so a tile that does not push calls no setter.
void MoveTo(TPlayer& diver, TDiverPlace place) {
    if (place.X != diver.X) diver.SetX(place.X);
    if (place.Y != diver.Y) diver.SetY(place.Y);
}

}  // namespace

TDiverPlace PushedOutOfGround(const TDiverContact& diver, const TTileBox& tile) {
    TDiverPlace place{diver.X, diver.Y};
    const std::optional<TPushDirection> u = PushDirection(diver, tile);
    if (!u) return place;
    const TContactQuad& quad = diver.Quad;
    // Rounded to whole pixels: a vector of (0.8, 0.6) moves one pixel right, and (0.3, -0.95)
    // moves none sideways.
    if (quad[2].Y - tile.Y > 1 && tile.Y - quad[0].Y > 1) place.X = static_cast<float>(place.X + std::nearbyint(u->X));
    const double step = std::nearbyint(u->Y);
    // With u.Y 0.6 the step rounds to 1. It applies whole while steering and as 0.5 while VertDir
    // is 0.
    place.Y = static_cast<float>(place.Y + (diver.VertDir == 0 ? step * 0.5 : step));
    return place;
}

TDiverPlace PushedOutOfBrick(const TDiverContact& diver, const TTileBox& tile) {
    TDiverPlace place{diver.X, diver.Y};
    const std::optional<TPushDirection> u = PushDirection(diver, tile);
    if (!u) return place;
    // A clear lean is needed: u.X of 0.6 moves one pixel, and 0.4 moves none.
    const int sideways = u->X > 0.5 ? 1 : (u->X < -0.5 ? -1 : 0);
    place.X = place.X + static_cast<float>(sideways);
    const TContactQuad& quad = diver.Quad;
    const bool overlapsWidth = quad[3].X - tile.X > 2 && tile.X + tile.Width - quad[1].X > 2;
    if (!overlapsWidth || !(diver.Y > 430)) return place;
    if (diver.VertDir == 0) place.Y = static_cast<float>(place.Y + u->Y * 0.5);
    // Not steering runs both lines, 2 × u.Y in all, while steering gives 1.5 × u.Y. With u.Y -0.8
    // that is -1.6 against -1.2.
    place.Y = static_cast<float>(place.Y + u->Y * 1.5);
    return place;
}

void PushOutOfGround(TPlayer& diver, const TTileBox& tile) { MoveTo(diver, PushedOutOfGround(ContactOf(diver), tile)); }

void PushOutOfBrick(TPlayer& diver, const TTileBox& tile) { MoveTo(diver, PushedOutOfBrick(ContactOf(diver), tile)); }
