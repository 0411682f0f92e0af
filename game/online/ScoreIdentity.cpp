/*
 * Builds an identity of 32 lowercase hexadecimal digits from std::random_device, taking eight
 * digits from each draw, lowest four bits first.
 */
#include "game/online/ScoreIdentity.h"

#include <random>

std::string NewScoreIdentity() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string identity;
    while (identity.size() < 32) {
        const unsigned value = source();
        for (int shift = 0; shift < 32 && identity.size() < 32; shift += 4) identity += kHex[(value >> shift) & 15];
    }
    return identity;
}
