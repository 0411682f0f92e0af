#pragma once
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

// At most `perMinute` requests from one client in any minute, with a burst of
// as many at once: each client has a bucket of `perMinute` that refills
// evenly over a minute. 0 turns the limit off. The table keeps at most
// `capacity` clients; past that the one heard from longest ago is dropped
// (a full bucket and a forgotten one are the same). Safe from many threads.
class TRateLimit {
public:
    using Clock = std::chrono::steady_clock;

    explicit TRateLimit(int perMinute, size_t capacity = 50'000);

    // True (and counted) when this request is within the limit.
    bool Allow(const std::string& client, Clock::time_point now = Clock::now());
    size_t Tracked() const;

private:
    struct Bucket {
        double Left = 0;
        Clock::time_point Filled;
        std::list<std::string>::iterator Age;
    };

    const int perMinute_;
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::list<std::string> byAge_;  // heard from most recently first
};
