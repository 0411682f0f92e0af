/*
 * Turns a tick count, from a callback or from its own Step counter, into clock units from kStart.
 */
#include "platform/TickClock.h"

namespace platform {

TickClock::TickClock() : ticks_([this] { return steps_; }) {}

TickClock::TickClock(std::function<uint64_t()> ticks) : ticks_(std::move(ticks)) {}

int64_t TickClock::Now() const { return kStart + static_cast<int64_t>(ticks_()) * kUnitsPerTick; }

}  // namespace platform
