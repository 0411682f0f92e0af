#include "tools/tidewick-scores/RateLimit.h"

namespace {
constexpr auto kWindow = std::chrono::minutes(1);
}

void TRateLimit::Forget(Clock::time_point now) {
    for (auto it = recent_.begin(); it != recent_.end();) {
        if (it->second.empty() || it->second.back() + kWindow <= now) it = recent_.erase(it);
        else ++it;
    }
}

bool TRateLimit::Allow(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (++calls_ % 4096 == 0) Forget(now);  // addresses gone quiet stop taking memory
    std::deque<Clock::time_point>& times = recent_[address];
    while (!times.empty() && times.front() + kWindow <= now) times.pop_front();
    if (times.size() >= static_cast<size_t>(perMinute_)) return false;
    times.push_back(now);
    return true;
}
