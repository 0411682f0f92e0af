/*
 * Turns counter ticks into wrapping milliseconds and supplies one process-wide steady clock.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

uint32_t IClock::Milliseconds() const {
    const int64_t ticks = Now();
    const int64_t freq = Frequency();
    // Whole seconds and the remainder are scaled separately so that ticks * 1000 cannot overflow;
    // at 1e9 ticks per second, 2,500,000,000 ticks gives 2000 + 500 = 2500 ms.
    const int64_t ms = ticks / freq * 1000 + (ticks % freq) * 1000 / freq;
    return static_cast<uint32_t>(ms);
}

int64_t SteadyClock::Now() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

IClock& SystemClock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace platform
