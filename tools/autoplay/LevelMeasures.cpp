#include "tools/autoplay/LevelMeasures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/autoplay/SolidMap.h"

namespace {

// A treasure this far (pixels, centre to fish outline box) from every fish round counts as quiet.
constexpr double kQuietDistance = 160;

// How much a fish of this kind blocks: the big one (kind 7) is four small ones long.
double FishSize(int kind) {
    switch (kind) {
    case 3:
    case 4:
    case 6: return 1.4;
    case 7: return 3.0;
    default: return 1.0;
    }
}

TBox FishBoxAround(int kind, double cx, double cy) {
    // Half the outline's extent round the fish's centre (kind 7 is long, the rest compact).
    const double halfW = kind == 7 ? 93 : 24, halfH = kind == 7 ? 21 : (kind >= 3 && kind != 5 ? 21 : 13);
    return {cx - halfW, cy - halfH, cx + halfW, cy + halfH};
}

// The centre of the fish on each tick of one round (the game's path rule).
std::vector<std::pair<double, double>> FishRound(const TFishRecord& fish) {
    std::vector<std::pair<double, double>> round;
    double x = fish.StartX, y = fish.StartY;
    round.emplace_back(x, y);
    const int points = std::clamp<int>(fish.PointCount, 0, kMaxPathPoints);
    if (points == 0 || !(fish.Speed > 0)) return round;
    double length = 0;
    for (int k = 0; k < points; ++k) {
        const TPathPoint a = fish.Path[static_cast<size_t>(k)], b = fish.Path[static_cast<size_t>((k + 1) % points)];
        length += std::hypot(b.X - a.X, b.Y - a.Y);
    }
    const int ticks = static_cast<int>(std::min(20000.0, length / fish.Speed + 2 * points + 2));
    int current = 0;
    for (int t = 0; t < ticks; ++t) {
        const TPathPoint target = fish.Path[static_cast<size_t>(current)];
        const double dx = target.X - x, dy = target.Y - y, d = std::hypot(dx, dy);
        if (d > 5) {
            x += fish.Speed * dx / d;
            y += fish.Speed * dy / d;
        } else {
            current = (current + 1) % points;
        }
        round.emplace_back(x, y);
    }
    return round;
}

}  // namespace

TLevelMeasures MeasureLevel(const TLevelData& level, double openShare) {
    TLevelMeasures m;
    const TLevelImage& image = level.LevelImage;
    m.FishCount = std::clamp(level.FishTable.FishCount(), 0, kFishRecordCount);
    std::vector<std::vector<TBox>> rounds;
    for (int i = 0; i < m.FishCount; ++i) {
        const TFishRecord fish = level.FishTable.Fish(i);
        const double speed = std::isfinite(fish.Speed) ? fish.Speed : 0;
        m.FastestFish = std::max(m.FastestFish, speed);
        m.FishLoad += std::max(speed, 0.2) * FishSize(fish.Kind);  // a fish that stands still still blocks
        std::vector<TBox> boxes;
        const auto round = FishRound(fish);
        for (size_t t = 0; t < round.size(); t += 4)
            boxes.push_back(FishBoxAround(fish.Kind, round[t].first, round[t].second));
        rounds.push_back(std::move(boxes));
    }
    const int columns = std::clamp(image.MaxCol() + 1, 0, kGridSide),
              rows = std::clamp(image.MaxRow() + 1, 0, kGridSide);
    double nearSum = 0;
    int treasures = 0;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            if (image.Cell(kLayerTreasure, c, r) <= 0) continue;
            ++treasures;
            const double cx = (c + 0.5) * image.CellWidth(), cy = (r + 0.5) * image.CellHeight();
            const TBox point{cx, cy, cx, cy};
            double nearest = kQuietDistance;
            for (const auto& boxes : rounds)
                for (const TBox& b : boxes) nearest = std::min(nearest, point.GapTo(b));
            nearSum += 1 - nearest / kQuietDistance;
        }
    m.TreasureNearFish = treasures > 0 ? nearSum / treasures : 0;
    m.Cramped = std::clamp(1 - openShare, 0.0, 1.0);
    return m;
}

double DifficultyIndex(const TDifficultyParts& p) {
    return 2 * p.Level.FishLoad + 4 * p.Level.TreasureNearFish + 4 * p.Level.Cramped + p.Ticks / 1000.0 + p.Bites / 2.0;
}
