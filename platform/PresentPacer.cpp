#include "platform/PresentPacer.h"

namespace platform {

namespace {
constexpr int kDefaultRefreshHz = 60;
// Ticks jitter by a millisecond or two; a frame that early still takes its slot.
constexpr int64_t kSlackNs = 2'000'000;
}  // namespace

void PresentPacer::SetRefreshRate(int refreshHz) {
    refreshHz_ = refreshHz > 0 ? refreshHz : kDefaultRefreshHz;
    periodNs_ = 1'000'000'000 / refreshHz_;
}

bool PresentPacer::FrameDue(int64_t nowNs) {
    if (started_ && nowNs + kSlackNs < nextDueNs_) return false;
    // A frame far behind its slot (a stall, a clock jump) starts the schedule
    // again from now instead of presenting a burst to catch up.
    const bool behind = !started_ || nowNs - nextDueNs_ >= periodNs_;
    nextDueNs_ = (behind ? nowNs : nextDueNs_) + periodNs_;
    started_ = true;
    return true;
}

}  // namespace platform
