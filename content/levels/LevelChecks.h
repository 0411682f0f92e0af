#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/ContactGeometry.h"
#include "game/world/LevelFile.h"

// Design checks over a loaded level: the diver can start, every treasure
// can be reached, no fish swims into the start area at once.

// The diver's picture size and its straight-pose contact outline (facing
// right), relative to its top-left; the diver is created centred on the start.
inline constexpr int kDiverWidth = 100;
inline constexpr int kDiverHeight = 90;
inline constexpr TContactQuad kDiverStraightOutline = {TContactPoint{87, 41}, TContactPoint{15, 41},
                                                       TContactPoint{15, 83}, TContactPoint{85, 85}};
// The diver's top-left stays strictly inside these limits.
inline constexpr int kDiverMinX = -10;
inline constexpr int kDiverMaxX = 710;
inline constexpr int kDiverMinY = -10;
inline constexpr int kDiverMaxY = 440;

bool IsSolidCode(int32_t code);  // ground and bricks
bool IsTreasureCode(int32_t code);

// Diver positions searched on a lattice through the start position, `Step`
// pixels apart; a position is open when the straight outline there touches no
// solid tile, and reachable when a chain of open neighbours joins it to the start.
struct TDiverReach {
    int Step = 3;
    int OriginX = 0;  // top-left of lattice position (0, 0)
    int OriginY = 0;
    int Columns = 0;
    int Rows = 0;
    std::vector<uint8_t> Reachable;  // Columns x Rows, row-major

    bool IsReachable(int i, int j) const { return Reachable[static_cast<size_t>(j) * Columns + i] != 0; }
    int X(int i) const { return OriginX + i * Step; }
    int Y(int j) const { return OriginY + j * Step; }
};

TDiverReach SearchDiverReach(const TLevelImage& image, int step = 3);

// The diver's straight outline with its top-left at (x, y).
TContactQuad DiverOutlineAt(double x, double y);

// Everything wrong with the level's design, one sentence each; empty when fine.
std::vector<std::string> CheckLevelDesign(const TLevelData& level);
