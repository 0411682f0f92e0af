#include "tools/autoplay/Pilot.h"

#include <algorithm>

#include "tools/autoplay/OutlineGap.h"

namespace {

TSteer HoverStep(TSteer steer, long tick) { return {steer.Horz, tick % 3 == 0 ? -1 : 0}; }

}  // namespace

// The steering of tick t (from 1) of a plan, from where the diver is then.
TSteer Pilot::StepOf(const TPlan& plan, int t, const TDiverState& diver, const RouteField& route, long tick) const {
    if (t <= plan.HoldTicks) return plan.Hover ? HoverStep(plan.First, tick + t - 1) : plan.First;
    return route.Downhill(diver.X, diver.Y);
}

Pilot::TOutcome Pilot::Play(const TPlan& plan, const TDiverState& start, const RouteField& route,
                            const TContactQuad& treasure, const std::vector<FishForecast>& fish, long tick,
                            int fearlessTicks, bool spareHeart) const {
    TOutcome out;
    TDiverState diver = start;
    const int horizon = spareHeart ? kSpendingHorizon : kHorizon;
    for (int t = 1; t <= horizon; ++t) {
        diver = StepDiver(diver, StepOf(plan, t, diver, route, tick), solid_);
        // A brick on the sea bed can push the diver below its lowest place,
        // from where it only climbs back slowly: a plan to avoid.
        if (!InsideLimits(diver.X, diver.Y)) {
            out.Safe = false;
            out.FirstDanger = t;
            break;
        }
        // The treasure meets the outline the diver has just taken on; what
        // comes after is planned for the next treasure.
        if (OutlinesMayTouch(treasure, diver.Quad) && QuadsTouch(treasure, diver.Quad)) {
            out.ArrivedAt = t;
            break;
        }
        if (t <= fearlessTicks) continue;
        const TBox body = DiverBox(diver);
        for (const FishForecast& f : fish) {
            double gap = body.GapTo(f.BoxAhead(t)) - f.Uncertainty(t);
            // Near: the outlines themselves (the boxes round slanted ones are much larger).
            if (gap < kClearance) gap = OutlineGap(diver.Quad, f.OutlineAhead(t)) - f.Uncertainty(t);
            out.LeastGap = std::min(out.LeastGap, gap);
            if (gap >= kClearance || !out.Safe) continue;
            if (spareHeart && !out.SpendsHeart) {
                // The bite takes the heart, and the blink after it keeps fish off.
                out.SpendsHeart = true;
                fearlessTicks = t + kBlinkTicks;
                break;
            }
            out.Safe = false;
            out.FirstDanger = t;
        }
    }
    out.Remaining = route.Near(diver.X, diver.Y);
    return out;
}

// Safe plans first, the one that arrives soonest or ends nearest the goal;
// among unsafe ones, the danger latest and the fish least close.
bool Pilot::Better(const TOutcome& a, const TOutcome& b) {
    if (a.Safe != b.Safe) return a.Safe;
    if (a.Safe) {
        if (a.SpendsHeart != b.SpendsHeart && (a.ArrivedAt >= 0) == (b.ArrivedAt >= 0)) return !a.SpendsHeart;
        const bool aArrives = a.ArrivedAt >= 0, bArrives = b.ArrivedAt >= 0;
        if (aArrives != bArrives) return aArrives;
        if (aArrives) return a.ArrivedAt < b.ArrivedAt;
        return a.Remaining < b.Remaining;
    }
    if (a.FirstDanger != b.FirstDanger) return a.FirstDanger > b.FirstDanger;
    return a.LeastGap > b.LeastGap;
}

std::vector<TSteer> Pilot::Choose(const TDiverState& diver, const RouteField& route, const TBox& treasureBox,
                                  const std::vector<FishForecast>& fish, long tick, int fearlessTicks,
                                  bool spareHeart) const {
    const TContactQuad treasure = TileQuad(treasureBox.Left, treasureBox.Top, treasureBox.Right - treasureBox.Left,
                                           treasureBox.Bottom - treasureBox.Top);
    std::vector<TPlan> plans;
    plans.push_back({route.Downhill(diver.X, diver.Y), 0, false});
    for (int h = -1; h <= 1; ++h) {
        for (int v = -1; v <= 1; ++v)
            for (int hold : {9, 30, kHorizon}) plans.push_back({{h, v}, hold, false});
        for (int hold : {30, kHorizon}) plans.push_back({{h, 0}, hold, true});
    }
    size_t best = 0;
    TOutcome bestOutcome = Play(plans[0], diver, route, treasure, fish, tick, fearlessTicks, spareHeart);
    for (size_t k = 1; k < plans.size(); ++k) {
        const TOutcome o = Play(plans[k], diver, route, treasure, fish, tick, fearlessTicks, spareHeart);
        if (Better(o, bestOutcome)) {
            best = k;
            bestOutcome = o;
        }
    }
    std::vector<TSteer> steps;
    TDiverState at = diver;
    for (int t = 1; t <= kStepsChosen; ++t) {
        steps.push_back(StepOf(plans[best], t, at, route, tick));
        at = StepDiver(at, steps.back(), solid_);
    }
    return steps;
}
