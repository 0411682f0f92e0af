#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/lang/Words.h"
#include "game/online/ServerSettings.h"
#include "platform/HttpClient.h"

// The two requests of sending a score: the version check, then the upload of
// the encoded record. Shared by the game (on a worker thread) and by
// tidewick-data; neither the settings file nor any window is touched here.

inline constexpr const char* kCantConnectMessage = N_("Can't connect to server!");

using HttpGetter = std::function<platform::HttpReply(const std::string& url)>;

struct TScoreToSend {
    std::string Name;  // Windows-1251
    int Score = 0;
    std::string UploadExtra;  // Windows-1251
};

struct TUploadOutcome {
    std::string VersionReply;  // empty when the version check failed
    std::string ServerValue;
    std::string Record;  // before encoding
    std::string Encoded;  // what followed "inf="
    bool Sent = false;  // the upload request reached the server (its reply is ignored)
    std::string Message;  // what the game shows, or empty
};

// No settings count as no connection.
TUploadOutcome RunScoreUpload(const std::optional<TServerSettings>& settings, const TScoreToSend& score,
                              const HttpGetter& get);

// The game's requests: platform::HttpGet with its connect and whole-request time-outs.
platform::HttpReply GetWithGameTimeouts(const std::string& url);
