#include "game/online/UploadReply.h"

#include <charconv>

#include "game/lang/Words.h"

namespace {

// The first line of a body, without its line end.
std::string_view FirstLine(std::string_view body) {
    body = body.substr(0, body.find('\n'));
    if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
    return body;
}

// The number after " place=" in an "OK" line; none when there is no sound one.
std::optional<int> PlaceIn(std::string_view line) {
    constexpr std::string_view kPlace = " place=";
    const size_t at = line.find(kPlace);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view digits = line.substr(at + kPlace.size());
    int place = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
    if (ec != std::errc() || end == digits.data() || place < 1 || (end != digits.data() + digits.size() && *end != ' '))
        return std::nullopt;
    return place;
}

// A refusal's word: letters only, at most 20 of them ("ERR banned" gives "banned").
std::string RefusalWord(std::string_view line) {
    constexpr std::string_view kErr = "ERR ";
    if (line.substr(0, kErr.size()) != kErr) return {};
    line.remove_prefix(kErr.size());
    std::string word;
    for (char c : line) {
        if (c < 'a' || c > 'z' || word.size() == 20) break;
        word += c;
    }
    return word;
}

}  // namespace

TUploadReply ReadUploadReply(const platform::HttpReply& reply) {
    TUploadReply out;
    if (reply.status <= 0) return out;  // no reply came (a refused connection, a time-out)
    const std::string_view line = FirstLine(reply.body);
    if (reply.status == 200 && (line == "OK" || line.substr(0, 3) == "OK ")) {
        out.Result = TUploadResult::Stored;
        out.Place = PlaceIn(line);
        return out;
    }
    out.Refusal = RefusalWord(line);
    // Load, or a server that lost the token it gave a moment ago (it started
    // again in between): the same score may well be taken later.
    if (reply.status == 429 || reply.status >= 500 || out.Refusal == "token") {
        out.Result = TUploadResult::ServerTrouble;
        return out;
    }
    out.Result = TUploadResult::Refused;
    return out;
}

bool WorthKeeping(TUploadResult result) {
    return result == TUploadResult::NoConnection || result == TUploadResult::ServerTrouble;
}

const char* RefusalWords(std::string_view refusal) {
    if (refusal == "banned") return N_("The score server does not take scores under this name.");
    if (refusal == "name") return N_("The score server does not take this name.");
    if (refusal == "score") return N_("The score server does not take this score: no game can reach it.");
    if (refusal == "note") return N_("The score server does not take the note set in the options.");
    if (refusal == "key")
        return N_("The score server does not take scores from this copy of the game: the key in server.ini is not "
                  "the server's.");
    return N_("The score server could not read the score.");
}
