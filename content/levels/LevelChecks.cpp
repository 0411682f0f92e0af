/*
 * Checks a level's layout and collects readable problem messages. CheckLevelDesign runs these in
 * order: the start check; the treasure placement check; a reachability search that flood-fills
 * diver positions from the start, run only when the first checks found nothing; and two fish
 * checks that replay fish tracks against the start area and the solid tiles. LevelGeometry wraps
 * the level image for solid-tile tests over the columns and rows the level uses.
 */
#include "content/levels/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "content/levels/FishMotion.h"

namespace {

// No fish may come near the start area during the first seconds of play.
constexpr int kSafeStartTicks = 480;
constexpr double kSafeStartMargin = 40;
constexpr double kSafeStartSinking = 120;  // the diver sinks while the player gets ready

struct TBox {
    double Left, Top, Right, Bottom;
    bool Overlaps(const TBox& other) const {
        // Edges are inclusive, so boxes that only share an edge or a corner still overlap.
        return Left <= other.Right && other.Left <= Right && Top <= other.Bottom && other.Top <= Bottom;
    }
};

TBox BoxOf(const TContactQuad& quad) {
    const TContactBounds b = QuadBounds(quad);
    return {b.Left, b.Top, b.Right, b.Bottom};
}

std::string CellName(int col, int row) { return "column " + std::to_string(col) + ", row " + std::to_string(row); }

class LevelGeometry {
public:
    explicit LevelGeometry(const TLevelImage& image) : image_(image) {}

    // Clamping skips cells past MaxCol and MaxRow and keeps indexes inside the grid.
    int Columns() const { return std::clamp(image_.MaxCol() + 1, 0, kGridSide); }
    int Rows() const { return std::clamp(image_.MaxRow() + 1, 0, kGridSide); }
    int CellWidth() const { return image_.CellWidth(); }
    int CellHeight() const { return image_.CellHeight(); }

    TContactQuad CellQuad(int col, int row) const {
        return TileQuad(col * CellWidth(), row * CellHeight(), CellWidth(), CellHeight());
    }

    // Whether the outline touches a ground or brick tile; only tiles whose
    // box meets the outline's box can touch it.
    bool TouchesSolid(const TContactQuad& outline) const {
        // A zero cell size would break the divisions below, so such a level has no solid contact.
        if (CellWidth() <= 0 || CellHeight() <= 0) return false;
        const TBox box = BoxOf(outline);
        // One extra column and row are taken on the low side. With 32-pixel cells and box.Left at
        // 64, floor gives column 2, but column 1 ends exactly at 64 and can still touch the
        // outline. On the high side, floor already includes a tile that starts exactly at
        // box.Right.
        const int firstCol = std::max(0, static_cast<int>(std::floor(box.Left / CellWidth())) - 1);
        const int lastCol = std::min(Columns() - 1, static_cast<int>(std::floor(box.Right / CellWidth())));
        const int firstRow = std::max(0, static_cast<int>(std::floor(box.Top / CellHeight())) - 1);
        const int lastRow = std::min(Rows() - 1, static_cast<int>(std::floor(box.Bottom / CellHeight())));
        // The box range only narrows the candidates; QuadsTouch decides contact with the real
        // outline.
        for (int col = firstCol; col <= lastCol; ++col)
            for (int row = firstRow; row <= lastRow; ++row)
                if (IsSolidCode(image_.Cell(kLayerSolid, col, row)) && QuadsTouch(CellQuad(col, row), outline))
                    return true;
        return false;
    }

