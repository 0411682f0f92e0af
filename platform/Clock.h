#pragma once
#include <cstdint>

namespace platform {

// A monotonic high-resolution counter. The frame timer and the GUI read time
// only through this, so tests can drive them with a clock of their own.
class IClock {
public:
    virtual ~IClock() = default;
    // Current counter value in ticks.
    virtual int64_t Now() const = 0;
    // Counter ticks per second.
    virtual int64_t Frequency() const = 0;
    // Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
    uint32_t Milliseconds() const;
};

// The real clock: std::chrono::steady_clock in nanoseconds.
class SteadyClock final : public IClock {
public:
    int64_t Now() const override;
    int64_t Frequency() const override { return 1'000'000'000; }
};

// The process-wide real clock.
IClock& SystemClock();

}  // namespace platform
