#include "tools/autoplay/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "game/world/Diver.h"
#include "game/world/Fish.h"
#include "game/world/Treasure.h"
#include "game/world/World.h"
#include "platform/VirtualKeys.h"
#include "tools/autoplay/OutlineGap.h"
#include "tools/autoplay/Pilot.h"
#include "tools/autoplay/PlaySession.h"
#include "tools/autoplay/TreasureOrder.h"
#include "tools/autoplay/WorldView.h"

namespace {

// Ticks without getting nearer the treasure after which the bot tries another.
constexpr uint64_t kMostTicksWithoutProgress = 600;
// A route field value standing for "no way there" in sums.
constexpr int kNoWay = 1'000'000;
// How the lattice is tried: a comfortable margin from the tiles; none when
// that closes a passage (the diver may brush and overlap tiles as far as the
// game lets it); and last, counting a move straight up or down that works
// facing one way only.
struct TLatticeTry {
    double Margin;
    bool EitherFacing;
};
constexpr TLatticeTry kLatticeTries[] = {{2.0, false}, {-1.0, false}, {-1.0, true}};

struct TTreasureSeen {
    std::pair<int, int> Cell;
    const TMBonus* Sprite = nullptr;  // compared, never followed: a taken treasure is freed
    TBox Box;
};

template <class T>
std::vector<T*> LiveSprites(TWorld& world) {
    std::vector<T*> found;
    for (int i = 0; i < world.Sprites.Count(); ++i)
        if (auto* s = dynamic_cast<T*>(world.Sprites.Items(i)); s != nullptr && !s->Killed) found.push_back(s);
    return found;
}

// Holds exactly the arrow keys of a steering, by key messages.
class KeyHands {
public:
    explicit KeyHands(PlaySession& session) : session_(session) {}

    void Hold(TSteer steer) {
        Set(platform::VK_LEFT, steer.Horz < 0);
        Set(platform::VK_RIGHT, steer.Horz > 0);
        Set(platform::VK_UP, steer.Vert < 0);
        Set(platform::VK_DOWN, steer.Vert > 0);
    }

private:
    void Set(int vk, bool down) {
        bool& held = held_[vk];
        if (held == down) return;
        held = down;
        if (down) session_.KeyDown(vk);
        else session_.KeyUp(vk);
    }

    PlaySession& session_;
    std::map<int, bool> held_;
};

// The plan for a level: route fields to every treasure and the order.
struct TLevelPlan {
    std::unique_ptr<SwimLattice> Lattice;
    std::vector<std::unique_ptr<RouteField>> Fields;  // one per treasure
    std::vector<int> Order;
    long Ticks = 0;
    std::string Failure;
};

TLevelPlan PlanLevel(const SolidMap& solid, const std::vector<TTreasureSeen>& treasures, const TDiverState& start) {
    TLevelPlan plan;
    for (const TLatticeTry& attempt : kLatticeTries) {
        plan = TLevelPlan{};
        plan.Lattice = std::make_unique<SwimLattice>(solid, attempt.Margin, attempt.EitherFacing);
        std::vector<int> fromStart;
        std::vector<std::vector<uint8_t>> goals;
        for (const TTreasureSeen& t : treasures) {
            goals.push_back(PlacesTouching(*plan.Lattice, t.Box));
            plan.Fields.push_back(
                std::make_unique<RouteField>(*plan.Lattice, goals.back(), (t.Box.Left + t.Box.Right) / 2));
            const int ticks = plan.Fields.back()->Near(start.X, start.Y);
            if (ticks == RouteField::kUnreached && plan.Failure.empty())
                plan.Failure = "no way to the treasure at column " + std::to_string(t.Cell.first) + ", row " +
                               std::to_string(t.Cell.second);
            fromStart.push_back(std::min(ticks, kNoWay));
        }
        if (!plan.Failure.empty()) continue;
        // From a treasure: from the nearest place where the diver touches it.
        std::vector<std::vector<int>> between(treasures.size(), std::vector<int>(treasures.size(), kNoWay));
        for (size_t a = 0; a < treasures.size(); ++a)
            for (size_t place = 0; place < goals[a].size(); ++place) {
                if (!goals[a][place]) continue;
                const int i = static_cast<int>(place) % SwimLattice::kColumns;
                const int j = static_cast<int>(place) / SwimLattice::kColumns;
                for (size_t b = 0; b < treasures.size(); ++b)
                    between[a][b] = std::min(between[a][b], plan.Fields[b]->At(i, j));
            }
        plan.Order = PlanTreasureOrder(fromStart, between);
        // A leg with no way found between two treasures leaves the length unknown.
        bool everyLeg = true;
        for (size_t k = 1; k < plan.Order.size(); ++k)
            everyLeg = everyLeg &&
                       between[static_cast<size_t>(plan.Order[k - 1])][static_cast<size_t>(plan.Order[k])] < kNoWay;
        plan.Ticks = everyLeg ? RouteTicks(plan.Order, fromStart, between) : -1;
        // A treasure the diver cannot leave for the next: a looser lattice may find the way.
        if (!everyLeg && &attempt != &kLatticeTries[std::size(kLatticeTries) - 1]) continue;
        return plan;
    }
    return plan;
}

}  // namespace

TLevelResult PlayLevel(PlaySession& session, int level, long mostTicks) {
    if (!session.StartLevel(level)) {
        TLevelResult result;
        result.Level = level;
        result.Failure = session.Error();
        return result;
    }
    return PlayStartedLevel(session, level, mostTicks);
}

