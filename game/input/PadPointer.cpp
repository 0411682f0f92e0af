/*
 * Moves a pad-driven pointer one tick at a time, speeding up the longer the push lasts, and keeps
 * it inside the back buffer.
 */
#include "game/input/PadPointer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRightmost = 799;
constexpr double kLowest = 599;

}  // namespace

TPoint TPadPointer::Step(TPushDirection push, TPoint pointerNow) {
    if (!push.Any()) {
        pushedTicks_ = 0;
        return pointerNow;
    }
    if (pushedTicks_ == 0) {
        x_ = pointerNow.X;
        y_ = pointerNow.Y;
    }
    // The ramp is taken before the tick count rises, so a push of 1 moves 1 pixel on its first
    // tick, 3 at tick 30 and 5 from tick 60 on.
    const double ramp = std::min(1.0, static_cast<double>(pushedTicks_) / kTicksToTopSpeed);
    const double pixelsPerTick = (kStartSpeed + (kTopSpeed - kStartSpeed) * ramp) / kTicksPerSecond;
    ++pushedTicks_;
    // The position stays a double so steps under a pixel add up over the ticks.
    x_ = std::clamp(x_ + push.X * pixelsPerTick, 0.0, kRightmost);
    y_ = std::clamp(y_ + push.Y * pixelsPerTick, 0.0, kLowest);
    return TPoint{static_cast<int>(std::lround(x_)), static_cast<int>(std::lround(y_))};
}
