#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"

// What became of a score sent to the score server, told from the server's
// answers (outside input: any body at all is read safely).
enum class TUploadResult {
    NotSetUp,  // no usable server.ini: nothing was sent
    NoConnection,  // no usable version reply: the score never left
    ServerTrouble,  // the server could not take it now (busy, its storage, a time-out)
    Refused,  // the server will not take this score, now or later
    Stored,
};

struct TUploadReply {
    TUploadResult Result = TUploadResult::NoConnection;
    std::optional<int> Place;  // where the score stands in the world, when the server said so
    std::string Refusal;  // the server's word for why it refused ("banned", "name", ...)
};

// Reads the answer to the score's upload: "OK" (with " place=N" when the
// server says where the score stands), "ERR reason" with a refusing status,
// or a sign of load (429, 5xx, no reply, a token the server lost).
TUploadReply ReadUploadReply(const platform::HttpReply& reply);

// True when a score that met this result may still be stored later: the
// server was out of reach or under load, not against the score itself.
bool WorthKeeping(TUploadResult result);

// The English words the player reads for a refusal (marked for translation).
const char* RefusalWords(std::string_view refusal);
