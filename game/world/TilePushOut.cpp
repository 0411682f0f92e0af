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
std::optional<TPushDirection> PushDirection(const TPlayer& diver, const TTileBox& tile) {
    const TContactQuad& quad = diver.ContactQuad;
    if (!QuadsTouch(TileQuad(tile.X, tile.Y, tile.Width, tile.Height), quad)) return std::nullopt;
    double meanX = 0, meanY = 0;
    for (const TContactPoint& p : quad) {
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
    if (!(stepY > -10 && stepY < 500 && stepX > -10 && stepX < 710)) return std::nullopt;
    return u;
}

// Rounds to the nearest whole number, halves to even.
double RoundEven(double value) { return std::nearbyint(value); }

} // namespace

void PushOutOfGround(TPlayer& diver, const TTileBox& tile) {
    const std::optional<TPushDirection> u = PushDirection(diver, tile);
    if (!u) return;
    const TContactQuad& quad = diver.ContactQuad;
    if (quad[2].Y - tile.Y > 1 && tile.Y - quad[0].Y > 1) diver.SetX(static_cast<float>(diver.X + RoundEven(u->X)));
    const double step = RoundEven(u->Y);
    diver.SetY(static_cast<float>(diver.Y + (diver.VertDir == 0 ? step * 0.5 : step)));
}

void PushOutOfBrick(TPlayer& diver, const TTileBox& tile) {
    const std::optional<TPushDirection> u = PushDirection(diver, tile);
    if (!u) return;
    const int sideways = u->X > 0.5 ? 1 : (u->X < -0.5 ? -1 : 0);
    diver.SetX(diver.X + static_cast<float>(sideways));
    const TContactQuad& quad = diver.ContactQuad;
    const bool overlapsWidth = quad[3].X - tile.X > 2 && tile.X + tile.Width - quad[1].X > 2;
    if (!overlapsWidth || !(diver.Y > 430)) return;
    if (diver.VertDir == 0) diver.SetY(static_cast<float>(diver.Y + u->Y * 0.5));
    diver.SetY(static_cast<float>(diver.Y + u->Y * 1.5));
}
