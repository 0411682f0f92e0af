#pragma once
#include <string>
#include <string_view>
#include <optional>
#include <vector>

// The score server's addresses, its version reply and the score record the
// game sends. All text is Windows-1251, as everywhere in the game.

// The program key of the queries: the game's title without blanks.
inline constexpr std::string_view kProgramKey = "Tidewick";
inline constexpr std::string_view kScoreServerPath = "/cgi/version.pl";

std::string VersionCheckAddress(const std::string& server);
// `encoded` is the codec's text, letters and digits only, so it needs no
// escaping; a score's `identity` (hex digits) follows as "&sid=" when given.
std::string UploadAddress(const std::string& server, const std::string& encoded, const std::string& identity = {});
std::string TableAddress(const std::string& server);
// Where the run of a score goes: a POST that carries the upload's token
// (`serverValue`, percent-encoded here).
std::string RunAddress(const std::string& server, const std::string& serverValue);

// A server that replays runs says so in a field of its version reply after
// the token: "ranked=" and the game versions it ranks ("ranked=0.1,0.2").
// The versions, or none when the reply has no such field.
std::optional<std::vector<std::string>> RankedVersionsFromReply(std::string_view reply);

// A usable version reply starts with "OK" exactly (small letters do not count).
bool IsVersionReplyOk(std::string_view reply);
// The reply's fifth "|"-separated field, counting "OK" as the first; empty
// when the reply has fewer than five "|".
std::string ServerValueFromReply(std::string_view reply);

struct TScoreRecordFields {
    std::string Name;
    int Score = 0;
    char Key = 0;
    std::string ServerValue;
    std::string UploadExtra;
};

// "type=0|name=..|score=..|key=.|p=..|add=..|z=" then "0" until the length is
// a multiple of 5, so that the server decodes it exactly. Values go in as they
// are: a "|" in the name is just another character.
std::string BuildScoreRecord(const TScoreRecordFields& fields);
