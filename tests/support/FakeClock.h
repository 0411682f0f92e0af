#pragma once
#include <cstdint>

#include "platform/Clock.h"

// A clock that moves only when a test says so. Counts microseconds.
class FakeClock final : public platform::IClock {
public:
    int64_t Now() const override { return now_; }
    int64_t Frequency() const override { return 1'000'000; }
    void Advance(int64_t microseconds) { now_ += microseconds; }
    void AdvanceSeconds(double seconds) { now_ += static_cast<int64_t>(seconds * 1'000'000); }

private:
    int64_t now_ = 1'000'000'000;
};