    // Whether the box's interior overlaps the interior of a solid tile.
    bool OverlapsSolid(const TBox& box) const {
        if (CellWidth() <= 0 || CellHeight() <= 0) return false;
        // No extra column is needed here, because the strict comparisons exclude a tile that only
        // meets the box at an edge: a box ending at x 64 does not overlap a tile that starts at
        // 64.
        const int firstCol = std::max(0, static_cast<int>(std::floor(box.Left / CellWidth())));
        const int lastCol = std::min(Columns() - 1, static_cast<int>(std::floor(box.Right / CellWidth())));
        const int firstRow = std::max(0, static_cast<int>(std::floor(box.Top / CellHeight())));
        const int lastRow = std::min(Rows() - 1, static_cast<int>(std::floor(box.Bottom / CellHeight())));
        for (int col = firstCol; col <= lastCol; ++col)
            for (int row = firstRow; row <= lastRow; ++row) {
                if (!IsSolidCode(image_.Cell(kLayerSolid, col, row))) continue;
                const double left = col * CellWidth(), top = row * CellHeight();
                if (box.Left < left + CellWidth() && left < box.Right && box.Top < top + CellHeight() &&
                    top < box.Bottom)
                    return true;
            }
        return false;
    }

private:
    const TLevelImage& image_;
};

struct TCell {
    int Col, Row;
};

// Any positive code on the treasure layer counts here, so a code that makes no treasure is
// reported by the placement check rather than skipped.
std::vector<TCell> TreasureCells(const LevelGeometry& geometry, const TLevelImage& image) {
    std::vector<TCell> cells;
    for (int row = 0; row < geometry.Rows(); ++row)
        for (int col = 0; col < geometry.Columns(); ++col)
            if (image.Cell(kLayerTreasure, col, row) > 0) cells.push_back({col, row});
    return cells;
}

void CheckStart(const LevelGeometry& geometry, const TLevelImage& image, std::vector<std::string>& problems) {
    // The start is the diver's centre, while the outline is placed by its top-left. The limits are
    // exclusive, as in SearchDiverReach.
    const int x = image.StartX() - kDiverWidth / 2;
    const int y = image.StartY() - kDiverHeight / 2;
    if (x <= kDiverMinX || x >= kDiverMaxX || y <= kDiverMinY || y >= kDiverMaxY)
        problems.push_back("the start puts the diver outside its position limits");
    else if (geometry.TouchesSolid(DiverOutlineAt(x, y)))
        problems.push_back("the diver's outline at the start touches a solid tile");
}

void CheckTreasurePlacement(const TLevelImage& image, const std::vector<TCell>& treasures,
                            std::vector<std::string>& problems) {
    for (const TCell& cell : treasures) {
        if (IsSolidCode(image.Cell(kLayerSolid, cell.Col, cell.Row)))
            problems.push_back("the treasure at " + CellName(cell.Col, cell.Row) + " lies under a solid tile");
        if (!IsTreasureCode(image.Cell(kLayerTreasure, cell.Col, cell.Row)))
            problems.push_back("the treasure code at " + CellName(cell.Col, cell.Row) + " makes no treasure");
    }
}

void CheckTreasureReach(const LevelGeometry& geometry, const TDiverReach& reach, const std::vector<TCell>& treasures,
                        std::vector<std::string>& problems) {
    std::vector<bool> touched(treasures.size(), false);
    // Every reachable lattice position is tried against each treasure not yet touched, with box
    // overlap as a cheap filter before QuadsTouch. A treasure counts as reached once any position
    // touches it.
    for (int j = 0; j < reach.Rows; ++j)
        for (int i = 0; i < reach.Columns; ++i) {
            if (!reach.IsReachable(i, j)) continue;
            const TContactQuad outline = DiverOutlineAt(reach.X(i), reach.Y(j));
            const TBox box = BoxOf(outline);
            for (size_t t = 0; t < treasures.size(); ++t) {
                if (touched[t]) continue;
                const TContactQuad tile = geometry.CellQuad(treasures[t].Col, treasures[t].Row);
                if (BoxOf(tile).Overlaps(box) && QuadsTouch(tile, outline)) touched[t] = true;
            }
        }
    for (size_t t = 0; t < treasures.size(); ++t)
        if (!touched[t])
            problems.push_back("the treasure at " + CellName(treasures[t].Col, treasures[t].Row) +
                               " cannot be reached");
}

void CheckFishAwayFromStart(const TLevelData& level, std::vector<std::string>& problems) {
    const TLevelImage& image = level.LevelImage;
    // The zone is the diver's outline box at the start, widened by 40 on the left, top and right
    // and by 120 below, where the diver sinks. A box from (100, 200) to (130, 260) gives a zone
    // from (60, 160) to (170, 380).
    TBox zone = BoxOf(DiverOutlineAt(image.StartX() - kDiverWidth / 2, image.StartY() - kDiverHeight / 2));
    zone = {zone.Left - kSafeStartMargin, zone.Top - kSafeStartMargin, zone.Right + kSafeStartMargin,
            zone.Bottom + kSafeStartSinking};
    const int count = std::min(level.FishTable.FishCount(), kFishRecordCount);
    for (int i = 0; i < count; ++i) {
        const TFishRecord fish = level.FishTable.Fish(i);
        const TFishSize size = FishPictureSize(fish.Kind);
        // 480 ticks give 481 positions, including the creation position. The whole picture
        // rectangle is tested, not the outline, and each fish stops at its first overlapping tick.
        const std::vector<TFishPosition> track = FishTrack(fish, kSafeStartTicks);
        for (size_t tick = 0; tick < track.size(); ++tick) {
            const TBox body{track[tick].X, track[tick].Y, track[tick].X + size.Width, track[tick].Y + size.Height};
            if (body.Overlaps(zone)) {
                problems.push_back("fish " + std::to_string(i) + " swims into the start area at tick " +
                                   std::to_string(tick));
                break;
            }
        }
    }
}

// Fish ignore the ground, so a path through rock would look wrong: the
// outline may not overlap a solid tile anywhere along one lap.
void CheckFishInOpenWater(const LevelGeometry& geometry, const TLevelData& level, std::vector<std::string>& problems) {
    const int count = std::min(level.FishTable.FishCount(), kFishRecordCount);
    for (int i = 0; i < count; ++i) {
        const TFishRecord fish = level.FishTable.Fish(i);
        // Covers one lap as FishLapTicks counts it. The outline's box is tested for interior
        // overlap, so grazing a tile's edge passes. Only the first offending position is reported,
        // truncated to whole pixels.
        for (const TFishPosition& at : FishTrack(fish, FishLapTicks(fish))) {
            if (geometry.OverlapsSolid(BoxOf(FishOutlineAt(fish.Kind, at)))) {
                problems.push_back("fish " + std::to_string(i) + " swims through a solid tile near (" +
                                   std::to_string(static_cast<int>(at.X)) + ", " +
                                   std::to_string(static_cast<int>(at.Y)) + ")");
                break;
            }
        }
    }
}

}  // namespace

