#pragma once
#include <vector>

#include "tools/autoplay/FishForecast.h"
#include "tools/autoplay/RouteField.h"

// Chooses the steering of one tick: tries a handful of short plans (follow
// the route, hold one direction for a while and then follow it, hover, flee),
// plays each forward against the fish forecasts, and takes the first step of
// the plan that gets nearest the goal while keeping clear of every fish.
class Pilot {
public:
    static constexpr int kHorizon = 90;  // ticks each plan is played forward
    static constexpr double kClearance = 7;  // pixels kept between outlines
    static constexpr int kSpendingHorizon = 330;  // ticks played forward when a bite may be taken
    static constexpr int kBlinkTicks = 190;  // a bitten diver's blink, less a margin

    explicit Pilot(const SolidMap& solid) : solid_(solid) {}

    static constexpr int kStepsChosen = 3;  // ticks between two choices

    // The steering of the next kStepsChosen ticks. `tick` counts the ticks of
    // play, so a hover keeps its rhythm from one choice to the next. Fish are
    // not minded for the first `fearlessTicks` ticks (the diver blinks).
    // `spareHeart`: the bot may spend the heart to get past a fish; a plan
    // may then take one bite if the blink after it carries the diver clear
    // (plans are played further forward to see that).
    // `treasure`: the box of the treasure the route leads to; a plan arrives
    // when the diver's outline touches it.
    std::vector<TSteer> Choose(const TDiverState& diver, const RouteField& route, const TBox& treasure,
                               const std::vector<FishForecast>& fish, long tick, int fearlessTicks = 0,
                               bool spareHeart = false) const;

private:
    struct TPlan {
        TSteer First{};
        int HoldTicks = 0;  // ticks the first steering is held before following the route
        bool Hover = false;  // while held, up one tick in three (keeps the depth)
    };
    struct TOutcome {
        bool Safe = true;
        bool SpendsHeart = false;  // takes the one bite the heart allows
        int FirstDanger = 0;
        double LeastGap = 1e9;
        int Remaining = 0;  // route ticks left at the end
        int ArrivedAt = -1;  // tick the goal was reached, -1 if not
    };
    TOutcome Play(const TPlan& plan, const TDiverState& diver, const RouteField& route, const TContactQuad& treasure,
                  const std::vector<FishForecast>& fish, long tick, int fearlessTicks, bool spareHeart) const;
    static bool Better(const TOutcome& a, const TOutcome& b);
    TSteer StepOf(const TPlan& plan, int t, const TDiverState& diver, const RouteField& route, long tick) const;

    const SolidMap& solid_;
};
