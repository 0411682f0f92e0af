#pragma once
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

// At most `perMinute` uploads from one client address in any 60 seconds;
// 0 turns the limit off. Safe to use from many threads.
class TRateLimit {
public:
    using Clock = std::chrono::steady_clock;

    explicit TRateLimit(int perMinute) : perMinute_(perMinute) {}

    // True (and counted) when this upload is within the limit.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    void Forget(Clock::time_point now);

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> recent_;
    unsigned calls_ = 0;
};