bool IsSolidCode(int32_t code) { return (code >= 1 && code <= 3) || (code >= 10 && code <= 15); }

bool IsTreasureCode(int32_t code) { return code >= 40 && code <= 46; }

TContactQuad DiverOutlineAt(double x, double y) {
    TContactQuad outline = kDiverStraightOutline;
    // The straight outline's offsets are moved by the top-left (x, y).
    for (TContactPoint& p : outline) p = {p.X + x, p.Y + y};
    return outline;
}

TDiverReach SearchDiverReach(const TLevelImage& image, int step) {
    const LevelGeometry geometry(image);
    TDiverReach reach;
    reach.Step = step;
    const int startX = image.StartX() - kDiverWidth / 2;
    const int startY = image.StartY() - kDiverHeight / 2;
    // A start outside the limits returns a reach with no lattice at all.
    if (startX <= kDiverMinX || startX >= kDiverMaxX || startY <= kDiverMinY || startY >= kDiverMaxY) return reach;
    // The lattice runs through the start and covers the whole allowed range.
    const int stepsLeft = (startX - kDiverMinX - 1) / step;
    const int stepsUp = (startY - kDiverMinY - 1) / step;
    reach.OriginX = startX - stepsLeft * step;
    reach.OriginY = startY - stepsUp * step;
    reach.Columns = std::max(0, (kDiverMaxX - 1 - reach.OriginX) / step + 1);
    reach.Rows = std::max(0, (kDiverMaxY - 1 - reach.OriginY) / step + 1);
    reach.Reachable.assign(static_cast<size_t>(reach.Columns) * reach.Rows, 0);

    // Open positions, found lazily: 0 unknown, 1 open, 2 blocked.
    std::vector<uint8_t> open(reach.Reachable.size(), 0);
    auto isOpen = [&](int i, int j) {
        uint8_t& state = open[static_cast<size_t>(j) * reach.Columns + i];
        if (state == 0) state = geometry.TouchesSolid(DiverOutlineAt(reach.X(i), reach.Y(j))) ? 2 : 1;
        return state == 1;
    };
    // If the diver cannot stand at the start, nothing is marked reachable.
    if (!isOpen(stepsLeft, stepsUp)) return reach;
    std::deque<std::pair<int, int>> queue{{stepsLeft, stepsUp}};
    // Reachable doubles as the visited set: a position is marked when it is queued, so each one is
    // queued at most once. The search moves one lattice step left, right, up or down at a time.
    reach.Reachable[static_cast<size_t>(stepsUp) * reach.Columns + stepsLeft] = 1;
    constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
        const auto [i, j] = queue.front();
        queue.pop_front();
        for (const auto& d : kNeighbours) {
            const int ni = i + d[0];
            const int nj = j + d[1];
            if (ni < 0 || nj < 0 || ni >= reach.Columns || nj >= reach.Rows) continue;
            uint8_t& seen = reach.Reachable[static_cast<size_t>(nj) * reach.Columns + ni];
            if (seen || !isOpen(ni, nj)) continue;
            seen = 1;
            queue.emplace_back(ni, nj);
        }
    }
    return reach;
}

std::vector<std::string> CheckLevelDesign(const TLevelData& level) {
    const TLevelImage& image = level.LevelImage;
    const LevelGeometry geometry(image);
    std::vector<std::string> problems;
    CheckStart(geometry, image, problems);
    const std::vector<TCell> treasures = TreasureCells(geometry, image);
    CheckTreasurePlacement(image, treasures, problems);
    // A start outside the limits or on a solid tile yields no reachable positions, which would add
    // an unreachable report for every treasure; so reach is searched only after the earlier checks
    // pass.
    if (problems.empty()) CheckTreasureReach(geometry, SearchDiverReach(image), treasures, problems);
    CheckFishAwayFromStart(level, problems);
    CheckFishInOpenWater(geometry, level, problems);
    return problems;
}
