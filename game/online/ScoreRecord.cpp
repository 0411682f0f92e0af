/*
 * Builds the score server's query addresses, each joined from the server, kScoreServerPath and a
 * query carrying the program key, and reads the "|"-separated version reply. The reply's fifth
 * field is the token that ServerValueFromReply returns. RunScoreUpload puts that token into the
 * record BuildScoreRecord makes and into the run's address. RankedVersionsFromReply looks past the
 * token for the versions a server ranks.
 */
#include "game/online/ScoreRecord.h"

namespace {

// The server address, which ParseServerSettings leaves without a trailing '/', is joined directly
// to the path.
std::string Address(const std::string& server, std::string_view query) {
    return server + std::string(kScoreServerPath) + "?" + std::string(query);
}

// Letters, digits and "-_.~" pass unchanged; every other byte becomes '%' and two uppercase hex
// digits of its own value, so '|' becomes "%7C".
std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
                           b == '_' || b == '.' || b == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

}  // namespace

std::string VersionCheckAddress(const std::string& server) {
    return Address(server, "version&prg=" + std::string(kProgramKey));
}

std::string UploadAddress(const std::string& server, const std::string& encoded, const std::string& identity) {
    // An empty identity adds nothing, so the query ends with the encoded record.
    const std::string sid = identity.empty() ? std::string() : "&sid=" + PercentEncoded(identity);
    return Address(server, "hs&prg=" + std::string(kProgramKey) + "&inf=" + encoded + sid);
}

std::string TableAddress(const std::string& server) {
    return Address(server, "prg=" + std::string(kProgramKey) + "&show&type=0");
}

std::string RunAddress(const std::string& server, const std::string& serverValue) {
    return Address(server, "run&prg=" + std::string(kProgramKey) + "&p=" + PercentEncoded(serverValue));
}

std::optional<std::vector<std::string>> RankedVersionsFromReply(std::string_view reply) {
    constexpr std::string_view kRanked = "ranked=";
    // Past "OK" and the four fields up to the token.
    for (int field = 0; field < 5; ++field) {
        const size_t bar = reply.find('|');
        // A reply with fewer than five '|' has no field after the token, so it ranks nothing.
        if (bar == std::string_view::npos) return std::nullopt;
        reply.remove_prefix(bar + 1);
    }
    // Fields are tested in order for the prefix; the first match is read and the rest of the reply
    // is ignored.
    while (!reply.empty()) {
        const size_t bar = reply.find('|');
        const std::string_view field = reply.substr(0, bar);
        reply = bar == std::string_view::npos ? std::string_view() : reply.substr(bar + 1);
        if (field.substr(0, kRanked.size()) != kRanked) continue;
        std::vector<std::string> versions;
        std::string_view list = field.substr(kRanked.size());
        while (!list.empty()) {
            const size_t comma = list.find(',');
            // Empty entries are skipped: "ranked=0.1,,0.2" gives {"0.1", "0.2"}, and a bare
            // "ranked=" gives an empty list rather than nullopt.
            if (comma != 0) versions.emplace_back(list.substr(0, comma));
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
        return versions;
    }
    return std::nullopt;
}

// Only the first two bytes are tested: "OKAY" passes, "ok" and "O" do not.
bool IsVersionReplyOk(std::string_view reply) { return reply.substr(0, 2) == "OK"; }

std::string ServerValueFromReply(std::string_view reply) {
    std::string_view value;
    // Five passes: each takes the text before the first "|" and keeps the rest;
    // a pass without "|" gives an empty value and keeps the text as it is.
    for (int pass = 0; pass < 5; ++pass) {
        const size_t bar = reply.find('|');
        if (bar == std::string_view::npos) {
            value = {};
            continue;
        }
        // For "OK|a|b|c|tok|more" the fifth pass takes "tok"; in "OK|a|b|c|tok" that pass finds no
        // '|', so the value is empty.
        value = reply.substr(0, bar);
        reply = reply.substr(bar + 1);
    }
    return std::string(value);
}

std::string BuildScoreRecord(const TScoreRecordFields& f) {
    // A record of 47 characters gets three '0' after "z=" to reach 50; one already a multiple of 5
    // gets none.
    std::string record = "type=0|name=" + f.Name + "|score=" + std::to_string(f.Score) +
                         "|key=" + std::string(1, f.Key) + "|p=" + f.ServerValue + "|add=" + f.UploadExtra + "|z=";
    while (record.size() % 5 != 0) record += '0';
    return record;
}
