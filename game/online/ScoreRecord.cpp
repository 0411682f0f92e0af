#include "game/online/ScoreRecord.h"

namespace {

std::string Address(const std::string& server, std::string_view query) {
    return server + std::string(kScoreServerPath) + "?" + std::string(query);
}

}  // namespace

std::string VersionCheckAddress(const std::string& server) {
    return Address(server, "version&prg=" + std::string(kProgramKey));
}

std::string UploadAddress(const std::string& server, const std::string& encoded) {
    return Address(server, "hs&prg=" + std::string(kProgramKey) + "&inf=" + encoded);
}

std::string TableAddress(const std::string& server) {
    return Address(server, "prg=" + std::string(kProgramKey) + "&show&type=0");
}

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
        value = reply.substr(0, bar);
        reply = reply.substr(bar + 1);
    }
    return std::string(value);
}

std::string BuildScoreRecord(const TScoreRecordFields& f) {
    std::string record = "type=0|name=" + f.Name + "|score=" + std::to_string(f.Score) +
                         "|key=" + std::string(1, f.Key) + "|p=" + f.ServerValue + "|add=" + f.UploadExtra + "|z=";
    while (record.size() % 5 != 0) record += '0';
    return record;
}
