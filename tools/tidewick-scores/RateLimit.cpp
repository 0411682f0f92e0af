/*
 * Keeps a token bucket per client key plus a recency list. A hit moves the key to the front of the
 * list; when the table is full, the key at the back is evicted to make room for a new one.
 */
#include "tools/tidewick-scores/RateLimit.h"

#include <algorithm>

TRateLimit::TRateLimit(int perMinute, size_t capacity)
    : perMinute_(perMinute), capacity_(std::max<size_t>(1, capacity)) {}

bool TRateLimit::Allow(const std::string& client, Clock::time_point now) {
    if (perMinute_ <= 0) return true;
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(client);
    if (it == buckets_.end()) {
        if (buckets_.size() >= capacity_) {
            buckets_.erase(byAge_.back());
            byAge_.pop_back();
        }
        byAge_.push_front(client);
        it = buckets_.emplace(client, Bucket{static_cast<double>(perMinute_), now, byAge_.begin()}).first;
    } else {
        byAge_.splice(byAge_.begin(), byAge_, it->second.Age);
    }
    Bucket& b = it->second;
    // With perMinute 60, a bucket left empty gains 30 after 30 seconds, capped at 60.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - b.Filled).count();
    if (minutes > 0) b.Left = std::min<double>(perMinute_, b.Left + minutes * perMinute_);
    // A `now` earlier than the last fill neither adds tokens nor moves the fill time back.
    b.Filled = std::max(b.Filled, now);
    // A refused request takes nothing, so refusals do not push the refill further away.
    if (b.Left < 1) return false;
    b.Left -= 1;
    return true;
}

size_t TRateLimit::Tracked() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}
