#pragma once
#include <cstddef>
#include <vector>

#include "game/world/ContactGeometry.h"
#include "tools/autoplay/SolidMap.h"

// Where one fish will be, from what the player has seen of it: its place
// each tick. A fish swims a closed round, so once the bot has seen it come
// back to a place where it turned before, heading the same way, it knows
// the whole round and replays it; until then it carries the fish on along
// its present heading.
class FishForecast {
public:
    // The fish's top-left, its facing, and its outline offsets (facing left) and picture width.
    void Observe(double x, double y, bool mirrored, const TContactQuad& offsets, double width);

    // The box round the fish's outline `ahead` ticks from now (0: now).
    TBox BoxAhead(int ahead) const;
    // The fish's outline `ahead` ticks from now.
    TContactQuad OutlineAhead(int ahead) const;
    // Whether the fish's round is known (the forecast is then exact).
    bool KnowsRound() const { return roundLength_ > 0; }
    // How far the box may be off `ahead` ticks from now.
    double Uncertainty(int ahead) const;

private:
    struct TSeen {
        double X, Y;
        bool Mirrored;
    };
    TBox BoxAt(const TSeen& at) const;
    TContactQuad OutlineAt(const TSeen& at) const;
    TSeen Ahead(int ahead) const;
    void LookForRound();

    std::vector<TSeen> seen_;
    std::vector<size_t> turns_;  // ticks of seen_ where the heading changed
    TContactQuad offsets_{};
    double width_ = 0;
    size_t roundStart_ = 0;
    size_t roundLength_ = 0;
};
