#pragma once
#include <algorithm>
#include <string>
#include <string_view>

// Every score sent to the world table carries an identity of its own, so that
// the server stores it once however often it is sent: 32 small hexadecimal
// digits from the system's random source. The server checks them with the
// same test (inline: it does not link the game).
std::string NewScoreIdentity();

inline bool IsScoreIdentity(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
