#pragma once
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// Upload tokens: each version check issues a fresh random one; an upload is
// taken only with a token issued here, once, within its lifetime. An upload
// takes its token before it is stored and gives it back when storing fails,
// so a token is spent only by a stored score and two uploads can never spend
// the same one. Safe to use from many threads.
class TTokenBook {
public:
    using Clock = std::chrono::steady_clock;

    explicit TTokenBook(Clock::duration lifetime = std::chrono::minutes(10), size_t capacity = 50'000);

    std::string Issue(Clock::time_point now = Clock::now());
    // The token's expiry, and the token is gone, when it was issued here and has not expired or been taken.
    std::optional<Clock::time_point> Take(const std::string& token, Clock::time_point now = Clock::now());
    // Puts back a taken token (its upload could not be stored) until its old expiry.
    void Restore(const std::string& token, Clock::time_point expires, Clock::time_point now = Clock::now());
    size_t Outstanding() const;

private:
    void Prune(Clock::time_point now);

    const Clock::duration lifetime_;
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Clock::time_point> expiry_;
    std::deque<std::pair<Clock::time_point, std::string>> issued_;  // oldest first
};

// 32 hexadecimal digits from the system's random source.
std::string RandomToken();
