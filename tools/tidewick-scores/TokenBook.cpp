#include "tools/tidewick-scores/TokenBook.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <random>

std::string RandomToken() {
    std::array<unsigned char, 16> bytes{};
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n > 0) filled += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR) {
            // Kernels without getrandom: the library's device source instead.
            std::random_device device;
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
            break;
        }
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

TTokenBook::TTokenBook(Clock::duration lifetime, size_t capacity) : lifetime_(lifetime), capacity_(capacity) {}

void TTokenBook::Prune(Clock::time_point now) {
    // Tokens expire in the order they were issued; a full book drops its oldest.
    while (!issued_.empty() && (issued_.front().first <= now || issued_.size() >= capacity_)) {
        auto it = expiry_.find(issued_.front().second);
        if (it != expiry_.end() && it->second == issued_.front().first) expiry_.erase(it);
        issued_.pop_front();
    }
}

std::string TTokenBook::Issue(Clock::time_point now) {
    std::string token = RandomToken();
    std::lock_guard lock(mutex_);
    Prune(now);
    const Clock::time_point expires = now + lifetime_;
    expiry_[token] = expires;
    issued_.emplace_back(expires, token);
    return token;
}

std::optional<TTokenBook::Clock::time_point> TTokenBook::Take(const std::string& token, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = expiry_.find(token);
    if (it == expiry_.end()) return std::nullopt;
    const Clock::time_point expires = it->second;
    expiry_.erase(it);
    if (now >= expires) return std::nullopt;
    return expires;
}

void TTokenBook::Restore(const std::string& token, Clock::time_point expires, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (expires <= now) return;
    // A second entry in the order of issue keeps it bounded like any other
    // token, even when its first entry was pushed out meanwhile.
    if (expiry_.emplace(token, expires).second) issued_.emplace_back(expires, token);
}

size_t TTokenBook::Outstanding() const {
    std::lock_guard lock(mutex_);
    return expiry_.size();
}
