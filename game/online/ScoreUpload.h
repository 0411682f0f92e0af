#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/lang/Words.h"
#include "game/online/ServerSettings.h"
#include "game/online/UploadReply.h"
#include "platform/HttpClient.h"

// The two requests of sending a score: the version check, then the upload of
// the encoded record. Shared by the game (on a worker thread) and by
// tidewick-data; neither the settings file nor any window is touched here.

inline constexpr const char* kCantConnectMessage = N_("Can't connect to server!");
inline constexpr const char* kServerTroubleMessage = N_("The score server cannot take scores right now.");
inline constexpr const char* kNotSetUpMessage =
    N_("Online scores are not set up: no score server is named.\nA server.ini naming one goes in %s");
inline constexpr const char* kStoredMessage = N_("Your score is on the world table.");
inline constexpr const char* kPlaceMessage = N_("Your score is number %s in the world!");

using HttpGetter = std::function<platform::HttpReply(const std::string& url)>;
using HttpPoster = std::function<platform::HttpReply(const std::string& url, const std::string& body)>;

struct TScoreToSend {
    std::string Name;  // Windows-1251
    int Score = 0;
    std::string UploadExtra;  // Windows-1251
    std::string Run;  // the run that made the score (a script); empty when there is none
    // The score's identity, by which the server knows a score it has stored
    // already (32 hex digits); empty: the upload goes without one.
    std::string Identity;
};

struct TUploadOutcome {
    std::string VersionReply;  // empty when the version check failed
    std::string ServerValue;
    std::string Record;  // before encoding
    std::string Encoded;  // what followed "inf="
    bool Sent = false;  // the upload request reached the server
    TUploadResult Result = TUploadResult::NoConnection;
    std::optional<int> Place;  // where the stored score stands, when the server said so
    std::string Refusal;  // the server's word for a refusal
    // After the upload, the run goes to a server that ranks runs, with the same token.
    bool RunSent = false;  // the run's POST reached the server
    std::string RunReply;  // the server's answer to it
};

// Without settings nothing is sent. The two requests are the game's own,
// byte for byte, but for the score's identity after the record when it has
// one; when the score was stored with a run and the version reply says the
// server ranks runs, a POST of the run follows the upload.
TUploadOutcome RunScoreUpload(const std::optional<TServerSettings>& settings, const TScoreToSend& score,
                              const HttpGetter& get, const HttpPoster& post = {});

// What the player reads about the outcome, in the words `words` gives for the
// English texts; `serverIniPlace` is where a server.ini would go.
std::string OutcomeText(const TUploadOutcome& outcome, const std::function<std::string(std::string_view)>& words,
                        const std::string& serverIniPlace);

// The game's requests: platform::HttpGet with its connect and whole-request time-outs.
platform::HttpReply GetWithGameTimeouts(const std::string& url);
// The run's POST (a plain text body), with the same time-outs.
platform::HttpReply PostRunWithGameTimeouts(const std::string& url, const std::string& run);
