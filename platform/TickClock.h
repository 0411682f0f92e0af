#pragma once
#include <cstdint>
#include <functional>

#include "platform/Clock.h"

namespace platform {

// A clock that reads a count of game ticks instead of the time: each tick is
// exactly 1/120 s. A scripted run steps it once a tick without waiting; a
// recorded live session gives its window messages this clock too, so what
// depends on the time of a message depends only on its tick.
class TickClock final : public IClock {
public:
    static constexpr int64_t kTicksPerSecond = 120;
    static constexpr int64_t kUnitsPerTick = 10'000;

    // Counts its own steps.
    TickClock();
    // Reads the tick count from `ticks` (a live session's main tick count).
    explicit TickClock(std::function<uint64_t()> ticks);
    TickClock(const TickClock&) = delete;
    TickClock& operator=(const TickClock&) = delete;

    int64_t Now() const override;
    int64_t Frequency() const override { return kTicksPerSecond * kUnitsPerTick; }
    void Step() { ++steps_; }

private:
    // Starts an hour in, so that nothing that compares with a time of zero
    // (the GUI's pointer-move pacing) treats the first moments differently.
    static constexpr int64_t kStart = 3600 * kTicksPerSecond * kUnitsPerTick;

    std::function<uint64_t()> ticks_;
    uint64_t steps_ = 0;
};

}  // namespace platform