TLevelResult PlayStartedLevel(PlaySession& session, int level, long mostTicks) {
    TLevelResult result;
    result.Level = level;
    TWorld& world = session.World();
    const TLevelImage& image = world.LevelData.LevelImage;
    const SolidMap solid(SeeTiles(world));
    const int cellW = std::max(1, image.CellWidth()), cellH = std::max(1, image.CellHeight());

    std::vector<TTreasureSeen> treasures;
    for (TMBonus* t : LiveSprites<TMBonus>(world))
        treasures.push_back({{static_cast<int>(t->X) / cellW, static_cast<int>(t->Y) / cellH},
                             t,
                             TBox{t->X, t->Y, t->X + t->Width, t->Y + t->Height}});
    result.TreasureTotal = world.TreasureTotal;
    if (static_cast<int>(treasures.size()) != world.TreasureTotal) {
        result.Failure = "a treasure code makes no treasure to collect";
        return result;
    }
    const TLevelPlan plan = PlanLevel(solid, treasures, SeeDiver(*world.Player));
    if (!plan.Failure.empty()) {
        result.Failure = plan.Failure;
        return result;
    }
    result.PlannedTicks = plan.Ticks;

    const Pilot pilot(solid);
    KeyHands hands(session);
    std::vector<FishForecast> forecasts;
    std::vector<bool> taken(treasures.size(), false);
    std::set<const TMBonus*> present;
    double closest = 1e9;
    std::vector<int> order = plan.Order;
    std::vector<TSteer> steps;  // chosen steering still to hold, last first
    int lastTarget = -1, bestSoFar = RouteField::kUnreached;
    uint64_t lastProgress = 0;
    bool spendHeart = false;
    bool hadHeart = true, wasDying = false;
    while (session.Playing() && session.PlayTicks() < static_cast<uint64_t>(mostTicks)) {
        TPlayer* diver = world.Player;
        if (diver == nullptr) break;
        const std::vector<TFish*> fish = LiveSprites<TFish>(world);
        forecasts.resize(fish.size());
        for (size_t k = 0; k < fish.size(); ++k)
            forecasts[k].Observe(fish[k]->X, fish[k]->Y, fish[k]->MirrorX, fish[k]->OutlineOffsets, fish[k]->Width);
        present.clear();
        for (const TMBonus* t : LiveSprites<TMBonus>(world)) present.insert(t);
        for (size_t k = 0; k < treasures.size(); ++k)
            if (!taken[k] && present.count(treasures[k].Sprite) == 0) {
                taken[k] = true;
                result.TreasureOrder.push_back(treasures[k].Cell);
            }
        if (!world.Dying && !world.Blinking)
            for (TFish* f : fish) closest = std::min(closest, OutlineGap(diver->ContactQuad, f->Outline));
        if (world.Dying) {
            hands.Hold({});
            steps.clear();
        } else {
            int target = -1;
            for (int k : order)
                if (!taken[static_cast<size_t>(k)]) {
                    target = k;
                    break;
                }
            if (target != lastTarget) {
                lastTarget = target;
                bestSoFar = RouteField::kUnreached;
                lastProgress = session.PlayTicks();
            }
            if (target >= 0) {
                const RouteField& route = *plan.Fields[static_cast<size_t>(target)];
                if (const int left = route.Near(diver->X, diver->Y); left < bestSoFar) {
                    bestSoFar = left;
                    lastProgress = session.PlayTicks();
                }
                // Held off too long: a fish that blocks the way is passed by
                // spending the heart (the blink after the bite keeps fish off);
                // without a heart to spend, that treasure waits till last.
                if (session.PlayTicks() - lastProgress > kMostTicksWithoutProgress) {
                    if (diver->HasHeart && !world.Blinking) {
                        spendHeart = true;
                    } else {
                        order.erase(std::find(order.begin(), order.end(), target));
                        order.push_back(target);
                        lastTarget = -1;
                    }
                    lastProgress = session.PlayTicks();
                    steps.clear();
                }
                if (!diver->HasHeart) spendHeart = false;
                if (steps.empty()) {
                    // A blinking diver cannot be bitten: fish matter once the blink is over.
                    const int fearless =
                        world.Blinking ? std::max(0, diver->BlinkDuration - diver->BlinkTicks - 10) : 0;
                    steps =
                        pilot.Choose(SeeDiver(*diver), route, treasures[static_cast<size_t>(target)].Box, forecasts,
                                     static_cast<long>(session.PlayTicks()), fearless, spendHeart && !world.Blinking);
                    std::reverse(steps.begin(), steps.end());
                }
                if (!steps.empty()) {
                    hands.Hold(steps.back());
                    steps.pop_back();
                }
            }
        }
        if (!session.Tick()) break;
        if (world.Player != nullptr) {
            const bool heart = world.Player->HasHeart;
            if (hadHeart && !heart) ++result.Bites;
            hadHeart = heart;
        }
        if (world.Dying && !wasDying) {
            ++result.Bites;
            ++result.LivesLost;
        }
        wasDying = world.Dying;
    }
    hands.Hold({});  // the keys go up, as a player's would
    result.Ticks = static_cast<long>(session.PlayTicks());
    result.ClosestApproach = closest >= 1e9 ? -1 : closest;
    // Every treasure taken completes the level; after the last level of all
    // the game shows its game-over screen even so.
    result.Completed = world.TreasureTaken >= world.TreasureTotal;
    result.Measures = MeasureLevel(world.LevelData, SwimLattice(solid, kLatticeTries[0].Margin).OpenShare());
    result.Index = DifficultyIndex({result.Measures, result.Ticks, result.Bites});
    if (!result.Completed && result.Failure.empty())
        result.Failure = !session.Error().empty() ? session.Error()
                         : world.GameOver         ? "the game was over"
                                                  : "out of time";
    return result;
}
